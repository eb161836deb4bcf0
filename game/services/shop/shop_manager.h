#pragma once
// The client services' side of the in-app store. The products come from the
// store product source that the platform's store binds; this desktop client
// binds none, so no product is available there.
//
// Main thread only.

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/singleton/binding.h"

namespace client_data::shop {
class ShopItemDataContainer;
}

namespace game::services::shop {

// A product of the in-app store as the shop screens show it.
struct StoreProduct {
    std::string id;
    std::string localizedPriceString;
    std::string isoCurrencyCode;
    double localizedPrice = 0.0;

    friend bool operator==(const StoreProduct&, const StoreProduct&) = default;
};

// The products the in-app store offers; bound once the store is ready.
class StoreProductSource {
public:
    virtual ~StoreProductSource() = default;
    // The products available now.
    virtual std::vector<StoreProduct> AvailableProducts() const = 0;
};
using StoreProductSourceBinding = common::singleton::Binding<const StoreProductSource>;

class ShopManager {
public:
    ShopManager() = delete;

    // The ids of the store's products that are available now; none without
    // a bound source.
    static std::set<std::string> AvailableProductIDs();
    // The store's product for `id` when the store is ready and the id is
    // available; otherwise false, with `product` left empty.
    static bool TryGetProduct(std::string_view id, StoreProduct& product);
    // Refreshes the store's products, then calls back with whether that
    // worked. One refresh at a time: a call while one runs joins its
    // callbacks. This client has no store to refresh: the answer is success,
    // in the next frame.
    static void RefreshShop(std::function<void(bool success)> callback);

    // The ad placement of the shop's rewarded videos.
    static constexpr const char* SHOP_AD_PLACEMENT = "Shop";

    // Buys the item the way it is paid for (seams in shop_purchase.h):
    // - WATCH_AD: a rewarded video first; bought only when it was shown and
    //   watched, else the error popup.
    // - an item whose id is an available store product: the store's purchase.
    // - REAL_MONEY without such a product: the error popup, nothing is sent.
    // - a cost below 1 at once, a higher one after the coin or cash
    //   confirmation, with game currency.
    // After a game-currency purchase the status policy (with the instant
    // cash exchange, which repeats the purchase) and 701's popup; offers
    // and packs are logged and finish the start-pack tutorial step; cash
    // reloads the cash exchanges; then an opened pack continues in pack
    // opening and any other purchase opens the inventory at its first item.
    static void BuyShopItem(const client_data::shop::ShopItemDataContainer& item);
};

}  // namespace game::services::shop
