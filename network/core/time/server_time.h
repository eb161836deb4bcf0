#pragma once
// Server time: one process-wide offset between the local UTC clock and the
// server's clock, the conversions in both directions, and its measurement
// against a service.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "network/core/requests/request.h"
#include "network/core/requests/request_group.h"
#include "platform/async/task.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace network::core::time {

using platform::async::Task;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;

// A response that carries the time it was made: a Timestamp member or accessor.
template <class R>
concept TimestampedResponse = requires(const R& r) {
    { r.Timestamp } -> std::convertible_to<DateTime>;
}
|| requires(const R& r) {
    { r.Timestamp() } -> std::convertible_to<DateTime>;
};

// The outcome of a measurement. A failed one is not a zero offset: the caller
// keeps the offset it has.
struct ServerOffsetMeasurement {
    bool Measured = false;
    TimeSpan Offset;  // server clock minus local UTC clock; zero when not measured
};

class ServerTime {
public:
    ServerTime() = delete;

    static constexpr std::int64_t DATE_TIME_MAX_TICKS = DateTime::kMaxTicks;
    static constexpr std::int64_t DATE_TIME_MIN_TICKS = DateTime::kMinTicks;

    // Server clock minus local UTC clock; zero until set. Any thread may read
    // it while another replaces it.
    static TimeSpan ServerOffset() noexcept;
    static void SetServerOffset(TimeSpan offset) noexcept;

    // The local UTC now plus the offset (kind UTC); ArgumentOutOfRangeError
    // beyond the date-time range.
    static DateTime UtcNow();
    static DateTime MinValue() { return DateTime::MinValue(); }
    static DateTime MaxValue() { return DateTime::MaxValue(); }

    // A server time minus the offset / a local time plus the offset. Beyond
    // the range they give MinValue or MaxValue; otherwise the argument's kind
    // is kept.
    static DateTime ToLocalUtc(DateTime serverTime) noexcept;
    static DateTime ToServerUtc(DateTime localTime) noexcept;

    // Estimates the offset from `numRequests` requests made by `creator` (a
    // service call whose response has a Timestamp), sent together after one
    // warm-up request: the average response time, moved by half the round
    // trip, minus the local time after the round trip. Not measured when the
    // creator is absent, the count is below 1, the group fails or a response is
    // absent. An error of a request fails the task. The caller stores the
    // offset.
    template <TimestampedResponse R>
    static Task<ServerOffsetMeasurement> DetermineServerOffsetAsync(
        std::function<std::shared_ptr<requests::Request<std::shared_ptr<R>>>()> creator,
        std::int32_t numRequests);

private:
    template <class R>
    static DateTime TimestampOf(const R& response) {
        if constexpr (requires { response.Timestamp(); }) {
            return response.Timestamp();
        } else {
            return response.Timestamp;
        }
    }
    // The average of tick counts, exact and free of overflow for any count.
    static std::int64_t AverageTicks(const std::vector<std::int64_t>& ticks);
    static ServerOffsetMeasurement Estimate(std::int64_t averageTicks, DateTime before,
                                            DateTime after);
};

// The extension forms of the conversions.
inline DateTime ServerToLocalTimeUtc(DateTime serverTime) noexcept {
    return ServerTime::ToLocalUtc(serverTime);
}
inline DateTime LocalToServerTimeUtc(DateTime localTime) noexcept {
    return ServerTime::ToServerUtc(localTime);
}

template <TimestampedResponse R>
Task<ServerOffsetMeasurement> ServerTime::DetermineServerOffsetAsync(
    std::function<std::shared_ptr<requests::Request<std::shared_ptr<R>>>()> creator,
    std::int32_t numRequests) {
    if (!creator || numRequests < 1)
        co_return ServerOffsetMeasurement{};

    // The first call of a connection is slow; its answer is not used.
    co_await creator()->SendAsync();

    auto group = std::make_shared<requests::RequestGroup>();
    std::vector<std::shared_ptr<requests::Request<std::shared_ptr<R>>>> sent;
    sent.reserve(static_cast<std::size_t>(numRequests));
    for (std::int32_t i = 0; i < numRequests; ++i) sent.push_back(group->Add(creator()));

    const DateTime before = DateTime::UtcNow();
    co_await group->SendAsync();
    if (group->Fail())
        co_return ServerOffsetMeasurement{};
    const DateTime after = DateTime::UtcNow();

    std::vector<std::int64_t> ticks;
    ticks.reserve(sent.size());
    for (const auto& request : sent) {
        const std::shared_ptr<R> response = request->Response();
        if (response == nullptr)
            co_return ServerOffsetMeasurement{};
        ticks.push_back(TimestampOf(*response).Ticks());
    }
    co_return Estimate(AverageTicks(ticks), before, after);
}

}  // namespace network::core::time
