/*
 * Turns pointer events into clicks, holds, drags and a per-frame flight back to a slot. A drag and
 * a flight both put the item under the drag root, and both reach a slot through the current slot
 * handle, so a drop merely changes that handle and the end of the drag starts the flight. A drop
 * has to arrive before the drag ends, because ending it clears the dragged mark that a drop
 * requires. Slots are refreshed on reparenting, after the tree has changed.
 */
#include "game/toolkit/drag/draggable.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <typeinfo>

#include "engine/input/pointer_input.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/group_visibility.h"
#include "game/toolkit/drag/drag_root.h"
#include "game/toolkit/drag/draggable_slot.h"

namespace game::toolkit::drag {

using engine::LayoutRect;
using engine::Vector2;

namespace {

float Distance(Vector2 a, Vector2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

Vector2 PivotOf(engine::SceneObject& object) { return LayoutRect::On(object).PivotWorldPosition(); }

// The slot whose draggable root holds the object, if any.
DraggableSlot* SlotAbove(const engine::SceneObject& object) {
    // The search starts at the parent, so a slot component on the item's own object is not taken
    // for its slot.
    engine::SceneObject* parent = object.Parent();
    return parent != nullptr ? parent->GetComponentInParent<DraggableSlot>() : nullptr;
}

}  // namespace

// Members left out here start at their defaults; with slotChosen_ false, the copy looks up its own
// slot in OnStart.
Draggable::Draggable(const Draggable& other)
    : Component(other),
      PointerDownHandler(other),
      PointerUpHandler(other),
      BeginDragHandler(other),
      DragHandler(other),
      EndDragHandler(other),
      IsClickable(other.IsClickable),
      IsDraggable(other.IsDraggable),
      IsHoldable(other.IsHoldable),
      DisableInputWhileMovingToCurrentSlot(other.DisableInputWhileMovingToCurrentSlot) {}

// Neither moves the item nor refreshes a slot. Null counts as a choice too, so OnStart will not
// replace it with a slot found above.
void Draggable::SetCurrentSlot(DraggableSlot* slot) {
    currentSlot_ = slot;
    slotChosen_ = true;
}

bool Draggable::IsMovingToCurrentSlot() const noexcept { return move_.IsRunning(); }

DragRoot* Draggable::Root() const { return DragRoot::Of(Object()); }

bool Draggable::CheckInteractableWith(const DraggableSlot& slot) const {
    const SlotTypes types = InteractableSlotTypes();
    // typeid gives the slot's dynamic type, so a class derived from a listed one does not match.
    return types.empty() || std::find(types.begin(), types.end(), std::type_index(typeid(slot))) != types.end();
}

void Draggable::OnStart() {
    if (slotChosen_) return;
    slotChosen_ = true;
    currentSlot_ = SlotAbove(Object());
    if (DraggableSlot* slot = currentSlot_.Get()) slot->UpdateVisuals();
}

void Draggable::OnUpdate() {
    if (!held_ || !IsHoldable || holdFired_) return;
    // Pressed at 5.0 s, a frame at 5.15 does nothing and one at 5.25 raises the hold.
    if (Loop().TimeSinceStart().TotalSeconds() - pressedAt_ <= HOLD_DURATION_THRESHOLD) return;
    holdFired_ = true;
    OnStartHold.Raise();
}

void Draggable::OnPointerDown(const engine::PointerEventData& /*pointer*/) {
    pressedAt_ = Loop().TimeSinceStart().TotalSeconds();
    held_ = true;
}

void Draggable::OnPointerUp(const engine::PointerEventData& /*pointer*/) {
    // The marks are copied and cleared before raising, so a listener already sees IsHeld false and
    // the next press starts fresh.
    const bool holdFired = holdFired_;
    const bool moved = moved_;
    held_ = moved_ = holdFired_ = false;
    // A hold that fired wins over a move: a drag after it still ends in OnEndHold.
    if (holdFired) {
        OnEndHold.Raise();
    } else if (IsClickable && !moved) {
        OnClicked.Raise();
    }
}

void Draggable::OnBeginDrag(const engine::PointerEventData& /*pointer*/) {
    if (!IsDraggable) return;
    DragRoot* root = Root();
    if (root == nullptr || root->HoldsObject()) return;
    dragged_ = true;
    // The current slot stays set while its object is left, so a drag that ends over nothing flies
    // back there.
    SetParentAndUpdateSlotVisuals(root->Object());
    CatchInput(false);
    OnStartDrag.Raise();
}

void Draggable::OnDrag(const engine::PointerEventData& pointer) {
    // Set even when no drag began, so swiping over an item that cannot be dragged does not click
    // it.
    moved_ = true;
    if (dragged_) LayoutRect::On(Object()).SetPivotWorldPosition(pointer.position);
}

void Draggable::OnSlotDrop(DraggableSlot& slot) {
    if (!dragged_ || &slot == CurrentSlot() || !CheckInteractableWith(slot)) return;
    SwapSlot(slot);
}

void Draggable::OnEndDrag(const engine::PointerEventData& /*pointer*/) {
    // After StopDragging this finds nothing to end and starts no flight.
    if (EndDragging()) MoveToCurrentSlot();
}

bool Draggable::EndDragging() {
    if (!dragged_) return false;
    dragged_ = false;
    CatchInput(true);
    return true;
}

// With this item from slot 1 dropped on slot 2, the item there gets slot 1 and sets off at once;
// this one gets slot 2 and flies when its drag ends.
void Draggable::SwapSlot(DraggableSlot& slot) {
    DraggableSlot* mine = CurrentSlot();
    Draggable* other = slot.CurrentDraggable();
    if (other != nullptr && other != this && mine != nullptr) {
        other->SetCurrentSlot(mine);
        other->MoveToCurrentSlot();
    }
    SetCurrentSlot(&slot);
}

void Draggable::SetParentAndUpdateSlotVisuals(engine::SceneObject& parent) {
    // A handle: refreshing a slot may run the screen's code.
    const engine::Handle<DraggableSlot> left(SlotAbove(Object()));
    const Vector2 at = PivotOf(Object());
    // Being the last child already, such as index 2 of 3, needs no reparenting. Otherwise the
    // pivot position read beforehand is restored, so the item does not jump.
    if (Object().Parent() != &parent || Object().IndexInParent() + 1 != parent.ChildCount()) {
        Object().SetParent(&parent);
        LayoutRect::On(Object()).SetPivotWorldPosition(at);
    }
    if (DraggableSlot* slot = CurrentSlot()) slot->UpdateVisuals();
    // The slot left was looked up before reparenting; it is skipped when it is also the current
    // one, which was just refreshed.
    if (DraggableSlot* slot = left.Get(); slot != nullptr && slot != CurrentSlot()) slot->UpdateVisuals();
}

void Draggable::MoveToCurrentSlot() {
    if (IsDestroyed()) return;
    if (move_.IsRunning()) StopRoutine(move_);
    // Cleared before the slot check, so an item without a slot does not report a running move.
    move_ = {};
    DraggableSlot* slot = CurrentSlot();
    if (slot == nullptr) return;
    if (!Object().IsActiveInHierarchy()) {
        Arrive(*slot);
        return;
    }
    const engine::RoutineHandle started = StartRoutine(Move(this, DisableInputWhileMovingToCurrentSlot));
    // A routine that has already ended by now is not stored.
    if (started.IsRunning()) move_ = started;
}

engine::Routine Draggable::Move(Draggable* self, bool blockInput) {
    // Held in the routine's frame: it goes with the routine however it ends,
    // also when the item is destroyed on the way.
    engine::InputBlock block;
    if (blockInput) block = engine::PointerInput::Of(self->GetEngine()).BlockInput();
    if (DragRoot* root = self->Root()) self->SetParentAndUpdateSlotVisuals(root->Object());
    Vector2 position = PivotOf(self->Object());
    while (true) {
        // Read again on each pass and after each wait: the slot may go meanwhile, and a
        // SetCurrentSlot during the flight redirects it.
        DraggableSlot* slot = self->CurrentSlot();
        if (slot == nullptr) co_return;
        const Vector2 target = PivotOf(slot->DraggableRoot());
        const float distance = Distance(position, target);
        if (distance <= FINISH_DISTANCE) break;
        co_await engine::NextFrame{};
        slot = self->CurrentSlot();
        if (slot == nullptr) co_return;
        const Vector2 to = PivotOf(slot->DraggableRoot());
        const float left = Distance(position, to);
        // With 90 units left and a 0.02 s frame the step is (90 + 10) * 0.02 * 10 = 20. The added
        // 10 keeps the last steps from shrinking towards zero, so the flight ends.
        const float step = (left + 10.0F) * float(self->Loop().FrameTime().TotalSeconds()) * MOVE_SPEED;
        // With 1 unit left that frame's step is 2.2, so it lands on the target. This branch also
        // takes a zero distance, which keeps the division from seeing it.
        position = step >= left ? to : position + (to - position) * (step / left);
        LayoutRect::On(self->Object()).SetPivotWorldPosition(position);
        self->OnMoveToCurrentSlotUpdate();
    }
    // Keeps the item alive through the listeners, which may destroy it.
    const std::shared_ptr<Draggable> keep = engine::SharedFrom(*self);
    // Cleared before Arrive, so a listener that calls MoveToCurrentSlot starts a new flight and
    // does not stop the routine it is running in.
    self->move_ = {};
    block.Release();
    if (DraggableSlot* slot = self->CurrentSlot()) self->Arrive(*slot);
}

void Draggable::Arrive(DraggableSlot& slot) {
    engine::SceneObject& root = slot.DraggableRoot();
    SetParentAndUpdateSlotVisuals(root);
    // Closes the remaining gap of up to FINISH_DISTANCE, or the whole way for a hidden item.
    LayoutRect::On(Object()).SetPivotWorldPosition(PivotOf(root));
    OnMoveToCurrentSlotFinished();
    // The hook above may destroy the item; the event is then not raised.
    if (IsDestroyed()) return;
    OnReturnedToSlot.Raise();
}

// Calls come in pairs: false saves the group's setting and true restores it, so a group that let
// input through before the drag still does afterwards. A second false in between would overwrite
// the saved value.
void Draggable::CatchInput(bool catchInput) {
    engine::GroupVisibility* group = GetComponent<engine::GroupVisibility>();
    if (group == nullptr) group = AddComponent<engine::GroupVisibility>();
    if (group == nullptr) return;
    if (!catchInput) {
        blockedInput_ = group->BlocksInput();
        group->SetBlocksInput(false);
    } else {
        group->SetBlocksInput(blockedInput_);
    }
}

}  // namespace game::toolkit::drag
