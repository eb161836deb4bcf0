// The simulator document's general sections: the kit's per-class contract,
// the minimums, the required children and their repair, and writing.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/config/config_test_values.h"
#include "network/config/simulator/simulator_general.h"
#include "network/config/simulator/simulator_test_support.h"
#include "network/config/values/curves.h"
#include "testing/messages/message_checks.h"

namespace Config {
namespace {

using common::json::Deserializer;
using common::json::SerializationArguments;
using common::json::Serializer;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;

// Each row gives a class name, a change, the text of an untouched object and the text after the
// change. Classes made of plain numbers and flags start from {}, because unset values are not
// written, while classes with a required child start with that child already present.
std::vector<MessageRow> SimulatorGeneralRows() {
    std::vector<MessageRow> rows;
    // The template types are those of the two members, in the order in which their pointers and
    // the two sample values are passed.
    rows.push_back(WithPair<SimulationManagerConfigs, std::int32_t, bool>(
        Row<SimulationManagerConfigs, void>(
            "SimulationManagerConfigs",
            [](auto& m) {
                m.MaxMatchesPerThread = 8;
                m.DebugRunAllMatchPhases = true;
            },
            "{}", R"({"maxmatchesperthread":8,"debugrunallmatchphases":true})"),
        &SimulationManagerConfigs::MaxMatchesPerThread,
        &SimulationManagerConfigs::DebugRunAllMatchPhases, 2, false));
    rows.push_back(WithPair<SimulatorVersionValues, std::uint32_t, std::uint32_t>(
        Row<SimulatorVersionValues, void>(
            "SimulatorVersionValues",
            [](auto& m) {
                m.SimulatorVersion = 41;
                // The largest 32-bit unsigned value. It has to be written as 4294967295, so any
                // step through a signed type would show up as a wrong number.
                m.ConfigVersion = 4294967295u;
            },
            "{}", R"({"simulatorversion":41,"configversion":4294967295})"),
        &SimulatorVersionValues::SimulatorVersion, &SimulatorVersionValues::ConfigVersion, 1u, 2u));
    // The two whole-number members share a type, so swapping them would still compile. The
    // different values 105 and 68 tie each member to its own key.
    rows.push_back(WithPair<SimulatorPlayfield, std::int32_t, std::int32_t>(
        Row<SimulatorPlayfield, void>(
            "SimulatorPlayfield",
            [](auto& m) {
                m.PlayfieldLength = 105;
                m.PlayfieldWidth = 68;
            },
            "{}", R"({"playfieldlength":105,"playfieldwidth":68})"),
        &SimulatorPlayfield::PlayfieldLength, &SimulatorPlayfield::PlayfieldWidth, 100, 60));
    rows.push_back(WithPair<SimulatorEnergy, double, std::shared_ptr<ConfigSegmentedLinear>>(
        Row<SimulatorEnergy, void>(
            "SimulatorEnergy",
            [](auto& m) {
                m.ActiveEnergyLossActivationAt = 0.75;
                // Puts one untouched segment into the curve, which is written as {} because
                // nothing in it is set. The curve object itself is already there in a new
                // SimulatorEnergy and is changed in place.
                m.EnergyLossBySkillDifference->Segments =
                    Vec<std::shared_ptr<ConfigLinearSegment>>({std::make_shared<ConfigLinearSegment>()});
            },
            R"({"energylossbyskilldifference":)" DEFAULT_CURVE "}",
            R"({"activeenergylossactivationat":0.75,"energylossbyskilldifference":{"segments":[{}]}})"),
        &SimulatorEnergy::ActiveEnergyLossActivationAt,
        &SimulatorEnergy::EnergyLossBySkillDifference, 0.5, std::make_shared<ConfigSegmentedLinear>()));
    rows.push_back(Row<SimulatorInjurySettings, void>(
        "SimulatorInjurySettings",
        [](auto& m) {
            // Writing accepts a negative risk, and a case further down shows that validation does
            // too, as this class has no minimum for it.
            m.InjuryRisk = -0.5;
            m.LightInjuryFoulChance = 0.1;
            m.HeavyInjuryRisk = 0.01;
            m.ChanceForSelfInjuryCheckWhenTackling = 0.2;
            // A whole number is written without a decimal point, so 3 appears as 3 and not as 3.0.
            m.InjurySkillcheckPerformancePenalty = 3;
            m.InjuryMovementPenalty = 0.5;
        },
        "{}",
        R"({"injuryrisk":-0.5,"lightinjuryfoulchance":0.1,"heavyinjuryrisk":0.01,)"
        R"("chanceforselfinjurycheckwhentackling":0.2,"injuryskillcheckperformancepenalty":3,"injurymovementpenalty":0.5})"));
    rows.push_back(Row<SimulatorUnsortedValues, void>(
        "SimulatorUnsortedValues",
        [](auto& m) {
            // Every member in this row gets a different value, so two keys exchanged in the
            // class's table would change the text. Keep that property when adding a member: its
            // value should not repeat one already used.
            m.SimulatorManagerRecentMatchSaveDuration = 1;
            // The speed and the update modifier on the next line are the two members with a
            // minimum. The values 2 and 3 lie well above 0.1 and 0.01.
            m.MatchSimulationSimulationSpeed = 2;
            m.MatchSimulationDesireUpdateMod = 3;
            m.MatchSendOccasionalMatchUpdatesFrequency = 4;
            m.MatchLowestPlayerNumbersAllowed = 7;
            m.MatchEvaluationPointUpdateFrequency = 5;
            m.MatchEvaluationPointUpdateCount = 6;
            m.MatchEvaluationPointCountLength = 8;
            m.MatchEvaluationPointCountWidth = 9;
            m.MatchSimulationShotMinForcePrecision = 10;
            m.MatchSimulationShotMaxForcePrecision = 11;
            m.MatchSimulationShotForceMaxRandomEffect = 12;
            m.MatchSimulationShotScoringHighMaxMod = 13;
            m.MatchSimulationShotScoringHighMinMod = 14;
            m.MatchInterjectionTestHighBallDifficultyMod = 15;
            m.MatchInterjectionUncontested = 16;
            m.MatchInterjectionGoalkeeperDiveCatchChance = 17;
            m.FootballPlayerJumpHeight = 18;
            m.FootballPlayerWeight = 19;
            m.FootballPlayerHeight = 20;
            m.FootballPlayerMovementPenaltyWithBallHeld = 21;
            m.FootballPlayerPassCooldown = 22;
            // The one fractional value in the row, showing that the fraction is kept while the
            // whole numbers before it are written plainly.
            m.FootballPlayerShotGlobalCooldown = 23.5;
        },
        "{}",
        R"({"simulatormanagerrecentmatchsaveduration":1,"matchsimulationsimulationspeed":2,)"
        R"("matchsimulationdesireupdatemod":3,"matchsendoccasionalmatchupdatesfrequency":4,)"
        R"("matchlowestplayernumbersallowed":7,"matchevaluationpointupdatefrequency":5,)"
        R"("matchevaluationpointupdatecount":6,"matchevaluationpointcountlength":8,"matchevaluationpointcountwidth":9,)"
        R"("matchsimulationshotminforceprecision":10,"matchsimulationshotmaxforceprecision":11,)"
        R"("matchsimulationshotforcemaxrandomeffect":12,"matchsimulationshotscoringhighmaxmod":13,)"
        R"("matchsimulationshotscoringhighminmod":14,"matchinterjectiontesthighballdifficultymod":15,)"
        R"("matchinterjectionuncontested":16,"matchinterjectiongoalkeeperdivecatchchance":17,)"
        R"("footballplayerjumpheight":18,"footballplayerweight":19,"footballplayerheight":20,)"
        R"("footballplayermovementpenaltywithballheld":21,"footballplayerpasscooldown":22,)"
        R"("footballplayershotglobalcooldown":23.5})"));
    rows.push_back(WithPair<SimulatorShooting, std::shared_ptr<ConfigMinMaxFloat>,
                            std::shared_ptr<ConfigMinMaxFloat>>(
        Row<SimulatorShooting, void>(
            "SimulatorShooting",
            [](auto& m) {
                // Sets one end of each range, and a different end in each. The end left alone is
                // not written, so the text tells both the two ranges and the two ends apart.
                m.Force->Max = 30;
                m.Angle->Min = -0.5;
            },
            R"({"force":{},"angle":{}})", R"({"force":{"max":30},"angle":{"min":-0.5}})"),
        &SimulatorShooting::Force, &SimulatorShooting::Angle, std::make_shared<ConfigMinMaxFloat>(),
        std::make_shared<ConfigMinMaxFloat>()));
    rows.push_back(Row<SimulatorDribbling, void>(
        "SimulatorDribbling",
        [](auto& m) {
            // Here both ends are set, which fixes their order in the text as "min" and then "max".
            m.SuccessChance->Min = 0.2;
            m.SuccessChance->Max = 0.8;
        },
        R"({"successchance":{}})", R"({"successchance":{"min":0.2,"max":0.8}})"));
    rows.push_back(Row<SimulatorFoul, void>(
        "SimulatorFoul",
        [](auto& m) {
            m.DisableFouls = true;
            m.CautionChance = 0.3;
            m.SendOffChance = 0.05;
        },
        "{}", R"({"disablefouls":true,"cautionchance":0.3,"sendoffchance":0.05})"));
    rows.push_back(Row<SimulatorFreeKick, void>(
        "SimulatorFreeKick",
        [](auto& m) {
            m.WallSizeDistanceIncrement = 1.5;
            m.WallSizeWideAngle = 30;
            // The negative count is written unchanged. Nothing in this class limits it, which the
            // rule cases confirm with -3.
            m.MaxPenaltiesPerTeam = -2;
        },
        "{}",
        R"({"wallsizedistanceincrement":1.5,"wallsizewideangle":30,"maxpenaltiesperteam":-2})"));
    rows.push_back(Row<SimulatorModifiers, void>(
        "SimulatorModifiers",
        [](auto& m) {
            m.WrongRolePerformanceModifier = 0.8;
            m.TeamCaptainMaxPerformanceBonus = 1.1;
            m.OffsideAccuracy = 0.95;
        },
        "{}",
        R"({"wrongroleperformancemodifier":0.8,"teamcaptainmaxperformancebonus":1.1,"offsideaccuracy":0.95})"));
    // A class with a single flag: it writes {} until the flag is true, so an enabled flag is the
    // only state that leaves a trace in the text.
    rows.push_back(Row<SimulatorNetworking, void>(
        "SimulatorNetworking", [](auto& m) { m.UdpEnabled = true; }, "{}",
        R"({"udpenabled":true})"));
    return rows;
}

// Gives the rows below a suite name of their own, which the instantiation has to repeat exactly.
class SimulatorGeneralRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(SimulatorGeneralRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// GoogleTest builds the test names from the row names, so two rows for the same class would need
// different names.
INSTANTIATE_TEST_SUITE_P(SimulatorGeneral, SimulatorGeneralRowTest, ::testing::ValuesIn(SimulatorGeneralRows()),
                         [](const auto& info) { return info.param.name; });

TEST(SimulatorGeneralTest, RulesReportTheirTexts) {
    // The ending about null belongs to the fixed wording of the minimum rule. It is present even
    // for a plain integer, so the expected text must contain it.
    const std::string threads =
        "SimulationManagerConfigs: 'this.MaxMatchesPerThread' is less than minimum of 1, or is "
        "null";
    const std::string length =
        "SimulatorPlayfield: 'this.PlayfieldLength' is less than minimum of 1, or is null";
    const std::string width =
        "SimulatorPlayfield: 'this.PlayfieldWidth' is less than minimum of 1, or is null";
    const std::string activation =
        "SimulatorEnergy: 'this.ActiveEnergyLossActivationAt' is less than minimum of 0, or is "
        "null";
    // The limit is part of the text, so changing a minimum in the class means changing the
    // matching string here as well.
    const std::string speed =
        "SimulatorUnsortedValues: 'this.MatchSimulationSimulationSpeed' is less than minimum of "
        "0.1, or is null";
    const std::string desire =
        "SimulatorUnsortedValues: 'this.MatchSimulationDesireUpdateMod' is less than minimum of "
        "0.01, or is null";
    const std::string caution =
        "SimulatorFoul: 'this.CautionChance' is less than minimum of 0, or is null";
    const std::string sendOff =
        "SimulatorFoul: 'this.SendOffChance' is less than minimum of 0, or is null";
    // Small makers like this one set just the members that have a minimum, so a case reads as its
    // input numbers. They capture by copy, and the rest of the object keeps its defaults.
    const auto manager = [](std::int32_t v) {
        return Made<SimulationManagerConfigs>([=](auto& m) { m.MaxMatchesPerThread = v; });
    };
    const auto field = [](std::int32_t l, std::int32_t w) {
        return Made<SimulatorPlayfield>([=](auto& m) {
            m.PlayfieldLength = l;
            m.PlayfieldWidth = w;
        });
    };
    // Leaves the default curve in place. It passes, so a text can come only from the number.
    const auto energy = [](double v) {
        return Made<SimulatorEnergy>([=](auto& m) { m.ActiveEnergyLossActivationAt = v; });
    };
    // Takes both numbers at once because both fail at their default of 0, so setting just one
    // would always leave the other's text in the result.
    const auto unsorted = [](double s, double d) {
        return Made<SimulatorUnsortedValues>([=](auto& m) {
            m.MatchSimulationSimulationSpeed = s;
            m.MatchSimulationDesireUpdateMod = d;
        });
    };
    const auto foul = [](double c, double s) {
        return Made<SimulatorFoul>([=](auto& m) {
            m.CautionChance = c;
            m.SendOffChance = s;
        });
    };
    // The cases probe the limit itself, a value just above it and one just below: 0.1 passes, 0.11
    // passes and 0.09 fails. A value that is not a number passes, because every ordering
    // comparison with it is false and so it is never found to be less than the minimum. Rewriting
    // a rule as "not at least the minimum" would turn these cases into failures.
    const std::vector<RuleCase> cases = {
        {"threads 1", manager(1), {}},
        {"threads 2", manager(2), {}},
        {"threads 0", manager(0), {threads}},
        {"threads -1", manager(-1), {threads}},
        {"playfield 1 by 1", field(1, 1), {}},
        {"playfield 2 by 2", field(2, 2), {}},
        {"playfield 0 by 1", field(0, 1), {length}},
        {"playfield 0 by 0, length first", field(0, 0), {length, width}},
        {"activation 0", energy(0), {}},
        {"activation 0.001", energy(0.001), {}},
        {"activation -0.001", energy(-0.001), {activation}},
        {"activation not a number", energy(kNaN), {}},
        {"energy without its curve, after the number",
         Made<SimulatorEnergy>([](auto& m) {
             // Breaks the number and the curve together to fix the order of the texts: the minimum
             // is reported first and the missing child after it.
             m.ActiveEnergyLossActivationAt = -1;
             m.EnergyLossBySkillDifference = nullptr;
         }),
         {activation, "SimulatorEnergy: 'this.EnergyLossBySkillDifference' is null"}},
        {"energy's curve with an absent segment",
         Made<SimulatorEnergy>([](auto& m) {
             // The curve is present, so the text comes from ConfigSegmentedLinear and carries that
             // class's name. Validation therefore goes down into the child and does not stop at
             // checking that it exists.
             m.EnergyLossBySkillDifference->Segments =
                 Vec<std::shared_ptr<ConfigLinearSegment>>({nullptr});
         }),
         {"ConfigSegmentedLinear: 'this.Segments[i]' is null"}},
        {"unsorted 0.1 and 0.01", unsorted(0.1, 0.01), {}},
        {"unsorted 0.11 and 0.011", unsorted(0.11, 0.011), {}},
        {"unsorted 0.09 and 0.009, in table order", unsorted(0.09, 0.009), {speed, desire}},
        {"unsorted default", Made<SimulatorUnsortedValues>([](auto&) {}), {speed, desire}},
        {"unsorted not numbers", unsorted(kNaN, kNaN), {}},
        {"unsorted negatives without rules",
         Made<SimulatorUnsortedValues>([](auto& m) {
             // Both limited members are set to 1, which passes, so the negative values on the
             // following lines are the only thing under test.
             m.MatchSimulationSimulationSpeed = 1;
             m.MatchSimulationDesireUpdateMod = 1;
             // Neither the number of players nor the weight has a minimum, so -11 and -80 give no
             // text.
             m.MatchLowestPlayerNumbersAllowed = -11;
             m.FootballPlayerWeight = -80;
         }),
         {}},
        {"foul chances 0", foul(0, 0), {}},
        {"foul chances 0.5", foul(0.5, 0.5), {}},
        {"foul chances below 0, in table order", foul(-0.1, -0.1), {caution, sendOff}},
        {"foul chances not numbers", foul(kNaN, kNaN), {}},
        {"shooting without ranges, force first",
         Made<SimulatorShooting>([](auto& m) {
             // Each missing range is reported separately, force before angle. Their contents are
             // not compared: the case after this one sets a minimum of 5 above an unset maximum
             // and still passes.
             m.Force = nullptr;
             m.Angle = nullptr;
         }),
         {"SimulatorShooting: 'this.Force' is null", "SimulatorShooting: 'this.Angle' is null"}},
        {"a reversed range passes", Made<SimulatorShooting>([](auto& m) { m.Force->Min = 5; }), {}},
        {"dribbling without range",
         Made<SimulatorDribbling>([](auto& m) { m.SuccessChance = nullptr; }),
         {"SimulatorDribbling: 'this.SuccessChance' is null"}},
        {"negatives in classes without rules",
         Made<SimulatorFreeKick>([](auto& m) { m.MaxPenaltiesPerTeam = -3; }),
         {}},
        {"injury risk below 0",
         Made<SimulatorInjurySettings>([](auto& m) { m.InjuryRisk = -1; }),
         {}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(SimulatorGeneralTest, ARequiredChildGivenAsNullFailsWhileOneLeftOutKeepsItsDefault) {
    // The key is in the body with the value null, which replaces the curve that construction made.
    // Validation then reports it once.
    const auto given =
        Deserializer::Deserialize<SimulatorEnergy>(R"({"energylossbyskilldifference":null})");
    ASSERT_TRUE(given);
    EXPECT_EQ(
        ValidationTexts(*given),
        (std::vector<std::string>{"SimulatorEnergy: 'this.EnergyLossBySkillDifference' is null"}));
    // The body does not mention the curve, so the one from construction stays and nothing is
    // reported. The activation value of 2 also passes, as the rule has a lower limit and no upper
    // one.
    const auto left =
        Deserializer::Deserialize<SimulatorEnergy>(R"({"activeenergylossactivationat":2})");
    ASSERT_TRUE(left && left->EnergyLossBySkillDifference);
    EXPECT_EQ(ValidationTexts(*left), std::vector<std::string>{});

    // Both situations in one object: the angle is given as null and fails, while the force is left
    // out and keeps its default range.
    const auto shooting = Deserializer::Deserialize<SimulatorShooting>(R"({"angle":null})");
    ASSERT_TRUE(shooting && shooting->Force);
    EXPECT_EQ(ValidationTexts(*shooting),
              (std::vector<std::string>{"SimulatorShooting: 'this.Angle' is null"}));
}

TEST(SimulatorGeneralTest, RepairMakesTheAbsentChildren) {
    SimulatorEnergy energy;
    // Clears the child directly, since construction would otherwise have supplied it.
    energy.EnergyLossBySkillDifference = nullptr;
    // Repair creates the curve and also the list inside it. That list is empty and not null, so
    // the check on the next lines can call empty() on it.
    energy.AssertNoNull();
    ASSERT_TRUE(energy.EnergyLossBySkillDifference);
    ASSERT_TRUE(energy.EnergyLossBySkillDifference->Segments);
    EXPECT_TRUE(energy.EnergyLossBySkillDifference->Segments->empty());
    // The test keeps its own pointer to this curve in order to see whether repair completes the
    // same object or puts a new one in its place.
    auto curve = std::make_shared<ConfigSegmentedLinear>();
    curve->Segments = nullptr;
    energy.EnergyLossBySkillDifference = curve;
    // A second repair on the same object: the curve is present this time and only its list is
    // missing.
    energy.AssertNoNull();
    // Reads through the local pointer. Had repair replaced the curve, this object would still have
    // a null list and the check would fail.
    EXPECT_TRUE(curve->Segments) << "a present curve is completed";

    SimulatorShooting shooting;
    shooting.Force = nullptr;
    shooting.Angle = nullptr;
    // One call fills both missing ranges, so the repair does not end after the first.
    shooting.AssertNoNull();
    EXPECT_TRUE(shooting.Force && shooting.Angle);
    SimulatorDribbling dribbling;
    dribbling.SuccessChance = nullptr;
    dribbling.AssertNoNull();
    ASSERT_TRUE(dribbling.SuccessChance);
    // The new range satisfies its rules without any values being set, so here repair is enough for
    // a valid object.
    EXPECT_TRUE(dribbling.Validate());
}

TEST(SimulatorGeneralTest, ADefaultFoulWritesOnlyWhatIsSetOrAskedFor) {
    // All three members are at their defaults, false and 0, and the short form writes none of
    // them.
    SimulatorFoul foul;
    EXPECT_EQ(Serializer::Serialize(foul), "{}");
    // With both arguments set to true the same object writes its defaults too, false for the flag
    // and 0 for the chances, in the order of the class's keys.
    EXPECT_EQ(Serializer::Serialize(foul, SerializationArguments{true, true}),
              R"({"disablefouls":false,"cautionchance":0,"sendoffchance":0})");
    // Setting the flag adds that key alone. The two chances are still 0 and remain out of the
    // text, so a reader cannot tell a chance of 0 from one that was never set.
    foul.DisableFouls = true;
    EXPECT_EQ(Serializer::Serialize(foul), R"({"disablefouls":true})");
}

}  // namespace
}  // namespace Config
