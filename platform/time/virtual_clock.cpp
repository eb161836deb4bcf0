/*
 * Derives a faster clock from a base clock by scaling the monotonic time passed since an origin.
 * Construction fixes the origin as a pair of readings, monotonic and UTC; each later reading adds
 * the same Elapsed() to one of them. The parsers turn command line text into the origin and speed
 * that InstallForProcess takes.
 */
#include "platform/time/virtual_clock.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/errors/errors.h"
#include "platform/time/unix_time.h"

namespace platform::time {

namespace {

// NaN compares false with 1, so the finiteness test is what refuses it.
double CheckedSpeed(double speed) {
    if (!std::isfinite(speed) || speed < 1) {
        throw errors::MakeArgumentOutOfRangeError("speed", "A virtual clock runs at 1x or faster.");
    }
    return speed;
}

// The base's monotonic reading at `origin`, from one reading of each of its times.
TimeSpan MonotonicAt(const Clock& base, DateTime origin) {
    const TimeSpan since = base.UtcNow() - origin;
    if (since < TimeSpan::Zero()) {
        throw errors::MakeArgumentOutOfRangeError("origin", "A virtual clock's origin is not in the future.");
    }
    // With the base at 7 s and an origin 3 s ago this gives 4 s. The result may lie before the
    // base's own start.
    return base.Monotonic() - since;
}

}  // namespace

// Members initialize in declaration order, so a bad speed throws before the base is read.
VirtualClock::VirtualClock(const Clock& base, double speed)
    : base_(base), speed_(CheckedSpeed(speed)), originMonotonic_(base.Monotonic()), originUtc_(base.UtcNow()) {}

VirtualClock::VirtualClock(const Clock& base, double speed, DateTime origin)
    : base_(base), speed_(CheckedSpeed(speed)), originMonotonic_(MonotonicAt(base, origin)), originUtc_(origin) {}

// The static initializers run once, in this order: the clock takes the current one as its base
// before the override replaces it. If a constructor throws, that static stays uninitialized and a
// later call tries again.
void VirtualClock::InstallForProcess(double speed, std::optional<DateTime> origin) {
    // Held by statics, so that they stay reachable to the end.
    static VirtualClock* const clock = origin ? new VirtualClock(CurrentClock(), speed, *origin)
                                              : new VirtualClock(CurrentClock(), speed);
    static ScopedClockOverride* const installed = new ScopedClockOverride(*clock);
    (void)installed;
}

std::optional<DateTime> VirtualClock::ParseOrigin(std::string_view unixMilliseconds) {
    std::int64_t milliseconds = 0;
    const char* const end = unixMilliseconds.data() + unixMilliseconds.size();
    const auto [stop, error] = std::from_chars(unixMilliseconds.data(), end, milliseconds);
    // from_chars skips no blanks and stops at the first foreign character, so "12x" fails on `stop
    // != end`.
    if (unixMilliseconds.empty() || error != std::errc() || stop != end || milliseconds < 0) return std::nullopt;
    try {
        // "1767312000123" splits into 1767312000 s and 123 ms. Seconds past the DateTime range
        // throw, which becomes nullopt below.
        return FromUnixSeconds(milliseconds / 1000) + TimeSpan::FromMilliseconds(static_cast<double>(milliseconds % 1000));
    } catch (const errors::ArgumentOutOfRangeError&) {
        return std::nullopt;
    }
}

std::optional<double> VirtualClock::ParseSpeed(std::string_view text) {
    double value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars reads "nan" as a number; the negated range test refuses it, since NaN fails both
    // comparisons.
    if (error != std::errc() || stop != end || !(value >= 1 && value <= 86400)) return std::nullopt;
    return value;
}

TimeSpan VirtualClock::Elapsed() const {
    const TimeSpan real = base_.Monotonic() - originMonotonic_;
    // 2 s at speed 60 is 20'000'000 * 60 ticks, or 2 minutes. Beyond 2^53 ticks, about 28 years, a
    // double no longer holds every single tick.
    return TimeSpan(static_cast<std::int64_t>(std::llround(static_cast<double>(real.Ticks()) * speed_)));
}

TimeSpan VirtualClock::Monotonic() const { return originMonotonic_ + Elapsed(); }

// The base's UTC time is read during construction only, so a later step of it does not show here.
DateTime VirtualClock::UtcNow() const { return originUtc_ + Elapsed(); }

}  // namespace platform::time
