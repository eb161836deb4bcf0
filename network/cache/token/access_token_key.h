#pragma once
// The key of the access-token entry. Both members start absent and the key
// never changes once the entry is made; the client version reaches the
// request through AccessTokenData::SetClientVersion.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "network/messages/game_account/client_access_token.h"
#include "network/messages/vkd_account/tokens.h"

namespace network::cache::token {

struct AccessTokenKey {
    std::optional<std::string> ClientVersion;
    std::optional<std::string> IpAddress;

    // The entry is never built from an answer: NotSupportedError.
    void FromResponse(const std::shared_ptr<Message::Services::VKDAccount::TokenAndTagsResponse>& response);
    // A new request with both members copied (absent ones stay absent).
    std::shared_ptr<Message::Services::GameAccount::ClientAccessTokenRequest> ToRequest() const;
    bool Valid() const { return true; }

    bool operator==(const AccessTokenKey&) const = default;
};

}  // namespace network::cache::token

template <>
struct std::hash<network::cache::token::AccessTokenKey> {
    std::size_t operator()(const network::cache::token::AccessTokenKey& key) const noexcept {
        const std::hash<std::optional<std::string>> text;
        return text(key.ClientVersion) * 31 + text(key.IpAddress);
    }
};
