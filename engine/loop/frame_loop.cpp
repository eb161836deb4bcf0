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
    if (settings.fixedTicksPerSecond <= 0 || settings.fixedTicksPerSecond > TimeSpan::kTicksPerSecond) {
        throw platform::errors::MakeArgumentOutOfRangeError("fixedTicksPerSecond", "The fixed tick rate must be above zero.");
    }
    if (settings.maxFixedTicksPerFrame < 1) {
        throw platform::errors::MakeArgumentOutOfRangeError("maxFixedTicksPerFrame", "At least one fixed tick per frame.");
    }
    return settings;
}

}  // namespace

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

void FrameLoop::ForEachSteps(void (FrameSteps::*step)()) {
    const std::size_t count = steps_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (FrameSteps* steps = steps_[i]) (steps->*step)();
    }
}

void FrameLoop::Run() {
    while (!backend_.QuitRequested()) RunFrame();
}

void FrameLoop::RunFrame() {
    CheckThread("FrameLoop::RunFrame");
    if (inFrame_) throw platform::errors::InvalidOperationError("RunFrame was called inside a frame");
    inFrame_ = true;
    struct EndOfFrame {
        FrameLoop& loop;
        ~EndOfFrame() {
            loop.inFrame_ = false;
            std::erase(loop.steps_, nullptr);
        }
    } endOfFrame{*this};

    ++frameCount_;
    const TimeSpan now = platform::time::CurrentClock().Monotonic();
    frameTime_ = std::clamp(now - lastMonotonic_, TimeSpan::Zero(), settings_.maxFrameTime);
    lastMonotonic_ = now;
    sinceStart_ += frameTime_;

    queue_->Drain();
    backend_.InputStep();
    ForEachSteps(&FrameSteps::OnFrameLoads);

    fixedAccumulator_ += frameTime_;
    std::int64_t ticks = fixedAccumulator_.Ticks() / fixedTickInterval_.Ticks();
    if (ticks > settings_.maxFixedTicksPerFrame) {
        // Dropped rather than caught up, so a slow device does not fall further behind.
        ticks = settings_.maxFixedTicksPerFrame;
        fixedAccumulator_ = TimeSpan::FromTicks(fixedAccumulator_.Ticks() % fixedTickInterval_.Ticks());
    } else {
        fixedAccumulator_ -= TimeSpan::FromTicks(ticks * fixedTickInterval_.Ticks());
    }
    for (std::int64_t i = 0; i < ticks; ++i) {
        ++fixedTickCount_;
        ForEachSteps(&FrameSteps::OnFrameFixedTick);
        routines_.ResumeFixedTick();
    }

    ForEachSteps(&FrameSteps::OnFrameUpdate);
    routines_.ResumeFrameWaits();
    ForEachSteps(&FrameSteps::OnFrameLateUpdate);
    ForEachSteps(&FrameSteps::OnFrameLayout);
    ForEachSteps(&FrameSteps::OnFrameDraw);
    backend_.Present();
    routines_.ResumeEndOfFrame();
    ForEachSteps(&FrameSteps::OnFrameEnd);
}

}  // namespace engine
