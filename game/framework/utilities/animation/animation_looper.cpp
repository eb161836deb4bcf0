#include "game/framework/utilities/animation/animation_looper.h"

#include "common/random/random_generator.h"
#include "platform/engine/loop/frame_loop.h"

namespace game::framework::utilities::animation {

using common::random::RandomGenerator;
using platform::engine::FrameLoop;

void AnimationLooper::OnStart() { animator_ = GetComponent<platform::engine::Animator>(); }

void AnimationLooper::OnEnabled() {
    lastStartTime_ = FrameLoop::LocalNow();
    currentInterval_ = FirstInterval();
}

void AnimationLooper::OnUpdate() {
    if (stopped_) return;
    const platform::time::DateTime now = FrameLoop::LocalNow();
    if ((now - lastStartTime_).TotalSeconds() < currentInterval_) return;
    if (platform::engine::Animator* animator = animator_.Get()) animator->SetTrigger(trigger);
    lastStartTime_ = now;
    currentInterval_ = NextInterval();
}

double RandomAnimationLooper::FirstInterval() { return RandomGenerator::NextFloat(0.0F, timeFrameSeconds); }

double RandomAnimationLooper::NextInterval() {
    return minLoopDelaySeconds + RandomGenerator::NextFloat(0.0F, timeFrameSeconds);
}

}  // namespace game::framework::utilities::animation
