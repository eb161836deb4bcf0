#include "network/cache/token/client_access_token_requester.h"

#include <utility>

#include "common/singleton/binding.h"

namespace network::cache::token {

using TheBinding = common::singleton::Binding<IClientAccessTokenRequester>;

std::shared_ptr<IClientAccessTokenRequester> ClientAccessTokenRequester::Bind(
    std::shared_ptr<IClientAccessTokenRequester> requester) {
    return TheBinding::Bind(std::move(requester));
}

std::shared_ptr<IClientAccessTokenRequester> ClientAccessTokenRequester::Bound() {
    return TheBinding::Require("No client access-token requester is bound");
}

}  // namespace network::cache::token
