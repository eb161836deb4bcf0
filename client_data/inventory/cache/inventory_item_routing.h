#pragma once
// The inventory-item routing the cached records fetch through.

#include <memory>

#include "network/routing/services/inventory_item_routing.h"
#include "platform/errors/errors.h"

namespace client_data::inventory::detail {

// The default routing; InvalidOperationError while no host is set.
inline std::shared_ptr<network::routing::InventoryItemRouting> InventoryItemRouting() {
    std::shared_ptr<network::routing::InventoryItemRouting> routing =
        network::routing::InventoryItemRouting::Default();
    if (!routing)
        throw platform::errors::InvalidOperationError(
            "No host is set for the inventory-item service");
    return routing;
}

}  // namespace client_data::inventory::detail
