// The simulator document's player, movement and rating sections: the kit's
// per-class contract, the minimums, required and optional children with
// their repair, and the writing of the rating section.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/config/config_test_values.h"
#include "network/config/simulator/player_rating.h"
#include "network/config/simulator/simulator_player.h"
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

// Pins down how the player classes are written as JSON, validated and repaired. The rows drive one
// parameterised test: each names a class, changes a fresh object through a lambda and gives the
// JSON expected before and after that change. The plain tests build objects in code or read them
// from JSON, then compare the list of validation texts or the serialized text. Validation leaves
// absent children absent, while AssertNoNull changes the object, so tests that need both validate
// first. By default a number equal to zero is not written, which is why many expected texts are
// just "{}".
std::vector<MessageRow> SimulatorPlayerRows() {
    std::vector<MessageRow> rows;
    rows.push_back(Row<SimulatorPlayerMoveType, void>(
        "SimulatorPlayerMoveType",
        [](auto& m) {
            m.MaxSpeed = 7.5;
            m.DecelerationTweeker = 0.5;
            m.MovementDistance = 2;
            m.EnergyDrain = -0.1;
            m.Acceleration = 3;
        },
        "{}",
        R"({"maxspeed":7.5,"decelerationtweeker":0.5,"movementdistance":2,"energydrain":-0.1,"acceleration":3})"));
    // A curve writes its segments list even when it is empty, so setting StartY to 1 gives
    // {"starty":1,"segments":[]}, with the zero startx left out. The three move types are child
    // objects and hold a single changed number each.
    rows.push_back(Row<SimulatorPlayerMoveSpeeds, void>(
        "SimulatorPlayerMoveSpeeds",
        [](auto& m) {
            m.MaxAccelerationForce->StartY = 1;
            m.TargetDistancePredictionMultiplier = 2;
            m.MaxSpeedPenaltyPercent = 3;
            m.MaxSpeedBySpeedSkill->StartX = 4;
            m.Walk->MaxSpeed = 1.5;
            m.Jog->MaxSpeed = 3.5;
            m.Run->MaxSpeed = 7;
            m.DiveSpeed = 5;
            m.DiveDuration = 6;
            m.DiveCooldown = 7;
            m.MaxAccelerationForceDiving = 8;
            m.DashSpeed = 9;
            m.DashDuration = 10;
            m.DashCooldown = 11;
            m.MaxAccelerationForceDashing = 12;
        },
        DEFAULT_SPEEDS,
        R"({"maxaccelerationforce":{"starty":1,"segments":[]},"targetdistancepredictionmultiplier":2,)"
        R"("maxspeedpenaltypercent":3,"maxspeedbyspeedskill":{"startx":4,"segments":[]},"walk":{"maxspeed":1.5},)"
        R"("jog":{"maxspeed":3.5},"run":{"maxspeed":7},"divespeed":5,"diveduration":6,"divecooldown":7,)"
        R"("maxaccelerationforcediving":8,"dashspeed":9,"dashduration":10,"dashcooldown":11,)"
        R"("maxaccelerationforcedashing":12})"));
    // PlayerSpeedValues is not touched by the lambda, so the whole default speed table must still
    // appear between the range and the first number. The expected key order is part of the check.
    rows.push_back(Row<SimulatorPlayerMovement, void>(
        "SimulatorPlayerMovement",
        [](auto& m) {
            m.PlayerMovementRange->Max = 2;
            m.PositionBehindBallForSetPiece = 1;
            m.TakeoffDistanceBehindBallForSetPiece = 2;
            m.TakeoffDistanceBehindBallForSetPieceShootout = 3;
            m.SetPieceSetupMovespeedModifier = 4;
            m.PausedSetPieceSetupMovespeedModifier = 5;
            m.InfluenceRadius = 6;
            m.GoalkeeperInfluenceRadius = 7;
            m.ForwardAngle = 8;
        },
        DEFAULT_MOVEMENT,
        R"({"playermovementrange":{"max":2},"playerspeedvalues":)" DEFAULT_SPEEDS
        R"(,"positionbehindballforsetpiece":1,"takeoffdistancebehindballforsetpiece":2,)"
        R"("takeoffdistancebehindballforsetpieceshootout":3,"setpiecesetupmovespeedmodifier":4,)"
        R"("pausedsetpiecesetupmovespeedmodifier":5,"influenceradius":6,"goalkeeperinfluenceradius":7,)"
        R"("forwardangle":8})"));
    rows.push_back(Row<SimulatorPlayer, void>(
        "SimulatorPlayer",
        [](auto& m) {
            m.EnergyLossModifier = 1.5;
            m.EnergyIntensity = 2;
            m.MoraleIntensity = 0.5;
            // A new curve has an empty list, so the lambda installs a list with one segment before
            // it indexes element 0. The result is {"deltax":100,"deltay":1}, and the untouched
            // movement child keeps its full default text.
            m.EnergyEffect->Segments =
                Vec<std::shared_ptr<ConfigLinearSegment>>({std::make_shared<ConfigLinearSegment>()});
            (*m.EnergyEffect->Segments)[0]->DeltaX = 100;
            (*m.EnergyEffect->Segments)[0]->DeltaY = 1;
        },
        R"({"energyeffect":)" DEFAULT_CURVE R"(,"movement":)" DEFAULT_MOVEMENT "}",
        R"({"energylossmodifier":1.5,"energyintensity":2,"moraleintensity":0.5,)"
        R"("energyeffect":{"segments":[{"deltax":100,"deltay":1}]},"movement":)" DEFAULT_MOVEMENT
        "}"));
    // Back is negative on purpose: event ratings may lower a score, and the value has to be
    // written with its sign.
    rows.push_back(Row<PlayerEventRating, void>(
        "PlayerEventRating",
        [](auto& m) {
            m.Goalkeeper = 0.5;
            m.Back = -0.25;
            m.Midfielder = 1;
            m.Forward = 2;
        },
        "{}", R"({"goalkeeper":0.5,"back":-0.25,"midfielder":1,"forward":2})"));
    // BaseRating is written before the events and PenaltyShotSaved after them, so the two plain
    // numbers frame the event objects. Only redcard gets content here; the other events stay as
    // empty objects and are still written.
    rows.push_back(Row<PlayerRating, void>(
        "PlayerRating",
        [](auto& m) {
            m.BaseRating = 6;
            m.RedCard->Forward = -2;
            m.PenaltyShotSaved = 1.5;
        },
        "{" DEFAULT_EVENTS "}",
        R"({"baserating":6,"goalscoredotherteam":{},"goalscoredthisteam":{},"ballinterjected":{},"goalscored":{},)"
        R"("goalassisted":{},"yellowcard":{},"redcard":{"forward":-2},"foulcaused":{},"penaltycaused":{},)"
        R"("passedwhenoffside":{},"passmade":{},"lostball":{},"ballsave":{},"shotatgoalmissedotherteam":{},)"
        R"("successfultackle":{},"successfuldribbles":{},"specialabilityused":{},"matchendwin":{},"matchendloss":{},)"
        R"("matchenddraw":{},"matchendonegoalotherteam":{},"matchendwinbythreegoals":{},"matchendcleansheet":{},)"
        R"("penaltyshotsaved":1.5})"));
    return rows;
}

class SimulatorPlayerRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(SimulatorPlayerRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row's name becomes the test's suffix. GoogleTest wants these suffixes unique and made of
// letters, digits and underscores, so a new row needs a class name that meets this.
INSTANTIATE_TEST_SUITE_P(SimulatorPlayer, SimulatorPlayerRowTest, ::testing::ValuesIn(SimulatorPlayerRows()),
                         [](const auto& info) { return info.param.name; });

// Each case pairs an object with the exact texts its validation must give, in order. An empty list
// means that the object passes.
TEST(SimulatorPlayerTest, RulesReportTheirTexts) {
    // The words "or is null" belong to the fixed text of a minimum rule. They appear even when, as
    // here, a plain number was too small.
    const std::string lossText =
        "SimulatorPlayer: 'this.EnergyLossModifier' is less than minimum of 0, or is null";
    const std::string intensityText =
        "SimulatorPlayer: 'this.EnergyIntensity' is less than minimum of 0, or is null";
    const std::string moraleText =
        "SimulatorPlayer: 'this.MoraleIntensity' is less than minimum of 0, or is null";
    const std::string radiusText =
        "SimulatorPlayerMovement: 'this.InfluenceRadius' is less than minimum of 0, or is null";
    const std::string keeperText =
        "SimulatorPlayerMovement: 'this.GoalkeeperInfluenceRadius' is less than minimum of 0, or "
        "is null";
    const std::string angleText =
        "SimulatorPlayerMovement: 'this.ForwardAngle' is less than minimum of 0, or is null";
    // The "[i]" is literal text and not an index, so two absent segments of one curve give the
    // same line twice.
    const std::string segmentText = "ConfigSegmentedLinear: 'this.Segments[i]' is null";
    // Changes one number and leaves the other two at zero, which meets their minimum of 0. Any
    // text in the result therefore comes from EnergyIntensity: 0 passes, -0.001 fails, and NaN
    // passes because no "less than" comparison with NaN is true.
    const auto intensity = [](double v) {
        return Made<SimulatorPlayer>([=](auto& m) { m.EnergyIntensity = v; });
    };
    const auto radius = [](double v) {
        return Made<SimulatorPlayerMovement>([=](auto& m) { m.InfluenceRadius = v; });
    };
    const std::vector<RuleCase> cases = {
        {"intensity 0", intensity(0), {}},
        {"intensity 0.001", intensity(0.001), {}},
        {"intensity -0.001", intensity(-0.001), {intensityText}},
        {"intensity not a number", intensity(kNaN), {}},
        {"every number below 0, in table order",
         Made<SimulatorPlayer>([](auto& m) {
             m.EnergyLossModifier = -1;
             m.EnergyIntensity = -1;
             m.MoraleIntensity = -1;
         }),
         {lossText, intensityText, moraleText}},
        {"both children absent",
         Made<SimulatorPlayer>([](auto& m) {
             // Both children are required. Each absence gives one text from the player itself, and
             // nothing is reported from inside the missing child.
             m.EnergyEffect = nullptr;
             m.Movement = nullptr;
         }),
         {"SimulatorPlayer: 'this.EnergyEffect' is null",
          "SimulatorPlayer: 'this.Movement' is null"}},
        {"an energy curve with an absent segment",
         Made<SimulatorPlayer>([](auto& m) {
             // The bad segment sits in a child, yet the text starts with ConfigSegmentedLinear: a
             // nested failure carries the name of the class that found it, with no path from the
             // player.
             m.EnergyEffect->Segments = Vec<std::shared_ptr<ConfigLinearSegment>>({nullptr});
         }),
         {segmentText}},
        {"the movement's rules through the player",
         Made<SimulatorPlayer>([](auto& m) { m.Movement->ForwardAngle = -5; }),
         {angleText}},
        {"radius 0", radius(0), {}},
        {"radius -0.5", radius(-0.5), {radiusText}},
        {"radius not a number", radius(kNaN), {}},
        {"every movement minimum, in table order",
         Made<SimulatorPlayerMovement>([](auto& m) {
             m.InfluenceRadius = -1;
             m.GoalkeeperInfluenceRadius = -1;
             m.ForwardAngle = -1;
         }),
         {radiusText, keeperText, angleText}},
        {"movement without its optional children",
         Made<SimulatorPlayerMovement>([](auto& m) {
             // Unlike the player's two children, these may be absent without any text.
             m.PlayerMovementRange = nullptr;
             m.PlayerSpeedValues = nullptr;
         }),
         {}},
        {"a present speed table is validated",
         Made<SimulatorPlayerMovement>([](auto& m) {
             // Optional only means that absence is accepted. Once the table exists its own rules
             // run, here down through the speed curve to its null segment.
             m.PlayerSpeedValues->MaxSpeedBySpeedSkill->Segments =
                 Vec<std::shared_ptr<ConfigLinearSegment>>({nullptr});
         }),
         {segmentText}},
        {"speeds without their optional children",
         Made<SimulatorPlayerMoveSpeeds>([](auto& m) {
             m.MaxAccelerationForce = nullptr;
             m.MaxSpeedBySpeedSkill = nullptr;
             m.Walk = nullptr;
             m.Jog = nullptr;
             m.Run = nullptr;
         }),
         {}},
        {"both speed curves' rules, in table order",
         Made<SimulatorPlayerMoveSpeeds>([](auto& m) {
             // One null segment in the first curve and two in the second give 1 + 2 = 3 identical
             // texts, so the number of lines is what counts here.
             m.MaxAccelerationForce->Segments =
                 Vec<std::shared_ptr<ConfigLinearSegment>>({nullptr});
             m.MaxSpeedBySpeedSkill->Segments =
                 Vec<std::shared_ptr<ConfigLinearSegment>>({nullptr, nullptr});
         }),
         {segmentText, segmentText, segmentText}},
        {"negative move values",
         Made<SimulatorPlayerMoveType>([](auto& m) { m.MaxSpeed = -1; }),
         {}},
        {"a rating with absent events",
         Made<PlayerRating>([](auto& m) {
             // Neither an absent event nor a negative base rating breaks a rule, so the rating
             // section passes with all three changes.
             m.GoalScored = nullptr;
             m.MatchEndCleanSheet = nullptr;
             m.BaseRating = -3;
         }),
         {}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(SimulatorPlayerTest, ARequiredChildGivenAsNullFailsWhileOneLeftOutKeepsItsDefault) {
    // An explicit null overwrites the child the constructor made. Reading still succeeds, and the
    // problem only shows when the object is validated.
    const auto given =
        Deserializer::Deserialize<SimulatorPlayer>(R"({"energyeffect":null,"movement":null})");
    ASSERT_TRUE(given);
    EXPECT_EQ(ValidationTexts(*given),
              (std::vector<std::string>{"SimulatorPlayer: 'this.EnergyEffect' is null",
                                        "SimulatorPlayer: 'this.Movement' is null"}));
    // Keys that are missing from the JSON leave the constructor's children in place, so both exist
    // and validation has nothing to report.
    const auto left = Deserializer::Deserialize<SimulatorPlayer>(R"({"energyintensity":1})");
    ASSERT_TRUE(left && left->EnergyEffect && left->Movement);
    EXPECT_EQ(ValidationTexts(*left), std::vector<std::string>{});
}

TEST(SimulatorPlayerTest, AnOptionalChildGivenAsNullValidatesAndRepairMakesIt) {
    const auto m =
        Deserializer::Deserialize<SimulatorPlayerMovement>(R"({"playerspeedvalues":null})");
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->PlayerSpeedValues);
    EXPECT_TRUE(m->Validate());
    // Has to come after the two checks above, since it fills in the absent table and would hide
    // the null that was read.
    m->AssertNoNull();
    ASSERT_TRUE(m->PlayerSpeedValues);
    EXPECT_EQ(Serializer::Serialize(*m->PlayerSpeedValues), DEFAULT_SPEEDS)
        << "with three zero move types";
    const auto left = Deserializer::Deserialize<SimulatorPlayerMovement>(R"({"forwardangle":1})");
    ASSERT_TRUE(left && left->PlayerSpeedValues) << "left out: the constructor's table stays";
}

TEST(SimulatorPlayerTest, RepairMakesEveryAbsentChild) {
    // The repaired player must serialize exactly like a new one, which shows that the children are
    // created with their own defaults and not as empty shells.
    SimulatorPlayer player;
    player.EnergyEffect = nullptr;
    player.Movement = nullptr;
    player.AssertNoNull();
    EXPECT_EQ(Serializer::Serialize(player),
              R"({"energyeffect":)" DEFAULT_CURVE R"(,"movement":)" DEFAULT_MOVEMENT "}");

    SimulatorPlayerMoveSpeeds speeds;
    speeds.MaxAccelerationForce = nullptr;
    speeds.MaxSpeedBySpeedSkill = nullptr;
    speeds.Walk = nullptr;
    speeds.Jog = nullptr;
    speeds.Run = nullptr;
    speeds.AssertNoNull();
    EXPECT_EQ(Serializer::Serialize(speeds), DEFAULT_SPEEDS);

    SimulatorPlayerMovement movement;
    movement.PlayerMovementRange = nullptr;
    // The speed table itself is present and only its Run child is missing. Repair must therefore
    // go down into existing children as well as create absent ones.
    movement.PlayerSpeedValues->Run = nullptr;
    movement.AssertNoNull();
    EXPECT_EQ(Serializer::Serialize(movement), DEFAULT_MOVEMENT) << "and the children's children";
}

TEST(PlayerRatingTest, EveryEventIsWrittenAndTheTwoNumbersLeftOutAtZero) {
    const PlayerRating rating;
    EXPECT_EQ(Serializer::Serialize(rating), "{" DEFAULT_EVENTS "}");
    const std::string zeros = R"({"goalkeeper":0,"back":0,"midfielder":0,"forward":0})";
    // With both arguments set to true, zeros are written too, so every event shows its four
    // numbers instead of "{}".
    const std::string all = Serializer::Serialize(rating, SerializationArguments{true, true});
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // that the text begins with this prefix.
    EXPECT_EQ(all.rfind(R"({"baserating":0,"goalscoredotherteam":)" + zeros, 0), 0u) << all;
    // The closing brace in the searched text pins penaltyshotsaved as the last key, directly after
    // the last event.
    EXPECT_NE(all.find(R"("matchendcleansheet":)" + zeros + R"(,"penaltyshotsaved":0})"),
              std::string::npos)
        << all;
}

TEST(PlayerRatingTest, AnAbsentEventValidatesAndRepairMakesFourZeros) {
    const auto m =
        Deserializer::Deserialize<PlayerRating>(R"({"redcard":null,"goalscored":{"forward":1.5}})");
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->RedCard);
    EXPECT_TRUE(m->Validate());
    // Keeps hold of the event that was read, so that the comparison after the repair can show it
    // is still the same object and was not replaced by a new one.
    const auto goal = m->GoalScored;
    m->AssertNoNull();
    ASSERT_TRUE(m->RedCard);
    // All four numbers of the new event are zero and therefore left out, which gives "{}".
    EXPECT_EQ(Serializer::Serialize(*m->RedCard), "{}");
    EXPECT_EQ(m->GoalScored, goal);
    EXPECT_EQ(m->GoalScored->Forward, 1.5);
}

}  // namespace
}  // namespace Config
