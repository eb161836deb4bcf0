/*
 * Steps an engine frame by frame, moving a manual clock on before each frame runs. The clock is
 * either its own, installed as an override, or that of a data loop, which is then advanced in its
 * place. Waiting for a condition and pressing back are built on the same single-frame step.
 */
#include "testing/engine/headless_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace test_kit::engine {

HeadlessEngine::HeadlessEngine(::engine::FrameLoopSettings settings)
    : ownClock_(std::make_unique<platform::time::ManualClock>()), clock_(ownClock_.get()) {
    // The override is in place before the engine is built, so the engine's construction already
    // runs under it; members die in reverse order, so the engine also goes before the override and
    // the clock.
    clockOverride_.emplace(*clock_);
    engine_ = std::make_unique<::engine::Engine>(backend_, settings);
}

HeadlessEngine::HeadlessEngine(client_data::HeadlessLoop& dataLoop, ::engine::FrameLoopSettings settings)
    : HeadlessEngine(dataLoop, settings, nullptr) {}

HeadlessEngine::HeadlessEngine(client_data::HeadlessLoop& dataLoop, ::engine::FrameLoopSettings settings,
                               ::engine::FrameBackend* window)
    : dataLoop_(&dataLoop),
      clock_(&dataLoop.Clock()),
      engine_(std::make_unique<::engine::Engine>(window != nullptr ? *window : backend_, settings)) {}

void HeadlessEngine::Frame(platform::time::TimeSpan span) {
    if (dataLoop_ != nullptr) {
        dataLoop_->Advance(span);
    } else {
        clock_->Advance(span);
    }
    engine_->Loop().RunFrame();
}

void HeadlessEngine::RunFrames(int count, platform::time::TimeSpan span) {
    for (int i = 0; i < count; ++i) Frame(span);
}

void HeadlessEngine::PressBack() {
    // The request is raised inside the frame's input step, which is emptied afterwards so that
    // later frames do not repeat it.
    backend_.SetInputStep([this] { backend_.BackRequested().Raise(); });
    Frame();
    backend_.SetInputStep(nullptr);
}

bool HeadlessEngine::RunUntil(const std::function<bool()>& predicate, int maxFrames, platform::time::TimeSpan span) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (predicate()) return true;
        // Background work (pool threads, loopback services) needs real time:
        // a loaded machine would otherwise see the whole budget pass at once.
        if (frame > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frame(span);
    }
    // The last frame may have met the condition; with a bound of 0 this is the only time it is
    // asked.
    if (predicate()) return true;
    ADD_FAILURE() << "HeadlessEngine: the condition did not hold within " << maxFrames << " frames";
    return false;
}

}  // namespace test_kit::engine
