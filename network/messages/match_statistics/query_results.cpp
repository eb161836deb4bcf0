/*
 * Merges samples of a query result as weighted means, moves samples from one to another, tests one
 * slot against a condition and rounds a float to 32 bits. Move checks the requested count and
 * leaves the arithmetic on X, Y and the count to Add; the source loses only count, so its means
 * still describe what remains in it. HasWarning reads one slot of the merged values and changes
 * nothing.
 */
#include "network/messages/match_statistics/query_results.h"

#include <cmath>
#include <limits>

#include "common/logging/logger.h"
#include "network/core/messages/shared.h"
#include "network/messages/hand_written_desc.h"
#include "network/messages/match_statistics/conditions.h"

namespace Message::Services::MatchStatistics {

namespace {

using ::common::logging::Logger;
using ::Enum::Shared::GeneralUserComparison;
using ::Message::Shared::NullableFloat;
using ::network::messages::HandWrittenDesc;

}  // namespace

const ::common::reflection::ClassDesc& StaticQueryStateData::Desc() {
    return HandWrittenDesc<StaticQueryStateData, StaticQueryStateDataBase>("StaticQueryStateData");
}

// ---- StatMatchQueryResultSample ----

bool StatMatchQueryResultSample::Add(const StatMatchQueryResultSample& other) {
    // Counts are 32-bit and wrap.
    const auto total = static_cast<std::int32_t>(std::int64_t{SampleCount} + other.SampleCount);
    // The total is the divisor of the weight, so 0 has to leave before X, Y or the count is
    // touched.
    if (total == 0) {
        Logger::LogWarning("Can't add query result samples: no samples");
        return false;
    }
    // Single-precision weights, widened for the products.
    const float weight = static_cast<float>(SampleCount) / static_cast<float>(total);
    // Taken from the first weight instead of a second division: counts 1 and 2 give about
    // 0.33333334 and 0.66666663.
    const float otherWeight = 1.0f - weight;
    const double w = weight;
    const double ow = otherWeight;
    X = X * w + other.X * ow;
    if (Y) {
        for (std::size_t i = 0; i < Y->size(); ++i) {
            const std::shared_ptr<NullableFloat> theirs =
                other.Y && i < other.Y->size() ? (*other.Y)[i] : nullptr;
            auto& mine = (*Y)[i];
            // Tested first, so a slot absent on both sides also warns and stays absent.
            if (!theirs) {
                Logger::LogWarning("Can't add query result samples: Y is null");
            } else if (!mine) {
                // A copy: sharing the element would let a later merge into
                // this sample change the other's value.
                mine = std::make_shared<NullableFloat>();
                mine->Value = theirs->Value;
            } else {
                mine->Value = mine->Value * w + theirs->Value * ow;
            }
        }
    }
    SampleCount = total;
    return true;
}

bool StatMatchQueryResultSample::Move(StatMatchQueryResultSample& from, std::int32_t sampleCount) {
    std::int32_t n = from.SampleCount;
    std::shared_ptr<StatMatchQueryResultSample> part;
    if (sampleCount != -1) {
        if (n < sampleCount || sampleCount < -1) {
            Logger::LogWarning("Can't move {0} samples; not enough samples {1}", sampleCount, from.SampleCount);
            return false;
        }
        // Only a partial move needs a separate sample with the smaller count; a full one passes
        // `from` itself to Add.
        if (sampleCount != n) {
            part = std::make_shared<StatMatchQueryResultSample>();
            part->SampleCount = sampleCount;
            part->X = from.X;
            // Sharing the pointer is enough, because Add only reads its argument and copies values
            // into elements of its own.
            part->Y = from.Y;
        }
        n = sampleCount;
    }
    Add(part ? *part : from);
    // Subtracted after the merge, since in a full move Add reads the count from `from`. With 5
    // samples and 2 moved, 3 stay.
    from.SampleCount = static_cast<std::int32_t>(std::int64_t{from.SampleCount} - n);
    return true;
}

bool StatMatchQueryResultSample::HasWarning(const StatMatchCondition& condition, std::int32_t yIndex) const {
    if (!Y || yIndex < 0 || static_cast<std::size_t>(yIndex) >= Y->size() || !(*Y)[yIndex]) return false;
    const double value = (*Y)[yIndex]->Value;
    // A missing value becomes NaN, with which each comparison below is false.
    const double bound = condition.Value ? condition.Value->Number : std::numeric_limits<double>::quiet_NaN();
    switch (condition.Comparison) {
    case GeneralUserComparison::LESS:
        return value < bound;
    case GeneralUserComparison::LESS_OR_EQUAL:
        return value <= bound;
    case GeneralUserComparison::EQUAL:
        return value == bound;
    case GeneralUserComparison::GREATER_OR_EQUAL:
        return value >= bound;
    case GeneralUserComparison::GREATER:
        return value > bound;
    }
    // Reached only with a usable slot, as the first line returns without logging.
    Logger::LogError("Invalid condition comparison {0}", static_cast<std::int32_t>(condition.Comparison));
    return false;
}

const ::common::reflection::ClassDesc& StatMatchQueryResultSample::Desc() {
    return HandWrittenDesc<StatMatchQueryResultSample, StatMatchQueryResultSampleBase>(
        "StatMatchQueryResultSample");
}

// ---- RoundedFloat ----

RoundedFloat::RoundedFloat(float value) {
    FloatValue = value;
    // Half to even under the default rounding mode.
    const double rounded = std::nearbyint(FloatValue);
    // NaN is false against both limits and would otherwise reach the cast, which is undefined for
    // it and for values out of range.
    if (std::isnan(rounded))
        Rounded = 0;
    else if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        Rounded = std::numeric_limits<std::int32_t>::max();
    else if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        Rounded = std::numeric_limits<std::int32_t>::min();
    else
        Rounded = static_cast<std::int32_t>(rounded);
}

const ::common::reflection::ClassDesc& RoundedFloat::Desc() {
    return HandWrittenDesc<RoundedFloat, RoundedFloatBase>("RoundedFloat");
}

}  // namespace Message::Services::MatchStatistics
