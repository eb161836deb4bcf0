// MatchService's connection on the headless loop: the match record served
// through the real match routing from the loopback match service (the server
// clock three hours ahead of the device's), the simulator double on
// loopback, hand-run ticks. The connect loop's decisions, then joining,
// restarting and stopping.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/match/cache/match_manager.h"
#include "live_match/service/match_service_test_support.h"
#include "network/messages/match/match_record_parts.h"

namespace live_match::service::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using SpecialMatchParameters = ::Message::Services::Match::SpecialMatchParameters;

// The cases sit one second either side of this margin. With a 90 minute match, a start 94:01 ago
// is an error and one 93:59 ago still connects.
const TimeSpan kMargin = TimeSpan::FromMinutes(4);
const TimeSpan kMoment = TimeSpan::FromSeconds(1);
const TimeSpan kNinety = TimeSpan::FromMinutes(90);

// Adds helpers that follow the attempt through its log lines and step its polling by hand. A test
// serves a record, starts the client, waits for a number of "Waiting" lines, then changes the
// record or the connection and checks the statuses each caller received.
class MatchConnectionTest : public MatchServiceTest {
protected:
    // Spells the line out by itself instead of calling the service's own helper, so a change to
    // the logged text shows up as a failing count.
    std::string Entry(const std::string& state, const std::string& ending) {
        return "Match " + Id("m") + " is " + state + " : " + ending;
    }
    // Counts over the whole log, not per attempt: after a restart, the second line is the new
    // attempt's first pass.
    std::size_t Waits() { return ServiceLines(Entry("PLANNED", "Waiting")); }
    // The cached record expires now, so the next pass reads the served one.
    void Expire() { ::client_data::match::cache::MatchManager::Matches()->GetOrCreate(Id("m"))->ClearCache(); }
    // Frames until the loop has passed `count` times in PLANNED.
    void UntilWaits(std::size_t count) {
        EXPECT_TRUE(loop.WaitUntil([&] { return Waits() >= count; }));
    }
    // Ends a waiting attempt with a status of its own: the served record has a result.
    void EndWithResult() {
        // The order matters. With the frame before the new record and the expiry, the pass would
        // read the cached PLANNED record and wait another interval.
        Serve({Match(MatchState::RECEIVED_RESULT)});
        Expire();
        loop.Frame(MatchService::POLL_INTERVAL);
    }
};

// Each case gives the loop one record and checks the status, the log line, the number of reads and
// whether the connection step was reached.
TEST_F(MatchConnectionTest, TheLoopDecidesByTheRecordOnItsFirstPass) {
    struct Case {
        const char* name;
        MatchState state;
        // Negative values put the start in the past.
        TimeSpan startFromNow;
        bool allowSimulationPause;
        // False makes the record's route answer 503, so state and start time play no part in that
        // case.
        bool served;
        MatchConnectStatus status;
        std::string logged;  // without the match id part when empty
        bool connects;
    };
    // The three cases around the end of a STARTED match belong together: 94:01 after the start is
    // an error, the same time with pauses allowed connects, and 93:59 connects without that
    // exemption.
    const std::vector<Case> cases = {
        {"the read fails", MatchState::PLANNED, TimeSpan::FromMinutes(1), false, false,
         MatchConnectStatus::DISCONNECT_FAILED_PRE_CONNECT_DATA, "Match Failed : Disconnecting", false},
        {"past STARTED", MatchState::RECEIVED_RESULT, -TimeSpan::FromMinutes(1), false, true,
         MatchConnectStatus::DISCONNECT_SUCCESS_MATCH_COMPLETED_SUCCESSFULLY, Entry("RECEIVED_RESULT", "Disconnecting"),
         false},
        {"PLANNED just past the margin after its start", MatchState::PLANNED, -(kMargin + kMoment), false, true,
         MatchConnectStatus::DISCONNECT_SUCCESS_MATCH_COMPLETED_WITH_ERROR, Entry("PLANNED", "Disconnecting"), false},
        {"STARTED just past the margin after its end", MatchState::STARTED, -(kNinety + kMargin + kMoment), false,
         true, MatchConnectStatus::DISCONNECT_SUCCESS_MATCH_COMPLETED_WITH_ERROR, Entry("STARTED", "Disconnecting"),
         false},
        {"STARTED past its end, pauses allowed", MatchState::STARTED, -(kNinety + kMargin + kMoment), true, true,
         MatchConnectStatus::CONNECT_SUCCESS, Entry("STARTED", "Connecting"), true},
        {"STARTED just within the margin after its end", MatchState::STARTED, -(kNinety + kMargin - kMoment), false,
         true, MatchConnectStatus::CONNECT_SUCCESS, Entry("STARTED", "Connecting"), true},
        {"STARTED", MatchState::STARTED, -TimeSpan::FromMinutes(1), false, true, MatchConnectStatus::CONNECT_SUCCESS,
         Entry("STARTED", "Connecting"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the same match id. Without the reset, the second case would join the ended
        // attempt of the first and receive its status.
        MatchService::ResetClient(MatchClientSeams{.ticks = ticks.Ticks(), .socket = {.resolver = resolver}});
        ::network::cache::registry::CacheManager::ClearAllCaches();
        // Comes after ResetClient, which logs a line through StopClient, so the counts below cover
        // this case alone.
        LogCapture::Instance().Clear();
        // Reads and look-ups add up over the cases, so each case compares with its own starting
        // point.
        const std::size_t readsBefore = Reads("m");
        const std::size_t lookUpsBefore = resolver->LookUps().size();
        if (c.served) {
            auto match = Match(c.state, c.startFromNow);
            match->Special = SpecialMatchParameters::CreateIfNeeded(false, c.allowSimulationPause, std::nullopt);
            Serve({match});
        } else {
            service.Route(test_kit::match_data::GetMatchPath({Id("m")}), test_kit::http::Reply{.status = 503});
        }
        CallbackRecorder<MatchConnectStatus> connected;
        MatchService::StartClient(Id("m"), connected.Callback());
        EXPECT_TRUE(loop.WaitUntil([&] { return connected.Count() > 0; }));
        loop.RunWorkers();
        // Comparing the whole list also proves that the callback ran exactly once.
        EXPECT_EQ(Statuses(connected), std::vector<MatchConnectStatus>{c.status});
        EXPECT_EQ(ServiceLines(c.logged), 1u);
        EXPECT_EQ(ServiceLines("Starting client"), 1u);
        EXPECT_EQ(ServiceLines("Creating new client"), 1u);
        // Holds for the failed read too, because the loop publishes the record before reading it.
        EXPECT_EQ(MatchService::LatestConnectedMatchData(),
                  ::client_data::match::cache::MatchManager::Matches()->GetOrCreate(Id("m")));
        // An address look-up is the sign that the connection step ran; cases that end earlier must
        // make none.
        EXPECT_EQ(resolver->LookUps().size() > lookUpsBefore, c.connects);
        if (c.connects) {
            // The record's cache was cleared, so the connection step read it anew.
            EXPECT_EQ(Reads("m"), readsBefore + 2);
            EXPECT_NE(simulator.WaitForClient(Identity()), nullptr);
            EXPECT_TRUE(ticks.Running());
        } else {
            // The single read is the loop's own first pass.
            EXPECT_EQ(Reads("m"), readsBefore + 1);
        }
    }
}

// The match stays PLANNED 30 minutes after its start, which would be an error without the client
// controlled start. Once the served state is STARTED, the same attempt connects.
TEST_F(MatchConnectionTest, AClientControlledStartKeepsWaitingInStepsUntilTheStateChanges) {
    // Far past the margin: only the exemption keeps the match waiting.
    auto planned = Match(MatchState::PLANNED, -TimeSpan::FromMinutes(30));
    planned->Special = SpecialMatchParameters::CreateIfNeeded(true, false, std::nullopt);
    Serve({planned});
    CallbackRecorder<MatchConnectStatus> connected;
    MatchService::StartClient(Id("m"), connected.Callback());
    UntilWaits(1);
    for (std::size_t pass = 2; pass <= 4; ++pass) {
        // Stops one millisecond short of the interval. The workers then run, so a pass that came
        // too early would show in the count; the last millisecond brings the real one.
        loop.Frame(MatchService::POLL_INTERVAL - TimeSpan::FromMilliseconds(1));
        loop.RunWorkers();
        EXPECT_EQ(Waits(), pass - 1) << "before the step ends";
        loop.Frame(TimeSpan::FromMilliseconds(1));
        UntilWaits(pass);
    }
    EXPECT_EQ(connected.Count(), 0u);

    // Only the state changes. 30 minutes after the start is well before the end of a 90 minute
    // match, so the loop goes on to connect.
    auto started = Match(MatchState::STARTED, -TimeSpan::FromMinutes(30));
    started->Special = planned->Special;
    Serve({started});
    Expire();
    loop.Frame(MatchService::POLL_INTERVAL);
    EXPECT_TRUE(loop.WaitUntil([&] { return connected.Count() > 0; }));
    EXPECT_EQ(Statuses(connected), std::vector<MatchConnectStatus>{MatchConnectStatus::CONNECT_SUCCESS});
}

// Five passes cost one request: the loop polls through the record's cache, and a new state is seen
// only after the cache expires.
TEST_F(MatchConnectionTest, APlannedMatchPollsTheCachedRecordWithoutAskingTheServer) {
    Serve({Match(MatchState::PLANNED, TimeSpan::FromMinutes(1))});
    CallbackRecorder<MatchConnectStatus> connected;
    MatchService::StartClient(Id("m"), connected.Callback());
    UntilWaits(1);
    for (std::size_t pass = 2; pass <= 5; ++pass) {
        loop.Frame(MatchService::POLL_INTERVAL);
        UntilWaits(pass);
    }
    EXPECT_EQ(Reads("m"), 1u);
    EXPECT_EQ(connected.Count(), 0u);
    EXPECT_THAT(resolver->LookUps(), IsEmpty());
    // The match is still PLANNED, so the attempt would otherwise be waiting when the test ends.
    MatchService::StopClient();
}

// Two later callers, one with another match id, share the first attempt: none is told before it
// ends, and then all get its status.
TEST_F(MatchConnectionTest, CallersWithoutForceJoinTheAttemptInOrderWhateverTheMatchId) {
    Serve({Match(MatchState::PLANNED)});
    std::vector<std::string> order;
    CallbackRecorder<MatchConnectStatus> first, second, other;
    // Notes the name before passing the status on. The list is captured by reference and must
    // outlive the callbacks, while name and callback are copied.
    const auto noting = [&order](std::string name, MatchService::ConnectCallback callback) {
        return [&order, name, callback](MatchConnectStatus status) {
            order.push_back(name);
            callback(status);
        };
    };
    MatchService::StartClient(Id("m"), noting("first", first.Callback()));
    UntilWaits(1);
    MatchService::StartClient(Id("m"), noting("second", second.Callback()));
    MatchService::StartClient(Id("another"), noting("other", other.Callback()));
    // Gives the joiners a chance to run, so a status delivered before the attempt ended would be
    // seen by the next check.
    Pump();
    EXPECT_THAT(order, IsEmpty());

    EndWithResult();
    EXPECT_TRUE(loop.WaitUntil([&] { return order.size() == 3; }));
    const std::vector<MatchConnectStatus> ended{MatchConnectStatus::DISCONNECT_SUCCESS_MATCH_COMPLETED_SUCCESSFULLY};
    EXPECT_EQ(Statuses(first), ended);
    EXPECT_EQ(Statuses(second), ended);
    EXPECT_EQ(Statuses(other), ended);
    // The first caller leads because the loop queues its status before the attempt's task ends,
    // and joiners resume only after that.
    EXPECT_THAT(order, ElementsAre("first", "second", "other"));
    EXPECT_EQ(ServiceLines("Starting client"), 3u);
    // The joiner's id is ignored altogether: its record is not even read.
    EXPECT_EQ(Reads("another"), 0u);

    // Joining the ended attempt tells its final status at once, reading nothing.
    const std::size_t reads = Reads("m");
    CallbackRecorder<MatchConnectStatus> late;
    MatchService::StartClient(Id("m"), late.Callback());
    EXPECT_TRUE(loop.WaitUntil([&] { return late.Count() > 0; }));
    EXPECT_EQ(Statuses(late), ended);
    EXPECT_EQ(Reads("m"), reads);
}

// Each callback must hear of its own attempt only: the first gets the cancellation, the second the
// result of the new attempt.
TEST_F(MatchConnectionTest, AForcedRestartCancelsTheRunningAttemptAndStartsAnew) {
    Serve({Match(MatchState::PLANNED)});
    CallbackRecorder<MatchConnectStatus> first, second;
    MatchService::StartClient(Id("m"), first.Callback());
    UntilWaits(1);
    MatchService::StartClient(Id("m"), second.Callback(), true);
    EXPECT_TRUE(loop.WaitUntil([&] { return first.Count() > 0; }));
    EXPECT_EQ(Statuses(first),
              std::vector<MatchConnectStatus>{MatchConnectStatus::DISCONNECT_SUCCESS_CONNECT_ATTEMPT_CANCELLED});
    EXPECT_EQ(ServiceLines("Stopping client in order to reconnect"), 1u);
    EXPECT_EQ(ServiceLines("Canceling Match"), 1u);
    // Still one, as the restart stops the existing client and uses it again.
    EXPECT_EQ(ServiceLines("Creating new client"), 1u);
    // The first attempt logged one wait and then "Canceling Match", so the second wait can only
    // come from the new attempt.
    UntilWaits(2);
    EXPECT_EQ(second.Count(), 0u);

    EndWithResult();
    EXPECT_TRUE(loop.WaitUntil([&] { return second.Count() > 0; }));
    EXPECT_EQ(Statuses(second),
              std::vector<MatchConnectStatus>{MatchConnectStatus::DISCONNECT_SUCCESS_MATCH_COMPLETED_SUCCESSFULLY});
    EXPECT_EQ(first.Count(), 1u);
}

// StopClient clears the task but keeps the client, so the next start neither joins the cancelled
// attempt nor creates a client.
TEST_F(MatchConnectionTest, StopWhileWaitingCancelsAtTheNextPassAndALaterStartIsFresh) {
    Serve({Match(MatchState::PLANNED)});
    CallbackRecorder<MatchConnectStatus> stopped, fresh;
    MatchService::StartClient(Id("m"), stopped.Callback());
    UntilWaits(1);
    MatchService::StopClient();
    EXPECT_EQ(ServiceLines("Client stopped by frontend"), 1u);
    // The wait ends early on the cancellation; the time does not move.
    EXPECT_TRUE(loop.WaitUntil([&] { return stopped.Count() > 0; }));
    EXPECT_EQ(Statuses(stopped),
              std::vector<MatchConnectStatus>{MatchConnectStatus::DISCONNECT_SUCCESS_CONNECT_ATTEMPT_CANCELLED});
    EXPECT_EQ(ServiceLines("Canceling Match"), 1u);

    MatchService::StartClient(Id("m"), fresh.Callback());
    UntilWaits(2);
    // Logged although the restart was not forced: a client without a task takes the same path as a
    // forced one.
    EXPECT_EQ(ServiceLines("Stopping client in order to reconnect"), 1u);
    EXPECT_EQ(fresh.Count(), 0u);
    EndWithResult();
    EXPECT_TRUE(loop.WaitUntil([&] { return fresh.Count() > 0; }));
    EXPECT_EQ(Statuses(fresh),
              std::vector<MatchConnectStatus>{MatchConnectStatus::DISCONNECT_SUCCESS_MATCH_COMPLETED_SUCCESSFULLY});
    // The second attempt's end must not reach the callback of the stopped one.
    EXPECT_EQ(stopped.Count(), 1u);
}

// An exception in the attempt has to reach both callers as a status, although the loop itself
// never returned one.
TEST_F(MatchConnectionTest, AFailureRaisedInTheAttemptGivesTheConnectFailureToItsCallerAndToALaterJoiner) {
    // Started without simulator data: the connection step raises.
    Serve({Record("m", MatchState::STARTED)});
    CallbackRecorder<MatchConnectStatus> caller, joiner;
    MatchService::StartClient(Id("m"), caller.Callback());
    EXPECT_TRUE(loop.WaitUntil([&] { return caller.Count() > 0; }));
    loop.RunWorkers();
    const std::vector<MatchConnectStatus> failed{MatchConnectStatus::DISCONNECT_FAILED_CONNECT};
    EXPECT_EQ(Statuses(caller), failed);
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::ERROR), Not(IsEmpty()));

    // The ended attempt is still held, so this call joins it. Its status is the value the outcome
    // was created with, since the raise skipped the store.
    MatchService::StartClient(Id("m"), joiner.Callback());
    EXPECT_TRUE(loop.WaitUntil([&] { return joiner.Count() > 0; }));
    EXPECT_EQ(Statuses(joiner), failed);
    // Joining does not tell the first caller again.
    EXPECT_EQ(caller.Count(), 1u);
}

}  // namespace
}  // namespace live_match::service::test
