// The server-state and maintenance requests against the config service,
// headless on the data layer's loop.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/maintenance/maintenance_requests.h"
#include "network/config/platform/public_document.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "testing/client_data/headless_loop.h"
#include "testing/config/config_service_double.h"
#include "testing/config/config_user.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/default_routing_service.h"

namespace client_data::maintenance {
namespace {

using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Reads back the request name that travels inside the status, so a test can tell which request
// answered it.
std::string CallerOf(const RequestStatus& status) {
    std::string caller;
    status.TryGetValue(RequestStatus::VALUE_CALLER_KEY, caller);
    return caller;
}

class MaintenanceTest : public ::testing::Test {
protected:
    // The log capture and the public configuration are shared by the whole process, so both are
    // emptied before each test to keep an earlier test's state out.
    MaintenanceTest() {
        LogCapture::Instance().Clear();
        Config::PublicConfig::Clear();
    }
    // The server offset is static too. The test of the estimated end changes it, and without this
    // reset later tests would convert times with a leftover offset.
    ~MaintenanceTest() override { ServerTime::SetServerOffset(TimeSpan()); }

    // Runs a request and frames until its callback has run; the arguments of that one call.
    template <class... Args, class Request>
    std::tuple<std::decay_t<Args>...> Answer(Request request) {
        // The request only answers through a queued callback, so the loop has to be driven until
        // that callback has run; a plain call would return before there is anything to check.
        return test_kit::client_data::AnswerOf<Args...>(loop, std::move(request));
    }
    std::pair<RequestStatus, ServerMaintenanceInfoDataContainer> Server() {
        auto [status, record] = Answer<RequestStatus, ServerMaintenanceInfoDataContainer>(
            &MaintenanceRequests::RequestGetServerMaintenanceInfo);
        return {status, record};
    }
    std::pair<RequestStatus, MatchMaintenanceInfoDataContainer> Match() {
        auto [status, record] = Answer<RequestStatus, MatchMaintenanceInfoDataContainer>(
            &MaintenanceRequests::RequestGetMatchMaintenanceInfo);
        return {status, record};
    }
    // Tests write straight through the Server and Match sections of this response, so they rely on
    // a default one already having both.
    static std::shared_ptr<Config::PublicConfigResponse> Document() {
        return std::make_shared<Config::PublicConfigResponse>();
    }

    // Declared first and therefore destroyed last, after the service double and the user below it.
    test_kit::client_data::HeadlessLoop loop;
    test_kit::config::ConfigServiceDouble config;
    const std::unique_ptr<test_kit::config::ConfigUser> nobody = test_kit::config::ConfigUser::Nobody();
};

// The status route of the config routing, on the double that the default
// routings of the whole test program address.
class ServerStateTest : public MaintenanceTest {
protected:
    // A reference to a double that outlives the test: routes set here replace earlier ones, and
    // the double is not rebuilt between tests.
    test_kit::http::ServiceDouble& cluster = test_kit::routing::DefaultRoutingService();
};

// Covers a success and two HTTP failures. None of them is turned into a general failure: 503 and
// 426 reach the callback as those numbers.
TEST_F(ServerStateTest, TheCallbackGetsTheStatusCallsCodeAlone) {
    const struct {
        Reply reply;
        RequestStatusCode code;
    } cases[] = {
        {Reply{.body = R"({"c":[{}],"v":null})"}, RequestStatusCode::HttpOK},
        {Reply{.status = 503}, static_cast<RequestStatusCode>(503)},
        {Reply{.status = 426}, static_cast<RequestStatusCode>(426)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        // The same path is routed again for each case, so each request meets the reply of its own
        // row.
        cluster.Route("/api/config/status", c.reply);
        const auto [status] = Answer<RequestStatus>(&MaintenanceRequests::RequestGetServerState);
        EXPECT_EQ(status.Code(), c.code);
        EXPECT_EQ(CallerOf(status), "RequestGetServerState");
        // A single value proves that nothing else from the service's answer is carried along,
        // since the caller itself takes that one place.
        EXPECT_EQ(status.Values()->size(), 1u) << "the caller only";
    }
    const auto requests = cluster.Requests();
    // Stops here on an empty list, because front() on it would be undefined.
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().method, "GET");
    // The status call has to work without a signed-in user, so it must not carry an access token.
    EXPECT_FALSE(requests.front().Has("Authorization"));
}

// With no HTTP answer there is no status number to pass on; the callback must still run, with the
// connection error as its code.
TEST_F(ServerStateTest, AnUnreachableServiceAnswersTheConnectionFailure) {
    // The default routing keeps its host for the process: the service closes
    // the connection instead of answering.
    cluster.Route("/api/config/status", Reply{.closeWithoutAnswer = true});
    const auto [status] = Answer<RequestStatus>(&MaintenanceRequests::RequestGetServerState);
    EXPECT_EQ(status.Code(), RequestStatusCode::CriticalConnectionError);
    EXPECT_EQ(CallerOf(status), "RequestGetServerState");
}

TEST_F(MaintenanceTest, TheServerRecordCopiesTheDocument) {
    auto document = Document();
    document->Server->UnderMaintenance = true;
    document->Server->MessageTitle = "Back soon";
    // The null in the middle checks that a missing paragraph keeps its place as an empty string
    // and does not shift Third forward.
    document->Server->MessageContentList = std::make_shared<std::vector<std::optional<std::string>>>(
        std::vector<std::optional<std::string>>{"First", std::nullopt, "Third"});
    auto without = Document();
    // A null list, unlike a list with null entries, must give an empty list in the record and not
    // a failed request.
    without->Server->MessageContentList = nullptr;
    config.Answer<Config::PublicConfig>(document);
    {
        const auto [status, record] = Server();
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
        EXPECT_EQ(CallerOf(status), "RequestGetServerMaintenanceInfo");
        EXPECT_TRUE(record.UnderMaintenance);
        EXPECT_EQ(record.MessageTitle, "Back soon");
        EXPECT_THAT(record.MessageContentList, ElementsAre("First", "", "Third"));
    }
    // Nothing is cleared between the two requests. If the first document were reused, the record
    // below would still be under maintenance and hold three paragraphs.
    config.Answer<Config::PublicConfig>(without);
    {
        const auto [status, record] = Server();
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
        EXPECT_FALSE(record.UnderMaintenance);
        EXPECT_THAT(record.MessageContentList, IsEmpty());
    }
    // Every request reloads the document.
    EXPECT_EQ(config.RequestsFor<Config::PublicConfig>().size(), 2u);
}

// The device time is the server time minus the offset: 12:00 with an offset of 2 hours gives
// 10:00, and with -1 hour gives 13:00. The last two rows would leave the range of DateTime, one
// hour below the minimum and one above the maximum, and must stay at the bound.
TEST_F(MaintenanceTest, TheEstimatedEndIsMovedToTheDeviceClockWithinTheRange) {
    const DateTime end = DateTime::FromCivil(2024, 3, 4, 12, 0, 0, 0, DateTimeKind::Utc);
    const struct {
        DateTime estimated;
        TimeSpan offset;
        DateTime local;
    } cases[] = {
        {end, TimeSpan::FromHours(2), DateTime::FromCivil(2024, 3, 4, 10, 0, 0, 0, DateTimeKind::Utc)},
        {end, TimeSpan::FromHours(-1), DateTime::FromCivil(2024, 3, 4, 13, 0, 0, 0, DateTimeKind::Utc)},
        {DateTime::MinValue(), TimeSpan::FromHours(1), DateTime::MinValue()},
        {DateTime::MaxValue(), TimeSpan::FromHours(-1), DateTime::MaxValue()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset.TotalHours());
        // Has to be set before the request, since the time is converted while the answer is being
        // built, not when the record is read.
        ServerTime::SetServerOffset(c.offset);
        auto document = Document();
        document->Match->UnderMaintenance = true;
        document->Match->EstimatedCompleteTime = c.estimated;
        // A fresh document per row, so no estimated time of an earlier row can satisfy the check.
        config.Answer<Config::PublicConfig>(document);
        const auto [status, record] = Match();
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
        EXPECT_EQ(CallerOf(status), "RequestGetMatchMaintenanceInfo");
        EXPECT_TRUE(record.UnderMaintenance);
        // Compares ticks, the point in time; the kind of the DateTime is not checked here.
        EXPECT_EQ(record.EstimatedCompleteTime.Ticks(), c.local.Ticks());
    }
}

// On a failed reload the success body must not run, yet the callback still gets a record. Both
// record types are checked, as each has its own request.
TEST_F(MaintenanceTest, AFailedReloadGivesItsStatusAndTheDefaultRecords) {
    // Set once and used by both requests below.
    config.Reply<Config::PublicConfig>(Reply{.status = 503});
    const auto [serverStatus, server] = Server();
    EXPECT_EQ(serverStatus.Code(), static_cast<RequestStatusCode>(503));
    EXPECT_FALSE(server.UnderMaintenance);
    EXPECT_THAT(server.MessageTitle, IsEmpty());
    EXPECT_THAT(server.MessageContentList, IsEmpty());
    const auto [matchStatus, match] = Match();
    EXPECT_EQ(matchStatus.Code(), static_cast<RequestStatusCode>(503));
    EXPECT_FALSE(match.UnderMaintenance);
    // The untouched default time, not one moved by the server offset.
    EXPECT_EQ(match.EstimatedCompleteTime.Ticks(), DateTime().Ticks());
}

}  // namespace
}  // namespace client_data::maintenance
