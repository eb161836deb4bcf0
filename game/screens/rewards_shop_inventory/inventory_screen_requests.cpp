/*
 * Fills the inventory screen's request set with the data layer's static functions and decides
 * which set a caller gets. A bound set comes first; with none bound, callers share one data-layer
 * set. The choice is made anew on each call of Current, so a binding made or undone later counts
 * from the next call on.
 */
#include "game/screens/rewards_shop_inventory/inventory_screen_requests.h"

namespace game::screens::rewards {

InventoryScreenRequests InventoryScreenRequests::DataLayer() {
    InventoryScreenRequests requests;
    requests.RequestGetInventoryOverflowEnabled = &Inventory::RequestGetInventoryOverflowEnabled;
    requests.RequestGetInventoryLimit = &Inventory::RequestGetInventoryLimit;
    requests.RequestGetCardAmount = &Inventory::RequestGetCardAmount;
    requests.RequestGetCardPacks = &Inventory::RequestGetCardPacks;
    requests.RequestOAuthIdentifier = &Accounts::RequestOAuthIdentifier;
    requests.RequestGetEnergyBoosters = &Inventory::RequestGetEnergyBoosters;
    requests.RequestGetMoraleBoosters = &Inventory::RequestGetMoraleBoosters;
    requests.RequestGetHealingBoosters = &Inventory::RequestGetHealingBoosters;
    requests.RequestGetTrainingCards = &Inventory::RequestGetTrainingCards;
    requests.RequestGetMatchCards = &Inventory::RequestGetMatchCards;
    requests.RequestGetAbilityUpgradeCards = &Inventory::RequestGetAbilityUpgradeCards;
    requests.RequestGetAbilityAssignCards = &Inventory::RequestGetAbilityAssignCards;
    requests.RequestInvalidateMyInventoryCashe = &Inventory::RequestInvalidateMyInventoryCashe;
    return requests;
}

std::shared_ptr<const InventoryScreenRequests> InventoryScreenRequests::Current() {
    if (auto bound = InventoryScreenRequestsBinding::Get()) return bound;
    // Built once, on the first call that finds nothing bound, and then shared; a caller's pointer
    // keeps its set alive through a later Bind.
    static const auto dataLayer = std::make_shared<const InventoryScreenRequests>(DataLayer());
    return dataLayer;
}

}  // namespace game::screens::rewards
