#pragma once
// The item viewer's data-layer requests as one set of replaceable
// functions. Unbound, each is the data layer's own request; a test binds
// scripted ones in their place. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client_data/inventory/requests/inventory_requests.h"
#include "common/singleton/binding.h"

namespace game::screens::rewards {

struct ItemViewerRequests {
    using Inventory = client_data::inventory::InventoryRequests;

    std::function<void(std::string, Inventory::CardCallback)> RequestGetCard;
    std::function<void(std::string, Inventory::PackCallback)> RequestGetCardPackInformation;
    std::function<void(Inventory::LongCallback)> RequestGetItemSellValue;
    std::function<void(std::string, std::int32_t, Inventory::TextCallback)> RequestSellItem;

    static ItemViewerRequests DataLayer();
    // The bound set, or the data layer's.
    static std::shared_ptr<const ItemViewerRequests> Current();
};

using ItemViewerRequestsBinding = common::singleton::Binding<const ItemViewerRequests>;

}  // namespace game::screens::rewards
