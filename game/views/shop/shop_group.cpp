/*
 * Hands out list items from a pool of slots and shows, hides or locks the group around them. The
 * pool is built by the first Pool() call that finds both the template and the slot root set. Both
 * ways of taking slots end in AfterTaking, which puts the new children in line with the group's
 * width and the lock's place. The stored state and the force flag meet in SetState, which alone
 * switches the group and its lock on or off.
 */
#include "game/views/shop/shop_group.h"

#include "client_data/values/display_records.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/views/shop/shop_offer_ui_background.h"

namespace game::views::shop {

// pool_ is left out of the list, so it starts undefined and the copy's first Pool() call builds
// one. A new scene field must be added here by hand to reach copies.
ShopGroup::ShopGroup(const ShopGroup& other)
    : CopyableComponent(other),
      preInitiatedObjects(other.preInitiatedObjects),
      shopListItemTemplate(other.shopListItemTemplate),
      lockObject(other.lockObject),
      shopListRoot(other.shopListRoot),
      backgroundGradient(other.backgroundGradient),
      changeElementSize(other.changeElementSize),
      currentState_(other.currentState_),
      forceDisabled_(other.forceDisabled_) {}

void ShopGroup::OnWake() { Pool(); }

toolkit::pools::ObjectPool& ShopGroup::Pool() {
    if (!pool_.IsDefined() && !shopListItemTemplate.IsEmpty() && !shopListRoot.IsEmpty()) {
        pool_ = toolkit::pools::ObjectPool(shopListItemTemplate.Get(), shopListRoot.Get(), preInitiatedObjects);
    }
    return pool_;
}

IShopListItem* ShopGroup::Item(int index) const {
    // Bounded by the slots taken, not the slots made: with three made and two taken, index 2 gives
    // null.
    if (index < 0 || index >= Count()) return nullptr;
    engine::SceneObject* slot = pool_.PooledObjects()[static_cast<std::size_t>(index)].Get();
    return slot != nullptr ? slot->GetComponent<IShopListItem>() : nullptr;
}

bool ShopGroup::IsInitialized(int threshold) const {
    const engine::SceneObject* root = shopListRoot.Get();
    // The cast keeps the comparison signed, so a threshold of -1 is exceeded even by an empty
    // root.
    return root != nullptr && static_cast<long long>(root->ChildCount()) > threshold;
}

void ShopGroup::ApplyBackgroundGradient(const client_data::values::RotatedGradient& gradient) {
    ApplyBackgroundGradient(toolkit::color::VKDGradient(gradient));
}

void ShopGroup::ApplyBackgroundGradient(const toolkit::color::VKDGradient& gradient) {
    toolkit::gradient::GradientMeshEffect* effect = backgroundGradient.Get();
    if (effect == nullptr) return;
    if (auto* plain = dynamic_cast<toolkit::gradient::GradientEffect*>(effect)) plain->SetGradient(gradient);
    if (auto* offer = dynamic_cast<ShopOfferUIBackground*>(effect)) {
        offer->ApplyFirstBlendGradient(gradient);
        offer->ApplySecondBlendGradient(gradient);
    }
}

void ShopGroup::ForceDisabled(bool disabled) {
    forceDisabled_ = disabled;
    // Runs the stored state through SetState again, so lifting the force from a hidden group
    // leaves it hidden.
    SetState(currentState_);
}

void ShopGroup::SetState(ShopState shopState) {
    // Stored before the early returns, so a state set under the force is there when the force is
    // lifted.
    currentState_ = shopState;
    // The lock keeps its last setting while the group is hidden.
    if (forceDisabled_ || shopState == ShopState::HIDDEN) {
        Object().SetActive(false);
        return;
    }
    if (shopState != ShopState::DISABLED && shopState != ShopState::ENABLED) return;
    Object().SetActive(true);
    if (engine::SceneObject* lock = lockObject.Get()) lock->SetActive(shopState == ShopState::DISABLED);
}

void ShopGroup::Reset() { Pool().ResetPooledObjects(); }

std::vector<IShopListItem*> ShopGroup::Setup(int shopItemCount) {
    Reset();
    std::vector<IShopListItem*> items;
    for (int index = 0; index < shopItemCount; ++index) {
        engine::SceneObject* slot = Pool().GetPooledObject();
        // A null is kept in the list, so the result has one entry per requested item.
        items.push_back(slot != nullptr ? slot->GetComponent<IShopListItem>() : nullptr);
    }
    AfterTaking();
    return items;
}

IShopListItem* ShopGroup::GetShopListItem() {
    engine::SceneObject* slot = Pool().GetPooledObject();
    AfterTaking();
    return slot != nullptr ? slot->GetComponent<IShopListItem>() : nullptr;
}

void ShopGroup::OnRectSizeChanged() {
    if (changeElementSize) ApplyWidths();
}

void ShopGroup::AfterTaking() {
    // New slots need the width here, since the size callback answers only to changes of the
    // group's own size.
    if (changeElementSize) ApplyWidths();
    MoveLockLast();
}

void ShopGroup::ApplyWidths() {
    engine::SceneObject* root = shopListRoot.Get();
    const auto* own = GetComponent<engine::LayoutRect>();
    if (root == nullptr || own == nullptr) return;
    const float width = own->Width();
    for (engine::SceneObject* child : root->Children()) {
        if (auto* size = child->GetComponent<engine::LayoutSize>()) size->SetPreferredWidth(width);
    }
}

void ShopGroup::MoveLockLast() {
    engine::SceneObject* lock = lockObject.Get();
    if (lock == nullptr || lock->Parent() == nullptr) return;
    // The lock is itself a child here, so the count is at least 1: with three slots and the lock,
    // it moves to index 3.
    lock->SetIndexInParent(lock->Parent()->ChildCount() - 1);
}

}  // namespace game::views::shop
