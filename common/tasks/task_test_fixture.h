/*
 * Replaces the default clock, timer queue and thread pool for the lifetime of one test, so time
 * moves only through Advance and pooled work only when the test runs the pool.
 */
#pragma once
// Virtual time in step with a manual clock, a manual default pool and the
// logger's lines captured: scheduler tests run exactly, on the test thread.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/logging/logger.h"
#include "platform/async/executor.h"
#include "platform/async/timer_queue.h"
#include "platform/time/clock.h"
#include "testing/logging/log_capture.h"

namespace common::tasks {

// Month, day, hour, minute and second all differ, so a swapped field shows in a formatted text.
inline const platform::time::DateTime kStart =
    platform::time::DateTime::FromCivil(2024, 5, 6, 7, 8, 9, 0, platform::time::DateTimeKind::Utc);

class SchedulerTest : public ::testing::Test {
protected:
    using LogLevel = common::logging::LogLevel;

    // The capture is a single shared instance, so lines left by an earlier test are dropped first.
    SchedulerTest() { logCapture.Clear(); }

    std::vector<std::string> Lines(LogLevel level) { return logCapture.At(level); }
    void ClearLines() { logCapture.Clear(); }
    void Advance(platform::time::TimeSpan span) { timers.Advance(span); }
    static platform::time::TimeSpan Ms(std::int64_t ms) {
        return platform::time::TimeSpan(ms * platform::time::TimeSpan::kTicksPerMillisecond);
    }

    // Declaration order matters: each override refers to the object declared just above it, and
    // reverse destruction removes the override before that object goes.
    platform::time::ManualClock clock{kStart};
    platform::time::ScopedClockOverride clockOverride{clock};
    platform::async::VirtualTimerQueue timers{clock};
    platform::async::ScopedDefaultTimerQueue timersOverride{timers};
    platform::async::ManualExecutor pool;
    platform::async::ScopedDefaultThreadPool poolOverride{pool};
    test_kit::logging::LogCapture& logCapture = test_kit::logging::LogCapture::Instance();
};

}  // namespace common::tasks
