// The special-ability sections: the per-class contract, the pre-filled
// weights, the texts of a default section in order and the rule forms.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/config/config_test_values.h"
#include "network/config/player/special_abilities.h"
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
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using Text = std::optional<std::string>;
namespace P = Enum::Services::Player;

// The outer braces are left out so that a row can add the keys of a derived class after the base
// ones. It is a macro because the compiler joins adjacent string literals but not variables.
#define BASE_ABILITY R"("identifier":"","name":{"key":""},"description":{"key":""},"image":{"path":""},"positions":[])"
// Unlike the ability text this one has its braces, since nothing is ever added to it. Rotation is
// zero by default and so has no key.
#define GRADIENT R"({"colorstart":"","colorend":""})"
// GRADIENT is expanded where LEVEL is used, not here, so both macros must stay defined until the
// last row.
#define LEVEL R"({"name":{"key":""},"gradientleft":)" GRADIENT R"(,"gradientright":)" GRADIENT R"(,"colorborder":""})"
// Both single abilities exist in a default object, each with the full base text, while the two
// arrays start empty. Of the two last braces, one closes the empty-slot ability and the other the
// whole object.
#define DEFINITIONS                                                                                   \
    R"({"matchabilities":[],"skillbonusabilities":[],"ambidextrousability":{)" BASE_ABILITY \
    R"(},"emptyslotability":{)" BASE_ABILITY "}}"

// An ability that passes its base rules.
template <class T>
std::shared_ptr<T> Ability(Text identifier) {
    // The identifier is moved out of this function's own copy through a reference capture, so New
    // has to run the change once and before it returns. One position is enough for the minimum
    // count. An empty identifier can still be passed in to make just that rule fail.
    return New<T>([&](T& m) {
        m.Identifier = std::move(identifier);
        m.Positions = Vec<P::PlayingPosition>({P::PlayingPosition::CENTER_BACK});
    });
}
// Name, gradients and border keep their defaults. The empty border colour of a level passes
// validation, so the multiplier alone decides whether the result is valid.
std::shared_ptr<SpecialAbilityLevelValues> Level(double multiplier) {
    return New<SpecialAbilityLevelValues>([&](auto& m) { m.TriggerChanceMultiplier = multiplier; });
}

// Each row pairs a class with its default JSON and its JSON after a change. The macros serve where
// an ability is left at its default; once a base field is set, the base keys have to be spelled
// out in full.
std::vector<MessageRow> SpecialAbilitiesRows() {
    std::vector<MessageRow> rows;
    rows.push_back(Row<BaseSpecialAbility, void>(
        "BaseSpecialAbility",
        [](auto& m) {
            m.Identifier = "ambidextrous";
            m.Image->Path = "abilities/both.png";
            // DEFAULT is 0 and is still written here, giving [8,0]: zeros are dropped as fields of
            // an object but kept as elements of an array.
            m.Positions = Vec<P::PlayingPosition>({P::PlayingPosition::FULL_BACK, P::PlayingPosition::DEFAULT});
        },
        "{" BASE_ABILITY "}",
        R"({"identifier":"ambidextrous","name":{"key":""},"description":{"key":""},)"
        R"("image":{"path":"abilities/both.png"},"positions":[8,0]})"));
    rows.push_back(Row<MatchSpecialAbility, void>(
        "MatchSpecialAbility",
        [](auto& m) {
            m.Identifier = "wall";
            m.TriggerChance = 0.25;
            // Written as [2,0], in the order given and not sorted. The keys of the derived class
            // follow those of the base class.
            m.SkillsAffected = Vec<P::SkillType>({P::SkillType::STRENGTH, P::SkillType::STAMINA});
            m.SkillBonus = 5;
            m.DurationMinutes = 10.5;
        },
        "{" BASE_ABILITY R"(,"skillsaffected":[]})",
        R"({"identifier":"wall","name":{"key":""},"description":{"key":""},"image":{"path":""},"positions":[],)"
        R"("triggerchance":0.25,"skillsaffected":[2,0],"skillbonus":5,"durationminutes":10.5})"));
    rows.push_back(Row<SkillBonusSpecialAbility, void>(
        "SkillBonusSpecialAbility",
        [](auto& m) {
            m.Identifier = "header";
            m.Skill = P::SkillType::HEADING;
        },
        "{" BASE_ABILITY "}",
        R"({"identifier":"header","name":{"key":""},"description":{"key":""},"image":{"path":""},"positions":[],)"
        R"("skill":19})"));
    rows.push_back(Row<SpecialAbilityDefinitions, void>(
        "SpecialAbilityDefinitions",
        [](auto& m) {
            // The null ability stays in the array as null. The ability after it sets just a skill,
            // so its text is the default base text with "skill":1 added at the end.
            m.MatchAbilities = Vec<std::shared_ptr<MatchSpecialAbility>>({nullptr});
            m.SkillBonusAbilities = Vec<std::shared_ptr<SkillBonusSpecialAbility>>(
                {New<SkillBonusSpecialAbility>([](auto& a) { a.Skill = P::SkillType::SPEED; })});
            // Changing one of the two single abilities must leave the other at its default, which
            // the expected text confirms.
            m.EmptySlotAbility->Identifier = "empty";
        },
        DEFINITIONS,
        R"({"matchabilities":[null],"skillbonusabilities":[{)" BASE_ABILITY R"(,"skill":1}],)"
        R"("ambidextrousability":{)" BASE_ABILITY R"(},"emptyslotability":{"identifier":"empty","name":{"key":""},)"
        R"("description":{"key":""},"image":{"path":""},"positions":[]}})"));
    rows.push_back(WithPair<SpecialAbilityWeight, double, P::SpecialAbilityType>(
        Row<SpecialAbilityWeight, void>(
            "SpecialAbilityWeight",
            [](auto& m) {
                m.Weight = 0.75;
                m.Ability = P::SpecialAbilityType::SKILL_BONUS;
            },
            "{}", R"({"weight":0.75,"ability":3})"),
        &SpecialAbilityWeight::Weight, &SpecialAbilityWeight::Ability, 1.0, P::SpecialAbilityType::EMPTY_SLOT));
    rows.push_back(Row<SpecialAbilityUnlockValues, void>(
        "SpecialAbilityUnlockValues",
        [](auto& m) {
            m.RangeStartDistanceToCurrent = 2;
            m.RangeEndDistanceToPotential = 0.5;
            // The first sub-range has just its upper end set, so it is written as {"max":0.5}
            // without a "min" key.
            m.SlotSubRanges = Vec<std::shared_ptr<ConfigMinMaxFloat>>(
                {New<ConfigMinMaxFloat>([](auto& r) { r.Max = 0.5; }), nullptr});
        },
        R"({"slotsubranges":[]})",
        R"({"rangestartdistancetocurrent":2,"rangeenddistancetopotential":0.5,"slotsubranges":[{"max":0.5},null]})"));
    rows.push_back(Row<SpecialAbilityLevelValues, void>(
        "SpecialAbilityLevelValues",
        [](auto& m) {
            m.Name->Key = "level.gold";
            // Only the right gradient is turned, so "rotation" must show up there and not in the
            // left one. This catches two gradients that share one object.
            m.GradientRight->Rotation = 90;
            m.ColorBorder = "FFD700";
            m.BonusSkillPoints = 3;
            m.TriggerChanceMultiplier = 1;
        },
        LEVEL,
        R"({"name":{"key":"level.gold"},"gradientleft":)" GRADIENT
        R"(,"gradientright":{"colorstart":"","colorend":"","rotation":90},"colorborder":"FFD700",)"
        R"("bonusskillpoints":3,"triggerchancemultiplier":1})"));
    rows.push_back(Row<SpecialAbilityValues, void>(
        "SpecialAbilityValues",
        [](auto& m) {
            // Replaces the four pre-filled weights, so one entry remains. Its ability is 0 and has
            // no key; for the same reason the first entry of the default table is written as {}.
            m.Weights = Vec<std::shared_ptr<SpecialAbilityWeight>>(
                {New<SpecialAbilityWeight>([](auto& w) { w.Weight = 2; })});
            m.BestSkillsToSelectBonusSkillFrom = 3;
            // Just the multiplier is set in the first level, so its other parts are written with
            // their default texts and the zero bonus points are left out.
            m.Levels = Vec<std::shared_ptr<SpecialAbilityLevelValues>>({Level(0.5), nullptr});
        },
        R"({"definitions":)" DEFINITIONS R"(,"weights":[{},{"ability":1},{"ability":2},{"ability":3}],)"
        R"("unlock":{"slotsubranges":[]},"levels":[]})",
        R"({"definitions":)" DEFINITIONS R"(,"weights":[{"weight":2}],"unlock":{"slotsubranges":[]},)"
        R"("bestskillstoselectbonusskillfrom":3,"levels":[{"name":{"key":""},"gradientleft":)" GRADIENT
        R"(,"gradientright":)" GRADIENT R"(,"colorborder":"","triggerchancemultiplier":0.5},null]})"));
    return rows;
}

// A separate fixture type keeps these rows in a suite of their own, apart from others that derive
// from MessageRowTest.
class SpecialAbilitiesRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(SpecialAbilitiesRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row name ends the test name, so a failure points to its class, as in
// SpecialAbilities/SpecialAbilitiesRowTest.FollowsTheContract/SpecialAbilityWeight. Two rows with
// the same name would be refused by GoogleTest.
INSTANTIATE_TEST_SUITE_P(SpecialAbilities, SpecialAbilitiesRowTest, ::testing::ValuesIn(SpecialAbilitiesRows()),
                         [](const auto& info) { return info.param.name; });

// The minimum of 1 applies to the length of the identifier here and to the number of entries for
// the positions, so an empty value fails just as null does.
const std::string kIdentifier = "BaseSpecialAbility: 'this.Identifier' is less than minimum of 1, or is null";
const std::string kPositions = "BaseSpecialAbility: 'this.Positions' is less than minimum of 1, or is null";
const std::string kBest =
    "SpecialAbilityValues: 'this.BestSkillsToSelectBonusSkillFrom' is less than minimum of 1, or is null";
const std::string kLevels = "SpecialAbilityValues: 'this.Levels' is less than minimum of 1, or is null";
const std::string kMultiplier =
    "SpecialAbilityLevelValues: 'this.TriggerChanceMultiplier' is outside range of 0 to 1, or is null";

TEST(SpecialAbilitySectionsTest, TheWeightsTable) {
    const SpecialAbilityValues fresh;
    ASSERT_EQ(fresh.Weights->size(), 4u);
    // In a fresh table the ability number equals the index, 0 to 3, which matches the default JSON
    // row above.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<int>(fresh.Weights->at(i)->Ability), i);

    SpecialAbilityValues repaired;
    repaired.Weights = nullptr;
    // The repair brings back four entries, but each has ability EMPTY_SLOT and weight 0. The
    // numbering of a fresh table is lost, so code that relies on one entry per ability cannot use
    // a repaired one.
    repaired.AssertNoNull();
    ASSERT_EQ(repaired.Weights->size(), 4u);
    for (const auto& w : *repaired.Weights) {
        EXPECT_EQ(w->Ability, P::SpecialAbilityType::EMPTY_SLOT);
        EXPECT_EQ(w->Weight, 0.0);
    }
    SpecialAbilityValues shorter;
    // Three entries are not topped up to four, because the repair acts on a null array and not on
    // a short one.
    shorter.Weights->pop_back();
    shorter.AssertNoNull();
    EXPECT_EQ(shorter.Weights->size(), 3u) << "a present table of any length stays";
}

TEST(SpecialAbilitySectionsTest, RuleForms) {
    // Starts from a section that meets each rule and applies the case's change last, so the change
    // can override or remove whatever was set. The texts a case expects then come from its own
    // change alone. The change is copied into the inner lambda and so outlives this call.
    auto valid = [](std::function<void(SpecialAbilityValues&)> change) {
        return Made<SpecialAbilityValues>([change](auto& m) {
            // Default abilities have no identifier and no positions and would fail, so both are
            // replaced by valid ones.
            m.Definitions->AmbidextrousAbility = Ability<BaseSpecialAbility>("both");
            m.Definitions->EmptySlotAbility = Ability<BaseSpecialAbility>("empty");
            m.BestSkillsToSelectBonusSkillFrom = 1;
            // One level with multiplier 0, the lowest value in range, satisfies both the count and
            // the multiplier rule.
            m.Levels = Vec<std::shared_ptr<SpecialAbilityLevelValues>>({Level(0)});
            change(m);
        });
    };
    // The default section gives two texts for each of the two single abilities, then kBest and
    // kLevels: 2 + 2 + 1 + 1 = 6. Its empty unlock values and zero weights report nothing. Null
    // weights, as an array or as an entry, are also passed over, while null levels read like an
    // empty array.
    const std::vector<RuleCase> cases = {
        {"a default section: six texts", Made<SpecialAbilityValues>([](auto&) {}),
         {kIdentifier, kPositions, kIdentifier, kPositions, kBest, kLevels}},
        {"a valid section", valid([](auto&) {}), {}},
        {"no definitions, no unlock values", valid([](auto& m) {
             // Once the definitions are gone, their abilities are not visited, so the section
             // reports the two missing parts and nothing below them.
             m.Definitions = nullptr;
             m.Unlock = nullptr;
         }),
         {"SpecialAbilityValues: 'this.Definitions' is null", "SpecialAbilityValues: 'this.Unlock' is null"}},
        {"no weights, absent weights", valid([](auto& m) { m.Weights = nullptr; }), {}},
        {"an absent weight", valid([](auto& m) { m.Weights->at(1) = nullptr; }), {}},
        {"no levels", valid([](auto& m) { m.Levels = nullptr; }), {kLevels}},
        {"an absent level passes the count", valid([](auto& m) { m.Levels->at(0) = nullptr; }), {}},
        {"multipliers 1, 1.0001, -0.0001 and NaN", valid([](auto& m) {
             // 1 is inside the range, 1.0001 and -0.0001 lie just outside at either end, and NaN
             // passes. Four levels therefore give two texts.
             m.Levels = Vec<std::shared_ptr<SpecialAbilityLevelValues>>({Level(1), Level(1.0001), Level(-0.0001), Level(kNaN)});
         }),
         {kMultiplier, kMultiplier}},
        {"a level without its looks", valid([](auto& m) {
             // The name and both gradients are each required, unlike the border colour, which is
             // left empty here without a text.
             m.Levels->at(0)->Name = nullptr;
             m.Levels->at(0)->GradientLeft = nullptr;
             m.Levels->at(0)->GradientRight = nullptr;
         }),
         {"SpecialAbilityLevelValues: 'this.Name' is null", "SpecialAbilityLevelValues: 'this.GradientLeft' is null",
          "SpecialAbilityLevelValues: 'this.GradientRight' is null"}},
        {"no ambidextrous or empty-slot ability", valid([](auto& m) {
             // Each part of the definitions may be null. An ability that is present but left at
             // its default fails, so null is the way to have none.
             m.Definitions->AmbidextrousAbility = nullptr;
             m.Definitions->EmptySlotAbility = nullptr;
             m.Definitions->MatchAbilities = nullptr;
             m.Definitions->SkillBonusAbilities = nullptr;
         }),
         {}},
        {"abilities in the arrays, absent ones passed over", valid([](auto& m) {
             // The null entry is passed over, "m" passes, and the third ability breaks both of its
             // own rules: 1.5 is above 1 and -1 is below 0.
             m.Definitions->MatchAbilities = Vec<std::shared_ptr<MatchSpecialAbility>>(
                 {nullptr, Ability<MatchSpecialAbility>("m"), New<MatchSpecialAbility>([](auto& a) {
                      a.Identifier = "n";
                      // The position satisfies the base rule, so only the texts for the chance and
                      // the bonus are left for this ability.
                      a.Positions->push_back(P::PlayingPosition::GOALKEEPER);
                      a.TriggerChance = 1.5;
                      a.SkillBonus = -1;
                  })});
             // The empty identifier is reported under BaseSpecialAbility although the object is a
             // SkillBonusSpecialAbility: a text carries the name of the class that holds the rule.
             m.Definitions->SkillBonusAbilities =
                 Vec<std::shared_ptr<SkillBonusSpecialAbility>>({Ability<SkillBonusSpecialAbility>(""), nullptr});
         }),
         {"MatchSpecialAbility: 'this.TriggerChance' is outside range of 0 to 1, or is null",
          "MatchSpecialAbility: 'this.SkillBonus' is less than minimum of 0, or is null", kIdentifier}},
        {"an ability without its links", Made<BaseSpecialAbility>([](auto& m) {
             // A valid identifier keeps kIdentifier out of the list. The three links must be
             // present, and null positions give the same text as an empty array.
             m.Identifier = "x";
             m.Name = nullptr;
             m.Description = nullptr;
             m.Image = nullptr;
             m.Positions = nullptr;
         }),
         {"BaseSpecialAbility: 'this.Name' is null", "BaseSpecialAbility: 'this.Description' is null",
          "BaseSpecialAbility: 'this.Image' is null", kPositions}},
        {"trigger chance and bonus of NaN", Made<MatchSpecialAbility>([](auto& m) {
             m.Identifier = "t";
             m.Positions->push_back(P::PlayingPosition::DEFAULT);
             // NaN passes the range rule for the chance as well as the plain minimum for the
             // bonus.
             m.TriggerChance = kNaN;
             m.SkillBonus = kNaN;
         }),
         {}},

        {"a default unlock", Made<SpecialAbilityUnlockValues>([](auto&) {}), {}},
        {"no sub-ranges", Made<SpecialAbilityUnlockValues>([](auto& m) { m.SlotSubRanges = nullptr; }), {}},
        {"an absent sub-range and negative distances", Made<SpecialAbilityUnlockValues>([](auto& m) {
             m.RangeStartDistanceToCurrent = -1;
             m.RangeEndDistanceToPotential = -0.5;
             // A null sub-range is reported, whereas a null weight or level is not. The default
             // sub-range after it adds no text, and a null array as a whole passes too.
             m.SlotSubRanges = Vec<std::shared_ptr<ConfigMinMaxFloat>>({nullptr, std::make_shared<ConfigMinMaxFloat>()});
         }),
         {"SpecialAbilityUnlockValues: 'this.RangeStartDistanceToCurrent' is less than minimum of 0, or is null",
          "SpecialAbilityUnlockValues: 'this.RangeEndDistanceToPotential' is less than minimum of 0, or is null",
          "SpecialAbilityUnlockValues: 'this.SlotSubRanges[i]' is null"}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

// Shows that repair can make valid definitions invalid. Validate has to run before AssertNoNull,
// since the null ability that passes is replaced by a default one that does not.
TEST(SpecialAbilitySectionsTest, ARepairedAmbidextrousAbilityIsADefaultOneThatFails) {
    SpecialAbilityDefinitions definitions;
    definitions.AmbidextrousAbility = nullptr;
    // The empty-slot ability is made valid so that the two texts at the end can come from the
    // repaired ability alone.
    definitions.EmptySlotAbility = Ability<BaseSpecialAbility>("empty");
    EXPECT_TRUE(definitions.Validate());
    definitions.AssertNoNull();
    // Stops the test if the repair left the pointer null, as the next line follows it.
    ASSERT_TRUE(definitions.AmbidextrousAbility);
    EXPECT_EQ(definitions.AmbidextrousAbility->GetClassDesc().Name(), "BaseSpecialAbility");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(ValidationTexts(definitions), (std::vector<std::string>{kIdentifier, kPositions}));
}

}  // namespace
}  // namespace Config

#undef BASE_ABILITY
#undef GRADIENT
#undef LEVEL
#undef DEFINITIONS
