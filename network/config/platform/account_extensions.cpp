/*
 * Turns account settings into time spans, yes-or-no answers and one joined list of tutorial loops.
 * Minute counts pass through a single conversion to ticks, which both the interval rule and the
 * expiry rule use. Intervals and expiry times are worked out again on each call, so changed
 * settings count from the next question on.
 */
#include "network/config/platform/account_extensions.h"

#include "network/core/time/server_time.h"
#include "platform/time/time_span.h"

namespace Config {

using network::core::time::ServerTime;
using network::core::values::MultiList;
using network::core::values::MultiListList;
using platform::time::TimeSpan;

namespace {

TimeSpan Minutes(std::uint32_t minutes) {
    // 64 bits: the largest count of minutes fits with room to spare.
    return TimeSpan::FromTicks(static_cast<std::int64_t>(minutes) * TimeSpan::kTicksPerMinute);
}

}  // namespace

AccountExtensions::RepeatingTimeInterval AccountExtensions::StageInterval(const NewUserLoginRewardValues& values) {
    return RepeatingTimeInterval(Minutes(values.StageIntervalMinutes));
}

AccountExtensions::DateTime AccountExtensions::ExpireTime(const NewUserLoginRewardValues& values,
                                                          DateTime startTime) {
    return startTime + Minutes(values.ExpireTimeMinutes);
}

bool AccountExtensions::HasExpired(const NewUserLoginRewardValues& values, DateTime startTime) {
    return ServerTime::UtcNow() > ExpireTime(values, startTime);
}

bool AccountExtensions::HasFinished(const NewUserLoginRewardValues& values, std::int32_t nextClaimStage) {
    const std::size_t stages = values.Stages ? values.Stages->size() : 0;
    // Compares by value across signed and unsigned: stage -1 of 3 is not finished, whereas a plain
    // >= would turn -1 into a huge number.
    return std::cmp_greater_equal(nextClaimStage, stages);
}

bool AccountExtensions::HasClaimedCurrentInterval(const NewUserLoginRewardValues& values, DateTime lastClaimTime) {
    return StageInterval(values).IsWithinCurrentInterval(lastClaimTime);
}

MultiList<std::shared_ptr<TutorialLoopValues>> AccountExtensions::AllLoops(const TutorialValues& values) {
    using Loop = std::shared_ptr<TutorialLoopValues>;
    MultiList<Loop> all;
    auto add = [&all](const Array<Loop>& loops) {
        // A null array is still wrapped and counts as empty; only null groups are skipped.
        all.Lists().push_back(std::make_shared<MultiListList<Loop>>(loops, true));
    };
    add(values.AlwaysInactiveLoops);
    add(values.AlwaysActiveLoops);
    add(values.DynamicLoops);
    if (values.GroupLoops) {
        for (const auto& group : *values.GroupLoops) {
            if (group) add(group->StaticLoops);
        }
    }
    return all;
}

std::uint32_t AccountExtensions::GetOrderMultiplier(std::uint32_t value) {
    // The candidate passes 4,294,967,295 on the last step: 32 bits would wrap.
    std::uint64_t result = 1;
    // For 12,345 the result climbs to 10,000 and the candidate 100,000 ends the loop. Below 10 the
    // body never runs.
    for (std::uint64_t candidate = 10; candidate <= value; candidate *= 10) result = candidate;
    return static_cast<std::uint32_t>(result);
}

}  // namespace Config
