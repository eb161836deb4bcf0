#pragma once
// ScrollView: a viewport (its own object, clipped by a ClipRect) over a
// content rectangle that pointer drags move, along the axes it scrolls.
//
// - Drags move the content's anchored position by the pointer's movement.
//   The content stops at its ends: it always covers the viewport, with no
//   pull past an edge; a content not larger than the viewport along an axis
//   does not move along it.
// - A release keeps the drag's speed and slows it down (the speed falls by
//   DECELERATION_RATE per second) until below STOP_SPEED or an end. A press,
//   a new drag or StopMovement ends that movement.
// - A content with a layout group or set sizes is sized to its preferred
//   size along the scrolling axes before each layout pass (so pooled rows
//   that come and go resize it); one that becomes too short to scroll goes
//   back to its start (its top, or its left edge). Each time it is enabled
//   it sizes the content at its next late update, dirty or not: a scroll
//   view first shown inside a frame runs only from the next one, and that
//   frame's layout pass has already placed what changed in it.
// - NormalizedPosition: per axis from 0 to 1, horizontal 0 at the left end,
//   vertical 1 at the top end; an axis that cannot move reads as its start
//   (0 across, 1 down). Setting it moves the content there.
// - OnValueChanged(normalized position) follows every move of the content.
//
// Positions are read from the content's anchors, pivot and anchored
// position against the viewport's and the content's resolved sizes, so
// several moves in one frame stay consistent before the next layout pass.
//
// A VKDScrollConflictManager on the viewport's object may pass a drag to the
// scroll view it is nested in; the snap reads the drag through OnDragStarted
// and OnDragEnded and takes over the release (inertia off).
//
// Main thread only.

#include "engine/input/pointer_events.h"
#include "engine/layout/geometry.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/ui_event.h"

namespace game::toolkit::scroll {

class ScrollView final : public engine::CopyableComponent<ScrollView>,
                         public engine::PointerDownHandler,
                         public engine::BeginDragHandler,
                         public engine::DragHandler,
                         public engine::EndDragHandler {
public:
    // The share of a released content's speed left after one second.
    static constexpr float DECELERATION_RATE = 0.135F;
    // Below this speed (canvas units a second) a released content rests.
    static constexpr float STOP_SPEED = 1.0F;

    // Scene fields.
    engine::Handle<engine::LayoutRect> content;
    bool horizontal = false;
    bool vertical = true;
    // A release keeps moving; off, the content stops where it is let go.
    bool inertia = true;

    engine::UiEvent<engine::Vector2> OnValueChanged{"ScrollView.OnValueChanged"};
    // A drag that this scroll view takes (not one it passes on) begins and ends.
    engine::UiEvent<> OnDragStarted{"ScrollView.OnDragStarted"};
    engine::UiEvent<> OnDragEnded{"ScrollView.OnDragEnded"};

    ScrollView() = default;
    // A copy has the fields, at rest.
    ScrollView(const ScrollView& other)
        : CopyableComponent(other),
          content(other.content),
          horizontal(other.horizontal),
          vertical(other.vertical),
          inertia(other.inertia),
          OnValueChanged(other.OnValueChanged),
          OnDragStarted(other.OnDragStarted),
          OnDragEnded(other.OnDragEnded) {}

    engine::Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(engine::Vector2 position);
    void StopMovement() noexcept { velocity_ = {}; }

    // The content's speed (canvas units a second, per axis): the drag's while
    // dragging, the remaining movement's after a release.
    engine::Vector2 Velocity() const noexcept { return velocity_; }
    bool IsDragging() const noexcept { return dragging_; }

    // The content's anchored position along `axis`, and the range it may take
    // there (the same value twice when it cannot move).
    float Position(engine::LayoutAxis axis) const;
    float MinPosition(engine::LayoutAxis axis) const;
    float MaxPosition(engine::LayoutAxis axis) const;
    // Moves the content along `axis`, held within its range; false when it did
    // not move.
    bool SetPosition(engine::LayoutAxis axis, float position);
    bool Scrolls(engine::LayoutAxis axis) const noexcept {
        return axis == engine::LayoutAxis::HORIZONTAL ? horizontal : vertical;
    }
    // The content's anchored position at which the content-space point
    // `point` (from the content's lower-left corner) lies at the viewport's
    // point `at` (from its lower-left corner), along `axis`; not limited.
    float PositionPlacing(engine::LayoutAxis axis, float point, float at) const;

    // Sizes the content now and resolves the viewport's layout, so that what
    // is read right after (the pages' places) is final.
    void RefreshLayout();

    void OnPointerDown(const engine::PointerEventData& pointer) override;
    void OnBeginDrag(const engine::PointerEventData& pointer) override;
    void OnDrag(const engine::PointerEventData& pointer) override;
    void OnEndDrag(const engine::PointerEventData& pointer) override;

protected:
    void OnWake() override;
    void OnEnabled() override { refit_ = true; }
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    // Where the content's lower edge lies in the viewport at `position`.
    float Offset(engine::LayoutAxis axis) const;
    float ViewportSize(engine::LayoutAxis axis) const;
    float ContentSize(engine::LayoutAxis axis) const;
    void FitContent();
    // The scroll view this drag goes to instead, if a conflict manager says so.
    ScrollView* PassTarget(const engine::PointerEventData& pointer) const;

    // Sizes the content at the next late update, even if it is not dirty.
    bool refit_ = false;
    bool dragging_ = false;
    engine::Vector2 velocity_{};
    // Where the drag began, the pointer's and the content's, and where the
    // content stood at the last frame of the drag.
    engine::Vector2 dragStart_{};
    engine::Vector2 contentStart_{};
    engine::Vector2 lastPosition_{};
    engine::Handle<ScrollView> passedTo_;
};

}  // namespace game::toolkit::scroll
