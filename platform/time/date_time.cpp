/*
 * Implements a calendar instant as a count of ticks since 0001-01-01 plus a kind. The constructor
 * checks the range, so a value that exists is inside it; civil fields are not stored but worked
 * out from the ticks on each call. Zone conversion goes through Unix seconds and localtime_r and
 * clamps at the ends of the range, while arithmetic throws there and keeps the kind. The current
 * time comes from CurrentClock, so an installed override also governs UtcNow and Now.
 */
#include "platform/time/date_time.h"

#include <cmath>
#include <ctime>

#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "platform/time/tick_math.h"

namespace platform::time {

namespace {

constexpr std::int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;
constexpr std::int64_t kTicksPerDay = TimeSpan::kTicksPerDay;

[[noreturn]] void ThrowUnrepresentable() {
    throw errors::MakeArgumentOutOfRangeError(
        "value", "The added or subtracted value results in an un-representable DateTime.");
}

constexpr bool InRange(std::int64_t ticks) {
    return ticks >= DateTime::kMinTicks && ticks <= DateTime::kMaxTicks;
}

// For zone conversion, where the offset can push a value near either end out of range. The minimum
// in a zone ahead of UTC converts to the minimum again and does not throw.
constexpr std::int64_t Clamp(std::int64_t ticks) {
    return ticks < DateTime::kMinTicks ? DateTime::kMinTicks
           : ticks > DateTime::kMaxTicks ? DateTime::kMaxTicks
                                         : ticks;
}

// Whole seconds since the Unix epoch (rounded down) of a tick count.
std::int64_t UnixSecondsFloor(std::int64_t ticks) {
    const std::int64_t d = ticks - DateTime::kUnixEpochTicks;
    // Division rounds toward zero, so a negative remainder takes one more step down: one tick
    // before the epoch gives 0 - 1 = -1, not 0.
    return d / kTicksPerSecond - (d % kTicksPerSecond < 0 ? 1 : 0);
}

struct ZoneOffset {
    std::int64_t seconds;  // local minus UTC
    bool daylight;
};

// The offset of the process time zone (TZ) at a UTC instant.
ZoneOffset OffsetAt(std::int64_t unix_seconds) {
    const std::time_t t = static_cast<std::time_t>(unix_seconds);
    std::tm parts{};
    // A failed conversion counts as UTC, with offset zero.
    if (localtime_r(&t, &parts) == nullptr) return {0, false};
    return {parts.tm_gmtoff, parts.tm_isdst > 0};
}

// Offset to apply to a local wall-clock time. The zone is sampled a day either
// side, which brackets any change near the time. A time that occurs once takes
// its own offset; one that a change repeats or skips takes standard time (or,
// for a change that is no daylight switch, the offset in force before it).
std::int64_t OffsetOfLocal(std::int64_t local_seconds) {
    ZoneOffset candidates[3];
    int count = 0;
    // The wall-clock seconds are used as if they were UTC, which is wrong by less than a day, so
    // the probes still lie on both sides. They run from earlier to later, which makes
    // candidates[0] the offset in force the day before.
    for (std::int64_t probe : {local_seconds - 86400, local_seconds, local_seconds + 86400}) {
        const ZoneOffset o = OffsetAt(probe);
        bool seen = false;
        for (int i = 0; i < count; ++i) seen |= candidates[i].seconds == o.seconds;
        if (!seen) candidates[count++] = o;
    }
    ZoneOffset valid[3];
    int valid_count = 0;
    for (int i = 0; i < count; ++i) {
        // A candidate fits if it is in force at the UTC instant it leads to. In Central European
        // time a repeated 02:30 in October fits both +2 (00:30 UTC) and +1 (01:30 UTC); a skipped
        // 02:30 in March fits neither.
        if (OffsetAt(local_seconds - candidates[i].seconds).seconds == candidates[i].seconds) {
            valid[valid_count++] = candidates[i];
        }
    }
    // No candidate fits a skipped time, so the choice is then made among all of them.
    const ZoneOffset* pool = valid_count > 0 ? valid : candidates;
    const int pool_count = valid_count > 0 ? valid_count : count;
    for (int i = 0; i < pool_count; ++i) {
        // Takes the first standard offset: the repeated 02:30 above becomes 01:30 UTC. If the zone
        // changed without a daylight switch, the first is the one in force before the change.
        if (!pool[i].daylight) return pool[i].seconds;
    }
    // Only daylight offsets are left, as for an ordinary summer day.
    return pool[0].seconds;
}

// Whole units plus the fraction to the tick, toward zero.
DateTime AddUnits(DateTime base, double value, std::int64_t ticks_per_unit) {
    const double whole = std::trunc(value);
    // Written so that NaN fails too.
    if (!(std::fabs(whole) <= double(DateTime::kMaxTicks / ticks_per_unit))) ThrowUnrepresentable();
    // The bound above keeps both the cast and the product within 64 bits. Whole units are
    // multiplied as integers because a double cannot hold every large tick count exactly. For 1.5
    // ms this gives 10,000 + 5,000 ticks.
    const std::int64_t ticks = std::int64_t(whole) * ticks_per_unit +
                               std::int64_t((value - whole) * double(ticks_per_unit));
    return base + TimeSpan(ticks);
}

}  // namespace

// Throws for ticks outside the range. The other methods rely on this: ticks are never negative, so
// plain / and % split them into days and time of day.
DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (!InRange(ticks)) {
        throw errors::MakeArgumentOutOfRangeError(
            "ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    }
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int millisecond, DateTimeKind kind) {
    if (!detail::IsValidDate(year, month, day)) {
        throw errors::MakeArgumentOutOfRangeError(
            "", "Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    // The millisecond is passed as 0 here and checked by itself below, so that a bad one raises
    // the error that names it.
    if (!detail::IsValidTime(hour, minute, second, 0)) {
        throw errors::MakeArgumentOutOfRangeError(
            "", "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    }
    if (!detail::IsValidTime(0, 0, 0, millisecond)) {
        throw errors::MakeArgumentOutOfRangeError("millisecond",
                                                  "Valid values are between 0 and 999, inclusive.");
    }
    // Widened before multiplying; 13:05:09 gives (13 * 60 + 5) * 60 + 9 = 47,109.
    const std::int64_t seconds = (std::int64_t(hour) * 60 + minute) * 60 + second;
    return DateTime(detail::DaysFromCivil(year, month, day) * kTicksPerDay + seconds * kTicksPerSecond +
                        std::int64_t(millisecond) * TimeSpan::kTicksPerMillisecond,
                    kind);
}

DateTime DateTime::UtcNow() { return CurrentClock().UtcNow(); }
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

int DateTime::Year() const { return detail::CivilFromDays(ticks_ / kTicksPerDay).year; }
int DateTime::Month() const { return detail::CivilFromDays(ticks_ / kTicksPerDay).month; }
int DateTime::Day() const { return detail::CivilFromDays(ticks_ / kTicksPerDay).day; }
// Counts whole hours since the first midnight and keeps the remainder by 24. Minute, Second and
// Millisecond follow the same pattern with their own unit.
int DateTime::Hour() const { return int(ticks_ / TimeSpan::kTicksPerHour % 24); }
int DateTime::Minute() const { return int(ticks_ / TimeSpan::kTicksPerMinute % 60); }
int DateTime::Second() const { return int(ticks_ / kTicksPerSecond % 60); }
int DateTime::Millisecond() const { return int(ticks_ / TimeSpan::kTicksPerMillisecond % 1000); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return int((ticks_ / kTicksPerDay + 1) % 7); }
// Goes back to midnight of the same date without any zone lookup.
DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % kTicksPerDay); }

DateTime DateTime::ToUniversalTime() const {
    // Only Utc values return unchanged: an Unspecified value is taken as local time here, but as
    // UTC in ToLocalTime.
    if (kind_ == DateTimeKind::Utc) return *this;
    const std::int64_t offset = OffsetOfLocal(UnixSecondsFloor(ticks_));
    // The offset was looked up by whole seconds, but it is taken from the full tick count, so the
    // fraction of a second survives.
    return DateTime(Clamp(ticks_ - offset * kTicksPerSecond), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    // A UTC instant has exactly one offset, so the search that OffsetOfLocal makes is not needed.
    const std::int64_t offset = OffsetAt(UnixSecondsFloor(ticks_)).seconds;
    return DateTime(Clamp(ticks_ + offset * kTicksPerSecond), DateTimeKind::Local);
}

DateTime DateTime::operator+(TimeSpan span) const {
    std::int64_t ticks;
    // Signed overflow is undefined in C++, so it is caught before the range check looks at the
    // sum.
    if (__builtin_add_overflow(ticks_, span.Ticks(), &ticks) || !InRange(ticks)) ThrowUnrepresentable();
    return DateTime(ticks, kind_);
}

DateTime DateTime::operator-(TimeSpan span) const {
    std::int64_t ticks;
    // Subtracts directly, because the smallest 64-bit span has no negative to add.
    if (__builtin_sub_overflow(ticks_, span.Ticks(), &ticks) || !InRange(ticks)) ThrowUnrepresentable();
    return DateTime(ticks, kind_);
}

DateTime DateTime::AddMilliseconds(double ms) const {
    return AddUnits(*this, ms, TimeSpan::kTicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double s) const { return AddUnits(*this, s, kTicksPerSecond); }
// A day is a fixed 24 hours of ticks with no zone lookup, so a Local value keeps its wall-clock
// time across a daylight change.
DateTime DateTime::AddDays(double d) const { return AddUnits(*this, d, kTicksPerDay); }

}  // namespace platform::time
