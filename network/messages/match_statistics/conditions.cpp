/*
 * Compares statistics conditions, resolves their member paths against class descriptions and
 * writes their values as query text. A path is split by GetPropertyNames and followed by
 * SelectProperty, and the declared type of the member it finds is what Serialize needs to choose
 * the form of the value. Failures show in the return value, as a null member or a marker text, and
 * not as exceptions raised here.
 */
#include "network/messages/match_statistics/conditions.h"

#include <cstdint>

#include "common/json/serializer.h"
#include "common/logging/logger.h"
#include "network/messages/hand_written_desc.h"
#include "platform/text/case.h"
#include "platform/text/number_text.h"
#include "platform/time/round_trip_text.h"

namespace Message::Services::MatchStatistics {

namespace {

using ::common::logging::Logger;
using ::common::reflection::ClassDesc;
using ::common::reflection::MemberDesc;
using ::common::reflection::TypeInfo;
using ::common::reflection::TypeKind;
using ::Enum::Shared::GeneralUserComparison;
using ::Enum::Shared::GeneralValueCondition;
using ::network::messages::HandWrittenDesc;

// A comparison outside the listed ones gives an empty text, so Serialize then starts with the
// colon alone.
const char* OperatorOf(GeneralUserComparison comparison) {
    switch (comparison) {
    case GeneralUserComparison::LESS:
        return "$lt";
    case GeneralUserComparison::LESS_OR_EQUAL:
        return "$lte";
    case GeneralUserComparison::EQUAL:
        return "$eq";
    case GeneralUserComparison::GREATER_OR_EQUAL:
        return "$gte";
    case GeneralUserComparison::GREATER:
        return "$gt";
    }
    return "";
}

// Two records are equal by `equal`; an absent one equals only an absent one.
template <class T, class F>
bool BothAbsentOrEqual(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b, F equal) {
    // When either side is absent the answer is settled here, so the comparison function receives
    // two existing objects.
    if (!a || !b) return !a && !b;
    return equal(*a, *b);
}

}  // namespace

// ---- StatMatchConditionField ----

bool StatMatchConditionField::IsEqual(const StatMatchConditionField& a, const StatMatchConditionField& b) {
    return a.Name == b.Name;
}

std::vector<std::string> StatMatchConditionField::GetPropertyNames() const {
    std::vector<std::string> parts;
    // A missing Name must be caught before it is read below. The single empty part means callers
    // can count on at least one part.
    if (!Name || Name->empty()) {
        parts.emplace_back();
        return parts;
    }
    std::string_view rest = *Name;
    for (;;) {
        const auto stop = rest.find('.');
        // Without a further full stop the rest of the name becomes the last part. "a..b" gives
        // "a", an empty part and "b", and "a." gives "a" and an empty part.
        parts.emplace_back(rest.substr(0, stop));
        if (stop == std::string_view::npos) return parts;
        rest.remove_prefix(stop + 1);
    }
}

const MemberDesc* StatMatchConditionField::SelectProperty(const ClassDesc& root) const {
    const ClassDesc* current = &root;
    const MemberDesc* result = nullptr;
    for (const auto& part : GetPropertyNames()) {
        result = current ? current->FindMember(part) : nullptr;
        if (!result) return nullptr;
        const TypeInfo& type = result->type->ElementOrSelf();
        // Only a record can be searched further. After any other member this becomes null, which
        // is no failure if the path ends there; a further part then makes the whole path null. For
        // "A.B" with a number A, the first step finds A and the second returns null.
        current = type.kind == TypeKind::Record && type.record_desc ? &type.record_desc() : nullptr;
    }
    return result;
}

const ClassDesc& StatMatchConditionField::Desc() {
    return HandWrittenDesc<StatMatchConditionField, StatMatchConditionFieldBase>("StatMatchConditionField");
}

// ---- StatMatchConditionValue ----

bool StatMatchConditionValue::IsEqual(const StatMatchConditionValue& a, const StatMatchConditionValue& b) {
    if (a.ValueType != b.ValueType) return false;
    switch (a.ValueType) {
    case GeneralValueCondition::NUMBER:
        return a.Number == b.Number;
    case GeneralValueCondition::TEXT:
        return a.Text == b.Text;
    case GeneralValueCondition::DATE_TIME:
        // The platform's date-times compare by ticks, never by kind.
        return a.DateTime == b.DateTime;
    }
    // Reached for a value type outside the three above, so even two identical conditions of such a
    // type are unequal.
    return false;
}

std::string StatMatchConditionValue::Serialize(const TypeInfo* type, GeneralUserComparison comparison) const {
    std::string out = OperatorOf(comparison);
    out += ": ";
    // The operator is already written, so the marker follows it, as in "$lt: TYPE_NULL". Callers
    // get text back even on failure and must not take a non-empty result as success.
    if (!type) {
        Logger::LogError("Type is null");
        out += "TYPE_NULL";
        return out;
    }
    switch (type->kind) {
    case TypeKind::Float:
    case TypeKind::Double:
    case TypeKind::Int16:
    case TypeKind::UInt16:
    case TypeKind::Int32:
    case TypeKind::UInt32:
    case TypeKind::Int64:
    case TypeKind::UInt64:
    // Enum members are compared by number, so a member name held in Text has no effect here.
    case TypeKind::Enum:
        ::platform::text::AppendDouble(out, Number);
        return out;
    // Text decides when it reads true or false in any letter case; otherwise Number does. "False"
    // with Number 1 gives false, while "yes" with Number 1 gives true.
    case TypeKind::Bool: {
        const std::string lower = Text ? ::platform::text::ToLowerInvariant(*Text) : std::string();
        if (Text && (lower == "true" || lower == "false"))
            out += lower;
        else
            out += Number != 0 ? "true" : "false";
        return out;
    }
    case TypeKind::Text:
        out += '"';
        // The encoder adds the escaped characters between the quotes written here. An absent Text
        // leaves an empty quoted string.
        if (Text) ::common::json::Serializer::EncodeJSONString(*Text, out);
        out += '"';
        return out;
    case TypeKind::DateTime:
        out += "ISODate(\"";
        ::platform::time::AppendRoundTrip(out, DateTime);
        out += "\")";
        return out;
    // These kinds are listed without a default label and leave the switch for the shared error
    // path below.
    case TypeKind::Int8:
    case TypeKind::UInt8:
    case TypeKind::Bytes:
    case TypeKind::Record:
    case TypeKind::List:
    case TypeKind::Array:
    case TypeKind::Optional:
        break;
    }
    Logger::LogError("StatMatchConditionValue cannot be serialized into type {0}", type->Name());
    out += "INVALID_TYPE";
    return out;
}

const ClassDesc& StatMatchConditionValue::Desc() {
    return HandWrittenDesc<StatMatchConditionValue, StatMatchConditionValueBase>("StatMatchConditionValue");
}

// ---- StatMatchCondition ----

bool StatMatchCondition::IsEqual(const StatMatchCondition& a, const StatMatchCondition& b) {
    return a.Comparison == b.Comparison && BothAbsentOrEqual(a.Field, b.Field, StatMatchConditionField::IsEqual) &&
           BothAbsentOrEqual(a.Value, b.Value, StatMatchConditionValue::IsEqual);
}

std::string StatMatchCondition::ToString() const {
    // An absent field or name leaves this empty, so the text then starts with a blank.
    std::string out = Field && Field->Name ? *Field->Name : std::string();
    out += ' ';
    const auto& members = ::common::reflection::EnumTraits<GeneralUserComparison>::Desc();
    // A comparison that has no member is written as its number, so the text still shows which
    // value was held.
    if (const auto* member = members.FindByValue(static_cast<std::int32_t>(Comparison)))
        out += member->name;
    else
        ::platform::text::AppendInteger(out, static_cast<std::int32_t>(Comparison));
    out += ' ';
    ::platform::text::AppendDouble(out, Value ? Value->Number : 0.0);
    return out;
}

const ClassDesc& StatMatchCondition::Desc() {
    return HandWrittenDesc<StatMatchCondition, StatMatchConditionBase>("StatMatchCondition");
}

}  // namespace Message::Services::MatchStatistics
