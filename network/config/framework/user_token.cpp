/*
 * Reads the signed-in user's tags, constant tags and token through TokenData::MyToken(), which is
 * asked anew on each call.
 */
#include "network/config/framework/user_token.h"

#include <memory>

#include "network/cache/token/token_data.h"

namespace network::config::framework::detail {
namespace {

using network::cache::token::TokenData;

// Takes the pointer by value so that the coroutine's frame keeps the token data alive while it
// waits. A missing response gives no token.
platform::async::Task<StatusAndText> TokenOf(std::shared_ptr<TokenData> tokens) {
    co_return co_await tokens->AccessToken->GetResponseFieldAsync(
        [](const auto& response) -> std::optional<std::string> { return response ? response->Token : std::nullopt; });
}

}  // namespace

platform::async::Task<StatusAndText> UserTagsAsync() { return TokenData::MyToken()->AccessToken->GetTagsAsync(); }

std::optional<std::string> ConstantTags() { return TokenData::MyToken()->AccessToken->GetConstantTags(); }

platform::async::Task<StatusAndText> UserTokenAsync() { return TokenOf(TokenData::MyToken()); }

}  // namespace network::config::framework::detail
