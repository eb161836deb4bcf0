#include "game/toolkit/animation/animation_base.h"

#include <algorithm>
#include <cmath>

#include "game/toolkit/animation/animation_curve_presets.h"
#include "game/toolkit/animation/lerp.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/graphic.h"
#include "platform/time/time_span.h"

namespace game::toolkit::animation {

using engine::Routine;
using platform::time::TimeSpan;

AnimationBase::AnimationBase() : curve(AnimationCurvePresets::UnitEaseInOut()) {}

AnimationBase::AnimationBase(const AnimationBase& other)
    : Component(other),
      duration(other.duration),
      startDelay(other.startDelay),
      curve(other.curve),
      pingPong(other.pingPong) {}

bool AnimationBase::IsRunning() const noexcept {
    // No handle yet while Run starts it; a stopped one when the engine ended it
    // (its object left the hierarchy while the component was disabled).
    return running_ && (routine_ == engine::RoutineHandle() || routine_.IsRunning());
}

void AnimationBase::Run() {
    if (IsRunning()) return;
    if (!Object().IsActiveInHierarchy()) {
        FinishAtOnce();
        return;
    }
    const std::uint64_t run = ++run_;
    running_ = true;
    routine_ = {};
    started_.Raise();
    if (run != run_) return;  // a listener stopped it
    // Its first step poses the start, which may stop it again.
    const engine::RoutineHandle started = StartRoutine(Animate(this, run));
    if (run == run_) routine_ = started;
}

Routine AnimationBase::Animate(AnimationBase* self, std::uint64_t run) {
    // The routine is hosted by `self`, so `self` outlives every step.
    if (self->startDelay > 0.0F) co_await engine::WaitSeconds(double(self->startDelay));
    bool forward = true;
    TimeSpan elapsed{};
    self->Apply(self->curve.Evaluate(0.0F));
    while (true) {
        co_await engine::NextFrame{};
        elapsed += self->Loop().FrameTime();
        const double seconds = self->duration;
        const double progress = seconds > 0.0 ? std::min(elapsed.TotalSeconds() / seconds, 1.0) : 1.0;
        const double t = forward ? progress : 1.0 - progress;
        self->Apply(self->curve.Evaluate(float(t)));
        if (progress < 1.0) continue;
        self->segmentFinished_.Raise();
        if (run != self->run_) co_return;
        if (!self->pingPong) break;
        forward = !forward;
        // What the frame had left over belongs to the next segment.
        elapsed = seconds > 0.0 ? std::max(elapsed - TimeSpan::FromSeconds(seconds), TimeSpan{}) : TimeSpan{};
    }
    self->running_ = false;
    self->routine_ = {};
    ++self->run_;
    self->finished_.Raise();
}

bool AnimationBase::Halt() {
    if (!IsRunning()) return false;
    running_ = false;
    ++run_;
    const engine::RoutineHandle routine = routine_;
    routine_ = {};
    StopRoutine(routine);
    return true;
}

void AnimationBase::Stop() { Halt(); }

void AnimationBase::ForceStop() {
    if (!Halt()) return;
    Apply(curve.Evaluate(1.0F));
    finished_.Raise();
}

void AnimationBase::FinishAtOnce() {
    Apply(curve.Evaluate(1.0F));
    segmentFinished_.Raise();
    finished_.Raise();
}

void AnimationBase::OnDisabled() {
    // Only the component disabled: its routine goes on.
    if (!IsDestroyed() && Object().IsActiveInHierarchy()) return;
    if (!Halt() || IsDestroyed()) return;
    FinishAtOnce();
}

void VKDFade::Apply(float t) {
    const float value = Lerp(from, to, t);
    const float opacity = std::isnan(value) ? 0.0F : std::clamp(value, 0.0F, 1.0F);
    if (auto* group = GetComponent<engine::GroupVisibility>()) {
        group->SetOpacity(opacity);
    } else if (auto* graphic = GetComponent<engine::Graphic>()) {
        graphic->SetColor(graphic->GetColor().WithAlpha(opacity));
    }
}

void VKDScale::Apply(float t) {
    engine::LayoutRect::On(Object()).SetLocalScale(Lerp(from, to, t));
}

}  // namespace game::toolkit::animation
