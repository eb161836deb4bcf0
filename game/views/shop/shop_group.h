#pragma once
// ShopGroup: one row of the shop, a pool of slots made from one template
// (each carrying an IShopListItem), with the gradient behind it and a state:
// enabled, disabled under the lock overlay, or hidden. The overlay is kept
// last among its siblings so it is drawn over the slots.
//
// Setup and GetShopListItem take slots in order after a Reset; Item and
// Count refer to the slots taken since. ForceDisabled hides the group,
// whatever its state, until it is lifted.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/layout/layout_system.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/toolkit/color/vkd_gradient.h"
#include "game/toolkit/gradient/gradient_mesh_effect.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/views/shop/shop_list_item.h"

namespace client_data::values {
class RotatedGradient;
}

namespace game::views::shop {

enum class ShopState : std::int32_t { ENABLED = 0, DISABLED = 1, HIDDEN = 2 };

class ShopGroup final : public engine::CopyableComponent<ShopGroup>, public engine::RectSizeObserver {
public:
    // Scene data.
    std::int32_t preInitiatedObjects = 0;
    engine::Handle<engine::SceneObject> shopListItemTemplate;
    engine::Handle<engine::SceneObject> lockObject;
    engine::Handle<engine::SceneObject> shopListRoot;
    // A gradient effect takes the colours and the rotation; a shop offer
    // background its two blends.
    engine::Handle<toolkit::gradient::GradientMeshEffect> backgroundGradient;
    bool changeElementSize = false;

    ShopGroup() = default;
    // A copy has the scene data and the state; it makes its own pool.
    ShopGroup(const ShopGroup& other);

    // The list item of the slot taken `index`-th since the last reset; null
    // outside 0 to Count() - 1.
    IShopListItem* Item(int index) const;
    int Count() const noexcept { return pool_.UsedObjectCount(); }
    // More than `threshold` children under the slot root (every made slot
    // and any other child, the lock overlay included).
    bool IsInitialized(int threshold) const;

    void ApplyBackgroundGradient(const client_data::values::RotatedGradient& gradient);
    void ApplyBackgroundGradient(const toolkit::color::VKDGradient& gradient);

    void ForceDisabled(bool disabled);
    void SetState(ShopState shopState);
    ShopState CurrentState() const noexcept { return currentState_; }
    bool IsForceDisabled() const noexcept { return forceDisabled_; }

    void Reset();
    std::vector<IShopListItem*> Setup(int shopItemCount);
    IShopListItem* GetShopListItem();

    void OnRectSizeChanged() override;

protected:
    void OnWake() override;

private:
    toolkit::pools::ObjectPool& Pool();
    // Every slot root child with a layout size takes the group's width.
    void ApplyWidths();
    void MoveLockLast();
    void AfterTaking();

    toolkit::pools::ObjectPool pool_;
    ShopState currentState_ = ShopState::ENABLED;
    bool forceDisabled_ = false;
};

}  // namespace game::views::shop
