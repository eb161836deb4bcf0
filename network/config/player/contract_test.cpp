// The contract, salary and value sections: the per-class contract, the rule
// forms member by member, and repair of sections read with nulls.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/config/config_test_values.h"
#include "network/config/player/contract.h"
#include "network/config/values/curves.h"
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
using Position = Enum::Services::Player::PlayingPosition;
using Seasons = std::shared_ptr<PlayerContractSeasonValues>;
using Multipliers = std::shared_ptr<PlayingPositionSalaryMultiplier>;

// The lambda captures both arguments by reference, so it has to run before Season returns. The
// seasons argument is unsigned and the modifier a double, so a call such as Season(1, 1) passes a
// whole number that is stored as 1.0 and appears in the JSON as plain 1.
Seasons Season(std::uint32_t seasons, double modifier) {
    return New<PlayerContractSeasonValues>([&](auto& m) {
        m.DurationSeasons = seasons;
        m.ContractCostModifier = modifier;
    });
}

// Each row pairs a function that fills an object with two JSON texts: one for the untouched object
// and one for the filled one. Keys are the member names in lower case, in a fixed order, so
// adding, renaming or moving a member means changing the text here too. In the first text plain
// numbers are left out, while sub-objects and lists still show as {} and [].
std::vector<MessageRow> ContractRows() {
    std::vector<MessageRow> rows;
    // The pair handed over with the two member pointers, 5 and 2.0, differs from the 3 and 0.85
    // set in the lambda, so a mix-up between the two sets of values would show.
    rows.push_back(WithPair<PlayerContractSeasonValues, std::uint32_t, double>(
        Row<PlayerContractSeasonValues, void>(
            "PlayerContractSeasonValues",
            [](auto& m) {
                m.DurationSeasons = 3;
                m.ContractCostModifier = 0.85;
            },
            "{}", R"({"durationseasons":3,"contractcostmodifier":0.85})"),
        &PlayerContractSeasonValues::DurationSeasons, &PlayerContractSeasonValues::ContractCostModifier, 5u, 2.0));
    rows.push_back(Row<PlayerContractValues, void>(
        "PlayerContractValues",
        [](auto& m) {
            m.DefaultContractDurationDays->Min = 7;
            m.DefaultContractDurationDays->Max = 21;
            // The null sits between two real options to pin its place: the text must hold null as
            // the second of three elements, neither dropped nor moved to the end.
            m.RenewContractDurations = Vec<Seasons>({Season(1, 1), nullptr, Season(3, 0.9)});
            m.RenewContractDurationSeasonsDefault = 2;
            m.RenewContractThresholdDays = 14;
            m.ReleaseRefundRate = 0.5;
            m.JuniorReleaseCost = 250;
            m.TrialContractDurationDays = 3;
            m.TrialContractSkillModifier = -0.1;
            m.MatchStartAmount = 20;
            m.MatchRefillAmount = 10;
            // This is the largest 32-bit unsigned value. If it went through a signed 32-bit
            // integer on the way to the text, it would come out as -1 instead of 4294967295.
            m.MatchRefillCost = 4294967295u;
        },
        R"({"defaultcontractdurationdays":{},"renewcontractdurations":[]})",
        R"({"defaultcontractdurationdays":{"min":7,"max":21},"renewcontractdurations":[)"
        R"({"durationseasons":1,"contractcostmodifier":1},null,{"durationseasons":3,"contractcostmodifier":0.9}],)"
        R"("renewcontractdurationseasonsdefault":2,"renewcontractthresholddays":14,"releaserefundrate":0.5,)"
        R"("juniorreleasecost":250,"trialcontractdurationdays":3,"trialcontractskillmodifier":-0.1,)"
        R"("matchstartamount":20,"matchrefillamount":10,"matchrefillcost":4294967295})"));
    rows.push_back(WithPair<PlayingPositionSalaryMultiplier, Position, double>(
        Row<PlayingPositionSalaryMultiplier, void>(
            "PlayingPositionSalaryMultiplier",
            [](auto& m) {
                // An enum member is written as its number, here 10, not as the enumerator's name.
                // Renumbering the enum would therefore change the text and break this row.
                m.PlayingPosition = Position::GOALKEEPER;
                m.Multiplier = 1.25;
            },
            "{}", R"({"playingposition":10,"multiplier":1.25})"),
        &PlayingPositionSalaryMultiplier::PlayingPosition, &PlayingPositionSalaryMultiplier::Multiplier,
        Position::CENTER_BACK, 0.5));
    rows.push_back(Row<SineAndLinearFunction, void>(
        "SineAndLinearFunction",
        [](auto& m) {
            m.ClampX->Min = 16;
            m.ClampX->Max = 38;
            m.SineCenter = 27;
            m.SineAmplitude = 0.4;
            m.SineLength = 6.5;
            m.LinearCoefficient = -0.01;
            m.ConstantBase = 0.6;
        },
        R"({"clampx":{}})",
        R"({"clampx":{"min":16,"max":38},"sinecenter":27,"sineamplitude":0.4,"sinelength":6.5,)"
        R"("linearcoefficient":-0.01,"constantbase":0.6})"));
    rows.push_back(Row<SalaryValues, void>(
        "SalaryValues",
        [](auto& m) {
            m.SalaryCoefficient = 1.07;
            m.SalaryMultiplier = 2;
            m.SalaryBase = 100;
            m.PotentialScalingStart = 40;
            // Only one end of the range is set, so the text must be {"max":1.5} with no "min" key.
            // An unset member is left out inside a nested object just as it is at the top level.
            m.PotentialScalingRange->Max = 1.5;
            // The first element is null and the second sets only its multiplier, so the list reads
            // [null,{"multiplier":0.75}], without a playingposition key for the second element.
            m.PlayingPositionSalaryMultipliers = Vec<Multipliers>(
                {nullptr, New<PlayingPositionSalaryMultiplier>([](auto& p) { p.Multiplier = 0.75; })});
            // Writing through the pointer works on a new object because the section creates its
            // curve itself. The curve's own clamp is there as well, which is why "clampx":{} comes
            // before "constantbase":1 in the text.
            m.AgeMultiplierFunction->ConstantBase = 1;
        },
        R"({"potentialscalingrange":{},"playingpositionsalarymultipliers":[],"agemultiplierfunction":{"clampx":{}}})",
        R"({"salarycoefficient":1.07,"salarymultiplier":2,"salarybase":100,"potentialscalingstart":40,)"
        R"("potentialscalingrange":{"max":1.5},"playingpositionsalarymultipliers":[null,{"multiplier":0.75}],)"
        R"("agemultiplierfunction":{"clampx":{},"constantbase":1}})"));
    rows.push_back(Row<PlayerValueValues, void>(
        "PlayerValueValues",
        [](auto& m) {
            m.AgeMultiplierFunction->SineLength = 3;
            m.PotentialComponent = 0.3;
            m.DailySalaryMultiplier = 12;
            m.AmbidextrousMult = 1.1;
            m.SpecialMatchAbilityMult = 1.05;
        },
        R"({"agemultiplierfunction":{"clampx":{}}})",
        R"({"agemultiplierfunction":{"clampx":{},"sinelength":3},"potentialcomponent":0.3,)"
        R"("dailysalarymultiplier":12,"ambidextrousmult":1.1,"specialmatchabilitymult":1.05})"));
    return rows;
}

// The fixture adds nothing, but its own type gives these rows a suite of their own, so that the
// instantiation below applies to this suite alone.
class ContractRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(ContractRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row's name becomes the last part of the test name, as in
// Contract/ContractRowTest.FollowsTheContract/SalaryValues. GoogleTest accepts only letters,
// digits and underscores there and needs each name to be unique, so a second row for the same
// class would need a different name.
INSTANTIATE_TEST_SUITE_P(Contract, ContractRowTest, ::testing::ValuesIn(ContractRows()),
                         [](const auto& info) { return info.param.name; });

// Sections that pass as they are, for cases that change one member.
void ValidContract(PlayerContractValues& m) {
    // A new section holds 0 here, which is below the minimum of 1. Without this line the threshold
    // text would turn up in each case built on this function and hide what the case is about.
    m.RenewContractThresholdDays = 1;
}
void ValidValue(PlayerValueValues& m) {
    // As with the threshold above, the default 0 breaks a minimum of 1, and 1 is the smallest
    // value that passes.
    m.AmbidextrousMult = 1;
}
// T has to be named in the call, as in From<C>(...), because it cannot be deduced from a lambda
// passed for a std::function. Both functions are captured by value, so the result does not depend
// on the arguments still existing when it is used.
template <class T>
auto From(void (*valid)(T&), std::function<void(T&)> change) {
    // The valid values go in first so that the case's change has the last word. In "ambidextrous
    // 0.999" the member is set to 1 and then to 0.999; the other way round the case would wrongly
    // pass.
    return Made<T>([valid, change](T& m) {
        valid(m);
        change(m);
    });
}

TEST(ContractSectionsTest, RuleForms) {
    const std::string threshold =
        "PlayerContractValues: 'this.RenewContractThresholdDays' is less than minimum of 1, or is null";
    const std::string refund = "PlayerContractValues: 'this.ReleaseRefundRate' is outside range of 0 to 1, or is null";
    // The [i] is literal text and not the element's index, so two absent options give the same
    // text twice and the message does not tell which element is missing.
    const std::string renewal = "PlayerContractValues: 'this.RenewContractDurations[i]' is null";
    const std::string potential = "PlayerValueValues: 'this.PotentialComponent' is outside range of 0 to 1, or is null";
    const std::string ambidextrous = "PlayerValueValues: 'this.AmbidextrousMult' is less than minimum of 1, or is null";
    const std::string multiplier = "PlayingPositionSalaryMultiplier: 'this.Multiplier' is less than minimum of 0, or is null";
    using C = PlayerContractValues;
    using V = PlayerValueValues;
    // A case holds a name, a maker and the texts validation must give, in order; an empty list
    // means the object passes. The bounds themselves are allowed: a refund rate of 0 or 1 gives no
    // text, while 1.0000001 and -1e-9 do. Null handling differs by member. A contract section may
    // lack its renewal list but not hold an absent option, whereas a salary section must have its
    // multiplier list but may hold an absent element.
    const std::vector<RuleCase> cases = {
        {"a default contract section", Made<C>([](auto&) {}), {threshold}},
        {"threshold 1", From<C>(ValidContract, [](auto&) {}), {}},
        {"refund rate 0", From<C>(ValidContract, [](auto& m) { m.ReleaseRefundRate = 0; }), {}},
        {"refund rate 1", From<C>(ValidContract, [](auto& m) { m.ReleaseRefundRate = 1; }), {}},
        {"refund rate just above 1", From<C>(ValidContract, [](auto& m) { m.ReleaseRefundRate = 1.0000001; }),
         {refund}},
        {"refund rate just below 0", From<C>(ValidContract, [](auto& m) { m.ReleaseRefundRate = -1e-9; }), {refund}},
        {"refund rate NaN", From<C>(ValidContract, [](auto& m) { m.ReleaseRefundRate = kNaN; }), {}},
        {"no default duration", From<C>(ValidContract, [](auto& m) { m.DefaultContractDurationDays = nullptr; }),
         {"PlayerContractValues: 'this.DefaultContractDurationDays' is null"}},
        {"no renewal options", From<C>(ValidContract, [](auto& m) { m.RenewContractDurations = nullptr; }), {}},
        {"two absent renewal options",
         From<C>(ValidContract, [](auto& m) { m.RenewContractDurations = Vec<Seasons>({nullptr, Season(2, 1), nullptr}); }),
         {renewal, renewal}},
        {"every rule goes on after the first failure",
         Made<C>([](auto& m) {
             // This starts from the plain default, so the threshold is still 0 and adds a fourth
             // failure to the three made here. The texts follow the order of the rules, not of
             // these assignments: duration, renewal option, threshold, refund rate.
             m.DefaultContractDurationDays = nullptr;
             m.RenewContractDurations = Vec<Seasons>({nullptr});
             m.ReleaseRefundRate = 2;
         }),
         {"PlayerContractValues: 'this.DefaultContractDurationDays' is null", renewal, threshold, refund}},

        {"a default salary section", Made<SalaryValues>([](auto&) {}), {}},
        {"no position multipliers", Made<SalaryValues>([](auto& m) { m.PlayingPositionSalaryMultipliers = nullptr; }),
         {"SalaryValues: 'this.PlayingPositionSalaryMultipliers' is null"}},
        {"an absent position multiplier is passed over",
         Made<SalaryValues>([](auto& m) { m.PlayingPositionSalaryMultipliers = Vec<Multipliers>({nullptr}); }), {}},
        {"a negative multiplier, through the section",
         Made<SalaryValues>([](auto& m) {
             // Of the three elements only -0.01 is reported: 0 is on the bound, and NaN is not
             // caught. The text carries the element's class name and not SalaryValues, because it
             // comes from the element's own rule, reached through the section.
             m.PlayingPositionSalaryMultipliers = Vec<Multipliers>(
                 {New<PlayingPositionSalaryMultiplier>([](auto& p) { p.Multiplier = -0.01; }),
                  New<PlayingPositionSalaryMultiplier>([](auto& p) { p.Multiplier = 0; }),
                  New<PlayingPositionSalaryMultiplier>([](auto& p) { p.Multiplier = kNaN; })});
         }),
         {multiplier}},
        {"no scaling range, no age curve",
         Made<SalaryValues>([](auto& m) {
             m.PotentialScalingRange = nullptr;
             m.AgeMultiplierFunction = nullptr;
         }),
         {"SalaryValues: 'this.PotentialScalingRange' is null", "SalaryValues: 'this.AgeMultiplierFunction' is null"}},
        {"an age curve without its clamp, through the section",
         Made<SalaryValues>([](auto& m) { m.AgeMultiplierFunction->ClampX = nullptr; }),
         {"SineAndLinearFunction: 'this.ClampX' is null"}},

        {"a default value section", Made<V>([](auto&) {}), {ambidextrous}},
        {"ambidextrous 1", From<V>(ValidValue, [](auto&) {}), {}},
        {"ambidextrous 0.999", From<V>(ValidValue, [](auto& m) { m.AmbidextrousMult = 0.999; }), {ambidextrous}},
        {"potential 0", From<V>(ValidValue, [](auto& m) { m.PotentialComponent = 0; }), {}},
        {"potential 1", From<V>(ValidValue, [](auto& m) { m.PotentialComponent = 1; }), {}},
        {"potential just above 1", From<V>(ValidValue, [](auto& m) { m.PotentialComponent = 1.000001; }),
         {potential}},
        {"every factor just below its bound",
         Made<V>([](auto& m) {
             // All four numbers miss their lower bound: -0.000001, -0.5 and -1 lie below 0, and
             // 0.5 lies below 1. The curve is left as created, so it adds no text of its own.
             m.PotentialComponent = -0.000001;
             m.DailySalaryMultiplier = -0.5;
             m.AmbidextrousMult = 0.5;
             m.SpecialMatchAbilityMult = -1;
         }),
         {potential, "PlayerValueValues: 'this.DailySalaryMultiplier' is less than minimum of 0, or is null",
          ambidextrous, "PlayerValueValues: 'this.SpecialMatchAbilityMult' is less than minimum of 0, or is null"}},
        {"NaN passes every number rule",
         Made<V>([](auto& m) {
             // Any ordering comparison with NaN is false, so a check that asks whether a value
             // lies below or above a bound does not fire. ValidValue is not needed here, since NaN
             // replaces the 0 that would otherwise break the ambidextrous rule.
             m.PotentialComponent = kNaN;
             m.DailySalaryMultiplier = kNaN;
             m.AmbidextrousMult = kNaN;
             m.SpecialMatchAbilityMult = kNaN;
         }),
         {}},
        {"no age curve", From<V>(ValidValue, [](auto& m) { m.AgeMultiplierFunction = nullptr; }),
         {"PlayerValueValues: 'this.AgeMultiplierFunction' is null"}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(ContractSectionsTest, TheDefaultSalarySectionWritesItsSectionsOnly) {
    const SalaryValues salary;
    EXPECT_EQ(Written(salary),
              R"({"potentialscalingrange":{},"playingpositionsalarymultipliers":[],"agemultiplierfunction":{"clampx":{}}})");
    // With the second argument set, members still at zero are written too, down through the range,
    // the curve and its clamp. The empty list reads [] in both forms.
    EXPECT_EQ(Written(salary, true),
              R"({"salarycoefficient":0,"salarymultiplier":0,"salarybase":0,"potentialscalingstart":0,)"
              R"("potentialscalingrange":{"min":0,"max":0},"playingpositionsalarymultipliers":[],)"
              R"("agemultiplierfunction":{"clampx":{"min":0,"max":0},"sinecenter":0,"sineamplitude":0,)"
              R"("sinelength":0,"linearcoefficient":0,"constantbase":0}})");
}

TEST(ContractSectionsTest, AssertNoNullFillsSectionsReadAsNull) {
    using common::json::Deserializer;
    auto contract = Deserializer::Deserialize<PlayerContractValues>(
        R"({"defaultcontractdurationdays":null,"renewcontractdurations":[null,{"durationseasons":2}]})");
    ASSERT_TRUE(contract);
    // A new section already has this object, so the check proves that a null in the JSON really
    // replaces it. Without that, the repair below could pass without doing anything.
    ASSERT_FALSE(contract->DefaultContractDurationDays);
    contract->AssertNoNull();
    EXPECT_TRUE(contract->DefaultContractDurationDays);
    ASSERT_TRUE(contract->RenewContractDurations);
    // The size is asserted before the element is fetched, and it shows that repair neither removes
    // the null element nor adds one.
    ASSERT_EQ(contract->RenewContractDurations->size(), 2u);
    EXPECT_FALSE(contract->RenewContractDurations->at(0)) << "an absent element stays absent";
    // Here the list itself is null, unlike the null element above. Repair turns it into an empty
    // list, so code that loops over the options can do so without a null check.
    contract = Deserializer::Deserialize<PlayerContractValues>(R"({"renewcontractdurations":null})");
    contract->AssertNoNull();
    ASSERT_TRUE(contract->RenewContractDurations);
    EXPECT_TRUE(contract->RenewContractDurations->empty());

    auto salary = Deserializer::Deserialize<SalaryValues>(
        R"({"potentialscalingrange":null,"playingpositionsalarymultipliers":null,)"
        R"("agemultiplierfunction":{"clampx":null}})");
    // The curve must come from the JSON with only its clamp missing. If it were absent, repair
    // would create a whole new one and the clamp check below would no longer show that repair goes
    // down into an existing child.
    ASSERT_TRUE(salary && salary->AgeMultiplierFunction);
    salary->AssertNoNull();
    EXPECT_TRUE(salary->PotentialScalingRange);
    ASSERT_TRUE(salary->PlayingPositionSalaryMultipliers);
    EXPECT_TRUE(salary->PlayingPositionSalaryMultipliers->empty());
    EXPECT_TRUE(salary->AgeMultiplierFunction->ClampX) << "the child is completed too";

    // The opposite case: the whole curve is null, and the one that repair puts in its place must
    // already have its clamp, as the last check shows.
    auto value = Deserializer::Deserialize<PlayerValueValues>(R"({"agemultiplierfunction":null})");
    value->AssertNoNull();
    ASSERT_TRUE(value->AgeMultiplierFunction);
    EXPECT_TRUE(value->AgeMultiplierFunction->ClampX);
}

}  // namespace
}  // namespace Config
