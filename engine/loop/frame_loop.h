#pragma once
// The engine's frame loop on the main thread. One frame, in this order:
//   1. frame time from the injectable clock's monotonic time, capped
//      (maxFrameTime) so that a stall does not jump animations to their end;
//   2. the main-thread queue is drained;
//   3. the backend's input step;
//   4. finished scene loads are built and announced (OnFrameLoads);
//   5. fixed ticks at a fixed rate, at most maxFixedTicksPerFrame: for each,
//      OnFrameFixedTick, then the routines waiting for a tick;
//   6. OnFrameUpdate (the scene: OnStart of newly enabled components, then OnUpdate);
//   7. routines waiting for the next frame, for seconds or on a wait object;
//   8. OnFrameLateUpdate;
//   9. OnFrameLayout, OnFrameDraw, then the backend presents;
//  10. routines waiting for the end of the frame;
//  11. OnFrameEnd (the scene's deferred destructions).
// The loop knows nothing of scene objects: the layers above attach FrameSteps.
//
// Clocks for the layers above: the frame time (capped), the time since start
// (the sum of frame times, so it pauses with the cap as animations do), the
// device's UTC and local time. Nothing reads the system clock directly.
//
// The engine's thread is the thread that made the loop; in debug and
// sanitizer builds CheckThread refuses calls from any other.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/loop/main_thread_queue.h"
#include "engine/loop/routine.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KLD_ENGINE_THREAD_CHECKS 1
#else
#define KLD_ENGINE_THREAD_CHECKS 0
#endif

namespace engine {

struct FrameLoopSettings {
    static constexpr platform::time::TimeSpan DEFAULT_MAX_FRAME_TIME = platform::time::TimeSpan(platform::time::TimeSpan::kTicksPerSecond / 3);
    static constexpr int DEFAULT_FIXED_TICKS_PER_SECOND = 50;
    static constexpr int DEFAULT_MAX_FIXED_TICKS_PER_FRAME = 10;

    platform::time::TimeSpan maxFrameTime = DEFAULT_MAX_FRAME_TIME;
    int fixedTicksPerSecond = DEFAULT_FIXED_TICKS_PER_SECOND;
    // Ticks beyond this in one frame are dropped, not caught up later.
    int maxFixedTicksPerFrame = DEFAULT_MAX_FIXED_TICKS_PER_FRAME;
};

// The platform side of a frame: a window, or nothing at all.
class FrameBackend {
public:
    virtual ~FrameBackend() = default;
    // Step 3: reads the platform's input.
    virtual void InputStep() {}
    // End of step 9: shows what the frame drew.
    virtual void Present() {}
    // Whether the platform asked the application to end (its window closed).
    virtual bool QuitRequested() const { return false; }
};

// The backend without a window. Tests put their input into the input step.
class HeadlessBackend : public FrameBackend {
public:
    void SetInputStep(std::function<void()> step) { inputStep_ = std::move(step); }
    void InputStep() override {
        if (inputStep_) inputStep_();
    }
    // Ends FrameLoop::Run after the current frame.
    void RequestQuit() noexcept { quitRequested_ = true; }
    bool QuitRequested() const override { return quitRequested_; }

private:
    std::function<void()> inputStep_;
    bool quitRequested_ = false;
};

// What a layer above runs inside the frame; every step defaults to nothing.
// Attached step sets run in attaching order.
class FrameSteps {
public:
    virtual ~FrameSteps() = default;
    virtual void OnFrameLoads() {}
    virtual void OnFrameFixedTick() {}
    virtual void OnFrameUpdate() {}
    virtual void OnFrameLateUpdate() {}
    virtual void OnFrameLayout() {}
    virtual void OnFrameDraw() {}
    virtual void OnFrameEnd() {}
};

class FrameLoop {
public:
    // The parts of a frame, in order; the wall time each took in the last
    // frame is kept, so a slow frame can be traced to its part.
    enum class Phase { QUEUE, INPUT, LOADS, FIXED_TICKS, UPDATE, LATE_UPDATE, LAYOUT, DRAW, END, COUNT };
    using PhaseTimes = std::array<std::chrono::nanoseconds, static_cast<std::size_t>(Phase::COUNT)>;
    static std::string_view PhaseName(Phase phase) noexcept;

    // The backend must outlive the loop. ArgumentError for settings out of
    // range (a frame cap or tick rate not above zero, a tick limit below one).
    explicit FrameLoop(FrameBackend& backend, FrameLoopSettings settings = {});
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;
    // Shuts the main-thread queue down (later posts are dropped) and ends the
    // routines left.
    ~FrameLoop();

    // Runs one frame. InvalidOperationError inside a frame.
    void RunFrame();
    // Runs frames until the backend asks to quit; a request made during a
    // frame ends the loop after that frame.
    void Run();

    void Attach(FrameSteps& steps);
    void Detach(FrameSteps& steps) noexcept;

    // The current frame's number (1 in the first frame, 0 before it).
    std::int64_t FrameCount() const noexcept { return frameCount_; }
    std::int64_t FixedTickCount() const noexcept { return fixedTickCount_; }
    platform::time::TimeSpan FrameTime() const noexcept { return frameTime_; }
    platform::time::TimeSpan TimeSinceStart() const noexcept { return sinceStart_; }
    platform::time::TimeSpan FixedTickInterval() const noexcept { return fixedTickInterval_; }
    // The wall time of each part of the last frame that ended.
    const PhaseTimes& LastPhaseTimes() const noexcept { return lastPhases_; }
    const FrameLoopSettings& Settings() const noexcept { return settings_; }
    // The platform side the loop was made with (layers above ask it for what
    // more it offers: a draw target, an output size).
    FrameBackend& Backend() const noexcept { return backend_; }
    // The device's UTC and local time.
    static platform::time::DateTime UtcNow();
    static platform::time::DateTime LocalNow();

    RoutineScheduler& Routines() noexcept { return routines_; }
    MainThreadQueue& Queue() noexcept { return *queue_; }
    // For other threads, which may post after the loop is gone (dropped then).
    std::shared_ptr<MainThreadQueue> SharedQueue() const noexcept { return queue_; }

    std::thread::id Thread() const noexcept { return thread_; }
    // InvalidOperationError naming `operation` when called off the engine's
    // thread; nothing in release builds.
    void CheckThread(std::string_view operation) const {
#if KLD_ENGINE_THREAD_CHECKS
        if (std::this_thread::get_id() != thread_) ThrowOffThread(operation);
#else
        (void)operation;
#endif
    }

private:
    [[noreturn]] static void ThrowOffThread(std::string_view operation);
    void ForEachSteps(void (FrameSteps::*step)());

    FrameBackend& backend_;
    const FrameLoopSettings settings_;
    const platform::time::TimeSpan fixedTickInterval_;
    const std::thread::id thread_;
    std::shared_ptr<MainThreadQueue> queue_ = std::make_shared<MainThreadQueue>();
    RoutineScheduler routines_{*this};
    std::vector<FrameSteps*> steps_;
    bool inFrame_ = false;
    std::int64_t frameCount_ = 0;
    std::int64_t fixedTickCount_ = 0;
    platform::time::TimeSpan lastMonotonic_;
    platform::time::TimeSpan frameTime_{};
    platform::time::TimeSpan sinceStart_{};
    platform::time::TimeSpan fixedAccumulator_{};
    PhaseTimes lastPhases_{};
};

}  // namespace engine
