/*
 * Keeps one object pool per card kind and lends out card views from them. Init builds the pools
 * from the scene's arguments; until it has run, look-ups fail and no view is handed out. A
 * record's class leads to its kind and the kind to its pool, from which Fill takes a view and runs
 * its record set-up. Views count as used until a reset, so callers reset before they fill a new
 * list.
 */
#include "game/views/cards/inventory_card_object_pools.h"

#include "game/shell/game_utilities/vkd_utilities.h"
#include "game/shell/references/template_reference_manager.h"

namespace game::views::cards {

using shell::game_utilities::VKDUtilities;
using shell::references::TemplateReferenceManager;
using toolkit::pools::ChildHierarchyModifier;

void InventoryCardObjectPools::OnWake() {
    if (arguments_.initOnAwake) Init();
}

void InventoryCardObjectPools::Init() {
    const auto templates = TemplateReferenceManager::Instance();
    for (const auto& [kind, parent] : arguments_.cardObjectPoolTransforms) {
        // A shared template goes first, and the manager is then not needed at all. Without one, a
        // missing manager or an unknown kind skips just this entry.
        engine::Handle<engine::SceneObject> found = arguments_.templateObject;
        if (found.IsEmpty()) {
            if (templates.IsEmpty()) continue;
            const bool known = arguments_.useOldTemplates
                                   ? templates->TryGetOldTemplate(kind, arguments_.templateType, found)
                                   : templates->TryGetTemplate(kind, arguments_.templateType, found);
            if (!known) continue;
        }
        if (found.IsEmpty() || parent.IsEmpty()) continue;
        // A kind listed twice ends with the later area's pool. On a second Init the new pool
        // replaces the old one under the same key, while a kind skipped this time keeps the pool
        // it had.
        objectPools_.insert_or_assign(kind, ObjectPool(found.Get(), parent.Get(), 0, ChildHierarchyModifier::DEFAULT));
    }
}

bool InventoryCardObjectPools::TryGetObjectPool(std::type_index cardType, ObjectPool*& objectPool) {
    InventoryCardType kind{};
    if (!VKDUtilities::TryGetInventoryType(cardType, kind)) return false;
    const auto pool = objectPools_.find(kind);
    if (pool == objectPools_.end()) return false;
    // Written on success alone. The pointer stays good while the component lives, since map
    // elements do not move and none is erased.
    objectPool = &pool->second;
    return true;
}

InventoryCardBase* InventoryCardObjectPools::Fill(const Card& card, std::int32_t amount, const Settings& settings) {
    ObjectPool* pool = nullptr;
    // Takes the record's dynamic class, so a list of the common interface still reaches the pool
    // of each concrete kind.
    if (!TryGetObjectPool(typeid(*card), pool)) return nullptr;
    auto* view = pool->GetPooledObject<InventoryCardBase>();
    if (view != nullptr) view->Setup(card, amount, settings);
    return view;
}

InventoryCardBase* InventoryCardObjectPools::GetCardOfType(const InventoryCardBase& card) {
    // Goes by the view's field, not its class, and resets nothing, so views in use stay in use.
    // The result is not filled yet.
    const auto pool = objectPools_.find(card.DetailedInventoryCardType);
    if (pool == objectPools_.end()) return nullptr;
    return pool->second.GetPooledObject<InventoryCardBase>();
}

std::vector<InventoryCardBase*> InventoryCardObjectPools::CopyAndGet(const std::vector<InventoryCardBase*>& cards) {
    ResetAll();
    std::vector<InventoryCardBase*> copies;
    for (const InventoryCardBase* card : cards) {
        ObjectPool* pool = nullptr;
        if (card == nullptr || !TryGetObjectPool(typeid(*card), pool)) continue;
        if (auto* copy = pool->GetPooledObject<InventoryCardBase>()) copies.push_back(copy);
    }
    return copies;
}

void InventoryCardObjectPools::ResetAll() {
    for (auto& [kind, pool] : objectPools_) pool.ResetPooledObjects();
}

std::int32_t InventoryCardObjectPools::Count() const {
    std::size_t count = 0;
    for (const auto& [kind, pool] : objectPools_) count += pool.PooledObjects().size();
    return static_cast<std::int32_t>(count);
}

}  // namespace game::views::cards
