#pragma once
// The rest of a league round once the user's match of it has its result: the
// matchups between two bots get results drawn from the league document's
// bot-against-bot chances (by the two teams' skill difference, seeded by the
// world's seed and the match id), and a round whose matchups all have their
// results moves the season's tracker to the next round. After the last round
// the season's end runs through its hook.

#include <functional>
#include <memory>
#include <string>

#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/messages/league_match_maker/leagues.h"
#include "network/messages/match/match_response.h"
#include "platform/time/date_time.h"
#include "tools/local_service/world/world_store.h"

namespace tools::local_service::rules {

// Runs in the transaction of the match's end, after the last round of the
// season has its results; the league record is the one just finished.
using SeasonEndHook = std::function<void(world::Transaction& world,
                                         const ::Message::Services::LeagueMatchMaker::TrackedGroupLeagueResponse& league,
                                         platform::time::DateTime now)>;

struct RoundDocuments {
    // The bots' chances; without it the bots' matchups stay unplayed.
    std::shared_ptr<const ::Config::LeagueConfig> league;
    // The players' skill that the chances compare; required with `league`.
    std::shared_ptr<const ::Config::PlayerConfig> player;
    // Empty: nothing happens after the last round.
    SeasonEndHook seasonEnd;
};

// Whether `documents` hold what DrawBotResult reads.
bool DrawsBotResults(const RoundDocuments& documents);

// A match between two bots: a tie by the league document's tie chance, else
// the home side wins by its win chance, both by the teams' skill difference;
// seeded by the world's seed and `matchId`. `documents` must hold the league
// document's bot chances and the player document.
std::shared_ptr<::Message::Services::Match::MatchResult> DrawBotResult(const world::Transaction& world,
                                                                      const std::string& matchId,
                                                                      const std::string& home, const std::string& away,
                                                                      const RoundDocuments& documents);

// Stages the bots' results of the round of `record` (a league match) and the
// tracker's move into `world`. Nothing for a match of no tracked league.
void PlayLeagueRound(world::Transaction& world, const ::Message::Services::Match::MatchResponse& record,
                     const RoundDocuments& documents, platform::time::DateTime now);

}  // namespace tools::local_service::rules
