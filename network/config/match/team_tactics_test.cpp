// The simulator's team-tactics tables and option records, and the
// star-difference values: the kit's per-class contract, the optional options
// and their repair, and the writing of default tables.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/config/match/simulator_team_tactics.h"
#include "testing/messages/message_checks.h"

namespace Config {
namespace {

using common::json::Deserializer;
using common::json::SerializationArguments;
using common::json::Serializer;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::ValidationTexts;
using test_kit::messages::WithPair;

// With both switches on, the serializer also writes members that are zero and options that are
// null. A call without these arguments leaves both out, which is why the same object has two
// expected texts in the tests below.
const SerializationArguments kAll{true, true};

// Builds one row per class: its name, a function that fills an object, the text of a freshly built
// object, and the text after filling. Records of plain numbers start as "{}" because zeros are
// left out. Tables start with each option listed as "{}", because their constructor already makes
// an empty record for each one. A member added to a class needs a value in the filler and a key in
// the last text, in the order the class writes them.
std::vector<MessageRow> TeamTacticsRows() {
    std::vector<MessageRow> rows;
    // All thirteen values differ, so two members written under each other's keys would change the
    // text. Negative, fractional and whole numbers are mixed: 2 must come out as 2, without a
    // decimal point.
    rows.push_back(Row<TeamTactictsMentalityValues, void>(
        "TeamTactictsMentalityValues",
        [](auto& m) {
            m.ShootAtGoalLineOfSightBonus = 0.5;
            m.ShootAtGoalUrgencyOfShootDistance = 1.25;
            m.PassUrgencyOfDistance = 2;
            m.DribbleRisktakePercentage = 30;
            m.PassingRiskyGroundGainedScoreModifier = -1;
            m.PassingSafeGroundGainedScoreModifier = 0.75;
            m.MentalityStrategyPositionOffset = -3.5;
            // These four names are easy to swap, so each gets its own number: 4, 1, 3 and -2.
            // Their keys carry no underscore.
            m.DefensiveFreekick_DefendersInDefenders = 4;
            m.DefensiveFreekick_DefendersInAttackers = 1;
            m.OffensiveFreekick_DefendersInDefenders = 3;
            m.OffensiveFreekick_DefendersInAttackers = -2;
            m.AttackingPlayer = 5;
            m.DefendingPlayers = 6;
        },
        "{}",
        R"({"shootatgoallineofsightbonus":0.5,"shootatgoalurgencyofshootdistance":1.25,"passurgencyofdistance":2,)"
        R"("dribblerisktakepercentage":30,"passingriskygroundgainedscoremodifier":-1,)"
        R"("passingsafegroundgainedscoremodifier":0.75,"mentalitystrategypositionoffset":-3.5,)"
        R"("defensivefreekickdefendersindefenders":4,"defensivefreekickdefendersinattackers":1,)"
        R"("offensivefreekickdefendersindefenders":3,"offensivefreekickdefendersinattackers":-2,)"
        R"("attackingplayer":5,"defendingplayers":6})"));
    // Only one option is changed, through the record the new table already holds; a null option
    // here would be dereferenced. The other four must still be written as "{}", which shows that
    // the options do not share one record. The key is the member's name in lower case, letter for
    // letter, so it reads "offensve".
    rows.push_back(Row<TeamTactictsMentalityVariables, void>(
        "TeamTactictsMentalityVariables", [](auto& m) { m.Offensve->AttackingPlayer = 7; },
        R"({"verydefensive":{},"defensive":{},"balanced":{},"offensve":{},"veryoffensive":{}})",
        R"({"verydefensive":{},"defensive":{},"balanced":{},"offensve":{"attackingplayer":7},"veryoffensive":{}})"));
    // The three stun durations get 1.5, 0.5 and 2, so that mixing up the failed tackle, the
    // successful tackle and the target shows in the text.
    rows.push_back(Row<TeamTactictsTacklingValues, void>(
        "TeamTactictsTacklingValues",
        [](auto& m) {
            m.SuccessBonusPercentage = 10;
            m.FoulIncreasePercentage = 5.5;
            m.TackleFailStunDuration = 1.5;
            m.TackleSuccessStunDuration = 0.5;
            m.TargetAgentStunDuration = 2;
        },
        "{}",
        R"({"successbonuspercentage":10,"foulincreasepercentage":5.5,"tacklefailstunduration":1.5,)"
        R"("tacklesuccessstunduration":0.5,"targetagentstunduration":2})"));
    // Filling one member of one record must leave that record's other members out of the text and
    // the two sibling records empty.
    rows.push_back(Row<TeamTactictsTacklingVariables, void>(
        "TeamTactictsTacklingVariables", [](auto& m) { m.Committed->FoulIncreasePercentage = 1; },
        R"({"casual":{},"normal":{},"committed":{}})",
        R"({"casual":{},"normal":{},"committed":{"foulincreasepercentage":1}})"));
    // WithPair takes a finished row and adds pointers to two members with a value for each, here
    // 2.0 for the delay and -1.0 for the modifier. The values belong to the pointers by position,
    // so the two lists must be kept in the same order. They differ from the 0.25 and 1.5 of the
    // filler.
    rows.push_back(WithPair<TeamTactictsPassingTempoValues, double, double>(
        Row<TeamTactictsPassingTempoValues, void>(
            "TeamTactictsPassingTempoValues",
            [](auto& m) {
                m.PassingDelay = 0.25;
                m.BackPassingPenaltyModifier = 1.5;
            },
            "{}", R"({"passingdelay":0.25,"backpassingpenaltymodifier":1.5})"),
        &TeamTactictsPassingTempoValues::PassingDelay,
        &TeamTactictsPassingTempoValues::BackPassingPenaltyModifier, 2.0, -1.0));
    rows.push_back(Row<TeamTactictsPassingTempoVariables, void>(
        "TeamTactictsPassingTempoVariables", [](auto& m) { m.Low->PassingDelay = 3; },
        R"({"low":{},"mixed":{},"high":{}})",
        R"({"low":{"passingdelay":3},"mixed":{},"high":{}})"));
    // The six bonuses are numbered 1 to 6 in the order their keys are written, so a swapped left,
    // right or center member shows up as a digit out of sequence.
    rows.push_back(Row<TeamTactictsPassingStyleValues, void>(
        "TeamTactictsPassingStyleValues",
        [](auto& m) {
            m.ShootBonusLeft = 1;
            m.PassingBonusLeft = 2;
            m.ShootBonusRight = 3;
            m.PassingBonusRight = 4;
            m.ShootBonusCenter = 5;
            m.PassingBonusCenter = 6;
            m.LeftAttackSidePercentage = 0.4;
            m.RightAttackSidePercentage = 0.6;
        },
        "{}",
        R"({"shootbonusleft":1,"passingbonusleft":2,"shootbonusright":3,"passingbonusright":4,"shootbonuscenter":5,)"
        R"("passingbonuscenter":6,"leftattacksidepercentage":0.4,"rightattacksidepercentage":0.6})"));
    // The changed option is the fourth of five, so the text also fixes the place of "bothflanks"
    // between "right" and "mixed".
    rows.push_back(Row<TeamTactictsPassingStyleVariables, void>(
        "TeamTactictsPassingStyleVariables",
        [](auto& m) { m.BothFlanks->LeftAttackSidePercentage = 0.5; },
        R"({"center":{},"left":{},"right":{},"bothflanks":{},"mixed":{}})",
        R"({"center":{},"left":{},"right":{},"bothflanks":{"leftattacksidepercentage":0.5},"mixed":{}})"));
    rows.push_back(Row<TeamTactictsLongShotValues, void>(
        "TeamTactictsLongShotValues",
        [](auto& m) {
            m.MinShootDistance = 25;
            // Neither 0.2 nor 0.05 has an exact binary form, yet the text must show them exactly
            // as typed here. The row therefore depends on how the serializer shortens decimals as
            // well as on the keys.
            m.FreekickShootChance = 0.2;
            m.FreekickShootAnglePenalty = 0.05;
        },
        "{}",
        R"({"minshootdistance":25,"freekickshootchance":0.2,"freekickshootanglepenalty":0.05})"));
    rows.push_back(Row<TeamTactictsLongShotVariables, void>(
        "TeamTactictsLongShotVariables", [](auto& m) { m.Often->MinShootDistance = 18; },
        R"({"rarely":{},"sometimes":{},"often":{}})",
        R"({"rarely":{},"sometimes":{},"often":{"minshootdistance":18}})"));
    rows.push_back(Row<TeamTactictsLongPassValues, void>(
        "TeamTactictsLongPassValues",
        [](auto& m) {
            m.MaxPassDistance = 40;
            m.GroundGainedBonus = 1.1;
            m.DistanceToTargetBonus = 0.9;
            m.OptimalPassingDistance = 15;
        },
        "{}",
        R"({"maxpassdistance":40,"groundgainedbonus":1.1,"distancetotargetbonus":0.9,"optimalpassingdistance":15})"));
    rows.push_back(Row<TeamTactictsLongPassVariables, void>(
        "TeamTactictsLongPassVariables", [](auto& m) { m.PassMixed->MaxPassDistance = 30; },
        R"({"passshort":{},"passmixed":{},"passlong":{}})",
        R"({"passshort":{},"passmixed":{"maxpassdistance":30},"passlong":{}})"));
    // Light and hard press differ by one word in the name, so the filler uses 0.6 and 0.3, and the
    // added pair uses 0.5 and 0.25 in the same order, light before hard.
    rows.push_back(WithPair<TeamTactictsDefensivePressValues, double, double>(
        Row<TeamTactictsDefensivePressValues, void>(
            "TeamTactictsDefensivePressValues",
            [](auto& m) {
                m.FieldLengthStartLightPress = 0.6;
                m.FieldLengthStartHardPress = 0.3;
            },
            "{}", R"({"fieldlengthstartlightpress":0.6,"fieldlengthstarthardpress":0.3})"),
        &TeamTactictsDefensivePressValues::FieldLengthStartLightPress,
        &TeamTactictsDefensivePressValues::FieldLengthStartHardPress, 0.5, 0.25));
    // The table's name says Pass, but its records carry the two press members of the row above.
    // Look for them there when changing either class.
    rows.push_back(Row<TeamTactictsDefensivePassVariables, void>(
        "TeamTactictsDefensivePassVariables",
        [](auto& m) { m.Sometimes->FieldLengthStartHardPress = 0.1; },
        R"({"low":{},"sometimes":{},"often":{}})",
        R"({"low":{},"sometimes":{"fieldlengthstarthardpress":0.1},"often":{}})"));
    // This class is a flat record with no table around it, so one row covers it. The thresholds
    // rise from 0.5 through 1 to 2, and each is written under its own key.
    rows.push_back(Row<TeamStarDiffAndAdvantages, void>(
        "TeamStarDiffAndAdvantages",
        [](auto& m) {
            m.SkillDiffThresholdSmall = 0.5;
            m.SkillDiffThresholdMedium = 1;
            m.SkillDiffThresholdBig = 2;
            m.AdvantageToWinSmall = 0.05;
            m.AdvantageToWinBig = 0.15;
            m.DoomedToWinValue = 0.9;
        },
        "{}",
        R"({"skilldiffthresholdsmall":0.5,"skilldiffthresholdmedium":1,"skilldiffthresholdbig":2,)"
        R"("advantagetowinsmall":0.05,"advantagetowinbig":0.15,"doomedtowinvalue":0.9})"));
    return rows;
}

// Adds nothing to the kit's fixture; the separate type gives these rows a suite name of their own.
class TeamTacticsRowTest : public test_kit::messages::MessageRowTest {};

// Everything checked comes from the row, so covering another class means adding a row, not a test.
TEST_P(TeamTacticsRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row's name becomes part of the test's name. GoogleTest requires such names to be unique and
// made of letters, digits and underscores, so two rows must not share one.
INSTANTIATE_TEST_SUITE_P(TeamTactics, TeamTacticsRowTest, ::testing::ValuesIn(TeamTacticsRows()),
                         [](const auto& info) { return info.param.name; });

TEST(TeamTacticsTest, AMissingOptionValidatesAndRepairMakesARecordOfZeros) {
    // The input covers three situations: "left" is an explicit null, "right" and "bothflanks" are
    // not mentioned, and "center" and "mixed" are given. Only the explicit null clears an option;
    // an unmentioned one keeps the record made by the constructor.
    const auto m = Deserializer::Deserialize<TeamTactictsPassingStyleVariables>(
        R"({"center":{"shootbonuscenter":2},"left":null,"mixed":{"passingbonusleft":-1}})");
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->Left);
    // Starts as false so that a true result must have come from the validation.
    bool ok = false;
    EXPECT_EQ(ValidationTexts(*m, &ok), std::vector<std::string>{});
    EXPECT_TRUE(ok);
    // Keeps the handles from before the repair. Comparing them afterwards shows that existing
    // records stay in place, where comparing contents would accept an equal replacement.
    const auto center = m->Center, right = m->Right, both = m->BothFlanks, mixed = m->Mixed;
    m->AssertNoNull();
    ASSERT_TRUE(m->Left);
    // Both texts are needed: "{}" shows that nothing differs from zero, and the full form shows
    // that all eight members are there.
    EXPECT_EQ(Serializer::Serialize(*m->Left), "{}");
    EXPECT_EQ(
        Serializer::Serialize(*m->Left, kAll),
        R"({"shootbonusleft":0,"passingbonusleft":0,"shootbonusright":0,"passingbonusright":0,"shootbonuscenter":0,)"
        R"("passingbonuscenter":0,"leftattacksidepercentage":0,"rightattacksidepercentage":0})");
    EXPECT_EQ(m->Center, center);
    EXPECT_EQ(m->Right, right);
    EXPECT_EQ(m->BothFlanks, both);
    EXPECT_EQ(m->Mixed, mixed);
    EXPECT_EQ(m->Center->ShootBonusCenter, 2);
}

TEST(TeamTacticsTest, AMissingOptionIsLeftOutOrWrittenAsNull) {
    TeamTactictsDefensivePassVariables m;
    m.Sometimes = nullptr;
    // The null option disappears while the empty records beside it remain as "{}", so a reader can
    // tell a missing record from one full of zeros.
    EXPECT_EQ(Serializer::Serialize(m), R"({"low":{},"often":{}})");
    EXPECT_EQ(
        Serializer::Serialize(m, kAll),
        R"({"low":{"fieldlengthstartlightpress":0,"fieldlengthstarthardpress":0},"sometimes":null,)"
        R"("often":{"fieldlengthstartlightpress":0,"fieldlengthstarthardpress":0}})");
}

TEST(TeamTacticsTest, EveryMemberOfEveryRecordOfADefaultTableIsWrittenWhenAskedFor) {
    // The raw strings are joined by the compiler into one record of thirteen zeros, which the
    // expected text then repeats for each of the five options.
    const std::string record =
        R"({"shootatgoallineofsightbonus":0,"shootatgoalurgencyofshootdistance":0,"passurgencyofdistance":0,)"
        R"("dribblerisktakepercentage":0,"passingriskygroundgainedscoremodifier":0,)"
        R"("passingsafegroundgainedscoremodifier":0,"mentalitystrategypositionoffset":0,)"
        R"("defensivefreekickdefendersindefenders":0,"defensivefreekickdefendersinattackers":0,)"
        R"("offensivefreekickdefendersindefenders":0,"offensivefreekickdefendersinattackers":0,)"
        R"("attackingplayer":0,"defendingplayers":0})";
    // The first literal is added to a std::string, which makes the whole chain string
    // concatenation; two bare literals next to a plus sign would not compile. The last "}" closes
    // the table, since each record brings its own braces.
    EXPECT_EQ(Serializer::Serialize(TeamTactictsMentalityVariables(), kAll),
              R"({"verydefensive":)" + record + R"(,"defensive":)" + record + R"(,"balanced":)" +
                  record + R"(,"offensve":)" + record + R"(,"veryoffensive":)" + record + "}");
    EXPECT_EQ(
        Serializer::Serialize(TeamTactictsTacklingVariables(), kAll),
        R"({"casual":{"successbonuspercentage":0,"foulincreasepercentage":0,"tacklefailstunduration":0,)"
        R"("tacklesuccessstunduration":0,"targetagentstunduration":0},)"
        R"("normal":{"successbonuspercentage":0,"foulincreasepercentage":0,"tacklefailstunduration":0,)"
        R"("tacklesuccessstunduration":0,"targetagentstunduration":0},)"
        R"("committed":{"successbonuspercentage":0,"foulincreasepercentage":0,"tacklefailstunduration":0,)"
        R"("tacklesuccessstunduration":0,"targetagentstunduration":0}})");
}

TEST(TeamTacticsTest, TheUnderscoreMembersKeepTheirNamesAndDropTheUnderscoreFromTheirKeys) {
    // The constants hold the text of the keys, so they must match the JSON and not the spelling of
    // the members.
    EXPECT_EQ(TeamTactictsMentalityValues::DEFENSIVE_FREEKICK_DEFENDERS_IN_DEFENDERS_ID,
              "defensivefreekickdefendersindefenders");
    EXPECT_EQ(TeamTactictsMentalityValues::DEFENSIVE_FREEKICK_DEFENDERS_IN_ATTACKERS_ID,
              "defensivefreekickdefendersinattackers");
    EXPECT_EQ(TeamTactictsMentalityValues::OFFENSIVE_FREEKICK_DEFENDERS_IN_DEFENDERS_ID,
              "offensivefreekickdefendersindefenders");
    EXPECT_EQ(TeamTactictsMentalityValues::OFFENSIVE_FREEKICK_DEFENDERS_IN_ATTACKERS_ID,
              "offensivefreekickdefendersinattackers");
    // The key with the underscore comes last and carries 9. If it were taken for the member, it
    // would overwrite the 1 read earlier. It must also not make the whole read fail, which the
    // next assertion checks.
    const auto m = Deserializer::Deserialize<TeamTactictsMentalityValues>(
        R"({"defensivefreekickdefendersindefenders":1,"defensivefreekickdefendersinattackers":2,)"
        R"("offensivefreekickdefendersindefenders":3,"offensivefreekickdefendersinattackers":4,)"
        R"("defensivefreekick_defendersindefenders":9})");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->DefensiveFreekick_DefendersInDefenders, 1)
        << "the key with the underscore names no member";
    EXPECT_EQ(m->DefensiveFreekick_DefendersInAttackers, 2);
    EXPECT_EQ(m->OffensiveFreekick_DefendersInDefenders, 3);
    EXPECT_EQ(m->OffensiveFreekick_DefendersInAttackers, 4);
}

}  // namespace
}  // namespace Config
