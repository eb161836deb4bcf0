#pragma once
// A matchup with its teams and a round of such matchups over their generated
// bases; the round-robin pairing and the filling forms come with the league
// rules.

#include "network/messages/league_match_maker/leagues.h"

namespace Message::Services::LeagueMatchMaker {

// A match of a round with its two teams.
class LeagueGroupMatchup : public LeagueGroupMatchupBase {
public:
    LeagueGroupMatchup() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// A round whose matchups name their teams.
class LeagueGroupRound : public LeagueGroupRoundBase {
public:
    LeagueGroupRound() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::LeagueMatchMaker
