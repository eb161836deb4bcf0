// The reward-track messages through the test kit's per-class checks, then
// their validation, patch behaviour, key maps, write orders and readers.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/core/messages/shared.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "network/messages/reward_track/reward_track_trigger.h"
#include "network/messages/reward_track/trigger_result.h"
#include "platform/time/date_time.h"
#include "testing/messages/key_checks.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/patch_checks.h"
#include "testing/messages/wire_texts.h"

namespace Message::Services::RewardTrack {
namespace {

using common::json::Deserializer;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using network::core::message::NetworkRequest;
using platform::time::DateTime;
using test_kit::messages::Made;
using test_kit::messages::MarchDay;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::Vec;
using test_kit::messages::Written;
using test_kit::messages::WithPair;
using Text = std::optional<std::string>;
namespace RE = Enum::Services::RewardTrack;
template <class T>
using Array = common::reflection::Array<T>;
template <class T>
using List = common::reflection::List<T>;

// A null `rewards` leaves the list absent, which is written differently from an empty list.
std::shared_ptr<RewardTrackTrackedLevel> Level(DateTime at, List<std::int32_t> rewards) {
    auto level = std::make_shared<RewardTrackTrackedLevel>();
    level->UnlockedAt = at;
    level->UnlockedRewards = std::move(rewards);
    return level;
}

// CountType is left at its initial value, which is why the texts expected for these triggers have
// no "counttype" key.
std::shared_ptr<RewardTrackTrigger> Trigger(RE::RewardTrackTriggerType type, std::uint32_t count) {
    auto trigger = std::make_shared<RewardTrackTrigger>();
    trigger->TriggerType = type;
    trigger->Count = count;
    return trigger;
}

std::shared_ptr<RewardTrackTriggerChange> Change(RE::RewardTrackTriggerType type,
                                                 std::uint32_t count) {
    auto change = std::make_shared<RewardTrackTriggerChange>();
    change->TriggerType = type;
    change->Count = count;
    return change;
}

// A gradient with no member set, which is written as {}. It is enough wherever a gradient merely
// has to be present.
std::shared_ptr<Message::Shared::ColorGradientRotated> Gradient() {
    return std::make_shared<Message::Shared::ColorGradientRotated>();
}

// Builds one row for each message class: its name, a function that fills an instance, the text
// expected of an untouched instance and the text expected of the filled one. The texts are
// compared in key order, so moving a member in the write order means changing its row.
std::vector<MessageRow> RewardTrackMessagesRows() {
    using NMC = NetworkMessageContent;
    using NR = NetworkRequest;
    using NDR = NetworkDatabaseRequest;
    using NDS = NetworkDatabaseResponse;
    std::vector<MessageRow> rows;
    // The untouched level still writes "at" with the zero date, while its absent list leaves no
    // key. WithPair adds two members and a value for each to the row, here those of the base
    // class, with an absent list as the second value.
    rows.push_back(WithPair<RewardTrackTrackedLevelBase, DateTime, List<std::int32_t>>(
        Row<RewardTrackTrackedLevel, NMC>(
            "RewardTrackTrackedLevel", [](auto& m) { m = *Level(MarchDay(2), Vec<std::int32_t>({2, 0})); },
            R"({"at":)" ZERO_DATE R"(})", R"({"at":"03022024091530125","r":[2,0]})"),
        &RewardTrackTrackedLevelBase::UnlockedAt, &RewardTrackTrackedLevelBase::UnlockedRewards,
        MarchDay(5), List<std::int32_t>()));
    // "id" stands twice in both texts, once near the start and once near the end. The untouched
    // track writes its null id and both zero dates but leaves out its other members, so those keys
    // appear when they are filled.
    rows.push_back(Row<RewardTrackResponse, NDS>(
        "RewardTrackResponse",
        [](auto& m) {
            m.Identifier = "r1";
            m.Owner = "u1";
            m.DefinitionId = "d1";
            m.ActivationSetId = "s1";
            m.BoughtPass = true;
            m.CreationTime = MarchDay(1);
            m.ExpirationTime = MarchDay(3);
            // Above 2147483647, the largest signed 32-bit value, so the count must stay unsigned
            // on its way through the text.
            m.Count = 4000000000u;
            // Three kinds of element: a level without a list gives just "at", an absent level
            // gives null and keeps its place, and a level with an empty list gives "r":[].
            m.Levels = Vec<std::shared_ptr<RewardTrackTrackedLevel>>(
                {Level(DateTime(), nullptr), nullptr, Level(MarchDay(2), Vec<std::int32_t>({}))});
        },
        R"({)" TS R"(,"id":null,"creationtime":)" ZERO_DATE R"(,"expirationtime":)" ZERO_DATE
        R"(,"id":null,)" TS R"(})",
        R"({)" TS R"(,"id":"r1","owner":"u1","definitionid":"d1","activationsetid":"s1",)"
        R"("boughtpass":true,"creationtime":"03012024091530125","expirationtime":"03032024091530125",)"
        R"("count":4000000000,"levels":[{"at":)" ZERO_DATE R"(},null,{"at":"03022024091530125",)"
        R"("r":[]}],"id":"r1",)" TS R"(})"));
    // Enum values are written as numbers: SCORE_GOAL as 1004 and SET as 3. An untouched trigger
    // writes no key at all.
    rows.push_back(Row<RewardTrackTrigger, NMC>(
        "RewardTrackTrigger",
        [](auto& m) {
            m.TriggerType = RE::RewardTrackTriggerType::SCORE_GOAL;
            m.CountType = RE::RewardTrackCountType::SET;
            m.Count = 5;
        },
        R"({})", R"({"triggertype":1004,"counttype":3,"count":5})"));
    rows.push_back(WithPair<RewardTrackTriggerChangeBase, RE::RewardTrackTriggerType, std::uint32_t>(
        Row<RewardTrackTriggerChange, NMC>(
            "RewardTrackTriggerChange",
            [](auto& m) { m = *Change(RE::RewardTrackTriggerType::PERFORM_TRAINING, 2); }, R"({})",
            R"({"triggertype":6,"count":2})"),
        &RewardTrackTriggerChangeBase::TriggerType, &RewardTrackTriggerChangeBase::Count,
        RE::RewardTrackTriggerType::NONE, 7u));
    // The members shared with the track come first, "changes" follows them and the second "id"
    // comes after that. The two dates were not set and are still written, and the null change is
    // kept as null.
    rows.push_back(Row<RewardTrackTriggerResult, NDS>(
        "RewardTrackTriggerResult",
        [](auto& m) {
            m.Identifier = "r2";
            m.DefinitionId = "d1";
            m.Changes = Vec<std::shared_ptr<RewardTrackTriggerChange>>(
                {Change(RE::RewardTrackTriggerType::INDIVIDUAL_PLAYER_ASSISTS_SINGLE_MATCH, 1),
                 nullptr});
        },
        R"({)" TS R"(,"id":null,"creationtime":)" ZERO_DATE R"(,"expirationtime":)" ZERO_DATE
        R"(,"id":null,)" TS R"(})",
        R"({)" TS R"(,"id":"r2","definitionid":"d1","creationtime":)" ZERO_DATE
        R"(,"expirationtime":)" ZERO_DATE
        R"(,"changes":[{"triggertype":1012,"count":1},null],"id":"r2",)" TS R"(})"));
    // A database request repeats its "id" as the responses do, but its text has no TS part. The
    // expiration time is written even when it was not set.
    rows.push_back(Row<RewardTrackCreateRequest, NDR>(
        "RewardTrackCreateRequest",
        [](auto& m) {
            m.Identifier = "r3";
            m.Owner = "u1";
            m.DefinitionId = "d2";
            m.ActivationSetId = "s2";
            m.ExpirationTime = MarchDay(4);
        },
        R"({"id":null,"expirationtime":)" ZERO_DATE R"(,"id":null})",
        R"({"id":"r3","owner":"u1","definitionid":"d2","activationsetid":"s2",)"
        R"("expirationtime":"03042024091530125","id":"r3"})"));
    // A plain request has neither the repeated "id" nor the TS part, so an untouched one is just
    // {}.
    rows.push_back(Row<RewardTrackProgressRequest, NR>(
        "RewardTrackProgressRequest",
        [](auto& m) {
            m.UserId = "u1";
            m.DefinitionId = "d1";
            m.Count = 3;
        },
        R"({})", R"({"userid":"u1","definitionid":"d1","count":3})"));
    // The absent trigger stays in the array as null instead of being dropped, so the positions of
    // the others do not shift.
    rows.push_back(Row<SetRewardTriggerRequest, NDR>(
        "SetRewardTriggerRequest",
        [](auto& m) {
            m.Identifier = "u1";
            m.Triggers = Vec<std::shared_ptr<RewardTrackTrigger>>(
                {Trigger(RE::RewardTrackTriggerType::WIN_LEAGUE_MATCH, 1), nullptr});
        },
        R"({"id":null,"id":null})",
        R"({"id":"u1","triggers":[{"triggertype":38,"count":1},null],"id":"u1"})"));
    rows.push_back(WithPair(
        Row<RewardTrackAbortPaymentRequest, NDR>(
            "RewardTrackAbortPaymentRequest",
            [](auto& m) {
                m.Identifier = "r1";
                m.UseFree = true;
                m.Coins = 250;
            },
            R"({"id":null,"id":null})", R"({"id":"r1","usefree":true,"coins":250,"id":"r1"})"),
        &RewardTrackAbortPaymentRequest::UseFree, &RewardTrackAbortPaymentRequest::Coins, false,
        0u));
    // 0.375 is 3/8 and has an exact binary form, so the expected text has no rounding digits.
    rows.push_back(WithPair(
        Row<ManagerLevelProgressResponse, NDS>(
            "ManagerLevelProgressResponse",
            [](auto& m) {
                m.Identifier = "u1";
                m.LevelNumber = 12;
                m.ProgressToNextLevel = 0.375;
            },
            R"({)" TS R"(,"id":null,"id":null,)" TS R"(})",
            R"({)" TS R"(,"id":"u1","levelnumber":12,"progresstonextlevel":0.375,"id":"u1",)" TS R"(})"),
        &ManagerLevelProgressResponse::LevelNumber,
        &ManagerLevelProgressResponse::ProgressToNextLevel, -1, 1.0));
    rows.push_back(WithPair(
        Row<OldManagerLevelRequest, NDR>(
            "OldManagerLevelRequest",
            [](auto& m) {
                m.Identifier = "u1";
                m.Level = 3;
                // A negative value, so the sign has to survive writing.
                m.ExperienceToNextLevel = -20;
            },
            R"({"id":null,"id":null})",
            R"({"id":"u1","level":3,"experiencetonextlevel":-20,"id":"u1"})"),
        &OldManagerLevelRequest::Level, &OldManagerLevelRequest::ExperienceToNextLevel, 0, 100));
    // One gradient is filled and the other is bare, which shows a present but empty gradient as
    // {}, while the untouched definition leaves both keys out.
    rows.push_back(Row<SeasonPassColorDefinition, NMC>(
        "SeasonPassColorDefinition",
        [](auto& m) {
            m.Type = RE::SeasonPassColorType::GOLD;
            m.ColorGradient = Gradient();
            m.ColorGradient->ColorStart = "#fff";
            m.ColorGradient->ColorEnd = "#000";
            m.ColorGradient->Rotation = 90;
            m.BorderColorGradient = Gradient();
        },
        R"({})",
        R"({"type":6,"colorgradient":{"colorstart":"#fff","colorend":"#000","rotation":90},)"
        R"("bordercolorgradient":{}})"));
    return rows;
}

// An empty fixture that gives these rows a suite name of their own; TEST_P and the instantiation
// below must both use it.
class RewardTrackMessageRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(RewardTrackMessageRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The last argument names each test after its row. GoogleTest wants such names to be unique and
// made of letters, digits and underscores, so a new row needs a class name that no other row has.
INSTANTIATE_TEST_SUITE_P(RewardTrackMessages, RewardTrackMessageRowTest,
                         ::testing::ValuesIn(RewardTrackMessagesRows()),
                         [](const auto& info) { return info.param.name; });

// ---- validation ----

TEST(RewardTrackMessagesTest, RulesReportTheirTexts) {
    // The text names the base class that holds the rule, so the trigger result is expected to
    // report it under that same name and not its own.
    const std::string trackDefinition =
        "RewardTrackResponseBase: 'this.DefinitionId' is less than minimum of 1, or is null";
    const std::string createDefinition =
        "RewardTrackCreateRequest: 'this.DefinitionId' is less than minimum of 1, or is null";
    const std::string triggers =
        "SetRewardTriggerRequest: 'this.Triggers' is less than minimum of 1, or is null";
    // The list is captured by value so that the fill does not depend on this lambda's parameter,
    // which is gone once the lambda returns.
    const auto setTriggers = [](Array<std::shared_ptr<RewardTrackTrigger>> list) {
        return Made<SetRewardTriggerRequest>([list](auto& m) { m.Triggers = list; });
    };
    // Each case gives a message and the texts its validation must report, in order; an empty list
    // of texts means the message is valid. Absent and empty values break the minimum of 1 alike
    // and give one text, not two.
    test_kit::messages::CheckRuleCases({
        {"track without a definition id", Made<RewardTrackResponse>([](auto&) {}), {trackDefinition}},
        {"track with an empty definition id",
         Made<RewardTrackResponse>([](auto& m) { m.DefinitionId = ""; }),
         {trackDefinition}},
        {"track with levels holding an absent one",
         Made<RewardTrackResponse>([](auto& m) {
             m.DefinitionId = "d";
             // The null level adds no text: the definition id is the one member of the track that
             // these cases see reported.
             m.Levels = Vec<std::shared_ptr<RewardTrackTrackedLevel>>({nullptr, Level(DateTime(), nullptr)});
         }),
         {}},
        {"trigger result: the track's rule after the changes",
         Made<RewardTrackTriggerResult>([](auto& m) {
             // The definition id is left unset and the change is null, so the one text expected is
             // the track's, and the null change brings none of its own.
             m.Changes = Vec<std::shared_ptr<RewardTrackTriggerChange>>({nullptr});
         }),
         {trackDefinition}},
        {"valid trigger result", Made<RewardTrackTriggerResult>([](auto& m) { m.DefinitionId = "d"; }), {}},
        {"create request without a definition id", Made<RewardTrackCreateRequest>([](auto&) {}),
         {createDefinition}},
        {"create request with a definition id",
         Made<RewardTrackCreateRequest>([](auto& m) { m.DefinitionId = "d"; }),
         {}},
        {"trigger list absent: one text", setTriggers(nullptr), {triggers}},
        {"trigger list empty: one text", setTriggers(Vec<std::shared_ptr<RewardTrackTrigger>>({})),
         {triggers}},
        {"trigger list with an absent element",
         setTriggers(Vec<std::shared_ptr<RewardTrackTrigger>>({nullptr})),
         {}},
        {"colours without gradients",
         Made<SeasonPassColorDefinition>([](auto&) {}),
         {"SeasonPassColorDefinition: 'this.ColorGradient' is null",
          "SeasonPassColorDefinition: 'this.BorderColorGradient' is null"}},
        {"colours with gradients",
         Made<SeasonPassColorDefinition>([](auto& m) {
             // The gradients are bare, so what the rule asks for is their presence and not that
             // their members are set.
             m.ColorGradient = Gradient();
             m.BorderColorGradient = Gradient();
         }),
         {}},
        {"progress, abort and manager-level records have no rule",
         Made<RewardTrackProgressRequest>([](auto&) {}),
         {}},
    });
}

// Every request checks all its members whatever its patch operations select.
TEST(RewardTrackMessagesTest, PatchBehaviourOfEveryRequest) {
    // For the two requests with a rule, the first key names a member the rule does not read and
    // the second the one it does, such as "owner" and "definitionid", followed by the text it
    // reports. The three without a rule give nullopt and no text.
    test_kit::messages::CheckPatchCases({
        {"RewardTrackCreateRequest",
         [] { return std::make_shared<RewardTrackCreateRequest>(); },
         false,
         "owner",
         "definitionid",
         {"RewardTrackCreateRequest: 'this.DefinitionId' is less than minimum of 1, or is null"},
         {}},
        {"RewardTrackProgressRequest",
         [] { return std::make_shared<RewardTrackProgressRequest>(); },
         false,
         "definitionid",
         std::nullopt,
         {},
         {}},
        {"SetRewardTriggerRequest",
         [] { return std::make_shared<SetRewardTriggerRequest>(); },
         false,
         "id",
         "triggers",
         {"SetRewardTriggerRequest: 'this.Triggers' is less than minimum of 1, or is null"},
         {}},
        {"RewardTrackAbortPaymentRequest",
         [] { return std::make_shared<RewardTrackAbortPaymentRequest>(); },
         false,
         "coins",
         std::nullopt,
         {},
         {}},
        {"OldManagerLevelRequest",
         [] { return std::make_shared<OldManagerLevelRequest>(); },
         false,
         "level",
         std::nullopt,
         {},
         {}},
    });
}

// ---- key maps ----

TEST(RewardTrackMessagesTest, KeyMapsKnowTheShortKeysAndOnlyTheirOwn) {
    // The short keys have to translate in both directions, and to the member names exactly as they
    // are spelled in the class.
    EXPECT_EQ(RewardTrackTrackedLevel::SerializationIdToFieldName("at"), "UnlockedAt");
    EXPECT_EQ(RewardTrackTrackedLevel::SerializationIdToFieldName("r"), "UnlockedRewards");
    EXPECT_EQ(RewardTrackTrackedLevel::FieldNameToSerializationId("UnlockedAt"), "at");
    EXPECT_EQ(RewardTrackTrackedLevel::FieldNameToSerializationId("UnlockedRewards"), "r");
    // The lookup is exact: "R" is refused although "r" is known, and so are the member names in
    // lower case. The refusal is reported under the name of the base.
    test_kit::messages::CheckRefusedIds("RewardTrackTrackedLevelBase",
                                        &RewardTrackTrackedLevel::SerializationIdToFieldName,
                                        {"unlockedat", "unlockedrewards", "R"});
    // "changes" is a key of the trigger result, so the track's map does not reach into a class
    // built on it.
    test_kit::messages::CheckRefusedIds("RewardTrackResponseBase",
                                        &RewardTrackResponse::SerializationIdToFieldName,
                                        {"id", "ts", "changes"});
    // "definitionid" and "levels" are keys of the track and are refused here, although the reader
    // test below fills both members of a trigger result from a text. For those keys the track's
    // own map has to be asked.
    test_kit::messages::CheckRefusedIds("RewardTrackTriggerResult",
                                        &RewardTrackTriggerResult::SerializationIdToFieldName,
                                        {"definitionid", "levels", "id"});
    // The same limit in the other direction: inherited member names are refused as well.
    test_kit::messages::CheckRefusedFieldNames(
        "RewardTrackTriggerResult", &RewardTrackTriggerResult::FieldNameToSerializationId,
        {"DefinitionId", "Identifier"});
}

// ---- wire and readers ----

TEST(RewardTrackMessagesTest, TrackedLevelWritesAtBeforeRAndAlwaysAt) {
    const auto at = MarchDay(9);
    EXPECT_EQ(Written(*Level(DateTime(), nullptr)), R"({"at":)" ZERO_DATE R"(})");
    // With `true` as the second argument the absent list is written as null instead of being left
    // out.
    EXPECT_EQ(Written(*Level(DateTime(), nullptr), true), R"({"at":)" ZERO_DATE R"(,"r":null})");
    // An empty list is written even without that argument, so a reader can tell it from an absent
    // one.
    EXPECT_EQ(Written(*Level(at, Vec<std::int32_t>({}))), R"({"at":"03092024091530125","r":[]})");
    // Entries keep their order and their sign; nothing sorts them or drops the -1.
    EXPECT_EQ(Written(*Level(at, Vec<std::int32_t>({3, -1}))),
              R"({"at":"03092024091530125","r":[3,-1]})");
}

TEST(RewardTrackMessagesTest, TriggerConstantsAndANewTrigger) {
    // Checked while compiling, so both constants must remain usable in constant expressions.
    static_assert(RewardTrackTrigger::DEFAULT_COUNT == 1);
    static_assert(RewardTrackTrigger::DEFAULT_COUNT_TYPE == RE::RewardTrackCountType::DEFAULT);
    // A trigger built from a type gets a count of 1, but this one starts at 0, so code that
    // creates it bare has to set the count itself.
    const RewardTrackTrigger trigger;
    EXPECT_EQ(trigger.TriggerType, RE::RewardTrackTriggerType::NONE);
    EXPECT_EQ(trigger.CountType, RE::RewardTrackCountType::DEFAULT);
    EXPECT_EQ(trigger.Count, 0u) << "the constants are not applied to a trigger made bare";
}

// Reads a trigger result with a level, an absent level and two changes, then writes one change
// back. Trigger types are kept as plain numbers throughout.
TEST(RewardTrackMessagesTest, ReadersCreateTheHandWrittenClassesAndKeepUnknownTriggerTypes) {
    const auto result = Deserializer::Deserialize<RewardTrackTriggerResult>(
        R"({"id":"r1","definitionid":"d1","levels":[{"at":"03022024091530125","r":[1]},null],)"
        R"("changes":[{"triggertype":10,"count":2},{"triggertype":999}]})");
    // The conditions are evaluated from left to right, so a null result is not dereferenced, and
    // the assertion ends the test before the lines below use the arrays.
    ASSERT_TRUE(result && result->Levels && result->Changes);
    ASSERT_EQ(result->Levels->size(), 2u);
    // This line also checks a type: had the array held pointers to the generated base, it would
    // not compile, since a base pointer does not convert to a derived one by itself.
    const std::shared_ptr<RewardTrackTrackedLevel>& level = result->Levels->front();
    ASSERT_TRUE(level && level->UnlockedRewards);
    EXPECT_EQ(*level->UnlockedRewards, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(level->UnlockedAt, MarchDay(2));
    // The null in the text becomes a null element and still counts towards the size of 2.
    EXPECT_EQ(result->Levels->back(), nullptr);
    const std::shared_ptr<RewardTrackTriggerChange>& change = result->Changes->front();
    // Cast to a number so that the check needs no enumerator of that value.
    EXPECT_EQ(static_cast<std::int32_t>(change->TriggerType), 10);
    EXPECT_EQ(static_cast<std::int32_t>(result->Changes->back()->TriggerType), 999);
    // Writing gives the number that was read, so a message can be passed on without losing its
    // trigger type.
    EXPECT_EQ(Written(*result->Changes->front()), R"({"triggertype":10,"count":2})");
    // The definition id "d1" satisfies the track's rule, and neither the absent level nor the
    // number 999 makes the result invalid.
    EXPECT_TRUE(result->Validate());

    // The same holds for a trigger read on its own, outside any array.
    const auto trigger = Deserializer::Deserialize<RewardTrackTrigger>(R"({"triggertype":57})");
    ASSERT_TRUE(trigger);
    EXPECT_EQ(static_cast<std::int32_t>(trigger->TriggerType), 57);
}

}  // namespace
}  // namespace Message::Services::RewardTrack
