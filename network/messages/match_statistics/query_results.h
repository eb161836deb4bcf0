#pragma once
// The state of a static query, a sample of a query result and the rounded
// number over their generated bases, with the samples' merging and warning
// test and the rounding. Texts and look-ups name the generated bases. These
// rules run on the statistics service; they read nothing above the message
// library.

#include <cstdint>
#include <memory>

#include "network/messages/match_statistics/queries.h"

namespace Message::Services::MatchStatistics {

class StatMatchCondition;

// The state of a static query.
class StaticQueryStateData : public StaticQueryStateDataBase {
public:
    StaticQueryStateData() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// One sample of a query result. The samples of one result use the same slots
// of Y; a slot that one sample lacks is read as having no value.
class StatMatchQueryResultSample : public StatMatchQueryResultSampleBase {
public:
    StatMatchQueryResultSample() = default;

    // Merges `other` in, each side weighted by its share of the samples (the
    // weights in single precision). A slot this sample lacks gets a new
    // element holding the other's value, never the other's element; a slot
    // the other lacks (absent Y, absent element or past its end) is kept
    // with a warning. Without Y only X and the count merge. False, with a
    // warning and nothing changed, when both counts are 0.
    bool Add(const StatMatchQueryResultSample& other);

    // Takes `sampleCount` samples (-1: all) out of `from` and merges them in;
    // a part shares from's Y. False, with a warning and nothing changed, when
    // `from` holds fewer or the count is below -1. The merge's own result is
    // not looked at.
    bool Move(StatMatchQueryResultSample& from, std::int32_t sampleCount);

    // Y[yIndex] meets the condition's comparison with its Value.Number; false
    // for an absent Y, element or value, an index outside Y and a NaN on
    // either side. A comparison outside the five logs an error.
    bool HasWarning(const StatMatchCondition& condition, std::int32_t yIndex) const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// A number together with its rounded integer.
class RoundedFloat : public RoundedFloatBase {
public:
    RoundedFloat() = default;
    // FloatValue is the float widened; Rounded is it rounded half to even,
    // saturated to 32 bits, 0 for NaN. Converts implicitly.
    RoundedFloat(float value);  // NOLINT(google-explicit-constructor)

    static std::shared_ptr<RoundedFloat> Create(float value) { return std::make_shared<RoundedFloat>(value); }

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::MatchStatistics
