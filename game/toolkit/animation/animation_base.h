#pragma once
// AnimationBase: a component that runs one animation of its object on the
// frame clock, and the kinds built on it (VKDFade, VKDScale).
//
// A run waits `startDelay` seconds of frame time, then moves its progress
// from 0 to 1 over `duration` seconds and hands each frame the curve's value
// of the progress to Apply; the last frame of a segment gets exactly the
// progress 1 (0 going back). Without ping-pong one segment is the whole run;
// with it the run goes on, forward and back, until stopped.
//
// - Run: nothing while running. On an object that is not active in the
//   hierarchy it applies the end (progress 1) at once and raises the segment
//   and finished events: nobody waits for what cannot be seen. Otherwise it
//   raises OnAnimationStarted and starts.
// - Stop leaves the value where it is and raises nothing; ForceStop applies
//   the end and raises OnAnimationFinished. Neither does anything when not
//   running.
// - The object leaving the active hierarchy mid-run ends the run as Run on a
//   hidden object does. A destroyed host ends it without events.
// - OnSegmentAnimationFinished follows each segment (one per run, two per
//   ping-pong cycle); OnAnimationFinished the end of the run.
//
// Main thread only.

#include <cstdint>

#include "engine/layout/geometry.h"
#include "engine/loop/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/easing_curve.h"
#include "engine/widgets/ui_event.h"

namespace game::toolkit::animation {

class AnimationBase : public engine::Component {
public:
    static constexpr float DEFAULT_DURATION = 0.3F;

    // Scene fields.
    float duration = DEFAULT_DURATION;
    float startDelay = 0.0F;
    engine::EasingCurve curve;  // the unit ease-in-out unless set
    bool pingPong = false;

    ~AnimationBase() override = default;

    void Run();
    void Stop();
    void ForceStop();
    bool IsRunning() const noexcept;

    engine::UiEvent<>& OnAnimationStarted() noexcept { return started_; }
    engine::UiEvent<>& OnSegmentAnimationFinished() noexcept { return segmentFinished_; }
    engine::UiEvent<>& OnAnimationFinished() noexcept { return finished_; }

protected:
    AnimationBase();
    // A copy has the fields, not the run or the listeners.
    AnimationBase(const AnimationBase& other);

    // Poses the object for the curve's value `t` (0 the start, 1 the end).
    virtual void Apply(float t) = 0;

    void OnDisabled() override;

private:
    static engine::Routine Animate(AnimationBase* self, std::uint64_t run);
    // Stops the routine; false when nothing ran.
    bool Halt();
    // The end at once with the segment and finished events.
    void FinishAtOnce();

    engine::RoutineHandle routine_;
    bool running_ = false;
    // Moves on with every start and stop, so a routine left behind by a
    // listener's Stop and Run does nothing more.
    std::uint64_t run_ = 0;
    engine::UiEvent<> started_{"AnimationBase.OnAnimationStarted"};
    engine::UiEvent<> segmentFinished_{"AnimationBase.OnSegmentAnimationFinished"};
    engine::UiEvent<> finished_{"AnimationBase.OnAnimationFinished"};
};

// Fades the object's GroupVisibility from `from` to `to`, or the alpha of
// its graphic when it has no group. Opacities are clamped to 0 to 1.
class VKDFade final : public engine::CopyableComponent<VKDFade, AnimationBase> {
public:
    float from = 0.0F;
    float to = 1.0F;

protected:
    void Apply(float t) override;
};

// Scales the object's LayoutRect from `from` to `to` (not clamped).
class VKDScale final : public engine::CopyableComponent<VKDScale, AnimationBase> {
public:
    engine::Vector2 from{0.0F, 0.0F};
    engine::Vector2 to{1.0F, 1.0F};

protected:
    void Apply(float t) override;
};

}  // namespace game::toolkit::animation
