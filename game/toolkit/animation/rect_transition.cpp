/*
 * Both public slides cancel the running routine, take their end points from the cached rest and
 * the panel width, and pass them to Slide, which either jumps to the end or starts a per-frame
 * routine. The target and hide flag outlive that call, so OnDisabled can finish a slide cut short.
 * An empty routine_ means nothing is sliding, and both Stop and the finished callback restore that
 * state.
 */
#include "game/toolkit/animation/rect_transition.h"

#include <utility>

#include "game/toolkit/animation/animation_curve_presets.h"
#include "game/toolkit/animation/frame_animations.h"
#include "game/toolkit/animation/lerp.h"
#include "engine/layout/layout_rect.h"

namespace game::toolkit::animation {

using engine::LayoutRect;
using engine::Vector2;

engine::EasingCurve RectTransition::DefaultCurve() { return AnimationCurvePresets::UnitEaseInOut(); }

Vector2 RectTransition::RestingPosition() {
    // Read once and kept: a later reading could catch the panel in mid-slide or off to one side.
    if (!rest_) rest_ = LayoutRect::On(Object()).AnchoredPosition();
    return *rest_;
}

float RectTransition::PanelWidth() const {
    const LayoutRect& rect = LayoutRect::On(Object());
    // From the parent, not the panel's own resolved rectangle: a hidden panel
    // has not been laid out since it was last shown.
    const LayoutRect* parent = rect.ParentLayout();
    // With a parent 800 wide, anchors at 0 and 1 and a size delta of -40, the width is 800 * 1 -
    // 40 = 760.
    const float anchored = parent != nullptr ? parent->Width() * (rect.AnchorMax().x - rect.AnchorMin().x) : 0.0F;
    return anchored + rect.SizeDelta().x;
}

void RectTransition::Stop() {
    if (!routine_.IsRunning()) return;
    const engine::RoutineHandle routine = std::exchange(routine_, {});
    StopRoutine(routine);
}

void RectTransition::AnimateInRight() {
    Stop();
    const Vector2 rest = RestingPosition();
    // Must come before Slide, which jumps straight to the target when the object is inactive.
    Object().SetActive(true);
    Slide(rest + Vector2{PanelWidth(), 0.0F}, rest, false);
}

void RectTransition::AnimateOutLeft() {
    Stop();
    const Vector2 rest = RestingPosition();
    Slide(LayoutRect::On(Object()).AnchoredPosition(), rest - Vector2{PanelWidth(), 0.0F}, true);
}

void RectTransition::Slide(Vector2 from, Vector2 to, bool hideAtEnd) {
    LayoutRect& rect = LayoutRect::On(Object());
    target_ = to;
    hideAtEnd_ = hideAtEnd;
    if (!Object().IsActiveInHierarchy()) {
        rect.SetAnchoredPosition(to);
        if (hideAtEnd) Object().SetActive(false);
        return;
    }
    auto perFrame = [this, from, to](float t) {
        LayoutRect::On(Object()).SetAnchoredPosition(Lerp(from, to, t));
    };
    auto finished = [this] {
        // Cleared before hiding, so an OnDisabled set off by SetActive finds no running slide and
        // returns.
        routine_ = {};
        if (hideAtEnd_) Object().SetActive(false);
    };
    rect.SetAnchoredPosition(from);
    const engine::RoutineHandle started = StartRoutine(
        FrameAnimations::AnimateFromCurve(Loop(), curve, duration, 0.0F, 1.0F, std::move(perFrame), std::move(finished)));
    // A slide without duration has already ended.
    if (started.IsRunning()) routine_ = started;
}

void RectTransition::OnDisabled() {
    if (IsDestroyed() || Object().IsActiveInHierarchy() || !routine_.IsRunning()) return;
    Stop();
    LayoutRect::On(Object()).SetAnchoredPosition(target_);
    // When a parent was deactivated, the panel's own flag is still on; without this it would
    // reappear along with the parent.
    if (hideAtEnd_) Object().SetActive(false);
}

}  // namespace game::toolkit::animation
