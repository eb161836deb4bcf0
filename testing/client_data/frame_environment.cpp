#include "testing/client_data/frame_environment.h"

namespace test_kit::client_data {

FrameEnvironment::FrameEnvironment(platform::time::DateTime start) : clock_(start) {}

void FrameEnvironment::Advance(platform::time::TimeSpan span) {
    timers_.Advance(span);
    pool_.RunAll();
}

}  // namespace test_kit::client_data
