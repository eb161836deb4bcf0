#pragma once
// The account service's routing that the account requests send through.

#include "network/routing/services/vkd_account_routing.h"
#include "platform/errors/errors.h"

namespace client_data::account {

inline const network::routing::VKDAccountRouting& Routing() {
    const auto routing = network::routing::VKDAccountRouting::Default();
    if (routing == nullptr) throw platform::errors::InvalidOperationError("No host is set for the account service");
    return *routing;
}

}  // namespace client_data::account
