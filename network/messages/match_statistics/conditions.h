#pragma once
// The condition classes of a statistics query over their generated bases,
// with their rules: equality, the condition's text, the member a path
// selects and a value's MongoDB query-operator text. Texts and look-ups name
// the generated bases. These rules run on the statistics service; they read
// nothing above the message library.

#include <optional>
#include <string>
#include <vector>

#include "common/reflection/class_desc.h"
#include "common/reflection/type_info.h"
#include "network/core/enums/shared.h"
#include "network/messages/match_statistics/queries.h"

namespace Message::Services::MatchStatistics {

// The member path a condition tests.
class StatMatchConditionField : public StatMatchConditionFieldBase {
public:
    StatMatchConditionField() = default;

    // The two names are equal, exactly; two missing names are equal.
    static bool IsEqual(const StatMatchConditionField& a, const StatMatchConditionField& b);

    // The parts of Name split at every full stop, empty parts kept; a
    // missing or empty Name gives one empty part.
    std::vector<std::string> GetPropertyNames() const;

    // The member of T, or of a record reached from T, that the path names by
    // property name (own or inherited; not the key), passing through arrays
    // and lists to their elements' members; null when a part names nothing,
    // when a part follows a member that is no record, and for the empty path.
    template <class T>
    const ::common::reflection::MemberDesc* SelectProperty() const {
        return SelectProperty(T::Desc());
    }
    const ::common::reflection::MemberDesc* SelectProperty(const ::common::reflection::ClassDesc& root) const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The value of a condition. Its member DateTime hides the platform's type of
// that name inside this class, so the type is always written qualified.
class StatMatchConditionValue : public StatMatchConditionValueBase {
public:
    StatMatchConditionValue() = default;

    // Equal value types and equal values of that type: Number exactly, Text
    // exactly (two missing texts are equal), DateTime as the same instant
    // whatever its kind; any other value type is never equal.
    static bool IsEqual(const StatMatchConditionValue& a, const StatMatchConditionValue& b);

    // The operator of `comparison` ("$lt", "$lte", "$eq", "$gte", "$gt"; none
    // for any other value), ": " and the value as the member of declared type
    // `type` takes it: a number, true or false, a quoted and escaped text or
    // an ISODate call; "TYPE_NULL" without a type and "INVALID_TYPE" for a
    // type that takes no such value, each with an error line. The member used
    // goes by `type`, never by ValueType. The fragment belongs inside the
    // query document of a member path that SelectProperty resolved: only such
    // a path may be placed there, never a name taken from the request as it
    // stands.
    std::string Serialize(const ::common::reflection::TypeInfo* type,
                          ::Enum::Shared::GeneralUserComparison comparison) const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// One condition of a query.
class StatMatchCondition : public StatMatchConditionBase {
public:
    StatMatchCondition() = default;

    // Same comparison, equal fields and equal values, tested in that order.
    // An absent field or value equals only an absent one.
    static bool IsEqual(const StatMatchCondition& a, const StatMatchCondition& b);

    // Field name, the comparison's member name and Value.Number, one blank
    // between each; Text and DateTime are never shown. An absent field shows
    // an empty name, an absent value the number 0.
    std::string ToString() const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::MatchStatistics
