#include "game/screens/rewards_shop_inventory/shop_screen_requests.h"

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
    // The client services' purchase is not there yet: buying does nothing
    // until it is bound here.
    requests.BuyShopItem = [](const ShopItem&) {};
    return requests;
}

std::shared_ptr<const ShopScreenRequests> ShopScreenRequests::Current() {
    if (auto bound = ShopScreenRequestsBinding::Get()) return bound;
    static const auto dataLayer = std::make_shared<const ShopScreenRequests>(DataLayer());
    return dataLayer;
}

}  // namespace game::screens::rewards
