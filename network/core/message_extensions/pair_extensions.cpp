/*
 * Keeps the non-template parts of the pair operations here, so that the header needs no logger or
 * error include.
 */
#include "network/core/message_extensions/pair_extensions.h"

#include "common/logging/logger.h"
#include "platform/errors/errors.h"

namespace network::core::message_extensions {

bool Contains(const IPair<std::int32_t, std::int32_t>& range, float value) {
    // Every 32-bit integer and every float is exact in double precision.
    const double v = value;
    // In float, a lower bound of 16777217 would round to 16777216 and wrongly admit that value.
    // NaN fails both comparisons.
    return static_cast<double>(range.GetPairFirst()) <= v && v <= static_cast<double>(range.GetPairSecond());
}

namespace detail {

void WarnPickFoundNothing(std::int32_t count) {
    common::logging::Logger::LogWarning("PickWeighted found no element in arr with length {0}!", count);
}

void WarnRunFoundNothing(std::int32_t pairCount, std::int32_t actionCount) {
    common::logging::Logger::LogWarning("RunRandomWeighted found no action in arr with lengths {0} and {1}!",
                                        pairCount, actionCount);
}

// Only negative starts are refused, as they would index before the list. One at or past the count
// leaves ChooseWeighted nothing to loop over, which yields -1.
void CheckStartIndex(std::int32_t startIndex, std::string_view parameter) {
    if (startIndex < 0) {
        throw platform::errors::MakeArgumentOutOfRangeError(parameter, "Index was out of range. Must be non-negative.");
    }
}

}  // namespace detail

}  // namespace network::core::message_extensions
