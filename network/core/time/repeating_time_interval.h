#pragma once
// RepeatingTimeInterval: server time divided into consecutive periods of one
// length counted from a start time (league rounds, reward-track resets, claim
// intervals). The current period is fixed when the object is built; build a
// new one for a later time.

#include <cstdint>

#include "network/core/time/server_time.h"

namespace network::core::time {

class RepeatingTimeInterval {
public:
    // 1970-01-01 00:00:00 UTC, the default start time.
    inline static const DateTime UNIX_EPOCH = DateTime::UnixEpoch();

    // ArgumentError "Interval must be > 0 seconds" for an interval of 0 or less.
    // These two take the current period from ServerTime::UtcNow().
    explicit RepeatingTimeInterval(TimeSpan interval)
        : RepeatingTimeInterval(interval, UNIX_EPOCH) {}
    RepeatingTimeInterval(TimeSpan interval, DateTime startTime);
    // The current period is the one that holds `now`, a server time: a rule
    // that builds several intervals for one decision reads the clock once and
    // passes it to each, so they cannot straddle a boundary between them.
    RepeatingTimeInterval(TimeSpan interval, DateTime startTime, DateTime now);

    // From a count of days, hours or minutes, rounded to whole milliseconds.
    static RepeatingTimeInterval FromDays(double days, DateTime startTime = UNIX_EPOCH);
    static RepeatingTimeInterval FromHours(double hours, DateTime startTime = UNIX_EPOCH);
    static RepeatingTimeInterval FromMinutes(double minutes, DateTime startTime = UNIX_EPOCH);

    // The start of the period that held the server time when this was built
    // (at or before it, also for a time before the start), and its end.
    DateTime CurrentIntervalStart() const noexcept { return current_interval_start_; }
    DateTime CurrentIntervalEnd() const { return current_interval_start_ + interval_; }
    // At or after CurrentIntervalStart: later periods count as within too.
    bool IsWithinCurrentInterval(DateTime time) const noexcept {
        return time >= current_interval_start_;
    }

    // startTime + interval * n, and its end; ArgumentOutOfRangeError beyond
    // the date-time range.
    DateTime GetStartTime(std::int32_t n) const;
    DateTime GetEndTime(std::int32_t n) const;

    // With s the whole seconds from the start to `time`: ceil(floor(s) / interval)
    // after the start, floor(ceil(s) / interval) at or before it. A time less
    // than a second after the start counts 0, the end of period n counts n + 1.
    std::int64_t GetIntervalCountLong(DateTime time) const;
    // The same cut to 32 bits.
    std::int32_t GetIntervalCount(DateTime time) const {
        return static_cast<std::int32_t>(GetIntervalCountLong(time));
    }
    // The count of CurrentIntervalStart: the 0-based number of the current period.
    std::int64_t GetCurrentIntervalCountLong() const {
        return GetIntervalCountLong(current_interval_start_);
    }
    std::int32_t GetCurrentIntervalCount() const {
        return GetIntervalCount(current_interval_start_);
    }

private:
    TimeSpan interval_;
    DateTime start_time_;
    DateTime current_interval_start_;
};

}  // namespace network::core::time
