#pragma once
// The client services' side of the in-app store. This desktop client has no
// in-app store, so no product is available; later this sits over the data
// layer's store seam.
//
// Main thread only.

#include <set>
#include <string>
#include <string_view>

namespace game::services::shop {

// A product of the in-app store as the shop screens show it.
struct StoreProduct {
    std::string id;
    std::string localizedPriceString;
    std::string isoCurrencyCode;
    double localizedPrice = 0.0;

    friend bool operator==(const StoreProduct&, const StoreProduct&) = default;
};

class ShopManager {
public:
    ShopManager() = delete;

    // The ids of the store's products that are available now.
    static std::set<std::string> AvailableProductIDs();
    // The store's product for `id` when the store is ready and the id is
    // available; otherwise false, with `product` left empty.
    static bool TryGetProduct(std::string_view id, StoreProduct& product);
};

}  // namespace game::services::shop
