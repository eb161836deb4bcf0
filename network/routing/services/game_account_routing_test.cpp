// The game-account service's routing: every call's row, the option text, the
// access-token request, and its binding to the real access-token cache.

#include "network/routing/services/game_account_routing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/cache/token/token_data.h"
#include "network/core/status/request_status_code.h"
#include "network/routing/services/client_access_token_binding.h"
#include "network/routing/services/vkd_account_routing.h"
#include "network/core/time/server_time.h"
#include "platform/time/unix_time.h"
#include "testing/cache/jwt_builder.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/fake_access_token_source.h"
#include "testing/routing/conformance_rows.h"
#include "testing/routing/routing_conformance.h"
#include "testing/routing/routing_fixture.h"
#include "testing/routing/routing_samples.h"

namespace network::routing {
namespace {

namespace G = ::Message::Services::GameAccount;
namespace V = ::Message::Services::VKDAccount;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::test_kit::http::ServiceDouble;
using ::test_kit::logging::LogCapture;
using ::test_kit::routing::Envelope;
using ::test_kit::routing::Ids;
using ::test_kit::routing::Made;
using common::logging::LogLevel;

// ---- the calls' rows ------------------------------------------------------

TEST(GameAccountRoutingConformance, EveryRow) {
    test_kit::routing::CheckRoutingConformance<GameAccountRouting>(
        test_kit::routing::GameAccountRoutingRows(test_kit::routing::SampleIds::AsGiven()));
}

class GameAccountRoutingTest : public ::test_kit::routing::RoutingTest {
protected:
    // Built on the fixture's communication, so whatever it sends is recorded by the fixture's
    // `service`, and the tokens it asks for are counted by the fixture's `token`.
    const std::shared_ptr<GameAccountRouting> routing = std::make_shared<GameAccountRouting>(communication);
};

// A true flag adds "?nomodifications=true" after the ids, while a false flag adds nothing at all,
// not "=false". The id-list overload joins its ids with commas, and the single-id overload must
// give the same form with one id.
TEST_F(GameAccountRoutingTest, OptionTextOverTheFlag) {
    // The empty list is there to let the three calls complete; their statuses are not looked at,
    // just the targets they were sent to.
    service.SetDefault(Envelope("[]"));
    routing->GetGameAccount(Ids({"a", "b"}), true)->SendUnwrapAsync().Get();
    routing->GetGameAccount(Ids({"a", "b"}), false)->SendUnwrapAsync().Get();
    // The explicit std::optional selects the overload that takes one id instead of a list.
    routing->GetGameAccount(std::optional<std::string>("a"), true)->SendUnwrapAsync().Get();
    EXPECT_THAT(Targets(), ElementsAre("GET /api/gameaccount/getgameaccount/a,b?nomodifications=true",
                                       "GET /api/gameaccount/getgameaccount/a,b",
                                       "GET /api/gameaccount/getgameaccount/a?nomodifications=true"));
}

// ---- the access-token request -------------------------------------------------

TEST_F(GameAccountRoutingTest, AccessTokenRequestWithoutARequestOrARefreshToken) {
    // A refresh token is available here on purpose: the first block can then show that a null
    // request is refused before the token source is asked, and not because a token is missing.
    token->SetRefreshToken("refresh-token");
    {
        SCOPED_TRACE("no request");
        const auto [status, tokens] = routing->RequestClientAccessToken(nullptr)->SendUnwrapAsync().Get();
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpBadRequest);
        EXPECT_EQ(tokens, nullptr);
        // Zero calls proves the order of the checks: the request is looked at before the refresh
        // token is fetched.
        EXPECT_EQ(token->refreshTokenCalls, 0);
        EXPECT_THAT(LogCapture::Instance().At(LogLevel::ERROR),
                    ElementsAre("Rpc 'RequestClientAccessToken': Request is null"));
    }
    {
        SCOPED_TRACE("no refresh token");
        // The capture still holds the error line of the block above, which would fail the
        // empty-log checks below.
        LogCapture::Instance().Clear();
        token->SetRefreshToken(std::nullopt);
        const auto [status, tokens] =
            routing->RequestClientAccessToken(Made<G::ClientAccessTokenRequest>())->SendUnwrapAsync().Get();
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpUnauthorized);
        EXPECT_EQ(tokens, nullptr);
        // The count runs over the whole test. The first block left it at 0, so 1 means that this
        // call asked once and did not retry.
        EXPECT_EQ(token->refreshTokenCalls, 1);
        // A missing refresh token is reported by the status alone, unlike the null request, which
        // also logs an error.
        EXPECT_THAT(LogCapture::Instance().At(LogLevel::ERROR), IsEmpty());
        EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING), IsEmpty());
    }
    // These two totals cover both blocks: neither refusal reached the service, and neither asked
    // for an access token, which is the very thing this call is meant to obtain.
    EXPECT_EQ(service.RequestCount(), 0u);
    EXPECT_EQ(token->tokenCalls, 0);
}

TEST_F(GameAccountRoutingTest, AccessTokenRequestCarriesTheRefreshToken) {
    service.Route("/api/gameaccount/requestclientaccesstoken",
                  Envelope(R"([{"accesstoken":{"token":"new-access","abtags":"x"},"refreshtoken":{"token":"r2"}}])"));
    token->SetRefreshToken("refresh-token");
    // The second pass takes the tags away again, so it also shows that the header of the first
    // pass is not carried over to the next request.
    for (const std::optional<std::string>& tags : {std::optional<std::string>("c1;c2"), std::optional<std::string>()}) {
        SCOPED_TRACE(tags ? "with constant tags" : "without constant tags");
        token->SetConstantTags(tags);
        const auto [status, tokens] =
            routing->RequestClientAccessToken(Made<G::ClientAccessTokenRequest>())->SendUnwrapAsync().Get();
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
        // The ASSERT ends the test before the lines below dereference a null answer.
        ASSERT_NE(tokens, nullptr);
        ASSERT_NE(tokens->AccessToken, nullptr);
        EXPECT_EQ(tokens->AccessToken->Token, "new-access");
        // The double keeps the requests of both passes, so the last one belongs to the current
        // pass: after the second call there are two.
        const auto requests = service.Requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_THAT(requests.back().Values("Authorization"), ElementsAre("Bearer refresh-token"));
        if (tags) {
            EXPECT_THAT(requests.back().Values("KLD-AB-Tags"), ElementsAre(*tags));
        } else {
            // Without tags the header has to be missing altogether; an empty header value would
            // fail here.
            EXPECT_FALSE(requests.back().Has("KLD-AB-Tags"));
        }
    }
    // The call authenticates with the refresh token, so the ordinary access token is never
    // requested. The tag count stays 0 as well, although the first pass did send a tag header: it
    // took the text given to SetConstantTags.
    EXPECT_EQ(token->tokenCalls, 0);
    EXPECT_EQ(token->tagCalls, 0);
}

// ---- end to end with the real access-token cache --------------------------------

class TokenFetchTest : public ::testing::Test {
protected:
    // The order matters: the address is put in the environment before anything makes a default
    // routing, and the token cache is replaced before the requester is bound and the test body
    // runs.
    void SetUp() override {
        LogCapture::Instance().Clear();
        // Each test runs in its own process, so the defaults are made on this address.
        setenv("KLD_PROD_CLUSTER_URI", cluster.Url("/").c_str(), 1);
        // A new TokenData starts each test without the tokens of another one. The test without a
        // refresh token depends on this.
        cache::token::TokenData::SetMyToken(std::make_shared<cache::token::TokenData>());
        BindClientAccessTokenRequester();
        BindClientAccessTokenRequester();  // idempotent
        // Answers the bearer call that both tests make. The token request gets its route just in
        // the test that expects it to be sent.
        cluster.Route("/api/vkdaccount/getexternalshopitems", Envelope(R"([{"id":"i1"}])"));
    }

    // The token is built once and kept, because the expiry depends on the clock: a second build
    // one second later would give another string, and the token in the routed reply would no
    // longer equal the one expected in the header. It expires 3600 seconds after the server time
    // of the first call, so it is still valid while the test runs.
    static std::string Access() {
        static const std::string token = test_kit::cache::MakeJwtExpiringAt(
            platform::time::ToUnixSeconds(core::time::ServerTime::UtcNow()) + 3600);
        return token;
    }
    // Puts a refresh token straight into the current cache, without a request. It has to run after
    // SetUp, which replaces the TokenData that MyToken returns.
    void CacheRefreshToken(std::string value) {
        auto refresh = std::make_shared<::Message::Shared::TokenResponse>();
        refresh->Token = std::move(value);
        ASSERT_TRUE(cache::token::TokenData::MyToken()->RefreshToken->TrySetCache(refresh));
    }
    // Picks the recorded requests whose whole target equals the given text, in the order they were
    // recorded. A query string is part of the target, so "/x?a=1" is not found by "/x".
    std::vector<test_kit::http::RecordedRequest> To(const std::string& target) const {
        std::vector<test_kit::http::RecordedRequest> out;
        for (const auto& r : cluster.Requests()) {
            if (r.target == target) out.push_back(r);
        }
        return out;
    }

    // As a member it is constructed before SetUp runs, so its address is known when the
    // environment variable is written, and it outlives the calls of the test body.
    ServiceDouble cluster;
};

// The path under test runs through two services: the shop call needs an access token, the cache
// has none, so the bound requester posts the refresh token's request first, and the shop call then
// goes out with the token from that answer.
TEST_F(TokenFetchTest, TheFirstBearerCallFetchesTheTokenWithTheRefreshToken) {
    cluster.Route("/api/gameaccount/requestclientaccesstoken",
                  Envelope(R"([{"accesstoken":{"token":")" + Access() + R"("}}])"));
    // The refresh token alone is cached. With an access token there too, the call would have no
    // reason to fetch one.
    CacheRefreshToken("cached-refresh");
    const auto [status, items] = VKDAccountRouting::Default()->GetExternalShopItems()->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
    ASSERT_NE(items, nullptr);
    const auto fetches = To("/api/gameaccount/requestclientaccesstoken");
    // One fetch, even though SetUp binds the requester twice. The ASSERT also guards the index
    // below.
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_THAT(fetches[0].Values("Authorization"), ElementsAre("Bearer cached-refresh"));
    const auto calls = To("/api/vkdaccount/getexternalshopitems");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_THAT(calls[0].Values("Authorization"), ElementsAre("Bearer " + Access()));
    // One fetch and one shop call make 2, so no request went to some other target that the two
    // filters above would not show.
    EXPECT_EQ(cluster.RequestCount(), 2u);
}

// SetUp has routed an answer for this call, so a count of 0 means that it stopped before sending,
// and the unauthorized status was made on the client's side.
TEST_F(TokenFetchTest, WithoutARefreshTokenTheBearerCallSendsNothing) {
    const auto [status, items] = VKDAccountRouting::Default()->GetExternalShopItems()->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpUnauthorized);
    EXPECT_EQ(items, nullptr);
    EXPECT_EQ(cluster.RequestCount(), 0u);
}

}  // namespace
}  // namespace network::routing
