#pragma once
// The engine without a window, on a manual clock, driven frame by frame.
// Its backend keeps each frame's draw list.
//
// Alone it installs a manual clock of its own. Given the data layer's
// HeadlessLoop it shares that loop's clock and virtual time: before each
// frame it runs the loop's workers and moves its time on (HeadlessLoop::
// Advance); the pump is then driven by the component that owns it, not by
// HeadlessLoop::Frame.

#include <functional>
#include <memory>
#include <optional>

#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/engine.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/widgets/draw_list.h"
#include "platform/engine/widgets/headless_draw_backend.h"
#include "platform/time/clock.h"
#include "platform/time/time_span.h"
#include "testing/client_data/headless_loop.h"

namespace test_kit::engine {

class HeadlessEngine {
public:
    static constexpr platform::time::TimeSpan DEFAULT_FRAME = client_data::HeadlessLoop::DEFAULT_FRAME;

    explicit HeadlessEngine(platform::engine::FrameLoopSettings settings = {});
    explicit HeadlessEngine(client_data::HeadlessLoop& dataLoop, platform::engine::FrameLoopSettings settings = {});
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

    platform::engine::Engine& Engine() noexcept { return *engine_; }
    platform::engine::FrameLoop& Loop() noexcept { return engine_->Loop(); }
    platform::engine::Scene& BaseScene() noexcept { return engine_->BaseScene(); }
    platform::engine::HeadlessDrawBackend& Backend() noexcept { return backend_; }
    // What the last frame drew.
    const platform::engine::DrawList& LastDrawList() const noexcept { return backend_.LastFrame(); }
    platform::time::ManualClock& Clock() noexcept { return *clock_; }

private:
    std::unique_ptr<platform::time::ManualClock> ownClock_;
    std::optional<platform::time::ScopedClockOverride> clockOverride_;
    client_data::HeadlessLoop* dataLoop_ = nullptr;
    platform::time::ManualClock* clock_;
    platform::engine::HeadlessDrawBackend backend_;
    std::unique_ptr<platform::engine::Engine> engine_;
};

}  // namespace test_kit::engine
