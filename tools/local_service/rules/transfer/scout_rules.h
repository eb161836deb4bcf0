#pragma once
// Scouting, by the club document's scout values (403 for another team's
// scout or result):
//
//   SendScout          a scout of the account's team out for its region
//                      level's scouting time; 400 for a level without one,
//                      403 once the team has the document's most scouts out
//   FinishScout        a running scout ends now for the coins of its
//                      remaining hours (703 short; 604 when it has ended)
//   ClaimFinishedScout an ended scout gives its SCOUTED_PLAYERS results, each
//                      reserved for the team for the reservation time at the
//                      signing price (the player's value x CostMult, within
//                      CostRange, in coins) with a contract of the signing's
//                      seasons; the scout is gone; answers the first result.
//                      707 for a scout not yet ended or already claimed
//   SignScoutedPlayer  a reserved result signed for its price: the player
//                      joins on a paid contract of the result's length, a
//                      signed result is kept; 720 for a full squad
//
// The document has no generator of players: a scout's results are copies,
// with new identities, of the world's bot players of the positions asked
// (any bot player when none plays them), free of any team. The clock takes
// a result away at its reservation's end.

#include <cstdint>
#include <memory>
#include <string>

#include "network/config/club/club_document.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "tools/local_service/calls/rules.h"
#include "tools/local_service/rules/clock/service_clock.h"

namespace tools::local_service::rules {

// How many players a scout finds: the document names no number; the seed's scouts find three.
constexpr std::uint32_t SCOUTED_PLAYERS = 3;

struct ScoutDocuments {
    std::shared_ptr<const ::Config::ClubConfig> club;
    std::shared_ptr<const ::Config::LeagueConfig> league;
    std::shared_ptr<const ::Config::PlayerConfig> player;
    std::shared_ptr<const ::Config::TeamConfig> team;
};

// The id of a scout's result `n` (from 1): the protocol's player id form.
std::string ScoutedId(const std::string& scoutId, std::uint32_t n);

void AddScoutRules(calls::RuleSet& rules, ServiceClock& clock, ScoutDocuments documents);

}  // namespace tools::local_service::rules
