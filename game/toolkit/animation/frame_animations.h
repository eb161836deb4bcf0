#pragma once
// Value animations on the frame clock, as routines for a component to host
// (StartRoutine) or for another routine to await.
//
//   StartRoutine(FrameAnimations::AnimateLinear(Loop(), 0.5F, 0.0F, 1.0F,
//                                               [this](float alpha) { group->SetOpacity(alpha); }));
//
// perFrame gets one value per frame, start + (end - start) * curve(progress)
// with the progress of the frame time gone since the routine started (0 in
// the frame it starts), and in its last call exactly the end value;
// `finished` runs right after that call. A duration of 0 or less gives only
// the end value, in the first frame. The routine reads the frame time of
// `loop` (which outlives every routine it runs); when its host goes it ends
// at its next wait without further calls.

#include <functional>

#include "engine/loop/frame_loop.h"
#include "engine/loop/routine.h"
#include "engine/widgets/easing_curve.h"

namespace game::toolkit::animation {

struct FrameAnimations {
    using PerFrame = std::function<void(float value)>;
    using Finished = std::function<void()>;

    // start + (end - start) * curve(progress), progress from 0 to 1 over `seconds`.
    static engine::Routine AnimateFromCurve(const engine::FrameLoop& loop,
                                                      engine::EasingCurve curve, float seconds, float start,
                                                      float end, PerFrame perFrame, Finished finished = nullptr);
    // A straight line from start to end, or from end to start when reversed.
    static engine::Routine AnimateLinear(const engine::FrameLoop& loop, float seconds, float start,
                                                   float end, PerFrame perFrame, bool reversed = false);
};

}  // namespace game::toolkit::animation
