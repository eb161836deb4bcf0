#pragma once
// DraggableBooster: a booster card (energy, morale or healing) that the user
// drags onto a player token to use it, and DraggableBoosterSlot, its slot
// with the number of boosters left or a shop button.
//
// A booster acts on a drop only when it is being dragged onto exactly a
// DraggablePlayerSlot holding exactly a DraggablePlayer it can be used on
// (InteractableWithPlayer); it then jumps back to its own slot's place and
// asks its owner, the nearest IBoosterOwner above its slot (the screen's
// controller, which sends the request through its request doors), to use one
// booster on the player. The answer goes through the central status policy:
// accepted, the event manager's OnSuccessfulBooster is raised and the use is
// logged to the analytics; refused, "Use Booster Failed" is logged and the
// token stays as it was.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/drag/draggable.h"
#include "game/toolkit/drag/draggable_slot.h"
#include "network/core/enums/inventory_item.h"
#include "network/core/status/request_status.h"

namespace game::views::team::draggable {

class DraggablePlayer;

using BoosterCardType = ::Enum::Services::InventoryItem::BoosterCardType;

// What a booster asks of the screen that shows it, implemented by the
// screen's controller: one booster of the type used on the player
// (InventoryRequests::RequestUsePlayerBooster through UnhandledDataRequest),
// answering the request's status.
class IBoosterOwner {
public:
    using StatusCallback = std::function<void(network::core::status::RequestStatus)>;

    virtual void RequestUsePlayerBooster(BoosterCardType boosterCardType, std::string targetGUID,
                                         StatusCallback callback) = 0;

protected:
    ~IBoosterOwner() = default;
};

class DraggableBooster final : public engine::CopyableComponent<DraggableBooster, toolkit::drag::Draggable> {
public:
    static constexpr std::int32_t MAX_VALUE = 100;

    // Scene data.
    BoosterCardType boosterCardType = BoosterCardType::DEFAULT;

    // ENERGY below full energy, MORALE below full morale, HEALING an injured
    // token; DEFAULT never.
    bool InteractableWithPlayer(const DraggablePlayer& token) const;

    SlotTypes InteractableSlotTypes() const override;
    void OnSlotDrop(toolkit::drag::DraggableSlot& slot) override;
};

class DraggableBoosterSlot final : public engine::CopyableComponent<DraggableBoosterSlot, toolkit::drag::DraggableSlot> {
public:
    enum class State : std::int32_t { Inactive = 0, Active = 1, Shop = 2 };

    // Scene data.
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> shopButton;
    engine::Handle<engine::SceneObject> coinImage;
    engine::Handle<engine::SceneObject> boosterIcon;
    engine::Handle<DraggableBooster> booster;
    engine::Handle<engine::SceneObject> counterBubble;
    engine::Handle<engine::TextLabel> amountText;
    engine::Handle<engine::Animator> animationDriver;

    // Without `canUse` Inactive, the amount left as it was; otherwise Shop
    // below one booster, else Active, and the amount shows the number.
    void UpdateBooster(std::int32_t availableBoosters, bool canUse);
    // Inactive: only the booster icon. Active: the icon, the booster and the
    // counter, animated. Shop: the usable shop button, the coin and the
    // counter, animated.
    void SetState(State state);
    State CurrentState() const noexcept { return state_; }
    // Opens the shop.
    void OnShopClicked();

protected:
    void OnWake() override;

private:
    State state_ = State::Inactive;
};

}  // namespace game::views::team::draggable
