/*
 * Each update compares the local clock with the last start time and fires once the current
 * interval has passed, then asks the subclass for the next interval.
 */
#include "game/framework/utilities/animation/animation_looper.h"

#include "common/random/random_generator.h"
#include "engine/loop/frame_loop.h"

namespace game::framework::utilities::animation {

using common::random::RandomGenerator;
using engine::FrameLoop;

void AnimationLooper::OnStart() { animator_ = GetComponent<engine::Animator>(); }

void AnimationLooper::OnEnabled() {
    lastStartTime_ = FrameLoop::LocalNow();
    currentInterval_ = FirstInterval();
}

void AnimationLooper::OnUpdate() {
    if (stopped_) return;
    const platform::time::DateTime now = FrameLoop::LocalNow();
    if ((now - lastStartTime_).TotalSeconds() < currentInterval_) return;
    // Without an Animator the trigger is skipped but the timing still moves on.
    if (engine::Animator* animator = animator_.Get()) animator->SetTrigger(trigger);
    // Counted from this frame, not from the due time, so lateness carries over.
    lastStartTime_ = now;
    currentInterval_ = NextInterval();
}

double RandomAnimationLooper::FirstInterval() { return RandomGenerator::NextFloat(0.0F, timeFrameSeconds); }

double RandomAnimationLooper::NextInterval() {
    return minLoopDelaySeconds + RandomGenerator::NextFloat(0.0F, timeFrameSeconds);
}

}  // namespace game::framework::utilities::animation
