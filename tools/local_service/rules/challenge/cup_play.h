#pragma once
// The play of a cup's bracket once its lobby has drawn the rounds, on the
// service clock of the account's world:
//
//   at a round's match start time (its start plus its preparation time) every
//   match of the round gets its id and its home side (the first entry); the
//   user's match of the round starts at once as a CHALLENGE match of the CUP
//   type through the shared start and the runner, as a blitz does;
//   when the user's match ends, its winner is reported into the tracker and
//   moves on (ReportCupMatch, the runner's hook);
//   at the round's end the bots' matches get results drawn as a league
//   round's bot matchups do, their winners move on, the round is closed
//   (FinishRound), and after the final the tracker is FINISHED.
//
// A round's end waits for the user's match of it to end. A drawn match needs
// a winner and no rule gives one: a draw seeded by the world's seed and the
// match id picks it. Each change goes to the user as PushCupLobbyUpdated.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "network/config/challenge/challenge_document.h"
#include "network/config/match/simulator_shared_document.h"
#include "network/messages/challenge_match_maker/cup_records.h"
#include "network/messages/match/match_response.h"
#include "platform/time/date_time.h"
#include "tools/local_service/rules/clock/service_clock.h"
#include "tools/local_service/rules/match/league_round.h"
#include "tools/local_service/rules/match/match_runner.h"
#include "tools/local_service/rules/match/match_start_rules.h"

namespace tools::local_service::rules {

struct CupPlayDocuments {
    std::shared_ptr<const ::Config::ChallengeConfig> challenge;              // required
    std::shared_ptr<const ::Config::SimulatorSharedConfig> simulatorShared;  // required
    MatchStartDocuments start;
    // The bots' chances and the players' skill.
    RoundDocuments bots;
};

// Reports each unreported match of round `roundIndex` with the winner
// `winnerOf` names (moving it on), then closes the round. True when it was
// the last round, whose winner is the cup's.
bool SettleCupRound(::Message::Services::ChallengeMatchMaker::CupTrackerData& cup, std::int32_t roundIndex,
                    const std::function<std::string(const ::Message::Services::ChallengeMatchMaker::CupMatch&)>& winnerOf);

// The bracket's due work of the world: `runner` and `documents` outlive it.
std::vector<DueWork> CupPlayWork(const world::Transaction& world, MatchRunner& runner,
                                 const std::shared_ptr<const CupPlayDocuments>& documents);

// The end of the user's cup match `record` (with its result): its winner into
// the tracker. Nothing for another match.
void ReportCupMatch(world::Transaction& world, const ::Message::Services::Match::MatchResponse& record);

}  // namespace tools::local_service::rules
