#pragma once
// A team's and a player's part of the statistics record over their generated
// bases; the rules on them live here as they are added. Texts and look-ups
// name the generated bases.

#include "network/messages/match_statistics/records.h"

namespace Message::Services::MatchStatistics {

// One team's part of the record. Its OtherTeam is written and validated in
// turn, so a chain of them must end: the writer does not look for cycles.
class StatTeam : public StatTeamBase {
public:
    StatTeam() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// One player's part of a team.
class StatPlayer : public StatPlayerBase {
public:
    StatPlayer() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::MatchStatistics
