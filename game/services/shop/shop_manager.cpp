#include "game/services/shop/shop_manager.h"

#include <utility>

#include "engine/loop/routine.h"
#include "game/framework/core/app_events/event_manager.h"

namespace game::services::shop {

namespace {
std::vector<StoreProduct> Products() {
    const auto source = StoreProductSourceBinding::Get();
    return source ? source->AvailableProducts() : std::vector<StoreProduct>();
}
// The refresh that runs: its callers, and the answer's delivery.
struct Refresh {
    std::vector<std::function<void(bool)>> waiting;
    engine::RoutineHandle delivery;
};
Refresh& Running() {
    static Refresh refresh;
    return refresh;
}

void FinishRefresh(bool success) {
    // A callback may start the next refresh.
    Refresh& running = Running();
    auto waiting = std::exchange(running.waiting, {});
    running.delivery = {};
    for (auto& callback : waiting) {
        if (callback) callback(success);
    }
}
}  // namespace

void ShopManager::RefreshShop(std::function<void(bool success)> callback) {
    Refresh& running = Running();
    running.waiting.push_back(std::move(callback));
    // A delivery that was dropped with its host leaves the callers to the
    // next one.
    if (running.delivery.IsRunning()) return;
    const auto events = framework::core::app_events::EventManager::Instance();
    if (!events) {
        FinishRefresh(true);
        return;
    }
    running.delivery = events->InvokeDelayed([] { FinishRefresh(true); }, 0.0);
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
