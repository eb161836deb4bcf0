// The live statistics page on the live match fixture: both live teams set up
// by hand through the test kit, the rows, card texts and player list as the
// scene would hold them, changes through the teams' own statistics.

#include "game/screens/match/statistics/match_stats_data_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "game/toolkit/color/color_utilities.h"
#include "live_match/match/live_match.h"
#include "testing/game_match/live_teams.h"
#include "testing/game_match/match_screen_fixture.h"

namespace game::screens::match::statistics {
namespace {

using engine::SceneObject;
using live_match::match::LiveMatch;
using views::match::statistics::MatchPlayerStatisticEntry;
using views::match::statistics::MatchPlayerStatisticsPanel;
using views::match::statistics::MatchStatisticEntry;
using MatchEvent = ::Enum::Services::Match::MatchEvent;
using toolkit::color::ColorUtilities;

// SetUp builds one row for each statistic in this list and ExpectSetUpState checks the same list,
// so a statistic left out is neither built nor checked, and Row() throws for it.
constexpr MatchStatistic kAll[] = {MatchStatistic::SHOTS,    MatchStatistic::SHOTS_ON_TARGET, MatchStatistic::PASSES,
                                   MatchStatistic::POSSESSION, MatchStatistic::OFFSIDES,      MatchStatistic::FREEKICKS,
                                   MatchStatistic::CORNERS,  MatchStatistic::VIOLATIONS};

// Builds the page by hand under the fixture's root: a row of texts, bars and fills per statistic,
// four card texts and a player panel. A test then calls SetUpTeams and Load in the order its case
// needs, as the page behaves differently when the teams are complete before the load and when they
// are not.
class MatchStatsTest : public test_kit::game::MatchScreenFixture {
protected:
    void SetUp() override {
        MatchScreenFixture::SetUp();
        SceneObject& root = *matchScreen.root;
        // The root stays inactive until the controller, rows and panel are wired, so whatever
        // waits for activation does not meet half-filled fields.
        root.SetActive(false);
        controller = root.AddComponent<MatchStatsDataController>();
        for (const MatchStatistic statistic : kAll) {
            SceneObject& object = root.CreateChild("Row" + std::to_string(int(statistic)));
            auto* row = object.AddComponent<MatchStatisticEntry>();
            row->homeTeamValueText = object.CreateChild("Home").AddComponent<engine::TextLabel>();
            row->awayTeamValueText = object.CreateChild("Away").AddComponent<engine::TextLabel>();
            for (auto* slider : {&row->homeTeamSlider, &row->awayTeamSlider}) {
                *slider = object.CreateChild("Bar").AddComponent<engine::Slider>();
                (*slider)->SetMaxValue(1);
            }
            row->homeTeamBarFill.emplace_back(object.CreateChild("HomeFill").AddComponent<engine::Image>());
            row->awayTeamBarFill.emplace_back(object.CreateChild("AwayFill").AddComponent<engine::Image>());
            controller->matchStatisticObjects[statistic] = *row;
        }
        for (auto* text : {&controller->homeTeamYellowCards, &controller->homeTeamRedCards,
                           &controller->awayTeamYellowCards, &controller->awayTeamRedCards}) {
            *text = root.CreateChild("Cards").AddComponent<engine::TextLabel>();
        }
        SceneObject& players = root.CreateChild("Players");
        auto* panel = players.AddComponent<MatchPlayerStatisticsPanel>();
        panel->playerStatisticParent = players.CreateChild("Outfield");
        panel->goalKeeperStatisticParent = players.CreateChild("Goalkeepers");
        SceneObject& line = players.CreateChild("Template");
        // The template line is a pattern for the player lines and not a line of its own, so it is
        // switched off before its entry is added.
        line.SetActive(false);
        auto* entry = line.AddComponent<MatchPlayerStatisticEntry>();
        entry->nameText = line.CreateChild("Name").AddComponent<engine::TextLabel>();
        panel->matchPlayerStatisticTemplate = *entry;
        controller->matchPlayerStatisticsPanel = *panel;
        root.SetActive(true);
        // Counterpart of the call with false in TheSceneDisabledDropsTheListeners: tests start
        // with the scene enabled.
        controller->TriggerSceneStateChanged(true);
    }

    // Joins the match before touching the teams. With opponent false the away team is left without
    // its set-up, the state in which the page has to wait.
    void SetUpTeams(const std::string& homeColor = "CC2222", const std::string& awayColor = "66AAFF", bool opponent = true) {
        ASSERT_TRUE(JoinLiveMatch());
        LiveMatch::HomeTeam().Setup(test_kit::game::LiveTeamArgs("home", {.primaryColor = homeColor}));
        // The user's team with local changes is set up separately from the home team, so when the
        // user plays at home both get the same arguments.
        if (LiveMatch::IsUserHomeTeam()) {
            LiveMatch::UsersTeamWithLocalChanges().Setup(test_kit::game::LiveTeamArgs("home", {.primaryColor = homeColor}));
        }
        if (opponent) LiveMatch::AwayTeam().Setup(test_kit::game::LiveTeamArgs("away", {.primaryColor = awayColor}));
    }
    void Load() {
        controller->TriggerLoadContent(nullptr);
        // The condition is true from the start, so this waits for no particular state; a test that
        // needs a later one waits for it itself.
        WaitUntil([] { return true; });
    }
    // at() throws for a statistic without a row, where operator[] would quietly insert an empty
    // handle.
    MatchStatisticEntry& Row(MatchStatistic statistic) { return *controller->matchStatisticObjects.at(statistic).Get(); }
    // The order is home yellow, home red, away yellow, away red, so {"0", "1", "1", "0"} means one
    // red card at home and one yellow away.
    std::vector<std::string> CardTexts() const {
        return {controller->homeTeamYellowCards->Text(), controller->homeTeamRedCards->Text(),
                controller->awayTeamYellowCards->Text(), controller->awayTeamRedCards->Text()};
    }
    // The state right after set-up. Counts start at 0 to 0 and leave both bars empty; possession
    // starts at 50 to 50, and 50 / (50 + 50) gives 0.5 for each bar.
    void ExpectSetUpState() {
        for (const MatchStatistic statistic : kAll) {
            SCOPED_TRACE(int(statistic));
            MatchStatisticEntry& row = Row(statistic);
            const bool possession = statistic == MatchStatistic::POSSESSION;
            EXPECT_EQ(row.homeTeamValueText->Text(), possession ? "50" : "0");
            EXPECT_EQ(row.awayTeamValueText->Text(), possession ? "50" : "0");
            EXPECT_FLOAT_EQ(row.homeTeamSlider->Value(), possession ? 0.5F : 0.0F);
            EXPECT_FLOAT_EQ(row.awayTeamSlider->Value(), possession ? 0.5F : 0.0F);
        }
        EXPECT_EQ(CardTexts(), (std::vector<std::string>{"0", "0", "0", "0"}));
        EXPECT_EQ(controller->matchPlayerStatisticsPanel->Entries().size(), 16U);
    }

    // Set in SetUp and not owned here: the component belongs to the root object it was added to.
    MatchStatsDataController* controller = nullptr;
};

TEST_F(MatchStatsTest, SetUpBeforeTheLoadShowsTheValuesAtOnce) {
    SetUpTeams();
    // Guards the premise: unless the set-up is finished before Load, the test would go down the
    // waiting path instead.
    ASSERT_TRUE(LiveMatch::IsSetupFinished());
    Load();
    ExpectSetUpState();
}

TEST_F(MatchStatsTest, WithoutTheOpponentThePageWaitsForItsSetUp) {
    SetUpTeams("CC2222", "66AAFF", false);
    Load();
    // No data yet: the scene's state.
    for (const MatchStatistic statistic : kAll) EXPECT_EQ(Row(statistic).homeTeamValueText->Text(), "");
    EXPECT_EQ(CardTexts(), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_TRUE(controller->matchPlayerStatisticsPanel->Entries().empty());

    LiveMatch::AwayTeam().Setup(test_kit::game::LiveTeamArgs("away"));
    // "50" differs both from the empty text before set-up and from the "0" of a plain count, so it
    // marks the first real write.
    ASSERT_TRUE(WaitUntil([this] { return Row(MatchStatistic::POSSESSION).homeTeamValueText->Text() == "50"; }));
    ExpectSetUpState();
}

TEST_F(MatchStatsTest, TeamColours) {
    struct Case {
        const char* name;
        std::string home;
        std::string away;
        std::string expectedHome;
        std::string expectedAway;
    };
    // The darkness limit comes before the comparison. Two black jerseys both turn white, are then
    // equal, and the away side falls back to B2B2CC; 101010 against CC2222 also turns white but
    // stays distinct, so it keeps FFFFFF.
    const std::vector<Case> cases = {
        {"distinct colours stay", "CC2222", "66AAFF", "CC2222", "66AAFF"},
        {"two black jerseys: white, and the alternative away", "000000", "000000", "FFFFFF", "B2B2CC"},
        {"a dark away jersey turns white", "CC2222", "101010", "CC2222", "FFFFFF"},
        {"same colour: the alternative away", "CC2222", "CC2222", "CC2222", "B2B2CC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one controller, so the teams are cleared before each new set-up, and
        // each load has to replace the colours the previous case left in the rows.
        LiveMatch::ClearTeams();
        SetUpTeams(c.home, c.away);
        Load();
        MatchStatisticEntry& row = Row(MatchStatistic::SHOTS);
        EXPECT_EQ(row.homeTeamValueText->GetColor(), ColorUtilities::HexToColor(c.expectedHome));
        EXPECT_EQ(row.awayTeamValueText->GetColor(), ColorUtilities::HexToColor(c.expectedAway));
        // Looks at another row and at a bar fill, to show that the colour goes beyond the texts of
        // the first row.
        EXPECT_EQ(Row(MatchStatistic::CORNERS).awayTeamBarFill[0]->GetColor(), ColorUtilities::HexToColor(c.expectedAway));
    }
}

TEST_F(MatchStatsTest, AnAwayYellowCardChangesTheAwaySideOnly) {
    SetUpTeams();
    Load();
    // A yellow card also counts as a violation, so one event must move two displays: the away
    // violations from 0 to 1 and the third card text to "1".
    LiveMatch::AwayTeam().Stats()->OnMatchEvent(MatchEvent::YELLOW_CARD);
    ASSERT_TRUE(WaitUntil([this] { return Row(MatchStatistic::VIOLATIONS).AwayTeamValue() == 1; }));
    EXPECT_EQ(Row(MatchStatistic::VIOLATIONS).awayTeamValueText->Text(), "1");
    EXPECT_EQ(Row(MatchStatistic::VIOLATIONS).HomeTeamValue(), 0);
    EXPECT_EQ(CardTexts(), (std::vector<std::string>{"0", "0", "1", "0"}));

    LiveMatch::HomeTeam().Stats()->OnMatchEvent(MatchEvent::RED_CARD);
    ASSERT_TRUE(WaitUntil([this] { return Row(MatchStatistic::VIOLATIONS).HomeTeamValue() == 1; }));
    // The earlier away yellow card must still show, since the home change may not reset the other
    // side.
    EXPECT_EQ(CardTexts(), (std::vector<std::string>{"0", "1", "1", "0"}));
}

TEST_F(MatchStatsTest, TheSceneDisabledDropsTheListeners) {
    SetUpTeams();
    Load();
    controller->TriggerSceneStateChanged(false);
    LiveMatch::AwayTeam().Stats()->OnMatchEvent(MatchEvent::CORNER_KICK);
    // The match becoming ready no longer writes the values either.
    matchManager->OnMatchReady.Trigger();
    WaitUntil([] { return true; });
    // That nothing arrives can be checked only after time has passed, so a late change gets a few
    // frames to show itself.
    Frames(3);
    // The team did count the corner, so the 0 in the row comes from the dropped listeners and not
    // from a lost event.
    EXPECT_EQ(LiveMatch::AwayTeam().Stats()->GetValue(MatchStatistic::CORNERS), 1);
    EXPECT_EQ(Row(MatchStatistic::CORNERS).AwayTeamValue(), 0);
}

TEST_F(MatchStatsTest, TheMatchBecomingReadyWritesTheValues) {
    SetUpTeams();
    Load();
    // Changed without telling the listener: only a full update shows it.
    LiveMatch::HomeTeam().Stats()->SetYellowCards(2);
    matchManager->OnMatchReady.Trigger();
    // Read without a wait: the update has to run inside the trigger itself.
    EXPECT_EQ(CardTexts()[0], "2");
}

}  // namespace
}  // namespace game::screens::match::statistics
