// The league screen's rows and tiles: the standings row with its change
// arrow and profile tap, a zone's cash range, a round's match with its
// state and summary tap, and a season top player.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/widgets/button.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/views/league/league_leaderboard_element.h"
#include "game/views/league/league_placement_reward.h"
#include "game/views/league/league_round_match.h"
#include "game/views/league/league_top_player_widget.h"
#include "game/views/league/league_views_fixture.h"
#include "testing/match_data/match_makers.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/records/leaderboard_makers.h"
#include "testing/time/civil_time.h"

namespace game::views::league {
namespace {

using client_data::challenge::leaderboards::LeaderboardEntryDataContainer;
using client_data::match::records::RoundMatchDataContainer;
using client_data::values::VKDRange;
using engine::Color;
using framework::core::identifiers::DataContextIdentifiers;
using MatchState = ::Enum::Services::Match::MatchState;
using Nationality = ::Enum::Services::Player::Nationality;

// Builds a row under the fixture's root with the widgets the tests look at. Members initialise in
// declaration order, so `object` has to come before the widgets created beneath it. The wins,
// losses and draws labels are never assigned, so each Setup here also runs with empty handles.
class LeagueLeaderboardElementTest : public LeagueViewsTest {
public:
    SceneObject& object = root.CreateChild("Row");
    LeagueLeaderboardElement& row = *object.AddComponent<LeagueLeaderboardElement>();
    engine::Image& highlight = Image(object, "Highlight");
    engine::Image& placementImage = Image(object, "PlacementImage");
    engine::TextLabel& placement = Text(object, "Placement");
    engine::TextLabel& team = Text(object, "Team");
    engine::TextLabel& flag = Text(object, "Flag");
    // The arrow needs a parent of its own: Setup switches the arrow's parent on and off, and an
    // arrow placed directly under the row would take the whole row with it.
    SceneObject& changeParent = object.CreateChild("Change");
    engine::Image& change = Image(changeParent, "Arrow");
    toolkit::shapes::VerticalFlipEffect& flip = *change.Object().AddComponent<toolkit::shapes::VerticalFlipEffect>();
    engine::TextLabel& goals = Text(object, "GoalDifference");
    engine::TextLabel& points = Text(object, "Points");
    engine::Button& button = *object.AddComponent<engine::Button>();
    const Color league = Color::FromBytes(10, 20, 30);
    const Color up = Color::FromBytes(0, 255, 0);
    const Color down = Color::FromBytes(255, 0, 0);

    LeagueLeaderboardElementTest() {
        row.highlightImage = highlight;
        row.placementImage = placementImage;
        row.placementText = placement;
        row.teamNameText = team;
        row.nationalityText = flag;
        row.changeImage = change;
        row.changeFlip = flip;
        row.goalDifferenceText = goals;
        row.pointsText = points;
        row.button = button;
    }

    // Team `id` at `placement`, at `previous` before.
    static LeaderboardEntryDataContainer Entry(const std::string& id, std::int32_t previous, std::int32_t placement,
                                               bool mine) {
        auto response = test_kit::records::Row(id, id + " FC", 7);
        response->GamePointsDifference = -3;
        // The order makes the change: the first placement is stored by the snapshot, then the
        // second becomes the current one. Taking the snapshot after both would leave no difference
        // to show.
        response->AssignPlacement(previous);
        response->SnapshotPlacement();
        response->AssignPlacement(placement);
        return LeaderboardEntryDataContainer(response, Nationality::SWEDEN, 0, false, mine);
    }
};

TEST_F(LeagueLeaderboardElementTest, TheArrowShowsTheChangeAndTheHighlightTheUsersTeam) {
    struct Case {
        std::int32_t previous, placement;
        bool mine;
        Color changeColor;
        bool arrowShown, flipped;
    };
    // All cases run on the same row, so each must undo the one before: the last follows a flipped,
    // visible arrow and expects it upright and hidden. The change colour is expected even where
    // the arrow is hidden.
    const Case cases[] = {
        {4, 4, true, up, false, false},
        {6, 4, false, up, true, false},
        {3, 4, true, down, true, true},
        {4, 4, false, down, false, false},
    };
    for (const Case& c : cases) {
        // Printed as previous minus current, so a climb from 6 to 4 traces as 2 and a fall from 3
        // to 4 as -1, the opposite sign to the one that flips the arrow.
        SCOPED_TRACE(c.previous - c.placement);
        row.Setup(Entry("t", c.previous, c.placement, c.mine), league, Color::FromBytes(1, 2, 3), c.changeColor);
        EXPECT_EQ(changeParent.IsActiveSelf(), c.arrowShown);
        EXPECT_EQ(flip.IsEnabled(), c.flipped);
        EXPECT_EQ(change.GetColor(), c.changeColor);
        EXPECT_EQ(highlight.Object().IsActiveSelf(), c.mine);
        // `league` supplies just the three colour channels, so the 0.5 has to be the alpha the
        // image had before Setup.
        EXPECT_EQ(highlight.GetColor(), (Color{league.r, league.g, league.b, 0.5F})) << "its own alpha kept";
        EXPECT_EQ(placement.Text(), "4");
        EXPECT_EQ(placementImage.GetColor(), Color::FromBytes(1, 2, 3));
        EXPECT_EQ(team.Text(), "t FC");
        EXPECT_EQ(goals.Text(), "-3");
        EXPECT_EQ(points.Text(), "7");
        EXPECT_NE(flag.Text(), "");
    }
    // Position 0 becomes "1" and replaces the "4" left by the loop, together with the placement
    // colour.
    row.SetStanding(0, up);
    EXPECT_EQ(placement.Text(), "1");
    EXPECT_EQ(placementImage.GetColor(), up);
}

// Fills the row twice before a single tap. Had the first listener stayed, the tap would also open
// the profile of "first" and the stack would hold more than one popup.
TEST_F(LeagueLeaderboardElementTest, ATapOpensTheProfileOfTheRowsTeamOnly) {
    row.Setup(Entry("first", 1, 1, false), league, up, up);
    row.Setup(Entry("second", 2, 2, false), league, up, up);
    button.OnClick().Raise();
    Settle();
    ASSERT_EQ(Stack(), (Texts{"HOME", "PROFILE"})) << "one listener for a reused row";
    EXPECT_EQ(transitions.Stack().back().dataContext->ID(), "second");
}

TEST(LeaguePlacementRewardTest, AZoneShowsItsPlacementsAndCashOnlyWhenTheListCoversIt) {
    // This test uses no fixture, so it brings its own engine, declared first because the objects
    // below live in its scene.
    test_kit::engine::HeadlessEngine engine;
    engine::SceneObject& object = engine.BaseScene().CreateObject("Reward");
    auto& reward = *object.AddComponent<LeaguePlacementReward>();
    auto& placements = *object.CreateChild("Placements").AddComponent<engine::TextLabel>();
    auto& cash = *object.CreateChild("Cash").AddComponent<engine::TextLabel>();
    reward.placementText = placements;
    reward.currencyText = cash;
    // Cash falls with placement, so a zone's first index holds its largest amount, while the text
    // puts the smallest first.
    const std::vector<std::uint32_t> ten{50000, 40000, 30000, 9000, 8000, 7000, 6000, 2500, 2000, 1500};
    struct Case {
        VKDRange range;
        std::size_t rewards;
        bool shown;
        const char* placements;
        const char* cash;
    };
    // The range {7, 10} reads indices 7, 8 and 9, that is 2500, 2000 and 1500, giving "1.5K-2.5K"
    // for places 8 to 10. The hidden cases are an empty zone, a list one reward short of Max, and
    // a negative Min.
    const Case cases[] = {
        {{0, 3}, 10, true, "1-3", "30K-50K"},
        {{7, 10}, 10, true, "8-10", "1.5K-2.5K"},
        {{3, 4}, 10, true, "4", "9K"},
        {{2, 2}, 10, false, "", ""},
        {{7, 10}, 9, false, "", ""},
        {{-1, 2}, 10, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range.ToString() + " of " + std::to_string(c.rewards));
        // A hidden zone returns before writing its texts. Without this reset the hidden cases
        // would still read "4" and "9K" from the case before them.
        placements.SetText("");
        cash.SetText("");
        // Takes the first `rewards` amounts, so the count in a case must not exceed the ten in the
        // list.
        reward.Apply(c.range, std::vector<std::uint32_t>(ten.begin(), ten.begin() + c.rewards));
        EXPECT_EQ(object.IsActiveSelf(), c.shown);
        EXPECT_EQ(placements.Text(), c.placements);
        EXPECT_EQ(cash.Text(), c.cash);
    }
    reward.Apply(VKDRange{0, 3}, std::make_shared<const std::vector<std::uint32_t>>(ten));
    EXPECT_TRUE(object.IsActiveSelf());
    // A null pointer selects the shared pointer overload. The view was just shown by the call
    // above, so this also checks that it gets hidden again.
    reward.Apply(VKDRange{0, 3}, nullptr);
    EXPECT_FALSE(object.IsActiveSelf()) << "a league without a list";
}

// Sets up a match view with its button, texts and home emblem. The away emblem's handle stays
// empty, so each Setup runs with one emblem present and one left out.
class LeagueRoundMatchTest : public LeagueViewsTest {
public:
    SceneObject& object = root.CreateChild("Match");
    LeagueRoundMatch& view = *object.AddComponent<LeagueRoundMatch>();
    toolkit::buttons::PressReleasableAnimatedButton& button =
        *object.AddComponent<toolkit::buttons::PressReleasableAnimatedButton>();
    engine::TextLabel& home = Text(object, "Home");
    engine::TextLabel& away = Text(object, "Away");
    engine::TextLabel& status = Text(object, "Status");
    team::TeamEmblem& homeEmblem = *object.CreateChild("HomeEmblem").AddComponent<team::TeamEmblem>();
    // Gives the "18:30" that the planned match is expected to show.
    const platform::time::DateTime start = test_kit::time::Utc(2025, 1, 2, 18, 30);

    LeagueRoundMatchTest() {
        view.button = button;
        view.homeTeamNameText = home;
        view.awayTeamNameText = away;
        view.statusText = status;
        view.homeTeamEmblem = homeEmblem;
    }

    // Makes a match between teams with the ids "home" and "away", which the viewpoint checks
    // compare against. Passing nullopt gives a match without an id.
    RoundMatchDataContainer Match(std::optional<std::string> id, MatchState state, bool viewpointHome) const {
        // A score exists only from RECEIVED_RESULT on; earlier states get null. The comparison
        // relies on the enum values rising in the order a match goes through them.
        const auto result = state >= MatchState::RECEIVED_RESULT ? test_kit::match_data::Score("home", 2, "away", 1)
                                                                 : nullptr;
        return RoundMatchDataContainer(std::move(id), state, viewpointHome, start,
                                       test_kit::player_data::Team("home", "Home FC"),
                                       test_kit::player_data::Team("away", "Away FC"), false, result);
    }
};

TEST_F(LeagueRoundMatchTest, TheStatusFollowsTheMatchState) {
    // Covers both edges of the status rule: the time disappears at READY_TO_START, and the score
    // appears at RECEIVED_RESULT and stays in the later FORWARD_RESULT. The view is reused, so an
    // empty status also proves that the earlier time was cleared.
    const struct {
        MatchState state;
        const char* status;
    } cases[] = {
        {MatchState::PLANNED, "18:30"},
        {MatchState::READY_TO_START, ""},
        {MatchState::STARTED, ""},
        {MatchState::RECEIVED_RESULT, "2 - 1"},
        {MatchState::FORWARD_RESULT, "2 - 1"},
    };
    for (const auto& c : cases) {
        view.Setup(Match("m", c.state, true));
        EXPECT_EQ(status.Text(), c.status) << static_cast<int>(c.state);
        EXPECT_EQ(home.Text(), "Home FC");
        EXPECT_EQ(away.Text(), "Away FC");
        EXPECT_TRUE(button.Active());
    }
    // Only the id differs from the planned case above, so the id alone makes this match a fake one
    // and disables the button.
    view.Setup(Match("FAKEMATCH-1-1", MatchState::PLANNED, true));
    EXPECT_FALSE(button.Active()) << "a fake match";
}

TEST_F(LeagueRoundMatchTest, AFinishedMatchOpensItsSummaryFromTheChosenSide) {
    // Raises the callback directly, so the button's enabled state plays no part and the listener's
    // own checks are what is tested.
    const auto tap = [&] {
        button.buttonCallback.Raise();
        Settle();
    };
    // The two taps fail for different reasons: the first match has an id but no result, the second
    // a result but no id. Neither may open a popup, so one look at the stack afterwards covers
    // both.
    view.Setup(Match("m", MatchState::STARTED, true));
    tap();
    view.Setup(Match(std::nullopt, MatchState::RECEIVED_RESULT, true));
    tap();
    EXPECT_EQ(Stack(), (Texts{"HOME"})) << "running, or without a match id";

    // The same view has already been filled twice, so finding exactly one summary on the stack
    // also shows that older listeners were replaced.
    for (const bool viewpointHome : {false, true}) {
        view.Setup(Match("m", MatchState::RECEIVED_RESULT, viewpointHome));
        tap();
        ASSERT_EQ(Stack(), (Texts{"HOME", "MATCH_SUMMARY"}));
        // Refers into the top entry of the stack, so it is read before the popups are closed.
        const auto& context = transitions.Stack().back().dataContext;
        EXPECT_EQ(context->ID(), "m");
        std::string viewpoint;
        EXPECT_TRUE(context->TryGet(DataContextIdentifiers::MatchSummary::VIEWPOINT_USER_GUID(), viewpoint));
        EXPECT_EQ(viewpoint, viewpointHome ? "home" : "away");
        // Returns the stack to HOME; otherwise the second pass would find the first summary still
        // open.
        transitions.CloseAllPopups();
        Settle();
    }
}

// Reuses one widget for several players and checks how the value is rounded and when the reward
// text appears.
TEST_F(LeagueViewsTest, ATopPlayersValueHasUpToTwoDecimalsAndOnlyTheFirstHasAReward) {
    SceneObject& object = root.CreateChild("TopPlayer");
    auto& widget = *object.AddComponent<LeagueTopPlayerWidget>();
    engine::TextLabel& position = Text(object, "Position");
    engine::TextLabel& name = Text(object, "Name");
    engine::TextLabel& value = Text(object, "Value");
    engine::TextLabel& reward = Text(object, "Reward");
    engine::TextLabel& positions = Text(object, "Positions");
    widget.positionText = position;
    widget.nameText = name;
    widget.valueText = value;
    widget.rewardText = reward;
    widget.playingPositionsText = positions;
    const client_data::league::PlayerConfigRecord config{
        std::shared_ptr<const ::Config::PlayerConfig>(test_kit::player_data::ContainerPlayerConfig())};
    // Players differ only in their top value, so the name and playing positions can be checked
    // once after the loop.
    const auto player = [&](float topValue) {
        return client_data::league::LeagueTopPlayerEntryDataContainer(
            config, {}, 9, "Bo", "Kim", "Lions", Nationality::WALES,
            {::Enum::Services::Player::SidedPlayingPosition::GOALKEEPER}, 60, topValue, "p");
    };
    // Trailing zeros are dropped, so 7.0 reads "7", while 3.333 is cut to "3.33". First place
    // comes both first and last, so the reward text has to vanish for places 2 and 3 and then
    // return.
    const struct {
        float value;
        std::int32_t position;
        const char* shown;
        bool rewarded;
    } cases[] = {
        {7.5F, 1, "7.5", true}, {7.0F, 2, "7", false}, {6.25F, 3, "6.25", false}, {3.333F, 1, "3.33", true}};
    for (const auto& c : cases) {
        // The reward of 1500 is passed for each position, so its absence below first place is the
        // widget's decision, not the caller's.
        widget.SetTopPlayer(player(c.value), c.position, 1500);
        EXPECT_EQ(value.Text(), c.shown);
        EXPECT_EQ(position.Text(), std::to_string(c.position));
        EXPECT_EQ(reward.Text(), c.rewarded ? "<sprite name=\"Coin\"> 1.5K" : "");
    }
    // The first name "Bo" is shortened to its initial and the last name is kept whole.
    EXPECT_EQ(name.Text(), "B. Kim");
    EXPECT_NE(positions.Text(), "");
}

}  // namespace
}  // namespace game::views::league
