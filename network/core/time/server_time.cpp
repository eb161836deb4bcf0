/*
 * Keeps the server offset as one atomic tick count and applies it in two ways: UtcNow() adds it
 * with the ordinary date-time operator, while the conversions go through Shift, which clamps. The
 * offset measurement ends here too, with an average of the stamps and the estimate made from it.
 */
#include "network/core/time/server_time.h"

#include <atomic>

namespace network::core::time {

namespace {

std::atomic<std::int64_t> server_offset_ticks{0};

// `time` moved by `delta` ticks, clamped to the date-time range.
DateTime Shift(DateTime time, __int128 delta) noexcept {
    // The sum is made in 128 bits, so even an extreme offset reaches the range checks without
    // overflowing.
    const __int128 ticks = static_cast<__int128>(time.Ticks()) + delta;
    if (ticks < ServerTime::DATE_TIME_MIN_TICKS)
        return ServerTime::MinValue();
    if (ticks > ServerTime::DATE_TIME_MAX_TICKS)
        return ServerTime::MaxValue();
    return DateTime(static_cast<std::int64_t>(ticks), time.Kind());
}

}  // namespace

TimeSpan ServerTime::ServerOffset() noexcept {
    return TimeSpan(server_offset_ticks.load(std::memory_order_relaxed));
}

void ServerTime::SetServerOffset(TimeSpan offset) noexcept {
    server_offset_ticks.exchange(offset.Ticks(), std::memory_order_relaxed);
}

DateTime ServerTime::UtcNow() {
    return DateTime::UtcNow() + ServerOffset();
}

DateTime ServerTime::ToLocalUtc(DateTime serverTime) noexcept {
    // Widened before the negation, because the smallest 64-bit value has no positive counterpart.
    return Shift(serverTime, -static_cast<__int128>(ServerOffset().Ticks()));
}

DateTime ServerTime::ToServerUtc(DateTime localTime) noexcept {
    return Shift(localTime, ServerOffset().Ticks());
}

std::int64_t ServerTime::AverageTicks(const std::vector<std::int64_t>& ticks) {
    const auto n = static_cast<std::int64_t>(ticks.size());
    // Quotients and remainders apart, so the sum never leaves 64 bits.
    std::int64_t quotient = 0;
    std::int64_t remainder = 0;
    for (const std::int64_t t : ticks) {
        quotient += t / n;
        remainder += t % n;
        // Carries whole units out of the remainders: for {5, 7} the quotients give 2 + 3, the
        // remainders 1 + 1 make one more, and the result is 6.
        quotient += remainder / n;
        remainder %= n;
    }
    return quotient;
}

ServerOffsetMeasurement ServerTime::Estimate(std::int64_t averageTicks, DateTime before,
                                             DateTime after) {
    const DateTime average(averageTicks, DateTimeKind::Utc);
    const DateTime serverAfter = average + TimeSpan((after - before).Ticks() / 2);
    return ServerOffsetMeasurement{true, serverAfter - after};
}

}  // namespace network::core::time
