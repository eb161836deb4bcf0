/*
 * Lets the user drop a booster card onto a player's token, and shows how many boosters are left. A
 * drop passes through the type checks and InteractableWithPlayer, then goes as a request to the
 * nearest IBoosterOwner above; success is announced and logged when the reply arrives. The booster
 * slot is separate: UpdateBooster picks one of three states and SetState applies it to the
 * widgets.
 */
#include "game/views/team/draggable/draggable_booster.h"

#include <typeinfo>

#include "common/logging/logger.h"
#include "engine/layout/layout_rect.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/views/team/draggable/draggable_player.h"
#include "game/views/team/draggable/draggable_player_slot.h"
#include "platform/text/format.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::team::draggable {

using game::toolkit::basics::Show;

// Refuses a booster that would have no effect: energy or morale already at MAX_VALUE, or healing
// for a player who is not injured. An unlisted card type fits nobody.
bool DraggableBooster::InteractableWithPlayer(const DraggablePlayer& token) const {
    switch (boosterCardType) {
        case BoosterCardType::ENERGY:
            return token.Energy() < MAX_VALUE;
        case BoosterCardType::MORALE:
            return token.Morale() < MAX_VALUE;
        case BoosterCardType::HEALING:
            return token.IsCurrentlyInjured();
        default:
            return false;
    }
}

DraggableBooster::SlotTypes DraggableBooster::InteractableSlotTypes() const { return {typeid(DraggablePlayerSlot)}; }

void DraggableBooster::OnSlotDrop(toolkit::drag::DraggableSlot& slot) {
    // Compares exact types, so a class derived from DraggablePlayerSlot is refused too. The check
    // of the held type below is what makes the static_cast valid.
    if (!IsDragged() || typeid(slot) != typeid(DraggablePlayerSlot)) return;
    toolkit::drag::Draggable* held = slot.CurrentDraggable();
    if (held == nullptr || typeid(*held) != typeid(DraggablePlayer)) return;
    const auto& token = static_cast<const DraggablePlayer&>(*held);
    if (!InteractableWithPlayer(token)) return;
    toolkit::drag::DraggableSlot* own = CurrentSlot();
    if (own != nullptr) {
        // Puts the card back at its own slot before the request goes out, so it does not wait at
        // the drop position for the reply.
        engine::LayoutRect::On(Object()).SetPivotWorldPosition(
            engine::LayoutRect::On(own->DraggableRoot()).PivotWorldPosition());
    }
    const engine::SceneObject& from = own != nullptr ? own->Object() : Object();
    IBoosterOwner* owner = from.GetComponentInParent<IBoosterOwner>();
    if (owner == nullptr) {
        common::logging::Logger::LogError("DraggableBooster - No booster owner above {0}", DescribeForLog());
        return;
    }
    // Copied so that the callback captures the value and not this object, which may be gone when
    // the reply comes.
    const BoosterCardType type = boosterCardType;
    owner->RequestUsePlayerBooster(type, token.playerGUID, [type](network::core::status::RequestStatus status) {
        if (!framework::core::status_policy::HandleRequestStatus(status, {})) {
            framework::core::debug::DebugWrapper::Log("Use Booster Failed");
            return;
        }
        if (const auto events = framework::core::app_events::EventManager::Instance()) {
            events->OnSuccessfulBooster.Trigger();
        }
        services::analytics::AnalyticsManager::LogUseBoosterEvent(type, false);
    });
}

void DraggableBoosterSlot::OnWake() {
    if (auto* button = shopButton.Get()) button->buttonCallback.Add(*this, [this] { OnShopClicked(); });
}

void DraggableBoosterSlot::UpdateBooster(std::int32_t availableBoosters, bool canUse) {
    // Returns before the text is set, so the old amount stays in the label, hidden with its
    // bubble.
    if (!canUse) {
        SetState(State::Inactive);
        return;
    }
    // With use allowed, 0 gives Shop and 3 gives Active.
    SetState(availableBoosters < 1 ? State::Shop : State::Active);
    if (auto* text = amountText.Get()) text->SetText(platform::text::ToText(availableBoosters));
}

// Shop shows the coin and enables the button, Active shows the icon and the draggable booster, and
// Inactive leaves just the icon. The bubble and the animation run in both Shop and Active.
void DraggableBoosterSlot::SetState(State state) {
    state_ = state;
    if (auto* button = shopButton.Get()) button->SetEnabled(state == State::Shop);
    Show(coinImage, state == State::Shop);
    Show(boosterIcon, state != State::Shop);
    if (auto* item = booster.Get()) item->Object().SetActive(state == State::Active);
    Show(counterBubble, state != State::Inactive);
    if (auto* driver = animationDriver.Get()) driver->SetEnabled(state != State::Inactive);
}

void DraggableBoosterSlot::OnShopClicked() {
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->TransitionToScene(framework::core::scene_type::SceneType::SHOP);
    }
}

}  // namespace game::views::team::draggable
