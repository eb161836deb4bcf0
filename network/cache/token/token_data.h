#pragma once
// The signed-in user's pair of token caches: the access token (fetched with
// the refresh token) and the refresh token (filled only from outside: the
// sign-in, account answers and the access-token fetch itself).
//
// MyToken() is the process-wide pair, made on first use (safe under
// concurrent first uses). Making it, and replacing it, binds the routing
// base's token source (network::core::routing::AccessTokenSource) to it.

#include <memory>
#include <optional>
#include <string>

#include "network/cache/entry/cached_response.h"
#include "network/cache/token/access_token_data.h"
#include "network/core/messages/shared.h"
#include "network/core/routing/access_token_source.h"
#include "network/messages/vkd_account/tokens.h"

namespace network::cache::token {

// The refresh token: a plain entry without a fetch of its own.
class RefreshTokenData final : public entry::CachedResponse<Message::Shared::TokenResponse> {
public:
    explicit RefreshTokenData(const entry::EntryConstruction& c) : CachedResponse(c) {}
    RefreshTokenData(const entry::EntryConstruction& c, ResponsePtr response) : CachedResponse(c, std::move(response)) {}

    // The Token of the cached answer; none when nothing is cached. Never waits.
    std::optional<std::string> CachedToken();
};

class TokenData {
public:
    // Makes a new access-token entry and a new refresh-token entry.
    TokenData();

    const std::shared_ptr<AccessTokenData> AccessToken;
    const std::shared_ptr<RefreshTokenData> RefreshToken;

    // The process-wide pair.
    static std::shared_ptr<TokenData> MyToken();
    // Replaces the pair (none is refused with ArgumentNullError) and binds it.
    static void SetMyToken(std::shared_ptr<TokenData> tokens);

    // Stores the tokens of an account answer: the access token, then the
    // refresh token, each offered with the timestamp rule and through the
    // entry's storing hook. An absent message or part changes nothing; the
    // offered objects are never changed.
    void SetTokenCaches(const std::shared_ptr<Message::Services::VKDAccount::TokensResponse>& tokens);

    // The routing base's token source over `tokens`' entries.
    static std::shared_ptr<network::core::routing::IAccessTokenSource> MakeAccessTokenSource(
        const std::shared_ptr<TokenData>& tokens);
};

}  // namespace network::cache::token

// Instantiated once, in token_data.cpp.
extern template class ::network::cache::entry::CachedResponse<::Message::Shared::TokenResponse>;
