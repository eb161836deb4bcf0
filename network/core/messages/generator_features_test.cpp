// The message generator on a schema that uses every feature once
// (schema/generator_features.json): what later message folders rely on.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "common/extensions/copy_extensions.h"
#include "common/json/serializer.h"
#include "network/core/messages/derived_by_hand.h"
#include "network/core/messages/generator_features.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/json/read_paths.h"
#include "testing/messages/message_checks.h"

namespace Feature::Sample {
namespace {

using common::json::Deserializer;
using common::json::Serializer;
using network::core::message::IPair;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using network::core::message::PatchOperation;
using network::core::message::PatchOperationSelection;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using Text = std::optional<std::string>;
using OperationType = PatchOperation::OperationType;

// The same joined-literal device as in the chain test. Tests that compare whole texts with it
// depend on the fixture's clock standing still.
#define TS "\"ts\":\"01012024000000000\""

// The values of the gapped ticket enumeration, ascending.
const std::vector<int> kTicketValues = {0,   1,   2,   100, 101, 102, 103, 104, 200, 201, 202,
                                        203, 204, 300, 301, 302, 303, 304, 305, 306, 307};

// The default text of FeatureTables (its arrays as the constructor fills them),
// with `leaf` and `other` written as given.
std::string TablesText(const std::string& tail) {
    // Value 0 is the default and leaves "type" out, so the first ticket is {"leaves":[]} and the
    // one for 100 is {"type":100,"leaves":[]}. The empty list is there because the element's
    // constructor makes it.
    std::string tickets;
    for (const int v : kTicketValues)
        tickets += (tickets.empty() ? "" : ",") + (v ? "{\"type\":" + std::to_string(v) + ",\"leaves\":[]}" : "{\"leaves\":[]}");
    std::string levels;
    for (int i = 0; i < 12; ++i)
        levels += i ? ",{}" : "{}";
    // The adjacent literals join first, then the built parts are added. The tail follows a comma
    // that is already in place, so it must hold at least one pair and no comma at its start, as in
    // "leaf":{}.
    return R"({"all":[{},{"level":1},{"level":2},{"level":3},{"level":4},{"level":5}],)"
           R"("chosen":[{"level":1},{"level":3}],"repeated":[{"level":4},{"level":2},{"level":4}],)"
           R"("tickets":[)" + tickets + R"(],"levels":[)" + levels + "]," + tail + "}";
}

std::shared_ptr<Leaf> MakeLeaf(std::int32_t v) {
    auto leaf = std::make_shared<Leaf>();
    leaf->value = v;
    return leaf;
}

// Holds when the class, or a base of it, has a static look-up that takes a string_view. The
// expression is never evaluated, so nothing is looked up or thrown; the tests use it to prove that
// configuration classes lack the function.
template <class T>
concept HasLookups = requires { T::SerializationIdToFieldName(std::string_view()); };

// What SerializeJson writes, without braces or base keys.
std::string SelfWrittenText(const NetworkMessageContent& m, bool all = false) {
    // SelfWritten returns the text and a member count as a pair; this keeps the text. With all
    // set, members at zero or null are written too.
    return test_kit::messages::SelfWritten(m, {all, true}).first;
}

class FeatureTest : public ::testing::Test {
protected:
    // Order matters here: useClock_ refers to this object, so the clock must be made first and
    // destroyed last.
    platform::time::ManualClock clock_;
    platform::time::ScopedClockOverride useClock_{clock_};
};

// ---- the contract checks of the kit, one row per class ----

std::vector<MessageRow> FeatureRows() {
    using NMC = NetworkMessageContent;
    // The configuration classes pass void as the second type argument, where the message classes
    // name their base. The lambdas take auto& so that each works on its row's class.
    std::vector<MessageRow> rows;
    // "when" is the one key of an untouched object because date-times are written even at their
    // default, the first day of year 1. The child shows it too, and has no child of its own
    // because the constructor leaves that member absent.
    rows.push_back(Row<AllTypes, NMC>(
        "AllTypes",
        [](auto& m) {
            m.Flag = true;
            m.Int = -7;
            m.Name = "n";
            m.Numbers = Vec<std::int32_t>({1, 2});
            m.Child = std::make_shared<AllTypes>();
        },
        R"({"when":"01010001000000000"})",
        R"({"flag":true,"i32":-7,"name":"n","when":"01010001000000000","child":{"when":"01010001000000000"},"numbers":[1,2]})"));
    rows.push_back(Row<Leaf, NMC>(
        "Leaf", [](auto& m) { m.value = 4; }, "{}", R"({"v":4})"));
    rows.push_back(Row<Rules, NMC>(
        "Rules",
        [](auto& m) {
            m.Height = 2;
            m.Tags = Vec<Text>({"ab"});
            m.Main = MakeLeaf(1);
        },
        "{}", R"({"height":2,"tags":["ab"],"main":{"v":1}})"));
    // Patch operations are written on both sides like "id", in mirrored order, but leave no key at
    // all when there are none. Inside a selection the absent parts are written as null.
    rows.push_back(Row<PatchRequest, network::core::message::NetworkDatabaseRequest>(
        "PatchRequest",
        [](auto& m) {
            m.Identifier = "p1";
            m.AddPatchOperationSet({"energy"});
            m.Energy = 0.5;
        },
        R"({"id":null,"id":null})",
        R"({"patchops":[{"o":1,"s":{"n":"energy","i":null,"s":null}}],"id":"p1","energy":0.5,"id":"p1","patchops":[{"o":1,"s":{"n":"energy","i":null,"s":null}}]})"));
    rows.push_back(Row<PlainRequest, network::core::message::NetworkRequest>(
        "PlainRequest", [](auto& m) { m.Name = "x"; }, "{}", R"({"name":"x"})"));
    // WithPair adds the check of the pair interface: it gets the two member pointers and a second
    // pair of values, 9 and "other", which differ from the filled 3 and "l" so that a change can
    // be seen.
    rows.push_back(WithPair<PairBase, std::uint32_t, Text>(
        Row<PairBase, NMC>(
            "PairBase",
            [](auto& m) {
                m.Weight = 3;
                m.Label = "l";
            },
            "{}", R"({"weight":3,"label":"l"})"),
        &PairBase::Weight, &PairBase::Label, 9u, Text("other")));
    // The pair checked here is the one this class declares, Minimum and Maximum. The inherited one
    // over Weight and Label is covered by the PairBase row.
    rows.push_back(WithPair<PairDerived, std::uint32_t, std::int32_t>(
        Row<PairDerived, NMC>(
            "PairDerived",
            [](auto& m) {
                m.Weight = 3;
                m.Minimum = 1;
                m.Maximum = -1;
            },
            "{}", R"({"weight":3,"minimum":1,"maximum":-1})"),
        &PairDerived::Minimum, &PairDerived::Maximum, 5u, 6));
    rows.push_back(Row<DerivedByHand, NMC>(
        "DerivedByHand", [](auto& m) { m.Count = 2; }, "{}", R"({"count":2})"));
    rows.push_back(Row<HoldsDerived, NMC>(
        "HoldsDerived",
        [](auto& m) {
            m.Item = std::make_shared<DerivedByHand>();
            m.Items = Vec<std::shared_ptr<DerivedByHand>>({nullptr});
        },
        "{}", R"({"item":{},"items":[null]})"));
    // "owner" comes from the hand-written base and is written as null when absent, whereas the
    // generated member Note is left out.
    rows.push_back(Row<OnHandWritten, HandWrittenRecord>(
        "OnHandWritten",
        [](auto& m) {
            m.Note = "n";
            m.Owner = "o";
        },
        "{" TS R"(,"id":null,"owner":null,"id":null,)" TS "}",
        "{" TS R"(,"id":null,"note":"n","owner":"o","id":null,)" TS "}"));
    rows.push_back(Row<OnImported, network::core::message::NetworkResponse>(
        "OnImported",
        [](auto& m) {
            m.Token = "t";
            m.Extra = 1;
        },
        "{" TS "," TS "}", "{" TS R"(,"token":"t","extra":1,)" TS "}"));
    // The default text is long because a member is left out when it is zero or absent, not when it
    // equals its constructor default: level 3 is written although nobody changed it. The stamp is
    // the epoch that InitializeDefaults sets.
    rows.push_back(Row<Hooked, NMC>(
        "Hooked", [](auto& m) { m.Level = 7; },
        R"({"level":3,"scale":0.5,"on":true,"title":"untitled","lang":2,"child":{},"numbers":[],"stamp":"01011970000000000"})",
        R"({"level":7,"scale":0.5,"on":true,"title":"untitled","lang":2,"child":{},"numbers":[],"stamp":"01011970000000000"})"));
    rows.push_back(WithPair<Outer, std::shared_ptr<Outer::Inner>, common::reflection::Array<std::shared_ptr<Outer::Inner>>>(
        Row<Outer, NMC>(
            "Outer",
            [](auto& m) {
                m.First = std::make_shared<Outer::Inner>();
                m.First->Depth = 2;
            },
            "{}", R"({"first":{"depth":2}})"),
        &Outer::First, &Outer::All, std::make_shared<Outer::Inner>(),
        Vec<std::shared_ptr<Outer::Inner>>({nullptr})));
    rows.push_back(Row<Outer::Inner, NMC>(
        "Inner", [](auto& m) { m.Depth = 1; }, "{}", R"({"depth":1})"));
    // The row is called by the C++ class name; the public name of this class is Renamed, which its
    // description and its validation texts use.
    rows.push_back(Row<Feature::Other::Elsewhere, NMC>(
        "Elsewhere", [](auto& m) { m.Link = std::make_shared<Message::Shared::TranslationLink>(); }, "{}",
        R"({"link":{}})"));
    rows.push_back(Row<FeatureSection, void>(
        "FeatureSection", [](auto& m) { m.Weight = 0.5; }, R"({"tag":"","leaves":[]})",
        R"({"weight":0.5,"tag":"","leaves":[]})"));
    rows.push_back(Row<FeatureLeaf, void>(
        "FeatureLeaf", [](auto& m) { m.Depth = 3; }, "{}", R"({"depth":3})"));
    // The base's keys "abtags", "id" and "ts" come once, after the class's own members, unlike in
    // the network messages above. The optional section is absent and leaves no key.
    rows.push_back(Row<FeatureDocumentResponse, void>(
        "FeatureDocumentResponse", [](auto& m) { m.Title = "t"; },
        R"({"main":{"tag":"","leaves":[]},"sections":[],"title":"","values":[],"count":2,"abtags":null,"id":null,)" TS "}",
        R"({"main":{"tag":"","leaves":[]},"sections":[],"title":"t","values":[],"count":2,"abtags":null,"id":null,)" TS "}"));
    rows.push_back(Row<FeatureDerivedSection, void>(
        "FeatureDerivedSection",
        [](auto& m) {
            m.Weight = 0.5;
            m.Limit = 2;
            m.Notes = Vec<Text>({"a"});
        },
        R"({"tag":"","leaves":[],"notes":[],"extra":{}})",
        R"({"weight":0.5,"tag":"","leaves":[],"limit":2,"notes":["a"],"extra":{}})"));
    rows.push_back(Row<FeatureEmptySection, void>("FeatureEmptySection", [](auto&) {}, "{}", "{}"));
    // Keys follow the chain from the top base down: tag and leaves, then limit, notes and extra,
    // then rank and marks.
    rows.push_back(Row<FeatureDeepSection, void>(
        "FeatureDeepSection",
        [](auto& m) {
            m.Tag = "a";
            m.Limit = 2;
            m.Rank = 3;
        },
        R"({"tag":"","leaves":[],"notes":[],"extra":{},"marks":[]})",
        R"({"tag":"a","leaves":[],"limit":2,"notes":[],"extra":{},"rank":3,"marks":[]})"));
    // This class adds no members, so "rank" and "marks" come from its base and the text has the
    // same shape as that of FeatureDeepSection.
    rows.push_back(Row<FeatureBareSection, void>(
        "FeatureBareSection", [](auto& m) { m.Rank = 1; },
        R"({"tag":"","leaves":[],"notes":[],"extra":{},"marks":[]})",
        R"({"tag":"","leaves":[],"notes":[],"extra":{},"rank":1,"marks":[]})"));
    rows.push_back(Row<FeatureWeighted, void>(
        "FeatureWeighted",
        [](auto& m) {
            m.Level = Enum::Shared::LogLevel::ERROR;
            m.Weight = 0.5;
        },
        "{}", R"({"level":4,"weight":0.5})"));
    rows.push_back(Row<FeatureTicket, void>(
        "FeatureTicket",
        [](auto& m) {
            m.Type = Enum::Services::Inbox::TicketType::AUCTION_OUTBID;
            m.Price = 3;
        },
        R"({"leaves":[]})", R"({"type":204,"price":3,"leaves":[]})"));
    // Repeated is not assigned, so it keeps the three elements of the constructor and shows that
    // replacing some tables leaves the others alone. Mind the names: the member Leaf is written
    // under "other", while the key "leaf" belongs to a different member that holds a record.
    rows.push_back(Row<FeatureTables, void>(
        "FeatureTables",
        [](auto& m) {
            auto one = std::make_shared<FeatureWeighted>();
            one->Level = Enum::Shared::LogLevel::CRITICAL;
            one->Weight = 2;
            m.AllLevels = Vec<std::shared_ptr<FeatureWeighted>>({one});
            m.Chosen = Vec<std::shared_ptr<FeatureWeighted>>({});
            m.Tickets = Vec<std::shared_ptr<FeatureTicket>>({std::make_shared<FeatureTicket>()});
            m.Levels = Vec<std::shared_ptr<FeatureLeaf>>({std::make_shared<FeatureLeaf>()});
            m.Leaf = 7;
        },
        TablesText(R"("leaf":{})"),
        R"({"all":[{"level":5,"weight":2}],"chosen":[],"repeated":[{"level":4},{"level":2},{"level":4}],"tickets":[{"leaves":[]}],"levels":[{}],"leaf":{},"other":7})"));
    rows.push_back(Row<FeatureChecked, void>(
        "FeatureChecked", [](auto& m) { m.DefensiveFreekick_DefendersInDefenders = 2; },
        R"({"one":{"tag":"","leaves":[]},"many":[],"oneoff":{"tag":"","leaves":[]},"manyoff":[]})",
        R"({"one":{"tag":"","leaves":[]},"many":[],"oneoff":{"tag":"","leaves":[]},"manyoff":[],)"
        R"("DefensiveFreekick_DefendersInDefenders":2})"));
    // The member FeatureSection has the same name as a class. The member pointer names the member,
    // while make_shared at this scope still finds the class.
    rows.push_back(WithPair<FeaturePairedResponse, std::int32_t, std::shared_ptr<FeatureSection>>(
        Row<FeaturePairedResponse, void>(
            "FeaturePairedResponse", [](auto& m) { m.Leaf = 3; },
            R"({"section":{"tag":"","leaves":[]},"abtags":null,"id":null,)" TS "}",
            R"({"section":{"tag":"","leaves":[]},"leaf":3,"abtags":null,"id":null,)" TS "}"),
        &FeaturePairedResponse::Leaf, &FeaturePairedResponse::FeatureSection, 4,
        std::make_shared<FeatureSection>()));
    // The same members as the response twin, but a request writes no "ts" at the end.
    rows.push_back(WithPair<FeaturePairedRequest, std::int32_t, std::shared_ptr<FeatureSection>>(
        Row<FeaturePairedRequest, void>(
            "FeaturePairedRequest", [](auto& m) { m.Leaf = 3; },
            R"({"section":{"tag":"","leaves":[]},"abtags":null,"id":null})",
            R"({"section":{"tag":"","leaves":[]},"leaf":3,"abtags":null,"id":null})"),
        &FeaturePairedRequest::Leaf, &FeaturePairedRequest::FeatureSection, 4,
        std::make_shared<FeatureSection>()));
    rows.push_back(Row<FeatureDocumentRequest, void>(
        "FeatureDocumentRequest",
        [](auto& m) {
            m.Title = "t";
            m.Identifier = "doc";
        },
        R"({"main":{"tag":"","leaves":[]},"sections":[],"title":"","values":[],"count":2,"abtags":null,"id":null})",
        R"({"main":{"tag":"","leaves":[]},"sections":[],"title":"t","values":[],"count":2,"abtags":null,"id":"doc"})"));
    return rows;
}

// A separate suite class, so that the instantiation below binds these rows and no others.
class FeatureRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(FeatureRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Feature, FeatureRowTest, ::testing::ValuesIn(FeatureRows()),
                         [](const auto& info) { return info.param.name; });

// ---- member types ----

TEST_F(FeatureTest, EveryMemberTypeRoundTripsExactly) {
    // The limits of each integer type would expose a member read or written through a narrower
    // type or with the wrong sign.
    auto m = std::make_shared<AllTypes>();
    m->Tiny = std::numeric_limits<std::int8_t>::min();
    m->Byte = std::numeric_limits<std::uint8_t>::max();
    m->Short = std::numeric_limits<std::int16_t>::min();
    m->UShort = std::numeric_limits<std::uint16_t>::max();
    m->Int = std::numeric_limits<std::int32_t>::min();
    m->UInt = std::numeric_limits<std::uint32_t>::max();
    m->Long = std::numeric_limits<std::int64_t>::min();
    m->ULong = std::numeric_limits<std::uint64_t>::max();
    m->Ratio = 0.1f;
    // Doubles are written with 15 digits here, so a third does not come back exactly. That is why
    // Precise has no comparison of its own below; the text made from the value that was read is
    // compared instead.
    m->Precise = 1.0 / 3;
    m->Name = "";
    // Month, day, year, hour, minute, second and millisecond give 03012024130509007.
    m->When = DateTime::FromCivil(2024, 3, 1, 13, 5, 9, 7, DateTimeKind::Utc);
    // A blob is written as Base64: the bytes 0, 1, 2 give AAEC and the remaining 255 gives /w==.
    // RawBytes holds the same element type but is written as an array of numbers.
    m->Blob = Vec<std::uint8_t>({0, 1, 2, 255});
    // An enumeration travels as its number, so a value given by a cast must come back unchanged.
    m->Language = static_cast<Enum::Shared::TranslationLanguage>(12345);
    m->Feeling = Mood::ANGRY;
    // A derived object in the member Pair. It is written with its own "minimum", but the reader
    // creates the declared class, which has no such member, so the value is lost on the way back.
    auto derived = std::make_shared<PairDerived>();
    derived->Minimum = 4;
    m->Pair = derived;
    m->Numbers = Vec<std::int32_t>({});
    m->Names = Vec<Text>({std::nullopt, "a"});
    m->Children = Vec<std::shared_ptr<AllTypes>>({nullptr});
    m->RawBytes = Vec<std::uint8_t>({1, 2});
    // The grid mixes a filled, an absent and an empty inner list, because null and [] must stay
    // distinct inside an array as well.
    m->Grid = Vec<std::shared_ptr<std::vector<std::int32_t>>>({Vec<std::int32_t>({1, 2}), nullptr, Vec<std::int32_t>({})});
    m->Range = std::make_shared<Message::Shared::RangeInt>();
    m->Section = std::make_shared<FeatureSection>();
    // The content looks like JSON but is kept as a text, so its quotes are escaped and it is not
    // nested as an object.
    m->rawJson = R"({"a":1})";

    // Flag and Child stay at their defaults and so have no key in the expected text.
    const std::string text = Serializer::Serialize(m);
    EXPECT_EQ(text,
              R"({"i8":-128,"u8":255,"i16":-32768,"u16":65535,"i32":-2147483648,"u32":4294967295,)"
              R"("i64":-9223372036854775808,"u64":18446744073709551615,"f":0.1,"d":0.333333333333333,"name":"",)"
              R"("when":"03012024130509007","blob":"AAEC/w==","lang":12345,"mood":1,"pair":{"minimum":4},)"
              R"("numbers":[],"names":[null,"a"],"children":[null],"rawbytes":[1,2],"grid":[[1,2],null,[]],)"
              R"("range":{},"section":{"tag":"","leaves":[]},"json":"{\"a\":1}"})");
    const auto read = Deserializer::Deserialize<AllTypes>(text);
    EXPECT_EQ(read->Long, m->Long);
    EXPECT_EQ(read->ULong, m->ULong);
    EXPECT_EQ(read->UInt, m->UInt);
    EXPECT_EQ(read->Ratio, 0.1f);
    EXPECT_EQ(read->Name, "") << "an empty text stays present";
    EXPECT_FALSE(read->Child) << "and an absent record absent";
    EXPECT_EQ(*read->Blob, *m->Blob);
    EXPECT_EQ(static_cast<std::int32_t>(read->Language), 12345);
    EXPECT_EQ(read->Feeling, Mood::ANGRY);
    EXPECT_EQ(*read->Names, *m->Names);
    EXPECT_EQ(read->Children->size(), 1u);
    EXPECT_FALSE((*read->Grid)[1]);
    EXPECT_TRUE(read->Numbers && read->Numbers->empty()) << "an empty array is not an absent one";
    // Builds the expected text from the first one: all up to "pair", then an empty pair, then the
    // rest from "numbers" on. The other members must be written identically the second time.
    EXPECT_EQ(Serializer::Serialize(read), text.substr(0, text.find("\"pair\"")) + R"("pair":{},)" +
                                               text.substr(text.find("\"numbers\"")))
        << "a reader creates the declared class";
}

TEST_F(FeatureTest, DescriptionCarriesShapesAndMarks) {
    // The tests fill lists and arrays with the same Vec helper, so whether a member counts as a
    // list or an array is visible in its description alone.
    const auto& desc = AllTypes::Desc();
    EXPECT_TRUE(desc.FindMember("Names")->type->IsList());
    EXPECT_TRUE(desc.FindMember("Numbers")->type->IsArray());
    EXPECT_TRUE(desc.FindMember("RawBytes")->type->IsList());
    EXPECT_TRUE(desc.FindMember("Grid")->type->element->IsList());
    EXPECT_TRUE(desc.FindMember("rawJson")->json_string);
    EXPECT_TRUE(desc.FindMember("When")->emit_default) << "date-times are always written";
    EXPECT_FALSE(desc.FindMember("Int")->emit_default);
    // The constant is made from the member's name and its value is the JSON key. The name is not
    // always a plain split into words: rawJson gives RAW_JSON_TEXT_ID, and UShort gives USHORT_ID
    // without a gap after the U.
    EXPECT_EQ(AllTypes::RAW_JSON_TEXT_ID, "json");
    EXPECT_EQ(Leaf::VALUE_ID, "v");
    EXPECT_EQ(AllTypes::USHORT_ID, "u16");
}

TEST_F(FeatureTest, EmitAllFieldsWritesAbsentValuesAsNull) {
    Leaf leaf;
    PairBase pair;
    // The first flag asks for members at their default too: a number appears as 0 and an absent
    // text as null, where the default arguments would write {} for both objects.
    common::json::SerializationArguments all{true, true};
    EXPECT_EQ(Serializer::Serialize(leaf, all), R"({"v":0})");
    EXPECT_EQ(Serializer::Serialize(pair, all), R"({"weight":0,"label":null})");
}

// ---- rules ----

TEST_F(FeatureTest, EveryRuleReportsItsTextAndAllRun) {
    // Breaks a rule on nearly every member at once to show that a failure does not stop the rest.
    // Records, Main and Label are left absent on purpose and report null.
    Rules m;
    m.Height = -1;
    m.Energy = 1.5f;
    m.Rotation = 360.5;
    m.Fraction = 0.05;
    // The length must be exactly 6, which the text states as a range of 6 to 6.
    m.Color = "abc";
    m.Identifier = "";
    // Gives three texts in element order: null, the leaf's own complaint, null. A bad element does
    // not end the walk through the array.
    m.Effects = Vec<std::shared_ptr<Leaf>>({nullptr, MakeLeaf(-1), nullptr});
    m.Caps = Vec<std::uint32_t>({0, 1, 0});
    // Four tags exceed the maximum of 3, which is reported first. Then "a", the absent one and "d"
    // miss the minimum length of 2, while "abc" passes, so this member adds four texts.
    m.Tags = Vec<Text>({"a", std::nullopt, "abc", "d"});
    m.Extra = MakeLeaf(-2);
    m.Small = 100;
    m.Debt = -2;
    m.Quiet = 0;
    const std::vector<std::string> expected{
                                    "Rules: 'this.Height' is less than minimum of 0, or is null",
                                    "Rules: 'this.Energy' is outside range of 0 to 1, or is null",
                                    "Rules: 'this.Rotation' is outside range of 0 to 360, or is null",
                                    "Rules: 'this.Fraction' is less than minimum of 0.1, or is null",
                                    "Rules: 'this.Color' is outside range of 6 to 6, or is null",
                                    "Rules: 'this.Identifier' is less than minimum of 1, or is null",
                                    "Rules: 'this.Records' is null",
                                    "Rules: 'this.Effects[i]' is null",
                                    "Leaf: 'this.value' is less than minimum of 0, or is null",
                                    "Rules: 'this.Effects[i]' is null",
                                    "Rules: 'this.Caps[i]' is less than minimum of 1, or is null",
                                    "Rules: 'this.Caps[i]' is less than minimum of 1, or is null",
                                    "Rules: 'this.Tags' is outside range of 1 to 3, or is null",
                                    "Rules: 'this.Tags[i]' is less than minimum of 2, or is null",
                                    "Rules: 'this.Tags[i]' is less than minimum of 2, or is null",
                                    "Rules: 'this.Tags[i]' is less than minimum of 2, or is null",
                                    "Rules: 'this.Main' is null",
                                    "Leaf: 'this.value' is less than minimum of 0, or is null",
                                    "Rules: 'this.Small' is outside range of 0 to 99, or is null",
                                    "Rules: 'this.Debt' is less than minimum of -1, or is null",
                                    "Rules: 'this.Label' is null",
                                    "Rules: 'this.Quiet' is less than minimum of 5, or is null",
    };
    // Starts as true so that the false expected below must come from the validation itself.
    bool ok = true;
    EXPECT_EQ(ValidationTexts(m, &ok), expected);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(m.Validate()) << "without a callback the rules still decide";
    std::string joined;
    EXPECT_FALSE(m.Validate(joined));
    // The overload that takes a string joins the same texts with "; " between them and none at the
    // end.
    std::string expectedJoined = expected[0];
    for (std::size_t i = 1; i < expected.size(); ++i)
        expectedJoined += "; " + expected[i];
    EXPECT_EQ(joined, expectedJoined);
}

// Returns an object that meets each rule, so that a test can break exactly one. It sets just the
// members whose default would fail; Height, Energy, Rotation, Small and Debt pass at 0, and
// Effects, Caps and Extra may be absent.
Rules ValidRules() {
    Rules m;
    m.Fraction = 0.1;
    m.Color = "ff00ff";
    m.Identifier = "i";
    // Records must be present, but a null element in it is accepted, unlike in Effects.
    m.Records = Vec<std::shared_ptr<Leaf>>({nullptr});
    m.Tags = Vec<Text>({"ab"});
    m.Main = MakeLeaf(0);
    m.Label = "";
    // Exactly the minimum of 5, as Fraction above is exactly its 0.1, so these values test the
    // inclusive bounds too.
    m.Quiet = 5;
    return m;
}

TEST_F(FeatureTest, BoundsAreInclusiveAndNaNPasses) {
    struct Case {
        const char* name;
        void (*change)(Rules&);
        bool valid;
    };
    // NaN passes because its comparison with either bound is false, so it counts as neither too
    // small nor too large. The colour of six umlauts takes 12 bytes in UTF-8 but 6 UTF-16 units,
    // which proves that length is not counted in bytes.
    const Case cases[] = {
        {"valid as made", [](Rules&) {}, true},
        {"rotation 360", [](Rules& m) { m.Rotation = 360; }, true},
        {"rotation 360.5", [](Rules& m) { m.Rotation = 360.5; }, false},
        {"rotation -1", [](Rules& m) { m.Rotation = -1; }, false},
        {"rotation NaN", [](Rules& m) { m.Rotation = std::nan(""); }, true},
        {"energy NaN", [](Rules& m) { m.Energy = std::nanf(""); }, true},
        {"color of 6 UTF-16 units", [](Rules& m) { m.Color = "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6\xC3\xBC"; }, true},
        {"color of 7 units", [](Rules& m) { m.Color = "ff00ff0"; }, false},
        {"color absent", [](Rules& m) { m.Color.reset(); }, false},
        {"identifier absent", [](Rules& m) { m.Identifier.reset(); }, false},
        {"small 99", [](Rules& m) { m.Small = 99; }, true},
        {"small 100", [](Rules& m) { m.Small = 100; }, false},
        {"debt -1", [](Rules& m) { m.Debt = -1; }, true},
        {"tags absent fail the count rule", [](Rules& m) { m.Tags = nullptr; }, false},
        {"tags empty", [](Rules& m) { m.Tags = Vec<Text>({}); }, false},
        {"tags of 3", [](Rules& m) { m.Tags = Vec<Text>({"ab", "cd", "ef"}); }, true},
        {"effects absent", [](Rules& m) { m.Effects = nullptr; }, true},
        {"caps absent", [](Rules& m) { m.Caps = nullptr; }, true},
        {"extra absent", [](Rules& m) { m.Extra = nullptr; }, true},
        {"label empty is present", [](Rules& m) { m.Label = ""; }, true},
    };
    for (const auto& c : cases) {
        // A new object for each case, since the changes would otherwise add up and hide which of
        // them failed.
        Rules m = ValidRules();
        c.change(m);
        EXPECT_EQ(m.Validate(), c.valid) << c.name;
    }
}

TEST_F(FeatureTest, AbsentArrayFailsTheCountRuleAndEndsThere) {
    // Tags has a count rule without a separate null rule, so absence gives one text, and no
    // element is visited.
    Rules m = ValidRules();
    m.Tags = nullptr;
    EXPECT_EQ(ValidationTexts(m), (std::vector<std::string>{"Rules: 'this.Tags' is outside range of 1 to 3, or is null"}));
}

// ---- patch operations ----

TEST_F(FeatureTest, PatchModeChecksOnlyWhatIsSelected) {
    // Without patch operations the whole object is checked, so both members report.
    PatchRequest m;
    m.Energy = 1.5;
    m.TeamName = "";
    EXPECT_EQ(ValidationTexts(m), (std::vector<std::string>{
                               "PatchRequest: 'this.Energy' is outside range of 0 to 1, or is null",
                               "PatchRequest: 'this.TeamName' is less than minimum of 1, or is null",
                           }));
    // Now the selection decides: TeamName is still empty but no longer reported.
    m.AddPatchOperationSet({"energy"});
    EXPECT_EQ(ValidationTexts(m),
              (std::vector<std::string>{"PatchRequest: 'this.Energy' is outside range of 0 to 1, or is null"}));
    // The SET has to go first, since it would keep the energy rule active beside the INCREMENT.
    m.RemovePatchOperationSet({"energy"});
    m.AddPatchOperationIncrement({"energy"});
    EXPECT_TRUE(m.Validate()) << "INCREMENT runs no SET rule";
    m.AddPatchOperationSet({"points"});
    EXPECT_TRUE(m.Validate()) << "a key without a rule passes";

    // The rule of PlayedGames is bound to INCREMENT: the value 0 misses the minimum of 1 there,
    // while the SET of the same value further down passes.
    PatchRequest games;
    games.AddPatchOperationIncrement({"playedgames"});
    EXPECT_EQ(ValidationTexts(games), (std::vector<std::string>{
                                   "PatchRequest: 'this.PlayedGames' is less than minimum of 1, or is null"}));
    PatchRequest set;
    set.AddPatchOperationSet({"playedgames"});
    EXPECT_TRUE(set.Validate()) << "a SET to 0 passes";

    // The two keys form one chain, contract and then energy below it. The second is resolved in
    // PatchRequest and not in Leaf, so an Energy of 2 is reported besides the contract's own rule.
    PatchRequest chained;
    chained.Contract = MakeLeaf(-1);
    chained.Energy = 2;
    chained.AddPatchOperationSet({"contract", "energy"});
    EXPECT_EQ(ValidationTexts(chained), (std::vector<std::string>{
                                     "Leaf: 'this.value' is less than minimum of 0, or is null",
                                     "PatchRequest: 'this.Energy' is outside range of 0 to 1, or is null",
                                 }))
        << "a child selection is looked up among the same class's keys";
}

TEST_F(FeatureTest, EmptyPatchListValidatesWhole) {
    PatchRequest m;
    // The list is present but empty, which must count as having no patches. Treating it as patch
    // mode would select nothing and let the missing TeamName pass.
    m.PatchOperations = std::make_shared<std::vector<std::shared_ptr<PatchOperation>>>();
    EXPECT_EQ(ValidationTexts(m),
              (std::vector<std::string>{"PatchRequest: 'this.TeamName' is less than minimum of 1, or is null"}));
}

TEST_F(FeatureTest, PlainRequestRunsEveryRuleWhateverItsPatches) {
    PlainRequest m;
    // "other" does not select Name; a patch-aware class would therefore pass, but this one ignores
    // the patches.
    m.AddPatchOperationSet({"other"});
    EXPECT_EQ(ValidationTexts(m),
              (std::vector<std::string>{"PlainRequest: 'this.Name' is less than minimum of 1, or is null"}));
}

TEST_F(FeatureTest, PatchSelectionCheckOfAPlainClass) {
    // Two members break their rules, so a true result below means the rule was not consulted.
    // Whole validation does report Quiet, as the test of all rules shows; selecting it by patch
    // does not. The height rule answers to SET and not to NO_OP or INCREMENT.
    Rules m = ValidRules();
    m.Quiet = 0;
    m.Height = -1;
    const PatchOperationSelection quiet("quiet");
    const PatchOperationSelection height("height");
    EXPECT_TRUE(m.ValidatePatchOperationSelection(OperationType::SET, quiet, {})) << "its rule is not patch-checked";
    EXPECT_FALSE(m.ValidatePatchOperationSelection(OperationType::SET, height, {}));
    EXPECT_TRUE(m.ValidatePatchOperationSelection(OperationType::NO_OP, height, {}));
    EXPECT_TRUE(m.ValidatePatchOperationSelection(OperationType::INCREMENT, height, {}));
}

// ---- classes ----

TEST_F(FeatureTest, ClassMayInheritOnePairAndDeclareAnother) {
    // The class implements the pair interface twice with different type arguments. The references
    // choose which one is asked: the inherited one must give Weight and Label, the other Minimum
    // and Maximum.
    PairDerived m;
    m.Weight = 1;
    m.Label = "w";
    m.Minimum = 2;
    m.Maximum = 3;
    IPair<std::uint32_t, Text>& inherited = m;
    IPair<std::uint32_t, std::int32_t>& own = m;
    EXPECT_EQ(inherited.GetPairFirst(), 1u);
    EXPECT_EQ(inherited.GetPairSecond(), "w");
    EXPECT_EQ(own.GetPairFirst(), 2u);
    EXPECT_EQ(own.GetPairSecond(), 3);
}

TEST_F(FeatureTest, ReadersCreateTheHandWrittenClassOfAnAbstractOne) {
    EXPECT_FALSE(AbstractBase::Desc().CanCreate());
    static_assert(std::is_same_v<decltype(HoldsDerived::Item), std::shared_ptr<DerivedByHand>>);
    // Two records hold 13, yet one text is expected: the array is validated and the single Item is
    // not. The rule itself is hand-written in DerivedByHand.
    const auto m = Deserializer::Deserialize<HoldsDerived>(R"({"item":{"count":13},"items":[{"count":13},null]})");
    ASSERT_TRUE(m->Item);
    EXPECT_EQ(m->Item->Count, 13);
    EXPECT_EQ(ValidationTexts(*m), (std::vector<std::string>{"DerivedByHand: unlucky"}))
        << "elements validate by their run-time class; absent elements pass";
    // The rule on negative counts belongs to the abstract base, so its name appears although the
    // element is a DerivedByHand.
    const auto negative = Deserializer::Deserialize<HoldsDerived>(R"({"items":[{"count":-1}]})");
    EXPECT_EQ(ValidationTexts(*negative),
              (std::vector<std::string>{"AbstractBase: 'this.Count' is less than minimum of 0, or is null"}))
        << "texts name the declaring class";
}

TEST_F(FeatureTest, ConstructorDefaultsAndHook) {
    // Nothing is assigned here, so these values come from construction alone: the defaults of the
    // generated class and, for Stamp, the hand-written InitializeDefaults.
    Hooked m;
    EXPECT_EQ(m.Level, 3);
    EXPECT_EQ(m.Scale, 0.5f);
    EXPECT_TRUE(m.On);
    EXPECT_EQ(m.Title, "untitled");
    EXPECT_EQ(m.Language, Enum::Shared::TranslationLanguage::ENGLISH);
    ASSERT_TRUE(m.Child);
    ASSERT_TRUE(m.Numbers);
    EXPECT_TRUE(m.Numbers->empty());
    EXPECT_EQ(m.Stamp, DateTime::UnixEpoch()) << "set by the hand-written hook";
}

TEST_F(FeatureTest, NestedClassAndOtherNamespace) {
    // Both inner objects keep Depth 0 and miss the minimum of 1, one through the single member and
    // one through the array, hence the same text twice.
    Outer m;
    m.First = std::make_shared<Outer::Inner>();
    m.All = Vec<std::shared_ptr<Outer::Inner>>({std::make_shared<Outer::Inner>()});
    EXPECT_EQ(ValidationTexts(m), (std::vector<std::string>{
                               "Inner: 'this.Depth' is less than minimum of 1, or is null",
                               "Inner: 'this.Depth' is less than minimum of 1, or is null",
                           }));
    EXPECT_EQ(Outer::Inner::Desc().Name(), "Inner");

    Feature::Other::Elsewhere other;
    EXPECT_EQ(ValidationTexts(other), (std::vector<std::string>{"Renamed: 'this.Link' is null"}));
    EXPECT_EQ(Feature::Other::Elsewhere::Desc().Name(), "Renamed");
}

TEST_F(FeatureTest, BasesFromElsewhereWriteFirst) {
    OnHandWritten m;
    m.Identifier = "h";
    m.Note = "n";
    EXPECT_EQ(Serializer::Serialize(m), "{" TS R"(,"id":"h","note":"n","owner":null,"id":"h",)" TS "}");
    // "owner" is written above, but it is a key of the hand-written base, so the look-up of this
    // class throws for it.
    EXPECT_THROW(OnHandWritten::SerializationIdToFieldName("owner"), platform::errors::ArgumentError)
        << "the look-ups know only the class's own keys";
}

TEST_F(FeatureTest, CopiesAndPatchesGoThroughTheDescription) {
    auto source = std::make_shared<PatchRequest>();
    source->Energy = 0.25;
    source->Contract = MakeLeaf(4);
    source->Identifier = "s";
    const auto copy = common::extensions::ShallowCopy(source);
    EXPECT_EQ(copy->Energy, 0.25);
    // Compares the pointers, so changing the contract through the copy also changes the source.
    EXPECT_EQ(copy->Contract, source->Contract) << "a shallow copy shares nested records";
    EXPECT_EQ(copy->Identifier, "s");

    // The patch walks through "contract" to the key "v" inside it. The target has no contract yet,
    // and the operation answers false instead of creating one.
    auto target = std::make_shared<PatchRequest>();
    const PatchOperation set(OperationType::SET, PatchOperationSelection::SimpleChained({"contract", "v"}));
    EXPECT_FALSE(set.PerformOperation(source, target)) << "no contract on the target to select into";
    // With a leaf in place the same operation copies the source's 4 over the target's 1.
    target->Contract = MakeLeaf(1);
    EXPECT_TRUE(set.PerformOperation(source, target));
    EXPECT_EQ(target->Contract->value, 4);
    // INCREMENT adds the source's value: 0 plus 0.25 gives 0.25.
    const PatchOperation add(OperationType::INCREMENT, PatchOperationSelection::SimpleChained({"energy"}));
    EXPECT_TRUE(add.PerformOperation(source, target));
    EXPECT_EQ(target->Energy, 0.25);
}

// ---- configuration classes ----

TEST_F(FeatureTest, ConfigurationDocumentDefaultsAndAssertNoNull) {
    static_assert(!HasLookups<FeatureSection> && HasLookups<Leaf>, "configuration classes have no key maps");
    FeatureDocumentResponse m;
    ASSERT_TRUE(m.Main);
    EXPECT_EQ(m.Title, "");
    EXPECT_FALSE(m.Optional);
    EXPECT_EQ(m.Count, 2);
    EXPECT_TRUE(m.Validate());

    // Each fault here matches one expected text: the missing Main, the null first section, and the
    // weight of 2 and null leaf in the second. The second section reports under its own class
    // name.
    m.Main = nullptr;
    m.Sections = Vec<std::shared_ptr<FeatureSection>>({nullptr, std::make_shared<FeatureSection>()});
    (*m.Sections)[1]->Leaves = Vec<std::shared_ptr<FeatureLeaf>>({nullptr});
    (*m.Sections)[1]->Weight = 2;
    EXPECT_EQ(ValidationTexts(m), (std::vector<std::string>{
                               "FeatureDocumentResponse: 'this.Main' is null",
                               "FeatureDocumentResponse: 'this.Sections[i]' is null",
                               "FeatureSection: 'this.Weight' is outside range of 0 to 1, or is null",
                               "FeatureSection: 'this.Leaves[i]' is null",
                           }));

    (*m.Sections)[1]->Leaves = nullptr;
    // Prepares AssertNoNull with a missing array at two depths, one in the document and one inside
    // a present section, plus an absent text that must stay absent.
    m.Values = nullptr;
    m.Title.reset();
    m.AssertNoNull();
    ASSERT_TRUE(m.Main);
    ASSERT_TRUE(m.Main->Leaves);
    ASSERT_TRUE(m.Values);
    EXPECT_FALSE(m.Title) << "texts are left as they are";
    EXPECT_FALSE((*m.Sections)[0]) << "elements are not replaced";
    EXPECT_TRUE((*m.Sections)[1]->Leaves) << "present elements are completed";
    // The constructor leaves this section out, so after AssertNoNull the object is not the same as
    // a newly constructed one.
    EXPECT_TRUE(m.Optional) << "an absent section is made";
}

TEST_F(FeatureTest, DerivedSectionWritesChecksAndCompletesItsBaseFirst) {
    FeatureDerivedSection m;
    m.Weight = 2;
    // Clears an array of the base as well as members of the class itself, so that both levels have
    // something to leave out, to write as null and to complete.
    m.Leaves = nullptr;
    m.Notes = nullptr;
    m.Extra = nullptr;
    EXPECT_EQ(SelfWrittenText(m), R"("weight":2,"tag":"")");
    EXPECT_EQ(SelfWrittenText(m, true), R"("weight":2,"tag":"","leaves":null,"limit":0,"notes":null,"extra":null)")
        << "the base's members first, and one count across both";
    // Checking runs opposite to writing: the derived rule reports first here, whereas the base's
    // keys come first in the text.
    EXPECT_EQ(ValidationTexts(m), (std::vector<std::string>{
                               "FeatureDerivedSection: 'this.Limit' is less than minimum of 1, or is null",
                               "FeatureSection: 'this.Weight' is outside range of 0 to 1, or is null",
                           }))
        << "its own rules, then the base's under the base's name";
    m.AssertNoNull();
    EXPECT_TRUE(m.Leaves && m.Notes && m.Extra) << "the base's arrays are completed too";
    // One key belongs to the base and one to the derived class; the reader must fill both.
    const auto read = Deserializer::Deserialize<FeatureDerivedSection>(R"({"tag":"x","limit":3})");
    EXPECT_EQ(read->Tag, "x");
    EXPECT_EQ(read->Limit, 3);
}

TEST_F(FeatureTest, ThreeLevelsWriteCheckAndCompleteTheirBasesFirst) {
    FeatureDeepSection m;
    m.Weight = 2;
    m.Rank = -1;
    m.Leaves = nullptr;
    m.Marks = nullptr;
    EXPECT_EQ(SelfWrittenText(m), R"("weight":2,"tag":"","notes":[],"extra":{},"rank":-1)");
    // The pair's second part is the number of members written: weight, tag, leaves, limit, notes,
    // extra, rank and marks make 8. The "depth" inside "extra" belongs to a nested object and is
    // not counted.
    EXPECT_EQ(test_kit::messages::SelfWritten(m, {true, true}),
              std::make_pair(std::string(R"("weight":2,"tag":"","leaves":null,"limit":0,"notes":[],"extra":{"depth":0},"rank":-1,"marks":null)"), 8))
        << "one running count over the three levels";
    EXPECT_EQ(ValidationTexts(m), (std::vector<std::string>{
                               "FeatureDeepSection: 'this.Rank' is less than minimum of 0, or is null",
                               "FeatureDerivedSection: 'this.Limit' is less than minimum of 1, or is null",
                               "FeatureSection: 'this.Weight' is outside range of 0 to 1, or is null",
                           }));
    m.AssertNoNull();
    EXPECT_TRUE(m.Leaves && m.Marks);

    // Rank stays 0 and meets its minimum, so the two texts come from the levels further up and
    // must pass through a class that has no members or rules of its own.
    FeatureBareSection bare;
    bare.Weight = 2;
    EXPECT_EQ(ValidationTexts(bare), (std::vector<std::string>{
                                  "FeatureDerivedSection: 'this.Limit' is less than minimum of 1, or is null",
                                  "FeatureSection: 'this.Weight' is outside range of 0 to 1, or is null",
                              }))
        << "a level without members checks its bases' rules";
    // Leaves and Marks are inherited from different levels, so restoring both shows that the
    // completion runs through the whole chain.
    bare.Leaves = nullptr;
    bare.Marks = nullptr;
    bare.AssertNoNull();
    EXPECT_TRUE(bare.Leaves && bare.Marks);
    EXPECT_EQ(SelfWrittenText(bare), R"("weight":2,"tag":"","leaves":[],"notes":[],"extra":{},"marks":[])");
}

// Elements hold their own objects: no two slots, and no two tables, share one.
template <class E>
void ExpectDistinct(const common::reflection::Array<std::shared_ptr<E>>& a,
                    const common::reflection::Array<std::shared_ptr<E>>& b) {
    // A failed ASSERT ends just this helper and not the test that calls it, but it does keep the
    // loops from using a null array.
    ASSERT_TRUE(a && b);
    for (std::size_t i = 0; i < a->size(); ++i) {
        ASSERT_TRUE((*a)[i]);
        // The addresses of the parameters tell whether one table is compared with itself. If so, a
        // slot may equal itself, and any other match is an error; for two tables no match is
        // allowed. Pass the same member twice for a self check: a copied pointer has another
        // address and would fail at i == j.
        for (std::size_t j = 0; j < b->size(); ++j)
            EXPECT_TRUE(&a != &b ? (*a)[i] != (*b)[j] : (i == j || (*a)[i] != (*b)[j]));
    }
}

// Reads the keys in slot order. Neither the array nor an element may be null.
std::vector<int> Keys(const common::reflection::Array<std::shared_ptr<FeatureWeighted>>& a) {
    std::vector<int> out;
    for (const auto& e : *a)
        out.push_back(static_cast<int>(e->Level));
    return out;
}

std::vector<int> Keys(const common::reflection::Array<std::shared_ptr<FeatureTicket>>& a) {
    std::vector<int> out;
    for (const auto& e : *a)
        out.push_back(static_cast<int>(e->Type));
    return out;
}

TEST_F(FeatureTest, KeyedPrefillsHoldOneNewElementPerListedKey) {
    // Pre-filling must create one object per listed key, not one object put into several slots;
    // Repeated with its two elements of key 4 is the telling case.
    FeatureTables m;
    EXPECT_EQ(Keys(m.AllLevels), (std::vector<int>{0, 1, 2, 3, 4, 5})) << "every member, ascending";
    EXPECT_EQ(Keys(m.Chosen), (std::vector<int>{1, 3}));
    EXPECT_EQ(Keys(m.Repeated), (std::vector<int>{4, 2, 4})) << "a repeated key makes two elements";
    EXPECT_EQ(Keys(m.Tickets), kTicketValues) << "gaps included, each element its own value";
    ExpectDistinct(m.AllLevels, m.AllLevels);
    ExpectDistinct(m.Repeated, m.Repeated);
    ExpectDistinct(m.AllLevels, m.Chosen);
    ExpectDistinct(m.Levels, m.Levels);
    // Index 3 is the ticket with value 100, the first after a gap in the values.
    ASSERT_TRUE((*m.Tickets)[3]->Leaves) << "each element made by its own constructor";

    FeatureTables other;
    ExpectDistinct(m.AllLevels, other.AllLevels);
    (*m.Levels)[0]->Depth = 5;
    EXPECT_EQ((*m.Levels)[1]->Depth, 0);
    EXPECT_EQ((*other.Levels)[0]->Depth, 0) << "two objects share no element";
    // Level 0 is normally left out, which makes the first element look like {}; asking for all
    // members shows that its key is there.
    EXPECT_TRUE(SelfWrittenText(other, true).starts_with(R"("all":[{"level":0,"weight":0},{"level":1,"weight":0},)"))
        << "the first key written when every member is asked for";
}

TEST_F(FeatureTest, AssertNoNullRefillsAbsentTablesAndLeavesPresentOnesAlone) {
    // Clears the five tables to compare the refill with what the constructor made.
    FeatureTables m;
    m.AllLevels = nullptr;
    m.Chosen = nullptr;
    m.Repeated = nullptr;
    m.Tickets = nullptr;
    m.Levels = nullptr;
    m.AssertNoNull();
    // The refill restores the length but not the keys: constructed keys 0 to 5 come back as six
    // times 0, and Chosen as 0, 0 in place of 1, 3. Tickets differs and gets its listed keys
    // again, so a table cleared and completed may not equal a new one.
    EXPECT_EQ(Keys(m.AllLevels), (std::vector<int>(6, 0))) << "key 0 in every slot";
    EXPECT_EQ(Keys(m.Chosen), (std::vector<int>{0, 0}));
    EXPECT_EQ(Keys(m.Repeated), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Keys(m.Tickets), kTicketValues) << "refilled with the listed keys";
    ASSERT_EQ(m.Levels->size(), 12u);
    ExpectDistinct(m.Levels, m.Levels);
    EXPECT_TRUE(SelfWrittenText(m).starts_with(
        R"("all":[{},{},{},{},{},{}],"chosen":[{},{}],"repeated":[{},{},{}],"tickets":[{"leaves":[]},{"type":1,)"))
        << SelfWrittenText(m);
    for (const auto& ticket : *m.Tickets)
        EXPECT_TRUE(ticket->Leaves) << "every new element completed";

    // Tables that are present but shorter than the pre-filled ones must keep their length: two
    // levels are not extended to six, and a null slot stays null.
    FeatureTables present;
    present.AllLevels = Vec<std::shared_ptr<FeatureWeighted>>({nullptr, std::make_shared<FeatureWeighted>()});
    present.Tickets = Vec<std::shared_ptr<FeatureTicket>>({nullptr, std::make_shared<FeatureTicket>()});
    (*present.Tickets)[1]->Leaves = nullptr;
    present.Levels = Vec<std::shared_ptr<FeatureLeaf>>({nullptr});
    present.AssertNoNull();
    EXPECT_EQ(present.AllLevels->size(), 2u);
    EXPECT_FALSE((*present.AllLevels)[0]) << "an absent element stays absent";
    EXPECT_EQ(present.Tickets->size(), 2u);
    EXPECT_FALSE((*present.Tickets)[0]);
    EXPECT_TRUE((*present.Tickets)[1]->Leaves) << "present elements are completed";
    EXPECT_EQ(present.Levels->size(), 1u);
    EXPECT_FALSE((*present.Levels)[0]);
}

TEST_F(FeatureTest, AReadTableHoldsExactlyTheElementsOfItsText) {
    // An array in the text replaces the pre-filled one instead of adding to it: "all" ends with
    // one element, not seven.
    const auto m = Deserializer::Deserialize<FeatureTables>(
        R"({"all":[{"weight":0.5}],"tickets":[{"price":4}],"levels":[{"depth":1},{}]})");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->AllLevels->size(), 1u);
    // The text gives no level, so the key is the element's own default and not the one pre-filled
    // for that slot.
    EXPECT_EQ((*m->AllLevels)[0]->Level, Enum::Shared::LogLevel::TRACE) << "the element constructor's key";
    EXPECT_EQ((*m->AllLevels)[0]->Weight, 0.5);
    ASSERT_EQ(m->Tickets->size(), 1u);
    EXPECT_EQ((*m->Tickets)[0]->Price, 4);
    EXPECT_EQ((*m->Tickets)[0]->Type, Enum::Services::Inbox::TicketType::IN_PROGRESS_PLAYER_ANALYSIS);
    ASSERT_EQ(m->Levels->size(), 2u);
    EXPECT_EQ((*m->Levels)[0]->Depth, 1);
    EXPECT_EQ(Keys(m->Chosen), (std::vector<int>{1, 3})) << "members the text leaves out keep their default";
}

TEST_F(FeatureTest, ConfigurationRecordsValidateTheirChildrenUnlessTurnedOff) {
    FeatureChecked m;
    // Makes a new section on each call whose weight of 2 breaks its range, so four places can hold
    // equally bad but separate objects.
    const auto bad = [] {
        auto section = std::make_shared<FeatureSection>();
        section->Weight = 2;
        return section;
    };
    m.One = bad();
    m.Many = Vec<std::shared_ptr<FeatureSection>>({nullptr, bad()});
    m.OneOff = bad();
    m.ManyOff = Vec<std::shared_ptr<FeatureSection>>({bad()});
    EXPECT_EQ(ValidationTexts(m), (std::vector<std::string>{
                               "FeatureSection: 'this.Weight' is outside range of 0 to 1, or is null",
                               "FeatureSection: 'this.Weight' is outside range of 0 to 1, or is null",
                           }))
        << "the record and the present element report; the members turned off do not";
    // OneOff and ManyOff still hold their bad sections, so passing here proves once more that
    // these two members are not checked.
    m.One = nullptr;
    m.Many = nullptr;
    EXPECT_TRUE(m.Validate()) << "absent children pass";
}

TEST_F(FeatureTest, AMemberNameKeepsItsUnderscoreInItsConstant) {
    // The member's name already contains an underscore. It must give a single underscore in the
    // constant, and the JSON key must keep the name's own spelling.
    EXPECT_EQ(FeatureChecked::DEFENSIVE_FREEKICK_DEFENDERS_IN_DEFENDERS_ID, "DefensiveFreekick_DefendersInDefenders");
    const auto m = Deserializer::Deserialize<FeatureChecked>(R"({"DefensiveFreekick_DefendersInDefenders":5})");
    EXPECT_EQ(m->DefensiveFreekick_DefendersInDefenders, 5);
}

TEST_F(FeatureTest, StrayKeyConstantsAreDeclared) {
    EXPECT_EQ(FeatureEmptySection::STRAY_KEY_ID, "stray");
    EXPECT_EQ(FeatureEmptySection::Desc().FindByKey("stray"), nullptr) << "no member uses it";
    FeatureEmptySection empty;
    EXPECT_EQ(Serializer::Serialize(empty, common::json::SerializationArguments{true, true}), "{}");
    EXPECT_TRUE(empty.Validate());
    // A key without a member is skipped together with the object it holds, and the record is still
    // created.
    EXPECT_TRUE(Deserializer::Deserialize<FeatureEmptySection>(R"({"stray":{"a":1}})")) << "its key is dropped";
    EXPECT_EQ(FeatureDocumentResponse::RETIRED_ID, "retired");
    EXPECT_EQ(FeatureDocumentRequest::RETIRED_ID, "retired") << "the twin declares it too";
}

TEST_F(FeatureTest, RequestTwinDiffersFromItsResponseOnlyInBaseAndTexts) {
    static_assert(std::is_base_of_v<network::core::message::NetworkConfigRequest, FeatureDocumentRequest>);
    static_assert(!HasLookups<FeatureDocumentRequest>, "a configuration request has no key maps");
    const auto& response = FeatureDocumentResponse::Desc();
    const auto& request = FeatureDocumentRequest::Desc();
    EXPECT_EQ(request.Name(), "FeatureDocumentRequest");
    // Compares addresses: Desc returns a reference to one lasting description for a class, so
    // being the same object means being the same base.
    EXPECT_EQ(request.Base(), &network::core::message::NetworkConfigRequest::Desc());
    // The loop indexes both lists by i, so unequal lengths must stop the test first.
    ASSERT_EQ(request.OwnMembers().size(), response.OwnMembers().size());
    for (std::size_t i = 0; i < response.OwnMembers().size(); ++i) {
        const auto& a = response.OwnMembers()[i];
        const auto& b = request.OwnMembers()[i];
        SCOPED_TRACE(a.name);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.key, b.key);
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.emit_default, b.emit_default);
    }

    FeatureDocumentRequest twin;
    EXPECT_FALSE(twin.PatchOperations) << "no patch operations after construction";
    EXPECT_EQ(twin.Count, 2) << "the same defaults";
    EXPECT_FALSE(twin.Optional);
    FeatureDocumentResponse original;
    // Gives both twins the same faults, so the two lists of texts may differ in the class name
    // alone.
    twin.Main = nullptr;
    twin.Sections = Vec<std::shared_ptr<FeatureSection>>({nullptr});
    original.Main = nullptr;
    original.Sections = Vec<std::shared_ptr<FeatureSection>>({nullptr});
    EXPECT_EQ(ValidationTexts(twin), (std::vector<std::string>{
                                  "FeatureDocumentRequest: 'this.Main' is null",
                                  "FeatureDocumentRequest: 'this.Sections[i]' is null",
                              }));
    EXPECT_EQ(ValidationTexts(original), (std::vector<std::string>{
                                      "FeatureDocumentResponse: 'this.Main' is null",
                                      "FeatureDocumentResponse: 'this.Sections[i]' is null",
                                  }));
    // Base keys are left out of this text; they would differ, since the response writes "ts" and
    // the request does not.
    EXPECT_EQ(SelfWrittenText(twin), SelfWrittenText(original)) << "the same writer";
    twin.AssertNoNull();
    EXPECT_TRUE(twin.Main && twin.Optional);
}

// The reader's single pass and its tree read random records of every class
// alike (and the single pass reads all that the writer gives).
template <class T>
void ReadRandomRecordsBothWays(std::mt19937_64& rng) {
    for (int round = 0; round < 40; ++round) {
        auto list = std::make_shared<std::vector<std::shared_ptr<T>>>();
        // The remainder gives 0, 1 or 2 records, so empty lists occur among the rounds too.
        for (auto n = rng() % 3; n > 0; --n) {
            auto record = std::make_shared<T>();
            test_kit::json::FillRandomly(*record, rng, 3);
            list->push_back(std::move(record));
        }
        // Writes the same records in both writer modes, because the two reading paths must agree
        // on either form of the text.
        for (const bool custom : {true, false}) {
            const std::string text = Serializer::Serialize(list, {false, custom});
            test_kit::json::ExpectSamePaths<common::reflection::ListOf<std::shared_ptr<T>>>(text, true);
            // The text of the list is also read with a single record as the target type; an empty
            // list is left out of that comparison.
            if (!list->empty())
                test_kit::json::ExpectSamePaths<std::shared_ptr<T>>(text, true);
        }
    }
}

TEST_F(FeatureTest, TheReadersTwoPathsAgreeOnRandomRecords) {
    // The fixed seed makes a failure repeatable, as the standard defines this generator's output
    // exactly. The calls below share the one generator, so adding or moving a class changes the
    // records of those after it.
    std::mt19937_64 rng(22);
    ReadRandomRecordsBothWays<AllTypes>(rng);
    ReadRandomRecordsBothWays<Rules>(rng);
    ReadRandomRecordsBothWays<PatchRequest>(rng);
    ReadRandomRecordsBothWays<PlainRequest>(rng);
    ReadRandomRecordsBothWays<PairDerived>(rng);
    ReadRandomRecordsBothWays<HoldsDerived>(rng);
    ReadRandomRecordsBothWays<OnHandWritten>(rng);
    ReadRandomRecordsBothWays<OnImported>(rng);
    ReadRandomRecordsBothWays<Hooked>(rng);
    ReadRandomRecordsBothWays<Outer>(rng);
    ReadRandomRecordsBothWays<Feature::Other::Elsewhere>(rng);
    ReadRandomRecordsBothWays<FeatureDocumentResponse>(rng);
    ReadRandomRecordsBothWays<FeatureDerivedSection>(rng);
}

}  // namespace
}  // namespace Feature::Sample

#undef TS
