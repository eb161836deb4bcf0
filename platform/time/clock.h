#pragma once
// The injectable clock. Everything that reads "now" goes through CurrentClock(),
// so tests can run time by hand (ManualClock) and stay exact and fast.

#include <atomic>
#include <mutex>

#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace platform::time {

class Clock {
public:
    virtual ~Clock() = default;
    // Wall-clock now, kind UTC.
    virtual DateTime UtcNow() const = 0;
    // Monotonic time since an arbitrary origin; never goes back.
    virtual TimeSpan Monotonic() const = 0;
};

// The system's real clocks.
class SystemClock final : public Clock {
public:
    DateTime UtcNow() const override;
    TimeSpan Monotonic() const override;
};

// A clock that moves only when told; safe to read from any thread.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start = DateTime::FromCivil(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    DateTime UtcNow() const override;
    TimeSpan Monotonic() const override;
    void Advance(TimeSpan span);
    void SetUtcNow(DateTime now);

private:
    std::atomic<std::int64_t> utc_ticks_;
    std::atomic<std::int64_t> monotonic_ticks_{0};
};

// The process-wide clock (the system clock unless a test installed another).
Clock& CurrentClock();

// Installs a clock for the lifetime of the guard (tests only).
class ScopedClockOverride {
public:
    explicit ScopedClockOverride(Clock& clock);
    ~ScopedClockOverride();
    ScopedClockOverride(const ScopedClockOverride&) = delete;
    ScopedClockOverride& operator=(const ScopedClockOverride&) = delete;

private:
    Clock* previous_;
};

}  // namespace platform::time
