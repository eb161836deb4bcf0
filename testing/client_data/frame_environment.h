#pragma once
// The headless frame of the data layer's tests: a manual default pool, a
// manual clock and virtual timers bound to it, so every test runs exactly and
// without sleeping.

#include "platform/async/executor.h"
#include "platform/async/timer_queue.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace test_kit::client_data {

// Installs the three for its lifetime. Jobs and timers still pending at the
// end are dropped, but for the ends of HTTP exchanges still under way, which
// run first.
class FrameEnvironment {
public:
    explicit FrameEnvironment(platform::time::DateTime start = platform::time::DateTime::FromCivil(
                                  2024, 1, 1, 0, 0, 0, 0, platform::time::DateTimeKind::Utc));
    ~FrameEnvironment();
    FrameEnvironment(const FrameEnvironment&) = delete;
    FrameEnvironment& operator=(const FrameEnvironment&) = delete;

    // Runs the pool's jobs until none is left; returns how many ran.
    std::size_t RunWorkers() { return pool_.RunAll(); }
    // Moves virtual time (and the clock) on, running the timers that fall
    // due, then runs the pool's jobs.
    void Advance(platform::time::TimeSpan span);

    platform::time::DateTime UtcNow() const { return clock_.UtcNow(); }
    platform::time::ManualClock& Clock() noexcept { return clock_; }
    platform::async::ManualExecutor& Pool() noexcept { return pool_; }
    platform::async::VirtualTimerQueue& Timers() noexcept { return timers_; }

private:
    platform::time::ManualClock clock_;
    platform::time::ScopedClockOverride clockOverride_{clock_};
    platform::async::VirtualTimerQueue timers_{clock_};
    platform::async::ScopedDefaultTimerQueue timersOverride_{timers_};
    platform::async::ManualExecutor pool_;
    platform::async::ScopedDefaultThreadPool poolOverride_{pool_};
};

}  // namespace test_kit::client_data
