// The config service's routing: every call's row, the version gate, the
// calls that work before sign-in, and the configuration framework's
// document endpoints bound to the config and maker-account routings.

#include "network/routing/services/config_routing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/settings/settings.h"
#include "network/config/platform/account_document.h"
#include "network/config/platform/email_push_document.h"
#include "network/core/status/request_status_code.h"
#include "network/routing/services/config_endpoints_binding.h"
#include "testing/config/config_user.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/fake_access_token_source.h"
#include "testing/routing/conformance_rows.h"
#include "testing/routing/routing_conformance.h"
#include "testing/routing/routing_fixture.h"
#include "testing/routing/routing_samples.h"

namespace network::routing {
namespace {

namespace C = ::Message::Services::Config;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::test_kit::http::Reply;
using ::test_kit::http::ServiceDouble;
using ::test_kit::logging::LogCapture;
using ::test_kit::routing::Envelope;
using ::test_kit::routing::Invoke;
using ::test_kit::routing::Made;
using ::test_kit::routing::Sender;
using common::logging::LogLevel;

// ---- the calls' rows ------------------------------------------------------

TEST(ConfigRoutingConformance, EveryRow) {
    test_kit::routing::CheckRoutingConformance<ConfigRouting>(
        test_kit::routing::ConfigRoutingRows(test_kit::routing::SampleIds::AsGiven()));
}

class ConfigRoutingTest : public ::test_kit::routing::RoutingTest {
protected:
    const ConfigRouting routing{communication};
};

TEST_F(ConfigRoutingTest, OnlyPingAndTheEnvironmentReadAnswersOfAnotherVersion) {
    const struct {
        const char* call;
        std::function<Sender()> make;
        bool gated;
    } calls[] = {
        {"Ping", [&] { return Invoke<ConfigRouting>([](const ConfigRouting& r) { return r.Ping(); })(routing); }, false},
        {"GetSettingsEnvironment", [&] { return Invoke<ConfigRouting>([](const ConfigRouting& r) {
             return r.GetSettingsEnvironment("1.2.0"); })(routing); }, false},
        {"Status", [&] { return Invoke<ConfigRouting>([](const ConfigRouting& r) { return r.Status(); })(routing); },
         true},
        {"GetTranslation", [&] { return Invoke<ConfigRouting>([](const ConfigRouting& r) {
             return r.GetTranslation(Made<C::TranslationRequest>()); })(routing); }, true},
        {"CreateDiagnosticsEvent", [&] { return Invoke<ConfigRouting>([](const ConfigRouting& r) {
             return r.CreateDiagnosticsEvent(Made<C::DiagnosticsEventRequest>()); })(routing); }, true},
    };
    for (const char* version : {"0.0.1", "1.2"}) {
        Reply reply = Envelope(R"([{"settingsenvironment":2}])");
        reply.headers.push_back({"KLD-Version", version});
        service.SetDefault(reply);
        for (const auto& c : calls) {
            SCOPED_TRACE(std::string(c.call) + " answered in version " + version);
            LogCapture::Instance().Clear();
            const auto sent = c.make()();
            const auto warnings = LogCapture::Instance().At(LogLevel::WARNING);
            if (c.gated) {
                EXPECT_EQ(sent.status.Code(), RequestStatusCode::WrongVersion);
                EXPECT_EQ(sent.count, -1);
                ASSERT_EQ(warnings.size(), 2u);
                EXPECT_EQ(warnings[0], "Rejecting outdated version response");
                EXPECT_TRUE(warnings[1].ends_with("\nBad result")) << warnings[1];
            } else {
                EXPECT_EQ(sent.status.Code(), RequestStatusCode::HttpOK);
                EXPECT_EQ(sent.count, 1);
                EXPECT_THAT(warnings, ::testing::IsEmpty());
            }
        }
    }
}

TEST_F(ConfigRoutingTest, TheProbesSendWithNobodySignedIn) {
    token->SetAnswer({RequestStatusCode::HttpUnauthorized, std::nullopt, std::nullopt});
    service.SetDefault(Envelope(R"([{"settingsenvironment":1}])"));
    EXPECT_EQ(routing.Ping()->SendUnwrapAsync().Get().first.Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(routing.Status()->SendUnwrapAsync().Get().first.Code(), RequestStatusCode::HttpOK);
    // The version text reaches the path as it is.
    const auto [status, environment] = routing.GetSettingsEnvironment("1.2.0")->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
    ASSERT_NE(environment, nullptr);
    EXPECT_EQ(environment->SettingsEnvironment, common::settings::SettingsEnvironment::TEST);
    service.SetDefault(Envelope("[]"));
    const auto request = Made<C::TranslationRequest>([](auto& m) {
        m.KeyPrefixes = std::make_shared<std::vector<std::optional<std::string>>>(1, "menu.");
    });
    EXPECT_EQ(routing.GetTranslation(request)->SendUnwrapAsync().Get().first.Code(), RequestStatusCode::HttpOK);
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[2].target, "/api/config/getsettingsenvironment/1.2.0");
    for (const auto& r : requests) EXPECT_FALSE(r.Has("Authorization")) << r.target;
    EXPECT_EQ(token->tokenCalls, 0);
    // The diagnostics report needs the token.
    const auto [failed, events] =
        routing.CreateDiagnosticsEvent(Made<C::DiagnosticsEventRequest>())->SendUnwrapAsync().Get();
    EXPECT_EQ(failed.Code(), RequestStatusCode::HttpUnauthorized);
    EXPECT_EQ(events, nullptr);
    EXPECT_EQ(service.RequestCount(), 4u);
}

TEST_F(ConfigRoutingTest, TranslationAnswersAreNotLogged) {
    service.SetDefault(Envelope(R"([{"id":"menu.play"}])"));
    EXPECT_EQ(routing.GetTranslation(Made<C::TranslationRequest>())->SendUnwrapAsync().Get().first.Code(),
              RequestStatusCode::HttpOK);
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::DEBUG),
                Contains("Returning response with content [Log content is disabled]"));
    for (const auto& line : LogCapture::Instance().All()) EXPECT_EQ(line.find("menu.play"), std::string::npos) << line;
}

// ---- the configuration framework's endpoints ------------------------------------

TEST(ConfigEndpointsTest, DocumentsAreFetchedThroughTheCurrentDefaults) {
    LogCapture::Instance().Clear();
    ServiceDouble production, test;
    // Each test runs in its own process, so the defaults are made on these addresses.
    setenv("KLD_PROD_CLUSTER_URI", production.Url("/").c_str(), 1);
    setenv("KLD_TEST_CLUSTER_URI", test.Url("/").c_str(), 1);
    const auto user = test_kit::config::ConfigUser::SignedIn("tok", "user-tags");
    BindConfigEndpoints();
    BindConfigEndpoints();  // idempotent
    for (ServiceDouble* service : {&production, &test}) {
        service->Route("/api/config/getconfig/AccountConfig", Envelope(R"([{"id":"AccountConfig"}])"));
        service->Route("/api/vkdaccount/getconfig/EmailPush", Envelope(R"([{"id":"EmailPush"}])"));
    }
    const auto fetchBoth = [] {
        ::Config::AccountConfig::Clear();
        ::Config::VKDAccount::EmailPush::Clear();
        ::Config::AccountConfig::Request()->SendUnwrapAsync().Get();
        ::Config::VKDAccount::EmailPush::Request()->SendUnwrapAsync().Get();
    };
    const auto targets = [](const ServiceDouble& service) {
        std::vector<std::string> out;
        for (const auto& r : service.Requests()) out.push_back(r.target);
        return out;
    };
    fetchBoth();
    EXPECT_THAT(targets(production),
                ElementsAre("/api/config/getconfig/AccountConfig", "/api/vkdaccount/getconfig/EmailPush"));
    common::settings::Settings::SetEnvironment(common::settings::SettingsEnvironment::TEST);
    fetchBoth();
    EXPECT_EQ(production.RequestCount(), 2u);
    EXPECT_THAT(targets(test), ElementsAre("/api/config/getconfig/AccountConfig", "/api/vkdaccount/getconfig/EmailPush"));
}

}  // namespace
}  // namespace network::routing
