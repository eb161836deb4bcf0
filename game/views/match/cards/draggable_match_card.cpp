/*
 * Lets a hand card be dragged out, played and flown home. A drop on a player slot runs
 * OnDropCallback and sets waitBeforeReturning_; OnEndDrag then reads that flag to choose a delayed
 * or an immediate return, so the drop has to be handled before the drag ends. During the flight
 * the move hooks turn the card towards its slot's tilt.
 */
#include "game/views/match/cards/draggable_match_card.h"

#include <algorithm>
#include <typeinfo>

#include "game/toolkit/drag/drag_root.h"
#include "game/views/team/draggable/draggable_player_slot.h"
#include "platform/text/format.h"

namespace game::views::match::cards {

void MatchCardSlot::SetLocked(std::int32_t unlockLevel) {
    if (engine::SceneObject* icon = lockIcon.Get()) icon->SetActive(true);
    if (engine::TextLabel* text = unlockLevelText.Get()) text->SetText(platform::text::Format("ML {0}", unlockLevel));
}

void MatchCardSlot::SetUnlocked() {
    if (engine::SceneObject* icon = lockIcon.Get()) icon->SetActive(false);
    if (engine::TextLabel* text = unlockLevelText.Get()) text->SetText("");
}

DraggableMatchCard::SlotTypes DraggableMatchCard::InteractableSlotTypes() const {
    return {typeid(team::draggable::DraggablePlayerSlot)};
}

void DraggableMatchCard::OnBeginDrag(const engine::PointerEventData& pointer) {
    const toolkit::drag::DragRoot* root = Root();
    // Straightened only when the drag really begins.
    if (IsDraggable && root != nullptr && !root->HoldsObject()) rotation_ = 0.0F;
    Draggable::OnBeginDrag(pointer);
}

void DraggableMatchCard::OnSlotDrop(toolkit::drag::DraggableSlot& slot) {
    if (!IsDragged() || !CheckInteractableWith(slot)) return;
    if (OnDropCallback) OnDropCallback(Object(), CurrentSlot(), matchCardData_, [](bool) {});
    waitBeforeReturning_ = true;
}

void DraggableMatchCard::OnEndDrag(const engine::PointerEventData& /*pointer*/) {
    if (!EndDragging()) return;
    // Cleared as it is read, so the wait applies to this drop only and not to the next drag.
    const bool wait = waitBeforeReturning_;
    waitBeforeReturning_ = false;
    if (wait) {
        StartRoutine(ReturnToHand(this));
    } else {
        MoveToCurrentSlot();
    }
}

engine::Routine DraggableMatchCard::ReturnToHand(DraggableMatchCard* self) {
    co_await engine::WaitSeconds(RETURN_DELAY);
    // Checked after the wait, since the card may have lost its slot meanwhile.
    if (self->CurrentSlot() != nullptr) self->MoveToCurrentSlot();
}

void DraggableMatchCard::OnMoveToCurrentSlotUpdate() {
    const auto* slot = dynamic_cast<const MatchCardSlot*>(CurrentSlot());
    const float target = slot != nullptr ? slot->rotation : 0.0F;
    // For a slot tilted 5 degrees the card goes 0, 1, 2 and so on up to 5, then stays there;
    // negative tilts work the same way.
    rotation_ += std::clamp(target - rotation_, -MAX_TURN_PER_FRAME, MAX_TURN_PER_FRAME);
}

void DraggableMatchCard::OnMoveToCurrentSlotFinished() { rotation_ = 0.0F; }

}  // namespace game::views::match::cards
