// The access-token request modifier against a loopback public-IP lookup over
// TLS, trusted through the test CA.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "client_data/session/manager/session_manager.h"
#include "network/core/location/location_services.h"
#include "network/core/requests/request_base.h"
#include "network/core/status/request_status_code.h"
#include "network/core/transport/service_communication.h"
#include "testing/http/service_double.h"
#include "testing/http/test_certificates.h"

namespace client_data::session {
namespace {

using network::core::requests::RequestBase;
using network::core::status::RequestStatusCode;
using network::core::transport::ServiceCommunication;
using test_kit::http::Reply;
using test_kit::http::ServiceDouble;
using test_kit::http::TestCertificates;

class AccessTokenModifierTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = ServiceCommunication::HttpSettings();
        auto settings = saved_;
        settings.extraCaFile = Certificates().CaFile();
        ServiceCommunication::SetHttpSettings(settings);
        ServiceCommunication::ResetHttpClient();
    }
    void TearDown() override {
        ServiceCommunication::SetHttpSettings(saved_);
        ServiceCommunication::ResetHttpClient();
    }

    static TestCertificates& Certificates() {
        static TestCertificates certificates;
        return certificates;
    }
    // The lookup reads its host once per process: one double for the program,
    // stopped at its end (each test's tear-down has closed the connections to it).
    static ServiceDouble& Lookup() {
        static ServiceDouble lookup(Certificates().Loopback());
        static const bool pointed = [] {
            const std::string host = "127.0.0.1:" + std::to_string(lookup.Port());
            return setenv(std::string(network::core::location::LocationServices::HOST_SETTING).c_str(), host.c_str(), 1) == 0;
        }();
        EXPECT_TRUE(pointed);
        lookup.Reset();
        return lookup;
    }

    ServiceDouble& lookup = Lookup();

private:
    platform::http::HttpClientSettings saved_;
};

std::shared_ptr<SessionManager::ClientAccessTokenRequest> TokenRequest() {
    auto request = std::make_shared<SessionManager::ClientAccessTokenRequest>();
    request->ClientVersion = "1.2.0";
    return request;
}

TEST_F(AccessTokenModifierTest, TheSentModifierWritesThePublicAddressIntoTheRequest) {
    lookup.Route("/", Reply{.body = "203.0.113.7"});
    const auto request = TokenRequest();
    const auto modifier = SessionManager::CreateAccessTokenModifier(request);
    EXPECT_EQ(modifier->CurrentState(), RequestBase::State::NOT_SENT);
    EXPECT_EQ(lookup.RequestCount(), 0u);

    const auto [status, result] = modifier->SendUnwrapAsync().Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(result, request);
    EXPECT_EQ(request->IpAddress, "203.0.113.7");
    EXPECT_EQ(request->ClientVersion, "1.2.0");
}

TEST_F(AccessTokenModifierTest, AFailedLookupLeavesTheRequestAsItWas) {
    lookup.Route("/", Reply{.status = 500});
    const auto request = TokenRequest();
    const auto [status, result] = SessionManager::CreateAccessTokenModifier(request)->SendUnwrapAsync().Get();
    EXPECT_TRUE(status.IsFail());
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(request->IpAddress, std::nullopt);
}

}  // namespace
}  // namespace client_data::session
