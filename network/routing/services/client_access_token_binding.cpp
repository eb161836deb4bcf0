#include "network/routing/services/client_access_token_binding.h"

#include <memory>
#include <utility>

#include "network/cache/token/client_access_token_requester.h"
#include "network/routing/services/game_account_routing.h"
#include "platform/errors/errors.h"

namespace network::routing {

namespace {

namespace GA = ::Message::Services::GameAccount;

class GameAccountTokenRequester final : public cache::token::IClientAccessTokenRequester {
public:
    std::shared_ptr<cache::token::TokensRequest> RequestClientAccessToken(
        std::shared_ptr<GA::ClientAccessTokenRequest> request) override {
        // Read afresh each time, so a change of environment is followed.
        const auto routing = GameAccountRouting::Default();
        // Only before any environment gave the addresses: a wiring fault.
        if (!routing) throw platform::errors::InvalidOperationError("GameAccountRouting has no default instance");
        return routing->RequestClientAccessToken(std::move(request));
    }
};

}  // namespace

void BindClientAccessTokenRequester() {
    static const auto requester = std::make_shared<GameAccountTokenRequester>();
    cache::token::ClientAccessTokenRequester::Bind(requester);
}

}  // namespace network::routing
