/*
 * Supplies the process-wide time through one atomic pointer, which starts at the system clock and
 * which a scoped override swaps and later puts back. The system clock turns chrono readings into
 * ticks, while the manual clock keeps wall and monotonic time in two separate atomics. An override
 * stores only a pointer, so the clock given to it must outlive it.
 */
#include "platform/time/clock.h"

#include <chrono>

#include "platform/errors/errors.h"

namespace platform::time {

namespace {

// Holds the system clock without ever destroying it: pool threads may still
// read "now" while the process exits.
union NeverDestroyed {
    constexpr NeverDestroyed() : clock() {}
    // A union does not destroy its members by itself, so this empty body leaves the clock alive.
    ~NeverDestroyed() {}
    SystemClock clock;
};

// Constant-initialised, so "now" works from any static initialiser; read on
// every "now" with one atomic load.
constinit NeverDestroyed g_system_clock;
constinit std::atomic<Clock*> g_current{&g_system_clock.clock};

}  // namespace

DateTime SystemClock::UtcNow() const {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    // One tick is a ten-millionth of a second, so 1 ms gives 10,000 ticks.
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
        since_epoch);
    return DateTime(DateTime::kUnixEpochTicks + ticks.count(), DateTimeKind::Utc);
}

TimeSpan SystemClock::Monotonic() const {
    const auto since_start = std::chrono::steady_clock::now().time_since_epoch();
    return TimeSpan(std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
                        since_start)
                        .count());
}

ManualClock::ManualClock(DateTime start) : utc_ticks_(start.Ticks()) {}

DateTime ManualClock::UtcNow() const {
    return DateTime(utc_ticks_.load(std::memory_order_acquire), DateTimeKind::Utc);
}

TimeSpan ManualClock::Monotonic() const {
    return TimeSpan(monotonic_ticks_.load(std::memory_order_acquire));
}

void ManualClock::Advance(TimeSpan span) {
    if (span < TimeSpan::Zero()) {
        throw errors::MakeArgumentOutOfRangeError("span", "A clock cannot move back.");
    }
    std::int64_t current = utc_ticks_.load(std::memory_order_relaxed);
    std::int64_t next;
    // A compare-exchange lets the range check run before the new value is published. If another
    // thread gets in first, current is reloaded and the sum is done again.
    do {
        next = (DateTime(current, DateTimeKind::Utc) + span).Ticks();  // raises past the range
    } while (!utc_ticks_.compare_exchange_weak(current, next, std::memory_order_acq_rel));
    // Reached only once the wall time has moved, so a refused step leaves the monotonic time
    // unchanged.
    monotonic_ticks_.fetch_add(span.Ticks(), std::memory_order_acq_rel);
}

void ManualClock::SetUtcNow(DateTime now) { utc_ticks_.store(now.Ticks(), std::memory_order_release); }

Clock& CurrentClock() { return *g_current.load(std::memory_order_acquire); }

// Guards must end in the reverse order of their creation, or the last to end puts back a clock
// whose own guard is already gone.
ScopedClockOverride::ScopedClockOverride(Clock& clock)
    : previous_(g_current.exchange(&clock, std::memory_order_acq_rel)) {}

ScopedClockOverride::~ScopedClockOverride() { g_current.store(previous_, std::memory_order_release); }

}  // namespace platform::time
