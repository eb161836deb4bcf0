#include "network/cache/token/token_data.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "network/cache/registry/cache_manager.h"
#include "network/cache/token/token_test_support.h"
#include "network/core/routing/access_token_source.h"
#include "platform/errors/errors.h"

namespace network::cache::token::test {
namespace {

using network::cache::registry::CacheManager;

// Opens the entry's fetch function.
class OpenAccessToken final : public AccessTokenData {
public:
    using AccessTokenData::AccessTokenData;
    GetResponseByRequestData Comm() const { return DefaultComm(); }
};

using TokenFetchTest = TokenCacheTest;

TEST_F(TokenFetchTest, SuccessStoresTheAccessPartAndOffersTheRefreshToken) {
    requester_.SetDefault(Requester::Success(Requester::MakeTokens("access-1", "red;blue", "refresh-1")));
    const auto read = Finish(Access().GetAccessTokenAndTagsAsync());
    EXPECT_EQ(read.status, RequestStatus::SUCCESS);
    EXPECT_EQ(read.token, "access-1");
    EXPECT_EQ(read.abTags, "red;blue");
    ASSERT_EQ(requester_.Requests().size(), 1u);
    const auto request = requester_.Requests().front();
    ASSERT_NE(request, nullptr);
    EXPECT_FALSE(request->ClientVersion.has_value());
    EXPECT_FALSE(request->IpAddress.has_value());
    EXPECT_EQ(tokens_->RefreshToken->CachedToken(), "refresh-1");

    // A cached token is served without a new request.
    EXPECT_EQ(ReadToken(), "access-1");
    EXPECT_EQ(requester_.CallCount(), 1u);
}

TEST_F(TokenFetchTest, AnOlderRefreshTokenIsNotStored) {
    const auto newer = std::make_shared<Message::Shared::TokenResponse>();
    newer->Token = "refresh-new";
    newer->Timestamp = clock_.UtcNow() + Seconds(60);
    tokens_->RefreshToken->TrySetCache(newer);
    requester_.SetDefault(Requester::Success(Requester::MakeTokens("access-1", std::nullopt, "refresh-old")));
    EXPECT_EQ(ReadToken(), "access-1");
    EXPECT_EQ(tokens_->RefreshToken->CachedToken(), "refresh-new");
}

TEST_F(TokenFetchTest, FailuresReachTheReaderAndStoreNothing) {
    for (const RequestStatusCode code : {RequestStatusCode::HttpUnauthorized, RequestStatusCode::CriticalConnectionError,
                                         RequestStatusCode::HttpServiceUnavailable}) {
        SCOPED_TRACE(static_cast<int>(code));
        requester_.SetDefault(Requester::Failure(code));
        const auto read = Finish(Access().GetAccessTokenAndTagsAsync());
        EXPECT_EQ(read.status, code);
        EXPECT_FALSE(read.token.has_value());
        EXPECT_FALSE(read.abTags.has_value());
        AccessTokenData::ResponsePtr held;
        EXPECT_FALSE(Access().TryGetCachedResponse(held));
        EXPECT_FALSE(tokens_->RefreshToken->CachedToken().has_value());
    }
    EXPECT_EQ(requester_.CallCount(), 3u);
}

TEST_F(TokenFetchTest, TheFetchTakesExactlyOneRequest) {
    const auto entry = entry::MakeEntry<OpenAccessToken>();
    const auto comm = entry->Comm();
    for (const auto& data : {std::vector<std::shared_ptr<Message::Services::GameAccount::ClientAccessTokenRequest>>{},
                             std::vector<std::shared_ptr<Message::Services::GameAccount::ClientAccessTokenRequest>>{
                                 nullptr}}) {
        const auto request = comm(data);
        ASSERT_NE(request, nullptr);
        (void)Finish(request->SendAsync());
        EXPECT_EQ(request->Code(), RequestStatusCode::HttpBadRequest);
    }
    EXPECT_EQ(requester_.CallCount(), 0u);
    const auto one = AccessTokenKey{}.ToRequest();
    EXPECT_THROW(comm({one, one}), platform::errors::ArgumentError);
}

TEST_F(TokenFetchTest, TheClientVersionReachesTheFetchesThatStartAfterIt) {
    // A pair of its own: the version stays on its entry for good.
    const auto pair = std::make_shared<TokenData>();
    AccessTokenData& access = *pair->AccessToken;
    requester_.SetDefault(Requester::Success(Requester::MakeTokens("access-1")));
    requester_.Hold();
    const auto underWay = access.GetAccessTokenAndTagsAsync();
    ASSERT_TRUE(requester_.WaitForHeld(1));
    access.SetClientVersion("2.0");
    requester_.StopHolding();
    EXPECT_EQ(Finish(underWay).token, "access-1");
    for (const char* version : {"2.0", "2.1"}) {
        access.SetClientVersion(version);
        access.ClearCache();
        EXPECT_EQ(Finish(access.GetAccessTokenAndTagsAsync()).token, "access-1");
    }
    const auto requests = requester_.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // The first is the entry's own request data, which no later version changes.
    EXPECT_FALSE(requests[0]->ClientVersion.has_value());
    EXPECT_EQ(requests[1]->ClientVersion, "2.0");
    EXPECT_EQ(requests[2]->ClientVersion, "2.1");
}

TEST_F(TokenFetchTest, WithoutARequesterTheFetchIsAWiringFault) {
    const auto saved = ClientAccessTokenRequester::Bind(nullptr);
    const auto read = Access().GetAccessTokenAndTagsAsync();
    Settle();
    ASSERT_TRUE(read.IsCompleted());
    EXPECT_THROW(read.Get(), platform::errors::InvalidOperationError);
    ClientAccessTokenRequester::Bind(saved);
    // The failed fetch left nothing waiting: the next read fetches.
    requester_.SetDefault(Requester::Success(Requester::MakeTokens("access-1")));
    EXPECT_EQ(ReadToken(), "access-1");
}

TEST_F(TokenFetchTest, AnAbsentOrEmptyTokenIsNeverValid) {
    for (const std::optional<std::string>& token : {std::optional<std::string>(), std::optional<std::string>("")}) {
        const std::size_t before = requester_.CallCount();
        requester_.SetDefault(Requester::Success(Requester::MakeTokens(token)));
        (void)ReadToken();
        (void)ReadToken();
        EXPECT_EQ(requester_.CallCount(), before + 2);
    }
}

TEST_F(TokenFetchTest, ATokenWithoutReadableExpiryIsValidUntilCleared) {
    requester_.SetDefault(Requester::Success(Requester::MakeTokens("opaque-token")));
    EXPECT_EQ(ReadToken(), "opaque-token");
    Advance(Seconds(3 * 24 * 3600));
    EXPECT_EQ(ReadToken(), "opaque-token");
    EXPECT_EQ(requester_.CallCount(), 1u);
    EXPECT_FALSE(Access().ExpirationTime().has_value());
    EXPECT_EQ(timers_.PendingCount(), 0u);
    CacheManager::ClearAllCaches();
    EXPECT_EQ(ReadToken(), "opaque-token");
    EXPECT_EQ(requester_.CallCount(), 2u);
}

// ---- the failure callback ----

TEST_F(TokenFetchTest, TheCallbackRunsOncePerFailedFetchWithItsStatus) {
    std::vector<RequestStatus> seen;
    Access().SetFailedResponseCallback([&seen](const RequestStatus& status) { seen.push_back(status); });
    requester_.Hold();
    std::vector<Task<AccessTokenData::TokenAndTags>> reads;
    for (int i = 0; i < 3; ++i) reads.push_back(Access().GetAccessTokenAndTagsAsync());
    ASSERT_TRUE(requester_.WaitForHeld(1));
    requester_.Push(Requester::Failure(RequestStatusCode::HttpServiceUnavailable));
    requester_.StopHolding();
    for (const auto& read : reads) EXPECT_EQ(Finish(read).status, RequestStatusCode::HttpServiceUnavailable);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.front(), RequestStatusCode::HttpServiceUnavailable);
    EXPECT_EQ(requester_.CallCount(), 1u);

    requester_.SetDefault(Requester::Failure(RequestStatusCode::HttpUnauthorized));
    (void)Finish(Access().GetTagsAsync());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.back(), RequestStatusCode::HttpUnauthorized);

    requester_.SetDefault(Requester::Success(Requester::MakeTokens("access-1")));
    EXPECT_EQ(ReadToken(), "access-1");
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(TokenFetchTest, ACallbackThatClearsEveryCacheCompletes) {
    std::atomic<int> calls{0};
    Access().SetFailedResponseCallback([&calls](const RequestStatus&) {
        ++calls;
        CacheManager::ClearAllCaches();
    });
    requester_.SetDefault(Requester::Failure(RequestStatusCode::HttpUnauthorized));
    const auto read = Finish(Access().GetAccessTokenAndTagsAsync());
    EXPECT_EQ(read.status, RequestStatusCode::HttpUnauthorized);
    EXPECT_EQ(calls.load(), 1);
    requester_.SetDefault(Requester::Success(Requester::MakeTokens("access-1")));
    EXPECT_EQ(ReadToken(), "access-1");
}

// ---- storing tokens from account answers ----

TEST_F(TokenFetchTest, SetTokenCachesStoresWhatIsPresentAndLeavesTheOfferedObjects) {
    tokens_->SetTokenCaches(nullptr);
    AccessTokenData::ResponsePtr held;
    EXPECT_FALSE(Access().TryGetCachedResponse(held));
    EXPECT_FALSE(tokens_->RefreshToken->CachedToken().has_value());

    Access().AddConstantABTag("green");
    auto onlyRefresh = Requester::MakeTokens(std::nullopt, std::nullopt, "refresh-1");
    onlyRefresh->AccessToken = nullptr;
    tokens_->SetTokenCaches(onlyRefresh);
    Settle();
    EXPECT_EQ(tokens_->RefreshToken->CachedToken(), "refresh-1");
    EXPECT_FALSE(Access().TryGetCachedResponse(held));
    EXPECT_EQ(held, nullptr);

    const auto both = Requester::MakeTokens("access-1", "red", "refresh-2");
    tokens_->SetTokenCaches(both);
    Settle();
    EXPECT_EQ(both->AccessToken->ABTags, "red");
    ASSERT_TRUE(Access().TryGetCachedResponse(held));
    EXPECT_NE(held, both->AccessToken);
    EXPECT_EQ(held->Token, "access-1");
    EXPECT_EQ(held->ABTags, "red;green");
    EXPECT_EQ(held->Timestamp, both->AccessToken->Timestamp);
    EXPECT_EQ(tokens_->RefreshToken->CachedToken(), "refresh-2");
    EXPECT_EQ(requester_.CallCount(), 0u);

    // Stored twice, the same object still gains the constant tags once.
    tokens_->SetTokenCaches(both);
    ASSERT_TRUE(Access().TryGetCachedResponse(held));
    EXPECT_EQ(held->ABTags, "red;green");
}

TEST_F(TokenFetchTest, ARefreshTokenEntryMadeWithAnAnswerServesIt) {
    auto answer = std::make_shared<Message::Shared::TokenResponse>();
    answer->Token = "refresh-1";
    const auto filled = entry::MakeEntry<RefreshTokenData>(answer);
    EXPECT_EQ(filled->CachedToken(), "refresh-1");
    EXPECT_FALSE(entry::MakeEntry<RefreshTokenData>()->CachedToken().has_value());
    filled->ClearCache();
    EXPECT_FALSE(filled->CachedToken().has_value());
}

// ---- the routing base's token source ----

TEST_F(TokenFetchTest, TheBoundSourceReadsThisCache) {
    const auto source = network::core::routing::AccessTokenSource::Bound();
    Access().AddConstantABTag("green");
    EXPECT_EQ(source->GetConstantTags(), "green");
    EXPECT_FALSE(source->GetCachedRefreshToken().has_value());

    requester_.SetDefault(Requester::Failure(RequestStatusCode::HttpUnauthorized));
    const auto failedTags = Finish(source->GetAnswerAbTagsAsync());
    EXPECT_EQ(failedTags.first, RequestStatusCode::HttpUnauthorized);
    EXPECT_FALSE(failedTags.second.has_value());
    const auto failedToken = Finish(source->GetAccessTokenAsync());
    EXPECT_EQ(failedToken.first, RequestStatusCode::HttpUnauthorized);
    EXPECT_FALSE(failedToken.second.has_value());

    requester_.SetDefault(Requester::Success(Requester::MakeTokens("access-1", "red", "refresh-1")));
    const auto both = Finish(source->GetAccessTokenAndTagsAsync());
    EXPECT_EQ(both.status, RequestStatus::SUCCESS);
    EXPECT_EQ(both.token, "access-1");
    EXPECT_EQ(both.abTags, "red;green");
    EXPECT_EQ(Finish(source->GetAnswerAbTagsAsync()).second, "red;green");
    const auto token = Finish(source->GetAccessTokenAsync());
    EXPECT_EQ(token.first, RequestStatus::SUCCESS);
    EXPECT_EQ(token.second, "access-1");
    EXPECT_EQ(source->GetCachedRefreshToken(), "refresh-1");
}

TEST_F(TokenFetchTest, ReplacingMyTokenBindsTheNewPair) {
    const auto replacement = std::make_shared<TokenData>();
    TokenData::SetMyToken(replacement);
    EXPECT_EQ(TokenData::MyToken(), replacement);
    replacement->AccessToken->AddConstantABTag("blue");
    EXPECT_EQ(network::core::routing::AccessTokenSource::Bound()->GetConstantTags(), "blue");
    EXPECT_THROW(TokenData::SetMyToken(nullptr), platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace network::cache::token::test
