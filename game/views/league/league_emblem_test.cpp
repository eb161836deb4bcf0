// The league badge's stars and colours, and the home screen's league button:
// zone colours around the zone borders, a qualification league and a table
// without the user.

#include "game/views/league/league_emblem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/league/records/league_records.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/views/league/league_button_widget.h"
#include "game/views/league/league_views_fixture.h"
#include "testing/records/leaderboard_makers.h"

namespace game::views::league {
namespace {

using client_data::challenge::leaderboards::LeaderboardEntryDataContainer;
using client_data::league::LeagueLeaderboardDataContainer;
using engine::Color;

constexpr Color kWhite{1.0F, 1.0F, 1.0F, 1.0F};

// Wires a complete badge. Members are built in the order they are declared, so the object must
// precede its children, and the border must precede the gradient that is added to the border's
// object.
class LeagueEmblemTest : public LeagueViewsTest {
public:
    SceneObject& object = root.CreateChild("Emblem");
    LeagueEmblem& emblem = *object.AddComponent<LeagueEmblem>();
    engine::Image& background = Image(object, "Background");
    engine::Image& border = Image(object, "Border");
    engine::Image& decoration = Image(object, "Decoration");
    engine::Image& one = Image(object, "One");
    engine::Image& two = Image(object, "Two");
    engine::Image& three = Image(object, "Three");
    engine::TextLabel& name = Text(object, "Name");
    toolkit::gradient::GradientEffect& gradient = *border.Object().AddComponent<toolkit::gradient::GradientEffect>();

    LeagueEmblemTest() {
        emblem.backgroundImage = background;
        emblem.borderImage = border;
        emblem.decorationImage = decoration;
        emblem.oneStarImage = one;
        emblem.twoStarImage = two;
        emblem.threeStarImage = three;
        emblem.nameText = name;
        emblem.borderGradients = {gradient};
    }
};

TEST_F(LeagueEmblemTest, TheIdsLastCharacterCountsTheStarsAndTheAllStarLeagueIsWhite) {
    const auto leagues = Ladder({{"allstar", 1}, {"gold3", 1}, {"silver2", 1}, {"bronze1", 1}});
    // The expected values rely on the ladder giving its last league colours of its own, while the
    // others share 0x11 for the primary and 0x22 for the secondary colour.
    const Color secondary = Color::FromBytes(0x22, 0x22, 0x22);
    // One step: the index into the ladder, the parts that must be on after Setup, and the colour
    // that the tinted parts must have.
    struct Case {
        std::size_t league;
        bool one, two, three, gradients;
        Color accent;
    };
    // The order matters, since all rows run on the same badge and each one also checks that the
    // previous look is cleared. From row 0 to row 1, for example, the three stars stay but both
    // kinds of gradient must go off.
    const Case cases[] = {
        {0, false, false, true, true, kWhite},
        {1, false, false, true, false, secondary},
        {2, false, true, false, false, secondary},
        {3, false, false, false, false, Color::FromBytes(0x66, 0x77, 0x88, 0x99)},
        // Back to the all-star look after a plain league, and away again.
        {0, false, false, true, true, kWhite},
        {2, false, true, false, false, secondary},
    };
    for (const Case& c : cases) {
        const LeagueDataContainer& league = leagues[c.league];
        // Names the league in a failure, as the loop would otherwise not tell which row broke.
        SCOPED_TRACE(*league.GUID());
        emblem.Setup(league);
        EXPECT_EQ(one.Object().IsActiveSelf(), c.one);
        EXPECT_EQ(two.Object().IsActiveSelf(), c.two);
        EXPECT_EQ(three.Object().IsActiveSelf(), c.three);
        EXPECT_EQ(gradient.IsEnabled(), c.gradients);
        EXPECT_EQ(name.IsVertexGradientEnabled(), c.gradients);
        // The list includes stars that are hidden in this row, because Setup tints them as well.
        for (const engine::Graphic* tinted : std::vector<const engine::Graphic*>{&border, &decoration, &one, &two, &three, &name})
            EXPECT_EQ(tinted->GetColor(), c.accent);
        // The ladder builds each name from the id, so "gold3" is expected to read "gold3 league".
        EXPECT_EQ(name.Text(), *league.GUID() + " league");
        EXPECT_EQ(background.GetColor(), c.league == 3 ? Color::FromBytes(0x33, 0x44, 0x55) : Color::FromBytes(0x11, 0x11, 0x11));
    }
}

TEST_F(LeagueEmblemTest, AnEmptyIdShowsNoStarAndEmptyColoursAreWhite) {
    // Switched on by hand, so the check below fails if Setup merely leaves the stars as they are.
    three.Object().SetActive(true);
    // A default record has no id, no name and no colours, which takes Setup through its fallbacks:
    // no star, an empty name and white for both colours.
    emblem.Setup(LeagueDataContainer());
    EXPECT_FALSE(one.Object().IsActiveSelf());
    EXPECT_FALSE(two.Object().IsActiveSelf());
    EXPECT_FALSE(three.Object().IsActiveSelf());
    EXPECT_EQ(background.GetColor(), kWhite);
    EXPECT_EQ(border.GetColor(), kWhite);
    EXPECT_EQ(name.Text(), "");
}

// Wires all of the button's parts except its own button, which the last test adds itself. The
// badge sits on a child object, so it can be hidden without hiding the rest, and it has no parts
// of its own here: these tests look only at whether it is active.
class LeagueButtonWidgetTest : public LeagueViewsTest {
public:
    SceneObject& object = root.CreateChild("LeagueButton");
    LeagueButtonWidget& widget = *object.AddComponent<LeagueButtonWidget>();
    engine::Image& background = Image(object, "Background");
    engine::Image& border = Image(object, "Border");
    LeagueEmblem& emblem = *object.CreateChild("Emblem").AddComponent<LeagueEmblem>();
    engine::TextLabel& name = Text(object, "Name");
    engine::TextLabel& round = Text(object, "Round");
    engine::TextLabel& position = Text(object, "Position");
    engine::TextLabel& wins = Text(object, "Wins");
    engine::TextLabel& losses = Text(object, "Losses");
    engine::TextLabel& draws = Text(object, "Draws");
    engine::TextLabel& points = Text(object, "Points");
    engine::Image& zone = Image(object, "Zone");
    // Three distinct colours, so that a wrong zone cannot pass for the right one.
    const Color promotion = Color::FromBytes(0, 255, 0);
    const Color neutral = Color::FromBytes(128, 128, 128);
    const Color demotion = Color::FromBytes(255, 0, 0);

    LeagueButtonWidgetTest() {
        widget.backgroundImage = background;
        widget.borderImage = border;
        widget.leagueEmblem = emblem;
        widget.leagueNameText = name;
        widget.roundText = round;
        widget.positionText = position;
        widget.winsText = wins;
        widget.lossesText = losses;
        widget.drawsText = draws;
        widget.pointsText = points;
        widget.zoneImage = zone;
        widget.promotionColor = promotion;
        widget.neutralColor = neutral;
        widget.demotionColor = demotion;
    }

    // Wraps the rows in the shared, read-only list that the leaderboard record holds.
    static LeagueLeaderboardDataContainer Table(const std::vector<LeaderboardEntryDataContainer>& entries) {
        return {"league", 1, std::make_shared<const std::vector<LeaderboardEntryDataContainer>>(entries)};
    }
    // The points follow from the record: three per win and one for the single draw, so 4 wins give
    // 3 * 4 + 1 = 13. The two losses add nothing.
    static LeaderboardEntryDataContainer Entry(const std::string& id, bool mine, std::int32_t wins) {
        auto row = test_kit::records::Row(id, id, 3 * wins + 1);
        row->Wins = wins;
        row->Losses = 2;
        row->Draws = 1;
        return LeaderboardEntryDataContainer(row, {}, 0, false, mine);
    }
};

TEST_F(LeagueButtonWidgetTest, TheZoneColourFollowsThePositionOverTheWholeGroup) {
    // The middle league: promoted are the three the league above demotes,
    // demoted its own two, of a group of ten (the season length).
    const auto leagues = Ladder({{"top", 3}, {"middle", 2}, {"bottom", 0}});
    const LeagueDataContainer& league = leagues[1];
    // The expected colours below hold only for these three amounts, so the test stops here if the
    // ladder yields others.
    ASSERT_EQ(league.LeagueGrouped().PromotionAmount(), 3);
    ASSERT_EQ(league.LeagueGrouped().RelegationAmount(), 2);
    ASSERT_EQ(league.LeagueGrouped().GroupSize(), 10);
    // Index 0 is place 1. Demotion starts at place 9, the first one above 10 - 2 = 8.
    const Color expected[] = {promotion, promotion, promotion, neutral, neutral,
                              neutral,   neutral,   neutral,   demotion, demotion};
    // Going through all ten places covers both sides of each border, 3 and 4 as well as 8 and 9.
    // The table stays the same throughout, so the position text can only follow the argument.
    for (std::int32_t place = 1; place <= 10; ++place) {
        widget.RefreshLeagueInfo(league, place, Table({Entry("me", true, 4)}));
        EXPECT_EQ(zone.GetColor(), expected[place - 1]) << place;
        EXPECT_EQ(position.Text(), std::to_string(place));
    }
}

TEST_F(LeagueButtonWidgetTest, ShowsTheLeagueRoundAndTheUsersRecord) {
    const auto leagues = Ladder({{"top", 3}, {"middle", 2}});
    // The other team's row comes first and has more wins, so taking the first or the best row
    // instead of the user's would show 9 wins and 28 points.
    widget.RefreshLeagueInfo(leagues[1], 4, Table({Entry("other", false, 9), Entry("me", true, 4)}));
    EXPECT_TRUE(emblem.Object().IsActiveSelf());
    EXPECT_EQ(name.Text(), "middle league");
    EXPECT_EQ(round.Text(), "Round " + std::to_string(leagues[1].CurrentRound()) + " of 10");
    // In the order wins, losses, draws, points; the four values differ, so swapped labels would be
    // noticed.
    EXPECT_EQ((std::vector<std::string>{wins.Text(), losses.Text(), draws.Text(), points.Text()}),
              (std::vector<std::string>{"4", "2", "1", "13"}));
    const Color primary = Color::FromBytes(0x33, 0x44, 0x55);
    EXPECT_EQ(background.GetColor(), (Color{primary.r, primary.g, primary.b, 0.5F})) << "the image's own alpha";
    // Unlike the background, the border takes the alpha of the league's colour, here 0x99.
    EXPECT_EQ(border.GetColor(), Color::FromBytes(0x66, 0x77, 0x88, 0x99));

    // The labels still hold 4, 2, 1 and 13 from the refresh above, so zeros prove that they were
    // rewritten and not just left alone.
    widget.RefreshLeagueInfo(leagues[1], 4, Table({Entry("other", false, 9)}));
    EXPECT_EQ((std::vector<std::string>{wins.Text(), losses.Text(), draws.Text(), points.Text()}),
              (std::vector<std::string>{"0", "0", "0", "0"}))
        << "a table without the user";
    widget.RefreshLeagueInfo(leagues[1], 4, LeagueLeaderboardDataContainer());
    EXPECT_EQ(points.Text(), "0") << "no table at all";
}

TEST_F(LeagueButtonWidgetTest, AQualificationLeagueHidesBadgeAndRecordAndTakesItsOwnRound) {
    // With the last argument set, the second league is the qualification league and the first
    // stays an ordinary one, which the end of the test needs.
    const auto leagues = Ladder({{"top", 3}, {"qualification", 0}}, true);
    ASSERT_TRUE(leagues[1].IsQualificationLeague());
    // The zone colour and the round text are given known values beforehand, so that a refresh that
    // touches either of them is noticed.
    zone.SetColor(promotion);
    round.SetText("before");
    widget.RefreshLeagueInfo(leagues[1], 2, Table({Entry("me", true, 4)}));
    EXPECT_EQ(round.Text(), "before");
    // Called after the refresh, and it alone changes the round text from "before".
    widget.SetQualificationData(2, 5);
    EXPECT_FALSE(emblem.Object().IsActiveSelf());
    for (const engine::TextLabel* hidden : {&position, &wins, &losses, &draws, &points})
        EXPECT_FALSE(hidden->Object().IsActiveSelf());
    EXPECT_EQ(name.Text(), "qualification league");
    EXPECT_EQ(round.Text(), "Qualification match 2 of 5");
    EXPECT_EQ(zone.GetColor(), promotion) << "untouched by a qualification league";

    // The same widget goes back to an ordinary league, which must bring back the badge and the
    // record labels hidden above.
    widget.RefreshLeagueInfo(leagues[0], 2, Table({Entry("me", true, 4)}));
    EXPECT_TRUE(emblem.Object().IsActiveSelf());
    EXPECT_TRUE(points.Object().IsActiveSelf());
}

TEST_F(LeagueButtonWidgetTest, SetButtonEnabledSwitchesTheWidgetsOwnButton) {
    // The widget's button handle is left unset, so this goes through the fallback that searches
    // the widget's own object. The button may be added after the widget because the search happens
    // at the call.
    auto* button = object.AddComponent<toolkit::buttons::PressReleasableAnimatedButton>();
    widget.SetButtonEnabled(false);
    EXPECT_FALSE(button->Active());
    // Switching back on checks that the argument is passed through and that the call does not
    // simply disable.
    widget.SetButtonEnabled(true);
    EXPECT_TRUE(button->Active());
}

}  // namespace
}  // namespace game::views::league
