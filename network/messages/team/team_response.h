#pragma once
// The team record as the team service returns it, over its generated base,
// with the bot test. Including it gives every hand-written class the record
// holds.

#include "network/messages/team/tactics_data.h"
#include "network/messages/team/team.h"
#include "network/messages/team/team_records.h"
#include "network/messages/team/trophy_data.h"

namespace Message::Services::Team {

// The team record; Identifier is the team.
class TeamResponse : public TeamResponseBase {
public:
    TeamResponse() = default;

    // A bot team carries bot data, whatever its content.
    bool IsBot() const { return Bot != nullptr; }

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Team
