/*
 * Supplies the clock readings and time arithmetic behind the date conditions. An expiry becomes a
 * fixed instant once, when a duration is added to the device clock's now; each evaluation then
 * compares that instant with a fresh now. Sums past the time range stop at its ends instead of
 * wrapping.
 */
#include "network/cache/conditions/cached_condition.h"

#include <cmath>

#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"

namespace network::cache::conditions::detail {

DateTime Now(CachedConditionDateTimeType timeType) {
    if (timeType != CachedConditionDateTimeType::LOCAL_UTC_NOW) return network::core::time::ServerTime::UtcNow();
    return platform::time::CurrentClock().UtcNow();
}

// With GreaterThan and a `first` of 12:00, a now of 11:59 holds and 12:00 exactly does not.
bool Compare(DateTime first, ComparisonOperator op, DateTime now) noexcept {
    switch (op) {
        case ComparisonOperator::Equal: return first == now;
        case ComparisonOperator::NotEqual: return first != now;
        case ComparisonOperator::LessThan: return first < now;
        case ComparisonOperator::EqualOrLessThan: return first <= now;
        case ComparisonOperator::GreaterThan: return first > now;
        case ComparisonOperator::EqualOrGreaterThan: return first >= now;
    }
    return true;
}

namespace {
DateTime Clamped(DateTime now, std::int64_t ticks) {
    std::int64_t sum = 0;
    // After an overflow `sum` holds a wrapped value, so the sign of `ticks` picks the end.
    if (__builtin_add_overflow(now.Ticks(), ticks, &sum) || sum > DateTime::kMaxTicks) {
        return ticks < 0 ? DateTime(DateTime::kMinTicks, now.Kind()) : DateTime(DateTime::kMaxTicks, now.Kind());
    }
    if (sum < DateTime::kMinTicks) return DateTime(DateTime::kMinTicks, now.Kind());
    return DateTime(sum, now.Kind());
}
}  // namespace

DateTime DeviceNowPlus(TimeSpan duration) {
    return Clamped(platform::time::CurrentClock().UtcNow(), duration.Ticks());
}

DateTime DeviceNowPlusSeconds(double seconds) {
    // NaN fails both range comparisons below and would reach the integer cast, which is undefined
    // for it.
    if (std::isnan(seconds)) throw platform::errors::MakeArgumentOutOfRangeError("value");
    const DateTime now = platform::time::CurrentClock().UtcNow();
    const double ticks = seconds * double(TimeSpan::kTicksPerSecond);
    // Beyond the whole range either way: no finite count fits.
    if (ticks >= double(DateTime::kMaxTicks)) return DateTime(DateTime::kMaxTicks, now.Kind());
    if (ticks <= -double(DateTime::kMaxTicks)) return DateTime(DateTime::kMinTicks, now.Kind());
    // The cast drops any fraction of a tick, toward zero.
    return Clamped(now, static_cast<std::int64_t>(ticks));
}

}  // namespace network::cache::conditions::detail
