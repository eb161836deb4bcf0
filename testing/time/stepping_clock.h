#pragma once
// A test clock that moves forward by a fixed step after every read of the
// wall-clock time, so a test can show which code reads "now" more than once
// for one decision. Safe to read from any thread.

#include <atomic>
#include <cstdint>

#include "platform/time/clock.h"

namespace test_kit::time {

class SteppingClock final : public platform::time::Clock {
public:
    using DateTime = platform::time::DateTime;
    using TimeSpan = platform::time::TimeSpan;

    // The first read gives `start`, each later one `step` more than the one before.
    SteppingClock(DateTime start, TimeSpan step) : next_(start.Ticks()), step_(step.Ticks()) {}

    DateTime UtcNow() const override {
        reads_.fetch_add(1);
        return DateTime(next_.fetch_add(step_), platform::time::DateTimeKind::Utc);
    }
    // Stands still: only the wall clock steps.
    TimeSpan Monotonic() const override { return TimeSpan::Zero(); }

    // The number of UtcNow reads so far.
    std::int64_t Reads() const { return reads_.load(); }

private:
    mutable std::atomic<std::int64_t> next_;
    const std::int64_t step_;
    mutable std::atomic<std::int64_t> reads_{0};
};

}  // namespace test_kit::time
