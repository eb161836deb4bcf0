#pragma once
// The inventory screen's data-layer requests as one set of replaceable
// functions. Unbound, each is the data layer's own request; a test binds
// scripted ones in their place. Main thread only.

#include <functional>
#include <memory>

#include "client_data/account/requests/account_requests.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "common/singleton/binding.h"

namespace game::screens::rewards {

struct InventoryScreenRequests {
    using Inventory = client_data::inventory::InventoryRequests;
    using Accounts = client_data::account::AccountRequests;
    template <class T>
    using List = std::function<void(Inventory::ListCallback<T>)>;

    std::function<void(Inventory::BoolCallback)> RequestGetInventoryOverflowEnabled;
    std::function<void(Inventory::IntCallback)> RequestGetInventoryLimit;
    std::function<void(Inventory::IntCallback)> RequestGetCardAmount;
    List<client_data::inventory::CardPackDataContainer> RequestGetCardPacks;
    std::function<void(Accounts::TextCallback)> RequestOAuthIdentifier;
    List<client_data::inventory::EnergyBoosterDataContainer> RequestGetEnergyBoosters;
    List<client_data::inventory::MoraleBoosterDataContainer> RequestGetMoraleBoosters;
    List<client_data::inventory::HealingBoosterDataContainer> RequestGetHealingBoosters;
    List<client_data::inventory::TrainingCardDataContainer> RequestGetTrainingCards;
    List<client_data::inventory::MatchCardDataContainer> RequestGetMatchCards;
    List<client_data::inventory::SpecialAbilityUpgradeCardDataContainer> RequestGetAbilityUpgradeCards;
    List<client_data::inventory::SpecialAbilityAssignCardDataContainer> RequestGetAbilityAssignCards;
    std::function<void(Inventory::StatusCallback)> RequestInvalidateMyInventoryCashe;

    static InventoryScreenRequests DataLayer();
    // The bound set, or the data layer's.
    static std::shared_ptr<const InventoryScreenRequests> Current();
};

using InventoryScreenRequestsBinding = common::singleton::Binding<const InventoryScreenRequests>;

}  // namespace game::screens::rewards
