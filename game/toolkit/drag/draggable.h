#pragma once
// Drag and drop: Draggable, the item that a pointer drags between slots
// (draggable_slot.h) over the scene's drag root (drag_root.h).
//
// Clicks and holds: pointer down sets IsHeld; a holdable item held for more
// than HOLD_DURATION_THRESHOLD seconds of frame time raises OnStartHold once;
// pointer up then raises OnEndHold, else OnClicked when the item is clickable
// and was not moved; a drag counts as a move.
//
// Dragging: a drag begins only when the item is draggable and its scene's
// drag root holds no object (another dragged or returning item): the item
// moves under the drag root and raises OnStartDrag, then follows the
// pointer. While dragged it lets hit-testing pass through it (its group does
// not catch input), so the pointer finds the slot and the items beneath. A
// slot dropped on passes itself to every item under the drag root
// (OnSlotDrop); at the drag's end the item returns to its current slot.
//
// The return (MoveToCurrentSlot): the item goes under the drag root as its
// last child (input blocked meanwhile when DisableInputWhileMovingToCurrentSlot)
// and each frame moves in the plane towards its slot's draggable root by
// (distance + 10) x frame time x MOVE_SPEED, never past it; within
// FINISH_DISTANCE it is placed in the slot, OnMoveToCurrentSlotFinished runs,
// the block goes and OnReturnedToSlot is raised. An item destroyed on the way
// ends the move and its block goes with it; an item whose slot is gone stops
// where it is. A hidden item is placed at once.
//
// CurrentSlot is found among the item's parents in its first frame, unless
// set before; that slot then refreshes its visuals.
//
// Main thread only.

#include <cstdint>
#include <typeindex>
#include <vector>

#include "engine/input/pointer_events.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/ui_event.h"

namespace game::toolkit::drag {

class DraggableSlot;
class DragRoot;

class Draggable : public engine::Component,
                  public engine::PointerDownHandler,
                  public engine::PointerUpHandler,
                  public engine::BeginDragHandler,
                  public engine::DragHandler,
                  public engine::EndDragHandler {
public:
    using SlotTypes = std::vector<std::type_index>;

    static constexpr float MOVE_SPEED = 10.0F;
    static constexpr double HOLD_DURATION_THRESHOLD = 0.2;
    static constexpr float FINISH_DISTANCE = 0.01F;

    // Scene flags.
    bool IsClickable = true;
    bool IsDraggable = true;
    bool IsHoldable = false;
    bool DisableInputWhileMovingToCurrentSlot = false;

    engine::UiEvent<> OnClicked{"Draggable.OnClicked"};
    engine::UiEvent<> OnStartDrag{"Draggable.OnStartDrag"};
    engine::UiEvent<> OnReturnedToSlot{"Draggable.OnReturnedToSlot"};
    engine::UiEvent<> OnStartHold{"Draggable.OnStartHold"};
    engine::UiEvent<> OnEndHold{"Draggable.OnEndHold"};

    ~Draggable() override = default;

    bool IsDragged() const noexcept { return dragged_; }
    bool IsHeld() const noexcept { return held_; }
    // Null when it has none or the slot is gone.
    DraggableSlot* CurrentSlot() const noexcept { return currentSlot_.Get(); }
    void SetCurrentSlot(DraggableSlot* slot);
    bool IsMovingToCurrentSlot() const noexcept;

    // True when the item names no slot kinds or the slot's exact type is among them.
    bool CheckInteractableWith(const DraggableSlot& slot) const;
    void MoveToCurrentSlot();
    void ReturnToSlot() { MoveToCurrentSlot(); }
    // Ends a drag without the return, for a listener that puts the items
    // back itself; false when it was not dragged.
    bool StopDragging() { return EndDragging(); }

    void OnPointerDown(const engine::PointerEventData& pointer) override;
    void OnPointerUp(const engine::PointerEventData& pointer) override;
    virtual SlotTypes InteractableSlotTypes() const { return {}; }
    void OnBeginDrag(const engine::PointerEventData& pointer) override;
    void OnDrag(const engine::PointerEventData& pointer) override;
    // When dragged, the slot is another and the item may interact with it:
    // SwapSlot.
    virtual void OnSlotDrop(DraggableSlot& slot);
    void OnEndDrag(const engine::PointerEventData& pointer) override;

protected:
    Draggable() = default;
    // A copy has the flags, not the slot, the state or the listeners.
    Draggable(const Draggable& other);

    // The slot's item, if any, takes this item's slot and flies there; this
    // item's slot becomes `slot`.
    void SwapSlot(DraggableSlot& slot);
    // Moves the item under `parent` as its last child and refreshes the
    // visuals of its current slot and of the slot it left.
    virtual void SetParentAndUpdateSlotVisuals(engine::SceneObject& parent);
    virtual void OnMoveToCurrentSlotUpdate() {}
    virtual void OnMoveToCurrentSlotFinished() {}

    // The drag root of the item's scene; null when it has none.
    DragRoot* Root() const;
    // The end of a drag without the return: clears the dragged mark and lets
    // the item catch input again; false when it was not dragged.
    bool EndDragging();

    void OnStart() override;
    void OnUpdate() override;

private:
    static engine::Routine Move(Draggable* self, bool blockInput);
    // Puts the item into its slot's draggable root and finishes the move.
    void Arrive(DraggableSlot& slot);
    void CatchInput(bool catchInput);

    engine::Handle<DraggableSlot> currentSlot_;
    bool slotChosen_ = false;
    bool dragged_ = false;
    bool held_ = false;
    bool moved_ = false;
    bool holdFired_ = false;
    double pressedAt_ = 0.0;
    bool blockedInput_ = true;
    engine::RoutineHandle move_;
};

}  // namespace game::toolkit::drag
