#pragma once
// The hand of a live match: DraggableMatchCard, a match card the user drags
// out of the hand onto the pitch to play it, and MatchCardSlot, one hand
// position, locked until a manager level.
//
// A hand card acts only when dropped on a DraggablePlayerSlot (the live
// screen's drop area carries one): it then hands itself to its drop action
// (the match-cards controller, which plays the card and destroys it) and
// waits RETURN_DELAY seconds before flying back to its hand slot, so a card
// that was played is gone before it would return. Released anywhere else it
// flies back at once. It never changes slots.
//
// The engine draws no rotation: Rotation is the card's tilt in degrees
// relative to its parent. In its hand slot it is 0 (the card takes the
// slot's tilt, MatchCardSlot::rotation); a drag straightens it under the
// drag root, and on the way home it turns towards the slot's tilt by at most
// MAX_TURN_PER_FRAME degrees a frame, back to 0 once in the slot.
//
// Main thread only.

#include <cstdint>
#include <functional>

#include "client_data/match/live/live_match_card_records.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/drag/draggable.h"
#include "game/toolkit/drag/draggable_slot.h"

namespace game::views::match::cards {

using LiveMatchCardDataContainer = client_data::match::live::LiveMatchCardDataContainer;

class MatchCardSlot final : public engine::CopyableComponent<MatchCardSlot, toolkit::drag::DraggableSlot> {
public:
    // Scene data.
    engine::Handle<engine::SceneObject> lockIcon;
    engine::Handle<engine::TextLabel> unlockLevelText;
    // The tilt of a card resting in this position, in degrees.
    float rotation = 0.0F;

    // The lock and "ML <level>".
    void SetLocked(std::int32_t unlockLevel);
    // No lock, no text.
    void SetUnlocked();
};

class DraggableMatchCard final : public engine::CopyableComponent<DraggableMatchCard, toolkit::drag::Draggable> {
public:
    static constexpr double RETURN_DELAY = 0.5;
    static constexpr float MAX_TURN_PER_FRAME = 1.0F;

    // The card's own object, the hand slot it came from, its data, and an
    // action to call when done (unused by the card).
    using DropCallback = std::function<void(engine::SceneObject& card, toolkit::drag::DraggableSlot* slot,
                                            const LiveMatchCardDataContainer& data, std::function<void(bool)> done)>;

    DropCallback OnDropCallback;

    const LiveMatchCardDataContainer& MatchCardData() const noexcept { return matchCardData_; }
    void SetMatchCardData(LiveMatchCardDataContainer data) { matchCardData_ = std::move(data); }

    float Rotation() const noexcept { return rotation_; }
    void SetRotation(float degrees) noexcept { rotation_ = degrees; }

    SlotTypes InteractableSlotTypes() const override;
    void OnBeginDrag(const engine::PointerEventData& pointer) override;
    void OnSlotDrop(toolkit::drag::DraggableSlot& slot) override;
    void OnEndDrag(const engine::PointerEventData& pointer) override;

protected:
    void OnMoveToCurrentSlotUpdate() override;
    void OnMoveToCurrentSlotFinished() override;

private:
    static engine::Routine ReturnToHand(DraggableMatchCard* self);

    LiveMatchCardDataContainer matchCardData_;
    bool waitBeforeReturning_ = false;
    float rotation_ = 0.0F;
};

}  // namespace game::views::match::cards
