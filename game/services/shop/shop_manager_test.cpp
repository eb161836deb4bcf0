#include "game/services/shop/shop_manager.h"

#include <gtest/gtest.h>

namespace game::services::shop {
namespace {

TEST(ShopManager, WithoutAnInAppStoreNoProductIsAvailable) {
    EXPECT_TRUE(ShopManager::AvailableProductIDs().empty());
    StoreProduct product{"com.game.cash_1", "1,00 €", "EUR", 1.0};
    EXPECT_FALSE(ShopManager::TryGetProduct("com.game.cash_1", product));
    EXPECT_EQ(product, StoreProduct());
}

}  // namespace
}  // namespace game::services::shop
