#pragma once
// Virtual time in step with a manual clock, a manual default pool and the
// logger's lines captured: scheduler tests run exactly, on the test thread.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "common/logging/logger.h"
#include "platform/async/executor.h"
#include "platform/async/timer_queue.h"
#include "platform/time/clock.h"

namespace common::tasks {

inline const platform::time::DateTime kStart =
    platform::time::DateTime::FromCivil(2024, 5, 6, 7, 8, 9, 0, platform::time::DateTimeKind::Utc);

class SchedulerTest : public ::testing::Test {
protected:
    using LogLevel = common::logging::LogLevel;

    SchedulerTest() {
        // Every test runs in its own process, so each adds the one capture.
        common::logging::Logger::AddOutput([this](std::string_view text, LogLevel level) {
            std::lock_guard lock(logMutex);
            lines.emplace_back(level, std::string(text));
        });
    }

    std::vector<std::string> Lines(LogLevel level) {
        std::lock_guard lock(logMutex);
        std::vector<std::string> texts;
        for (const auto& [l, text] : lines) {
            if (l == level) texts.push_back(text);
        }
        return texts;
    }
    void ClearLines() {
        std::lock_guard lock(logMutex);
        lines.clear();
    }
    void Advance(platform::time::TimeSpan span) { timers.Advance(span); }
    static platform::time::TimeSpan Ms(std::int64_t ms) {
        return platform::time::TimeSpan(ms * platform::time::TimeSpan::kTicksPerMillisecond);
    }

    platform::time::ManualClock clock{kStart};
    platform::time::ScopedClockOverride clockOverride{clock};
    platform::async::VirtualTimerQueue timers{clock};
    platform::async::ScopedDefaultTimerQueue timersOverride{timers};
    platform::async::ManualExecutor pool;
    platform::async::ScopedDefaultThreadPool poolOverride{pool};

    std::mutex logMutex;
    std::vector<std::pair<LogLevel, std::string>> lines;
};

}  // namespace common::tasks
