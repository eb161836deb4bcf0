/*
 * Moves a content rectangle inside a viewport by changing its anchored position, which is the only
 * record of where the content stands. Drags, the glide after a release and normalized positions go
 * through SetPosition, which holds the value in range and raises OnValueChanged if it moved. The
 * range comes from Offset, ContentSize and ViewportSize, worked out afresh at each call. In a
 * frame, OnUpdate carries on a released movement, and OnLateUpdate then fits the content's size
 * and measures the speed of a drag.
 */
#include "game/toolkit/scroll/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "game/toolkit/scroll/axis_index.h"
#include "game/toolkit/scroll/vkd_scroll_conflict_manager.h"
#include "engine/layout/clip_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/layout_system.h"
#include "engine/loop/frame_loop.h"

namespace game::toolkit::scroll {

using engine::LayoutAxis;
using engine::Vector2;

namespace {

constexpr LayoutAxis kAxes[] = {LayoutAxis::HORIZONTAL, LayoutAxis::VERTICAL};

}  // namespace

void ScrollView::OnWake() {
    engine::LayoutRect::On(Object());
    if (GetComponent<engine::ClipRect>() == nullptr) AddComponent<engine::ClipRect>();
}

float ScrollView::ViewportSize(LayoutAxis axis) const {
    const auto* rect = GetComponent<engine::LayoutRect>();
    if (rect == nullptr) return 0.0F;
    return axis == LayoutAxis::HORIZONTAL ? rect->Width() : rect->Height();
}

// Worked out from the anchors and size delta, so a size set earlier in the frame counts at once.
// Anchors 0 and 1 in a viewport of 200 with a delta of 0 give 200.
float ScrollView::ContentSize(LayoutAxis axis) const {
    const engine::LayoutRect* rect = content.Get();
    if (rect == nullptr) return 0.0F;
    const int i = AxisIndex(axis);
    return (rect->AnchorMax()[i] - rect->AnchorMin()[i]) * ViewportSize(axis) + rect->SizeDelta()[i];
}

// The value for an anchored position of 0. With anchor and pivot both 1, a viewport of 300 and a
// content of 1000, it is 300 - 1000 = -700.
float ScrollView::Offset(LayoutAxis axis) const {
    const engine::LayoutRect* rect = content.Get();
    if (rect == nullptr) return 0.0F;
    const int i = AxisIndex(axis);
    const float anchor = std::lerp(rect->AnchorMin()[i], rect->AnchorMax()[i], rect->Pivot()[i]);
    return anchor * ViewportSize(axis) - rect->Pivot()[i] * ContentSize(axis);
}

float ScrollView::Position(LayoutAxis axis) const {
    const engine::LayoutRect* rect = content.Get();
    return rect != nullptr ? rect->AnchoredPosition()[AxisIndex(axis)] : 0.0F;
}

// The lower edge lies at Offset + position and must stay between -hidden and 0. With an offset of
// -700 and 700 hidden, the range is 0 to 700. A content that fits gets its current position as
// both ends, so SetPosition cannot move it.
float ScrollView::MinPosition(LayoutAxis axis) const {
    const float hidden = ContentSize(axis) - ViewportSize(axis);
    if (hidden <= 0.0F) return Position(axis);
    return -Offset(axis) - hidden;
}

float ScrollView::MaxPosition(LayoutAxis axis) const {
    if (ContentSize(axis) <= ViewportSize(axis)) return Position(axis);
    return -Offset(axis);
}

// Solves Offset + position + point = at for the position. With an offset of 0, bringing point 600
// to the viewport's edge at 0 gives -600.
float ScrollView::PositionPlacing(LayoutAxis axis, float point, float at) const {
    return at - point - Offset(axis);
}

bool ScrollView::SetPosition(LayoutAxis axis, float position) {
    engine::LayoutRect* rect = content.Get();
    // A NaN cannot be ordered against the range and would spread into the layout.
    if (rect == nullptr || std::isnan(position)) return false;
    const float held = std::clamp(position, MinPosition(axis), MaxPosition(axis));
    Vector2 anchored = rect->AnchoredPosition();
    // Unchanged positions raise no event. This also ends the recursion when a listener sets the
    // same position again, as the new value is stored before the event is raised.
    if (anchored[AxisIndex(axis)] == held) return false;
    anchored[AxisIndex(axis)] = held;
    rect->SetAnchoredPosition(anchored);
    OnValueChanged.Raise(NormalizedPosition());
    return true;
}

Vector2 ScrollView::NormalizedPosition() const {
    Vector2 normalized{0.0F, 1.0F};
    for (LayoutAxis axis : kAxes) {
        const float min = MinPosition(axis);
        const float max = MaxPosition(axis);
        // One formula serves both axes because the highest position shows the left end across and
        // the bottom end down, and both read as 0. In a range of 0 to 700, position 450 gives 250
        // / 700.
        if (max > min) normalized[AxisIndex(axis)] = std::clamp((max - Position(axis)) / (max - min), 0.0F, 1.0F);
    }
    return normalized;
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    for (LayoutAxis axis : kAxes) {
        const float min = MinPosition(axis);
        const float max = MaxPosition(axis);
        // The inverse of NormalizedPosition: 0.25 in a range of 0 to 700 gives 700 - 175 = 525.
        // Each axis moves on its own, so one call can raise OnValueChanged twice.
        if (max > min) SetPosition(axis, max - std::clamp(position[AxisIndex(axis)], 0.0F, 1.0F) * (max - min));
    }
}

ScrollView* ScrollView::PassTarget(const engine::PointerEventData& pointer) const {
    const auto* manager = GetComponent<VKDScrollConflictManager>();
    return manager != nullptr ? manager->PassTarget(pointer) : nullptr;
}

void ScrollView::OnPointerDown(const engine::PointerEventData&) { StopMovement(); }

void ScrollView::OnBeginDrag(const engine::PointerEventData& pointer) {
    StopMovement();
    // A drag that is passed on raises no event here and does not set dragging_. The handle is kept
    // so that the later drag and end calls reach the same parent.
    if (ScrollView* parent = PassTarget(pointer)) {
        passedTo_ = parent;
        parent->OnBeginDrag(pointer);
        return;
    }
    passedTo_.Reset();
    dragging_ = true;
    dragStart_ = pointer.position;
    contentStart_ = {Position(LayoutAxis::HORIZONTAL), Position(LayoutAxis::VERTICAL)};
    lastPosition_ = contentStart_;
    OnDragStarted.Raise();
}

void ScrollView::OnDrag(const engine::PointerEventData& pointer) {
    if (ScrollView* parent = passedTo_.Get()) {
        parent->OnDrag(pointer);
        return;
    }
    if (!dragging_) return;
    const auto* rect = GetComponent<engine::LayoutRect>();
    const Vector2 scale = rect != nullptr ? rect->WorldScale() : Vector2{1.0F, 1.0F};
    for (LayoutAxis axis : kAxes) {
        const int i = AxisIndex(axis);
        if (!Scrolls(axis) || scale[i] == 0.0F) continue;
        // Measured from the start of the drag, not added up step by step, so a pointer that
        // overshot an end must come back by that much before the content follows. At a scale of 2,
        // 100 of pointer movement shifts the content by 50.
        SetPosition(axis, contentStart_[i] + (pointer.position[i] - dragStart_[i]) / scale[i]);
    }
}

void ScrollView::OnEndDrag(const engine::PointerEventData& pointer) {
    if (ScrollView* parent = passedTo_.Get()) {
        passedTo_.Reset();
        parent->OnEndDrag(pointer);
        return;
    }
    if (!dragging_) return;
    // Cleared before the event so that listeners already see IsDragging as false.
    dragging_ = false;
    // Raised first: a listener that takes over the release reads the speed.
    OnDragEnded.Raise();
    if (!inertia) StopMovement();
}

void ScrollView::OnUpdate() {
    if (dragging_ || (velocity_.x == 0.0F && velocity_.y == 0.0F)) return;
    const float dt = float(Loop().FrameTime().TotalSeconds());
    // Raising the rate to the frame's time makes the slowdown independent of the frame rate: a
    // speed of 100 falls to 13.5 after one second, however many frames that took.
    const float keep = std::pow(DECELERATION_RATE, dt);
    for (LayoutAxis axis : kAxes) {
        const int i = AxisIndex(axis);
        float& speed = velocity_[i];
        if (speed == 0.0F) continue;
        // SetPosition may hold the content short of this value, and the difference is how an end
        // is noticed. A content that cannot move loses its speed the same way.
        const float wanted = Position(axis) + speed * dt;
        SetPosition(axis, wanted);
        // At an end the movement stops there.
        speed = Position(axis) != wanted ? 0.0F : speed * keep;
        // Multiplying alone would creep towards zero for a long time; the cut-off lets the check
        // at the top skip a resting content.
        if (std::abs(speed) < STOP_SPEED) speed = 0.0F;
    }
}

void ScrollView::OnLateUpdate() {
    FitContent();
    if (!dragging_) return;
    // The drag's speed: how far this frame moved the content.
    const float dt = float(Loop().FrameTime().TotalSeconds());
    const Vector2 now{Position(LayoutAxis::HORIZONTAL), Position(LayoutAxis::VERTICAL)};
    // A frame in which the pointer rests gives zero, so a pause before letting go leaves no glide.
    if (dt > 0.0F) velocity_ = (now - lastPosition_) * (1.0F / dt);
    lastPosition_ = now;
}

void ScrollView::RefreshLayout() {
    FitContent();
    if (auto* rect = GetComponent<engine::LayoutRect>()) engine::RebuildNow(*rect);
}

void ScrollView::FitContent() {
    engine::LayoutRect* rect = content.Get();
    // A change below it that can change its size marks it dirty.
    if (rect == nullptr || (!rect->IsDirty() && !refit_)) return;
    refit_ = false;
    const engine::SceneObject& object = rect->Object();
    // Without a layout group or LayoutSize there is no preferred size to follow, and the size it
    // was given stays.
    const bool sized = engine::LayoutSystem::GroupOn(object) != nullptr || object.GetComponent<engine::LayoutSize>();
    if (!sized) return;
    auto& layout = engine::LayoutSystem::Of(GetEngine());
    for (LayoutAxis axis : kAxes) {
        if (!Scrolls(axis)) continue;
        const float preferred = layout.Sizes(*rect, axis).preferred;
        if (preferred == ContentSize(axis)) continue;
        rect->SetSizeWithCurrentAnchors(axis, preferred);
        if (ContentSize(axis) > ViewportSize(axis)) {
            // A shorter content may leave the viewport past its end.
            SetPosition(axis, Position(axis));
            continue;
        }
        // Too short to scroll now: back to its start (its top, or its left edge).
        const float start = axis == LayoutAxis::VERTICAL ? ViewportSize(axis) - ContentSize(axis) - Offset(axis)
                                                         : -Offset(axis);
        // SetPosition would not work here, since the range of a content that fits is just its
        // current position. For a viewport of 300, a content of 250 and an offset of 50, the start
        // is 300 - 250 - 50 = 0.
        Vector2 anchored = rect->AnchoredPosition();
        if (anchored[AxisIndex(axis)] == start) continue;
        anchored[AxisIndex(axis)] = start;
        rect->SetAnchoredPosition(anchored);
        OnValueChanged.Raise(NormalizedPosition());
    }
}

}  // namespace game::toolkit::scroll
