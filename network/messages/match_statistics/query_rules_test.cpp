// The rules of the statistics queries: condition equality and text, the
// member a path selects, a value's query-operator text, sample merging,
// moving and warnings, and the rounded number.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/reflection/type_info.h"
#include "network/core/messages/shared.h"
#include "network/messages/match_statistics/conditions.h"
#include "network/messages/match_statistics/query_results.h"
#include "network/messages/match_statistics/stat_team.h"
#include "network/messages/player/record_parts.h"
#include "platform/time/date_time.h"
#include "testing/logging/log_capture.h"
#include "testing/messages/message_checks.h"

namespace Message::Services::MatchStatistics {
namespace {

using common::reflection::ArrayOf;
using common::reflection::ListOf;
using common::reflection::MemberDesc;
using common::reflection::TypeInfo;
using common::reflection::TypeOf;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::messages::Vec;
using Text = std::optional<std::string>;
using Comparison = Enum::Shared::GeneralUserComparison;
using ValueType = Enum::Shared::GeneralValueCondition;
using Lines = std::vector<std::string>;

// Empties the shared log capture before each test, so Errors and Warnings hold only what that test
// has logged. Tests that run several cases clear it again between them.
class QueryRulesTest : public testing::Test {
protected:
    void SetUp() override { LogCapture::Instance().Clear(); }
    // The whole list of lines is returned, so comparing it fails on an extra line as well as on a
    // missing one.
    static Lines Errors() { return LogCapture::Instance().At(LogLevel::ERROR); }
    static Lines Warnings() { return LogCapture::Instance().At(LogLevel::WARNING); }
};

// Sets number, text and date-time together, whatever the type says. A case can therefore put
// differing data into the parts that its type does not use and show that they are ignored. Without
// a text argument the text is missing, which the cases keep apart from an empty one.
std::shared_ptr<StatMatchConditionValue> Value(ValueType type, double number, Text text = std::nullopt,
                                               DateTime dateTime = DateTime()) {
    auto value = std::make_shared<StatMatchConditionValue>();
    value->ValueType = type;
    value->Number = number;
    value->Text = std::move(text);
    value->DateTime = dateTime;
    return value;
}

// The field record is created even for a missing name, which only leaves Name without a value. The
// value pointer is taken as given, so nullptr makes a condition without value. Cases that need an
// absent field clear it afterwards.
std::shared_ptr<StatMatchCondition> Condition(Text name, Comparison comparison,
                                              std::shared_ptr<StatMatchConditionValue> value) {
    auto condition = std::make_shared<StatMatchCondition>();
    condition->Comparison = comparison;
    condition->Field = std::make_shared<StatMatchConditionField>();
    condition->Field->Name = std::move(name);
    condition->Value = std::move(value);
    return condition;
}

// Returned by value, so a path can be built and tested in one expression.
StatMatchConditionField Field(Text name) {
    StatMatchConditionField field;
    field.Name = std::move(name);
    return field;
}

// ---- member paths ----

TEST_F(QueryRulesTest, PropertyNamesKeepEmptyParts) {
    // A path with n full stops has n + 1 parts, so "." gives two empty ones. A missing name is
    // split like the empty text and gives one empty part, not an empty list.
    const struct {
        Text name;
        Lines parts;
    } cases[] = {
        {std::nullopt, {""}},
        {"", {""}},
        {"Teams", {"Teams"}},
        {"Teams.Players.SkillAvg", {"Teams", "Players", "SkillAvg"}},
        {"Teams..Players", {"Teams", "", "Players"}},
        {".Teams.", {"", "Teams", ""}},
        {".", {"", ""}},
    };
    // The trace names the path of a failing case; a missing one needs a substitute text there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.value_or("(missing)"));
        EXPECT_EQ(Field(c.name).GetPropertyNames(), c.parts);
    }
}

// The statistics record is the family: arrays of teams and players, a list
// of slot times inside the inherited player records.
TEST_F(QueryRulesTest, SelectPropertyWalksMembersByName) {
    // Owners are compared by address, so the expected descriptor has to be the very object that
    // Desc() returns, not an equal one.
    const auto& slotTime = Player::FormationSlotTime::Desc();
    // A null member marks a path that must select nothing. Paths go through arrays and lists to
    // the element's members without an index, and a single part that names nothing makes the whole
    // path fail. Since empty parts are kept when a path is split, adjacent or trailing full stops
    // fail in the same way.
    const struct {
        const char* name;
        Text path;
        const common::reflection::ClassDesc* owner;  // the declaring class; null: not checked
        const char* member;
    } cases[] = {
        {"an own member", "RealMatch", &StatMatchResponse::Desc(), "RealMatch"},
        {"an inherited member of the root", "Identifier", nullptr, "Identifier"},
        {"through the team array", "Teams.NOPlayers", &StatTeamBase::Desc(), "NOPlayers"},
        {"an inherited member of a member's record", "Teams.Records.BallPossession",
         &Match::TeamMatchRecordsBase::Desc(), "BallPossession"},
        {"through two arrays", "Teams.Players.EnergyUsed", &StatPlayerBase::Desc(), "EnergyUsed"},
        {"through a list to its element's members", "Teams.Players.Records.FormationSlotTimes.Time", &slotTime,
         "Time"},
        {"the array member itself", "Teams", &StatMatchResponse::Desc(), "Teams"},
        {"a record member followed by its own record", "Teams.OtherTeam.OtherTeam.Records", &StatTeamBase::Desc(), "Records"},
        {"the key is no name", "teams", nullptr, nullptr},
        {"a key further down is no name", "Teams.noplayers", nullptr, nullptr},
        {"names are case-sensitive", "Teams.NoPlayers", nullptr, nullptr},
        {"a second part naming nothing", "Teams.Nothing", nullptr, nullptr},
        {"a part after a number", "RealMatch.Value", nullptr, nullptr},
        {"a part after a text", "ClientVersion.Length", nullptr, nullptr},
        {"the empty path", "", nullptr, nullptr},
        {"a missing path", std::nullopt, nullptr, nullptr},
        {"adjacent full stops", "Teams..NOPlayers", nullptr, nullptr},
        {"a trailing full stop", "Teams.", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The search starts at the class given as template argument; the field supplies only the
        // path.
        const MemberDesc* found = Field(c.path).SelectProperty<StatMatchResponse>();
        // The loop goes on here for paths that select nothing, before the null pointer could be
        // read below.
        if (!c.member) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        // An ASSERT, because the following lines read through the pointer.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->name, c.member);
        if (c.owner) {
            EXPECT_EQ(found->owner, c.owner);
        }
    }
    // The declared type comes with the member: the array, not its element.
    const MemberDesc* teams = Field("Teams").SelectProperty<StatMatchResponse>();
    // Stops the test here on null, as the next line needs the member.
    ASSERT_NE(teams, nullptr);
    EXPECT_EQ(teams->type->kind, common::reflection::TypeKind::Array);
    // Types are compared by address, which works as long as TypeOf gives one object for a type.
    // The root class is the request here, not the response used above.
    EXPECT_EQ(Field("Teams.IsHome").SelectProperty<StatMatchRequest>()->type, &TypeOf<bool>());
}

// ---- equality and text ----

TEST_F(QueryRulesTest, FieldAndValueEquality) {
    // Gives the same clock reading for each kind, so two results differ in nothing but the kind.
    // The table below expects such a pair to be equal, while one second more makes it unequal.
    const auto at = [](DateTimeKind kind) { return DateTime::FromCivil(2024, 3, 1, 9, 0, 0, 0, kind); };
    const struct {
        const char* name;
        Text a, b;
        bool equal;
    } fields[] = {
        {"same name", "Teams.IsHome", "Teams.IsHome", true},
        {"case differs", "Teams.IsHome", "teams.ishome", false},
        {"both missing", std::nullopt, std::nullopt, true},
        {"missing and empty", std::nullopt, "", false},
    };
    for (const auto& c : fields) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StatMatchConditionField::IsEqual(Field(c.a), Field(c.b)), c.equal);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The value type picks the one part that is compared: the number, the text or the date-time.
    // The rows give the other parts differing data, such as the texts x and y beside two equal
    // numbers. Values of different types are unequal even when their contents agree, and so are
    // two values whose type is outside the three.
    const struct {
        const char* name;
        std::shared_ptr<StatMatchConditionValue> a, b;
        bool equal;
    } values[] = {
        {"numbers equal", Value(ValueType::NUMBER, 2.5, "x"), Value(ValueType::NUMBER, 2.5, "y"), true},
        {"numbers differ", Value(ValueType::NUMBER, 2.5), Value(ValueType::NUMBER, 2.5000001), false},
        {"NaN is never equal", Value(ValueType::NUMBER, nan), Value(ValueType::NUMBER, nan), false},
        {"texts equal, numbers not looked at", Value(ValueType::TEXT, 1, "a"), Value(ValueType::TEXT, 2, "a"), true},
        {"texts differ in case", Value(ValueType::TEXT, 0, "a"), Value(ValueType::TEXT, 0, "A"), false},
        {"two missing texts", Value(ValueType::TEXT, 0), Value(ValueType::TEXT, 0), true},
        {"missing and empty text", Value(ValueType::TEXT, 0), Value(ValueType::TEXT, 0, ""), false},
        {"same instant, other kinds", Value(ValueType::DATE_TIME, 1, std::nullopt, at(DateTimeKind::Utc)),
         Value(ValueType::DATE_TIME, 2, std::nullopt, at(DateTimeKind::Local)), true},
        {"other instants", Value(ValueType::DATE_TIME, 0, std::nullopt, at(DateTimeKind::Utc)),
         Value(ValueType::DATE_TIME, 0, std::nullopt, at(DateTimeKind::Utc).AddSeconds(1)), false},
        {"value types differ", Value(ValueType::NUMBER, 0), Value(ValueType::TEXT, 0), false},
        {"a value type outside the three", Value(static_cast<ValueType>(7), 0), Value(static_cast<ValueType>(7), 0),
         false},
    };
    for (const auto& c : values) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StatMatchConditionValue::IsEqual(*c.a, *c.b), c.equal);
        // Tested in both orders, so a rule that looks at only one side's type or text would fail.
        EXPECT_EQ(StatMatchConditionValue::IsEqual(*c.b, *c.a), c.equal);
    }
}

TEST_F(QueryRulesTest, ConditionEqualityAndText) {
    // Builds a fresh condition on each call, so a change made for one case reaches neither the
    // unchanged side nor the next case.
    const auto base = [] { return Condition("Teams.SkillAvg", Comparison::GREATER, Value(ValueType::NUMBER, 5)); };
    // Each change alters one part, so a wrong result points straight at that part. The text of a
    // number value is the one change that must not count.
    const struct {
        const char* name;
        std::function<void(StatMatchCondition&)> change;
        bool equal;
    } cases[] = {
        {"the same", [](auto&) {}, true},
        {"another comparison", [](auto& c) { c.Comparison = Comparison::GREATER_OR_EQUAL; }, false},
        {"another field", [](auto& c) { c.Field->Name = "Teams.RatingAvg"; }, false},
        {"another value", [](auto& c) { c.Value->Number = 6; }, false},
        {"another text of a number value", [](auto& c) { c.Value->Text = "x"; }, true},
        {"an absent field", [](auto& c) { c.Field = nullptr; }, false},
        {"an absent value", [](auto& c) { c.Value = nullptr; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto changed = base();
        c.change(*changed);
        // With an absent field or value, the two orders put the null pointer once on the right and
        // once on the left.
        EXPECT_EQ(StatMatchCondition::IsEqual(*base(), *changed), c.equal);
        EXPECT_EQ(StatMatchCondition::IsEqual(*changed, *base()), c.equal);
        // Holds for the changed conditions too: one that lacks its field or value still equals
        // itself.
        EXPECT_TRUE(StatMatchCondition::IsEqual(*changed, *changed));
    }

    // The text is name, comparison and number with single spaces between them. The number is
    // printed whatever the value type is, so a text condition on 1.2.0 ends in 0. A missing name
    // leaves the leading space, an absent value prints 0, a comparison outside the five prints its
    // integer, and 1/3 shows 15 significant digits.
    const struct {
        std::shared_ptr<StatMatchCondition> condition;
        const char* text;
    } texts[] = {
        {base(), "Teams.SkillAvg GREATER 5"},
        {Condition("Outcome", Comparison::LESS, Value(ValueType::NUMBER, -0.25)), "Outcome LESS -0.25"},
        {Condition("ClientVersion", Comparison::EQUAL, Value(ValueType::TEXT, 0, "1.2.0")), "ClientVersion EQUAL 0"},
        {Condition("ReportTime", Comparison::LESS_OR_EQUAL,
                   Value(ValueType::DATE_TIME, 1E+20, std::nullopt, DateTime::UnixEpoch())),
         "ReportTime LESS_OR_EQUAL 1E+20"},
        {Condition(std::nullopt, Comparison::GREATER_OR_EQUAL, Value(ValueType::NUMBER, 1.0 / 3)),
         " GREATER_OR_EQUAL 0.333333333333333"},
        {Condition("X", static_cast<Comparison>(9), Value(ValueType::NUMBER, 1)), "X 9 1"},
        {Condition("X", Comparison::EQUAL, nullptr), "X EQUAL 0"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.text);
        EXPECT_EQ(t.condition->ToString(), t.text);
    }
    // An absent field has to read like a field with a missing name, with the leading space kept.
    auto noField = base();
    noField->Field = nullptr;
    EXPECT_EQ(noField->ToString(), " GREATER 5");
}

// ---- operator text ----

// Every declared kind and comparison, local values under a fixed zone.
TEST_F(QueryRulesTest, SerializeByDeclaredType) {
    // The local cases need known offsets. This rule sets one hour ahead of UTC in winter and two
    // from the last Sunday of March to the last Sunday of October. The last argument replaces a
    // zone that is already set, and tzset makes the C library take it over.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    const auto march = [](DateTimeKind kind) { return DateTime::FromCivil(2024, 3, 1, 9, 15, 30, 125, kind); };
    // Adds a single tick to 23:00, which must come out as the seventh decimal, .0000001. The July
    // date is what selects the offset +02:00.
    const auto july = DateTime::FromCivil(2024, 7, 1, 23, 0, 0, 0, DateTimeKind::Local) + platform::time::TimeSpan(1);
    // The shared start of the error line; each rejected type adds its own name, such as
    // List<Int32> or Nullable<Double>.
    const std::string invalid = "StatMatchConditionValue cannot be serialized into type ";
    // The declared type decides which part of the value is written, not the value's own type: a
    // float member takes the number 0.5 although the value is marked TEXT and holds the text 9.
    // The comparison gives the operator in front; one outside the five leaves it empty, so the
    // result starts with the colon. A missing or rejected type still gives a text, with a marker
    // in place of the value, and logs one error.
    const struct {
        const char* name;
        const TypeInfo* type;
        Comparison comparison;
        std::shared_ptr<StatMatchConditionValue> value;
        std::string text;
        Lines errors;
    } cases[] = {
        {"no type", nullptr, Comparison::EQUAL, Value(ValueType::NUMBER, 5), "$eq: TYPE_NULL", {"Type is null"}},
        {"single", &TypeOf<float>(), Comparison::LESS, Value(ValueType::TEXT, 0.5, "9"), "$lt: 0.5", {}},
        {"double", &TypeOf<double>(), Comparison::LESS_OR_EQUAL, Value(ValueType::NUMBER, 1E-05), "$lte: 1E-05", {}},
        {"16-bit", &TypeOf<std::int16_t>(), Comparison::EQUAL, Value(ValueType::NUMBER, -3), "$eq: -3", {}},
        {"unsigned 16-bit", &TypeOf<std::uint16_t>(), Comparison::GREATER, Value(ValueType::NUMBER, 7), "$gt: 7", {}},
        {"32-bit", &TypeOf<std::int32_t>(), Comparison::GREATER_OR_EQUAL, Value(ValueType::NUMBER, 5), "$gte: 5", {}},
        {"unsigned 32-bit", &TypeOf<std::uint32_t>(), Comparison::GREATER, Value(ValueType::NUMBER, 4000000000),
         "$gt: 4000000000", {}},
        {"64-bit", &TypeOf<std::int64_t>(), Comparison::LESS, Value(ValueType::NUMBER, 2.5), "$lt: 2.5", {}},
        {"unsigned 64-bit", &TypeOf<std::uint64_t>(), Comparison::EQUAL, Value(ValueType::NUMBER, 0), "$eq: 0", {}},
        {"a comparison outside the five", &TypeOf<std::int32_t>(), static_cast<Comparison>(7),
         Value(ValueType::NUMBER, 5), ": 5", {}},
        {"enumeration", &TypeOf<Enum::Services::Match::MatchOutcome>(), Comparison::EQUAL,
         Value(ValueType::NUMBER, 2), "$eq: 2", {}},
        {"bool from upper-case text", &TypeOf<bool>(), Comparison::EQUAL, Value(ValueType::TEXT, 0, "TRUE"),
         "$eq: true", {}},
        {"bool from mixed-case text", &TypeOf<bool>(), Comparison::EQUAL, Value(ValueType::TEXT, 1, "fAlSe"),
         "$eq: false", {}},
        {"bool from another text and 0", &TypeOf<bool>(), Comparison::EQUAL, Value(ValueType::TEXT, 0, "yes"),
         "$eq: false", {}},
        {"bool from another text and a number", &TypeOf<bool>(), Comparison::EQUAL,
         Value(ValueType::NUMBER, -0.5, " true"), "$eq: true", {}},
        {"bool without text", &TypeOf<bool>(), Comparison::EQUAL, Value(ValueType::NUMBER, 1), "$eq: true", {}},
        {"bool without text and 0", &TypeOf<bool>(), Comparison::EQUAL, Value(ValueType::NUMBER, 0), "$eq: false",
         {}},
        {"text", &TypeOf<Text>(), Comparison::EQUAL, Value(ValueType::TEXT, 0, "1.2.0"), R"($eq: "1.2.0")", {}},
        {"text with quotes and backslashes", &TypeOf<Text>(), Comparison::EQUAL,
         Value(ValueType::TEXT, 0, R"(a"}, {"$where": "x\)"), R"($eq: "a\"}, {\"$where\": \"x\\")", {}},
        {"text with control characters", &TypeOf<Text>(), Comparison::GREATER, Value(ValueType::TEXT, 0, "a\n\x01"),
         R"($gt: "a\n\u0001")", {}},
        {"absent text", &TypeOf<Text>(), Comparison::EQUAL, Value(ValueType::NUMBER, 5), R"($eq: "")", {}},
        {"UTC date-time", &TypeOf<DateTime>(), Comparison::GREATER_OR_EQUAL,
         Value(ValueType::NUMBER, 0, std::nullopt, march(DateTimeKind::Utc)),
         R"($gte: ISODate("2024-03-01T09:15:30.1250000Z"))", {}},
        {"unspecified date-time", &TypeOf<DateTime>(), Comparison::LESS,
         Value(ValueType::DATE_TIME, 0, std::nullopt, march(DateTimeKind::Unspecified)),
         R"($lt: ISODate("2024-03-01T09:15:30.1250000"))", {}},
        {"local date-time in winter", &TypeOf<DateTime>(), Comparison::LESS,
         Value(ValueType::DATE_TIME, 0, std::nullopt, march(DateTimeKind::Local)),
         R"($lt: ISODate("2024-03-01T09:15:30.1250000+01:00"))", {}},
        {"local date-time in summer, to the tick", &TypeOf<DateTime>(), Comparison::LESS,
         Value(ValueType::DATE_TIME, 0, std::nullopt, july), R"($lt: ISODate("2024-07-01T23:00:00.0000001+02:00"))",
         {}},
        {"8-bit", &TypeOf<std::int8_t>(), Comparison::EQUAL, Value(ValueType::NUMBER, 1), "$eq: INVALID_TYPE",
         {invalid + "SByte"}},
        {"unsigned 8-bit", &TypeOf<std::uint8_t>(), Comparison::EQUAL, Value(ValueType::NUMBER, 1),
         "$eq: INVALID_TYPE", {invalid + "Byte"}},
        {"bytes", &TypeOf<common::reflection::Array<std::uint8_t>>(), Comparison::EQUAL, Value(ValueType::NUMBER, 1),
         "$eq: INVALID_TYPE", {invalid + "Byte[]"}},
        {"record", &TypeOf<std::shared_ptr<StatTeam>>(), Comparison::EQUAL, Value(ValueType::NUMBER, 1),
         "$eq: INVALID_TYPE", {invalid + "StatTeam"}},
        {"list", &TypeOf<ListOf<std::int32_t>>(), Comparison::EQUAL, Value(ValueType::NUMBER, 1),
         "$eq: INVALID_TYPE", {invalid + "List<Int32>"}},
        {"array", &TypeOf<ArrayOf<double>>(), Comparison::GREATER, Value(ValueType::NUMBER, 1), "$gt: INVALID_TYPE",
         {invalid + "Double[]"}},
        {"optional number", &TypeOf<std::optional<double>>(), Comparison::EQUAL, Value(ValueType::NUMBER, 1),
         "$eq: INVALID_TYPE", {invalid + "Nullable<Double>"}},
    };
    // A bool member looks at the text first: true or false in whatever case decides, even against
    // the number. Another text, such as one with a leading space, leaves it to the number, where
    // all but 0 is true, so -0.5 gives true. Texts are written in quotes with quotes, backslashes
    // and control characters escaped, so a value can't end its own literal and add operators to
    // the query.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, since the errors column is the complete log expected from one
        // call.
        LogCapture::Instance().Clear();
        EXPECT_EQ(c.value->Serialize(c.type, c.comparison), c.text);
        EXPECT_EQ(Errors(), c.errors);
    }
    // The type of a selected member, as the services pass it.
    const auto value = Value(ValueType::NUMBER, 11);
    // Joins path selection and serialization: the type found behind the team array has to be the
    // number's own, or the result would be a marker instead of 11.
    EXPECT_EQ(value->Serialize(Field("Teams.NOPlayers").SelectProperty<StatMatchRequest>()->type,
                               Comparison::GREATER_OR_EQUAL),
              "$gte: 11");
}

// ---- samples ----

std::shared_ptr<Message::Shared::NullableFloat> Y(double value) {
    // Makes a new element on each call, so two samples share one only if the code under test makes
    // them do so. The pointer comparisons below depend on this.
    auto y = std::make_shared<Message::Shared::NullableFloat>();
    y->Value = value;
    return y;
}

// Takes X, the count and the slots of Y. A nullptr among the slots is an absent element; a test
// that needs Y itself absent sets it to nullptr afterwards.
std::shared_ptr<StatMatchQueryResultSample> Sample(double x, std::int32_t count,
                                                   std::vector<std::shared_ptr<Message::Shared::NullableFloat>> ys) {
    auto sample = std::make_shared<StatMatchQueryResultSample>();
    sample->X = x;
    sample->SampleCount = count;
    sample->Y = Vec(std::move(ys));
    return sample;
}

TEST_F(QueryRulesTest, AddWeighsInSinglePrecision) {
    // Counts 1 and 2 give the weights 1/3 and 2/3, which binary fractions can't hold exactly, so
    // single and double precision lead to different results. X is 0 on this side, which leaves
    // only the other's term, a little below 2.
    auto mine = Sample(0, 1, {Y(3), Y(0)});
    auto theirs = Sample(3, 2, {Y(6), Y(1)});
    ASSERT_TRUE(mine->Add(*theirs));
    // Because the subtraction is rounded to single precision as well, the two weights add up to
    // about 0.99999997 in double, not to 1. Expected values must therefore use both constants and
    // not 1 - w computed in double.
    const double w = 0.3333333432674408;   // 1/3 in single precision
    const double ow = 0.6666666269302368;  // 1 - w in single precision
    EXPECT_EQ(mine->SampleCount, 3);
    EXPECT_EQ(mine->X, 3 * ow);
    EXPECT_EQ((*mine->Y)[0]->Value, 3 * w + 6 * ow);
    // This slot merges 0 with 1, so the result is the other side's weight itself.
    EXPECT_EQ((*mine->Y)[1]->Value, ow);
    EXPECT_NE(mine->X, 2.0) << "not the double weights";
    EXPECT_EQ(theirs->SampleCount, 2) << "the other is left as it was";
    EXPECT_EQ((*theirs->Y)[0]->Value, 6);
    EXPECT_TRUE(Warnings().empty());
    // Counts 1 and 6: w = 1/7 in single precision.
    auto seventh = Sample(7, 1, {});
    ASSERT_TRUE(seventh->Add(*Sample(0, 6, {})));
    // The other's X is 0, so only this sample's own weight is left in the result.
    EXPECT_EQ(seventh->X, 7 * static_cast<double>(1.0f / 7.0f));
}

TEST_F(QueryRulesTest, AddOfNoSamplesChangesNothing) {
    // The two sides hold different values, so a merge that was begun before the count check would
    // show in X or in the slot.
    auto mine = Sample(1, 0, {Y(1)});
    auto theirs = Sample(2, 0, {Y(2)});
    EXPECT_FALSE(mine->Add(*theirs));
    EXPECT_EQ(Warnings(), Lines{"Can't add query result samples: no samples"});
    EXPECT_EQ(mine->X, 1);
    EXPECT_EQ(mine->SampleCount, 0);
    EXPECT_EQ((*mine->Y)[0]->Value, 1);
    EXPECT_EQ(theirs->X, 2);
}

TEST_F(QueryRulesTest, AddWithAbsentElements) {
    const std::string yNull = "Can't add query result samples: Y is null";
    // Slot 0 is absent here, slot 1 is absent in the other and slot 2 is present in both. Slots 1
    // and 3 cause one warning each, while slot 0 causes none, because it can take over the other's
    // value.
    auto mine = Sample(0, 1, {nullptr, Y(4), Y(5), Y(6)});
    auto theirs = Sample(0, 1, {Y(2), nullptr, Y(7)});  // shorter: slot 3 reads as absent
    ASSERT_TRUE(mine->Add(*theirs));
    // The outer parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(Warnings(), (Lines{yNull, yNull}));
    ASSERT_TRUE((*mine->Y)[0]);
    EXPECT_EQ((*mine->Y)[0]->Value, 2) << "the other's value, not weighted";
    EXPECT_NE((*mine->Y)[0], (*theirs->Y)[0]) << "a new element, not the other's";
    EXPECT_EQ((*mine->Y)[1]->Value, 4);
    // Equal counts weigh each side by half, so 5 and 7 give exactly 6. Slot 3 below also reads 6,
    // but because it was left alone.
    EXPECT_EQ((*mine->Y)[2]->Value, 6);
    EXPECT_EQ((*mine->Y)[3]->Value, 6);
    // A second merge into this sample leaves the first source's value alone.
    ASSERT_TRUE(mine->Add(*Sample(0, 2, {Y(8), Y(8), Y(8), Y(8)})));
    EXPECT_EQ((*theirs->Y)[0]->Value, 2);
    // The slot has gone from 2 to 5, as two samples of 2 met two of 8. Had the element been
    // shared, the source would show 5 as well.
    EXPECT_NE((*mine->Y)[0]->Value, 2);

    LogCapture::Instance().Clear();
    auto other = Sample(0, 1, {Y(1)});
    other->Y = nullptr;
    // X still merges although the slots can't: 2 and 0 at equal counts give 1, while slot 0 keeps
    // its value.
    auto full = Sample(2, 1, {Y(1)});
    ASSERT_TRUE(full->Add(*other));
    EXPECT_EQ(Warnings(), Lines{yNull}) << "an absent other Y is read as absent elements";
    EXPECT_EQ((*full->Y)[0]->Value, 1);
    EXPECT_EQ(full->X, 1);

    LogCapture::Instance().Clear();
    // The merge walks the slots of this sample's Y, so without one it looks at no slot of the
    // other, creates none and has nothing to warn about.
    auto bare = Sample(4, 1, {});
    bare->Y = nullptr;
    ASSERT_TRUE(bare->Add(*Sample(0, 1, {Y(3)})));
    EXPECT_EQ(bare->Y, nullptr) << "without Y only X and the count merge";
    EXPECT_EQ(bare->X, 2);
    EXPECT_EQ(bare->SampleCount, 2);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(QueryRulesTest, MoveTakesSamplesOutOfTheSource) {
    // The target starts with 1 sample and the source with 5, so left and taken add up to 6 in each
    // row, refused moves included. The first two rows reach a full move in both ways, by -1 and by
    // the exact count. A count of 0 is a valid move that adds a part without samples and so keeps
    // the target's mean.
    const struct {
        const char* name;
        std::int32_t count;
        bool moved;
        std::int32_t left;   // the source's count afterwards
        std::int32_t taken;  // this sample's count afterwards (it starts with 1)
        Lines warnings;
    } cases[] = {
        {"all by -1", -1, true, 0, 6, {}},
        {"all by count", 5, true, 0, 6, {}},
        {"a part", 2, true, 3, 3, {}},
        {"none", 0, true, 5, 1, {}},
        {"too many", 6, false, 5, 1, {"Can't move 6 samples; not enough samples 5"}},
        {"a count below -1", -2, false, 5, 1, {"Can't move -2 samples; not enough samples 5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture::Instance().Clear();
        auto mine = Sample(0, 1, {Y(0)});
        auto from = Sample(10, 5, {Y(10)});
        // Kept to compare the pointer afterwards: a partial move shares Y for the merge, and the
        // source must still hold the same object.
        const auto fromY = from->Y;
        EXPECT_EQ(mine->Move(*from, c.count), c.moved);
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(from->SampleCount, c.left);
        EXPECT_EQ(mine->SampleCount, c.taken);
        EXPECT_EQ(from->Y, fromY);
        EXPECT_EQ((*from->Y)[0]->Value, 10) << "the source's values stay";
        EXPECT_EQ(from->X, 10);
        // After a refusal the target must be untouched. What a successful move does to X and the
        // slots depends on the count and is worked out below for one case.
        if (!c.moved) {
            EXPECT_EQ(mine->X, 0);
            EXPECT_EQ((*mine->Y)[0]->Value, 0);
        }
    }
    // A part carries the source's X and values at its own count.
    // A slot this sample lacks gets its own element, not the source's.
    auto mine = Sample(0, 2, {Y(0), nullptr});
    // Two of the five samples join two, so both weights are 0.5 and X and slot 0 rise from 0 to
    // half of 9, which is 4.5. Slot 1 is absent in the target and takes the 3 without a weight.
    auto from = Sample(9, 5, {Y(9), Y(3)});
    ASSERT_TRUE(mine->Move(*from, 2));
    EXPECT_EQ(mine->X, 9 * static_cast<double>(1.0f - 0.5f));
    EXPECT_EQ((*mine->Y)[0]->Value, 4.5);
    ASSERT_TRUE((*mine->Y)[1]);
    EXPECT_EQ((*mine->Y)[1]->Value, 3);
    EXPECT_NE((*mine->Y)[1], (*from->Y)[1]);
    // The target now has 4 samples and gets 4 more of 0, which takes its slot 1 from 3 to 1.5.
    ASSERT_TRUE(mine->Add(*Sample(0, 4, {Y(0), Y(0)})));
    EXPECT_EQ((*from->Y)[1]->Value, 3) << "a later merge leaves the source alone";
    // Moving out of an empty source merges nothing and still succeeds.
    LogCapture::Instance().Clear();
    auto empty = Sample(1, 0, {Y(1)});
    auto none = Sample(2, 0, {Y(2)});
    // The warning comes from Add, whose total is 0. Move's own check has nothing to refuse,
    // because -1 asks for whatever is there, so the result is true.
    EXPECT_TRUE(empty->Move(*none, -1));
    EXPECT_EQ(Warnings(), Lines{"Can't add query result samples: no samples"});
    EXPECT_EQ(none->SampleCount, 0);
}

TEST_F(QueryRulesTest, HasWarningComparesOneValue) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Slot 0 holds the value under test, slot 1 is absent and slot 2 is NaN; the indexes 3 and -1
    // lie outside.
    const auto sample = Sample(0, 1, {Y(5), nullptr, Y(nan)});
    // The bound moves and the value stays at 5, so LESS is true in the last column: 5 is less than
    // 6.
    const struct {
        Comparison comparison;
        bool below, at, above;  // the results for a bound below, at and above 5
    } comparisons[] = {
        {Comparison::LESS, false, false, true},
        {Comparison::LESS_OR_EQUAL, false, true, true},
        {Comparison::EQUAL, false, true, false},
        {Comparison::GREATER_OR_EQUAL, true, true, false},
        {Comparison::GREATER, true, false, false},
    };
    for (const auto& c : comparisons) {
        SCOPED_TRACE(static_cast<int>(c.comparison));
        // The value is marked TEXT although only its number is set, which shows that HasWarning
        // reads the number without looking at the value type.
        const auto test = [&](double bound, std::int32_t index) {
            return sample->HasWarning(*Condition("X", c.comparison, Value(ValueType::TEXT, bound)), index);
        };
        EXPECT_EQ(test(4, 0), c.below);
        EXPECT_EQ(test(5, 0), c.at);
        EXPECT_EQ(test(6, 0), c.above);
        // NaN fails each of the five comparisons on whichever side it stands, EQUAL included.
        EXPECT_FALSE(test(nan, 0)) << "an undefined bound";
        EXPECT_FALSE(test(5, 2)) << "an undefined value";
        EXPECT_FALSE(test(5, 1)) << "an absent element";
        EXPECT_FALSE(test(5, 3)) << "past the end";
        EXPECT_FALSE(test(5, -1)) << "before the start";
    }
    // Absent slots, outside indexes and NaN are ordinary negative results, so none of the calls
    // above may have logged an error.
    EXPECT_TRUE(Errors().empty());
    auto noValue = Condition("X", Comparison::LESS_OR_EQUAL, nullptr);
    EXPECT_FALSE(sample->HasWarning(*noValue, 0)) << "a condition without value";
    auto bare = Sample(0, 1, {});
    bare->Y = nullptr;
    EXPECT_FALSE(bare->HasWarning(*Condition("X", Comparison::GREATER, Value(ValueType::NUMBER, 0)), 0));
    EXPECT_TRUE(Errors().empty());
    // Needs a usable slot: with an absent one the method returns before it looks at the
    // comparison, and no error would be logged.
    EXPECT_FALSE(sample->HasWarning(*Condition("X", static_cast<Comparison>(5), Value(ValueType::NUMBER, 0)), 0));
    EXPECT_EQ(Errors(), Lines{"Invalid condition comparison 5"});
}

// ---- rounded numbers ----

TEST_F(QueryRulesTest, RoundedFloatRoundsHalvesToEven) {
    const float max = std::numeric_limits<float>::max();
    // A tie goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, and the same holds below
    // zero. 2.4999998f lies just under a tie and must not be taken for one. 2147483520 is the
    // largest float below 2^31 and is kept, while 2147483648 is one above the 32-bit maximum and
    // saturates. The widened column shows the digits that single precision really holds, as with
    // 0.1f.
    const struct {
        float value;
        double widened;
        std::int32_t rounded;
    } cases[] = {
        {2.5f, 2.5, 2},
        {3.5f, 3.5, 4},
        {-2.5f, -2.5, -2},
        {-3.5f, -3.5, -4},
        {0.5f, 0.5, 0},
        {-0.5f, -0.5, 0},
        {1.5f, 1.5, 2},
        {2.4999998f, 2.4999997615814209, 2},
        {0.1f, 0.10000000149011612, 0},
        {-7.75f, -7.75, -8},
        {2147483520.0f, 2147483520.0, 2147483520},
        {2147483648.0f, 2147483648.0, std::numeric_limits<std::int32_t>::max()},
        {-2147483648.0f, -2147483648.0, std::numeric_limits<std::int32_t>::min()},
        {-1E+10f, -1E+10, std::numeric_limits<std::int32_t>::min()},
        {max, static_cast<double>(max), std::numeric_limits<std::int32_t>::max()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<double>::infinity(),
         std::numeric_limits<std::int32_t>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const RoundedFloat rounded(c.value);
        // An exact comparison is right here, because widening a float to double loses nothing.
        EXPECT_EQ(rounded.FloatValue, c.widened);
        EXPECT_EQ(rounded.Rounded, c.rounded);
    }
    // NaN stands outside the table because it is unequal to itself, so the comparison of
    // FloatValue there would fail.
    const RoundedFloat notANumber(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(notANumber.FloatValue));
    EXPECT_EQ(notANumber.Rounded, 0);
    // A float converts implicitly; Create makes the shared record.
    const auto take = [](const RoundedFloat& r) { return r.Rounded; };
    // Passing a plain float compiles only while the constructor is not explicit. 6.5 is a tie and
    // goes down to the even 6.
    EXPECT_EQ(take(6.5f), 6);
    const RoundedFloat converted = -1.5f;
    // -1.5 lies midway between -2 and -1 and goes to the even one.
    EXPECT_EQ(converted.Rounded, -2);
    EXPECT_EQ(RoundedFloat::Create(0.1f)->FloatValue, 0.10000000149011612);
    // Fixes the written form as well: lower-case keys, the widened number first and the rounded
    // one as an integer.
    EXPECT_EQ(test_kit::messages::Written(*RoundedFloat::Create(2.5f)), R"({"floatvalue":2.5,"rounded":2})");
}

}  // namespace
}  // namespace Message::Services::MatchStatistics
