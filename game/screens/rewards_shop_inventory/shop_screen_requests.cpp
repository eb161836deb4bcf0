/*
 * Supplies the functions through which the shop screen asks for its data and buys items. One
 * function fills a set with the data layer's requests and the shop manager's purchase, and the
 * other returns the bound set or, without one, a shared data-layer set.
 */
#include "game/screens/rewards_shop_inventory/shop_screen_requests.h"

#include "game/services/shop/shop_manager.h"

namespace game::screens::rewards {

ShopScreenRequests ShopScreenRequests::DataLayer() {
    ShopScreenRequests requests;
    requests.RequestOAuthIdentifier = &Accounts::RequestOAuthIdentifier;
    requests.RequestGetStoreProducts = &Accounts::RequestGetStoreProducts;
    requests.RequestGetOffers = &Shop::RequestGetOffers;
    requests.RequestGetDeals = &Shop::RequestGetDeals;
    requests.RequestGetPacks = &Shop::RequestGetPacks;
    requests.RequestGetCoinExchanges = &Shop::RequestGetCoinExchanges;
    requests.RequestGetCashExchanges = &Shop::RequestGetCashExchanges;
    requests.RequestGetOfferState = &Shop::RequestGetOfferState;
    requests.RequestGetDailyState = &Shop::RequestGetDailyState;
    requests.RequestGetPackState = &Shop::RequestGetPackState;
    requests.RequestGetCoinState = &Shop::RequestGetCoinState;
    requests.RequestGetCashState = &Shop::RequestGetCashState;
    requests.RequestGetNextDealsChange = &Shop::RequestGetNextDealsChange;
    requests.RequestGetCardPackInformation = &Inventory::RequestGetCardPackInformation;
    requests.BuyShopItem = &services::shop::ShopManager::BuyShopItem;
    return requests;
}

std::shared_ptr<const ShopScreenRequests> ShopScreenRequests::Current() {
    // The binding is looked up on every call, so a new binding reaches the next caller, while a
    // caller that still holds the returned pointer keeps its old set alive.
    if (auto bound = ShopScreenRequestsBinding::Get()) return bound;
    // Created on the first unbound call and reused by later ones.
    static const auto dataLayer = std::make_shared<const ShopScreenRequests>(DataLayer());
    return dataLayer;
}

}  // namespace game::screens::rewards
