#pragma once
// The start record of a match and its sides over their generated bases, with
// the rules on them. Including it gives every hand-written class the record
// holds.

#include "network/messages/match/match_record_parts.h"
#include "network/messages/match/start.h"
#include "network/messages/player/player_response.h"
#include "network/messages/team/team_response.h"

namespace Message::Services::Match {

// One side of the start record; texts and look-ups name MatchStartTeamBase.
class MatchStartTeam : public MatchStartTeamBase {
public:
    MatchStartTeam() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The start record of one match; texts and look-ups name MatchStartBase.
class MatchStart : public MatchStartBase {
public:
    MatchStart() = default;

    // A new array on every read: TeamHome, then TeamAway (absent sides kept
    // absent); changing it leaves the record as it is.
    ::common::reflection::Array<std::shared_ptr<MatchStartTeam>> Teams() const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Match
