// The player-generation section: the per-class contract, the four
// pre-filled weight tables (construction, repair, replacement by a read
// array) and the rule forms with their bounds.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/config/config_test_values.h"
#include "network/config/player/generation.h"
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
template <class E>
using Array = common::reflection::Array<E>;
namespace P = Enum::Services::Player;

// A pre-filled table as written: `count` objects, object i holding `before`,
// the key with value i (left out for 0 unless `all`) and `after`, each part
// a list of members without the outer commas.
std::string TableText(int count, const std::string& key, const std::string& before = "",
                      const std::string& after = "", bool all = false) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        std::string members = before;
        if (i || all)
            members += (members.empty() ? "" : ",") + ("\"" + key + "\":" + std::to_string(i));
        if (!after.empty())
            members += (members.empty() ? "" : ",") + after;
        text += (i ? ",{" : "{") + members + "}";
    }
    return text + "]";
}

std::vector<MessageRow> GenerationRows() {
    std::vector<MessageRow> rows;
    rows.push_back(WithPair<PotentialInDifferentPositionValues, double, Array<P::PlayingPosition>>(
        Row<PotentialInDifferentPositionValues, void>(
            "PotentialInDifferentPositionValues",
            [](auto& m) {
                m.DifferentPositionChance = 0.25;
                m.Positions = Vec<P::PlayingPosition>({P::PlayingPosition::CENTER_FORWARD, P::PlayingPosition::GOALKEEPER});
            },
            R"({"positions":[]})", R"({"differentpositionchance":0.25,"positions":[1,10]})"),
        &PotentialInDifferentPositionValues::DifferentPositionChance, &PotentialInDifferentPositionValues::Positions,
        1.0, Array<P::PlayingPosition>()));
    rows.push_back(WithPair<ConfigPlayingPositionWeight, std::uint32_t, P::PlayingPosition>(
        Row<ConfigPlayingPositionWeight, void>(
            "ConfigPlayingPositionWeight",
            [](auto& m) {
                m.Weight = 40;
                m.Position = P::PlayingPosition::WING_BACK;
            },
            "{}", R"({"weight":40,"position":9})"),
        &ConfigPlayingPositionWeight::Weight, &ConfigPlayingPositionWeight::Position, 1u, P::PlayingPosition::DEFAULT));
    rows.push_back(WithPair<ConfigSidePreferenceWeight, double, P::SidePreference>(
        Row<ConfigSidePreferenceWeight, void>(
            "ConfigSidePreferenceWeight",
            [](auto& m) {
                m.Weight = 0.125;
                m.Side = P::SidePreference::BOTH;
            },
            "{}", R"({"weight":0.125,"side":3})"),
        &ConfigSidePreferenceWeight::Weight, &ConfigSidePreferenceWeight::Side, 2.0, P::SidePreference::LEFT));
    rows.push_back(WithPair<ConfigNationalityWeight, std::uint32_t, P::Nationality>(
        Row<ConfigNationalityWeight, void>(
            "ConfigNationalityWeight",
            [](auto& m) {
                m.Weight = 4294967295u;
                m.Nationality = P::Nationality::TAIWAN;
            },
            "{}", R"({"weight":4294967295,"nationality":77})"),
        &ConfigNationalityWeight::Weight, &ConfigNationalityWeight::Nationality, 0u, P::Nationality::JAMAICA));
    rows.push_back(Row<Trait, void>(
        "Trait",
        [](auto& m) {
            m.EffectValue = 1.15;
            m.EffectValueFormatting = Enum::Shared::FormattingValueType::FRACTION;
            m.TraitEffect = P::PlayerTraitEffect::FAVOURITE_FORMATION;
            m.Name->Key = "trait.fast";
            m.Color = "FF0000";
        },
        R"({"name":{"key":""},"color":""})",
        R"({"effectvalue":1.15,"effectvalueformatting":1,"traiteffect":11,"name":{"key":"trait.fast"},"color":"FF0000"})"));
    rows.push_back(WithPair<WeightedTrait, std::int32_t, std::shared_ptr<Trait>>(
        Row<WeightedTrait, void>(
            "WeightedTrait",
            [](auto& m) {
                m.Weight = -2;
                m.Trait->EffectValue = 0.5;
            },
            R"({"trait":{"name":{"key":""},"color":""}})",
            R"({"weight":-2,"trait":{"effectvalue":0.5,"name":{"key":""},"color":""}})"),
        &WeightedTrait::Weight, &WeightedTrait::Trait, 3, std::shared_ptr<Trait>()));
    rows.push_back(Row<TraitTypeLevels, void>(
        "TraitTypeLevels",
        [](auto& m) {
            m.TraitType = P::PlayerTraitType::INJURY;
            m.TraitLevels = Vec<std::shared_ptr<WeightedTrait>>(
                {nullptr, New<WeightedTrait>([](auto& t) { t.Weight = 1; })});
            m.AnalysisLevelRequired = 2;
        },
        R"({"description":{"key":""},"name":{"key":""},"traitlevels":[]})",
        R"({"traittype":4,"description":{"key":""},"name":{"key":""},"traitlevels":[null,)"
        R"({"weight":1,"trait":{"name":{"key":""},"color":""}}],"analysislevelrequired":2})"));
    rows.push_back(Row<PlayerGenerationValues, void>(
        "PlayerGenerationValues",
        [](auto& m) {
            m.LastNameLength->Max = 12;
            m.PotentialInDifferentPositions = Vec<std::shared_ptr<PotentialInDifferentPositionValues>>({nullptr});
            m.StartSkillMaxSnapDist = 2.5;
            m.ChanceSameNationalityAsTeam = 0.6;
            m.PerformanceTraitEffect = 0.1;
            m.AgeRange->Min = 17;
            m.SkillPotential->Max = 99;
            m.WeightedPositions = Vec<std::shared_ptr<ConfigPlayingPositionWeight>>(
                {New<ConfigPlayingPositionWeight>([](auto& w) { w.Position = P::PlayingPosition::GOALKEEPER; }),
                 nullptr});
            m.WeightedSidePreferences = Vec<std::shared_ptr<ConfigSidePreferenceWeight>>({});
            m.WeightedNationalities = Vec<std::shared_ptr<ConfigNationalityWeight>>(
                {New<ConfigNationalityWeight>([](auto& w) { w.Weight = 5; })});
            m.TraitTypeLevelList = Vec<std::shared_ptr<TraitTypeLevels>>(
                {New<TraitTypeLevels>([](auto& t) { t.AnalysisLevelRequired = 1; })});
        },
        R"({"lastnamelength":{},"potentialindifferentpositions":[],"chanceweightposskilldiffmodifier":{"segments":[]},)"
        R"("agerange":{},"startplayerskillstart":{},"filledplayerskillstart":{},"skillpotential":{},)"
        R"("weightedpositions":)" + TableText(11, "position") +
            R"(,"weightedsidepreferences":)" + TableText(4, "side") +
            R"(,"weightednationalities":)" + TableText(78, "nationality") + R"(,"traittypelevellist":)" +
            TableText(6, "traittype", "", R"("description":{"key":""},"name":{"key":""},"traitlevels":[])") + "}",
        R"({"lastnamelength":{"max":12},"potentialindifferentpositions":[null],)"
        R"("chanceweightposskilldiffmodifier":{"segments":[]},"startskillmaxsnapdist":2.5,)"
        R"("chancesamenationalityasteam":0.6,"performancetraiteffect":0.1,"agerange":{"min":17},)"
        R"("startplayerskillstart":{},"filledplayerskillstart":{},"skillpotential":{"max":99},)"
        R"("weightedpositions":[{"position":10},null],"weightedsidepreferences":[],)"
        R"("weightednationalities":[{"weight":5}],"traittypelevellist":[{"description":{"key":""},"name":{"key":""},"traitlevels":[],"analysislevelrequired":1}]})"));
    return rows;
}

class GenerationRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(GenerationRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Generation, GenerationRowTest, ::testing::ValuesIn(GenerationRows()),
                         [](const auto& info) { return info.param.name; });

TEST(GenerationTablesTest, ADefaultSectionListsEveryValueOnceInValueOrder) {
    const std::string all = Written(PlayerGenerationValues(), true);
    EXPECT_NE(all.find(R"("weightedpositions":)" + TableText(11, "position", R"("weight":0)", "", true) + ","),
              std::string::npos)
        << all;
    EXPECT_NE(all.find(R"("weightedsidepreferences":)" + TableText(4, "side", R"("weight":0)", "", true) + ","),
              std::string::npos);
    EXPECT_NE(all.find(R"("weightednationalities":)" + TableText(78, "nationality", R"("weight":0)", "", true) + ","),
              std::string::npos);
    EXPECT_NE(all.find(R"("traittypelevellist":)" +
                       TableText(6, "traittype", "",
                                 R"("description":{"key":""},"name":{"key":""},"traitlevels":[],"analysislevelrequired":0)",
                                 true) +
                       "}"),
              std::string::npos);

    const PlayerGenerationValues fresh;
    EXPECT_NE(fresh.WeightedPositions->at(0), fresh.WeightedPositions->at(1)) << "each slot its own object";
    EXPECT_EQ(fresh.TraitTypeLevelList->at(5)->TraitType, P::PlayerTraitType::FAVOURITE_FORMATION);
    EXPECT_EQ(fresh.WeightedNationalities->at(77)->Nationality, P::Nationality::TAIWAN);
}

TEST(GenerationTablesTest, RepairRefillsAnAbsentTableWithKeyZero) {
    PlayerGenerationValues m;
    m.WeightedPositions = nullptr;
    m.WeightedSidePreferences = nullptr;
    m.WeightedNationalities = nullptr;
    m.TraitTypeLevelList = nullptr;
    m.AssertNoNull();
    auto keys = [](const auto& table, auto key) {
        std::vector<int> seen;
        for (const auto& e : *table) seen.push_back(e ? static_cast<int>((*e).*key) : -1);
        return seen;
    };
    EXPECT_EQ(keys(m.WeightedPositions, &ConfigPlayingPositionWeight::Position), std::vector<int>(11, 0));
    EXPECT_EQ(keys(m.WeightedSidePreferences, &ConfigSidePreferenceWeight::Side), std::vector<int>(4, 0));
    EXPECT_EQ(keys(m.WeightedNationalities, &ConfigNationalityWeight::Nationality), std::vector<int>(78, 0));
    EXPECT_EQ(keys(m.TraitTypeLevelList, &TraitTypeLevels::TraitType), std::vector<int>(6, 0));
    for (const auto& w : *m.WeightedNationalities) EXPECT_EQ(w->Weight, 0u);
    for (const auto& t : *m.TraitTypeLevelList) {
        EXPECT_TRUE(t->Name && t->Description);
        ASSERT_TRUE(t->TraitLevels);
        EXPECT_TRUE(t->TraitLevels->empty());
    }

    PlayerGenerationValues present;
    present.WeightedPositions = Vec<std::shared_ptr<ConfigPlayingPositionWeight>>({nullptr});
    present.AssertNoNull();
    ASSERT_EQ(present.WeightedPositions->size(), 1u) << "a present table of any length stays";
    EXPECT_FALSE(present.WeightedPositions->at(0));
}

TEST(GenerationTablesTest, AReadTableHoldsExactlyItsElementsInItsOrder) {
    const auto read = common::json::Deserializer::Deserialize<PlayerGenerationValues>(
        R"({"weightedpositions":[{"position":5,"weight":3},null,{"position":2}],"weightedsidepreferences":[],)"
        R"("traittypelevellist":[{"traittype":4},{"traittype":0}]})");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->WeightedPositions->size(), 3u);
    EXPECT_EQ(read->WeightedPositions->at(0)->Position, P::PlayingPosition::SIDE_MIDFIELDER);
    EXPECT_EQ(read->WeightedPositions->at(0)->Weight, 3u);
    EXPECT_FALSE(read->WeightedPositions->at(1));
    EXPECT_EQ(read->WeightedPositions->at(2)->Position, P::PlayingPosition::CENTER_ATTACKING_MIDFIELDER);
    EXPECT_TRUE(read->WeightedSidePreferences->empty());
    EXPECT_EQ(read->WeightedNationalities->size(), 78u) << "a table the text leaves out keeps its default";
    ASSERT_EQ(read->TraitTypeLevelList->size(), 2u);
    EXPECT_EQ(read->TraitTypeLevelList->at(0)->TraitType, P::PlayerTraitType::INJURY);
    EXPECT_EQ(read->TraitTypeLevelList->at(1)->TraitType, P::PlayerTraitType::DEVELOPMENT);
}

TEST(GenerationSectionTest, RuleForms) {
    const std::string chance =
        "PlayerGenerationValues: 'this.ChanceSameNationalityAsTeam' is outside range of 0 to 1, or is null";
    const std::string position = "PlayerGenerationValues: 'this.WeightedPositions[i]' is null";
    using G = PlayerGenerationValues;
    const std::vector<RuleCase> cases = {
        {"a default section", Made<G>([](auto&) {}), {}},
        {"chance 0", Made<G>([](auto& m) { m.ChanceSameNationalityAsTeam = 0; }), {}},
        {"chance 1", Made<G>([](auto& m) { m.ChanceSameNationalityAsTeam = 1; }), {}},
        {"chance 1.0000001", Made<G>([](auto& m) { m.ChanceSameNationalityAsTeam = 1.0000001; }), {chance}},
        {"chance -0.0000001", Made<G>([](auto& m) { m.ChanceSameNationalityAsTeam = -0.0000001; }), {chance}},
        {"NaN everywhere", Made<G>([](auto& m) {
             m.ChanceSameNationalityAsTeam = m.StartSkillMaxSnapDist = m.PerformanceTraitEffect = kNaN;
         }),
         {}},
        {"the minimums just below", Made<G>([](auto& m) {
             m.StartSkillMaxSnapDist = -0.001;
             m.PerformanceTraitEffect = -1;
         }),
         {"PlayerGenerationValues: 'this.StartSkillMaxSnapDist' is less than minimum of 0, or is null",
          "PlayerGenerationValues: 'this.PerformanceTraitEffect' is less than minimum of 0, or is null"}},
        {"no potential positions", Made<G>([](auto& m) { m.PotentialInDifferentPositions = nullptr; }),
         {"PlayerGenerationValues: 'this.PotentialInDifferentPositions' is null"}},
        {"an absent potential position entry", Made<G>([](auto& m) {
             m.PotentialInDifferentPositions = Vec<std::shared_ptr<PotentialInDifferentPositionValues>>({nullptr});
         }),
         {}},
        {"a potential chance of 1.5", Made<G>([](auto& m) {
             m.PotentialInDifferentPositions = Vec<std::shared_ptr<PotentialInDifferentPositionValues>>(
                 {New<PotentialInDifferentPositionValues>([](auto& p) { p.DifferentPositionChance = 1.5; })});
         }),
         {"PotentialInDifferentPositionValues: 'this.DifferentPositionChance' is outside range of 0 to 1, or is null"}},
        {"every child absent, in member order", Made<G>([](auto& m) {
             m.LastNameLength = nullptr;
             m.ChanceWeightPosSkillDiffModifier = nullptr;
             m.AgeRange = nullptr;
             m.StartPlayerSkillStart = nullptr;
             m.FilledPlayerSkillStart = nullptr;
             m.SkillPotential = nullptr;
         }),
         {"PlayerGenerationValues: 'this.LastNameLength' is null",
          "PlayerGenerationValues: 'this.ChanceWeightPosSkillDiffModifier' is null",
          "PlayerGenerationValues: 'this.AgeRange' is null", "PlayerGenerationValues: 'this.StartPlayerSkillStart' is null",
          "PlayerGenerationValues: 'this.FilledPlayerSkillStart' is null",
          "PlayerGenerationValues: 'this.SkillPotential' is null"}},
        {"absent tables pass", Made<G>([](auto& m) {
             m.WeightedPositions = nullptr;
             m.WeightedSidePreferences = nullptr;
             m.WeightedNationalities = Vec<std::shared_ptr<ConfigNationalityWeight>>(
                {New<ConfigNationalityWeight>([](auto& w) { w.Weight = 5; })});
             m.TraitTypeLevelList = nullptr;
         }),
         {}},
        {"an absent slot in each table, once per slot", Made<G>([](auto& m) {
             m.WeightedPositions->at(0) = nullptr;
             m.WeightedPositions->at(10) = nullptr;
             m.WeightedSidePreferences->at(1) = nullptr;
             m.WeightedNationalities->at(40) = nullptr;
             m.TraitTypeLevelList->at(5) = nullptr;
         }),
         {position, position, "PlayerGenerationValues: 'this.WeightedSidePreferences[i]' is null",
          "PlayerGenerationValues: 'this.WeightedNationalities[i]' is null",
          "PlayerGenerationValues: 'this.TraitTypeLevelList[i]' is null"}},
        {"a trait type without its texts, through the section", Made<G>([](auto& m) {
             m.TraitTypeLevelList->at(2)->Description = nullptr;
             m.TraitTypeLevelList->at(2)->Name = nullptr;
         }),
         {"TraitTypeLevels: 'this.Description' is null", "TraitTypeLevels: 'this.Name' is null"}},
        {"a weighted trait without its trait", Made<WeightedTrait>([](auto& m) { m.Trait = nullptr; }), {}},
        {"a trait without its name, through the levels", Made<TraitTypeLevels>([](auto& m) {
             m.TraitLevels = Vec<std::shared_ptr<WeightedTrait>>(
                 {nullptr, New<WeightedTrait>([](auto& t) { t.Trait->Name = nullptr; })});
         }),
         {"Trait: 'this.Name' is null"}},
        {"a trait without its colour", Made<Trait>([](auto& m) { m.Color = std::nullopt; }), {}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(GenerationSectionTest, AnEmptyColourIsWrittenAndAnAbsentOneLeftOut) {
    Trait trait;
    trait.Name = nullptr;
    EXPECT_EQ(Written(trait), R"({"color":""})");
    trait.Color = std::nullopt;
    EXPECT_EQ(Written(trait), "{}");
}

}  // namespace
}  // namespace Config