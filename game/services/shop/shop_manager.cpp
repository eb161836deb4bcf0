#include "game/services/shop/shop_manager.h"

namespace game::services::shop {

std::set<std::string> ShopManager::AvailableProductIDs() { return {}; }

bool ShopManager::TryGetProduct(std::string_view /*id*/, StoreProduct& product) {
    product = StoreProduct();
    return false;
}

}  // namespace game::services::shop
