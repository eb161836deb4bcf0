#include "testing/engine/headless_engine.h"

#include <gtest/gtest.h>

namespace test_kit::engine {

HeadlessEngine::HeadlessEngine(platform::engine::FrameLoopSettings settings)
    : ownClock_(std::make_unique<platform::time::ManualClock>()), clock_(ownClock_.get()) {
    clockOverride_.emplace(*clock_);
    engine_ = std::make_unique<platform::engine::Engine>(backend_, settings);
}

HeadlessEngine::HeadlessEngine(client_data::HeadlessLoop& dataLoop, platform::engine::FrameLoopSettings settings)
    : dataLoop_(&dataLoop),
      clock_(&dataLoop.Clock()),
      engine_(std::make_unique<platform::engine::Engine>(backend_, settings)) {}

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

bool HeadlessEngine::RunUntil(const std::function<bool()>& predicate, int maxFrames, platform::time::TimeSpan span) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (predicate()) return true;
        Frame(span);
    }
    if (predicate()) return true;
    ADD_FAILURE() << "HeadlessEngine: the condition did not hold within " << maxFrames << " frames";
    return false;
}

}  // namespace test_kit::engine
