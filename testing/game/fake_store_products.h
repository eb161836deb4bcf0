#pragma once
// The in-app store's products as a test lists them, bound as the store
// product source while it lives.

#include <utility>
#include <vector>

#include "game/services/shop/shop_manager.h"
#include "testing/engine/scoped_binding.h"

namespace test_kit::game {

class FakeStoreProducts final : public ::game::services::shop::StoreProductSource {
public:
    using StoreProduct = ::game::services::shop::StoreProduct;

    explicit FakeStoreProducts(std::vector<StoreProduct> products) : products_(std::move(products)) {}
    std::vector<StoreProduct> AvailableProducts() const override { return products_; }

private:
    std::vector<StoreProduct> products_;
};

using ScopedStoreProducts =
    test_kit::engine::ScopedBinding<const ::game::services::shop::StoreProductSource, FakeStoreProducts>;

}  // namespace test_kit::game
