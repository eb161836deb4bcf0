// The booster and training sections and the weighted entries: the per-class
// contract, the pre-filled tables (own objects, repair with key 0) and the
// rule forms.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/config/card/card_kinds.h"
#include "network/config/card/card_test_support.h"
#include "network/config/config_test_values.h"
#include "network/config/player/skills.h"
#include "network/config/values/shared_values.h"
#include "testing/messages/message_checks.h"

namespace Config {
namespace {

using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::New;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
template <class E>
using Array = common::reflection::Array<E>;
namespace I = Enum::Services::InventoryItem;

#define TARGETS R"([{"type":1},{"type":2}])"
#define VALUES R"([{"rarity":1,"weightedvalues":[]},{"rarity":2,"weightedvalues":[]},{"rarity":3,"weightedvalues":[]}])"
#define TARGET_DATA R"("energycost":{},"numberofplayersaffected":{})"

// A weighted entry's row: weight and item, and its pair.
template <class T, class S>
MessageRow Weighted(std::string name, S T::*second, S value, std::string written, S other) {
    return WithPair<T, std::uint32_t, S>(Row<T, void>(
                                             std::move(name),
                                             [=](T& m) {
                                                 m.Weight = 7;
                                                 m.*second = value;
                                             },
                                             "{}", R"({"weight":7,)" + written + "}"),
                                         &T::Weight, second, 1u, other);
}

std::string TrainingTypes() {
    std::string text = R"([{"type":1})";
    for (int t = 100; t <= 119; ++t) text += R"(,{"type":)" + std::to_string(t) + "}";
    return text + "]";
}

std::vector<MessageRow> CardKindsRows() {
    std::vector<MessageRow> rows;
    rows.push_back(Weighted<WeightedCardType>("WeightedCardType", &WeightedCardType::Type, I::CardType::DRAFT,
                                              R"("type":6)", I::CardType::DEFAULT));
    rows.push_back(Weighted<WeightedMatchCardType>("WeightedMatchCardType", &WeightedMatchCardType::Type,
                                                   I::MatchCardType::GOLAZO, R"("type":105)", I::MatchCardType::BRICK_WALL));
    rows.push_back(Weighted<WeightedDraftCardType>("WeightedDraftCardType", &WeightedDraftCardType::Type,
                                                   static_cast<I::DraftCardType>(4), R"("type":4)",
                                                   I::DraftCardType::DEFAULT));
    rows.push_back(Weighted<WeightedBoosterCardType>("WeightedBoosterCardType", &WeightedBoosterCardType::Type,
                                                     I::BoosterCardType::HEALING, R"("type":3)",
                                                     I::BoosterCardType::ENERGY));
    rows.push_back(Weighted<WeightedBoosterTargetType>("WeightedBoosterTargetType", &WeightedBoosterTargetType::Type,
                                                       I::BoosterCardTargetType::PLAYER, R"("type":2)",
                                                       I::BoosterCardTargetType::TEAM));
    rows.push_back(Weighted<WeightedTrainingCardType>("WeightedTrainingCardType", &WeightedTrainingCardType::Type,
                                                      I::TrainingCardType::HEADING, R"("type":119)",
                                                      I::TrainingCardType::BASIC));
    rows.push_back(Weighted<WeightedBoosterCardValue>("WeightedBoosterCardValue", &WeightedBoosterCardValue::Value, 0.15,
                                                      R"("value":0.15)", -1.0));
    rows.push_back(WithPair<RarityBoosterCardValues, I::CardRarity, Array<std::shared_ptr<WeightedBoosterCardValue>>>(
        Row<RarityBoosterCardValues, void>(
            "RarityBoosterCardValues",
            [](auto& m) {
                m.Rarity = I::CardRarity::EPIC;
                m.WeightedValues = Vec<std::shared_ptr<WeightedBoosterCardValue>>(
                    {New<WeightedBoosterCardValue>([](auto& v) { v.Value = 0.5; }), nullptr});
            },
            R"({"weightedvalues":[]})", R"({"rarity":3,"weightedvalues":[{"value":0.5},null]})"),
        &RarityBoosterCardValues::Rarity, &RarityBoosterCardValues::WeightedValues, I::CardRarity::COMMON,
        Array<std::shared_ptr<WeightedBoosterCardValue>>()));
    rows.push_back(WithPair<TeamBoostValues, double, double>(
        Row<TeamBoostValues, void>(
            "TeamBoostValues",
            [](auto& m) {
                m.CardBaseValue = 0.2;
                m.ValueEffectiveness = 1.5;
            },
            "{}", R"({"cardbasevalue":0.2,"valueeffectiveness":1.5})"),
        &TeamBoostValues::CardBaseValue, &TeamBoostValues::ValueEffectiveness, 1.0, 0.0));
    rows.push_back(Row<BoosterCardValues, void>(
        "BoosterCardValues",
        [](auto& m) {
            m.WeightedBoosterCardTypes->at(0)->Weight = 5;
            m.EnergyCardTargets = Vec<std::shared_ptr<WeightedBoosterTargetType>>({nullptr});
            m.MoraleCardValues->at(1)->WeightedValues->push_back(std::make_shared<WeightedBoosterCardValue>());
            m.HealingCardValues = Vec<std::shared_ptr<RarityBoosterCardValues>>({});
            m.HealingTeamBoost->ValueEffectiveness = 2;
        },
        R"({"weightedboostercardtypes":[{"type":1},{"type":2},{"type":3}],"energycardtargets":)" TARGETS
        R"(,"moralecardtargets":)" TARGETS R"(,"healingcardtargets":)" TARGETS R"(,"energycardvalues":)" VALUES
        R"(,"moralecardvalues":)" VALUES R"(,"healingcardvalues":)" VALUES
        R"(,"resourceteamboost":{},"healingteamboost":{}})",
        R"({"weightedboostercardtypes":[{"weight":5,"type":1},{"type":2},{"type":3}],"energycardtargets":[null],)"
        R"("moralecardtargets":)" TARGETS R"(,"healingcardtargets":)" TARGETS R"(,"energycardvalues":)" VALUES
        R"(,"moralecardvalues":[{"rarity":1,"weightedvalues":[]},{"rarity":2,"weightedvalues":[{}]},)"
        R"({"rarity":3,"weightedvalues":[]}],"healingcardvalues":[],"resourceteamboost":{},)"
        R"("healingteamboost":{"valueeffectiveness":2}})"));
    rows.push_back(Row<InventoryItem::TrainingCardTargetTypeData, void>(
        "TrainingCardTargetTypeData",
        [](auto& m) {
            m.Target = I::TrainingCardTargetType::TEAM_JUNIORS;
            m.EnergyCost->Min = 0.05;
            m.EnergyCost->Max = 0.1;
            m.NumberOfPlayersAffected->Max = 11;
        },
        "{" TARGET_DATA "}",
        R"({"target":3,"energycost":{"min":0.05,"max":0.1},"numberofplayersaffected":{"max":11}})"));
    rows.push_back(Row<TrainingCardValues, void>(
        "TrainingCardValues",
        [](auto& m) {
            m.WeightedTrainingCardTypes->resize(1);
            m.TrainingCardTargetTypes->at(0) = nullptr;
            m.BasicTrainingCard = "basic_training";
        },
        R"({"weightedtrainingcardtypes":)" + TrainingTypes() +
            R"(,"trainingcardtargettypes":[{)" TARGET_DATA R"(},{"target":1,)" TARGET_DATA R"(},{"target":2,)" TARGET_DATA
            R"(},{"target":3,)" TARGET_DATA R"(}],"basictrainingcard":""})",
        R"({"weightedtrainingcardtypes":[{"type":1}],"trainingcardtargettypes":[null,{"target":1,)" TARGET_DATA
        R"(},{"target":2,)" TARGET_DATA R"(},{"target":3,)" TARGET_DATA R"(}],"basictrainingcard":"basic_training"})"));
    return rows;
}

class CardKindsRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(CardKindsRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

INSTANTIATE_TEST_SUITE_P(CardKinds, CardKindsRowTest, ::testing::ValuesIn(CardKindsRows()),
                         [](const auto& info) { return info.param.name; });

using test_support::Keys;

TEST(CardKindsTablesTest, EachEntryIsItsOwnObjectAndRepairRefillsWithKeyZero) {
    BoosterCardValues booster;
    EXPECT_NE(booster.EnergyCardValues, booster.MoraleCardValues);
    EXPECT_NE(booster.EnergyCardValues->at(0), booster.MoraleCardValues->at(0));
    EXPECT_NE(booster.EnergyCardValues->at(0)->WeightedValues, booster.HealingCardValues->at(0)->WeightedValues);
    EXPECT_NE(booster.EnergyCardTargets->at(1), booster.HealingCardTargets->at(1));
    booster.EnergyCardValues->at(0)->Rarity = I::CardRarity::EPIC;
    booster.EnergyCardValues->at(0)->WeightedValues->push_back(std::make_shared<WeightedBoosterCardValue>());
    booster.EnergyCardTargets->at(0)->Weight = 9;
    EXPECT_EQ(Keys(booster.MoraleCardValues, &RarityBoosterCardValues::Rarity), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(booster.MoraleCardValues->at(0)->WeightedValues->empty());
    EXPECT_TRUE(booster.HealingCardValues->at(0)->WeightedValues->empty());
    EXPECT_EQ(booster.MoraleCardTargets->at(0)->Weight, 0u);

    BoosterCardValues repaired;
    repaired.WeightedBoosterCardTypes = nullptr;
    repaired.EnergyCardTargets = nullptr;
    repaired.MoraleCardTargets = nullptr;
    repaired.HealingCardTargets = nullptr;
    repaired.EnergyCardValues = nullptr;
    repaired.MoraleCardValues = nullptr;
    repaired.HealingCardValues = nullptr;
    repaired.ResourceTeamBoost = nullptr;
    repaired.HealingTeamBoost = nullptr;
    repaired.AssertNoNull();
    EXPECT_EQ(Keys(repaired.WeightedBoosterCardTypes, &WeightedBoosterCardType::Type), std::vector<int>(3, 0));
    for (const auto* targets : {&repaired.EnergyCardTargets, &repaired.MoraleCardTargets, &repaired.HealingCardTargets})
        EXPECT_EQ(Keys(*targets, &WeightedBoosterTargetType::Type), std::vector<int>(2, 0));
    for (const auto* values : {&repaired.EnergyCardValues, &repaired.MoraleCardValues, &repaired.HealingCardValues}) {
        EXPECT_EQ(Keys(*values, &RarityBoosterCardValues::Rarity), std::vector<int>(3, 0));
        for (const auto& v : **values) EXPECT_TRUE(v->WeightedValues && v->WeightedValues->empty());
    }
    EXPECT_NE(repaired.EnergyCardValues->at(0), repaired.EnergyCardValues->at(1));
    EXPECT_TRUE(repaired.ResourceTeamBoost && repaired.HealingTeamBoost);

    TrainingCardValues training;
    std::vector<int> types{1};
    for (int t = 100; t <= 119; ++t) types.push_back(t);
    EXPECT_EQ(Keys(training.WeightedTrainingCardTypes, &WeightedTrainingCardType::Type), types);
    EXPECT_EQ(Keys(training.TrainingCardTargetTypes, &InventoryItem::TrainingCardTargetTypeData::Target),
              (std::vector<int>{0, 1, 2, 3}));
    training.WeightedTrainingCardTypes = nullptr;
    training.TrainingCardTargetTypes = nullptr;
    training.BasicTrainingCard = std::nullopt;
    training.AssertNoNull();
    EXPECT_EQ(Keys(training.WeightedTrainingCardTypes, &WeightedTrainingCardType::Type), std::vector<int>(21, 0));
    EXPECT_EQ(Keys(training.TrainingCardTargetTypes, &InventoryItem::TrainingCardTargetTypeData::Target),
              std::vector<int>(4, 0));
    for (const auto& t : *training.TrainingCardTargetTypes) EXPECT_TRUE(t->EnergyCost && t->NumberOfPlayersAffected);
    EXPECT_FALSE(training.BasicTrainingCard) << "an absent text stays absent";

    InventoryItem::TrainingCardTargetTypeData data;
    data.EnergyCost = nullptr;
    data.NumberOfPlayersAffected = nullptr;
    data.AssertNoNull();
    EXPECT_TRUE(data.EnergyCost && data.NumberOfPlayersAffected);
}

TEST(CardKindsSectionsTest, RuleForms) {
    const std::string values = "RarityBoosterCardValues: 'this.WeightedValues' is less than minimum of 1, or is null";
    const std::string value = "RarityBoosterCardValues: 'this.WeightedValues[i]' is null";
    const std::string base = "TeamBoostValues: 'this.CardBaseValue' is less than minimum of 0, or is null";
    const std::string effectiveness = "TeamBoostValues: 'this.ValueEffectiveness' is less than minimum of 0, or is null";
    auto boost = [](double baseValue, double effect) {
        return Made<TeamBoostValues>([=](auto& m) {
            m.CardBaseValue = baseValue;
            m.ValueEffectiveness = effect;
        });
    };
    // A booster section whose value tables all hold one value.
    auto booster = [](std::function<void(BoosterCardValues&)> change) {
        return Made<BoosterCardValues>([change](auto& m) {
            for (const auto& table : {m.EnergyCardValues, m.MoraleCardValues, m.HealingCardValues})
                for (const auto& v : *table) v->WeightedValues->push_back(std::make_shared<WeightedBoosterCardValue>());
            change(m);
        });
    };
    const std::vector<RuleCase> cases = {
        {"a default booster section: nine texts, energy, morale, healing", Made<BoosterCardValues>([](auto&) {}),
         std::vector<std::string>(9, values)},
        {"a booster section with every value table filled", booster([](auto&) {}), {}},
        {"absent tables are not reported", booster([](auto& m) {
             m.WeightedBoosterCardTypes = nullptr;
             m.EnergyCardTargets = m.MoraleCardTargets = m.HealingCardTargets = nullptr;
             m.EnergyCardValues = m.MoraleCardValues = m.HealingCardValues = nullptr;
             m.ResourceTeamBoost = m.HealingTeamBoost = nullptr;
         }),
         {}},
        {"absent entries, once each, in member order", booster([](auto& m) {
             m.WeightedBoosterCardTypes->at(0) = m.WeightedBoosterCardTypes->at(2) = nullptr;
             m.EnergyCardTargets->at(1) = nullptr;
             m.MoraleCardTargets->at(0) = nullptr;
             m.HealingCardTargets->at(0) = nullptr;
             m.EnergyCardValues->at(2) = nullptr;
             m.MoraleCardValues->at(0) = nullptr;
             m.HealingCardValues->at(1) = nullptr;
         }),
         {"BoosterCardValues: 'this.WeightedBoosterCardTypes[i]' is null",
          "BoosterCardValues: 'this.WeightedBoosterCardTypes[i]' is null",
          "BoosterCardValues: 'this.EnergyCardTargets[i]' is null", "BoosterCardValues: 'this.MoraleCardTargets[i]' is null",
          "BoosterCardValues: 'this.HealingCardTargets[i]' is null", "BoosterCardValues: 'this.EnergyCardValues[i]' is null",
          "BoosterCardValues: 'this.MoraleCardValues[i]' is null",
          "BoosterCardValues: 'this.HealingCardValues[i]' is null"}},
        {"team boosts through the section", booster([](auto& m) {
             m.ResourceTeamBoost->CardBaseValue = -1;
             m.HealingTeamBoost->ValueEffectiveness = -1;
         }),
         {base, effectiveness}},
        {"no weighted values: the count text only",
         Made<RarityBoosterCardValues>([](auto& m) { m.WeightedValues = nullptr; }), {values}},
        {"two absent weighted values", Made<RarityBoosterCardValues>([](auto& m) {
             m.WeightedValues = Vec<std::shared_ptr<WeightedBoosterCardValue>>({nullptr, nullptr});
         }),
         {value, value}},
        {"team boost 0 and 0", boost(0, 0), {}},
        {"team boost just below 0", boost(-1e-9, 0), {base}},
        {"team boost both below", boost(-1, -0.5), {base, effectiveness}},
        {"team boost of NaN", boost(kNaN, kNaN), {}},
        {"a default training section", Made<TrainingCardValues>([](auto&) {}), {}},
        {"absent target types are passed over", Made<TrainingCardValues>([](auto& m) {
             m.TrainingCardTargetTypes->at(0) = m.TrainingCardTargetTypes->at(3) = nullptr;
             m.BasicTrainingCard = std::nullopt;
         }),
         {}},
        {"no target types", Made<TrainingCardValues>([](auto& m) { m.TrainingCardTargetTypes = nullptr; }), {}},
        {"absent training types", Made<TrainingCardValues>([](auto& m) {
             m.WeightedTrainingCardTypes->at(5) = nullptr;
             m.WeightedTrainingCardTypes->at(20) = nullptr;
         }),
         {"TrainingCardValues: 'this.WeightedTrainingCardTypes[i]' is null",
          "TrainingCardValues: 'this.WeightedTrainingCardTypes[i]' is null"}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(CardKindsSectionsTest, WritingAWeightedValueWithOneMemberSet) {
    WeightedBoosterCardValue entry;
    EXPECT_EQ(Written(entry), "{}");
    EXPECT_EQ(Written(entry, true), R"({"weight":0,"value":0})");
    entry.Value = 0.5;
    EXPECT_EQ(Written(entry), R"({"value":0.5})");
    entry.Value = 0;
    entry.Weight = 3;
    EXPECT_EQ(Written(entry), R"({"weight":3})");
}

TEST(CardKindsSectionsTest, TheBasicTrainingCardIsWrittenThroughTheTextEncoder) {
    TrainingCardValues training;
    training.WeightedTrainingCardTypes = nullptr;
    training.TrainingCardTargetTypes = nullptr;
    training.BasicTrainingCard = "a\"b\\c\td\x01";
    EXPECT_EQ(Written(training), R"({"basictrainingcard":"a\"b\\c\td\u0001"})");
    training.BasicTrainingCard = std::nullopt;
    EXPECT_EQ(Written(training), "{}");
    EXPECT_EQ(Written(training, true),
              R"({"weightedtrainingcardtypes":null,"trainingcardtargettypes":null,"basictrainingcard":null})");
}

}  // namespace
}  // namespace Config

#undef TARGETS
#undef VALUES
#undef TARGET_DATA
