#pragma once
// The challenge queues of the local service:
//
//   JoinChallengeMatchMaker   queues the user for an open blitz (its tracker
//                             JOINABLE, between its joinable and finish times)
//                             and answers the tracker. Nobody else waits in a
//                             local world: after a delay drawn from the
//                             world's seed between the match-maker document's
//                             bot time and its longest queue time, a bot of
//                             the world is found on the service clock, the
//                             challenge match starts at once as a forced
//                             league match does and PushChallengeMatchFound
//                             carries it. A queue that finds no bot (none
//                             within the skill flexibility, the tracker
//                             closed, a squad short of eleven) is dropped
//                             with PushChallengeQueueAborted.
//                             For an open cup that has not begun, the user
//                             pays its fee (CUP_ENTRY, 703 when short; the
//                             entry names the transaction) and is entered
//                             into its lobby, unless the user's team is
//                             outside the tracker's skill range (406; a
//                             negative bound is none); bots of the world,
//                             nearest the user's skill first, enter one by
//                             one after such delays (PushCupLobbyUpdated
//                             each), and the full lobby draws the cup's
//                             rounds and puts it in progress, whose bracket
//                             is played as cup_play.h says. A lobby that
//                             runs out of bots or closes drops the user
//                             (PushChallengeQueueAborted) and gives the fee
//                             back.
//   LeaveChallengeMatchMaker  takes the user out of the queue and out of a
//                             cup lobby not yet full (the fee given back);
//                             leaving without either is no error.
//
// The queues live in memory: a stop of the service drops them (nobody is
// connected to be told).

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "network/config/challenge/challenge_document.h"
#include "network/config/match/match_maker_document.h"
#include "network/config/match/simulator_shared_document.h"
#include "network/config/player/player_document.h"
#include "network/messages/match/match_parts.h"
#include "platform/time/date_time.h"
#include "tools/local_service/calls/rules.h"
#include "tools/local_service/rules/clock/service_clock.h"
#include "tools/local_service/rules/match/match_runner.h"
#include "tools/local_service/rules/match/match_start_rules.h"

namespace tools::local_service::rules {

struct QueuedChallenge {
    std::string trackerId;
    std::shared_ptr<::Message::Services::Match::Challenge> challenge;
    platform::time::DateTime joined;
    platform::time::DateTime due;  // when the bot is found
};

// The users waiting, one queue each; safe on any thread.
class ChallengeQueues {
public:
    std::optional<QueuedChallenge> Of(const std::string& account) const;
    void Put(const std::string& account, QueuedChallenge queued);
    // Whether the account was queued.
    bool Remove(const std::string& account);

private:
    mutable std::mutex mutex_;
    std::map<std::string, QueuedChallenge> queued_;  // guarded by mutex_
};

// A bot that could be met, with its match-making skill.
struct BotCandidate {
    std::string team;
    double skill = 0;
};

// The bot whose skill is nearest `skill` within `flex` either side (an equal
// distance: the first listed); none when no bot is that near.
std::optional<std::string> PickBotOpponent(double skill, const std::vector<BotCandidate>& bots, double flex);

struct ChallengeQueueDocuments {
    std::shared_ptr<const ::Config::MatchMakerConfig> matchMaker;  // required
    std::shared_ptr<const ::Config::PlayerConfig> player;          // required
    MatchStartDocuments start;
    // Both none: cups are not joined.
    std::shared_ptr<const ::Config::ChallengeConfig> challenge;
    std::shared_ptr<const ::Config::SimulatorSharedConfig> simulatorShared;
};

// `clock` and `runner` outlive the rules; before the clock's first RunDue.
void AddChallengeQueueRules(calls::RuleSet& rules, ServiceClock& clock, MatchRunner& runner,
                            ChallengeQueueDocuments documents);

}  // namespace tools::local_service::rules
