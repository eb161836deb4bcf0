/*
 * Runs both value animations through one coroutine: AnimateFromCurve hands out a value, waits a
 * frame and adds that frame's time, while AnimateLinear swaps the ends if asked and passes a
 * straight curve to it.
 */
#include "game/toolkit/animation/frame_animations.h"

#include <algorithm>
#include <utility>

#include "game/toolkit/animation/lerp.h"
#include "platform/time/time_span.h"

namespace game::toolkit::animation {

using engine::EasingCurve;
using engine::Routine;

Routine FrameAnimations::AnimateFromCurve(const engine::FrameLoop& loop, EasingCurve curve, float seconds,
                                          float start, float end, PerFrame perFrame, Finished finished) {
    // Frame times summed in ticks, so the end lands on the frame it is due.
    platform::time::TimeSpan elapsed{};
    while (true) {
        const double progress = seconds > 0.0F ? std::min(elapsed.TotalSeconds() / double(seconds), 1.0) : 1.0;
        // Leaves before the curve is evaluated, so the last value is `end` itself and not a
        // rounded Lerp. For 1 s in 0.3 s frames, 0, 0.3, 0.6 and 0.9 go through the curve and 1.2
        // ends here.
        if (progress >= 1.0) break;
        if (perFrame) perFrame(Lerp(start, end, curve.Evaluate(float(progress))));
        co_await engine::NextFrame{};
        elapsed += loop.FrameTime();
    }
    if (perFrame) perFrame(end);
    if (finished) finished();
}

Routine FrameAnimations::AnimateLinear(const engine::FrameLoop& loop, float seconds, float start, float end,
                                       PerFrame perFrame, bool reversed) {
    if (reversed) std::swap(start, end);
    return AnimateFromCurve(loop, EasingCurve::Linear(), seconds, start, end, std::move(perFrame));
}

}  // namespace game::toolkit::animation
