// The maker-account service's routing: every call's row, the calls that work
// before sign-in, and credentials kept out of the log.

#include "network/routing/services/vkd_account_routing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/core/status/request_status_code.h"
#include "network/routing/services/game_account_routing.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/fake_access_token_source.h"
#include "testing/routing/conformance_rows.h"
#include "testing/routing/routing_conformance.h"
#include "testing/routing/routing_fixture.h"
#include "testing/routing/routing_samples.h"

namespace network::routing {
namespace {

namespace V = ::Message::Services::VKDAccount;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::test_kit::http::Reply;
using ::test_kit::logging::LogCapture;
using ::test_kit::routing::Ids;
using ::test_kit::routing::Invoke;
using ::test_kit::routing::Made;
using ::test_kit::routing::Sender;

// ---- the calls' rows ------------------------------------------------------

TEST(VKDAccountRoutingConformance, EveryRow) {
    // The expected rows come from the test kit, so no route is spelled out here; a failing row has
    // to be compared with the kit's table as well as with the routing.
    test_kit::routing::CheckRoutingConformance<VKDAccountRouting>(
        test_kit::routing::VKDAccountRoutingRows(test_kit::routing::SampleIds::AsGiven()));
}

// ---- the calls that work before sign-in -------------------------------------

class AccountRoutingTest : public ::test_kit::routing::RoutingTest {
protected:
    // The base SetUp runs first, then the default answer is set. A route that gets no answer of
    // its own replies 200 with one empty object in "c", so a failure in these tests points at the
    // request and not at a refused call.
    void SetUp() override {
        RoutingTest::SetUp();
        service.SetDefault(Reply{.status = 200, .body = R"({"c":[{}],"v":null})"});
    }

    // Both routings are built on the one communication object of the base class, which is
    // constructed before these members. Their requests therefore reach the same service double,
    // and the request counts below add up calls from either routing.
    const VKDAccountRouting account{communication};
    const GameAccountRouting game{communication};
};

// Runs eight calls twice, with and without constant tags, and looks at the headers of the 16
// requests that result. A bearer call at the end is the counterexample: it shows that the token
// source in use can make a call fail.
TEST_F(AccountRoutingTest, TokenlessCallsSendOnlyTheConstantTags) {
    // The table holds factories and not finished senders, so each pass builds its sender after
    // that pass has set the tags.
    const struct {
        const char* call;
        std::function<Sender()> make;
    } cases[] = {
        {"EmailLogin", [&] { return Invoke<VKDAccountRouting>([](const VKDAccountRouting& r) {
             return r.EmailLogin(Made<V::VKDAccountEmailLoginRequest>()); })(account); }},
        {"LoginWithGameCenter", [&] { return Invoke<VKDAccountRouting>([](const VKDAccountRouting& r) {
             return r.LoginWithGameCenter(Made<V::GameCenterAuthenticationRequest>()); })(account); }},
        {"LoginWithPlayServices", [&] { return Invoke<VKDAccountRouting>([](const VKDAccountRouting& r) {
             return r.LoginWithPlayServices(Made<V::PlayServicesAuthenticationRequest>()); })(account); }},
        {"PasswordReset", [&] { return Invoke<VKDAccountRouting>([](const VKDAccountRouting& r) {
             return r.PasswordReset(Made<V::VKDAccountPasswordResetRequest>()); })(account); }},
        {"PasswordChange", [&] { return Invoke<VKDAccountRouting>([](const VKDAccountRouting& r) {
             return r.PasswordChange(Made<V::VKDAccountPasswordChangeRequest>()); })(account); }},
        {"LinkDiscordUsername", [&] { return Invoke<VKDAccountRouting>([](const VKDAccountRouting& r) {
             return r.LinkDiscordUsername(Made<V::VKDAccountEmailLoginRequest>()); })(account); }},
        {"GetTotalVKDAccountAmount", [&] { return Invoke<VKDAccountRouting>([](const VKDAccountRouting& r) {
             return r.GetTotalVKDAccountAmount(); })(account); }},
        {"CreateGameAccount", [&] { return Invoke<GameAccountRouting>([](const GameAccountRouting& r) {
             // This call belongs to the game-account routing and is run on `game`, which is why
             // the table needs a common Sender type.
             return r.CreateGameAccount(); })(game); }},
    };
    // The pass without tags comes second on purpose of order: it also shows that a tag header set
    // earlier does not linger once the tags are cleared.
    for (const std::optional<std::string>& tags : {std::optional<std::string>("c1;c2"), std::optional<std::string>()}) {
        token->SetConstantTags(tags);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.call) + (tags ? " with constant tags" : " without constant tags"));
            // The service double keeps its requests from case to case, so each case compares with
            // the count just before it. For the third case of the first pass that is 2 before and
            // 3 after.
            const std::size_t before = service.RequestCount();
            EXPECT_EQ(c.make()().status.Code(), RequestStatusCode::HttpOK);
            const auto requests = service.Requests();
            // ASSERT and not EXPECT, because back() on an empty list would be undefined. It also
            // rules out a repeated send.
            ASSERT_EQ(requests.size(), before + 1);
            EXPECT_FALSE(requests.back().Has("Authorization"));
            if (tags) {
                // One expected element means the header occurs once and holds "c1;c2" whole, not
                // split into two values.
                EXPECT_THAT(requests.back().Values("KLD-AB-Tags"), ElementsAre(*tags));
            } else {
                EXPECT_FALSE(requests.back().Has("KLD-AB-Tags"));
            }
        }
    }
    // Both counters cover all the sends of the loop. They have to be read before the bearer call
    // below, which does turn to the token source.
    EXPECT_EQ(token->tokenCalls, 0);
    EXPECT_EQ(token->refreshTokenCalls, 0);

    // A bearer call without argument still needs the token, and ends with its failure.
    token->SetAnswer({RequestStatusCode::HttpUnauthorized, std::nullopt, std::nullopt});
    // The count is taken again here to show that the failing call stops before anything is sent.
    const std::size_t sent = service.RequestCount();
    // The service would answer 200 on its default, so an Unauthorized status can only stem from
    // the token answer set above.
    const auto [status, shopItems] = account.GetExternalShopItems()->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpUnauthorized);
    EXPECT_EQ(shopItems, nullptr);
    EXPECT_EQ(service.RequestCount(), sent);
}

// ---- credentials stay out of the log ----------------------------------------

TEST_F(AccountRoutingTest, PlantedCredentialsReachNoLogLine) {
    // No planted string is contained in another, so a match in a log line identifies the one
    // credential that got there.
    const std::vector<std::string> secrets = {
        "SECRET-password",   "SECRET-current-password", "SECRET-new-account-password", "SECRET-signature",
        "SECRET-salt",       "SECRET-auth-code",        "SECRET-platform-token",       "SECRET-refresh-answer",
        "SECRET-access-answer", "SECRET-refresh-credential"};
    token->SetRefreshToken("SECRET-refresh-credential");
    token->SetConstantTags("c1");
    // The answers whose classes carry tokens carry planted ones.
    service.SetDefault(Reply{.status = 200, .body = R"({"c":[{"id":"m1"}],"v":null})"});
    // Sign-in answers nest the refresh token inside the account object. The routes registered
    // below replace the default answer for those three calls only.
    const Reply signIn{.status = 200, .body = R"({"c":[{"id":"m1","refreshtoken":{"token":"SECRET-refresh-answer"}}],"v":null})"};
    for (const char* route : {"/api/vkdaccount/emaillogin", "/api/vkdaccount/loginwithgamecenter",
                              "/api/vkdaccount/loginwithplayservices"}) {
        service.Route(route, signIn);
    }
    const std::string tokens =
        R"({"accesstoken":{"token":"SECRET-access-answer"},"refreshtoken":{"token":"SECRET-refresh-answer"}})";
    // The same token pair is placed at two depths: here under "tokens" of the account, and in the
    // next route as the element of "c" itself.
    service.Route("/api/gameaccount/creategameaccount",
                  Reply{.status = 200, .body = R"({"c":[{"id":"g1","tokens":)" + tokens + R"(}],"v":null})"});
    service.Route("/api/gameaccount/requestclientaccesstoken",
                  Reply{.status = 200, .body = R"({"c":[)" + tokens + R"(],"v":null})"});
    const auto login = Made<V::VKDAccountEmailLoginRequest>([](auto& m) {
        m.Email = "user@example.com";
        m.Password = "SECRET-password";
    });
    const auto center = Made<V::GameCenterAuthenticationRequest>([](auto& m) {
        m.AppleGameCenterId = "center";
        m.Signature = "SECRET-signature";
        m.Salt = "SECRET-salt";
    });
    const auto play = Made<V::PlayServicesAuthenticationRequest>([](auto& m) { m.AuthCode = "SECRET-auth-code"; });
    const auto change = Made<V::VKDAccountPasswordChangeRequest>([](auto& m) {
        m.Password = "SECRET-password";
        m.CurrentPassword = "SECRET-current-password";
    });
    const auto oauth = Made<V::OAuthAuthenticationRequest>([](auto& m) { m.JwtToken = "SECRET-platform-token"; });
    // The password sits one message deeper than in the other requests, so this covers nested
    // credentials.
    const auto linkNew = Made<::Message::Services::GameAccount::VKDAccountLinkNewRequest>([](auto& m) {
        m.NewVKDAccount = Made<V::VKDAccountGameAccountRequest>([](auto& a) {
            a.Email = "new@example.com";
            a.Password = "SECRET-new-account-password";
        });
    });
    // The results are dropped, since only the traffic and the log matter from here on. The login
    // message serves two calls, one unwrapping a result and one only a code.
    account.EmailLogin(login)->SendUnwrapAsync().Get();
    account.LinkDiscordUsername(login)->SendUnwrapCodeAsync().Get();
    account.AddGameCenter(center)->SendUnwrapAsync().Get();
    account.LoginWithGameCenter(center)->SendUnwrapAsync().Get();
    account.AddPlayServices(play)->SendUnwrapAsync().Get();
    account.LoginWithPlayServices(play)->SendUnwrapAsync().Get();
    account.PasswordChange(change)->SendUnwrapCodeAsync().Get();
    account.LinkOAuth(oauth)->SendUnwrapCodeAsync().Get();
    game.LinkNewVKDAccount(linkNew)->SendUnwrapAsync().Get();
    game.CreateGameAccount()->SendUnwrapAsync().Get();
    game.RequestClientAccessToken(Made<::Message::Services::GameAccount::ClientAccessTokenRequest>())
        ->SendUnwrapAsync()
        .Get();
    // One request for each of the eleven calls above. A call that failed before sending could not
    // leak its secret, and the log check would then prove nothing for it.
    ASSERT_EQ(service.RequestCount(), 11u);
    // The secrets went out: the check below would pass on an empty body too.
    std::string sentBodies;
    // Bodies and Authorization values are gathered into one text, because a credential may travel
    // in either. The line breaks keep a match from forming across two pieces.
    for (const auto& r : service.Requests()) {
        sentBodies += r.body + "\n";
        for (const auto& value : r.Values("Authorization")) sentBodies += value + "\n";
    }
    // The two "-answer" secrets are not looked for here, as they arrive in replies and are not
    // sent.
    for (const char* sent : {"SECRET-password", "SECRET-signature", "SECRET-auth-code", "SECRET-platform-token",
                             "SECRET-new-account-password", "SECRET-refresh-credential"}) {
        EXPECT_NE(sentBodies.find(sent), std::string::npos) << sent;
    }
    const auto lines = LogCapture::Instance().All();
    for (const auto& line : lines) {
        for (const auto& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    // Counts the lines where content was withheld. Without this the search above would also pass
    // if nothing had been logged at all.
    std::size_t hidden = 0;
    for (const auto& line : LogCapture::Instance().At(common::logging::LogLevel::DEBUG)) {
        if (line.ends_with("[Log content is disabled]")) ++hidden;
    }
    // Eight bodies and six answers at least (the status-only calls read none).
    EXPECT_GE(hidden, 14u);
}

}  // namespace
}  // namespace network::routing
