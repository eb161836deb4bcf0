#pragma once
// Loopers that fire an animation trigger on the Animator of their own object
// again and again, timed on the device's local clock: IntervalAnimationLooper
// after a first delay and then at a fixed interval, RandomAnimationLooper at
// random intervals. Every enable starts the timing afresh; StopAnimation
// stops the looper for good.

#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/animator.h"
#include "platform/time/date_time.h"

namespace game::framework::utilities::animation {

class AnimationLooper : public engine::Component {
public:
    // The name of the trigger to fire.
    std::string trigger;

    void StopAnimation() noexcept { stopped_ = true; }
    bool IsStopped() const noexcept { return stopped_; }

protected:
    AnimationLooper() = default;
    AnimationLooper(const AnimationLooper& other) : Component(other), trigger(other.trigger) {}

    // Seconds until the first trigger after an enable, and between triggers.
    virtual double FirstInterval() = 0;
    virtual double NextInterval() = 0;

    void OnStart() override;
    void OnEnabled() override;
    void OnUpdate() override;

    double currentInterval_ = 0.0;

private:
    engine::Handle<engine::Animator> animator_;
    platform::time::DateTime lastStartTime_;
    bool stopped_ = false;
};

class IntervalAnimationLooper final : public engine::CopyableComponent<IntervalAnimationLooper, AnimationLooper> {
public:
    IntervalAnimationLooper() = default;
    IntervalAnimationLooper(const IntervalAnimationLooper& other) = default;

    double TimeBeforeFirstAnimationStart() const noexcept { return timeBeforeFirstAnimationStart_; }
    // Also the interval now running.
    void SetTimeBeforeFirstAnimationStart(double seconds) noexcept {
        timeBeforeFirstAnimationStart_ = seconds;
        currentInterval_ = seconds;
    }
    double IntervalBetweenAnimationStart() const noexcept { return intervalBetweenAnimationStart_; }
    void SetIntervalBetweenAnimationStart(double seconds) noexcept { intervalBetweenAnimationStart_ = seconds; }

protected:
    double FirstInterval() override { return timeBeforeFirstAnimationStart_; }
    double NextInterval() override { return intervalBetweenAnimationStart_; }

private:
    double timeBeforeFirstAnimationStart_ = 0.0;
    double intervalBetweenAnimationStart_ = 3.0;
};

// The first trigger comes a uniformly random 0 to timeFrameSeconds after an
// enable, each next one minLoopDelaySeconds plus such a draw later.
class RandomAnimationLooper final : public engine::CopyableComponent<RandomAnimationLooper, AnimationLooper> {
public:
    float minLoopDelaySeconds = 0.0F;
    float timeFrameSeconds = 0.0F;

    RandomAnimationLooper() = default;
    RandomAnimationLooper(const RandomAnimationLooper& other) = default;

protected:
    double FirstInterval() override;
    double NextInterval() override;
};

}  // namespace game::framework::utilities::animation
