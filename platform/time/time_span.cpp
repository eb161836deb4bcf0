/*
 * Builds tick spans from floating-point counts, rounds ticks back to milliseconds and writes the
 * text form. The factories differ only in the scale they pass to FromUnits, which does the
 * rounding and the range check. ToString peels days, hours, minutes, seconds and fraction off an
 * unsigned magnitude.
 */
#include "platform/time/time_span.h"

#include <cmath>

#include "platform/errors/errors.h"
#include "platform/time/tick_math.h"

namespace platform::time {

namespace {

// Largest whole-millisecond count whose ticks fit the 64-bit range.
constexpr double kMaxMilliseconds = double(INT64_MAX / TimeSpan::kTicksPerMillisecond);

TimeSpan FromUnits(double value, double milliseconds_per_unit) {
    const double ms = std::round(value * milliseconds_per_unit);
    // Written so that NaN fails too.
    if (!(ms <= kMaxMilliseconds && ms >= -kMaxMilliseconds)) {
        throw errors::MakeArgumentOutOfRangeError("value", "TimeSpan overflowed because the duration is too long.");
    }
    // The cast must follow the check, since converting an out-of-range double to an integer is
    // undefined; the limit also keeps this product within 64 bits.
    return TimeSpan(std::int64_t(ms) * TimeSpan::kTicksPerMillisecond);
}

// v must be below 100, as the tens are written as one character.
void AppendTwoDigits(std::string& out, std::uint64_t v) {
    out += char('0' + v / 10);
    out += char('0' + v % 10);
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double value) { return FromUnits(value, 1); }
TimeSpan TimeSpan::FromSeconds(double value) { return FromUnits(value, 1e3); }
TimeSpan TimeSpan::FromMinutes(double value) { return FromUnits(value, 60e3); }
TimeSpan TimeSpan::FromHours(double value) { return FromUnits(value, 3600e3); }
TimeSpan TimeSpan::FromDays(double value) { return FromUnits(value, 86400e3); }

std::int64_t TimeSpan::RoundedMilliseconds() const {
    return detail::RoundDivideToEven(ticks_, kTicksPerMillisecond);
}

std::string TimeSpan::ToString() const {
    std::string out;
    // Magnitude as unsigned so that MinValue() has one too.
    std::uint64_t t = ticks_ < 0 ? 0 - std::uint64_t(ticks_) : std::uint64_t(ticks_);
    if (ticks_ < 0) out += '-';
    // Days come off first so that hours stay below 24: 25 hours and 5 seconds gives 1.01:00:05.
    const std::uint64_t days = t / kTicksPerDay;
    t %= kTicksPerDay;
    if (days != 0) {
        out += std::to_string(days);
        out += '.';
    }
    AppendTwoDigits(out, t / kTicksPerHour);
    out += ':';
    AppendTwoDigits(out, t / kTicksPerMinute % 60);
    out += ':';
    AppendTwoDigits(out, t / kTicksPerSecond % 60);
    if (const std::uint64_t fraction = t % kTicksPerSecond; fraction != 0) {
        out += '.';
        // Writes seven digits, from tenths of a second down to single ticks, keeping zeros: a
        // fraction of 1 gives 0000001.
        for (std::uint64_t unit = kTicksPerSecond / 10; unit != 0; unit /= 10) {
            out += char('0' + fraction / unit % 10);
        }
    }
    return out;
}

}  // namespace platform::time
