#pragma once
// The shop screen's data-layer requests and its purchase, as one set of
// replaceable functions. Unbound, each is the data layer's own (the purchase
// the client services'); a test binds scripted ones in their place. Main
// thread only.

#include <functional>
#include <memory>
#include <string>

#include "client_data/account/requests/account_requests.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/shop/records/shop_item_data_container.h"
#include "client_data/shop/requests/shop_requests.h"
#include "common/singleton/binding.h"

namespace game::screens::rewards {

struct ShopScreenRequests {
    using Accounts = client_data::account::AccountRequests;
    using Shop = client_data::shop::ShopRequests;
    using Inventory = client_data::inventory::InventoryRequests;
    using ShopItem = client_data::shop::ShopItemDataContainer;

    std::function<void(Accounts::TextCallback)> RequestOAuthIdentifier;
    std::function<void(Accounts::ItemsCallback)> RequestGetStoreProducts;

    std::function<void(Shop::ItemsCallback)> RequestGetOffers;
    std::function<void(Shop::ItemsCallback)> RequestGetDeals;
    std::function<void(Shop::ItemsCallback)> RequestGetPacks;
    std::function<void(Shop::ItemsCallback)> RequestGetCoinExchanges;
    std::function<void(Shop::ItemsCallback)> RequestGetCashExchanges;

    std::function<void(Shop::StateCallback)> RequestGetOfferState;
    std::function<void(Shop::StateCallback)> RequestGetDailyState;
    std::function<void(Shop::StateCallback)> RequestGetPackState;
    std::function<void(Shop::StateCallback)> RequestGetCoinState;
    std::function<void(Shop::StateCallback)> RequestGetCashState;

    std::function<void(Shop::TimeCallback)> RequestGetNextDealsChange;
    std::function<void(std::string, Inventory::PackCallback)> RequestGetCardPackInformation;

    // Buys the item through the client services.
    std::function<void(const ShopItem&)> BuyShopItem;

    static ShopScreenRequests DataLayer();
    // The bound set, or the data layer's.
    static std::shared_ptr<const ShopScreenRequests> Current();
};

using ShopScreenRequestsBinding = common::singleton::Binding<const ShopScreenRequests>;

}  // namespace game::screens::rewards
