// Diagnostics reports to the config service: the background report over a
// threshold, what a report carries, and the diagnostics screen's requests,
// headless on the data layer's loop.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/diagnostics_report/diagnostics_report.h"
#include "network/core/status/request_status_code.h"
#include "testing/client_data/frame_events.h"
#include "testing/client_data/headless_loop.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/default_routing_service.h"
#include "testing/routing/fake_access_token_source.h"
#include "testing/routing/routing_conformance.h"

namespace client_data::diagnostics_report {
namespace {

using diagnostics::DiagnosticsManager;
using diagnostics::DiagnosticsState;
using diagnostics::StopwatchHierarchyDataNode;
using network::core::status::RequestStatusCode;
using platform::time::TimeSpan;
using test_kit::client_data::CallbackRecorder;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

const std::string kRoute = "/api/config/creatediagnosticsevent";

TimeSpan Ms(double milliseconds) { return TimeSpan(static_cast<std::int64_t>(milliseconds * 10000)); }

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The text of the message member of a report body.
std::string MessageOf(const std::string& body) {
    const std::string key = "\"message\":\"";
    const std::size_t start = body.find(key);
    if (start == std::string::npos) return "(none)";
    return body.substr(start + key.size(), body.find('"', start + key.size()) - start - key.size());
}

class DiagnosticsReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogCapture::Instance().Clear();
        token = test_kit::routing::FakeAccessTokenSource::Bind();
        service.Route(kRoute, test_kit::routing::Envelope("[{}]"));
        DiagnosticsManager::SetCapturing(true);
    }
    void TearDown() override {
        DiagnosticsReport::Setup(false, TimeSpan());
        // Off, so that the next test's switching on empties the registry.
        DiagnosticsManager::SetCapturing(false);
        DiagnosticsReport::SetDeviceInfo(std::nullopt, std::nullopt);
        callbacks::MyIdentifier::Clear();
        token->Unbind();
    }

    // One finished run of `name` lasting `length` on the loop's clock.
    void Run(const std::string& name, TimeSpan length) {
        diagnostics::DiagnosticsHandle handle = DiagnosticsManager::StartStopwatch(name);
        loop.Clock().Advance(length);
        handle.Dispose();
    }
    std::vector<std::string> Bodies() const {
        std::vector<std::string> bodies;
        for (const auto& request : service.Requests()) bodies.push_back(request.body);
        return bodies;
    }
    // Sends a report made now and gives its body.
    std::string Sent(const std::vector<StopwatchHierarchyDataNode>& stopwatches, std::string message = "m") {
        const std::size_t before = service.RequestCount();
        const auto sending =
            DiagnosticsReport::CreateReportRequest(stopwatches, std::move(message))->SendUnwrapCodeAsync();
        // Its continuations run on the loop's pool.
        EXPECT_TRUE(loop.WaitUntil([&] { return sending.IsCompleted(); }));
        EXPECT_EQ(sending.Get().Code(), RequestStatusCode::HttpOK);
        const auto bodies = Bodies();
        return bodies.size() > before ? bodies.back() : std::string("(not sent)");
    }

    // The double that the default routings of the whole test program address.
    test_kit::http::ServiceDouble& service = test_kit::routing::DefaultRoutingService();
    test_kit::client_data::HeadlessLoop loop;
    std::shared_ptr<test_kit::routing::FakeAccessTokenSource> token;
};

TEST_F(DiagnosticsReportTest, NewSlowestRunsAtTheThresholdAreReportedInTheBackground) {
    DiagnosticsReport::Setup(true, Ms(500));
    Run("RequestA", Ms(700.5));
    ASSERT_TRUE(loop.WaitUntil([&] { return service.RequestCount() == 1; }));
    Run("RequestA", Ms(650));  // slow, but not the slowest
    Run("RequestA", Ms(801.5));
    Run("RequestB", Ms(500));  // equal reports
    Run("RequestC", Ms(499.9));
    ASSERT_TRUE(loop.WaitUntil([&] { return service.RequestCount() == 3; }));
    std::vector<std::string> messages;
    for (const std::string& body : Bodies()) messages.push_back(MessageOf(body));
    EXPECT_THAT(messages, UnorderedElementsAre("'RequestA' exceeded threshold with a time of 700 ms",
                                               "'RequestA' exceeded threshold with a time of 802 ms",
                                               "'RequestB' exceeded threshold with a time of 500 ms"));
    // Each carries every entry, slowest first.
    for (const std::string& body : Bodies()) {
        if (MessageOf(body).find("'RequestB'") == std::string::npos) continue;
        EXPECT_THAT(body, HasSubstr(R"("timeintervaltrees":[{"n":"RequestA","t":801.5,)"));
        EXPECT_THAT(body, HasSubstr(R"(]},{"n":"RequestB","t":500,)"));
    }
    EXPECT_EQ(service.Requests().front().method, "POST");
}

TEST_F(DiagnosticsReportTest, SetupWithoutBackgroundReportsRemovesTheListener) {
    DiagnosticsReport::Setup(true, Ms(500));
    DiagnosticsReport::Setup(false, Ms(500));
    Run("RequestA", Ms(900));
    // A report sent afterwards is the only one.
    (void)Sent(DiagnosticsManager::GetStopwatches(), "later");
    std::vector<std::string> messages;
    for (const std::string& body : Bodies()) messages.push_back(MessageOf(body));
    EXPECT_THAT(messages, ElementsAre("later"));
}

TEST_F(DiagnosticsReportTest, AReportNamesItsSourceAndDeviceOnlyWhenKnown) {
    Run("RequestA", Ms(12.25));
    const auto stopwatches = DiagnosticsManager::GetStopwatches();
    const std::string anonymous = Sent(stopwatches);
    // NAME, the default, is not written.
    EXPECT_THAT(anonymous, Not(HasSubstr("\"sourcetype\"")));
    EXPECT_THAT(anonymous, Not(HasSubstr("\"source\"")));
    EXPECT_THAT(anonymous, Not(HasSubstr("deviceinfo\":{")));
    EXPECT_THAT(anonymous, Not(HasSubstr("logtext\":\"")));
    EXPECT_THAT(anonymous, HasSubstr(R"("date":"01012024000000012")")) << "the server clock after the run";
    EXPECT_THAT(anonymous,
                HasSubstr(R"("timeintervaltrees":[{"n":"RequestA","t":12.25,"c":[{"n":"RequestA","t":12.25}]}])"));

    callbacks::MyIdentifier::Set("ga-1");
    DiagnosticsReport::SetDeviceInfo("Pixel 7", std::nullopt);
    const std::string signedIn = Sent(stopwatches);
    EXPECT_THAT(signedIn, HasSubstr(R"("sourcetype":1,"source":"ga-1")"));
    EXPECT_THAT(signedIn, HasSubstr(R"("deviceinfo":{"devicemodel":"Pixel 7")"));
    EXPECT_THAT(signedIn, Not(HasSubstr("operatingsystem\":\"")));

    DiagnosticsReport::SetDeviceInfo("Pixel 7", "Android 14");
    EXPECT_THAT(Sent(stopwatches),
                HasSubstr(R"("deviceinfo":{"devicemodel":"Pixel 7","operatingsystem":"Android 14"})"));
    callbacks::MyIdentifier::Clear();
}

TEST_F(DiagnosticsReportTest, AnEmptyListIsASuccessWithoutACall) {
    const auto sending = DiagnosticsReport::CreateReportRequest({}, "nothing")->SendUnwrapCodeAsync();
    ASSERT_TRUE(loop.WaitUntil([&] { return sending.IsCompleted(); }));
    EXPECT_EQ(sending.Get().Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(DiagnosticsReportTest, TheManualReportCarriesFiftyTreesAndCountsThemAll) {
    // 59 runs and the request's own placeholder.
    for (int i = 0; i < 59; ++i) Run("Request" + std::to_string(100 + i), Ms(1 + i));
    CallbackRecorder<RequestStatus> recorder;
    DiagnosticsRequests::RequestSendDiagnosticsReport(recorder.Callback());
    ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() == 1; }));
    const auto calls = recorder.Calls();
    const auto& [status] = calls.front().arguments;
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
    const auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(MessageOf(bodies[0]), "Manually sent by user. Contains '60' stopwatches");
    // Each run's tree holds its own section as its child.
    EXPECT_EQ(Occurrences(bodies[0], R"(,"c":[{"n":")"), 50u);
    EXPECT_THAT(bodies[0], HasSubstr(R"("timeintervaltrees":[{"n":"Request158","t":59,)"));
}

TEST_F(DiagnosticsReportTest, AFailedManualReportAnswersItsStatusAndLogsOnce) {
    service.Route(kRoute, Reply{.status = 503});
    Run("RequestA", Ms(10));
    CallbackRecorder<RequestStatus> recorder;
    DiagnosticsRequests::RequestSendDiagnosticsReport(recorder.Callback());
    ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() == 1; }));
    const auto calls = recorder.Calls();
    const auto& [status] = calls.front().arguments;
    EXPECT_EQ(status.Code(), static_cast<RequestStatusCode>(503));
    std::string caller;
    EXPECT_TRUE(status.TryGetValue(RequestStatus::VALUE_CALLER_KEY, caller));
    EXPECT_EQ(caller, "RequestSendDiagnosticsReport");
    const auto errors = LogCapture::Instance().At(LogLevel::ERROR);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "Failed to send diagnostics report"), 1);
}

TEST_F(DiagnosticsReportTest, TheScreensRequestsAreTimedButNotTracked) {
    test_kit::client_data::FrameEventRecorder events;
    DiagnosticsManager::SetStateUser(DiagnosticsState::ENABLED_ACTIVE);

    CallbackRecorder<RequestStatus, std::vector<StopwatchHierarchyDataNode>> stopwatches;
    DiagnosticsRequests::RequestGetStopwatches(stopwatches.Callback());
    ASSERT_TRUE(loop.WaitUntil([&] { return stopwatches.Count() == 1; }));
    const auto listedCalls = stopwatches.Calls();
    const auto& [listed, nodes] = listedCalls.front().arguments;
    EXPECT_EQ(listed.Code(), RequestStatusCode::HttpOK);
    std::vector<std::string> names;
    for (const auto& node : nodes) {
        names.push_back(node.Name().value_or("?") + " " + std::to_string(node.TimeElapsed().Ticks()));
    }
    EXPECT_THAT(names, ElementsAre("RequestGetStopwatches (unfinished) 0"));

    CallbackRecorder<RequestStatus, diagnostics::DiagnosticsStateDataContainer> state;
    DiagnosticsRequests::RequestGetDiagnosticsState(state.Callback());
    ASSERT_TRUE(loop.WaitUntil([&] { return state.Count() == 1; }));
    const auto stateCalls = state.Calls();
    const auto& [stateStatus, current] = stateCalls.front().arguments;
    EXPECT_EQ(stateStatus.Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(current, (diagnostics::DiagnosticsStateDataContainer{DiagnosticsState::ENABLED_ACTIVE, true}));

    CallbackRecorder<RequestStatus> capture;
    DiagnosticsRequests::RequestSetDiagnosticsCapture(false, capture.Callback());
    ASSERT_TRUE(loop.WaitUntil([&] { return capture.Count() == 1; }));
    EXPECT_EQ(std::get<0>(capture.Calls().front().arguments).Code(), RequestStatusCode::HttpOK);
    EXPECT_FALSE(DiagnosticsManager::Capturing());

    CallbackRecorder<RequestStatus> send;
    DiagnosticsRequests::RequestSendDiagnosticsReport(send.Callback());
    ASSERT_TRUE(loop.WaitUntil([&] { return send.Count() == 1; }));
    EXPECT_THAT(events.Deliver(), IsEmpty());
}

}  // namespace
}  // namespace client_data::diagnostics_report
