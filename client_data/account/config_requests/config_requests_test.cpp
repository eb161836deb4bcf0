// The client configuration requests, headless on the data layer's loop: the
// environment query against the clusters of the three environments, the
// client version on the real token exchange, and the settings requests
// against the config service double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client_data/account/config_requests/config_requests.h"
#include "common/settings/address_settings.h"
#include "network/cache/token/token_data.h"
#include "network/config/platform/client_document.h"
#include "network/config/platform/public_document.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/routing/services/client_access_token_binding.h"
#include "platform/time/unix_time.h"
#include "testing/cache/jwt_builder.h"
#include "testing/client_data/frame_events.h"
#include "testing/client_data/headless_loop.h"
#include "testing/config/config_service_double.h"
#include "testing/config/config_user.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/routing_conformance.h"

namespace client_data::account {
namespace {

using common::settings::AddressSettings;
using common::settings::Settings;
using network::cache::token::TokenData;
using network::core::status::RequestStatusCode;
using test_kit::client_data::CallbackRecorder;
using test_kit::http::RecordedRequest;
using test_kit::http::Reply;
using test_kit::http::ServiceDouble;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The version is also the last segment of the path below, so the two constants must change
// together or the routed answers will not match.
constexpr const char* kVersion = "1.4.2";
constexpr const char* kEnvironmentPath = "/api/config/getsettingsenvironment/1.4.2";

// The cluster of each environment. The routings keep the addresses the
// process first reads, so the doubles serve the whole program and are never
// destroyed (the routings' connections may outlive the tests).
struct Clusters {
    ServiceDouble development;
    ServiceDouble test;
    ServiceDouble production;

    // Any value other than DEVELOPMENT and TEST maps to the production double.
    ServiceDouble& Of(SettingsEnvironment environment) {
        if (environment == SettingsEnvironment::DEVELOPMENT) return development;
        return environment == SettingsEnvironment::TEST ? test : production;
    }
    void Reset() {
        for (ServiceDouble* cluster : {&development, &test, &production}) cluster->Reset();
    }
    // Adding up all three clusters means that a request sent to the wrong one is counted as well.
    std::size_t RequestCount() const {
        return development.RequestCount() + test.RequestCount() + production.RequestCount();
    }

    static Clusters& Instance() {
        // The static initializer runs once, on first use, and exports all three addresses before
        // it returns. Whoever obtains the clusters this way can rely on the variables being set.
        static Clusters* const clusters = [] {
            auto* made = new Clusters();
            setenv("KLD_DEV_CLUSTER_URI", made->development.Url("/").c_str(), 1);
            setenv("KLD_TEST_CLUSTER_URI", made->test.Url("/").c_str(), 1);
            setenv("KLD_PROD_CLUSTER_URI", made->production.Url("/").c_str(), 1);
            return made;
        }();
        return *clusters;
    }
};

// Copies the address out of the settings callback. Without current addresses the result is empty,
// which matches none of the doubles' URLs, so a comparison then fails visibly.
std::string ClusterUri() {
    std::string uri;
    AddressSettings::Use([&](const AddressSettings& settings) {
        if (settings.CurrentAddresses()) uri = settings.CurrentAddresses()->ClusterUri;
    });
    return uri;
}

// An envelope of one settings-environment answer, written as given.
Reply EnvironmentAnswer(const std::string& content) { return test_kit::routing::Envelope("[" + content + "]"); }

class ConfigRequestsTest : public ::testing::Test {
protected:
    // Clusters, log, configuration documents, environment and token pair are all shared by the
    // process. Each is reset here so that an earlier test's document or setting cannot answer for
    // this one.
    ConfigRequestsTest() {
        clusters.Reset();
        LogCapture::Instance().Clear();
        Config::ClientConfig::Clear();
        Config::PublicConfig::Clear();
        Settings::SetEnvironment(SettingsEnvironment::PRODUCTION);
        // A fresh token pair, which the routings read their A/B tags from.
        TokenData::SetMyToken(std::make_shared<TokenData>());
    }
    // Restoring the environment in the destructor also covers a test that stops early at a failed
    // ASSERT, which could otherwise leave later tests on another cluster.
    ~ConfigRequestsTest() override { Settings::SetEnvironment(SettingsEnvironment::PRODUCTION); }

    // Runs a request and frames until its callback has run; the arguments of that one call.
    template <class... Args, class Request>
    std::tuple<std::decay_t<Args>...> Answer(Request request) {
        return test_kit::client_data::AnswerOf<Args...>(loop, std::move(request));
    }

    // The WARNING lines about an ignored environment (the transport warns of failed calls too).
    static std::vector<std::string> Ignored() {
        std::vector<std::string> lines;
        for (std::string& line : LogCapture::Instance().At(LogLevel::WARNING)) {
            if (line.starts_with("Ignoring settings environment")) lines.push_back(std::move(line));
        }
        return lines;
    }

    Clusters& clusters = Clusters::Instance();  // first: before anything reads the addresses
    test_kit::client_data::HeadlessLoop loop;
    test_kit::config::ConfigServiceDouble config;
};

// ---- the environment -------------------------------------------------------

TEST_F(ConfigRequestsTest, TheEnvironmentFollowsOnlyAUsableAnswer) {
    using enum SettingsEnvironment;
    constexpr auto OK = RequestStatusCode::HttpOK;
    constexpr auto BAD = RequestStatusCode::BadResponse;
    // The enumeration value is cast from the plain HTTP status, because a failed call reports that
    // number as its code.
    const auto unavailable = static_cast<RequestStatusCode>(503);
    const std::string ignored = "Ignoring settings environment ";
    // Each row is used twice: for the update and for the query alone. The two can differ for the
    // same reply: after a 503 in TEST the update leaves TEST in place, while the query hands back
    // PRODUCTION along with the failure.
    const struct {
        const char* name;
        SettingsEnvironment current;
        Reply reply;
        // RequestUpdateEnvironment: its status, whether it asked, and the environment when the callback ran.
        RequestStatusCode updateCode;
        bool asks;
        SettingsEnvironment after;
        // RequestEnvironment alone, from the same environment.
        RequestStatusCode code;
        SettingsEnvironment environment;
        std::optional<std::string> warning;
    } cases[] = {
        {"development asks nothing", DEVELOPMENT, EnvironmentAnswer(R"({"settingsenvironment":1})"), OK, false,
         DEVELOPMENT, OK, TEST, std::nullopt},
        {"production told test", PRODUCTION, EnvironmentAnswer(R"({"settingsenvironment":1})"), OK, true, TEST, OK,
         TEST, std::nullopt},
        {"test told production", TEST, EnvironmentAnswer(R"({"settingsenvironment":2})"), OK, true, PRODUCTION, OK,
         PRODUCTION, std::nullopt},
        {"a failed query", PRODUCTION, Reply{.status = 503}, unavailable, true, PRODUCTION, unavailable, PRODUCTION,
         std::nullopt},
        {"a failed query from test", TEST, Reply{.status = 503}, unavailable, true, TEST, unavailable, PRODUCTION,
         std::nullopt},
        {"an empty answer", PRODUCTION, EnvironmentAnswer("{}"), BAD, true, PRODUCTION, BAD, PRODUCTION,
         ignored + "DEVELOPMENT from the config service"},
        {"an empty answer from test", TEST, EnvironmentAnswer("{}"), BAD, true, TEST, BAD, PRODUCTION,
         ignored + "DEVELOPMENT from the config service"},
        {"an answer naming development", PRODUCTION, EnvironmentAnswer(R"({"settingsenvironment":0})"), BAD, true,
         PRODUCTION, BAD, PRODUCTION, ignored + "DEVELOPMENT from the config service"},
        {"an answer outside the three", PRODUCTION, EnvironmentAnswer(R"({"settingsenvironment":7})"), BAD, true,
         PRODUCTION, BAD, PRODUCTION, ignored + "7 from the config service"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share the doubles and the log, so both start empty for the request counts and
        // warnings to belong to this row alone.
        clusters.Reset();
        LogCapture::Instance().Clear();
        Settings::SetEnvironment(c.current);
        // The answer is routed only on the current environment's cluster, because the query goes
        // out before any switch.
        clusters.Of(c.current).Route(kEnvironmentPath, c.reply);

        std::vector<std::pair<RequestStatus, SettingsEnvironment>> heard;
        // The environment is read inside the callback and stored beside the status. Reading it
        // after the wait could not show that the switch came before the caller was told.
        ConfigRequests::RequestUpdateEnvironment(
            kVersion, [&heard](RequestStatus status) { heard.emplace_back(status, Settings::Environment()); });
        ASSERT_TRUE(loop.WaitUntil([&] { return !heard.empty(); }));
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].first.Code(), c.updateCode);
        EXPECT_EQ(heard[0].second, c.after);
        // The total over all clusters must be zero for DEVELOPMENT and one otherwise.
        EXPECT_EQ(clusters.RequestCount(), c.asks ? 1u : 0u);
        // Every address follows the environment.
        EXPECT_EQ(ClusterUri(), clusters.Of(c.after).Url("/"));
        // The count must be exactly one, so an update that asks through the nested request does
        // not warn twice.
        EXPECT_EQ(Ignored().size(), c.asks && c.warning ? 1u : 0u);

        // The whole starting state is rebuilt, since the update may have moved the environment. In
        // the second row, for example, it went from PRODUCTION to TEST, and the query alone would
        // then go to the wrong cluster.
        clusters.Reset();
        LogCapture::Instance().Clear();
        Settings::SetEnvironment(c.current);
        clusters.Of(c.current).Route(kEnvironmentPath, c.reply);
        const auto [status, environment] =
            Answer<RequestStatus, SettingsEnvironment>([](auto callback) {
                ConfigRequests::RequestEnvironment(kVersion, std::move(callback));
            });
        EXPECT_EQ(status.Code(), c.code);
        EXPECT_EQ(environment, c.environment);
        EXPECT_EQ(Settings::Environment(), c.current) << "the query alone changes nothing";
        if (c.warning) {
            EXPECT_THAT(Ignored(), ElementsAre(*c.warning));
        } else {
            EXPECT_THAT(Ignored(), IsEmpty());
        }
        // Unlike the update, the query alone also asks in DEVELOPMENT, so one request is expected
        // in every row, the first included.
        const auto requests = clusters.Of(c.current).Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "GET");
        EXPECT_EQ(requests[0].target, kEnvironmentPath);
        // The query must work before any token exists, so it carries no Authorization header.
        EXPECT_FALSE(requests[0].Has("Authorization"));
    }
}

// ---- the client version ----------------------------------------------------

TEST_F(ConfigRequestsTest, TheNextTokenExchangeCarriesTheClientVersion) {
    // Connects the token pair to the real exchange, so the read below produces a request that the
    // production double can record.
    network::routing::BindClientAccessTokenRequester();
    auto refresh = std::make_shared<::Message::Shared::TokenResponse>();
    refresh->Token = "refresh";
    // The constructor installed a new token pair, and this gives it a refresh token for the
    // exchange. The rest of the test depends on it, hence the ASSERT.
    ASSERT_TRUE(TokenData::MyToken()->RefreshToken->TrySetCache(refresh));
    // The token expires 3600 s after the server clock's present time, so it still has an hour left
    // when it is read.
    const std::string access = test_kit::cache::MakeJwtExpiringAt(
        platform::time::ToUnixSeconds(network::core::time::ServerTime::UtcNow()) + 3600);
    const std::string path = "/api/gameaccount/requestclientaccesstoken";
    // The constructor set the environment to PRODUCTION, so the exchange goes to that cluster.
    clusters.production.Route(path, test_kit::routing::Envelope(R"([{"accesstoken":{"token":")" + access + R"("}}])"));

    // The version has to be set before the read that starts the exchange, because the request body
    // is what carries it.
    ConfigRequests::RequestSetClientVersion(kVersion);
    const auto read = TokenData::MyToken()->AccessToken->GetAccessTokenAndTagsAsync();
    ASSERT_TRUE(loop.WaitUntil([&] { return read.IsCompleted(); }));
    EXPECT_EQ(read.Get().token, access);
    const auto requests = clusters.production.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, path);
    // The match includes the member name and the quotes, so the version appearing elsewhere in the
    // body would not satisfy it.
    EXPECT_THAT(requests[0].body, ::testing::HasSubstr(R"("clientversion":"1.4.2")"));
}

// ---- the public configuration's patterns -----------------------------------

std::shared_ptr<Config::PublicConfigResponse> PatternDocument() {
    auto document = std::make_shared<Config::PublicConfigResponse>();
    // A new response already holds its AccountValidation and RegexValues, so both are followed
    // without a null check.
    auto& patterns = *document->AccountValidation->RegexValues;
    // This pattern lists what a name must not hold, so a match is a violation: the # in bad#name
    // matches. The e-mail pattern is anchored at both ends and works the other way round, with a
    // match meaning valid. Both list only lower-case letters, so the upper-case inputs pass only
    // because the text is lower-cased first.
    patterns.NameStringRegex = "[^a-z0-9 ]";
    patterns.EmailStringRegex = "^[a-z0-9._%+-]+@[a-z0-9.-]+\\.[a-z]{2,}$";
    patterns.ChatStringRegex = "[<>]";
    return document;
}

TEST_F(ConfigRequestsTest, ThePatternRequestsUseThePublicConfiguration) {
    constexpr auto OK = RequestStatusCode::HttpOK;
    constexpr auto VIOLATION = RequestStatusCode::RegexViolation;
    const auto unavailable = static_cast<RequestStatusCode>(503);
    using Result = std::pair<RequestStatus, std::optional<std::string>>;
    // Each request's status, and its text where it has one.
    const auto name = [this](std::string target) {
        const auto [status] = Answer<RequestStatus>(
            [&](auto callback) { ConfigRequests::RequestRegexValidateName(target, std::move(callback)); });
        return Result(status, std::nullopt);
    };
    const auto email = [this](std::string target) {
        const auto [status] = Answer<RequestStatus>(
            [&](auto callback) { ConfigRequests::RequestRegexValidateEmail(target, std::move(callback)); });
        return Result(status, std::nullopt);
    };
    const auto trim = [this](std::optional<std::string> target) {
        const auto [status, text] = Answer<RequestStatus, std::string>(
            [&](auto callback) { ConfigRequests::RequestRegexTrimChatString(target, std::move(callback)); });
        return Result(status, text);
    };
    const auto pattern = [this] {
        const auto [status, text] = Answer<RequestStatus, std::string>(
            [](auto callback) { ConfigRequests::RequestGetConfigNameRegexString(std::move(callback)); });
        return Result(status, text);
    };
    // The loaded column is the code expected once the document has arrived. In the trimming row
    // each < and > is removed from <b>hi</b>, which leaves bhi/b. An empty and a missing text both
    // come back as an empty string with success.
    const struct {
        const char* name;
        std::function<Result()> request;
        RequestStatusCode loaded;
        std::optional<std::string> text;
        const char* caller;
    } cases[] = {
        {"a forbidden character", [&] { return name("bad#name"); }, VIOLATION, std::nullopt, "RequestRegexValidateName"},
        {"a forbidden character in upper case", [&] { return name("BAD#NAME"); }, VIOLATION, std::nullopt,
         "RequestRegexValidateName"},
        {"a clean name in upper case", [&] { return name("Clean Name 7"); }, OK, std::nullopt,
         "RequestRegexValidateName"},
        {"a valid address", [&] { return email("Someone@Example.org"); }, OK, std::nullopt,
         "RequestRegexValidateEmail"},
        {"an invalid address", [&] { return email("someone-at-example"); }, VIOLATION, std::nullopt,
         "RequestRegexValidateEmail"},
        {"a text to trim", [&] { return trim("<b>hi</b>"); }, OK, "bhi/b", "RequestRegexTrimChatString"},
        {"an empty text", [&] { return trim(""); }, OK, "", "RequestRegexTrimChatString"},
        {"a missing text", [&] { return trim(std::nullopt); }, OK, "", "RequestRegexTrimChatString"},
        {"the name pattern", pattern, OK, "[^a-z0-9 ]", "RequestGetConfigNameRegexString"},
    };
    const auto user = test_kit::config::ConfigUser::Nobody();
    // The successful pass comes first. For the second, the loaded document must be cleared, or it
    // could answer the requests without the failing service being asked.
    for (const bool loads : {true, false}) {
        if (loads) {
            config.Answer<Config::PublicConfig>(PatternDocument());
        } else {
            Config::PublicConfig::Clear();
            config.Reply<Config::PublicConfig>(Reply{.status = 503});
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (loads ? "" : ", failed load"));
            const auto [status, text] = c.request();
            // On a failed load even the rows that expect a violation report 503, because there is
            // no pattern to judge the text by.
            EXPECT_EQ(status.Code(), loads ? c.loaded : unavailable);
            std::string caller;
            // The caller's name must be on the status in both passes, whether the body or the
            // failed load produced it.
            status.TryGetValue(RequestStatus::VALUE_CALLER_KEY, caller);
            EXPECT_EQ(caller, c.caller);
            if (c.text) {
                // A request that returns text gives an empty string after a failed load, never a
                // pattern or a partly trimmed text.
                EXPECT_EQ(text, loads ? *c.text : std::string());
            }
        }
    }
}

// ---- the client configuration's reminder days --------------------------------

TEST_F(ConfigRequestsTest, TheReminderDaysComeInTheirOrderFromADiscreteRequest) {
    const auto user = test_kit::config::ConfigUser::SignedIn("tok", "tags");
    auto document = std::make_shared<Config::ClientConfigResponse>();
    // The days are deliberately out of numerical order, so sorting them anywhere on the way would
    // make the final comparison fail.
    document->EnableNotificationsReminderDays = std::make_shared<std::vector<std::uint32_t>>(
        std::vector<std::uint32_t>{3, 1, 7});
    Reply held{.body = test_kit::config::ConfigServiceDouble::EnvelopeOf<Config::ClientConfigResponse>({document})};
    // The held reply keeps the request unfinished until Release, which leaves time to observe the
    // start event on its own.
    held.hold = true;
    config.Reply<Config::ClientConfig>(held);
    test_kit::client_data::FrameEventRecorder events;

    CallbackRecorder<RequestStatus, std::vector<std::uint32_t>> recorder;
    ConfigRequests::RequestGetConfigEnableNotificationsReminderDaysAsync(recorder.Callback());
    // Running the workers lets the load reach the service. The wait that follows then confirms
    // that one request is being held there.
    loop.RunWorkers();
    // Delivered while the document is held, before the request's end drops the undelivered start.
    ASSERT_TRUE(config.Service().WaitForInFlight(1));
    EXPECT_THAT(events.Deliver(), ElementsAre("triggered RequestGetConfigEnableNotificationsReminderDaysAsync true"));
    // Released only after the start event has been checked. From here the load can finish, the
    // callback can run and the finish event can be raised.
    config.Service().Release();
    ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
    EXPECT_THAT(events.Deliver(), ElementsAre("finished true"));
    // The first recorded call holds the status and the days together, and the list must still read
    // 3, 1, 7.
    const auto [status, days] = recorder.Calls().front().arguments;
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
    EXPECT_THAT(days, ElementsAre(3u, 1u, 7u));

    // The document from the first half is dropped so that the second request really meets the 503.
    Config::ClientConfig::Clear();
    config.Reply<Config::ClientConfig>(Reply{.status = 503});
    // The request function itself serves as the callable here, since the callback is its only
    // parameter. The failure must arrive with an empty list, not with the days loaded earlier.
    const auto [failed, none] = Answer<RequestStatus, std::vector<std::uint32_t>>(
        &ConfigRequests::RequestGetConfigEnableNotificationsReminderDaysAsync);
    EXPECT_EQ(failed.Code(), static_cast<RequestStatusCode>(503));
    EXPECT_THAT(none, IsEmpty());
}

}  // namespace
}  // namespace client_data::account
