#include "game/services/shop/shop_manager.h"

#include <utility>

namespace game::services::shop {

namespace {
std::vector<StoreProduct> Products() {
    const auto source = StoreProductSourceBinding::Get();
    return source ? source->AvailableProducts() : std::vector<StoreProduct>();
}
}  // namespace

std::set<std::string> ShopManager::AvailableProductIDs() {
    std::set<std::string> ids;
    for (const StoreProduct& product : Products()) ids.insert(product.id);
    return ids;
}

bool ShopManager::TryGetProduct(std::string_view id, StoreProduct& product) {
    for (StoreProduct& offered : Products()) {
        if (offered.id == id) {
            product = std::move(offered);
            return true;
        }
    }
    product = StoreProduct();
    return false;
}

}  // namespace game::services::shop
