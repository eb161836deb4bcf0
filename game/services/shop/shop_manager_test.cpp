/*
 * Runs ShopManager without a store, with a scripted one and with refreshes delivered by a headless
 * engine. The refresh state is static and outlives each engine, so the refresh tests end only when
 * their callbacks have been answered; one left waiting would be called in a later test.
 */
#include "game/services/shop/shop_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/framework/core/app_events/event_manager.h"
#include "testing/engine/headless_engine.h"

#include "testing/game/fake_store_products.h"

namespace game::services::shop {
namespace {

TEST(ShopManager, WithoutAnInAppStoreNoProductIsAvailable) {
    EXPECT_TRUE(ShopManager::AvailableProductIDs().empty());
    // Filled in beforehand, so the comparison below proves that a miss clears the caller's
    // product.
    StoreProduct product{"com.game.cash_1", "1,00 €", "EUR", 1.0};
    EXPECT_FALSE(ShopManager::TryGetProduct("com.game.cash_1", product));
    EXPECT_EQ(product, StoreProduct());
}

TEST(ShopManager, TheBoundStoreOffersItsProductsUntilItGoes) {
    const StoreProduct cash{"com.game.cash_1", "1,00 €", "EUR", 1.0};
    const StoreProduct coins{"com.game.coins_5", "4,99 €", "EUR", 4.99};
    {
        const test_kit::game::ScopedStoreProducts store(std::vector<StoreProduct>{cash, coins});
        EXPECT_EQ(ShopManager::AvailableProductIDs(), (std::set<std::string>{"com.game.cash_1", "com.game.coins_5"}));
        StoreProduct product;
        EXPECT_TRUE(ShopManager::TryGetProduct("com.game.coins_5", product));
        EXPECT_EQ(product, coins);
        EXPECT_FALSE(ShopManager::TryGetProduct("com.game.gems", product));
        EXPECT_EQ(product, StoreProduct());
    }
    EXPECT_TRUE(ShopManager::AvailableProductIDs().empty());
    StoreProduct product;
    EXPECT_FALSE(ShopManager::TryGetProduct("com.game.cash_1", product));
}

TEST(ShopManager, ARefreshAnswersSuccessInALaterFrameAndLaterCallersJoinTheRunningOne) {
    test_kit::engine::HeadlessEngine engine;
    // RefreshShop delivers through the EventManager's delayed call; without this component it
    // would answer inside the call.
    engine.BaseScene().CreateObject("Managers").AddComponent<framework::core::app_events::EventManager>();
    std::vector<std::string> answers;
    ShopManager::RefreshShop([&](bool success) { answers.push_back(success ? "first" : "first failed"); });
    ShopManager::RefreshShop([&](bool success) { answers.push_back(success ? "second" : "second failed"); });
    EXPECT_TRUE(answers.empty());
    // Waiting for one answer is enough, as a single delivery calls all waiting callbacks in the
    // order they joined.
    ASSERT_TRUE(engine.RunUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "second"}));
    // Over: the next call is a refresh of its own.
    ShopManager::RefreshShop([&](bool) { answers.push_back("third"); });
    EXPECT_EQ(answers.size(), 2U);
    ASSERT_TRUE(engine.RunUntil([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers.back(), "third");
}

TEST(ShopManager, ARefreshWhoseDeliveryWasDroppedIsAnsweredByTheNextOne) {
    // Declared outside the engine's block because the waiting callback refers to it after the
    // engine is gone.
    std::vector<std::string> answers;
    {
        test_kit::engine::HeadlessEngine engine;
        engine.BaseScene().CreateObject("Managers").AddComponent<framework::core::app_events::EventManager>();
        // No frame runs before the engine is destroyed, so the delivery is lost while the callback
        // stays in the static waiting list.
        ShopManager::RefreshShop([&](bool) { answers.push_back("dropped"); });
    }
    // Without an event manager the answer comes at once, for both.
    ShopManager::RefreshShop([&](bool) { answers.push_back("next"); });
    EXPECT_EQ(answers, (std::vector<std::string>{"dropped", "next"}));
}

}  // namespace
}  // namespace game::services::shop
