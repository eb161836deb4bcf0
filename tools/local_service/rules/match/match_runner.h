#pragma once
// The local service's running matches: a simulator host on 127.0.0.1 whose
// products are the LocalSimulators of the matches that run. A started match
// ticks on the service clock from its start whether its user is connected or
// not, so a reconnect meets it further on. Its end is written back in one
// transaction of the account's world: the result, then the rest of its
// league round (league_round.h), a friendly's stakes (friendly_match.h) or
// a cup's bracket (its hook);
// the pushes follow the commit. A match card
// the user plays is used up in the inventory at once.
//
// A match that a stop of the service cut short has a started record with its
// start set-up and no result; at the next start FinishCutMatches runs it to
// its end. The engine is deterministic, so that is the result the match
// would have given without further commands.
//
// The ends and cards run on the host's owner thread; Run and the readers on
// any. Destruction stops the host first.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "network/messages/match/match_response.h"
#include "network/messages/simulator/simulator_data.h"
#include "tools/local_service/match/engine_input.h"
#include "tools/local_service/match/local_simulator.h"
#include "tools/local_service/match/result/match_result_writer.h"
#include "tools/local_service/push/push_server.h"
#include "tools/local_service/rules/match/league_round.h"
#include "tools/local_service/world/world_store.h"
#include "tools/simulator_host/simulator_host.h"

namespace tools::local_service::rules {

// The rest of a challenge match's end other than a friendly's (a cup's
// bracket), staged in the end's transaction after the result is written.
using ChallengeEndHook = std::function<void(world::Transaction& world,
                                            const ::Message::Services::Match::MatchResponse& record,
                                            platform::time::DateTime now)>;

struct MatchRunnerDocuments {
    match::ResultDocuments result;
    match::SkillDocuments skill;
    RoundDocuments round;
    ChallengeEndHook challengeEnd;  // empty: nothing more
};

class MatchRunner {
public:
    using Log = std::function<void(const std::string&)>;

    // `store` and `publisher` (null: pushes dropped) outlive the runner; `log` may be empty.
    // `tickPeriod`: the host's tick on the wall clock; shorter when the
    // service clock runs faster, so that a tick stays one engine tick.
    MatchRunner(world::WorldStore& store, MatchRunnerDocuments documents, push::PushPublisher* publisher, Log log,
                std::chrono::microseconds tickPeriod = simulator_host::SimulatorHost::kDefaultTickPeriod);
    ~MatchRunner();
    MatchRunner(const MatchRunner&) = delete;
    MatchRunner& operator=(const MatchRunner&) = delete;

    // The host's end points as a match record names its simulator.
    std::shared_ptr<::Message::Services::Simulator::SimulatorData> Address() const;
    simulator_host::SimulatorHost& Host() { return *host_; }

    // What the engine plays of a record with its start set-up (MatchStart):
    // both sides' teams, players and selected cards. std::invalid_argument
    // when the record has no set-up or a side fields fewer than eleven.
    match::MatchSetup SetupOf(const ::Message::Services::Match::MatchResponse& record, std::uint32_t worldSeed) const;

    // Plays the match of `account`'s team from the setup's start on the
    // service clock; its simulator ticks from now on.
    void Run(const std::string& account, match::MatchSetup setup);
    bool IsRunning(const std::string& matchId) const;

    // Every account's started matches that have a set-up, no result and no
    // engine here: each run to its end and written back.
    void FinishCutMatches();

private:
    void Ended(const std::string& account, const std::string& matchId,
               const ::Message::Services::Match::CompleteMatchRequest& report);
    void CardPlayed(const std::string& account, const std::string& teamId, const std::string& cardId);

    world::WorldStore& store_;
    const MatchRunnerDocuments documents_;
    push::PushPublisher* const publisher_;
    const Log log_;
    match::RunningMatches matches_;
    // Last: it stops before what its products use goes.
    std::unique_ptr<simulator_host::SimulatorHost> host_;
};

}  // namespace tools::local_service::rules
