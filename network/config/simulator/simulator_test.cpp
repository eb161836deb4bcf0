// The simulator document: its classes through the kit's per-class contract,
// the sections' rules at the top level, null repair, reading and writing, and
// its accessor.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/config/match/simulator_shared_document.h"
#include "network/config/match/simulator_team_tactics.h"
#include "network/config/simulator/player_rating.h"
#include "network/config/simulator/simulator.h"
#include "network/config/simulator/simulator_document.h"
#include "network/config/simulator/simulator_general.h"
#include "network/config/simulator/simulator_player.h"
#include "network/config/simulator/simulator_skills.h"
#include "network/config/simulator/simulator_tackling.h"
#include "network/config/simulator/simulator_test_support.h"
#include "network/config/values/shared_extensions.h"
#include "network/core/message/patch_operation.h"
#include "network/core/requests/request_factory.h"
#include "testing/config/document_fetch_test.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Config {
namespace {

using common::json::Deserializer;
using common::json::Serializer;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using ::testing::ElementsAre;

#define BEFORE_NETWORK                                                                                              \
    R"("manager":{},"version":{},"playfield":{},"energy":{"energylossbyskilldifference":)" DEFAULT_CURVE            \
    R"(},"player":{"energyeffect":)" DEFAULT_CURVE R"(,"movement":)" DEFAULT_MOVEMENT                               \
    R"(},"ratings":{)" DEFAULT_EVENTS R"(},"matchpausesetups":{)" DEFAULT_PIECES                                    \
    R"(},"ballconfig":{"bouncefrictions":{},"balldropoffs":{}},"offsideconfig":{},"teamtacticts":)" DEFAULT_TACTICS \
    R"(,"injury":{},"unsortedvalues":{},"shooting":{"force":{},"angle":{}},"dribbling":{"successchance":{}},)"      \
    R"("tackling":{"successchance":{},"lighttackle":{},"heavytackle":{},"slidingtackle":{}},"foul":{},)"            \
    R"("interjection":{"successchance":{},"goalkeepermatchvalues":)" DEFAULT_KEEPER                                 \
    R"(,"goalkeepershootoutvalues":)" DEFAULT_KEEPER                                                                \
    R"(,"goalkeeperinmatchshootoutvalues":)" DEFAULT_KEEPER R"(},"freekick":{},"modifiers":{},)"
#define DOCUMENT BEFORE_NETWORK R"("network":{},"skills":)" DEFAULT_SKILLS

const char* const kSections[] = {
    "Manager",        "Version",          "Playfield",  "Energy",        "Player",
    "Ratings",        "MatchPauseSetups", "BallConfig", "OffsideConfig", "Injury",
    "UnsortedValues", "Shooting",         "Dribbling",  "Tackling",      "Foul",
    "Interjection",   "FreeKick",         "Modifiers",  "Network",       "Skills"};

std::vector<MessageRow> SimulatorRows() {
    std::vector<MessageRow> rows;
    rows.push_back(Row<SimulatorConfigResponse, void>(
        "SimulatorConfigResponse",
        [](auto& m) {
            m.Network->UdpEnabled = true;
            m.ABTags = Vec<std::optional<std::string>>({"b"});
            m.Identifier = "SimulatorConfigB";
        },
        "{" DOCUMENT R"(,"abtags":null,"id":null,)" TS "}",
        "{" BEFORE_NETWORK R"("network":{"udpenabled":true},"skills":)" DEFAULT_SKILLS
        R"(,"abtags":["b"],"id":"SimulatorConfigB",)" TS "}"));
    rows.push_back(Row<SimulatorConfigRequest, void>(
        "SimulatorConfigRequest",
        [](auto& m) {
            m.PatchOperations = std::make_shared<
                std::vector<std::shared_ptr<network::core::message::PatchOperation>>>();
        },
        "{" DOCUMENT R"(,"abtags":null,"id":null})",
        "{" DOCUMENT R"(,"abtags":null,"id":null,"patchops":[]})"));
    return rows;
}

class SimulatorRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(SimulatorRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Simulator, SimulatorRowTest, ::testing::ValuesIn(SimulatorRows()),
                         [](const auto& info) { return info.param.name; });

// ---- the document ----

std::vector<std::string> DefaultTexts() {
    std::vector<std::string> texts = {
        "SimulationManagerConfigs: 'this.MaxMatchesPerThread' is less than minimum of 1, or is "
        "null",
        "SimulatorPlayfield: 'this.PlayfieldLength' is less than minimum of 1, or is null",
        "SimulatorPlayfield: 'this.PlayfieldWidth' is less than minimum of 1, or is null",
        "SimulatorSetPieceSetupTimings: 'this.InitialIntroWaitDuration' is less than minimum of "
        "0.1, or is null",
        "SimulatorSetPieceSetupTimings: 'this.InitialKickoffWaitDuration' is less than minimum of "
        "0.1, or is null",
    };
    for (int i = 0; i < 9; ++i) {
        texts.push_back(
            "SimulatorSetPieceSetupTimingValues: 'this.WaitDuration' is less than minimum of 0.1, "
            "or is null");
        texts.push_back(
            "SimulatorSetPieceSetupTimingValues: 'this.SetupSpeedMultiplier' is less than minimum "
            "of 0.1, or is null");
    }
    texts.push_back(
        "SimulatorUnsortedValues: 'this.MatchSimulationSimulationSpeed' is less than minimum of "
        "0.1, or is null");
    texts.push_back(
        "SimulatorUnsortedValues: 'this.MatchSimulationDesireUpdateMod' is less than minimum of "
        "0.01, or is null");
    texts.push_back(
        "SimulatorSkills: 'this.DefaultSkillcheckLogisticK' is less than minimum of 0.01, or is "
        "null");
    texts.insert(
        texts.end(), 25,
        "SimulatorSkillCheckWeights: 'this.Weights' is less than minimum of 1, or is null");
    return texts;
}

TEST(SimulatorDocumentTest, ADefaultDocumentReportsEverySectionsTextsInOrder) {
    bool ok = true;
    EXPECT_EQ(ValidationTexts(SimulatorConfigResponse(), &ok), DefaultTexts());
    EXPECT_FALSE(ok);
    EXPECT_EQ(ValidationTexts(SimulatorConfigRequest()), DefaultTexts());
}

template <class Document>
void ClearSection(Document& m, int i) {
    switch (i) {
        case 0:
            m.Manager = nullptr;
            break;
        case 1:
            m.Version = nullptr;
            break;
        case 2:
            m.Playfield = nullptr;
            break;
        case 3:
            m.Energy = nullptr;
            break;
        case 4:
            m.Player = nullptr;
            break;
        case 5:
            m.Ratings = nullptr;
            break;
        case 6:
            m.MatchPauseSetups = nullptr;
            break;
        case 7:
            m.BallConfig = nullptr;
            break;
        case 8:
            m.OffsideConfig = nullptr;
            break;
        case 9:
            m.Injury = nullptr;
            break;
        case 10:
            m.UnsortedValues = nullptr;
            break;
        case 11:
            m.Shooting = nullptr;
            break;
        case 12:
            m.Dribbling = nullptr;
            break;
        case 13:
            m.Tackling = nullptr;
            break;
        case 14:
            m.Foul = nullptr;
            break;
        case 15:
            m.Interjection = nullptr;
            break;
        case 16:
            m.FreeKick = nullptr;
            break;
        case 17:
            m.Modifiers = nullptr;
            break;
        case 18:
            m.Network = nullptr;
            break;
        default:
            m.Skills = nullptr;
            break;
    }
}

TEST(SimulatorDocumentTest, EveryRequiredSectionHasItsTextAndTheTwinItsName) {
    SimulatorConfigResponse response;
    SimulatorConfigRequest request;
    std::vector<std::string> responseTexts, requestTexts;
    for (int i = 0; i < 20; ++i) {
        ClearSection(response, i);
        ClearSection(request, i);
        responseTexts.push_back(std::string("SimulatorConfigResponse: 'this.") + kSections[i] +
                                "' is null");
        requestTexts.push_back(std::string("SimulatorConfigRequest: 'this.") + kSections[i] +
                               "' is null");
    }
    response.TeamTacticts = nullptr;
    EXPECT_EQ(ValidationTexts(response), responseTexts) << "no text for the tactics";
    EXPECT_EQ(ValidationTexts(request), requestTexts);
}

TEST(SimulatorDocumentTest, SectionsGivenAsNullAgainstOneLeftOut) {
    const auto nulls =
        Deserializer::Deserialize<SimulatorConfigResponse>(R"({"skills":null,"manager":null})");
    ASSERT_TRUE(nulls);
    auto texts = ValidationTexts(*nulls);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts.front(), "SimulatorConfigResponse: 'this.Manager' is null");
    EXPECT_EQ(texts.back(), "SimulatorConfigResponse: 'this.Skills' is null");
    EXPECT_EQ(texts.size(), DefaultTexts().size() - 26 - 1 + 2)
        << "the two sections' own texts are gone";

    const auto left =
        Deserializer::Deserialize<SimulatorConfigResponse>(R"({"version":{"configversion":3}})");
    ASSERT_TRUE(left && left->Manager);
    texts = ValidationTexts(*left);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(),
              "SimulationManagerConfigs: 'this.MaxMatchesPerThread' is less than minimum of 1, or "
              "is null");
}

TEST(SimulatorDocumentTest, TacticsGivenAsNullPassAndRepairMakesThem) {
    const auto m = Deserializer::Deserialize<SimulatorConfigResponse>(R"({"teamtacticts":null})");
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->TeamTacticts);
    EXPECT_EQ(ValidationTexts(*m), DefaultTexts()) << "no text of its own";
    m->AssertNoNull();
    ASSERT_TRUE(m->TeamTacticts);
    EXPECT_EQ(Serializer::Serialize(*m->TeamTacticts), DEFAULT_TACTICS);
}

TEST(SimulatorDocumentTest, AssertNoNullMakesEverySection) {
    SimulatorConfigResponse m;
    for (int i = 0; i < 20; ++i) ClearSection(m, i);
    m.TeamTacticts = nullptr;
    m.AssertNoNull();
    EXPECT_EQ(test_kit::messages::SelfWritten(m, {}),
              std::make_pair(std::string(DOCUMENT), std::int32_t{21}));
}

TEST(SimulatorDocumentTest, AFreshResponseWritesAllSectionsAndAFreshValueHoldsNone) {
    EXPECT_EQ(test_kit::messages::SelfWritten(SimulatorConfigResponse(), {}).second, 21);
    const SimulatorConfig value;
    EXPECT_FALSE(value.Manager || value.Version || value.Playfield || value.Energy ||
                 value.Player || value.Ratings || value.MatchPauseSetups || value.BallConfig ||
                 value.OffsideConfig || value.TeamTacticts || value.Injury ||
                 value.UnsortedValues || value.Shooting || value.Dribbling || value.Tackling ||
                 value.Foul || value.Interjection || value.FreeKick || value.Modifiers ||
                 value.Network || value.Skills);
}

const std::string kRealistic =
    R"({"manager":{"maxmatchesperthread":2,"debugrunallmatchphases":true},"version":{"simulatorversion":4,)"
    R"("configversion":5},"playfield":{"playfieldlength":6,"playfieldwidth":7},)"
    R"("energy":{"activeenergylossactivationat":2,"energylossbyskilldifference":{"startx":2.25,"starty":2.5,)"
    R"("segments":[{"deltax":2.75,"deltay":3},{"deltax":3.25,"deltay":3.5}]}},"player":{"energylossmodifier":3.75,)"
    R"("energyintensity":4,"moraleintensity":4.25,"energyeffect":{"startx":4.5,"starty":4.75,)"
    R"("segments":[{"deltax":5,"deltay":5.25},{"deltax":5.5,"deltay":5.75}]},)"
    R"("movement":{"playermovementrange":{"min":6,"max":6.25},)"
    R"("playerspeedvalues":{"maxaccelerationforce":{"startx":6.5,"starty":6.75,"segments":[{"deltax":7,)"
    R"("deltay":7.25},{"deltax":7.5,"deltay":7.75}]},"targetdistancepredictionmultiplier":8,)"
    R"("maxspeedpenaltypercent":8.25,"maxspeedbyspeedskill":{"startx":8.5,"starty":8.75,"segments":[{"deltax":9,)"
    R"("deltay":9.25},{"deltax":9.5,"deltay":9.75}]},"walk":{"maxspeed":10,"decelerationtweeker":0.25,)"
    R"("movementdistance":0.5,"energydrain":0.75,"acceleration":1},"jog":{"maxspeed":1.25,)"
    R"("decelerationtweeker":1.5,"movementdistance":1.75,"energydrain":2,"acceleration":2.25},)"
    R"("run":{"maxspeed":2.5,"decelerationtweeker":2.75,"movementdistance":3,"energydrain":3.25,)"
    R"("acceleration":3.5},"divespeed":3.75,"diveduration":4,"divecooldown":4.25,"maxaccelerationforcediving":4.5,)"
    R"("dashspeed":4.75,"dashduration":5,"dashcooldown":5.25,"maxaccelerationforcedashing":5.5},)"
    R"("positionbehindballforsetpiece":5.75,"takeoffdistancebehindballforsetpiece":6,)"
    R"("takeoffdistancebehindballforsetpieceshootout":6.25,"setpiecesetupmovespeedmodifier":6.5,)"
    R"("pausedsetpiecesetupmovespeedmodifier":6.75,"influenceradius":7,"goalkeeperinfluenceradius":7.25,)"
    R"("forwardangle":7.5}},"ratings":{"baserating":7.75,"goalscoredotherteam":{"goalkeeper":8,"back":8.25,)"
    R"("midfielder":8.5,"forward":8.75},"goalscoredthisteam":{"goalkeeper":9,"back":9.25,"midfielder":9.5,)"
    R"("forward":9.75},"ballinterjected":{"goalkeeper":10,"back":0.25,"midfielder":0.5,"forward":0.75},)"
    R"("goalscored":{"goalkeeper":1,"back":1.25,"midfielder":1.5,"forward":1.75},"goalassisted":{"goalkeeper":2,)"
    R"("back":2.25,"midfielder":2.5,"forward":2.75},"yellowcard":{"goalkeeper":3,"back":3.25,"midfielder":3.5,)"
    R"("forward":3.75},"redcard":{"goalkeeper":4,"back":4.25,"midfielder":4.5,"forward":4.75},)"
    R"("foulcaused":{"goalkeeper":5,"back":5.25,"midfielder":5.5,"forward":5.75},"penaltycaused":{"goalkeeper":6,)"
    R"("back":6.25,"midfielder":6.5,"forward":6.75},"passedwhenoffside":{"goalkeeper":7,"back":7.25,)"
    R"("midfielder":7.5,"forward":7.75},"passmade":{"goalkeeper":8,"back":8.25,"midfielder":8.5,"forward":8.75},)"
    R"("lostball":{"goalkeeper":9,"back":9.25,"midfielder":9.5,"forward":9.75},"ballsave":{"goalkeeper":10,)"
    R"("back":0.25,"midfielder":0.5,"forward":0.75},"shotatgoalmissedotherteam":{"goalkeeper":1,"back":1.25,)"
    R"("midfielder":1.5,"forward":1.75},"successfultackle":{"goalkeeper":2,"back":2.25,"midfielder":2.5,)"
    R"("forward":2.75},"successfuldribbles":{"goalkeeper":3,"back":3.25,"midfielder":3.5,"forward":3.75},)"
    R"("specialabilityused":{"goalkeeper":4,"back":4.25,"midfielder":4.5,"forward":4.75},)"
    R"("matchendwin":{"goalkeeper":5,"back":5.25,"midfielder":5.5,"forward":5.75},"matchendloss":{"goalkeeper":6,)"
    R"("back":6.25,"midfielder":6.5,"forward":6.75},"matchenddraw":{"goalkeeper":7,"back":7.25,"midfielder":7.5,)"
    R"("forward":7.75},"matchendonegoalotherteam":{"goalkeeper":8,"back":8.25,"midfielder":8.5,"forward":8.75},)"
    R"("matchendwinbythreegoals":{"goalkeeper":9,"back":9.25,"midfielder":9.5,"forward":9.75},)"
    R"("matchendcleansheet":{"goalkeeper":10,"back":0.25,"midfielder":0.5,"forward":0.75},"penaltyshotsaved":1},)"
    R"("matchpausesetups":{"applylineup":1.25,"initialintrowaitduration":1.5,"initialkickoffwaitduration":1.75,)"
    R"("goalkick":{"waitduration":2,"waitforallenum":7,"setupspeedmultiplier":2.5},)"
    R"("cornerkick":{"waitduration":2.75,"waitforallenum":1,"setupspeedmultiplier":3.25},)"
    R"("throwin":{"waitduration":3.5,"waitforallenum":4,"setupspeedmultiplier":4},)"
    R"("defensivefreekick":{"waitduration":4.25,"waitforallenum":7,"setupspeedmultiplier":4.75},)"
    R"("offensivefreekick":{"waitduration":5,"waitforallenum":1,"setupspeedmultiplier":5.5},)"
    R"("offsidefreekick":{"waitduration":5.75,"waitforallenum":4,"setupspeedmultiplier":6.25},)"
    R"("matchpenaltykick":{"waitduration":6.5,"waitforallenum":7,"setupspeedmultiplier":7},)"
    R"("shootoutpenaltykick":{"waitduration":7.25,"waitforallenum":1,"setupspeedmultiplier":7.75},)"
    R"("kickoff":{"waitduration":8,"waitforallenum":4,"setupspeedmultiplier":8.5}},)"
    R"("ballconfig":{"bouncefrictions":{"ground":8.75,"goalkeeper":9,"poleandpost":9.25},)"
    R"("balldropoffs":{"difficultydropofftime":9.5,"difficultydropoffratetime":9.75,"difficultydropoffdistance":10,)"
    R"("difficultydropoffratedistance":0.25,"helddropofftime":0.5,"helddropoffrate":0.75,"heldaccuracymodifier":1},)"
    R"("footballoffsetwhenheld":1.25,"footballradius":1.5,"footballfrictionground":1.75,"footballfrictionair":2,)"
    R"("footballgravityconstant":2.25},"offsideconfig":{"linewidth":2.5,"errormarginallowest":2.75,)"
    R"("errormarginalhighest":3,"extramarginalfromdistanceformaxshift":3.25,"extramarginalfromdistancelowest":3.5,)"
    R"("extramarginalfromdistancehighest":3.75},)"
    R"("teamtacticts":{"mentality":{"verydefensive":{"shootatgoallineofsightbonus":4,)"
    R"("shootatgoalurgencyofshootdistance":4.25,"passurgencyofdistance":4.5,"dribblerisktakepercentage":4.75,)"
    R"("passingriskygroundgainedscoremodifier":5,"passingsafegroundgainedscoremodifier":5.25,)"
    R"("mentalitystrategypositionoffset":5.5,"defensivefreekickdefendersindefenders":7,)"
    R"("defensivefreekickdefendersinattackers":8,"offensivefreekickdefendersindefenders":9,)"
    R"("offensivefreekickdefendersinattackers":1,"attackingplayer":2,"defendingplayers":3},)"
    R"("defensive":{"shootatgoallineofsightbonus":7.25,"shootatgoalurgencyofshootdistance":7.5,)"
    R"("passurgencyofdistance":7.75,"dribblerisktakepercentage":8,"passingriskygroundgainedscoremodifier":8.25,)"
    R"("passingsafegroundgainedscoremodifier":8.5,"mentalitystrategypositionoffset":8.75,)"
    R"("defensivefreekickdefendersindefenders":2,"defensivefreekickdefendersinattackers":3,)"
    R"("offensivefreekickdefendersindefenders":4,"offensivefreekickdefendersinattackers":5,"attackingplayer":6,)"
    R"("defendingplayers":7},"balanced":{"shootatgoallineofsightbonus":0.5,)"
    R"("shootatgoalurgencyofshootdistance":0.75,"passurgencyofdistance":1,"dribblerisktakepercentage":1.25,)"
    R"("passingriskygroundgainedscoremodifier":1.5,"passingsafegroundgainedscoremodifier":1.75,)"
    R"("mentalitystrategypositionoffset":2,"defensivefreekickdefendersindefenders":6,)"
    R"("defensivefreekickdefendersinattackers":7,"offensivefreekickdefendersindefenders":8,)"
    R"("offensivefreekickdefendersinattackers":9,"attackingplayer":1,"defendingplayers":2},)"
    R"("offensve":{"shootatgoallineofsightbonus":3.75,"shootatgoalurgencyofshootdistance":4,)"
    R"("passurgencyofdistance":4.25,"dribblerisktakepercentage":4.5,"passingriskygroundgainedscoremodifier":4.75,)"
    R"("passingsafegroundgainedscoremodifier":5,"mentalitystrategypositionoffset":5.25,)"
    R"("defensivefreekickdefendersindefenders":1,"defensivefreekickdefendersinattackers":2,)"
    R"("offensivefreekickdefendersindefenders":3,"offensivefreekickdefendersinattackers":4,"attackingplayer":5,)"
    R"("defendingplayers":6},"veryoffensive":{"shootatgoallineofsightbonus":7,)"
    R"("shootatgoalurgencyofshootdistance":7.25,"passurgencyofdistance":7.5,"dribblerisktakepercentage":7.75,)"
    R"("passingriskygroundgainedscoremodifier":8,"passingsafegroundgainedscoremodifier":8.25,)"
    R"("mentalitystrategypositionoffset":8.5,"defensivefreekickdefendersindefenders":5,)"
    R"("defensivefreekickdefendersinattackers":6,"offensivefreekickdefendersindefenders":7,)"
    R"("offensivefreekickdefendersinattackers":8,"attackingplayer":9,"defendingplayers":1}},)"
    R"("tackling":{"casual":{"successbonuspercentage":0.25,"foulincreasepercentage":0.5,)"
    R"("tacklefailstunduration":0.75,"tacklesuccessstunduration":1,"targetagentstunduration":1.25},)"
    R"("normal":{"successbonuspercentage":1.5,"foulincreasepercentage":1.75,"tacklefailstunduration":2,)"
    R"("tacklesuccessstunduration":2.25,"targetagentstunduration":2.5},"committed":{"successbonuspercentage":2.75,)"
    R"("foulincreasepercentage":3,"tacklefailstunduration":3.25,"tacklesuccessstunduration":3.5,)"
    R"("targetagentstunduration":3.75}},"passingtempo":{"low":{"passingdelay":4,"backpassingpenaltymodifier":4.25},)"
    R"("mixed":{"passingdelay":4.5,"backpassingpenaltymodifier":4.75},"high":{"passingdelay":5,)"
    R"("backpassingpenaltymodifier":5.25}},"passingstyle":{"center":{"shootbonusleft":5.5,"passingbonusleft":5.75,)"
    R"("shootbonusright":6,"passingbonusright":6.25,"shootbonuscenter":6.5,"passingbonuscenter":6.75,)"
    R"("leftattacksidepercentage":7,"rightattacksidepercentage":7.25},"left":{"shootbonusleft":7.5,)"
    R"("passingbonusleft":7.75,"shootbonusright":8,"passingbonusright":8.25,"shootbonuscenter":8.5,)"
    R"("passingbonuscenter":8.75,"leftattacksidepercentage":9,"rightattacksidepercentage":9.25},)"
    R"("right":{"shootbonusleft":9.5,"passingbonusleft":9.75,"shootbonusright":10,"passingbonusright":0.25,)"
    R"("shootbonuscenter":0.5,"passingbonuscenter":0.75,"leftattacksidepercentage":1,)"
    R"("rightattacksidepercentage":1.25},"bothflanks":{"shootbonusleft":1.5,"passingbonusleft":1.75,)"
    R"("shootbonusright":2,"passingbonusright":2.25,"shootbonuscenter":2.5,"passingbonuscenter":2.75,)"
    R"("leftattacksidepercentage":3,"rightattacksidepercentage":3.25},"mixed":{"shootbonusleft":3.5,)"
    R"("passingbonusleft":3.75,"shootbonusright":4,"passingbonusright":4.25,"shootbonuscenter":4.5,)"
    R"("passingbonuscenter":4.75,"leftattacksidepercentage":5,"rightattacksidepercentage":5.25}},)"
    R"("longshoot":{"rarely":{"minshootdistance":5.5,"freekickshootchance":5.75,"freekickshootanglepenalty":6},)"
    R"("sometimes":{"minshootdistance":6.25,"freekickshootchance":6.5,"freekickshootanglepenalty":6.75},)"
    R"("often":{"minshootdistance":7,"freekickshootchance":7.25,"freekickshootanglepenalty":7.5}},)"
    R"("longpass":{"passshort":{"maxpassdistance":7.75,"groundgainedbonus":8,"distancetotargetbonus":8.25,)"
    R"("optimalpassingdistance":8.5},"passmixed":{"maxpassdistance":8.75,"groundgainedbonus":9,)"
    R"("distancetotargetbonus":9.25,"optimalpassingdistance":9.5},"passlong":{"maxpassdistance":9.75,)"
    R"("groundgainedbonus":10,"distancetotargetbonus":0.25,"optimalpassingdistance":0.5}},)"
    R"("defensivepress":{"low":{"fieldlengthstartlightpress":0.75,"fieldlengthstarthardpress":1},)"
    R"("sometimes":{"fieldlengthstartlightpress":1.25,"fieldlengthstarthardpress":1.5},)"
    R"("often":{"fieldlengthstartlightpress":1.75,"fieldlengthstarthardpress":2}}},"injury":{"injuryrisk":2.25,)"
    R"("lightinjuryfoulchance":2.5,"heavyinjuryrisk":2.75,"chanceforselfinjurycheckwhentackling":3,)"
    R"("injuryskillcheckperformancepenalty":3.25,"injurymovementpenalty":3.5},)"
    R"("unsortedvalues":{"simulatormanagerrecentmatchsaveduration":3.75,"matchsimulationsimulationspeed":4,)"
    R"("matchsimulationdesireupdatemod":4.25,"matchsendoccasionalmatchupdatesfrequency":4.5,)"
    R"("matchlowestplayernumbersallowed":1,"matchevaluationpointupdatefrequency":5,)"
    R"("matchevaluationpointupdatecount":3,"matchevaluationpointcountlength":4,"matchevaluationpointcountwidth":5,)"
    R"("matchsimulationshotminforceprecision":6,"matchsimulationshotmaxforceprecision":6.25,)"
    R"("matchsimulationshotforcemaxrandomeffect":6.5,"matchsimulationshotscoringhighmaxmod":6.75,)"
    R"("matchsimulationshotscoringhighminmod":7,"matchinterjectiontesthighballdifficultymod":7.25,)"
    R"("matchinterjectionuncontested":7.5,"matchinterjectiongoalkeeperdivecatchchance":7.75,)"
    R"("footballplayerjumpheight":8,"footballplayerweight":8.25,"footballplayerheight":8.5,)"
    R"("footballplayermovementpenaltywithballheld":8.75,"footballplayerpasscooldown":9,)"
    R"("footballplayershotglobalcooldown":9.25},"shooting":{"force":{"min":9.5,"max":9.75},"angle":{"min":10,)"
    R"("max":0.25}},"dribbling":{"successchance":{"min":0.5,"max":0.75}},"tackling":{"successchance":{"min":1,)"
    R"("max":1.25},"foulchance":1.5,"cooldown":1.75,"lighttackle":{"bonussuccesschance":2,)"
    R"("increasedfoulchance":2.25,"increasedcooldownduration":2.5},"heavytackle":{"bonussuccesschance":2.75,)"
    R"("increasedfoulchance":3,"increasedcooldownduration":3.25},"slidingtackle":{"bonussuccesschance":3.5,)"
    R"("increasedfoulchance":3.75,"increasedcooldownduration":4},"tackletresholdsuccess":4.25,)"
    R"("tackletresholdmildsuccess":4.5,"tacklebadanglepenalty":4.75},"foul":{"disablefouls":true,)"
    R"("cautionchance":5.25,"sendoffchance":5.5},"interjection":{"successchance":{"min":5.75,"max":6},)"
    R"("threshold":6.25,"cooldown":6.5,"goalkeepermatchvalues":{"cooldown":6.75,)"
    R"("diveguess":{"mindistanceforguessing":7,"successchance":{"min":7.25,"max":7.5},"k":7.75,"x0":8},)"
    R"("successchance":{"min":8.25,"max":8.5},"interjectzoneinner":{"zonehalflength":8.75,"successchance":{"min":9,)"
    R"("max":9.25},"margins":{"min":9.5,"max":9.75},"k":10,"x0":0.25},"interjectzonemiddle":{"zonehalflength":0.5,)"
    R"("successchance":{"min":0.75,"max":1},"margins":{"min":1.25,"max":1.5},"k":1.75,"x0":2},)"
    R"("interjectzoneouter":{"zonehalflength":2.25,"successchance":{"min":2.5,"max":2.75},"margins":{"min":3,)"
    R"("max":3.25},"k":3.5,"x0":3.75}},"goalkeepershootoutvalues":{"cooldown":4,)"
    R"("diveguess":{"mindistanceforguessing":4.25,"successchance":{"min":4.5,"max":4.75},"k":5,"x0":5.25},)"
    R"("successchance":{"min":5.5,"max":5.75},"interjectzoneinner":{"zonehalflength":6,"successchance":{"min":6.25,)"
    R"("max":6.5},"margins":{"min":6.75,"max":7},"k":7.25,"x0":7.5},"interjectzonemiddle":{"zonehalflength":7.75,)"
    R"("successchance":{"min":8,"max":8.25},"margins":{"min":8.5,"max":8.75},"k":9,"x0":9.25},)"
    R"("interjectzoneouter":{"zonehalflength":9.5,"successchance":{"min":9.75,"max":10},"margins":{"min":0.25,)"
    R"("max":0.5},"k":0.75,"x0":1}},"goalkeeperinmatchshootoutvalues":{"cooldown":1.25,)"
    R"("diveguess":{"mindistanceforguessing":1.5,"successchance":{"min":1.75,"max":2},"k":2.25,"x0":2.5},)"
    R"("successchance":{"min":2.75,"max":3},"interjectzoneinner":{"zonehalflength":3.25,"successchance":{"min":3.5,)"
    R"("max":3.75},"margins":{"min":4,"max":4.25},"k":4.5,"x0":4.75},"interjectzonemiddle":{"zonehalflength":5,)"
    R"("successchance":{"min":5.25,"max":5.5},"margins":{"min":5.75,"max":6},"k":6.25,"x0":6.5},)"
    R"("interjectzoneouter":{"zonehalflength":6.75,"successchance":{"min":7,"max":7.25},"margins":{"min":7.5,)"
    R"("max":7.75},"k":8,"x0":8.25}}},"freekick":{"wallsizedistanceincrement":8.5,"wallsizewideangle":8.75,)"
    R"("maxpenaltiesperteam":3},"modifiers":{"wrongroleperformancemodifier":9.25,)"
    R"("teamcaptainmaxperformancebonus":9.5,"offsideaccuracy":9.75},"network":{"udpenabled":true},)"
    R"("skills":{"defaultskillchecklogistick":0.25,)"
    R"("mentalityskilladjustments":{"mentalitymodifierverydefensive":0.5,"mentalitymodifierdefensive":0.75,)"
    R"("mentalitymodifieroffensive":1,"mentalitymodifierveryoffensive":1.25,"heavymodifier":1.5,"bigmodifier":1.75,)"
    R"("smallmodifier":2,"negativesmallmodifier":2.25,"negativebigmodifier":2.5},)"
    R"("teamsstardifferenceadjustments":{"skilldiffthresholdsmall":2.75,"skilldiffthresholdmedium":3,)"
    R"("skilldiffthresholdbig":3.25,"advantagetowinsmall":3.5,"advantagetowinbig":3.75,"doomedtowinvalue":4},)"
    R"("skillintensity":[{"skill":16,"intensity":4.5},{"skill":18,"intensity":5}],)"
    R"("skillcheckweights":[{"skillcheck":15,"weights":[{"skill":1,"intensity":5.75},{"skill":3,)"
    R"("intensity":6.25}]},{"skillcheck":20,"weights":[{"skill":6,"intensity":7},{"skill":8,"intensity":7.5}]}]},)"
    R"("abtags":["tier-2"],"id":"SimulatorConfigB","ts":"02032025040506007"})";

TEST(SimulatorDocumentTest, ARealisticDocumentIsReadAndWrittenBackUnchanged) {
    const auto m = Deserializer::Deserialize<SimulatorConfigResponse>(kRealistic);
    ASSERT_TRUE(m);
    EXPECT_EQ(ValidationTexts(*m), std::vector<std::string>{});
    EXPECT_EQ(Serializer::Serialize(*m), kRealistic);
    EXPECT_EQ(m->Skills->SkillIntensity->size(), 2u) << "the read list replaces the default";
}

// ---- the accessor ----

TEST(SimulatorAccessorTest, TheDocumentConstantsAndVariantNames) {
    EXPECT_EQ(SimulatorConfig::CACHE_NAME, "Config.SimulatorConfig");
    EXPECT_EQ(SimulatorConfig::TIMING_SCOPE, "GetSimulatorConfigResponse");
    EXPECT_EQ(SimulatorConfig::PATH, "/getconfig/SimulatorConfig");
    EXPECT_EQ(SimulatorConfig::Variants::IdFromName(std::nullopt), "SimulatorConfig");
    EXPECT_EQ(SimulatorConfig::Variants::IdFromName(" "), "SimulatorConfig");
    EXPECT_EQ(SimulatorConfig::Variants::IdFromName("B"), "SimulatorConfigB");
    EXPECT_EQ(SimulatorConfig::Variants::NameFromId("SimulatorConfig"), std::nullopt);
    EXPECT_EQ(SimulatorConfig::Variants::NameFromId("SimulatorConfigB"), "B");
    EXPECT_EQ(SimulatorConfig::Variants::NameFromId("MatchConfigB"), "MatchConfigB");
}

using SimulatorFetchTest = test_kit::config::DocumentFetchTest<SimulatorConfig, SimulatorSharedConfig>;

TEST_F(SimulatorFetchTest, TheEnergyCurveComesOutOfATwoValueRecord) {
    config.Reply<SimulatorConfig>(test_kit::http::Reply{
        .body =
            R"({"v":"1.2.0","c":[{"player":{"energyeffect":{"startx":0,"starty":0.5,"segments":[{"deltax":100,"deltay":0.5}]}}}]})"});
    config.Answer<SimulatorSharedConfig>(std::make_shared<SimulatorSharedConfigResponse>());

    const auto [status, record] = RequestFactory::Swizzle::Create(SimulatorSharedConfig::Request(),
                                                                  SimulatorConfig::Request())
                                      .Get();
    ASSERT_EQ(status, RequestStatusCode::HttpOK);
    const auto value = SimulatorConfigExtensions::SimulatorConfig(record);
    ASSERT_TRUE(value && value->Player && value->Player->EnergyEffect);
    EXPECT_EQ(SharedExtensions::Evaluate(*value->Player->EnergyEffect, 50.0), 0.75);
    EXPECT_TRUE(value->Manager) << "left-out sections keep their defaults";

    const auto requests = config.RequestsFor<SimulatorConfig>();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/api/config/getconfig/SimulatorConfig");
    EXPECT_THAT(requests[0].Values("Authorization"), ElementsAre(std::string("Bearer ") + TOKEN));
    EXPECT_THAT(requests[0].Values("KLD-AB-Tags"), ElementsAre(TAGS));
}

}  // namespace
}  // namespace Config

#undef BEFORE_NETWORK
#undef DOCUMENT
