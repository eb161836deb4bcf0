// The shared configuration value types: the kit's per-class contract, then
// their rules, null repair and writing edge cases.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/json/serializer.h"
#include "network/config/values/shared_values.h"
#include "testing/messages/message_checks.h"

namespace Config {
namespace {

using common::json::SerializationArguments;
using common::json::Serializer;
using network::core::message::NetworkMessageContent;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using Text = std::optional<std::string>;
template <class T>
using Array = common::reflection::Array<T>;

// Each row gives a type's name, a function that fills an object, the JSON of a default object and
// the JSON of the filled one. Default numbers, booleans and enums are left out of these texts,
// while empty strings, arrays and sections are written, so a new field of the latter kinds changes
// both texts.
std::vector<MessageRow> SharedValuesRows() {
    using Enum::Services::Club::FacilityType;
    using Enum::Services::Player::SkillType;
    std::vector<MessageRow> rows;
    // The quotes inside the key show that the writer escapes them; in a raw string the backslash
    // is a real character of the JSON.
    rows.push_back(Row<Shared::TranslationLink, void>(
        "TranslationLink", [](auto& m) { m.Key = "trophy.\"gold\""; }, R"({"key":""})",
        R"({"key":"trophy.\"gold\""})"));
    // WithPair adds pointers to the two members and a second pair of values, 7 and -8, that differ
    // from the -3 and 4 set by the filler.
    rows.push_back(WithPair<Shared::RangeInt, std::int32_t, std::int32_t>(
        Row<Shared::RangeInt, void>(
            "RangeInt",
            [](auto& m) {
                m.Min = -3;
                m.Max = 4;
            },
            "{}", R"({"min":-3,"max":4})"),
        &Shared::RangeInt::Min, &Shared::RangeInt::Max, 7, -8));
    // ColorEnd is left alone by the filler, so it appears as an empty string in both texts,
    // whereas Rotation appears only once it is set.
    rows.push_back(Row<Shared::ColorGradientRotated, void>(
        "ColorGradientRotated",
        [](auto& m) {
            m.ColorStart = "ff0000";
            m.Rotation = 22.5;
        },
        R"({"colorstart":"","colorend":""})", R"({"colorstart":"ff0000","colorend":"","rotation":22.5})"));
    rows.push_back(Row<AssetStorage::AssetLink, void>(
        "AssetLink", [](auto& m) { m.Path = "icons/cup.png"; }, R"({"path":""})", R"({"path":"icons/cup.png"})"));
    rows.push_back(Row<Team::GenericTacticsData, void>(
        "GenericTacticsData",
        [](auto& m) {
            // Enums are written as their numbers, so PASS is expected as 3; renumbering the enum
            // would break this row.
            m.Type = Enum::Services::Team::TacticsType::PASS;
            m.Current = 2;
            m.Unlocked = Vec<std::uint32_t>({1, 2});
        },
        R"({"unlocked":[]})", R"({"type":3,"current":2,"unlocked":[1,2]})"));
    rows.push_back(Row<Team::MatchCardFeatureUnlockData, void>(
        "MatchCardFeatureUnlockData", [](auto& m) { m.AdditionalMatchCardSlots = 2; }, "{}",
        R"({"additionalmatchcardslots":2})"));
    rows.push_back(Row<Team::TrophyEffect, void>(
        "TrophyEffect",
        [](auto& m) {
            m.UsePosition = true;
            m.Position = static_cast<Enum::Services::Player::SidedPlayingPosition>(14);
            m.Nationality = static_cast<Enum::Services::Player::Nationality>(3);
            m.SkillType = SkillType::SPEED;
            m.Value = 0.25;
        },
        "{}", R"({"useposition":true,"position":14,"nationality":3,"skilltype":1,"value":0.25})"));
    rows.push_back(Row<Club::FacilityFeatureUnlockData, void>(
        "FacilityFeatureUnlockData",
        [](auto& m) { m.UnlockedFacilities = Vec<FacilityType>({FacilityType::ARENA, FacilityType::TRANSFER}); },
        R"({"unlockedfacilities":[]})", R"({"unlockedfacilities":[1,5]})"));
    rows.push_back(Row<Trophy, void>(
        "Trophy",
        [](auto& m) {
            m.Identifier = "cup";
            // Writes through Label without creating it, which relies on a default Trophy already
            // owning a Label; the default text with its nested empty key depends on the same
            // thing.
            m.Label->Key = "cup.name";
            m.SortValue = 3;
            m.Singleton = true;
            // A default effect has nothing to write and becomes {}, while a null element is
            // written as null and keeps its place in the array.
            m.Effects = Vec<std::shared_ptr<Team::TrophyEffect>>({std::make_shared<Team::TrophyEffect>(), nullptr});
        },
        R"({"identifier":"","label":{"key":""},"icon":{"path":""},"colorprimary":"","colorsecondary":"","effects":[]})",
        R"({"identifier":"cup","label":{"key":"cup.name"},"icon":{"path":""},"colorprimary":"","colorsecondary":"",)"
        R"("sortvalue":3,"singleton":true,"effects":[{},null]})"));
    rows.push_back(WithPair<BotPool, double, Array<Text>>(
        Row<BotPool, void>(
            "BotPool",
            [](auto& m) {
                m.Skill = 0.5;
                // An absent text inside an array is written as null, unlike an absent text member,
                // which the default writing drops.
                m.BotTeams = Vec<Text>({"t1", std::nullopt});
            },
            R"({"botteams":[]})", R"({"skill":0.5,"botteams":["t1",null]})"),
        &BotPool::Skill, &BotPool::BotTeams, 2.0, Vec<Text>({"t2"})));
    rows.push_back(Row<PlayerAchievementData, void>(
        "PlayerAchievementData",
        [](auto& m) {
            m.Identifier = "goals";
            // The nested level is a default object, yet it isn't written as {}: its empty
            // SkillMultipliers array is still put out, and only the zero Threshold is dropped.
            m.Levels = Vec<std::shared_ptr<PlayerAchievementLevelData>>({std::make_shared<PlayerAchievementLevelData>()});
        },
        R"({"identifier":"","icon":{"path":""},"levels":[]})",
        R"({"identifier":"goals","icon":{"path":""},"levels":[{"skillmultipliers":[]}]})"));
    // The second value for the array is nullptr, so this pair also covers a null array and not
    // just another filled one.
    rows.push_back(WithPair<PlayerAchievementLevelData, std::uint32_t, Array<std::shared_ptr<SkillMultiplier>>>(
        Row<PlayerAchievementLevelData, void>(
            "PlayerAchievementLevelData",
            [](auto& m) {
                m.Threshold = 10;
                m.SkillMultipliers = Vec<std::shared_ptr<SkillMultiplier>>({std::make_shared<SkillMultiplier>()});
            },
            R"({"skillmultipliers":[]})", R"({"threshold":10,"skillmultipliers":[{}]})"),
        &PlayerAchievementLevelData::Threshold, &PlayerAchievementLevelData::SkillMultipliers, 11u, nullptr));
    rows.push_back(WithPair<SkillMultiplier, SkillType, double>(
        Row<SkillMultiplier, void>(
            "SkillMultiplier",
            [](auto& m) {
                m.SkillType = SkillType::SPEED;
                m.Multiplier = 1.5;
            },
            "{}", R"({"skilltype":1,"multiplier":1.5})"),
        &SkillMultiplier::SkillType, &SkillMultiplier::Multiplier, SkillType::STAMINA, -1.0));
    // The value holds a quote, a real tab and a final backslash. In the expected raw string each
    // of them is two characters, a backslash and its escape letter or sign.
    rows.push_back(Row<RewardTrackPackValues, void>(
        "RewardTrackPackValues", [](auto& m) { m.DailyPack = "a\"b\tc\\"; }, R"({"dailypack":""})",
        R"({"dailypack":"a\"b\tc\\"})"));
    rows.push_back(Row<RewardTrackRequirement, void>(
        "RewardTrackRequirement",
        [](auto& m) {
            m.Identifier = "r";
            m.LevelRequirement = 1;
            m.Type = Enum::Services::RewardTrack::RewardTrackRequirementType::VIEW;
        },
        R"({"identifier":""})", R"({"identifier":"r","levelrequirement":1,"type":1})"));
    return rows;
}

// A fixture name of its own ties the instantiation below to these rows alone, apart from other
// suites that derive from MessageRowTest.
class SharedValueRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(SharedValueRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row's name becomes part of the test name. GoogleTest accepts only letters, digits and
// underscores there and needs the names to be unique, so a new row must follow both rules.
INSTANTIATE_TEST_SUITE_P(SharedValues, SharedValueRowTest, ::testing::ValuesIn(SharedValuesRows()),
                         [](const auto& info) { return info.param.name; });

// ---- validation ----

TEST(SharedValuesTest, RulesReportTheirTextsAndAllRun) {
    const char* rotation = "ColorGradientRotated: 'this.Rotation' is outside range of 0 to 360, or is null";
    // The minimum of 1 applies to the length of the text, so an empty identifier and an absent one
    // give this same message.
    const char* trophyId = "Trophy: 'this.Identifier' is less than minimum of 1, or is null";
    // The message contains a literal [i] and not the element's index, so two bad teams in one pool
    // produce the same text twice.
    const char* botTeam = "BotPool: 'this.BotTeams[i]' is less than minimum of 1, or is null";
    // Each case holds a label, the object to validate and the messages expected from it; an empty
    // list means the object is valid. The rotation cases pin both bounds as inclusive: 0 and 360
    // pass, -0.5 and 360.5 fail.
    const std::vector<RuleCase> cases = {
        {"rotation 0", Made<Shared::ColorGradientRotated>([](auto& m) { m.Rotation = 0; }), {}},
        {"rotation 360", Made<Shared::ColorGradientRotated>([](auto& m) { m.Rotation = 360; }), {}},
        {"rotation -0.5", Made<Shared::ColorGradientRotated>([](auto& m) { m.Rotation = -0.5; }), {rotation}},
        {"rotation 360.5", Made<Shared::ColorGradientRotated>([](auto& m) { m.Rotation = 360.5; }), {rotation}},
        {"default trophy", Made<Trophy>([](auto&) {}), {trophyId}},
        {"trophy without label",
         Made<Trophy>([](auto& m) { m.Label = nullptr; }),
         {trophyId, "Trophy: 'this.Label' is null"}},
        {"trophy with nothing",
         Made<Trophy>([](auto& m) {
             // Breaks four members at once and expects four messages, which shows that one failed
             // rule doesn't stop those after it.
             m.Identifier.reset();
             m.Label = nullptr;
             m.Icon = nullptr;
             m.Effects = nullptr;
         }),
         {trophyId, "Trophy: 'this.Label' is null", "Trophy: 'this.Icon' is null", "Trophy: 'this.Effects' is null"}},
        {"trophy with a null effect",
         Made<Trophy>([](auto& m) {
             m.Identifier = "t";
             // A null effect gives no message, in contrast to a null team in a BotPool, which is
             // reported.
             m.Effects = Vec<std::shared_ptr<Team::TrophyEffect>>({nullptr});
         }),
         {}},
        {"bot pool with an empty and an absent team",
         Made<BotPool>([](auto& m) { m.BotTeams = Vec<Text>({"a", "", std::nullopt}); }),
         {botTeam, botTeam}},
        {"bot pool without teams", Made<BotPool>([](auto&) {}),
         {"BotPool: 'this.BotTeams' is less than minimum of 1, or is null"}},
        {"bot pool with absent teams", Made<BotPool>([](auto& m) { m.BotTeams = nullptr; }),
         {"BotPool: 'this.BotTeams' is less than minimum of 1, or is null"}},
        {"bot pool below skill 0",
         Made<BotPool>([](auto& m) {
             m.Skill = -0.1;
             // One valid team is needed here, or the rule on BotTeams would add a second message.
             m.BotTeams = Vec<Text>({"a"});
         }),
         {"BotPool: 'this.Skill' is less than minimum of 0, or is null"}},
        {"default achievement", Made<PlayerAchievementData>([](auto&) {}),
         {"PlayerAchievementData: 'this.Identifier' is less than minimum of 1, or is null",
          "PlayerAchievementData: 'this.Levels' is less than minimum of 1, or is null"}},
        {"achievement without icon, a null level passes",
         Made<PlayerAchievementData>([](auto& m) {
             m.Identifier = "a";
             m.Icon = nullptr;
             // The array holds one element, and that meets the minimum of 1 even though the
             // element is null.
             m.Levels = Vec<std::shared_ptr<PlayerAchievementLevelData>>({nullptr});
         }),
         {"PlayerAchievementData: 'this.Icon' is null"}},
        {"level with absent multipliers", Made<PlayerAchievementLevelData>([](auto& m) { m.SkillMultipliers = nullptr; }),
         {}},
        {"default requirement", Made<RewardTrackRequirement>([](auto&) {}),
         {"RewardTrackRequirement: 'this.Identifier' is less than minimum of 1, or is null",
          "RewardTrackRequirement: 'this.LevelRequirement' is less than minimum of 1, or is null"}},
        {"requirement at level 1",
         Made<RewardTrackRequirement>([](auto& m) {
             m.Identifier = "x";
             // Level 1 is the lowest accepted value; the default requirement above fails this
             // rule.
             m.LevelRequirement = 1;
         }),
         {}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

// ---- null repair ----

TEST(SharedValuesTest, AssertNoNullMakesAbsentSectionsAndArraysOnly) {
    Trophy trophy;
    // The members are cleared by hand because a default Trophy already has its sections and array,
    // which would leave nothing to repair.
    trophy.Identifier.reset();
    trophy.Label = nullptr;
    trophy.Icon = nullptr;
    trophy.Effects = nullptr;
    trophy.AssertNoNull();
    // ASSERT stops the test here if a pointer is still null, since the checks below dereference
    // them.
    ASSERT_TRUE(trophy.Label && trophy.Icon && trophy.Effects);
    EXPECT_EQ(trophy.Label->Key, "");
    EXPECT_EQ(trophy.Icon->Path, "");
    EXPECT_TRUE(trophy.Effects->empty());
    EXPECT_FALSE(trophy.Identifier) << "a null text stays null";

    auto level = std::make_shared<PlayerAchievementLevelData>();
    level->SkillMultipliers = nullptr;
    PlayerAchievementData achievement;
    achievement.Icon = nullptr;
    // The array shares the level object with the local pointer, so the repair can be observed
    // through level afterwards. The null element comes first to show that the repair goes on past
    // it to the elements behind.
    achievement.Levels = Vec<std::shared_ptr<PlayerAchievementLevelData>>({nullptr, level});
    achievement.AssertNoNull();
    EXPECT_TRUE(achievement.Icon);
    EXPECT_FALSE((*achievement.Levels)[0]) << "elements are not replaced";
    EXPECT_TRUE(level->SkillMultipliers) << "present elements are completed";

    Team::GenericTacticsData tactics;
    tactics.Unlocked = nullptr;
    Club::FacilityFeatureUnlockData facilities;
    facilities.UnlockedFacilities = nullptr;
    BotPool pool;
    pool.BotTeams = nullptr;
    tactics.AssertNoNull();
    facilities.AssertNoNull();
    pool.AssertNoNull();
    EXPECT_TRUE(tactics.Unlocked && facilities.UnlockedFacilities && pool.BotTeams);
}

// ---- writing ----

TEST(SharedValuesTest, WritingEdgeCases) {
    // With both flags on, nulls and default values are written too: the absent key appears as null
    // and the zero members of the range as 0. Without them the same link gives an empty object.
    const SerializationArguments all{true, true};
    Shared::TranslationLink link;
    link.Key.reset();
    EXPECT_EQ(Serializer::Serialize(link), "{}");
    EXPECT_EQ(Serializer::Serialize(link, all), R"({"key":null})");

    Shared::RangeInt range;
    EXPECT_EQ(Serializer::Serialize(range, all), R"({"min":0,"max":0})");

    RewardTrackPackValues pack;
    pack.DailyPack = "say \"hi\"\t";
    EXPECT_EQ(Serializer::Serialize(pack), R"({"dailypack":"say \"hi\"\t"})");

    // Its row in the table expects only the empty array for the same default object; here the zero
    // type and current are written as well.
    Team::GenericTacticsData tactics;
    EXPECT_EQ(Serializer::Serialize(tactics, all), R"({"type":0,"current":0,"unlocked":[]})");
}

}  // namespace
}  // namespace Config
