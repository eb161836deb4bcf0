// The server-clock offset: measured against the config service's pings on
// the loop's manual clock, stored and logged; failing pings give zero; an
// error of the measurement ends the session start.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "client_data/session/manager/session_test_fixture.h"
#include "common/diagnostics/stopwatch_hierarchy.h"
#include "network/core/message/network_response.h"
#include "network/core/time/server_time.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace client_data::session::test {
namespace {

using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::session::kPing;
using test_kit::session::kStart;
using test_kit::session::SignInServices;
using ::testing::Contains;
using ::testing::IsEmpty;

Reply Ping(DateTime serverTime, bool hold = false) {
    auto ping = std::make_shared<network::core::message::NetworkResponse>();
    ping->Timestamp = serverTime;
    Reply reply = SignInServices::Envelope(ping);
    reply.hold = hold;
    return reply;
}

// The measurement in a timing tree of its own: whether it raised, and the
// sections the tree finished.
struct Measured {
    bool raised = false;
    std::vector<std::string> sections;
};
Task<Measured> MeasureInOwnTree() {
    const auto tree = common::diagnostics::StopwatchHierarchy::Setup(true);
    Measured measured;
    try {
        co_await SessionManager::RefreshServerTimeAsync();
    } catch (const std::exception&) {
        measured.raised = true;
    }
    const auto summary = tree->Summarize("measurement");
    if (summary.Children()) {
        for (const auto& section : *summary.Children()) measured.sections.push_back(section.Name().value_or(""));
    }
    co_return measured;
}

class ServerTimeTest : public SessionTest {
protected:
    Task<Measured> BeginMeasuring() { return platform::async::Run([] { return MeasureInOwnTree(); }); }
    // Runs until pings after the warm-up are held at the service (the
    // transport lets two go at a time).
    bool UntilPingsHeld() {
        return loop.WaitUntil([&] { return services.Cluster().InFlight() == 2; });
    }
};

TEST_F(ServerTimeTest, TheOffsetIsTheServersTimeMinusTheLocalOneLoggedWithTwoDecimals) {
    const struct {
        std::int64_t milliseconds;
        const char* line;
    } cases[] = {
        {1500,
         "Setting server time offset to 1.50 seconds. Local UTC time is 2024-01-01T00:00:00.0000000Z, "
         "Server UTC time is 2024-01-01T00:00:01.5000000Z"},
        {-2250,
         "Setting server time offset to -2.25 seconds. Local UTC time is 2024-01-01T00:00:00.0000000Z, "
         "Server UTC time is 2023-12-31T23:59:57.7500000Z"},
        {40,
         "Setting server time offset to 0.04 seconds. Local UTC time is 2024-01-01T00:00:00.0000000Z, "
         "Server UTC time is 2024-01-01T00:00:00.0400000Z"},
    };
    for (const auto& c : cases) {
        LogCapture::Instance().Clear();
        const DateTime server = kStart + TimeSpan::FromMilliseconds(static_cast<double>(c.milliseconds));
        const std::size_t before = services.RequestsAt(kPing).size();
        services.AnswerPings(server);
        const Measured measured = Await(BeginMeasuring());
        EXPECT_EQ(services.RequestsAt(kPing).size() - before, 6u) << c.line;
        EXPECT_FALSE(measured.raised) << c.line;
        EXPECT_THAT(measured.sections, Contains("RefreshServerTime")) << c.line;
        EXPECT_EQ(ServerTime::ServerOffset(), TimeSpan::FromMilliseconds(static_cast<double>(c.milliseconds)))
            << c.line;
        EXPECT_TRUE(Logged(LogLevel::INFORMATION, c.line)) << c.line;
    }
}

TEST_F(ServerTimeTest, OnlyAFailingGroupGivesAZeroOffset) {
    const DateTime server = kStart + TimeSpan::FromSeconds(3);
    const struct {
        const char* name;
        std::vector<Reply> replies;
        TimeSpan offset;
    } cases[] = {
        {"the warm-up fails", {Reply{.status = 500}, Ping(server)}, TimeSpan::FromSeconds(3)},
        {"the group fails", {Ping(server), Ping(server), Ping(server), Reply{.status = 503}}, TimeSpan::Zero()},
        {"no connection", {Reply{.closeWithoutAnswer = true}}, TimeSpan::Zero()},
    };
    for (const auto& c : cases) {
        ServerTime::SetServerOffset(TimeSpan::FromSeconds(7));
        services.AnswerPings(c.replies);
        const Measured measured = Await(BeginMeasuring());
        EXPECT_FALSE(measured.raised) << c.name;
        EXPECT_EQ(ServerTime::ServerOffset(), c.offset) << c.name;
    }
    EXPECT_TRUE(Logged(LogLevel::INFORMATION,
                       "Setting server time offset to 0.00 seconds. Local UTC time is "
                       "2024-01-01T00:00:00.0000000Z, Server UTC time is 2024-01-01T00:00:00.0000000Z"));
}

// Pings that stamp the last representable millisecond, answered two seconds
// after they went out: half the round trip moves the estimate past the range.
class MeasurementErrorTest : public ServerTimeTest {
protected:
    void ScriptAnErrorOfTheMeasurement() {
        services.AnswerPings({Ping(DateTime::MaxValue()), Ping(DateTime::MaxValue(), true)});
    }
    void RaiseIt() {
        ASSERT_TRUE(UntilPingsHeld());
        loop.Clock().Advance(TimeSpan::FromSeconds(2));
        services.Cluster().Release(5);
    }
};

TEST_F(MeasurementErrorTest, TheErrorPassesToTheCallerAndTheSectionIsClosed) {
    ServerTime::SetServerOffset(TimeSpan::FromSeconds(7));
    ScriptAnErrorOfTheMeasurement();
    Task<Measured> measuring = BeginMeasuring();
    RaiseIt();
    const Measured measured = Await(measuring);
    EXPECT_TRUE(measured.raised);
    EXPECT_THAT(measured.sections, Contains("RefreshServerTime"));
    EXPECT_EQ(ServerTime::ServerOffset(), TimeSpan::FromSeconds(7));
}

TEST_F(MeasurementErrorTest, ItEndsTheStartAndARunnerAroundItAnswersFail) {
    services.AnswerAccount(test_kit::session::GameAccountAnswer("A"));
    ScriptAnErrorOfTheMeasurement();
    test_kit::client_data::CallbackRecorder<RequestStatus> answers;
    StartInRunner(
        [] {
            return SessionManager::StartSession("A", test_kit::session::RefreshToken("A"), BuildEnvironment::OTHER,
                                                true);
        },
        answers.Callback());
    RaiseIt();
    ASSERT_TRUE(loop.WaitUntil([&] { return answers.Count() == 1; }));

    EXPECT_EQ(std::get<0>(answers.Calls().front().arguments).Code(), RequestStatusCode::Fail);
    EXPECT_EQ(answers.Calls().front().thread, std::this_thread::get_id());
    // Signed in at step 5; nothing after the measurement ran.
    EXPECT_EQ(Signedin(), "A");
    EXPECT_THAT(steps.Calls(), IsEmpty());
    EXPECT_TRUE(services.RequestsAt(std::string(test_kit::session::kGetGameAccount) + "A").empty());
    EXPECT_EQ(Lines(LogLevel::ERROR).size(), 1u);
}

}  // namespace
}  // namespace client_data::session::test
