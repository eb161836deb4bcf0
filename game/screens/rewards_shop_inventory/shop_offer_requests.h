#pragma once
// The special offer popup's data-layer requests as one set of replaceable
// functions. Unbound, each is the data layer's own; a test binds scripted
// ones in their place. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/shop/requests/shop_requests.h"
#include "common/singleton/binding.h"

namespace game::screens::rewards {

struct ShopOfferRequests {
    using Shop = client_data::shop::ShopRequests;
    using Inventory = client_data::inventory::InventoryRequests;

    std::function<void(Shop::ItemCallback)> RequestGetSpecialOffer;
    std::function<void(std::string, Shop::ItemCallback)> RequestGetOffer;
    std::function<void(std::string, Inventory::PackCallback)> RequestGetCardPackInformation;

    static ShopOfferRequests DataLayer();
    // The bound set, or the data layer's.
    static std::shared_ptr<const ShopOfferRequests> Current();
};

using ShopOfferRequestsBinding = common::singleton::Binding<const ShopOfferRequests>;

}  // namespace game::screens::rewards
