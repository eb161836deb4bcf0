#pragma once
// The engine without a window, on a manual clock, driven frame by frame.
// Its backend keeps each frame's draw list and has a back request (PressBack).
//
// Alone it installs a manual clock of its own. Given the data layer's
// HeadlessLoop it shares that loop's clock and virtual time: before each
// frame it runs the loop's workers and moves its time on (HeadlessLoop::
// Advance); the pump is then driven by the component that owns it, not by
// HeadlessLoop::Frame.

#include <functional>
#include <memory>
#include <optional>

#include "engine/loop/frame_loop.h"
#include "engine/scene/back_source.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/signal.h"
#include "engine/widgets/draw_list.h"
#include "engine/widgets/headless_draw_backend.h"
#include "platform/time/clock.h"
#include "platform/time/time_span.h"
#include "testing/client_data/headless_loop.h"

namespace test_kit::engine {

// The headless backend with a back request, which the test makes.
class HeadlessBackKeyBackend final : public ::engine::HeadlessDrawBackend, public ::engine::BackSource {
public:
    ::engine::Signal<>& BackRequested() override { return backRequested_; }

private:
    ::engine::Signal<> backRequested_{"HeadlessBackKeyBackend.BackRequested"};
};

class HeadlessEngine {
public:
    static constexpr platform::time::TimeSpan DEFAULT_FRAME = client_data::HeadlessLoop::DEFAULT_FRAME;

    explicit HeadlessEngine(::engine::FrameLoopSettings settings = {});
    explicit HeadlessEngine(client_data::HeadlessLoop& dataLoop, ::engine::FrameLoopSettings settings = {});
    // The same drawing through `window` (a real window's backend) when not
    // null; Backend() and LastDrawList() then stay empty.
    HeadlessEngine(client_data::HeadlessLoop& dataLoop, ::engine::FrameLoopSettings settings,
                   ::engine::FrameBackend* window);
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    // Moves the clock on by `span`, then runs one frame.
    void Frame(platform::time::TimeSpan span = DEFAULT_FRAME);
    void RunFrames(int count, platform::time::TimeSpan span = DEFAULT_FRAME);
    // Frames until `predicate` holds (asked before each frame and after the
    // last), a millisecond of real time apart, so that work off the frames
    // (pool threads, loopback services) keeps up on a loaded machine; at the
    // bound the test fails and false is returned.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 1000,
                  platform::time::TimeSpan span = DEFAULT_FRAME);
    // Runs one frame whose input step asks to go back, as the phone's back
    // key (Escape in a window) does.
    void PressBack();

    ::engine::Engine& Engine() noexcept { return *engine_; }
    ::engine::FrameLoop& Loop() noexcept { return engine_->Loop(); }
    ::engine::Scene& BaseScene() noexcept { return engine_->BaseScene(); }
    ::engine::HeadlessDrawBackend& Backend() noexcept { return backend_; }
    // What the last frame drew.
    const ::engine::DrawList& LastDrawList() const noexcept { return backend_.LastFrame(); }
    platform::time::ManualClock& Clock() noexcept { return *clock_; }
    // The data layer's loop this engine drives, if any.
    client_data::HeadlessLoop* DataLoop() noexcept { return dataLoop_; }

private:
    std::unique_ptr<platform::time::ManualClock> ownClock_;
    std::optional<platform::time::ScopedClockOverride> clockOverride_;
    client_data::HeadlessLoop* dataLoop_ = nullptr;
    platform::time::ManualClock* clock_;
    HeadlessBackKeyBackend backend_;
    std::unique_ptr<::engine::Engine> engine_;
};

}  // namespace test_kit::engine
