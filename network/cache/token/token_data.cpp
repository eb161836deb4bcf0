#include "network/cache/token/token_data.h"

#include <mutex>
#include <utility>

#include "network/cache/registry/cache_lock.h"
#include "platform/errors/errors.h"

namespace network::cache::token {

using network::core::routing::IAccessTokenSource;
using network::core::routing::TokenAndTags;
using network::core::status::RequestStatus;
using platform::async::Task;

namespace {

// The five reads of the routing base, over one token pair.
class CacheAccessTokenSource final : public IAccessTokenSource {
public:
    CacheAccessTokenSource(std::shared_ptr<AccessTokenData> access, std::shared_ptr<RefreshTokenData> refresh)
        : access_(std::move(access)), refresh_(std::move(refresh)) {}

    Task<TokenAndTags> GetAccessTokenAndTagsAsync() override { return access_->GetAccessTokenAndTagsAsync(); }
    Task<std::pair<RequestStatus, std::optional<std::string>>> GetAnswerAbTagsAsync() override {
        return access_->GetResponseFieldAsync(
            [](const AccessTokenData::ResponsePtr& answer) { return answer ? answer->ABTags : std::nullopt; });
    }
    std::optional<std::string> GetConstantTags() override { return access_->GetConstantTags(); }
    std::optional<std::string> GetCachedRefreshToken() override { return refresh_->CachedToken(); }
    Task<std::pair<RequestStatus, std::optional<std::string>>> GetAccessTokenAsync() override {
        return access_->GetResponseFieldAsync(
            [](const AccessTokenData::ResponsePtr& answer) { return answer ? answer->Token : std::nullopt; });
    }

private:
    std::shared_ptr<AccessTokenData> access_;
    std::shared_ptr<RefreshTokenData> refresh_;
};

struct MyTokenState {
    std::mutex lock;
    std::shared_ptr<TokenData> tokens;
};

MyTokenState& TheState() {
    // Never destroyed: work still on a pool thread at exit may read it.
    static MyTokenState& state = *new MyTokenState();
    return state;
}

}  // namespace

std::optional<std::string> RefreshTokenData::CachedToken() {
    std::optional<std::string> token;
    TryUseCachedResponse([&token](const ResponsePtr& answer) {
        if (answer) token = answer->Token;
    });
    return token;
}

TokenData::TokenData()
    : AccessToken(entry::MakeEntry<AccessTokenData>()), RefreshToken(entry::MakeEntry<RefreshTokenData>()) {}

std::shared_ptr<TokenData> TokenData::MyToken() {
    MyTokenState& state = TheState();
    {
        std::lock_guard guard(state.lock);
        if (state.tokens) return state.tokens;
    }
    // Making the pair registers entries, under the cache lock. Taking that
    // lock first keeps one order with callers that already hold it (an
    // entry's storing hook handing a refresh token over), so such a caller
    // and a first use elsewhere never wait on each other.
    registry::CacheLock cacheLock;
    registry::CacheLockGuard cacheGuard(cacheLock);
    std::lock_guard guard(state.lock);
    if (!state.tokens) {
        state.tokens = std::make_shared<TokenData>();
        network::core::routing::AccessTokenSource::Bind(MakeAccessTokenSource(state.tokens));
    }
    return state.tokens;
}

void TokenData::SetMyToken(std::shared_ptr<TokenData> tokens) {
    if (!tokens) throw platform::errors::MakeArgumentNullError("tokens");
    MyTokenState& state = TheState();
    std::lock_guard guard(state.lock);
    state.tokens = std::move(tokens);
    network::core::routing::AccessTokenSource::Bind(MakeAccessTokenSource(state.tokens));
}

std::shared_ptr<IAccessTokenSource> TokenData::MakeAccessTokenSource(const std::shared_ptr<TokenData>& tokens) {
    if (!tokens) throw platform::errors::MakeArgumentNullError("tokens");
    return std::make_shared<CacheAccessTokenSource>(tokens->AccessToken, tokens->RefreshToken);
}

void TokenData::SetTokenCaches(const std::shared_ptr<Message::Services::VKDAccount::TokensResponse>& tokens) {
    if (!tokens) return;
    if (tokens->AccessToken) AccessToken->TrySetCache(tokens->AccessToken);
    if (tokens->RefreshToken) RefreshToken->TrySetCache(tokens->RefreshToken);
}

}  // namespace network::cache::token

template class ::network::cache::entry::CachedResponse<::Message::Shared::TokenResponse>;
