// Reward-track definitions, levels, rewards, triggers and activation sets:
// the per-class contract, the rule forms as tables of texts, and repair.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/config/reward_track/reward_track_definitions.h"
#include "network/config/reward_track/feature_unlock.h"
#include "network/config/platform/account.h"
#include "network/config/values/curves.h"
#include "network/config/values/shared_values.h"
#include "testing/messages/message_checks.h"

namespace Config {
namespace {

using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::New;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
using Trigger = Enum::Services::RewardTrack::RewardTrackTriggerType;
using CountType = Enum::Services::RewardTrack::RewardTrackCountType;
using Color = Enum::Services::RewardTrack::SeasonPassColorType;
using Container = Enum::Services::RewardTrack::SeasonPassRewardContainerType;
using Requirement = Enum::Services::RewardTrack::RewardTrackRewardRequirement;
using TrackType = Enum::Services::RewardTrack::RewardTrackType;
using SetType = Enum::Services::RewardTrack::RewardTrackActivationSetType;
using Triggers = std::shared_ptr<RewardTrackActiveTrigger>;
using Levels = std::shared_ptr<RewardTrackLevel>;
using Rewards = std::shared_ptr<RewardTrackReward>;
using ClaimTriggers = std::shared_ptr<RewardTrack::RewardTrackTrigger>;

// The text of display data as constructed: its empty strings and lists are written, while a page
// number of 0 is left out. These macros are plain string literals that the compiler joins by
// adjacency, so a changed default of a nested class is corrected here once and the larger texts
// built from it follow.
#define NEW_DISPLAY R"({"name":{"key":""},"description":{"key":""},"copyparameters":[],"linkedscenename":""})"
#define NEW_UNLOCKS \
    R"({"unlockedtactics":{"generictactics":[]},"unlockedfacilities":{"unlockedfacilities":[]},"unlockedmatchcards":{}})"
// Each raw literal ends before a nested macro and a new one opens after it, so the commas and
// braces around the seam have to be kept by hand. The three enum members of a reward are missing
// here because they are left out at their default.
#define NEW_REWARD                                                                                         \
    R"({"resources":{"rounding":{}},"pack":"","spinner":"","trophy":"","rewardtracks":[],"unlockedfeatures":)" \
    NEW_UNLOCKS R"(,"claimtriggers":[]})"
// Identifier, triggers and levels start out empty, which is why a default definition fails exactly
// three rules in RuleForms.
#define NEW_DEFINITION                                                                       \
    R"({"identifier":"","displaydata":)" NEW_DISPLAY R"(,"selectiongroupids":[],)"          \
    R"("countatlevel":{"segments":[]},"triggers":[],"levels":[]})"
// A default date-time is written, unlike a default number. The digits run month, day, year, hour,
// minute, second, millisecond: 01 01 0001 00 00 00 000. The macro holds a bare member without
// braces or commas, so it can close an expected object.
#define ZERO_TIME R"("starttime":"01010001000000000")"

// Each row holds a class name, a change to a new message, the text of the message before the
// change and the text after it. The changes pick values other than the defaults, since a member
// left at a default number or enum would not show in the second text.
std::vector<MessageRow> DefinitionsRows() {
    std::vector<MessageRow> rows;
    rows.push_back(WithPair<RewardTrackActiveTrigger, Trigger, std::uint32_t>(
        Row<RewardTrackActiveTrigger, void>(
            "RewardTrackActiveTrigger",
            [](auto& m) {
                // Enums are written as their number, so the expected text has 3 here and would
                // have to change if the enumerators were renumbered.
                m.Type = Trigger::PLAY_ENERGY_CARD;
                m.Multiplier = 3;
            },
            "{}", R"({"type":3,"multiplier":3})"),
        &RewardTrackActiveTrigger::Type, &RewardTrackActiveTrigger::Multiplier, Trigger::WIN_CHALLENGE_MATCH, 2u));
    rows.push_back(Row<RewardTrackDisplayData, void>(
        "RewardTrackDisplayData",
        [](auto& m) {
            m.Name->Key = "track.name";
            m.Description->Key = "track.description";
            // An absent entry keeps its place in a list and is written as null, whereas an absent
            // member is left out of its object altogether.
            m.CopyParameters = Vec<Text>({"5", std::nullopt});
            m.LinkedSceneName = "Club";
            // A negative page number checks that the member is signed and that only zero is left
            // out, not everything below one.
            m.LinkedScenePageNumber = -1;
        },
        NEW_DISPLAY,
        R"({"name":{"key":"track.name"},"description":{"key":"track.description"},"copyparameters":["5",null],)"
        R"("linkedscenename":"Club","linkedscenepagenumber":-1})"));
    rows.push_back(WithPair<RewardTrackLevelResetValues, bool, std::uint32_t>(
        Row<RewardTrackLevelResetValues, void>(
            "RewardTrackLevelResetValues",
            [](auto& m) {
                m.ResetEnabled = true;
                // 10080 minutes are 7 days of 1440 minutes.
                m.IntervalMinutes = 10080;
            },
            "{}", R"({"resetenabled":true,"intervalminutes":10080})"),
        &RewardTrackLevelResetValues::ResetEnabled, &RewardTrackLevelResetValues::IntervalMinutes, false, 60u));
    rows.push_back(Row<RewardTrack::RewardTrackTrigger, void>(
        "RewardTrackTrigger",
        [](auto& m) {
            m.TriggerType = Trigger::SIGN_JUNIOR_PLAYER;
            m.CountType = CountType::SET;
            m.Count = 250;
        },
        "{}", R"({"triggertype":4,"counttype":3,"count":250})"));
    rows.push_back(Row<RewardTrackReward, void>(
        "RewardTrackReward",
        [](auto& m) {
            m.PassColor = Color::SILVER;
            m.PassContainer = Container::LARGE;
            m.ClaimRequirement = Requirement::REQUIRE_PASS;
            m.Resources->Amount = 100;
            m.Pack = "pack.gold";
            // The quotes inside the value must come out escaped. The expected text is a raw
            // literal, so the backslashes seen there are the ones in the JSON itself.
            m.Trophy = "trophy.\"cup\"";
            m.RewardTracks = Vec<Text>({"next"});
            // Sets a number two objects down. The whole unlockedfeatures object appears in the
            // expected text anyway, because its empty lists are written even when nothing in them
            // was set.
            m.UnlockedFeatures->UnlockedMatchCards->AdditionalMatchCardSlots = 2;
            // The first trigger shows its count and not its two enums, which stay at their
            // defaults; the second is an absent entry and is written as null.
            m.ClaimTriggers = Vec<ClaimTriggers>(
                {New<RewardTrack::RewardTrackTrigger>([](auto& t) { t.Count = 9; }), nullptr});
        },
        NEW_REWARD,
        R"({"passcolor":5,"passcontainer":3,"claimrequirement":1,"resources":{"amount":100,"rounding":{}},)"
        R"("pack":"pack.gold","spinner":"","trophy":"trophy.\"cup\"",)"
        R"("rewardtracks":["next"],"unlockedfeatures":{"unlockedtactics":{"generictactics":[]},)"
        R"("unlockedfacilities":{"unlockedfacilities":[]},"unlockedmatchcards":{"additionalmatchcardslots":2}},)"
        R"("claimtriggers":[{"count":9},null]})"));
    rows.push_back(Row<RewardTrackLevel, void>(
        "RewardTrackLevel",
        [](auto& m) {
            // Both members have the same enum type, so they get different values: 1 and 4 in the
            // text would trade places if the two names were mixed up.
            m.PassColor = Color::PRIMARY;
            m.ExtraBorder = Color::BRONZE;
            m.Rewards = Vec<Rewards>({nullptr});
            m.Reset->ResetEnabled = true;
        },
        R"({"rewards":[],"reset":{}})", R"({"passcolor":1,"extraborder":4,"rewards":[null],"reset":{"resetenabled":true}})"));
    rows.push_back(Row<RewardTrackDefinition, void>(
        "RewardTrackDefinition",
        [](auto& m) {
            m.Identifier = "weekly";
            m.Type = TrackType::MISSION;
            // One nested member differs from the default, yet NEW_DISPLAY cannot be reused in the
            // expected text, as the page number goes inside its closing brace.
            m.DisplayData->LinkedScenePageNumber = 2;
            m.SelectionGroupIds = Vec<Text>({"a", "b"});
            m.ClientDropdownCountThreshold = -1;
            m.CountAtLevel->StartY = 10;
            m.StartCount = 1;
            m.DefaultCountType = CountType::INCREMENT;
            m.Triggers = Vec<Triggers>({New<RewardTrackActiveTrigger>([](auto& t) { t.Multiplier = 1; })});
            // A level as constructed still writes its empty rewards list and an empty reset
            // object, giving {"rewards":[],"reset":{}} as the entry.
            m.Levels = Vec<Levels>({std::make_shared<RewardTrackLevel>()});
        },
        NEW_DEFINITION,
        R"({"identifier":"weekly","type":1,"displaydata":{"name":{"key":""},"description":{"key":""},"copyparameters":[],)"
        R"("linkedscenename":"","linkedscenepagenumber":2},"selectiongroupids":["a","b"],"clientdropdowncountthreshold":-1,)"
        R"("countatlevel":{"starty":10,"segments":[]},"startcount":1,"defaultcounttype":1,)"
        R"("triggers":[{"multiplier":1}],"levels":[{"rewards":[],"reset":{}}]})"));
    rows.push_back(Row<RewardTrackActivationSet, void>(
        "RewardTrackActivationSet",
        [](auto& m) {
            m.Identifier = "season-1";
            m.Type = SetType::SEASON_PASS;
            m.Name->Key = "set.name";
            m.DefinitionIdSet = Vec<Text>({"pass-a"});
            m.PickAmount = 1;
            m.Repeating = true;
            // Month, day, hour, minute and second all differ, so a swapped pair would show: 12 31
            // 2025 23 59 58 999 becomes 12312025235958999.
            m.StartTime = platform::time::DateTime::FromCivil(2025, 12, 31, 23, 59, 58, 999, platform::time::DateTimeKind::Utc);
            // A negative duration is a meaningful value and must survive writing: ExpirationTime
            // gives a set that does not repeat the largest date-time for it.
            m.DurationDays = -1;
        },
        R"({"identifier":"","name":{"key":""},"definitionidset":[],)" ZERO_TIME "}",
        R"({"identifier":"season-1","type":2,"name":{"key":"set.name"},"definitionidset":["pass-a"],"pickamount":1,)"
        R"("repeating":true,"starttime":"12312025235958999","durationdays":-1})"));
    rows.push_back(WithPair<RewardTrackMissionValues, std::uint32_t, std::uint32_t>(
        Row<RewardTrackMissionValues, void>(
            "RewardTrackMissionValues",
            [](auto& m) {
                m.FreeAbortMissionIntervalMinutes = 1440;
                m.AbortMissionCostCoins = 20;
            },
            "{}", R"({"freeabortmissionintervalminutes":1440,"abortmissioncostcoins":20})"),
        &RewardTrackMissionValues::FreeAbortMissionIntervalMinutes, &RewardTrackMissionValues::AbortMissionCostCoins,
        60u, 5u));
    rows.push_back(Row<SpecificRewardTrackValues, void>(
        "SpecificRewardTrackValues", [](auto& m) { m.JuniorWinPlayersRequired = 3; }, "{}",
        R"({"juniorwinplayersrequired":3})"));
    return rows;
}

class DefinitionsRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(DefinitionsRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row's name becomes part of the test name, so names must be unique within the list and
// consist of letters, digits and underscores as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Definitions, DefinitionsRowTest, ::testing::ValuesIn(DefinitionsRows()),
                         [](const auto& info) { return info.param.name; });

// A definition that passes as it is.
void ValidDefinition(RewardTrackDefinition& m) {
    // One character is the shortest identifier that passes. Together with one trigger and one
    // level this fills just the three members that a default definition fails on; the rest is
    // valid as constructed.
    m.Identifier = "t";
    m.Triggers = Vec<Triggers>({std::make_shared<RewardTrackActiveTrigger>()});
    m.Levels = Vec<Levels>({std::make_shared<RewardTrackLevel>()});
}

TEST(RewardTrackDefinitionsTest, RuleForms) {
    // The same text stands for a value that is too short and for one that is absent, so cases with
    // either cause expect the same string.
    const std::string identifier = "RewardTrackDefinition: 'this.Identifier' is less than minimum of 1, or is null";
    const std::string triggers = "RewardTrackDefinition: 'this.Triggers' is less than minimum of 1, or is null";
    const std::string levels = "RewardTrackDefinition: 'this.Levels' is less than minimum of 1, or is null";
    // The [i] is literal and does not give the position. Two failing entries of one list therefore
    // produce the same text twice, and the expected lists below repeat it once per failing entry.
    const std::string levelEntry = "RewardTrackDefinition: 'this.Levels[i]' is null";
    const std::string groupEntry = "RewardTrackDefinition: 'this.SelectionGroupIds[i]' is less than minimum of 1, or is null";
    const std::string trackEntry = "RewardTrackReward: 'this.RewardTracks[i]' is less than minimum of 1, or is null";
    const std::string claimEntry = "RewardTrackReward: 'this.ClaimTriggers[i]' is null";
    using D = RewardTrackDefinition;
    using R = RewardTrackReward;
    // Starts from a valid definition and then applies the change, so the expected texts of a case
    // come from that change alone. The inner lambda copies the change, because a reference would
    // point at a parameter that ends with this call.
    auto definition = [](std::function<void(D&)> change) {
        return Made<D>([=](D& m) {
            ValidDefinition(m);
            change(m);
        });
    };
    // Three members may be absent without failing, but RewardTracks may not: it is set to an empty
    // list, which passes, while the case "no track list" below shows that null fails.
    auto bareReward = [](R& m) {
        m.Resources = nullptr;
        m.UnlockedFeatures = nullptr;
        m.ClaimTriggers = nullptr;
        m.RewardTracks = Vec<Text>({});
    };
    // Each case is a name, a maker of the message and the texts expected from it, with an empty
    // list for a message that passes. Triggers are checked by their number only: a list with one
    // absent entry passes and an empty list fails. An absent level, by contrast, fails as an
    // entry.
    const std::vector<RuleCase> cases = {
        {"a default definition", Made<D>([](auto&) {}), {identifier, triggers, levels}},
        {"a valid definition", definition([](auto&) {}), {}},
        {"one trigger entry, absent", definition([](auto& m) { m.Triggers = Vec<Triggers>({nullptr}); }), {}},
        {"no trigger entries", definition([](auto& m) { m.Triggers = Vec<Triggers>({}); }), {triggers}},
        {"no trigger list", definition([](auto& m) { m.Triggers = nullptr; }), {triggers}},
        {"an absent level, the others still validated",
         definition([](auto& m) {
             auto failing = std::make_shared<RewardTrackLevel>();
             failing->Reset = nullptr;
             // The absent level comes first, so the second expected text proves that validation
             // goes on to the entries after a failing one.
             m.Levels = Vec<Levels>({nullptr, failing});
         }),
         {levelEntry, "RewardTrackLevel: 'this.Reset' is null"}},
        {"selection groups with an empty and an absent entry",
         definition([](auto& m) { m.SelectionGroupIds = Vec<Text>({"", "g", std::nullopt}); }), {groupEntry, groupEntry}},
        {"the required members absent",
         definition([](auto& m) {
             // These members fail only for being null. A new definition has an empty
             // SelectionGroupIds and no message about it, so an empty list is valid here, unlike
             // for Triggers and Levels.
             m.DisplayData = nullptr;
             m.SelectionGroupIds = nullptr;
             m.CountAtLevel = nullptr;
         }),
         {"RewardTrackDefinition: 'this.DisplayData' is null", "RewardTrackDefinition: 'this.SelectionGroupIds' is null",
          "RewardTrackDefinition: 'this.CountAtLevel' is null"}},
        {"display data without its texts, through the definition",
         definition([](auto& m) {
             // The display data itself is present, so the rules reach into it and the messages
             // carry the nested class's name rather than the definition's.
             m.DisplayData->Name = nullptr;
             m.DisplayData->Description = nullptr;
         }),
         {"RewardTrackDisplayData: 'this.Name' is null", "RewardTrackDisplayData: 'this.Description' is null"}},

        {"a reward without resources, unlocks and claim triggers", Made<R>(bareReward), {}},
        {"the same with a track entry \"\"",
         Made<R>([&](auto& m) {
             bareReward(m);
             m.RewardTracks = Vec<Text>({""});
         }),
         {trackEntry}},
        {"no track list", Made<R>([](auto& m) { m.RewardTracks = nullptr; }),
         {"RewardTrackReward: 'this.RewardTracks' is null"}},
        {"absent claim triggers each fail",
         Made<R>([](auto& m) {
             // A valid trigger stands between two absent ones: it adds no message, and each absent
             // one adds its own.
             m.ClaimTriggers = Vec<ClaimTriggers>({nullptr, std::make_shared<RewardTrack::RewardTrackTrigger>(), nullptr});
         }),
         {claimEntry, claimEntry}},
        {"invalid resources, through the reward",
         Made<R>([](auto& m) { m.Resources->Rounding->SignificantFigures = -2; }),
         {"RoundingValues: 'this.SignificantFigures' is less than minimum of -1, or is null"}},

        {"a new level", Made<RewardTrackLevel>([](auto&) {}), {}},
        {"a level without rewards and reset",
         Made<RewardTrackLevel>([](auto& m) {
             m.Rewards = nullptr;
             m.Reset = nullptr;
         }),
         {"RewardTrackLevel: 'this.Rewards' is null", "RewardTrackLevel: 'this.Reset' is null"}},
        {"a level with an absent and a failing reward",
         Made<RewardTrackLevel>([](auto& m) {
             // An absent reward passes, unlike an absent level of a definition, and does not keep
             // the reward after it from being validated.
             m.Rewards = Vec<Rewards>({nullptr, New<R>([](auto& r) { r.RewardTracks = Vec<Text>({""}); })});
         }),
         {trackEntry}},

        {"a default activation set", Made<RewardTrackActivationSet>([](auto&) {}),
         {"RewardTrackActivationSet: 'this.Identifier' is less than minimum of 1, or is null"}},
        {"an activation set without a name",
         Made<RewardTrackActivationSet>([](auto& m) {
             // Fills the one member that a default set fails on, so that the missing name is the
             // only cause left.
             m.Identifier = "s";
             m.Name = nullptr;
         }),
         {"RewardTrackActivationSet: 'this.Name' is null"}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(RewardTrackDefinitionsTest, ANewLevelNeverResets) {
    const RewardTrackLevel level;
    ASSERT_TRUE(level.Reset);
    // Either of these two defaults is enough for ResetInterval to return no interval, which it
    // does for a disabled reset and for a length of 0 minutes.
    EXPECT_FALSE(level.Reset->ResetEnabled);
    EXPECT_EQ(level.Reset->IntervalMinutes, 0u);
}

TEST(RewardTrackDefinitionsTest, EmptyStringsAreWrittenAbsentOnesLeftOut) {
    RewardTrackReward reward;
    EXPECT_EQ(Written(reward), NEW_REWARD);
    reward.Pack = std::nullopt;
    reward.Spinner = std::nullopt;
    reward.Trophy = std::nullopt;
    // The second argument makes the writer include absent members as null. Without it the three
    // names would be missing from the text and could not be told from members the class does not
    // have.
    const std::string all = Written(reward, true);
    EXPECT_NE(all.find(R"("pack":null,"spinner":null,"trophy":null)"), std::string::npos) << all;
    // Looks for the bare word, so this check depends on no other member name or value of a new
    // reward containing "pack".
    EXPECT_EQ(Written(reward).find("pack"), std::string::npos);
}

TEST(RewardTrackDefinitionsTest, AssertNoNullFillsSectionsAndListsButNoStrings) {
    // The explicit nulls replace the objects and lists that a new definition already has; without
    // them AssertNoNull would find nothing to fill. The selectiongroupids member is not mentioned
    // and is still expected as an empty list.
    auto definition = common::json::Deserializer::Deserialize<RewardTrackDefinition>(
        R"({"identifier":null,"displaydata":null,"countatlevel":null,"triggers":null,"levels":null})");
    ASSERT_TRUE(definition);
    definition->AssertNoNull();
    EXPECT_FALSE(definition->Identifier) << "strings are not filled";
    // Equals NEW_DEFINITION except for the identifier, which stays absent and so is left out
    // instead of being written as "".
    EXPECT_EQ(Written(*definition), R"({"displaydata":)" NEW_DISPLAY
                                    R"(,"selectiongroupids":[],"countatlevel":{"segments":[]},"triggers":[],"levels":[]})");
    auto display = common::json::Deserializer::Deserialize<RewardTrackDisplayData>(
        R"({"name":null,"linkedscenename":null,"copyparameters":null})");
    ASSERT_TRUE(display);
    display->AssertNoNull();
    EXPECT_FALSE(display->LinkedSceneName);
    // The scene name was null in the input and is missing here, while Name and Description, being
    // objects, come back with an empty key.
    EXPECT_EQ(Written(*display), R"({"name":{"key":""},"description":{"key":""},"copyparameters":[]})");

    auto level = common::json::Deserializer::Deserialize<RewardTrackLevel>(R"({"rewards":null,"reset":null})");
    ASSERT_TRUE(level);
    level->AssertNoNull();
    EXPECT_EQ(Written(*level), R"({"rewards":[],"reset":{}})");

    // Checks the repair one list further down: the first reward is absent, and the second has null
    // members and an absent claim trigger of its own.
    level = common::json::Deserializer::Deserialize<RewardTrackLevel>(
        R"({"rewards":[null,{"pack":null,"resources":null,"rewardtracks":null,"unlockedfeatures":null,)"
        R"("claimtriggers":[null,{"count":1}]}]})");
    ASSERT_TRUE(level);
    level->AssertNoNull();
    ASSERT_EQ(level->Rewards->size(), 2u);
    // Entries of a list are not filled in: an absent reward stays absent and keeps its place, so
    // the size of 2 is unchanged.
    EXPECT_FALSE(level->Rewards->at(0));
    // Pack was null in the input and stays left out, whereas spinner and trophy were not mentioned
    // and keep the "" they were constructed with. The filled resources and unlock data match those
    // of a new reward, and the absent claim trigger remains null.
    EXPECT_EQ(Written(*level->Rewards->at(1)),
              R"({"resources":{"rounding":{}},"spinner":"","trophy":"","rewardtracks":[],"unlockedfeatures":)" NEW_UNLOCKS
              R"(,"claimtriggers":[null,{"count":1}]})");
}

}  // namespace
}  // namespace Config

#undef NEW_DISPLAY
#undef NEW_UNLOCKS
#undef NEW_REWARD
#undef NEW_DEFINITION
#undef ZERO_TIME
