/*
 * Runs the engine's frames: RunFrame takes the capped frame time, drains the queue, then walks the
 * attached step sets phase by phase, resuming routines in between. Time flows from lastMonotonic_
 * into frameTime_, and from there into sinceStart_ and fixedAccumulator_, which decides how many
 * fixed ticks run. The steps_ list may change while a frame runs, so inFrame_ tells Detach whether
 * a slot may be removed or only cleared.
 */
#include "engine/loop/frame_loop.h"

#include <algorithm>
#include <string>

#include "platform/errors/errors.h"
#include "platform/time/clock.h"

namespace engine {

using platform::time::TimeSpan;

namespace {

const FrameLoopSettings& Checked(const FrameLoopSettings& settings) {
    if (settings.maxFrameTime <= TimeSpan::Zero()) {
        throw platform::errors::MakeArgumentOutOfRangeError("maxFrameTime", "The frame time cap must be above zero.");
    }
    // The upper bound keeps the interval at one time tick or more; a higher rate would round it
    // down to zero, and RunFrame divides by it.
    if (settings.fixedTicksPerSecond <= 0 || settings.fixedTicksPerSecond > TimeSpan::kTicksPerSecond) {
        throw platform::errors::MakeArgumentOutOfRangeError("fixedTicksPerSecond", "The fixed tick rate must be above zero.");
    }
    if (settings.maxFixedTicksPerFrame < 1) {
        throw platform::errors::MakeArgumentOutOfRangeError("maxFixedTicksPerFrame", "At least one fixed tick per frame.");
    }
    return settings;
}

}  // namespace

// Checked runs while settings_ is initialised, which by declaration order comes before
// fixedTickInterval_, so a zero rate throws before it can divide. At 50 per second the interval is
// 10,000,000 / 50 = 200,000 time ticks, or 20 ms.
FrameLoop::FrameLoop(FrameBackend& backend, FrameLoopSettings settings)
    : backend_(backend),
      settings_(Checked(settings)),
      fixedTickInterval_(TimeSpan::FromTicks(TimeSpan::kTicksPerSecond / settings.fixedTicksPerSecond)),
      thread_(std::this_thread::get_id()),
      lastMonotonic_(platform::time::CurrentClock().Monotonic()) {}

FrameLoop::~FrameLoop() { queue_->Shutdown(); }

platform::time::DateTime FrameLoop::UtcNow() { return platform::time::CurrentClock().UtcNow(); }

platform::time::DateTime FrameLoop::LocalNow() { return UtcNow().ToLocalTime(); }

void FrameLoop::ThrowOffThread(std::string_view operation) {
    throw platform::errors::InvalidOperationError(std::string(operation) + " was called off the engine's thread");
}

void FrameLoop::Attach(FrameSteps& steps) {
    CheckThread("FrameLoop::Attach");
    steps_.push_back(&steps);
}

void FrameLoop::Detach(FrameSteps& steps) noexcept {
    // Inside a frame the slot is only cleared, so the running step loop keeps
    // its places; the list is compacted after the frame.
    std::replace(steps_.begin(), steps_.end(), &steps, static_cast<FrameSteps*>(nullptr));
    if (!inFrame_) std::erase(steps_, nullptr);
}

// The count is taken first, so steps attached during a pass join from the next pass on. Indexing
// stays valid when push_back moves the list, and each slot is read afresh, so one cleared by
// Detach is skipped.
void FrameLoop::ForEachSteps(void (FrameSteps::*step)()) {
    const std::size_t count = steps_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (FrameSteps* steps = steps_[i]) (steps->*step)();
    }
}

std::string_view FrameLoop::PhaseName(Phase phase) noexcept {
    switch (phase) {
    case Phase::QUEUE: return "queue";
    case Phase::INPUT: return "input";
    case Phase::LOADS: return "loads";
    case Phase::FIXED_TICKS: return "fixed ticks";
    case Phase::UPDATE: return "update";
    case Phase::LATE_UPDATE: return "late update";
    case Phase::LAYOUT: return "layout";
    case Phase::DRAW: return "draw";
    case Phase::END: return "end";
    case Phase::COUNT: break;
    }
    return "?";
}

void FrameLoop::Run() {
    while (!backend_.QuitRequested()) RunFrame();
}

void FrameLoop::RunFrame() {
    CheckThread("FrameLoop::RunFrame");
    // Tested before the guard below exists, so a refused nested call leaves the outer frame's flag
    // set.
    if (inFrame_) throw platform::errors::InvalidOperationError("RunFrame was called inside a frame");
    inFrame_ = true;
    struct EndOfFrame {
        FrameLoop& loop;
        ~EndOfFrame() {
            loop.inFrame_ = false;
            std::erase(loop.steps_, nullptr);
        }
    } endOfFrame{*this};

    // Wall time, as the frame's cost is measured.
    using WallClock = std::chrono::steady_clock;
    auto mark = WallClock::now();
    const auto phaseEnds = [&](Phase phase) {
        const auto end = WallClock::now();
        lastPhases_[static_cast<std::size_t>(phase)] = end - mark;
        mark = end;
    };

    ++frameCount_;
    const TimeSpan now = platform::time::CurrentClock().Monotonic();
    frameTime_ = std::clamp(now - lastMonotonic_, TimeSpan::Zero(), settings_.maxFrameTime);
    // Takes the real time even when the frame was capped, so the excess is lost: after a 5 s stall
    // this frame counts 1/3 s and the next is measured from here.
    lastMonotonic_ = now;
    sinceStart_ += frameTime_;

    queue_->Drain();
    phaseEnds(Phase::QUEUE);
    backend_.InputStep();
    phaseEnds(Phase::INPUT);
    ForEachSteps(&FrameSteps::OnFrameLoads);
    phaseEnds(Phase::LOADS);

    fixedAccumulator_ += frameTime_;
    // Whole ticks only, the rest is carried over: with frames of 166,666 the first gives no tick,
    // the second reaches 333,332 and gives one, leaving 133,332.
    std::int64_t ticks = fixedAccumulator_.Ticks() / fixedTickInterval_.Ticks();
    if (ticks > settings_.maxFixedTicksPerFrame) {
        // Dropped rather than caught up, so a slow device does not fall further behind.
        ticks = settings_.maxFixedTicksPerFrame;
        // Only the part below one tick survives: a capped frame of 3,333,333 holds 16 ticks, of
        // which 10 run, 6 are lost and 133,333 stays.
        fixedAccumulator_ = TimeSpan::FromTicks(fixedAccumulator_.Ticks() % fixedTickInterval_.Ticks());
    } else {
        fixedAccumulator_ -= TimeSpan::FromTicks(ticks * fixedTickInterval_.Ticks());
    }
    for (std::int64_t i = 0; i < ticks; ++i) {
        ++fixedTickCount_;
        ForEachSteps(&FrameSteps::OnFrameFixedTick);
        routines_.ResumeFixedTick();
    }
    phaseEnds(Phase::FIXED_TICKS);

    ForEachSteps(&FrameSteps::OnFrameUpdate);
    routines_.ResumeFrameWaits();
    phaseEnds(Phase::UPDATE);
    ForEachSteps(&FrameSteps::OnFrameLateUpdate);
    phaseEnds(Phase::LATE_UPDATE);
    ForEachSteps(&FrameSteps::OnFrameLayout);
    phaseEnds(Phase::LAYOUT);
    ForEachSteps(&FrameSteps::OnFrameDraw);
    backend_.Present();
    phaseEnds(Phase::DRAW);
    routines_.ResumeEndOfFrame();
    ForEachSteps(&FrameSteps::OnFrameEnd);
    phaseEnds(Phase::END);
}

}  // namespace engine
