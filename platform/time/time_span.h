#pragma once
// A signed span of time counted in 100-nanosecond ticks.

#include <compare>
#include <cstdint>
#include <string>

namespace platform::time {

class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerMicrosecond = 10;
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}

    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

    // From a floating-point count, rounded to whole milliseconds (midpoints away
    // from zero, as the platform's conversions do); an out-of-range or NaN
    // count raises ArgumentOutOfRangeError.
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr double TotalMilliseconds() const { return double(ticks_) / kTicksPerMillisecond; }
    constexpr double TotalSeconds() const { return double(ticks_) / kTicksPerSecond; }
    constexpr double TotalMinutes() const { return double(ticks_) / kTicksPerMinute; }
    constexpr double TotalHours() const { return double(ticks_) / kTicksPerHour; }
    constexpr double TotalDays() const { return double(ticks_) / kTicksPerDay; }

    // Whole milliseconds, rounded to nearest with midpoints to even.
    std::int64_t RoundedMilliseconds() const;

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan& operator+=(TimeSpan o) { ticks_ += o.ticks_; return *this; }
    constexpr TimeSpan& operator-=(TimeSpan o) { ticks_ -= o.ticks_; return *this; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // Platform text form "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;

private:
    std::int64_t ticks_ = 0;
};

}  // namespace platform::time
