/*
 * Turns a target's place under the content into a scroll position and moves the view there, at
 * once or over an animation run. GoToTarget measures the target, stores the axis and both end
 * positions in axis_, from_ and to_, and starts the run, whose steps come back through Apply and
 * read those three. The end-of-frame variant only delays the same call by a routine, with at most
 * one such routine pending.
 */
#include "game/toolkit/scroll/vkd_target_scroll.h"

#include <algorithm>
#include <cmath>

#include "common/logging/logger.h"
#include "game/toolkit/scroll/scroll_view.h"

namespace game::toolkit::scroll {

using engine::LayoutAxis;
using engine::LayoutRect;

namespace {

// The walk starts at the parent, so an object is not under itself: passing the content as the
// target takes the warning path.
bool IsUnder(const engine::SceneObject& object, const engine::SceneObject& ancestor) {
    for (const engine::SceneObject* at = object.Parent(); at != nullptr; at = at->Parent()) {
        if (at == &ancestor) return true;
    }
    return false;
}

}  // namespace

ScrollView* VKDTargetScroll::View() const {
    if (ScrollView* view = scrollView.Get()) return view;
    return GetComponent<ScrollView>();
}

void VKDTargetScroll::FinishNow() {
    OnSegmentAnimationFinished().Raise();
    OnAnimationFinished().Raise();
}

void VKDTargetScroll::GoToTarget(const LayoutRect* target, TargetType targetType, bool animate) {
    Stop();
    ScrollView* view = View();
    const LayoutRect* content = view != nullptr ? view->content.Get() : nullptr;
    if (target == nullptr || content == nullptr || !IsUnder(target->Object(), content->Object())) {
        common::logging::Logger::Log(common::logging::LogLevel::WARNING,
                                     DescribeForLog() + ": the scroll target is not under the scroll view's content");
        FinishNow();
        return;
    }
    axis_ = view->vertical ? LayoutAxis::VERTICAL : LayoutAxis::HORIZONTAL;
    const int i = static_cast<int>(axis_);
    // The rectangles read below must reflect the current layout, so it is brought up to date
    // first.
    view->RefreshLayout();
    // The target's edges along the axis, from the content's lower edge.
    const engine::Rect world = target->WorldRect();
    const engine::Rect contentWorld = content->WorldRect();
    // World distances are divided by the content's scale to get its own units; a zero scale is
    // taken as 1 to avoid dividing by zero.
    const float scale = content->WorldScale()[i] != 0.0F ? content->WorldScale()[i] : 1.0F;
    const float low = (world.Min()[i] - contentWorld.Min()[i]) / scale;
    const float high = low + world.Size()[i] / scale;
    const auto* viewport = view->GetComponent<LayoutRect>();
    const float size = axis_ == LayoutAxis::HORIZONTAL ? viewport->Width() : viewport->Height();
    // Top and bottom of a vertical list are its high and low ends; a
    // horizontal one starts at its low end.
    const bool vertical = axis_ == LayoutAxis::VERTICAL;
    // PositionPlacing takes a point on the content and where in the viewport it should stand. For
    // the fourth of ten 100-high rows, low is 600 and high 700; in a 300-high viewport TOP puts
    // 700 at 300 (position 300), CENTER 650 at 150 (200) and BOTTOM 600 at 0 (100).
    float wanted = 0.0F;
    switch (targetType) {
        case TargetType::TOP:
            wanted = vertical ? view->PositionPlacing(axis_, high, size) : view->PositionPlacing(axis_, low, 0.0F);
            break;
        case TargetType::CENTER:
            wanted = view->PositionPlacing(axis_, (low + high) / 2.0F, size / 2.0F);
            break;
        case TargetType::BOTTOM:
            wanted = vertical ? view->PositionPlacing(axis_, low, 0.0F) : view->PositionPlacing(axis_, high, size);
            break;
    }
    // Movement is stopped before the start position is read, so from_ is where the content rests.
    view->StopMovement();
    from_ = view->Position(axis_);
    to_ = std::clamp(wanted, view->MinPosition(axis_), view->MaxPosition(axis_));
    if (!animate || from_ == to_) {
        view->SetPosition(axis_, to_);
        FinishNow();
        return;
    }
    Run();
}

void VKDTargetScroll::GoToTargetEndOfFrame(const LayoutRect* target, TargetType targetType, bool animate) {
    if (endOfFrame_.IsRunning()) StopRoutine(endOfFrame_);
    endOfFrame_ = {};
    if (!IsActiveInScene()) {
        GoToTarget(target, targetType, animate);
        return;
    }
    // The wait holds a handle, not the bare pointer; if it yields null by then, GoToTarget warns
    // and still raises both end events. The const_cast serves the handle's type only, as
    // GoToTarget takes the target as const again.
    endOfFrame_ = StartRoutine(AtEndOfFrame(this, engine::Handle<LayoutRect>(const_cast<LayoutRect*>(target)),
                                            targetType, animate));
}

engine::Routine VKDTargetScroll::AtEndOfFrame(VKDTargetScroll* self, engine::Handle<LayoutRect> target,
                                              TargetType targetType, bool animate) {
    co_await engine::EndOfFrame{};
    // Cleared before the call, because GoToTarget may raise the end events at once: a listener
    // asking for another end-of-frame scroll must not find this routine still recorded, nor have
    // its new handle wiped afterwards.
    self->endOfFrame_ = {};
    self->GoToTarget(target.Get(), targetType, animate);
}

void VKDTargetScroll::Apply(float t) {
    // The view is looked up at each step, so a step without one does nothing; at t = 1 std::lerp
    // gives exactly to_.
    if (ScrollView* view = View()) view->SetPosition(axis_, std::lerp(from_, to_, t));
}

}  // namespace game::toolkit::scroll
