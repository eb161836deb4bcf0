// The simulator document's set-piece, ball, offside, tackling, interjection,
// team-tactics and skill sections: the kit's per-class contract, their rules
// and repair, and the pre-filled skill arrays.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/config/config_test_values.h"
#include "network/config/match/simulator_team_tactics.h"
#include "network/config/simulator/simulator_set_pieces.h"
#include "network/config/simulator/simulator_skills.h"
#include "network/config/simulator/simulator_tackling.h"
#include "network/config/simulator/simulator_test_support.h"
#include "network/config/values/curves.h"
#include "testing/messages/message_checks.h"

namespace Config {
namespace {

using common::json::Deserializer;
using common::json::SerializationArguments;
using common::json::Serializer;
using Enum::Services::Player::SkillType;
using Enum::Services::Simulator::SkillCheckType;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using Intensities = std::vector<std::shared_ptr<SimulatorSkillIntensity>>;
using CheckWeights = std::vector<std::shared_ptr<SimulatorSkillCheckWeights>>;

// Checks the remaining simulator sections with one parameterised test over rows and a group of
// plain tests per area. This helper builds one skill entry for the weight and intensity lists that
// the rows and the skill tests need. Rule tests hand a table of objects and expected texts to the
// kit, with small lambdas that silence unrelated rules so each case shows only its own. Other
// tests follow an object through reading, validation, repair and writing. The order matters there,
// because AssertNoNull fills gaps with zero-valued children, and those can fail rules that an
// absent child did not.
std::shared_ptr<SimulatorSkillIntensity> Intensity(SkillType skill, double intensity) {
    auto m = std::make_shared<SimulatorSkillIntensity>();
    m->Skill = skill;
    m->Intensity = intensity;
    return m;
}

// Each row gives the class name, a lambda that changes a fresh object, the JSON of the fresh
// object and the JSON after the change. A new member needs a value in the lambda and its key at
// the right place in the second text.
std::vector<MessageRow> SimulatorSectionsRows() {
    std::vector<MessageRow> rows;
    rows.push_back(Row<SimulatorSetPieceSetupTimingValues, void>(
        "SimulatorSetPieceSetupTimingValues",
        [](auto& m) {
            m.WaitDuration = 1.5;
            m.WaitForAllEnum = 2;
            m.SetupSpeedMultiplier = 0.1;
        },
        "{}", R"({"waitduration":1.5,"waitforallenum":2,"setupspeedmultiplier":0.1})"));
    // Only two of the nine pieces are changed. The other seven must still be written as "{}",
    // because child objects are not dropped when all their numbers are zero.
    rows.push_back(Row<SimulatorSetPieceSetupTimings, void>(
        "SimulatorSetPieceSetupTimings",
        [](auto& m) {
            m.ApplyLineup = 1;
            m.InitialIntroWaitDuration = 2;
            m.InitialKickoffWaitDuration = 3;
            m.Throwin->WaitForAllEnum = -1;
            m.Kickoff->WaitDuration = 4;
        },
        "{" DEFAULT_PIECES "}",
        R"({"applylineup":1,"initialintrowaitduration":2,"initialkickoffwaitduration":3,"goalkick":{},"cornerkick":{},)"
        R"("throwin":{"waitforallenum":-1},"defensivefreekick":{},"offensivefreekick":{},"offsidefreekick":{},)"
        R"("matchpenaltykick":{},"shootoutpenaltykick":{},"kickoff":{"waitduration":4}})"));
    rows.push_back(Row<BallBounceFriction, void>(
        "BallBounceFriction",
        [](auto& m) {
            m.Ground = 0.5;
            m.Goalkeeper = 0.25;
            m.PoleAndPost = -0.125;
        },
        "{}", R"({"ground":0.5,"goalkeeper":0.25,"poleandpost":-0.125})"));
    rows.push_back(Row<BallDifficultyDropoffs, void>(
        "BallDifficultyDropoffs",
        [](auto& m) {
            m.DifficultyDropoffTime = 1;
            m.DifficultyDropoffRateTime = 2;
            m.DifficultyDropoffDistance = 3;
            m.DifficultyDropoffRateDistance = 4;
            m.HeldDropoffTime = 5;
            m.HeldDropoffRate = 6;
            m.HeldAccuracyModifier = 7;
        },
        "{}",
        R"({"difficultydropofftime":1,"difficultydropoffratetime":2,"difficultydropoffdistance":3,)"
        R"("difficultydropoffratedistance":4,"helddropofftime":5,"helddropoffrate":6,"heldaccuracymodifier":7})"));
    // Only one child is changed, so balldropoffs must stay "{}" while the changed numbers follow
    // the two children in the text.
    rows.push_back(Row<BallValues, void>(
        "BallValues",
        [](auto& m) {
            m.BounceFrictions->Ground = 0.75;
            m.FootballOffsetWhenHeld = 0.1;
            m.FootballRadius = 0.11;
            m.FootballFrictionGround = 0.2;
            m.FootballFrictionAir = 0.01;
            m.FootballGravityConstant = -9.81;
        },
        R"({"bouncefrictions":{},"balldropoffs":{}})",
        R"({"bouncefrictions":{"ground":0.75},"balldropoffs":{},"footballoffsetwhenheld":0.1,"footballradius":0.11,)"
        R"("footballfrictionground":0.2,"footballfrictionair":0.01,"footballgravityconstant":-9.81})"));
    rows.push_back(Row<OffsideDescisions, void>(
        "OffsideDescisions",
        [](auto& m) {
            m.LineWidth = 0.2;
            m.ErrorMarginalLowest = -0.1;
            m.ErrorMarginalHighest = 0.3;
            m.ExtraMarginalFromDistanceForMaxShift = 40;
            // Setting the number to 0 has no effect on the output: the expected text has no
            // extramarginalfromdistancelowest key. Whether a number is written depends on its
            // value and not on whether it was assigned.
            m.ExtraMarginalFromDistanceLowest = 0;
            m.ExtraMarginalFromDistanceHighest = 0.5;
        },
        "{}",
        R"({"linewidth":0.2,"errormarginallowest":-0.1,"errormarginalhighest":0.3,)"
        R"("extramarginalfromdistanceformaxshift":40,"extramarginalfromdistancehighest":0.5})"));
    rows.push_back(Row<SimulatorTacklingTypeValues, void>(
        "SimulatorTacklingTypeValues",
        [](auto& m) {
            m.BonusSuccessChance = 0.1;
            m.IncreasedFoulChance = 0.2;
            m.IncreasedCooldownDuration = 0.3;
        },
        "{}",
        R"({"bonussuccesschance":0.1,"increasedfoulchance":0.2,"increasedcooldownduration":0.3})"));
    // Mixes changes to two children with changes to plain numbers, so the text shows both kinds in
    // their fixed order. The two untouched tackle kinds stay as empty objects.
    rows.push_back(Row<SimulatorTackling, void>(
        "SimulatorTackling",
        [](auto& m) {
            m.SuccessChance->Max = 1;
            m.FoulChance = 0.2;
            m.Cooldown = 1.5;
            m.SlidingTackle->IncreasedFoulChance = 0.4;
            m.TackleTresholdSuccess = 0.7;
            m.TackleTresholdMildSuccess = 0.4;
            m.TackleBadAnglePenalty = 0.25;
        },
        R"({"successchance":{},"lighttackle":{},"heavytackle":{},"slidingtackle":{}})",
        R"({"successchance":{"max":1},"foulchance":0.2,"cooldown":1.5,"lighttackle":{},"heavytackle":{},)"
        R"("slidingtackle":{"increasedfoulchance":0.4},"tackletresholdsuccess":0.7,"tackletresholdmildsuccess":0.4,)"
        R"("tacklebadanglepenalty":0.25})"));
    // The last two keys are lower-case members written under the same spelling, and a negative
    // value is kept as it is.
    rows.push_back(Row<GoalkeeperDiveValues, void>(
        "GoalkeeperDiveValues",
        [](auto& m) {
            m.MinDistanceForGuessing = 11;
            m.SuccessChance->Min = 0.1;
            m.k = 2.5;
            m.x0 = -1;
        },
        R"({"successchance":{}})",
        R"({"mindistanceforguessing":11,"successchance":{"min":0.1},"k":2.5,"x0":-1})"));
    rows.push_back(Row<GoalkeeperInterjectionZone, void>(
        "GoalkeeperInterjectionZone",
        [](auto& m) {
            m.ZoneHalfLength = 3;
            m.Margins->Min = 0.5;
            m.k = 1;
            m.x0 = 0.5;
        },
        DEFAULT_ZONE,
        R"({"zonehalflength":3,"successchance":{},"margins":{"min":0.5},"k":1,"x0":0.5})"));
    // Only the outer zone is changed, so the inner and middle ones must keep the default zone
    // text. If the three shared one object, the 9 would show up in all of them.
    rows.push_back(Row<GoalkeeperInterjectionValues, void>(
        "GoalkeeperInterjectionValues",
        [](auto& m) {
            m.Cooldown = 2;
            m.InterjectZoneOuter->ZoneHalfLength = 9;
        },
        DEFAULT_KEEPER,
        R"({"cooldown":2,"diveguess":{"successchance":{}},"successchance":{},"interjectzoneinner":)" DEFAULT_ZONE
        R"(,"interjectzonemiddle":)" DEFAULT_ZONE
        R"(,"interjectzoneouter":{"zonehalflength":9,"successchance":{},"margins":{}}})"));
    // The same default keeper text is expected under three different keys, one for each goalkeeper
    // set. Only the two plain numbers differ from a new section.
    rows.push_back(Row<SimulatorInterjection, void>(
        "SimulatorInterjection",
        [](auto& m) {
            m.Threshold = 0.5;
            m.Cooldown = 1;
        },
        R"({"successchance":{},"goalkeepermatchvalues":)" DEFAULT_KEEPER
        R"(,"goalkeepershootoutvalues":)" DEFAULT_KEEPER
        R"(,"goalkeeperinmatchshootoutvalues":)" DEFAULT_KEEPER "}",
        R"({"successchance":{},"threshold":0.5,"cooldown":1,"goalkeepermatchvalues":)" DEFAULT_KEEPER
        R"(,"goalkeepershootoutvalues":)" DEFAULT_KEEPER
        R"(,"goalkeeperinmatchshootoutvalues":)" DEFAULT_KEEPER "}"));
    // The key "offensve" follows the spelling of the member. It is part of the document format, so
    // correcting it here alone would break the match.
    rows.push_back(Row<SimulatorTeamTacticts, void>(
        "SimulatorTeamTacticts", [](auto& m) { m.Tackling->Casual->TargetAgentStunDuration = 1; },
        DEFAULT_TACTICS,
        R"({"mentality":{"verydefensive":{},"defensive":{},"balanced":{},"offensve":{},"veryoffensive":{}},)"
        R"("tackling":{"casual":{"targetagentstunduration":1},"normal":{},"committed":{}},)"
        R"("passingtempo":{"low":{},"mixed":{},"high":{}},)"
        R"("passingstyle":{"center":{},"left":{},"right":{},"bothflanks":{},"mixed":{}},)"
        R"("longshoot":{"rarely":{},"sometimes":{},"often":{}},"longpass":{"passshort":{},"passmixed":{},"passlong":{}},)"
        R"("defensivepress":{"low":{},"sometimes":{},"often":{}}})"));
    rows.push_back(Row<MentalitySkillModifier, void>(
        "MentalitySkillModifier",
        [](auto& m) {
            m.MentalityModifierVeryDefensive = -2;
            m.MentalityModifierDefensive = -1;
            m.MentalityModifierOffensive = 1;
            m.MentalityModifierVeryOffensive = 2;
            m.HeavyModifier = 3;
            m.BigModifier = 4;
            m.SmallModifier = 5;
            m.NegativeSmallModifier = -5;
            m.NegativeBigModifier = -4;
        },
        "{}",
        R"({"mentalitymodifierverydefensive":-2,"mentalitymodifierdefensive":-1,"mentalitymodifieroffensive":1,)"
        R"("mentalitymodifierveryoffensive":2,"heavymodifier":3,"bigmodifier":4,"smallmodifier":5,)"
        R"("negativesmallmodifier":-5,"negativebigmodifier":-4})"));
    // WithPair extends the row with pointers to the entry's two members and a sample value for
    // each. The enum is written as its number, so HEADING appears as 19.
    rows.push_back(WithPair<SimulatorSkillIntensity, SkillType, double>(
        Row<SimulatorSkillIntensity, void>(
            "SimulatorSkillIntensity",
            [](auto& m) {
                m.Skill = SkillType::HEADING;
                m.Intensity = 0.75;
            },
            "{}", R"({"skill":19,"intensity":0.75})"),
        &SimulatorSkillIntensity::Skill, &SimulatorSkillIntensity::Intensity, SkillType::STAMINA,
        2.0));
    // The pair's second member is a list here, so its sample value is an empty list. The row also
    // covers a null element, which is written as null and not skipped.
    rows.push_back(WithPair<SimulatorSkillCheckWeights, SkillCheckType,
                            common::reflection::Array<std::shared_ptr<SimulatorSkillIntensity>>>(
        Row<SimulatorSkillCheckWeights, void>(
            "SimulatorSkillCheckWeights",
            [](auto& m) {
                m.SkillCheck = SkillCheckType::DECISION_AGENT_FUTURE_POSITION_PREDICTION;
                m.Weights = Vec<std::shared_ptr<SimulatorSkillIntensity>>(
                    Intensities{Intensity(SkillType::HEADING, 1), nullptr});
            },
            R"({"weights":[]})",
            R"({"skillcheck":24,"weights":[{"skill":19,"intensity":1},null]})"),
        &SimulatorSkillCheckWeights::SkillCheck, &SimulatorSkillCheckWeights::Weights,
        SkillCheckType::PASSING, Vec<std::shared_ptr<SimulatorSkillIntensity>>(Intensities{})));
    rows.push_back(Row<SimulatorSkills, void>(
        "SimulatorSkills",
        [](auto& m) {
            m.DefaultSkillcheckLogisticK = 0.5;
            m.MentalitySkillAdjustments->BigModifier = 1;
            m.TeamsStarDifferenceAdjustments->DoomedToWinValue = 0.9;
            // The new list replaces the twenty entries that the constructor made, so the text
            // holds just this one entry and the null.
            m.SkillIntensity = Vec<std::shared_ptr<SimulatorSkillIntensity>>(
                Intensities{Intensity(SkillType::HEADING, 0.5), nullptr});
            // Cuts the twenty-five prefilled checks down to two. The first has check number 0,
            // which is left out when written, and no weights, so it reads {"weights":[]}; the
            // second is then set to null.
            m.SkillCheckWeights->resize(2);
            (*m.SkillCheckWeights)[1] = nullptr;
        },
        DEFAULT_SKILLS,
        R"({"defaultskillchecklogistick":0.5,"mentalityskilladjustments":{"bigmodifier":1},)"
        R"("teamsstardifferenceadjustments":{"doomedtowinvalue":0.9},"skillintensity":[{"skill":19,"intensity":0.5},null],)"
        R"("skillcheckweights":[{"weights":[]},null]})"));
    return rows;
}

class SimulatorSectionsRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(SimulatorSectionsRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The suffix is again the row's name, which must be unique among these rows and must keep to the
// characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(SimulatorSections, SimulatorSectionsRowTest, ::testing::ValuesIn(SimulatorSectionsRows()),
                         [](const auto& info) { return info.param.name; });

// ---- set pieces, ball and offside ----

const std::string kWaitText =
    "SimulatorSetPieceSetupTimingValues: 'this.WaitDuration' is less than minimum of 0.1, or is "
    "null";
// Shared by the reading test and the rule table below, together with the wait text. It names the
// class and not the piece, so a bad throw-in and a bad kickoff read the same.
const std::string kSpeedText =
    "SimulatorSetPieceSetupTimingValues: 'this.SetupSpeedMultiplier' is less than minimum of 0.1, "
    "or is null";
// Both numbers sit exactly on their minimum of 0.1, which is still accepted, so a piece written
// this way adds no text.
#define GOOD_PIECE R"({"waitduration":0.1,"setupspeedmultiplier":0.1})"
// Spells out every piece except throwin and pastes the argument in before the closing brace. The
// argument is either "" or a literal that starts with a comma, such as ,"throwin":null. Each raw
// string has to end before the backslash of its line, because a line break inside a raw string
// would become part of the text. ApplyLineup is left out, as its minimum is 0.
#define GOOD_TIMINGS_BUT(piece)                                                                  \
    R"({"initialintrowaitduration":0.1,"initialkickoffwaitduration":0.1,"goalkick":)" GOOD_PIECE \
    R"(,"cornerkick":)" GOOD_PIECE R"(,"defensivefreekick":)" GOOD_PIECE                         \
    R"(,"offensivefreekick":)" GOOD_PIECE R"(,"offsidefreekick":)" GOOD_PIECE                    \
    R"(,"matchpenaltykick":)" GOOD_PIECE R"(,"shootoutpenaltykick":)" GOOD_PIECE                 \
    R"(,"kickoff":)" GOOD_PIECE piece "}"

// The same missing data has two outcomes. A key that is left out keeps the constructor's entry,
// whose two zeros are each below 0.1, while an explicit null removes the entry and with it the
// checks.
TEST(SimulatorSetPiecesTest, ASetPieceLeftOutFailsTwiceWhileOneGivenAsNullValidates) {
    const auto left =
        Deserializer::Deserialize<SimulatorSetPieceSetupTimings>(GOOD_TIMINGS_BUT(""));
    ASSERT_TRUE(left && left->Throwin) << "the constructor's zero entry stays";
    EXPECT_EQ(ValidationTexts(*left), (std::vector<std::string>{kWaitText, kSpeedText}));
    const auto given = Deserializer::Deserialize<SimulatorSetPieceSetupTimings>(
        GOOD_TIMINGS_BUT(R"(,"throwin":null)"));
    ASSERT_TRUE(given);
    EXPECT_FALSE(given->Throwin);
    EXPECT_EQ(ValidationTexts(*given), std::vector<std::string>{});
    // Repair puts a zero-valued throw-in where the null was, so a section that has just passed
    // validation now fails with two texts. Code that repairs before it validates will see this
    // difference.
    given->AssertNoNull();
    ASSERT_TRUE(given->Throwin);
    EXPECT_EQ(ValidationTexts(*given), (std::vector<std::string>{kWaitText, kSpeedText}))
        << "repaired to zeros";
}

TEST(SimulatorSetPiecesTest, RulesReportTheirTexts) {
    const std::string lineup =
        "SimulatorSetPieceSetupTimings: 'this.ApplyLineup' is less than minimum of 0, or is null";
    const std::string intro =
        "SimulatorSetPieceSetupTimings: 'this.InitialIntroWaitDuration' is less than minimum of "
        "0.1, or is null";
    const std::string kickoff =
        "SimulatorSetPieceSetupTimings: 'this.InitialKickoffWaitDuration' is less than minimum of "
        "0.1, or is null";
    // Sets the section's three own numbers and removes all nine pieces. A piece left in place
    // would be at zero and add two texts of its own to every case.
    const auto timings = [](double lineupValue, double introValue, double kickoffValue) {
        return Made<SimulatorSetPieceSetupTimings>([=](auto& m) {
            m.ApplyLineup = lineupValue;
            m.InitialIntroWaitDuration = introValue;
            m.InitialKickoffWaitDuration = kickoffValue;
            // The loop goes over the addresses of the members, so the assignment clears the
            // section's own pointers. Going over copies would leave the pieces in place.
            for (auto* piece : {&m.GoalKick, &m.Cornerkick, &m.Throwin, &m.DefensiveFreekick,
                                &m.OffensiveFreekick, &m.OffsideFreekick, &m.MatchPenaltyKick,
                                &m.ShootoutPenaltyKick, &m.Kickoff})
                *piece = nullptr;
        });
    };
    // Sets both numbers of a single piece, so a case can keep one just above 0.1 and the other
    // just below. With 0.09 and 0.11 only the wait text is expected.
    const auto piece = [](double wait, double speed) {
        return Made<SimulatorSetPieceSetupTimingValues>([=](auto& m) {
            m.WaitDuration = wait;
            m.SetupSpeedMultiplier = speed;
        });
    };
    const std::vector<RuleCase> cases = {
        {"lineup 0, waits 0.1", timings(0, 0.1, 0.1), {}},
        {"lineup -0.01, waits 0.09", timings(-0.01, 0.09, 0.09), {lineup, intro, kickoff}},
        {"not numbers", timings(kNaN, kNaN, kNaN), {}},
        {"piece 0.1 and 0.1", piece(0.1, 0.1), {}},
        {"piece 0.09 and 0.11", piece(0.09, 0.11), {kWaitText}},
        {"piece 0.11 and 0.09", piece(0.11, 0.09), {kSpeedText}},
        {"piece not numbers", piece(kNaN, kNaN), {}},
        {"two bad entries report the same texts twice",
         Made<SimulatorSetPieceSetupTimings>([](auto& m) {
             // Both waits are raised to 1 so that the section's own rules stay quiet, and seven
             // pieces are removed. The last two keep a wait of 0 but get a speed of 1, so each
             // reports only the wait text, which makes two equal lines.
             m.InitialIntroWaitDuration = 1;
             m.InitialKickoffWaitDuration = 1;
             for (auto* p : {&m.GoalKick, &m.Cornerkick, &m.Throwin, &m.DefensiveFreekick,
                             &m.OffensiveFreekick, &m.OffsideFreekick, &m.MatchPenaltyKick})
                 *p = nullptr;
             m.ShootoutPenaltyKick->SetupSpeedMultiplier = 1;
             m.Kickoff->SetupSpeedMultiplier = 1;
         }),
         {kWaitText, kWaitText}},
        {"ball without children",
         Made<BallValues>([](auto& m) {
             // The ball's two children are required, unlike the set pieces, so each absence is
             // reported by BallValues itself.
             m.BounceFrictions = nullptr;
             m.BallDropoffs = nullptr;
         }),
         {"BallValues: 'this.BounceFrictions' is null", "BallValues: 'this.BallDropoffs' is null"}},
        {"negative frictions and margins",
         Made<BallValues>([](auto& m) {
             // None of these numbers has a minimum, neither in the ball nor in its children, so
             // negative values pass.
             m.BounceFrictions->Ground = -1;
             m.BallDropoffs->HeldDropoffRate = -2;
             m.FootballFrictionAir = -3;
         }),
         {}},
        {"negative offside margins",
         Made<OffsideDescisions>([](auto& m) { m.ErrorMarginalLowest = -1; }),
         {}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(SimulatorSetPiecesTest, RepairMakesTheBallsChildren) {
    // A new ball passes validation, so once both children have been made again the repaired one
    // must pass too.
    BallValues ball;
    ball.BounceFrictions = nullptr;
    ball.BallDropoffs = nullptr;
    ball.AssertNoNull();
    EXPECT_TRUE(ball.BounceFrictions && ball.BallDropoffs);
    EXPECT_TRUE(ball.Validate());
}

// ---- tackling, interjection and team tactics ----

TEST(SimulatorTacklingTest, RulesReportTheirTexts) {
    const std::string foulText =
        "SimulatorTackling: 'this.FoulChance' is less than minimum of 0, or is null";
    const std::string cooldownText =
        "SimulatorTackling: 'this.Cooldown' is less than minimum of 0, or is null";
    // These texts name the class that holds the missing range. They cannot tell which goalkeeper
    // set or zone it was, so the cases below count repeated lines instead.
    const std::string keeperText = "GoalkeeperInterjectionValues: 'this.SuccessChance' is null";
    const std::string diveText = "GoalkeeperDiveValues: 'this.SuccessChance' is null";
    const std::string zoneText = "GoalkeeperInterjectionZone: 'this.SuccessChance' is null";
    const std::string marginsText = "GoalkeeperInterjectionZone: 'this.Margins' is null";
    // Sets the two numbers that have a minimum of 0. The success range stays as constructed, so it
    // adds no text. NaN passes both rules, since it never compares as less than 0.
    const auto tackling = [](double foul, double cooldown) {
        return Made<SimulatorTackling>([=](auto& m) {
            m.FoulChance = foul;
            m.Cooldown = cooldown;
        });
    };
    const std::vector<RuleCase> cases = {
        {"foul and cooldown 0", tackling(0, 0), {}},
        {"foul -0.5", tackling(-0.5, 0), {foulText}},
        {"foul and cooldown below 0, in table order", tackling(-1, -1), {foulText, cooldownText}},
        {"not numbers", tackling(kNaN, kNaN), {}},
        {"tackling without its range or kinds",
         Made<SimulatorTackling>([](auto& m) {
             // All four children are removed, but only the success range is required. The three
             // tackle kinds may be absent, so a single text is expected.
             m.SuccessChance = nullptr;
             m.LightTackle = nullptr;
             m.HeavyTackle = nullptr;
             m.SlidingTackle = nullptr;
         }),
         {"SimulatorTackling: 'this.SuccessChance' is null"}},
        {"interjection without its range",
         Made<SimulatorInterjection>([](auto& m) { m.SuccessChance = nullptr; }),
         {"SimulatorInterjection: 'this.SuccessChance' is null"}},
        {"absent goalkeeper sets pass",
         Made<SimulatorInterjection>([](auto& m) {
             // The section's own range is still there, so removing all three sets leaves nothing
             // to report.
             m.GoalkeeperMatchValues = nullptr;
             m.GoalkeeperShootoutValues = nullptr;
             m.GoalkeeperInMatchShootoutValues = nullptr;
         }),
         {}},
        {"the three goalkeeper sets report identical texts",
         Made<SimulatorInterjection>([](auto& m) {
             // The sets are present this time, so each one is validated and each reports its
             // missing range. That gives the same line three times.
             m.GoalkeeperMatchValues->SuccessChance = nullptr;
             m.GoalkeeperShootoutValues->SuccessChance = nullptr;
             m.GoalkeeperInMatchShootoutValues->SuccessChance = nullptr;
         }),
         {keeperText, keeperText, keeperText}},
        {"absent dive values and zones pass",
         Made<GoalkeeperInterjectionValues>([](auto& m) {
             // The set's own success range stays in place, and that is the only child whose
             // absence this class reports.
             m.DiveGuess = nullptr;
             m.InterjectZoneInner = nullptr;
             m.InterjectZoneMiddle = nullptr;
             m.InterjectZoneOuter = nullptr;
         }),
         {}},
        {"the three zones report identical texts, after the set's own",
         Made<GoalkeeperInterjectionValues>([](auto& m) {
             // Fixes the order in which the set is walked: dive values first, then its own range,
             // then the three zones. Because the first three texts differ from each other, moving
             // the set's own check would break the case.
             m.DiveGuess->SuccessChance = nullptr;
             m.SuccessChance = nullptr;
             m.InterjectZoneInner->Margins = nullptr;
             m.InterjectZoneMiddle->Margins = nullptr;
             m.InterjectZoneOuter->Margins = nullptr;
         }),
         {diveText, keeperText, marginsText, marginsText, marginsText}},
        {"a zone without both ranges",
         Made<GoalkeeperInterjectionZone>([](auto& m) {
             // Both ranges of a zone are required, and the missing success range is reported
             // before the missing margins.
             m.SuccessChance = nullptr;
             m.Margins = nullptr;
         }),
         {zoneText, marginsText}},
        {"margins with Min above Max",
         Made<GoalkeeperInterjectionZone>([](auto& m) {
             // Min is 2 and Max is 1, and the zone still passes: no rule compares the two ends of
             // a range with each other.
             m.Margins->Min = 2;
             m.Margins->Max = 1;
         }),
         {}},
        {"tactics without tables",
         Made<SimulatorTeamTacticts>([](auto& m) {
             m.Mentality = nullptr;
             m.DefensivePress = nullptr;
         }),
         {}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(SimulatorTacklingTest, RepairMakesEveryAbsentChildAndRange) {
    // Combines the ways a child can be missing: one directly in the section, a whole goalkeeper
    // set, and two children at different depths inside a set that is still present.
    SimulatorInterjection m;
    m.SuccessChance = nullptr;
    m.GoalkeeperShootoutValues = nullptr;
    m.GoalkeeperMatchValues->DiveGuess = nullptr;
    m.GoalkeeperMatchValues->InterjectZoneMiddle->Margins = nullptr;
    m.AssertNoNull();
    ASSERT_TRUE(m.SuccessChance && m.GoalkeeperShootoutValues &&
                m.GoalkeeperShootoutValues->SuccessChance);
    // The set that was absent must look exactly like a new one, with its zones and ranges filled
    // in as well.
    EXPECT_EQ(Serializer::Serialize(*m.GoalkeeperShootoutValues), DEFAULT_KEEPER);
    EXPECT_TRUE(m.GoalkeeperShootoutValues->Validate());
    // Only the dive values and the middle zone's margins were missing in this set. Getting the
    // default text back shows that repair reaches two levels below the section.
    EXPECT_EQ(Serializer::Serialize(*m.GoalkeeperMatchValues), DEFAULT_KEEPER);

    SimulatorTackling tackling;
    tackling.SuccessChance = nullptr;
    tackling.HeavyTackle = nullptr;
    tackling.AssertNoNull();
    EXPECT_EQ(Serializer::Serialize(tackling),
              R"({"successchance":{},"lighttackle":{},"heavytackle":{},"slidingtackle":{}})");

    // LongPass is a missing table, while Offensve is a missing entry inside a table that exists.
    // Both have to be restored to give the default text.
    SimulatorTeamTacticts tactics;
    tactics.LongPass = nullptr;
    tactics.Mentality->Offensve = nullptr;
    tactics.AssertNoNull();
    EXPECT_EQ(Serializer::Serialize(tactics), DEFAULT_TACTICS);
}

TEST(SimulatorTacklingTest, TacticsGivenWithOneTableKeepTheOtherDefaults) {
    // The JSON gives a single number inside one entry of one table, so whatever else is found
    // afterwards must come from the constructors.
    const auto m = Deserializer::Deserialize<SimulatorTeamTacticts>(
        R"({"mentality":{"balanced":{"attackingplayer":4}}})");
    ASSERT_TRUE(m && m->Tackling && m->PassingTempo && m->PassingStyle && m->LongShoot &&
                m->LongPass && m->DefensivePress);
    EXPECT_EQ(m->Mentality->Balanced->AttackingPlayer, 4);
    // The rule for left-out keys holds at each level: naming only "balanced" does not remove the
    // other entries of the mentality table.
    ASSERT_TRUE(m->Mentality->VeryDefensive) << "inside the table too";
    EXPECT_TRUE(m->Validate());
}

// These constants are the JSON keys, and their spelling is part of the document format. Correcting
// "treshold" or splitting "cornerkick" would stop existing documents from being read into these
// members.
TEST(SimulatorTacklingTest, TheLowerCaseMembersKeepTheirNames) {
    EXPECT_EQ(GoalkeeperDiveValues::K_ID, "k");
    EXPECT_EQ(GoalkeeperDiveValues::X0_ID, "x0");
    EXPECT_EQ(GoalkeeperInterjectionZone::K_ID, "k");
    EXPECT_EQ(GoalkeeperInterjectionZone::X0_ID, "x0");
    EXPECT_EQ(SimulatorTackling::TACKLE_TRESHOLD_SUCCESS_ID, "tackletresholdsuccess");
    EXPECT_EQ(SimulatorSetPieceSetupTimings::CORNERKICK_ID, "cornerkick");
    EXPECT_EQ(SimulatorSetPieceSetupTimings::THROWIN_ID, "throwin");
}

// ---- skills ----

TEST(SimulatorSkillsTest, ANewSectionIsNumberedThroughTheSkillsAndTheChecks) {
    // The constructor fills both lists, with one entry for each number counted from 0. The loops
    // compare each entry's enum value with its position.
    const SimulatorSkills m;
    ASSERT_EQ(m.SkillIntensity->size(), 20u);
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(static_cast<std::size_t>((*m.SkillIntensity)[i]->Skill), i);
    ASSERT_EQ(m.SkillCheckWeights->size(), 25u);
    for (std::size_t i = 0; i < 25; ++i) {
        EXPECT_EQ(static_cast<std::size_t>((*m.SkillCheckWeights)[i]->SkillCheck), i);
        EXPECT_TRUE((*m.SkillCheckWeights)[i]->Weights->empty());
    }
    // Ties the last number of each list to an enum name. If a value is inserted into or removed
    // from either enum, the sizes, these two lines and the constructor's fill have to change
    // together.
    EXPECT_EQ((*m.SkillCheckWeights)[24]->SkillCheck,
              SkillCheckType::DECISION_AGENT_FUTURE_POSITION_PREDICTION);
    EXPECT_EQ((*m.SkillIntensity)[19]->Skill, SkillType::HEADING);
}

TEST(SimulatorSkillsTest, ANewSectionReportsTwentySixTexts) {
    bool ok = true;
    // The second argument receives the overall verdict, so the test checks both the texts and that
    // validation as a whole failed.
    const auto texts = ValidationTexts(SimulatorSkills(), &ok);
    EXPECT_FALSE(ok);
    std::vector<std::string> expected{
        "SimulatorSkills: 'this.DefaultSkillcheckLogisticK' is less than minimum of 0.01, or is "
        "null"};
    // The section's own number comes first, as it is 0 and below 0.01. Each of the 25 prefilled
    // checks then adds one text for its empty weights, which makes 1 + 25 = 26. The twenty skill
    // entries add nothing.
    expected.insert(
        expected.end(), 25,
        "SimulatorSkillCheckWeights: 'this.Weights' is less than minimum of 1, or is null");
    EXPECT_EQ(texts, expected);
}

TEST(SimulatorSkillsTest, RulesReportTheirTexts) {
    const std::string kText =
        "SimulatorSkills: 'this.DefaultSkillcheckLogisticK' is less than minimum of 0.01, or is "
        "null";
    // One text serves both an absent and an empty weight list, as the cases at the end of the
    // table show.
    const std::string countText =
        "SimulatorSkillCheckWeights: 'this.Weights' is less than minimum of 1, or is null";
    const std::string weightText = "SimulatorSkillCheckWeights: 'this.Weights[i]' is null";
    // Sets the number under test and empties the list of checks, because the 25 prefilled ones
    // would add 25 texts to every case. The change runs last, so a case can put checks back or
    // remove the list altogether. The std::function parameter gives the cases' generic lambdas one
    // concrete type.
    const auto skills = [](double k, std::function<void(SimulatorSkills&)> change) {
        return Made<SimulatorSkills>([=](auto& m) {
            m.DefaultSkillcheckLogisticK = k;
            m.SkillCheckWeights->clear();
            change(m);
        });
    };
    // A new object starts with an empty weight list, so a case that changes nothing already fails
    // the minimum of one weight.
    const auto weights = [](std::function<void(SimulatorSkillCheckWeights&)> change) {
        return Made<SimulatorSkillCheckWeights>(change);
    };
    // Builds a check that passes: one weight is just enough for the minimum count, and the skill
    // it names does not matter to any rule tested here.
    const auto checkWithOneWeight = [](SkillCheckType check) {
        auto c = std::make_shared<SimulatorSkillCheckWeights>();
        c->SkillCheck = check;
        c->Weights = Vec<std::shared_ptr<SimulatorSkillIntensity>>(
            Intensities{Intensity(SkillType::STAMINA, 1)});
        return c;
    };
    const std::vector<RuleCase> cases = {
        {"k 0.01", skills(0.01, [](auto&) {}), {}},
        {"k 0.0099", skills(0.0099, [](auto&) {}), {kText}},
        {"k not a number", skills(kNaN, [](auto&) {}), {}},
        {"two checks with one weight each",
         skills(1,
                [&](auto& m) {
                    // Both checks carry the same kind, PASSING, and the case still passes: the
                    // section has no rule against duplicates.
                    m.SkillCheckWeights = Vec<std::shared_ptr<SimulatorSkillCheckWeights>>(
                        CheckWeights{checkWithOneWeight(SkillCheckType::PASSING),
                                     checkWithOneWeight(SkillCheckType::PASSING)});
                }),
         {}},
        {"intensities empty", skills(1, [](auto& m) { m.SkillIntensity->clear(); }), {}},
        {"intensities absent, checks absent",
         skills(1,
                [](auto& m) {
                    // The section's two lists may be absent, unlike the weight list inside a
                    // check, where absence counts as too few.
                    m.SkillIntensity = nullptr;
                    m.SkillCheckWeights = nullptr;
                }),
         {}},
        {"absent elements of both lists",
         skills(1,
                [](auto& m) {
                    (*m.SkillIntensity)[3] = nullptr;
                    // The list was emptied by the helper, so this null is its only element.
                    // Together with the cleared intensity at index 3 it gives one text per list,
                    // intensities first.
                    m.SkillCheckWeights->push_back(nullptr);
                }),
         {"SimulatorSkills: 'this.SkillIntensity[i]' is null",
          "SimulatorSkills: 'this.SkillCheckWeights[i]' is null"}},
        {"absent adjustments pass",
         skills(1,
                [](auto& m) {
                    // Both adjustment objects are optional, so their absence is not reported.
                    m.MentalitySkillAdjustments = nullptr;
                    m.TeamsStarDifferenceAdjustments = nullptr;
                }),
         {}},
        {"weights absent: the count text ends the check",
         weights([](auto& m) { m.Weights = nullptr; }),
         {countText}},
        {"weights empty", weights([](auto&) {}), {countText}},
        {"weights with absent elements",
         weights([](auto& m) {
             // Three elements meet the minimum count, so only the two nulls are reported. The
             // intensity of -1 between them passes, as it has no lower limit.
             m.Weights = Vec<std::shared_ptr<SimulatorSkillIntensity>>(
                 Intensities{nullptr, Intensity(SkillType::STAMINA, -1), nullptr});
         }),
         {weightText, weightText}},
        {"one weight",
         weights([](auto& m) {
             // A weight with nothing set is enough: the rule asks for an element that is present
             // and not for a meaningful intensity.
             m.Weights = Vec<std::shared_ptr<SimulatorSkillIntensity>>(
                 Intensities{std::make_shared<SimulatorSkillIntensity>()});
         }),
         {}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(SimulatorSkillsTest, RepairRefillsAbsentArraysKeyedZero) {
    // All four children of the section are removed, so everything found after the repair was
    // created by it.
    SimulatorSkills m;
    m.SkillIntensity = nullptr;
    m.SkillCheckWeights = nullptr;
    m.MentalitySkillAdjustments = nullptr;
    m.TeamsStarDifferenceAdjustments = nullptr;
    m.AssertNoNull();
    ASSERT_EQ(m.SkillIntensity->size(), 20u);
    // Repair restores the size of the list but not the numbering the constructor gives. All twenty
    // entries hold STAMINA, the value 0, so a repaired section is not the same as a new one.
    for (const auto& e : *m.SkillIntensity) EXPECT_EQ(e->Skill, SkillType::STAMINA);
    ASSERT_EQ(m.SkillCheckWeights->size(), 25u);
    // The same holds for the checks: all 25 are for SCORING, with no entry for the other kinds.
    for (const auto& e : *m.SkillCheckWeights) EXPECT_EQ(e->SkillCheck, SkillCheckType::SCORING);
    EXPECT_TRUE(m.MentalitySkillAdjustments && m.TeamsStarDifferenceAdjustments);
    // Each string starts with its first element already in place, so the loops begin at 1 and add
    // the other 19 and 24, each with a leading comma. An entry whose skill and intensity are both
    // zero is written as "{}", while a check still shows its empty weights.
    std::string twentyEmpty = "[{}", twentyFiveEmpty = R"([{"weights":[]})";
    for (int i = 1; i < 20; ++i) twentyEmpty += ",{}";
    for (int i = 1; i < 25; ++i) twentyFiveEmpty += R"(,{"weights":[]})";
    EXPECT_EQ(
        Serializer::Serialize(m),
        R"({"mentalityskilladjustments":{},"teamsstardifferenceadjustments":{},"skillintensity":)" +
            twentyEmpty + "]," + R"("skillcheckweights":)" + twentyFiveEmpty + "]}");

    SimulatorSkills present;
    // The test keeps its own pointer to this check, so it can look at the same object once repair
    // has worked through the list.
    auto check = std::make_shared<SimulatorSkillCheckWeights>();
    check->Weights = nullptr;
    present.SkillCheckWeights =
        Vec<std::shared_ptr<SimulatorSkillCheckWeights>>(CheckWeights{nullptr, check});
    present.AssertNoNull();
    ASSERT_EQ(present.SkillCheckWeights->size(), 2u) << "a present list is kept";
    // Repair does not create missing elements in a list that exists: the null stays, and
    // validation would still report it.
    EXPECT_FALSE((*present.SkillCheckWeights)[0]);
    // The element that is present is repaired inside and gets a weight list. That list is empty,
    // so the check still falls short of the minimum of one weight.
    ASSERT_TRUE(check->Weights);
    EXPECT_TRUE(check->Weights->empty());
}

TEST(SimulatorSkillsTest, AReadListHoldsExactlyItsEntries) {
    // Skill 5 appears twice on purpose, to show that equal keys are neither merged nor rejected.
    const auto m = Deserializer::Deserialize<SimulatorSkills>(
        R"({"skillintensity":[{"skill":5,"intensity":1},{"skill":5,"intensity":2}],)"
        R"("skillcheckweights":[{"skillcheck":3,"weights":[{"skill":1,"intensity":0.5}]}]})");
    ASSERT_TRUE(m);
    // The list that was read replaces the twenty prefilled entries. Adding to them would give 22,
    // and matching by skill would leave 20.
    ASSERT_EQ(m->SkillIntensity->size(), 2u);
    EXPECT_EQ((*m->SkillIntensity)[1]->Intensity, 2);
    ASSERT_EQ(m->SkillCheckWeights->size(), 1u);
    EXPECT_EQ((*m->SkillCheckWeights)[0]->SkillCheck, static_cast<SkillCheckType>(3));
    ASSERT_EQ((*m->SkillCheckWeights)[0]->Weights->size(), 1u);
    // The weight list has its one element, so the check passes. The single remaining text comes
    // from the number that was left out of the JSON and therefore stayed at 0, below 0.01.
    EXPECT_EQ(ValidationTexts(*m),
              std::vector<std::string>{"SimulatorSkills: 'this.DefaultSkillcheckLogisticK' is less "
                                       "than minimum of 0.01, or is null"});
}

}  // namespace
}  // namespace Config

#undef GOOD_PIECE
#undef GOOD_TIMINGS_BUT
