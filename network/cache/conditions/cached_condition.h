#pragma once
// Validity conditions: whether a cached response may still be served. An
// entry keeps the condition computed for its current response; a read
// evaluates it and fetches again when it answers false; no condition counts
// as valid.
//
// Conditions are immutable once built, shared by reference
// (std::shared_ptr, absent is null) and evaluated from any thread without a
// lock. None of the classes here looks at the response; Evaluate allocates
// nothing.

#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "network/core/status/request_status.h"
#include "platform/async/task.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace network::cache::conditions {

using network::core::status::RequestStatus;
using platform::time::DateTime;
using platform::time::TimeSpan;

template <class TResponse>
class ICachedCondition {
public:
    virtual ~ICachedCondition() = default;
    // True while `response` may be served.
    virtual bool Evaluate(const std::shared_ptr<TResponse>& response) const = 0;
};

template <class TResponse>
using CachedConditionPtr = std::shared_ptr<const ICachedCondition<TResponse>>;
// An array of conditions; absent (null), empty and present differ.
template <class TResponse>
using CachedConditionArray = std::shared_ptr<const std::vector<CachedConditionPtr<TResponse>>>;

// A fixed answer.
template <class TResponse>
class CachedConditionStatic final : public ICachedCondition<TResponse> {
public:
    explicit CachedConditionStatic(bool isCacheValid) : state(isCacheValid) {}
    bool Evaluate(const std::shared_ptr<TResponse>&) const override { return state; }

    const bool state;
};

// Which clock gives "now".
enum class CachedConditionDateTimeType : std::int32_t {
    LOCAL_UTC_NOW = 0,   // the device clock's UTC now
    SERVER_UTC_NOW = 1,  // ServerTime::UtcNow: device UTC now plus the server offset
};

// How `first` compares with now (first on the left) while the condition holds.
enum class ComparisonOperator : std::int32_t {
    Equal = 0,
    NotEqual = 1,
    LessThan = 2,            // valid once the time has passed
    EqualOrLessThan = 3,
    GreaterThan = 4,         // valid until the time: the expiry form
    EqualOrGreaterThan = 5,
};

namespace detail {
// Now on the chosen clock: any value but LOCAL_UTC_NOW reads the server clock.
DateTime Now(CachedConditionDateTimeType timeType);
// `first` compared with `now` by `op`, on the instants alone; an operator
// outside the six answers true.
bool Compare(DateTime first, ComparisonOperator op, DateTime now) noexcept;
// The device clock's UTC now plus a duration, read once; past either end of
// the time range it gives MinValue or MaxValue. NaN raises
// ArgumentOutOfRangeError.
DateTime DeviceNowPlus(TimeSpan duration);
DateTime DeviceNowPlusSeconds(double seconds);
}  // namespace detail

// A point in time compared with now on one of the two clocks, read at every
// evaluation.
template <class TResponse>
class CachedConditionDateTime final : public ICachedCondition<TResponse> {
public:
    CachedConditionDateTime(DateTime first, ComparisonOperator op, CachedConditionDateTimeType timeType)
        : first(first), op(op), timeType(timeType) {}

    bool Evaluate(const std::shared_ptr<TResponse>&) const override {
        return detail::Compare(first, op, detail::Now(timeType));
    }

    // Valid while `time` is strictly later than now on the chosen clock.
    static std::shared_ptr<CachedConditionDateTime> ExpirationTime(DateTime time,
                                                                   CachedConditionDateTimeType timeType) {
        return std::make_shared<CachedConditionDateTime>(time, ComparisonOperator::GreaterThan, timeType);
    }
    // Expiries counted from now on the device clock; the end is fixed here.
    static std::shared_ptr<CachedConditionDateTime> ExpirationDuration(TimeSpan duration) {
        return ExpirationTime(detail::DeviceNowPlus(duration), CachedConditionDateTimeType::LOCAL_UTC_NOW);
    }
    static std::shared_ptr<CachedConditionDateTime> ExpirationDurationMinutes(double minutes) {
        return ExpirationTime(detail::DeviceNowPlusSeconds(minutes * 60.0),
                              CachedConditionDateTimeType::LOCAL_UTC_NOW);
    }
    static std::shared_ptr<CachedConditionDateTime> ExpirationDurationSeconds(double seconds) {
        return ExpirationTime(detail::DeviceNowPlusSeconds(seconds), CachedConditionDateTimeType::LOCAL_UTC_NOW);
    }

    const DateTime first;
    const ComparisonOperator op;
    const CachedConditionDateTimeType timeType;
};

// All elements hold, evaluated in order up to the first that does not; no
// array and an empty one hold. Every element is present.
template <class TResponse>
class CachedConditionAnd final : public ICachedCondition<TResponse> {
public:
    explicit CachedConditionAnd(CachedConditionArray<TResponse> conditions) : conditions(std::move(conditions)) {}

    bool Evaluate(const std::shared_ptr<TResponse>& response) const override {
        if (!conditions) return true;
        for (const CachedConditionPtr<TResponse>& condition : *conditions) {
            if (!condition->Evaluate(response)) return false;
        }
        return true;
    }

    const CachedConditionArray<TResponse> conditions;
};

// At least one present element holds; every present element is evaluated.
// No array holds; an empty one, or one with only absent elements, does not.
template <class TResponse>
class CachedConditionOr final : public ICachedCondition<TResponse> {
public:
    explicit CachedConditionOr(CachedConditionArray<TResponse> conditions) : conditions(std::move(conditions)) {}

    bool Evaluate(const std::shared_ptr<TResponse>& response) const override {
        if (!conditions) return true;
        int count = 0;
        for (const CachedConditionPtr<TResponse>& condition : *conditions) {
            if (condition && condition->Evaluate(response)) ++count;
        }
        return count > 0;
    }

    const CachedConditionArray<TResponse> conditions;
};

// What a data class answers for the validity of a response: the status of
// the fetch it was made for, whether the configured expiry is left out, and
// the condition itself (none: always valid). A plain value.
template <class TResponse>
struct DynamicDataCachedCondition {
    RequestStatus status = RequestStatus::SUCCESS;
    bool ignoreExpiry = false;
    CachedConditionPtr<TResponse> condition;

    DynamicDataCachedCondition() = default;
    DynamicDataCachedCondition(CachedConditionPtr<TResponse> condition, bool ignoreExpiry)
        : ignoreExpiry(ignoreExpiry), condition(std::move(condition)) {}
    DynamicDataCachedCondition(RequestStatus status, CachedConditionPtr<TResponse> condition, bool ignoreExpiry)
        : status(std::move(status)), ignoreExpiry(ignoreExpiry), condition(std::move(condition)) {}
    // The conversions: a bare status (no condition), a (status, condition)
    // pair and a (status, condition, ignoreExpiry) triple.
    DynamicDataCachedCondition(RequestStatus status)  // NOLINT: implicit by design
        : status(std::move(status)) {}
    DynamicDataCachedCondition(std::pair<RequestStatus, CachedConditionPtr<TResponse>> pair)  // NOLINT
        : status(std::move(pair.first)), condition(std::move(pair.second)) {}
    DynamicDataCachedCondition(std::tuple<RequestStatus, CachedConditionPtr<TResponse>, bool> triple)  // NOLINT
        : status(std::move(std::get<0>(triple))),
          ignoreExpiry(std::get<2>(triple)),
          condition(std::move(std::get<1>(triple))) {}

    static DynamicDataCachedCondition Create(CachedConditionPtr<TResponse> condition, bool ignoreExpiry) {
        return DynamicDataCachedCondition(std::move(condition), ignoreExpiry);
    }
    static DynamicDataCachedCondition Create(RequestStatus status, CachedConditionPtr<TResponse> condition,
                                             bool ignoreExpiry) {
        return DynamicDataCachedCondition(std::move(status), std::move(condition), ignoreExpiry);
    }
    static DynamicDataCachedCondition FromStatus(RequestStatus status) {
        return DynamicDataCachedCondition(std::move(status));
    }

    // The value as an already completed task, for overrides that must return
    // an awaitable.
    platform::async::Task<DynamicDataCachedCondition> AsTask() const {
        return platform::async::Task<DynamicDataCachedCondition>::FromResult(*this);
    }
};

}  // namespace network::cache::conditions
