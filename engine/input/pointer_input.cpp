/*
 * Finds the object under a point and turns a pointer's down, move and up reports into handler
 * calls. AddNodes flattens the scene tree into nodes_, Gather reduces that to targets_ and spans_
 * through the stack levels_, and HitTest searches them through LastHolding. The three pointer
 * methods share gesture_, which PointerDown fills, PointerMove advances and PointerUp takes away.
 * Handlers and listeners may destroy objects or end the gesture while they run, so objects are
 * kept as handles across calls, and event data is copied before it is sent.
 */
#include "engine/input/pointer_input.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

#include "common/logging/logger.h"
#include "engine/layout/canvas.h"
#include "engine/layout/clip_rect.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/group_visibility.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

// Whether the object has a component active in the scene that handles H.
template <class H>
bool Handles(const SceneObject& object) {
    // The walk is not stopped at the first match; the flag spares the remaining components the
    // cast.
    bool found = false;
    object.ForEachComponent<Component>([&found](const Component& component) {
        if (!found && component.IsActiveInScene() && dynamic_cast<const H*>(&component) != nullptr) found = true;
    });
    return found;
}

// From `from` up through its ancestors, the first object that handles H.
template <class H>
SceneObject* Nearest(SceneObject* from) {
    for (SceneObject* at = from; at != nullptr; at = at->Parent()) {
        if (Handles<H>(*at)) return at;
    }
    return nullptr;
}

// Calls `call` on each of the object's handlers of H; one that throws is
// logged and the others still run.
template <class H, class F>
void Send(SceneObject* target, const char* event, F&& call) {
    // A null target is normal: callers pass the result of Nearest or of an emptied handle straight
    // in.
    if (target == nullptr || target->IsDestroyed()) return;
    // Held while the handlers run: one may destroy its object or a sibling,
    // which the rest then skip.
    std::vector<std::shared_ptr<Component>> components;
    target->ForEachComponent<Component>([&components](Component& c) { components.push_back(SharedFrom(c)); });
    for (const std::shared_ptr<Component>& component : components) {
        auto* handler = dynamic_cast<H*>(component.get());
        // Activity is tested just before each call, since an earlier handler in this loop may have
        // changed it.
        if (handler == nullptr || !component->IsActiveInScene()) continue;
        try {
            call(*handler);
        } catch (...) {
            common::logging::Logger::LogException(std::current_exception(), component->DescribeForLog(),
                                                  common::logging::LogLevel::ERROR, event);
        }
    }
}

void SendExit(SceneObject* target, const PointerEventData& data) {
    Send<PointerExitHandler>(target, "PointerExit", [&](PointerExitHandler& h) { h.OnPointerExit(data); });
}

float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

InputBlock& InputBlock::operator=(InputBlock&& other) noexcept {
    // Without this test, assigning a block to itself would give up its own count.
    if (this != &other) {
        Release();
        count_ = std::move(other.count_);
    }
    return *this;
}

void InputBlock::Release() noexcept {
    // The lock fails once the PointerInput that owns the count is gone, so a block may outlive it.
    // Resetting afterwards makes a second Release, such as the destructor's, do nothing.
    if (std::shared_ptr<int> count = count_.lock()) --*count;
    count_.reset();
}

PointerInput::PointerInput(Engine& engine) : engine_(engine) {
    if (auto* source = dynamic_cast<PointerSource*>(&engine_.Loop().Backend())) source->SetPointerListener(this);
}

PointerInput::~PointerInput() {
    // The backend would otherwise keep a pointer to a destroyed listener.
    if (auto* source = dynamic_cast<PointerSource*>(&engine_.Loop().Backend())) source->SetPointerListener(nullptr);
}

InputBlock PointerInput::BlockInput() {
    // The InputBlock constructor does not count, so the increment here pairs with the one
    // decrement in Release.
    ++*blocks_;
    return InputBlock(blocks_);
}

// Appends the object and its subtree depth first, so a subtree is the contiguous range from its
// own index to its end. A root with children A and B, where A has one child, gives the order root,
// A, A's child, B with ends 4, 3, 3, 4.
void PointerInput::AddNodes(SceneObject& object) const {
    if (object.IsDestroyed()) return;
    const std::size_t index = nodes_.size();
    Node node{&object, object, object.GetComponent<LayoutRect>(), {}, {}, {}, 0};
    object.ForEachComponent<Component>([&node](const Component& component) {
        if (const auto* group = dynamic_cast<const GroupVisibility*>(&component)) node.groups.push_back(group);
        if (const auto* clip = dynamic_cast<const ClipRect*>(&component)) node.clips.push_back(clip);
        if (const auto* target = dynamic_cast<const PointerHitTarget*>(&component)) {
            node.targets.emplace_back(&component, target);
        }
    });
    nodes_.push_back(std::move(node));
    for (std::size_t i = 0; i < object.ChildCount(); ++i) AddNodes(object.Child(i));
    // Reached by index because the recursion grows nodes_ and may move its elements.
    nodes_[index].end = nodes_.size();
}

void PointerInput::Gather() const {
    // The tree is walked again only when its structure or the canvas order has changed. The raw
    // component pointers in the nodes rely on this: they are used for as long as both versions
    // stand.
    if (nodesVersion_ != engine_.StructureVersion() || orderVersion_ != Canvas::OrderVersion()) {
        nodesVersion_ = engine_.StructureVersion();
        orderVersion_ = Canvas::OrderVersion();
        nodes_.clear();
        for (SceneObject* root : RootsInDrawingOrder(engine_)) AddNodes(*root);
    }
    // Rebuilt at each gather, even over unchanged nodes, because active flags, group settings and
    // rectangles are read here and not in AddNodes.
    targets_.clear();
    spans_.clear();
    levels_.clear();
    constexpr float inf = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < nodes_.size();) {
        while (!levels_.empty() && i >= levels_.back().end) CloseLevel();
        const Node& node = nodes_[i];
        // Finished levels are closed by now, so the top of the stack is the nearest enclosing
        // object, and its state is the starting point.
        bool interactable = levels_.empty() || levels_.back().interactable;
        std::optional<Rect> clip = levels_.empty() ? std::nullopt : levels_.back().clip;
        bool catches = node.object->IsActiveSelf() && !node.object->IsDestroyed();
        for (const GroupVisibility* group : node.groups) {
            if (!group->IsEnabled()) continue;
            // Narrows only: a group cannot make interactable again what an enclosing group has
            // switched off.
            interactable = interactable && group->IsInteractable();
            catches = catches && group->BlocksInput();
        }
        if (!catches) {
            // Jumps over the whole subtree. No span or level is made for it, so its descendants
            // cannot be hit whatever their own state.
            i = node.end;
            continue;
        }
        // The inverted bounds are the neutral start for min and max: the first rectangle replaces
        // them, and until then MayHold is false for every point.
        Span span{inf, inf, -inf, -inf, 0, NO_TARGET};
        if (node.rect != nullptr) {
            for (const ClipRect* mask : node.clips) {
                // Nested masks intersect, so the clip can only shrink on the way down. It also
                // applies to the masked object's own target.
                if (mask->IsEnabled()) clip = clip ? clip->Intersect(node.rect->WorldRect()) : node.rect->WorldRect();
            }
            for (const auto& [component, target] : node.targets) {
                if (!component->IsEnabled() || !target->IsHitTarget()) continue;
                const Rect rect = node.rect->WorldRect();
                span.target = targets_.size();
                targets_.push_back({i, rect, clip, interactable});
                // Written as Rect::Contains compares (a NaN edge holds nothing
                // and is left out).
                const float maxX = rect.XMax();
                const float maxY = rect.YMax();
                // The bounds take the unclipped rectangle. They may admit a point that the clip
                // refuses, which LastHolding settles on the target itself.
                if (rect.x < span.minX) span.minX = rect.x;
                if (rect.y < span.minY) span.minY = rect.y;
                if (maxX > span.maxX) span.maxX = maxX;
                if (maxY > span.maxY) span.maxY = maxY;
                // One target per object is enough, as its components share the one rectangle.
                break;
            }
        }
        // The span's index is the current size because the span is pushed right after; the two
        // lines must stay in this order.
        levels_.push_back({node.end, interactable, clip, spans_.size()});
        spans_.push_back(span);
        ++i;
    }
    while (!levels_.empty()) CloseLevel();
}

// Ends the innermost level and folds its bounds into its parent's, so they rise to the root step
// by step. A 200 by 200 panel at the origin with a child at (100, 600) sized 30 by 30 gets bounds
// up to y 630, and a point at (115, 615) still reaches the child.
void PointerInput::CloseLevel() const {
    const std::size_t index = levels_.back().span;
    levels_.pop_back();
    Span& span = spans_[index];
    // Right because a level closes before the next sibling's span is pushed.
    span.end = spans_.size();
    if (levels_.empty()) return;
    Span& parent = spans_[levels_.back().span];
    parent.minX = std::min(parent.minX, span.minX);
    parent.minY = std::min(parent.minY, span.minY);
    parent.maxX = std::max(parent.maxX, span.maxX);
    parent.maxY = std::max(parent.maxY, span.maxY);
}

std::size_t PointerInput::LastHolding(Vector2 point, std::size_t limit) const {
    // Drawing order is the spans' order: the last holding one is the one
    // found last, and a subtree whose bounds miss the point is passed over.
    std::size_t found = NO_TARGET;
    for (std::size_t i = 0; i < spans_.size();) {
        const Span& span = spans_[i];
        if (!span.MayHold(point)) {
            i = span.end;
            continue;
        }
        // Target indices rise along the spans, so a later match is always drawn above an earlier
        // one, and the limit cuts off those already refused.
        if (span.target != NO_TARGET && span.target < limit) {
            const Target& target = targets_[span.target];
            if (target.rect.Contains(point) && (!target.clip || target.clip->Contains(point))) found = span.target;
        }
        ++i;
    }
    return found;
}

PointerHit PointerInput::HitTest(Vector2 point) const {
    // Later tests in the same frame reuse the gathered rectangles, even if the tree has changed
    // since.
    if (gatheredIn_ != engine_.Loop().FrameCount()) {
        gatheredIn_ = engine_.Loop().FrameCount();
        Gather();
    }
    // The last drawn first.
    for (std::size_t limit = targets_.size();;) {
        const std::size_t index = LastHolding(point, limit);
        if (index == NO_TARGET) return {};
        const Target& target = targets_[index];
        SceneObject* object = nodes_[target.node].handle.Get();
        // The handle covers objects destroyed after the gathering. A refused target becomes the
        // next limit: if target 7 is refused, the next search considers 0 to 6, so the loop must
        // end.
        if (object != nullptr && (!filter_ || filter_(*object, point))) return {object, target.interactable};
        limit = index;
    }
}

SceneObject* PointerInput::EventTarget(Vector2 point) const {
    const PointerHit hit = HitTest(point);
    // A hit that is not interactable yields null and not the object beneath it: it shields what it
    // covers.
    return hit.interactable ? hit.object : nullptr;
}

void PointerInput::PointerDown(int pointerId, Vector2 position) {
    if (gesture_) return;
    gesture_.emplace(Gesture{});
    Gesture& gesture = *gesture_;
    gesture.data.pointerId = pointerId;
    gesture.data.position = gesture.data.pressPosition = position;
    if (IsBlocked()) {
        // The gesture is kept, so the later moves and the release of this pointer are recognised
        // and dropped.
        gesture.blocked = true;
        return;
    }
    // A handle: a listener may destroy what lies under the pointer.
    const Handle<SceneObject> pressed(EventTarget(position));
    pressed_.Raise(pressed.Get());
    // A listener may have ended the gesture by reporting an up, which leaves gesture_ empty or
    // taken by another pointer. The reference above must not be used then.
    if (!gesture_ || gesture_->data.pointerId != pointerId) return;
    SceneObject* hit = pressed.Get();
    SceneObject* down = Nearest<PointerDownHandler>(hit);
    gesture.pressHit = hit;
    gesture.clickTarget = Nearest<PointerClickHandler>(hit);
    gesture.dragTarget = Nearest<DragHandler>(hit);
    gesture.data.pressed = down != nullptr ? Handle<SceneObject>(down) : gesture.clickTarget;
    // Copied because a handler may end the gesture, which would destroy the original during the
    // call.
    const PointerEventData data = gesture.data;
    Send<PointerDownHandler>(down, "PointerDown", [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void PointerInput::Follow(Gesture& gesture, Vector2 position) {
    // The delta needs the old position, so it comes before the assignment. From (50, 50) to (80,
    // 50) it is (30, 0).
    gesture.data.delta = position - gesture.data.position;
    gesture.data.position = position;
    // Measured from the press, not from the last position, and never cleared: moving back does not
    // undo it.
    if (Distance(position, gesture.data.pressPosition) >= dragThreshold_) gesture.data.movedPastThreshold = true;
    // A destroyed dragged object ends the drag.
    if (gesture.dragging && gesture.data.dragged.IsEmpty()) {
        gesture.dragging = false;
        gesture.dragEnded = true;
    }
}

void PointerInput::PointerMove(int pointerId, Vector2 position) {
    if (!gesture_ || gesture_->data.pointerId != pointerId || gesture_->blocked) return;
    Gesture& gesture = *gesture_;
    Follow(gesture, position);
    if (gesture.data.movedPastThreshold && !gesture.dragging && !gesture.dragEnded) {
        SceneObject* dragTarget = gesture.dragTarget.Get();
        // Without a drag target the gesture never counts as dragging, so a long move can still end
        // in a click.
        if (dragTarget == nullptr) return;
        gesture.dragging = true;
        gesture.data.dragged = dragTarget;
        const PointerEventData data = gesture.data;
        Send<BeginDragHandler>(dragTarget, "BeginDrag", [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
        // The begin handler may have ended the gesture, and the reference would then point at
        // nothing.
        if (!gesture_) return;
    }
    if (!gesture.dragging) return;
    const PointerEventData data = gesture.data;
    Send<DragHandler>(gesture.data.dragged.Get(), "Drag", [&](DragHandler& h) { h.OnDrag(data); });
    if (gesture_) UpdateHover(*gesture_);
}

void PointerInput::UpdateHover(Gesture& gesture) {
    // A handle: the exit handler may destroy what the pointer is over now.
    const Handle<SceneObject> over(Nearest<PointerEnterHandler>(EventTarget(gesture.data.position)));
    // Also returns when both are null, as over empty space.
    if (over.Get() == gesture.hovered.Get()) return;
    const PointerEventData data = gesture.data;
    SendExit(gesture.hovered.Get(), data);
    gesture.hovered = over;
    Send<PointerEnterHandler>(over.Get(), "PointerEnter", [&](PointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void PointerInput::PointerUp(int pointerId, Vector2 position) {
    if (!gesture_ || gesture_->data.pointerId != pointerId) return;
    // Ended before its handlers run, so they may start another.
    Gesture gesture = std::move(*gesture_);
    gesture_.reset();
    if (gesture.blocked) return;
    // A release that first crosses the threshold here begins no drag, so it may still click.
    Follow(gesture, position);
    const PointerEventData data = gesture.data;
    // A handle: each handler below may destroy what lies under the pointer.
    const Handle<SceneObject> over(EventTarget(position));
    Send<PointerUpHandler>(Nearest<PointerUpHandler>(gesture.pressHit.Get()), "PointerUp",
                           [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    if (!gesture.dragging && !gesture.dragEnded) {
        SceneObject* click = Nearest<PointerClickHandler>(over.Get());
        // Both sides climb to the nearest click handler, so pressing on one child of a button and
        // releasing on another still clicks it.
        if (click != nullptr && click == gesture.clickTarget.Get()) {
            Send<PointerClickHandler>(click, "PointerClick", [&](PointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    // Tested again because the up handlers have run since Follow and may have destroyed the
    // dragged object.
    if (gesture.dragging && !gesture.data.dragged.IsEmpty()) {
        Send<DropHandler>(Nearest<DropHandler>(over.Get()), "Drop", [&](DropHandler& h) { h.OnDrop(data); });
        Send<EndDragHandler>(gesture.data.dragged.Get(), "EndDrag", [&](EndDragHandler& h) { h.OnEndDrag(data); });
    }
    // Hover is tracked only while dragging, so after a plain tap this target is null and nothing
    // is sent.
    SendExit(gesture.hovered.Get(), data);
}

}  // namespace engine
