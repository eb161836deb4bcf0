// The connection step on the headless loop: the match record served through
// the real match routing from the loopback match service, the simulator
// double on 127.0.0.1 as the simulator, and hand-run ticks. Each status is
// queued to the connect callback and is the task's value.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client_data/match/cache/match_data_fixture.h"
#include "live_match/service/match_service_test_support.h"
#include "platform/async/cancellation.h"
#include "platform/errors/errors.h"
#include "testing/live_match/simulator_double.h"
#include "testing/net/scripted_resolver.h"

namespace live_match::service::test {
namespace {

using ::client_data::match::cache::MatchResponse;
using platform::async::CancellationTokenSource;
using test_kit::client_data::CallbackRecorder;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using MatchState = ::Enum::Services::Match::MatchState;

// ClientLogged compares whole lines, so the prefix has to match the logged text to the last
// character, colour tags and trailing space included.
const std::string CLIENT = "[<color=pink>Live Match Client</color>] - ";

std::string Pink(const std::string& text) { return "<color=pink>" + text + "</color>"; }

class MatchClientStartTest : public ::client_data::match::cache::test::MatchDataTest {
protected:
    void SetUp() override {
        MatchDataTest::SetUp();
        CallbackQueue::ClearQueuedCallbacks();
        MatchService::ClearCallbacks();
        ::client_data::callbacks::MyIdentifier::Set(Id("home"));
        LiveMatch::SetIsUserHomeTeam(true);
    }
    void TearDown() override {
        // The client goes first: its destructor stops the ticks before the listeners and the queue
        // are cleared, so nothing pumps new calls in meanwhile.
        client.reset();
        MatchService::ClearCallbacks();
        for (LiveTeam* team : LiveMatch::AllTeams()) team->ClearCallbacks();
        CallbackQueue::ClearQueuedCallbacks();
        MatchDataTest::TearDown();
    }

    // Match "m", started, played on `simulator` (none: the double).
    std::shared_ptr<MatchResponse> Started(std::optional<::network::link::packet::BinaryEndPoint> at = {}) {
        return PlayedOn(Record("m", MatchState::STARTED), at.value_or(simulator.EndPoint()));
    }
    // Starts the attempt and frames the loop until it ends; its status, and
    // the statuses the connect callback got on this thread.
    MatchConnectStatus Start(platform::async::CancellationToken token = {}) {
        const MatchConnectStatus status = Wait(client->Start(Id("m"), token, connected.Callback()));
        // The task can end before its callback has run, since the status is only queued. Framing
        // the loop delivers it; without this Told could come back empty.
        EXPECT_TRUE(loop.RunUntil([&] { return connected.Count() > 0; }));
        return status;
    }
    std::vector<MatchConnectStatus> Told() const {
        std::vector<MatchConnectStatus> told;
        for (const auto& call : connected.Calls()) {
            // Start runs on a worker, but its callback must arrive through the queue on the test's
            // own thread.
            EXPECT_EQ(call.thread, std::this_thread::get_id());
            told.push_back(std::get<0>(call.arguments));
        }
        return told;
    }
    static bool ClientLogged(const std::string& text) {
        const auto lines = LogCapture::Instance().At(LogLevel::INFORMATION);
        return std::find(lines.begin(), lines.end(), CLIENT + text) != lines.end();
    }
    std::string Identity() { return Id("m") + "_" + Id("home"); }

    test_kit::live_match::SimulatorDouble simulator;
    std::shared_ptr<test_kit::net::ScriptedResolver> resolver = std::make_shared<test_kit::net::ScriptedResolver>();
    test_kit::live_match::ManualTicks ticks;
    // Built from ticks and resolver, so it must stay declared below them: members are initialised
    // in declaration order. The shared resolver lets a test read the look-ups the client made.
    std::unique_ptr<MatchClient> client = std::make_unique<MatchClient>(
        MatchClientSeams{.ticks = ticks.Ticks(), .socket = {.resolver = resolver}});
    CallbackRecorder<MatchConnectStatus> connected;
};

TEST_F(MatchClientStartTest, ASuccessIdentifiesAsMatchAndTeamTellsTheLiveMatchAndStartsTheTicks) {
    const auto record = Started();
    Serve({record});
    EXPECT_EQ(Start(), MatchConnectStatus::CONNECT_SUCCESS);
    EXPECT_EQ(Told(), std::vector<MatchConnectStatus>{MatchConnectStatus::CONNECT_SUCCESS});
    EXPECT_EQ(client->TeamId(), Id("home"));
    ASSERT_NE(client->GetService(), nullptr);
    EXPECT_NE(simulator.WaitForClient(Identity()), nullptr);
    EXPECT_THAT(simulator.Identities(), Contains(Identity()));
    EXPECT_TRUE(ticks.Running());
    EXPECT_EQ(ticks.Starts(), 1);

    const std::string addresses = record->Simulator->ToString();
    EXPECT_TRUE(ClientLogged("Fetching simulator data for " + Pink(Id("m"))));
    EXPECT_TRUE(ClientLogged("Connecting to " + Pink(addresses) + " as team " + Pink(Id("home"))));
    EXPECT_TRUE(ClientLogged("Connected successfully to " + Pink(addresses)));
    EXPECT_TRUE(LogCapture::Instance().AnyContains("Live Match - Connected to " + Id("m")));

    // The ticks pump what the simulator sends.
    StreamJournal journal;
    auto added = std::make_shared<Out::AdditionalTimeMessage>();
    added->SetMinutes(3);
    EXPECT_EQ(simulator.Notify(Identity(), added), ::KLDMatchProtocol::MsgStatus::SUCCESS);
    // What the simulator sends waits in the protocol's queue until a tick handles it, and these
    // ticks run by hand, so each check of the wait ticks once before it looks in the journal.
    EXPECT_TRUE(loop.WaitUntil([&] {
        ticks.Tick();
        return !journal.Take().empty();
    }));

    client->Stop();
    EXPECT_TRUE(ClientLogged("Stopping client"));
    EXPECT_FALSE(ticks.Running());
}

TEST_F(MatchClientStartTest, AFailedRecordReadOrNoSignedInTeamGivesThePreConnectFailure) {
    struct Case {
        const char* name;
        bool served;
        bool signedIn;
        std::string logged;
    };
    // In the first case the service answers 503; in the second the record is served but no team id
    // is set. Each has its own log line, though the status is the same.
    for (const Case& c : {Case{"the read fails", false, true, "Failed to get simulator data for match "},
                          Case{"nobody signed in", true, false, "Failed to get my team's id for match "}}) {
        SCOPED_TRACE(c.name);
        ::network::cache::registry::CacheManager::ClearAllCaches();
        LogCapture::Instance().Clear();
        // Start waits until the recorder holds a call. With the call of the first case still in
        // it, the second wait would end at once.
        connected = {};
        if (c.served) {
            Serve({Started()});
        } else {
            service.Route(test_kit::match_data::GetMatchPath({Id("m")}), test_kit::http::Reply{.status = 503});
        }
        // The id is not set again inside the loop, so this case has to stay the last one; SetUp
        // sets it for the next test.
        if (!c.signedIn) ::client_data::callbacks::MyIdentifier::Clear();
        EXPECT_EQ(Start(), MatchConnectStatus::DISCONNECT_FAILED_PRE_CONNECT_DATA);
        EXPECT_EQ(Told(), std::vector<MatchConnectStatus>{MatchConnectStatus::DISCONNECT_FAILED_PRE_CONNECT_DATA});
        EXPECT_TRUE(ClientLogged(c.logged + Pink(Id("m"))));
        // No look-up means that the attempt ended before it reached the packet client's start.
        EXPECT_THAT(resolver->LookUps(), IsEmpty());
        EXPECT_FALSE(ticks.Running());
    }
}

TEST_F(MatchClientStartTest, ACancellationBeforeTheSocketStartOpensNothing) {
    Serve({Started()});
    CancellationTokenSource cancel;
    // Cancelled before Start is even called, so the attempt must stop short of making a protocol,
    // which the null GetService below shows.
    cancel.Cancel();
    EXPECT_EQ(Start(cancel.Token()), MatchConnectStatus::DISCONNECT_SUCCESS_CONNECT_ATTEMPT_CANCELLED);
    EXPECT_EQ(Told(), std::vector<MatchConnectStatus>{MatchConnectStatus::DISCONNECT_SUCCESS_CONNECT_ATTEMPT_CANCELLED});
    EXPECT_TRUE(ClientLogged("Aborting connect attempt, connection was cancelled " + Pink(Id("m"))));
    EXPECT_THAT(resolver->LookUps(), IsEmpty());
    EXPECT_EQ(client->GetService(), nullptr);
    EXPECT_FALSE(ticks.Running());
}

TEST_F(MatchClientStartTest, ACancellationDuringTheSocketStartStopsTheClientItStarted) {
    Serve({Started()});
    CancellationTokenSource cancel;
    // Cancelling from inside the name look-up places the cancellation after the socket start has
    // begun, on every run and without sleeping.
    resolver->OnLookUp([&cancel](const std::string&) { cancel.Cancel(); });
    EXPECT_EQ(Start(cancel.Token()), MatchConnectStatus::DISCONNECT_SUCCESS_CONNECT_ATTEMPT_CANCELLED);
    EXPECT_EQ(Told(), std::vector<MatchConnectStatus>{MatchConnectStatus::DISCONNECT_SUCCESS_CONNECT_ATTEMPT_CANCELLED});
    EXPECT_THAT(resolver->LookUps(), Not(IsEmpty()));
    EXPECT_TRUE(ClientLogged("Stopping client"));
    EXPECT_TRUE(ClientLogged("Aborting connect attempt, connection was cancelled for match " + Pink(Id("m"))));
    // This second record is made only for its address text, which equals the served one's because
    // both use the double's end point.
    EXPECT_FALSE(ClientLogged("Connected successfully to " + Pink(Started()->Simulator->ToString())));
    EXPECT_EQ(ticks.Starts(), 0);
    // The simulator saw the identity, then lost the client.
    const auto seen = simulator.WaitForClient(Identity());
    ASSERT_NE(seen, nullptr);
    EXPECT_TRUE(loop.WaitUntil([&] { return seen->Disconnects() > 0; }));
}

TEST_F(MatchClientStartTest, ASocketStartThatFailsGivesTheConnectFailureAndLeavesTheClientAsItIs) {
    // The top-level name .invalid is reserved and never belongs to a real host, so the failure
    // comes from the start and not from the record, which is complete.
    Serve({Started(::network::link::packet::BinaryEndPoint("simulator.invalid", 1))});
    EXPECT_EQ(Start(), MatchConnectStatus::DISCONNECT_FAILED_CONNECT);
    EXPECT_EQ(Told(), std::vector<MatchConnectStatus>{MatchConnectStatus::DISCONNECT_FAILED_CONNECT});
    EXPECT_TRUE(ClientLogged("Failed to start match network client for match " + Pink(Id("m"))));
    // Failure and cancellation differ here: a cancelled start stops the client it made, a failed
    // one logs no stop.
    EXPECT_FALSE(ClientLogged("Stopping client"));
    EXPECT_NE(client->GetService(), nullptr);  // set up before the start
    EXPECT_FALSE(ticks.Running());
}

TEST_F(MatchClientStartTest, ARecordWithoutSimulatorDataRaisesAndQueuesNothing) {
    Serve({Record("m", MatchState::STARTED)});
    // The fixture's Start would wait for a callback that never comes, so the task is taken
    // directly. Its error shows up as a faulted task, and Get raises it again.
    auto task = client->Start(Id("m"), {}, connected.Callback());
    EXPECT_TRUE(loop.WaitUntil([&] { return task.IsCompleted(); }));
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Get(), platform::errors::InvalidOperationError);
    // One frame of a full pump interval gives a queued status the chance to be delivered; a count
    // of zero after it means none was queued.
    loop.Frame(loop.Pump().TickInterval());
    EXPECT_EQ(connected.Count(), 0u);
    EXPECT_THAT(resolver->LookUps(), IsEmpty());
}

}  // namespace
}  // namespace live_match::service::test
