#pragma once
// The shop routing the shop cache and the shop requests send through.

#include <memory>

#include "network/routing/services/shop_routing.h"
#include "platform/errors/errors.h"

namespace client_data::shop::detail {

// The default routing; InvalidOperationError while no host is set.
inline std::shared_ptr<network::routing::ShopRouting> ShopRouting() {
    std::shared_ptr<network::routing::ShopRouting> routing = network::routing::ShopRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the shop service");
    return routing;
}

}  // namespace client_data::shop::detail
