#pragma once
// Where the token cache sends its request for a new access token: the
// game-account routing binds its call here at start-up, so the cache does
// not depend on the routing layer. Tests bind a fake.

#include <memory>

#include "network/core/requests/request.h"
#include "network/messages/game_account/client_access_token.h"
#include "network/messages/vkd_account/tokens.h"

namespace network::cache::token {

using TokensRequest = network::core::requests::Request<std::shared_ptr<Message::Services::VKDAccount::TokensResponse>>;

class IClientAccessTokenRequester {
public:
    virtual ~IClientAccessTokenRequester() = default;

    // An unsent request that exchanges the cached refresh token for new
    // tokens.
    virtual std::shared_ptr<TokensRequest> RequestClientAccessToken(
        std::shared_ptr<Message::Services::GameAccount::ClientAccessTokenRequest> request) = 0;
};

// The process-wide binding.
class ClientAccessTokenRequester {
public:
    // Binds `requester` (none unbinds) and returns what was bound before.
    static std::shared_ptr<IClientAccessTokenRequester> Bind(std::shared_ptr<IClientAccessTokenRequester> requester);

    // The bound requester; raises InvalidOperationError "No client access-token
    // requester is bound" when none is, which is a wiring fault.
    static std::shared_ptr<IClientAccessTokenRequester> Bound();

    ClientAccessTokenRequester() = delete;
};

}  // namespace network::cache::token
