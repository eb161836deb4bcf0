#include "network/core/location/location_services.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/logging/logger.h"
#include "network/core/transport/service_communication.h"
#include "platform/async/timer_queue.h"
#include "testing/http/service_double.h"
#include "testing/http/test_certificates.h"
#include "testing/logging/log_capture.h"

namespace network::core::location {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::test_kit::http::Reply;
using ::test_kit::http::ServiceDouble;
using ::test_kit::http::TestCertificates;
using ::test_kit::logging::LogCapture;
using common::logging::LogLevel;
using network::core::status::RequestStatusCode;
using network::core::transport::ServiceCommunication;
using platform::time::TimeSpan;

// Both lookup services at one loopback TLS double, trusted through the test
// CA. The settings are read when LocationServices is first used, which each
// test (a process of its own) does after this fixture set them.
class LocationServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogCapture::Instance();
        const std::string host = "127.0.0.1:" + std::to_string(service_.Port());
        ::setenv(std::string(LocationServices::HOST_SETTING).c_str(), host.c_str(), 1);
        ::setenv(std::string(LocationServices::GEO_HOST_SETTING).c_str(), host.c_str(), 1);
        saved_ = ServiceCommunication::HttpSettings();
        auto settings = saved_;
        settings.extraCaFile = certificates_.CaFile();
        ServiceCommunication::SetHttpSettings(settings);
        ServiceCommunication::ResetHttpClient();
    }
    void TearDown() override {
        ServiceCommunication::SetHttpSettings(saved_);
        ServiceCommunication::ResetHttpClient();
    }

    static std::pair<network::core::status::RequestStatus, std::optional<std::string>> PublicIp() {
        return LocationServices::GetPublicIpAddress()->SendUnwrapAsync().Get();
    }
    static auto Geo(std::optional<std::string> address) {
        return LocationServices::GetGeoInfo(std::move(address))->SendUnwrapAsync().Get();
    }

    TestCertificates certificates_;
    ServiceDouble service_{certificates_.Loopback()};
    platform::http::HttpClientSettings saved_;
};

// ---- public IP ----------------------------------------------------------

TEST_F(LocationServicesTest, PublicIpIsTheTrimmedAnswer) {
    service_.Route("/", Reply{.status = 200, .body = " 203.0.113.7\r\n"});
    const auto [status, address] = PublicIp();
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(address, "203.0.113.7");
    const auto requests = service_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/");
    EXPECT_EQ(requests[0].body, "");
    for (const auto& header : requests[0].headers) {
        EXPECT_FALSE(header.name.starts_with("KLD-")) << header.name;
        EXPECT_NE(header.name, "Authorization");
    }
}

TEST_F(LocationServicesTest, PublicIpFailuresAreStatuses) {
    struct Case {
        Reply reply;
        RequestStatusCode code;
    };
    const Case cases[] = {
        {Reply{.status = 200, .body = ""}, RequestStatusCode::BadResponse},
        {Reply{.status = 200, .body = " \r\n"}, RequestStatusCode::BadResponse},
        {Reply{.status = 204}, RequestStatusCode::BadResponse},
        {Reply{.status = 500, .body = "1.2.3.4"}, RequestStatusCode::HttpInternalServerError},
        {Reply{.status = 200, .headers = {{"KLD-Status", "704"}}, .body = "1.2.3.4"}, RequestStatusCode::NotFound},
    };
    for (const Case& c : cases) {
        service_.Route("/", c.reply);
        const auto [status, address] = PublicIp();
        EXPECT_EQ(status.Code(), c.code) << c.reply.status;
        EXPECT_EQ(address, std::nullopt);
    }
}

TEST_F(LocationServicesTest, PublicIpGivesUpAfterThreeSeconds) {
    platform::async::VirtualTimerQueue timers;
    const platform::async::ScopedDefaultTimerQueue useTimers(timers);
    service_.Route("/", Reply{.status = 200, .body = "1.2.3.4", .hold = true});
    auto send = LocationServices::GetPublicIpAddress()->SendUnwrapAsync();
    ASSERT_TRUE(service_.WaitForInFlight(1));
    timers.Advance(TimeSpan(2999 * TimeSpan::kTicksPerMillisecond));
    EXPECT_FALSE(send.IsCompleted());
    timers.Advance(TimeSpan(1 * TimeSpan::kTicksPerMillisecond));
    const auto [status, address] = send.Get();
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpRequestTimeout);
    EXPECT_EQ(address, std::nullopt);
    service_.Release();
}

// ---- geo ----------------------------------------------------------------

TEST_F(LocationServicesTest, GeoNeedsAnAddressAndAKey) {
    LocationServices::SetIpifyGeoApiKey("K");
    for (const std::optional<std::string>& address : {std::optional<std::string>(), std::optional<std::string>("")}) {
        const auto [status, info] = Geo(address);
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpBadRequest);
        EXPECT_EQ(info, nullptr);
    }
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING), IsEmpty());

    LocationServices::SetIpifyGeoApiKey("");
    const auto [status, info] = Geo("10.0.0.1");
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpUnauthorized);
    EXPECT_EQ(info, nullptr);
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING),
                ElementsAre("Cannot send a geo info request without first setting LocationServices.IpifyGeoApiKey"));
    LocationServices::SetIpifyGeoApiKey(std::nullopt);
    EXPECT_EQ(Geo("10.0.0.1").first.Code(), RequestStatusCode::HttpUnauthorized);
    EXPECT_EQ(LogCapture::Instance().At(LogLevel::WARNING).size(), 2u);
    EXPECT_EQ(service_.RequestCount(), 0u);
}

TEST_F(LocationServicesTest, GeoSendsKeyAndAddressInTheBodyAndReadsTheLocation) {
    LocationServices::SetIpifyGeoApiKey("K\"1");
    service_.Route("/api/v1", Reply{.status = 200,
                                    .body = R"({"ip":"10.0.0.1","location":{"country":"DE","region":"Berlin",)"
                                            R"("city":"Berlin","lat":52.5,"lng":13.4,"postalCode":"10115",)"
                                            R"("timezone":"+01:00"},"as":{"asn":1}})"});
    const auto [status, info] = Geo("10.0.0.1");
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->IpAddress, "10.0.0.1");
    ASSERT_NE(info->Location, nullptr);
    EXPECT_EQ(info->Location->CountryCode, "DE");
    EXPECT_EQ(info->Location->RegionName, "Berlin");
    EXPECT_EQ(info->Location->Latitude, 52.5);
    EXPECT_EQ(info->Location->TimeZone, "+01:00");

    const auto requests = service_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/api/v1");
    EXPECT_EQ(requests[0].body, R"({"apiKey":"K\"1","ipAddress":"10.0.0.1"})");
    EXPECT_THAT(requests[0].Values("Content-Type"), ElementsAre(HasSubstr("application/json")));
    for (const auto& header : requests[0].headers) EXPECT_FALSE(header.name.starts_with("KLD-")) << header.name;
    EXPECT_FALSE(LogCapture::Instance().AnyContains("K\"1"));
    EXPECT_FALSE(LogCapture::Instance().AnyContains("K\\\"1"));
}

TEST_F(LocationServicesTest, GeoAnswersWithoutALocationAreUnusable) {
    LocationServices::SetIpifyGeoApiKey("K");
    struct Case {
        Reply reply;
        RequestStatusCode code;
    };
    const Case cases[] = {
        {Reply{.status = 200, .body = R"({"ip":"10.0.0.1"})"}, RequestStatusCode::BadResponse},
        {Reply{.status = 200, .body = R"({"ip":"10.0.0.1","location":null})"}, RequestStatusCode::BadResponse},
        {Reply{.status = 200, .body = "null"}, RequestStatusCode::BadResponse},
        {Reply{.status = 200, .body = "{not json"}, RequestStatusCode::BadResponse},
        {Reply{.status = 403, .body = R"({"location":{}})"}, RequestStatusCode::HttpForbidden},
    };
    for (const Case& c : cases) {
        service_.Route("/api/v1", c.reply);
        const auto [status, info] = Geo("10.0.0.1");
        EXPECT_EQ(status.Code(), c.code) << c.reply.body;
        EXPECT_EQ(info, nullptr);
    }
}

TEST_F(LocationServicesTest, GeoGivesUpAfterFiveSeconds) {
    LocationServices::SetIpifyGeoApiKey("K");
    platform::async::VirtualTimerQueue timers;
    const platform::async::ScopedDefaultTimerQueue useTimers(timers);
    service_.Route("/api/v1", Reply{.status = 200, .body = R"({"location":{}})", .hold = true});
    auto send = LocationServices::GetGeoInfo("10.0.0.1")->SendUnwrapAsync();
    ASSERT_TRUE(service_.WaitForInFlight(1));
    timers.Advance(TimeSpan(4999 * TimeSpan::kTicksPerMillisecond));
    EXPECT_FALSE(send.IsCompleted());
    timers.Advance(TimeSpan(1 * TimeSpan::kTicksPerMillisecond));
    EXPECT_EQ(send.Get().first.Code(), RequestStatusCode::HttpRequestTimeout);
    service_.Release();
}

// ---- key from the environment --------------------------------------------

TEST(LocationServicesKey, TakenTrimmedFromTheEnvironment) {
    ::setenv(std::string(LocationServices::API_KEY_VARIABLE).c_str(), "  the-key \t", 1);
    EXPECT_EQ(LocationServices::IpifyGeoApiKey(), "the-key");
    LocationServices::SetIpifyGeoApiKey("other");
    EXPECT_EQ(LocationServices::IpifyGeoApiKey(), "other");
}

TEST(LocationServicesKey, BlankVariableLeavesTheKeyAbsent) {
    ::setenv(std::string(LocationServices::API_KEY_VARIABLE).c_str(), " \t ", 1);
    EXPECT_EQ(LocationServices::IpifyGeoApiKey(), std::nullopt);
}

TEST(LocationServicesKey, UnsetVariableLeavesTheKeyAbsent) {
    ::unsetenv(std::string(LocationServices::API_KEY_VARIABLE).c_str());
    EXPECT_EQ(LocationServices::IpifyGeoApiKey(), std::nullopt);
}

// The state lives to the very end of the process: an exit handler registered
// before its first use runs after the statics made later are destroyed, and
// still reads it.
TEST(LocationServicesLifetimeTest, TheStateOutlivesTheExitOfTheProcess) {
    std::atexit([] {
        if (LocationServices::IpifyGeoApiKey() != std::string(64, 'k')) std::_Exit(3);
    });
    LocationServices::SetIpifyGeoApiKey(std::string(64, 'k'));
    EXPECT_EQ(LocationServices::IpifyGeoApiKey(), std::string(64, 'k'));
}

}  // namespace
}  // namespace network::core::location
