#include "game/framework/utilities/animation/layout_min_height_animator.h"

#include <cmath>
#include <utility>

#include "engine/loop/frame_loop.h"

namespace game::framework::utilities::animation {

using engine::LayoutSize;
using engine::Routine;

LayoutSize& LayoutMinHeightAnimator::Element() {
    if (element_.IsEmpty()) {
        LayoutSize* found = GetComponent<LayoutSize>();
        element_ = found != nullptr ? found : AddComponent<LayoutSize>();
    }
    return *element_;
}

float LayoutMinHeightAnimator::TargetHeight(bool matchSize) const {
    if (!matchSize) return 0.0F;
    const engine::LayoutRect* target = targetTransform.Get();
    return target != nullptr ? target->SizeDelta().y : 0.0F;
}

void LayoutMinHeightAnimator::StartAnimate(bool matchSize, Callback startCallback, Callback finishedCallback) {
    if (animating_) {
        queuedAnimation_ = Request{matchSize, std::move(startCallback), std::move(finishedCallback)};
        return;
    }
    animating_ = true;
    if (startCallback) startCallback();
    currentFinishedCallback_ = std::move(finishedCallback);
    if (Object().IsActiveInHierarchy()) {
        shouldMatchSize_ = matchSize;
        // One that ends in this call may already have started the next.
        const engine::RoutineHandle started = StartRoutine(Animate(this));
        if (started.IsRunning()) routine_ = started;
    } else {
        animating_ = false;
        queuedAnimation_.reset();
    }
}

Routine LayoutMinHeightAnimator::Animate(LayoutMinHeightAnimator* self) {
    while (true) {
        LayoutSize& element = self->Element();
        const float height = element.MinHeight().value_or(0.0F);
        const float target = self->TargetHeight(self->shouldMatchSize_);
        if (height == target) break;
        const float distance = std::abs(target - height);
        const float step = distance * static_cast<float>(self->Loop().FrameTime().TotalSeconds()) * MOVE_SPEED + 0.05F;
        element.SetMinHeight(step >= distance ? target : height + std::copysign(step, target - height));
        co_await engine::NextFrame{};
    }
    self->animating_ = false;
    self->routine_ = {};
    if (self->currentFinishedCallback_) {
        // The callback may start the next animation, which replaces the member.
        const Callback finished = self->currentFinishedCallback_;
        finished();
    }
    if (self->queuedAnimation_) {
        // Out of the queue first: a request that ends in its own call would
        // find itself queued again and start over without end.
        Request queued = std::move(*self->queuedAnimation_);
        self->queuedAnimation_.reset();
        self->StartAnimate(queued.matchSize, std::move(queued.start), std::move(queued.finished));
    }
    self->queuedAnimation_.reset();
}

void LayoutMinHeightAnimator::OnDisabled() {
    if (!animating_) return;
    animating_ = false;
    StopRoutine(routine_);
    routine_ = {};
    // The element the running animation moved (none is added while the
    // object may be going).
    if (LayoutSize* element = element_.Get()) element->SetMinHeight(TargetHeight(shouldMatchSize_));
}

void LayoutMinHeightAnimator::CloseInstant() { Element().SetMinHeight(0.0F); }

void LayoutMinHeightAnimator::ResetAnimator() {
    animating_ = false;
    queuedAnimation_.reset();
    currentFinishedCallback_ = nullptr;
}

}  // namespace game::framework::utilities::animation
