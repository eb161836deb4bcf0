#pragma once
// The condition classes of a statistics query over their generated bases; the
// rules on them live here as they are added. Texts and look-ups name the
// generated bases.

#include "network/messages/match_statistics/queries.h"

namespace Message::Services::MatchStatistics {

// The member path a condition tests.
class StatMatchConditionField : public StatMatchConditionFieldBase {
public:
    StatMatchConditionField() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The value of a condition. Its member DateTime hides the platform's type of
// that name inside this class, so the type is always written qualified.
class StatMatchConditionValue : public StatMatchConditionValueBase {
public:
    StatMatchConditionValue() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// One condition of a query.
class StatMatchCondition : public StatMatchConditionBase {
public:
    StatMatchCondition() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::MatchStatistics
