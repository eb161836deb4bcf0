#pragma once
// A point in time: 100-ns ticks since 0001-01-01 00:00:00 plus a kind.
// Range: 0 .. ticks of 9999-12-31 23:59:59.9999999; leaving it raises
// ArgumentOutOfRangeError.

#include <compare>
#include <cstdint>

#include "platform/time/time_span.h"

namespace platform::time {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr std::int64_t kMinTicks = 0;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999LL;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;

    constexpr DateTime() = default;
    // Raises ArgumentOutOfRangeError outside the range.
    DateTime(std::int64_t ticks, DateTimeKind kind);

    // Raises ArgumentOutOfRangeError for an invalid civil date or time.
    static DateTime FromCivil(int year, int month, int day, int hour, int minute, int second,
                              int millisecond, DateTimeKind kind);
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(kMaxTicks, DateTimeKind::Unspecified); }
    static DateTime UnixEpoch() { return DateTime(kUnixEpochTicks, DateTimeKind::Utc); }

    // Now from the current clock (see clock.h).
    static DateTime UtcNow();
    static DateTime Now();

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const;  // 0 = Sunday
    DateTime Date() const;  // midnight of the same day, same kind
    TimeSpan TimeOfDay() const;

    // UTC/local conversions through the system's time-zone data (TZ), as the
    // platform does: ToUniversalTime takes an unspecified value as local,
    // ToLocalTime takes it as UTC; ToUniversalTime of a UTC value and
    // ToLocalTime of a local value are identity. A local time that a
    // daylight-saving change skips or repeats is read in standard time.
    // Results beyond the range are clamped to MinValue/MaxValue.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    // Arithmetic raises ArgumentOutOfRangeError when the result leaves the range.
    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime AddMilliseconds(double ms) const;
    DateTime AddSeconds(double s) const;
    DateTime AddDays(double d) const;

    // Comparison by ticks only; the kind is ignored, as the platform does.
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace platform::time
