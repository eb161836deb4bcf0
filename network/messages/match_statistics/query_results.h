#pragma once
// The state of a static query, a sample of a query result and the rounded
// number over their generated bases; the rules on them live here as they are
// added. Texts and look-ups name the generated bases.

#include "network/messages/match_statistics/queries.h"

namespace Message::Services::MatchStatistics {

// The state of a static query.
class StaticQueryStateData : public StaticQueryStateDataBase {
public:
    StaticQueryStateData() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// One sample of a query result.
class StatMatchQueryResultSample : public StatMatchQueryResultSampleBase {
public:
    StatMatchQueryResultSample() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// A number together with its rounded integer.
class RoundedFloat : public RoundedFloatBase {
public:
    RoundedFloat() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::MatchStatistics
