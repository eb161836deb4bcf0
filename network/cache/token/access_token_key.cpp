#include "network/cache/token/access_token_key.h"

#include "platform/errors/errors.h"

namespace network::cache::token {

void AccessTokenKey::FromResponse(const std::shared_ptr<Message::Services::VKDAccount::TokenAndTagsResponse>&) {
    throw platform::errors::NotSupportedError("AccessTokenKey cannot be created from response");
}

std::shared_ptr<Message::Services::GameAccount::ClientAccessTokenRequest> AccessTokenKey::ToRequest() const {
    auto request = std::make_shared<Message::Services::GameAccount::ClientAccessTokenRequest>();
    request->ClientVersion = ClientVersion;
    request->IpAddress = IpAddress;
    return request;
}

}  // namespace network::cache::token
