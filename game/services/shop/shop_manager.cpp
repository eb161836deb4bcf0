#include "game/services/shop/shop_manager.h"

#include <utility>

#include "client_data/callbacks/callback_queue.h"

namespace game::services::shop {

namespace {
std::vector<StoreProduct> Products() {
    const auto source = StoreProductSourceBinding::Get();
    return source ? source->AvailableProducts() : std::vector<StoreProduct>();
}
std::vector<std::function<void(bool)>>& WaitingRefreshes() {
    static std::vector<std::function<void(bool)>> waiting;
    return waiting;
}

void FinishRefresh(bool success) {
    // A callback may start the next refresh.
    auto waiting = std::move(WaitingRefreshes());
    WaitingRefreshes().clear();
    for (auto& callback : waiting) {
        if (callback) callback(success);
    }
}
}  // namespace

void ShopManager::RefreshShop(std::function<void(bool success)> callback) {
    auto& waiting = WaitingRefreshes();
    const bool running = !waiting.empty();
    // An empty callback still marks the refresh as running.
    waiting.push_back(callback ? std::move(callback) : [](bool) {});
    if (running) return;
    client_data::callbacks::CallbackQueue::Enqueue(std::function<void(bool)>(&FinishRefresh), "RefreshShop", true);
}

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
