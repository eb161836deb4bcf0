#pragma once
// InventoryCardObjectPools: the card views of a screen that lists many
// cards (the inventory, pack opening, season-pass details, match-card
// selection, training details): one object pool per card kind, each under
// its own layout area, that shows a list of card records as one view per
// stack of identical cards with the stack's count on it.
//
//   pools.SetupAndGet(boosters);  // 14 equal energy boosters: one view, 14
//
// Only the kinds the component lists get a pool; a record of another kind
// is skipped. Filling a concrete record type resets only that kind's pool,
// so a screen can fill its kinds one after another; a list of the common
// record interface resets every pool.
//
// The views stay owned by the pools: a reset hides them for the next
// set-up, nothing destroys them. Main thread only.

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "client_data/inventory/records/card_data_containers.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/cards/card_merger.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/views/cards/inventory_card_base.h"

namespace game::views::cards {

// The record types a pool set-up takes: the concrete kinds the screens
// fill, and the common interface for mixed lists.
template <class T>
concept PooledCardRecord =
    std::same_as<T, ICardDataContainer> || std::same_as<T, client_data::inventory::EnergyBoosterDataContainer> ||
    std::same_as<T, client_data::inventory::MoraleBoosterDataContainer> ||
    std::same_as<T, client_data::inventory::HealingBoosterDataContainer> ||
    std::same_as<T, client_data::inventory::MatchCardDataContainer> ||
    std::same_as<T, client_data::inventory::TrainingCardDataContainer> ||
    std::same_as<T, client_data::inventory::SpecialAbilityAssignCardDataContainer> ||
    std::same_as<T, client_data::inventory::SpecialAbilityUpgradeCardDataContainer>;

class InventoryCardObjectPools final : public engine::Component {
public:
    using ObjectPool = toolkit::pools::ObjectPool;
    using Settings = InventoryCardBase::Settings;
    // Each kind's layout area, in the scene's order.
    using PoolTransforms = std::vector<std::pair<InventoryCardType, engine::Handle<engine::SceneObject>>>;

    // What the scene sets.
    struct Arguments {
        PoolTransforms cardObjectPoolTransforms;
        // The size looked up per kind when no templateObject is given.
        TemplateType templateType = TemplateType::BIG;
        // When set, every kind's pool copies this one template.
        engine::Handle<engine::SceneObject> templateObject;
        bool initOnAwake = true;
        bool useOldTemplates = true;
    };

    explicit InventoryCardObjectPools(Arguments arguments) : arguments_(std::move(arguments)) {}

    // A new, empty pool for each listed kind that has a template (no
    // instance made in advance, the parent's child order left alone).
    // Instances of earlier pools stay where they are.
    void Init();

    // The pool of the record class's kind; false when the class has no
    // kind or its kind no pool.
    bool TryGetObjectPool(std::type_index cardType, ObjectPool*& objectPool);

    // One filled view per stack of equal cards, in the order of each
    // stack's first card; records of kinds without a pool are skipped.
    template <PooledCardRecord T>
    std::vector<InventoryCardBase*> SetupAndGet(const std::vector<std::shared_ptr<const T>>& cards,
                                                const Settings& settings = {});
    template <PooledCardRecord T>
    void Setup(const std::vector<std::shared_ptr<const T>>& cards, const Settings& settings = {}) {
        SetupAndGet(cards, settings);
    }

    // The next view of the pool of `card`'s detailed kind; null when that
    // kind has no pool.
    InventoryCardBase* GetCardOfType(const InventoryCardBase& card);
    // Resets every pool and looks each view's own class up as a record
    // class, which never finds a pool: the list comes back empty.
    std::vector<InventoryCardBase*> CopyAndGet(const std::vector<InventoryCardBase*>& cards);
    // Hides every instance of every pool; each hands out from its first again.
    void ResetAll();
    // The instances of all pools, used or not.
    std::int32_t Count() const;

protected:
    void OnWake() override;

private:
    // A record class's view from its pool, filled with the stack.
    InventoryCardBase* Fill(const Card& card, std::int32_t amount, const Settings& settings);

    Arguments arguments_;
    std::map<InventoryCardType, ObjectPool> objectPools_;
};

template <PooledCardRecord T>
std::vector<InventoryCardBase*> InventoryCardObjectPools::SetupAndGet(
    const std::vector<std::shared_ptr<const T>>& cards, const Settings& settings) {
    ObjectPool* own = nullptr;
    if (TryGetObjectPool(typeid(T), own)) {
        own->ResetPooledObjects();
    } else {
        ResetAll();
    }
    std::vector<InventoryCardBase*> views;
    for (const auto& [card, amount] : framework::core::cards::CardMerger::Merge(cards)) {
        if (InventoryCardBase* view = Fill(card, amount, settings)) views.push_back(view);
    }
    return views;
}

}  // namespace game::views::cards
