#pragma once
// Durations tests step animations and transitions by.

#include "platform/time/time_span.h"

namespace test_kit::time {

inline constexpr ::platform::time::TimeSpan kQuarter{::platform::time::TimeSpan::kTicksPerSecond / 4};

}  // namespace test_kit::time
