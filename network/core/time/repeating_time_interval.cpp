/*
 * Divides time into intervals of equal length counted from a start time, with interval 0 beginning
 * at that start and negative numbers lying before it. The constructor finds the interval that
 * contains `now`; the other methods work from start and length alone. All of it is integer
 * arithmetic on ticks.
 */
#include "network/core/time/repeating_time_interval.h"

#include "platform/errors/errors.h"

namespace network::core::time {

namespace {

constexpr std::int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;

// C++ division cuts toward zero, so a negative quotient with a remainder is lowered by one: -7 / 2
// gives -3, then -4.
std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
// The opposite rounding: 7 / 2 gives 3, then 4, while -7 / 2 stays at -3.
std::int64_t CeilDivide(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) == (b < 0)) ? q + 1 : q;
}

}  // namespace

RepeatingTimeInterval::RepeatingTimeInterval(TimeSpan interval, DateTime startTime)
    : RepeatingTimeInterval(interval, startTime, ServerTime::UtcNow()) {}

RepeatingTimeInterval::RepeatingTimeInterval(TimeSpan interval, DateTime startTime, DateTime now)
    : interval_(interval), start_time_(startTime) {
    // Must come before the division below, which a zero length would break.
    if (interval.Ticks() <= 0)
        throw platform::errors::ArgumentError("Interval must be > 0 seconds");
    const std::int64_t elapsed = (now - start_time_).Ticks();
    const std::int64_t length = interval_.Ticks();
    // Flooring also holds before the start: with length 10 and 3 elapsed ticks below zero, the
    // interval begins at -10, not 0.
    current_interval_start_ = start_time_ + TimeSpan(FloorDivide(elapsed, length) * length);
}

RepeatingTimeInterval RepeatingTimeInterval::FromDays(double days, DateTime startTime) {
    return RepeatingTimeInterval(TimeSpan::FromDays(days), startTime);
}
RepeatingTimeInterval RepeatingTimeInterval::FromHours(double hours, DateTime startTime) {
    return RepeatingTimeInterval(TimeSpan::FromHours(hours), startTime);
}
RepeatingTimeInterval RepeatingTimeInterval::FromMinutes(double minutes, DateTime startTime) {
    return RepeatingTimeInterval(TimeSpan::FromMinutes(minutes), startTime);
}

DateTime RepeatingTimeInterval::GetStartTime(std::int32_t n) const {
    std::int64_t ticks;
    if (__builtin_mul_overflow(interval_.Ticks(), static_cast<std::int64_t>(n), &ticks)) {
        throw platform::errors::MakeArgumentOutOfRangeError("n");
    }
    return start_time_ + TimeSpan(ticks);
}

DateTime RepeatingTimeInterval::GetEndTime(std::int32_t n) const {
    std::int64_t ticks;
    // Interval n ends where n + 1 starts. Widening before the addition keeps the largest n from
    // overflowing.
    if (__builtin_mul_overflow(interval_.Ticks(), static_cast<std::int64_t>(n) + 1, &ticks)) {
        throw platform::errors::MakeArgumentOutOfRangeError("n");
    }
    return start_time_ + TimeSpan(ticks);
}

std::int64_t RepeatingTimeInterval::GetIntervalCountLong(DateTime time) const {
    // Whole seconds in ticks, divided by the interval in ticks: exact, where
    // floating-point seconds would round.
    const std::int64_t elapsed = (time - start_time_).Ticks();
    const std::int64_t wholeSeconds =
        elapsed / kTicksPerSecond;  // floor after the start, ceil before it
    const std::int64_t numerator = wholeSeconds * kTicksPerSecond;
    // Rounds away from the start, so a begun interval counts in full: with 10 seconds, 25 gives 3
    // and -25 gives -3. Fractions of a second are already gone, so 10.5 gives 1.
    if (start_time_ < time)
        return CeilDivide(numerator, interval_.Ticks());
    return FloorDivide(numerator, interval_.Ticks());
}

}  // namespace network::core::time
