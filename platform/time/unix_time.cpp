/*
 * Converts between DateTime and Unix time by shifting ticks to the 1970 epoch and scaling them.
 * Both outward conversions go through TicksSinceEpoch and then round; FromUnixSeconds goes the
 * other way and checks its range first.
 */
#include "platform/time/unix_time.h"

#include "platform/errors/errors.h"
#include "platform/time/tick_math.h"

namespace platform::time {

namespace {

// Ticks since the epoch; only a Local value depends on the time zone.
std::int64_t TicksSinceEpoch(DateTime value) {
    if (value.Kind() == DateTimeKind::Local) value = value.ToUniversalTime();
    return value.Ticks() - DateTime::kUnixEpochTicks;
}

}  // namespace

std::int64_t ToUnixSeconds(DateTime value) {
    return detail::RoundDivideToEven(TicksSinceEpoch(value), TimeSpan::kTicksPerSecond);
}

std::uint64_t ToUnixMilliseconds(DateTime value) {
    const std::int64_t ms = detail::RoundDivideToEven(TicksSinceEpoch(value), TimeSpan::kTicksPerMillisecond);
    // Clamping comes before the cast, since a negative count would wrap to a huge unsigned value.
    return ms < 0 ? 0 : std::uint64_t(ms);
}

DateTime FromUnixSeconds(std::int64_t seconds) {
    // The bounds are -62,135,596,800 and 253,402,300,799, the latter truncated to 9999-12-31
    // 23:59:59. Checking them before the multiplication below keeps it from overflowing.
    constexpr std::int64_t kMin = (DateTime::kMinTicks - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
    constexpr std::int64_t kMax = (DateTime::kMaxTicks - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
    if (seconds < kMin || seconds > kMax) {
        throw errors::MakeArgumentOutOfRangeError(
            "value", "The added or subtracted value results in an un-representable DateTime.");
    }
    return DateTime(DateTime::kUnixEpochTicks + seconds * TimeSpan::kTicksPerSecond, DateTimeKind::Utc);
}

}  // namespace platform::time
