// Challenge leaderboard rows: the first place's weight and trophy, the
// colours of the user's and other rows with and without a reward, the
// prize forms, the group form and the prize/circle toggle.

#include "game/views/challenge/challenge_leaderboard_item.h"

#include <gtest/gtest.h>

#include <string>

#include "game/views/challenge/challenge_reward_display.h"
#include "game/views/challenge/challenge_views_fixture.h"
#include "testing/engine/scoped_binding.h"
#include "testing/game/scripted_image_source.h"
#include "testing/records/leaderboard_makers.h"

namespace game::views::challenge {
namespace {

using client_data::challenge::leaderboards::LeaderboardEntryDataContainer;
using engine::Color;

// Written out here rather than taken from the views' own constant, so a change to that constant
// makes the colour checks fail.
constexpr Color kWhite{1, 1, 1, 1};

// Builds one row with its parts as children and wires them to the handles. The goal-difference
// text and the position-change icon are left unwired, so each test also runs Setup with those
// parts absent.
class ChallengeLeaderboardItemTest : public shell::popups::PopupViewTest {
public:
    // The members below depend on this one: they are initialised in declaration order, and the row
    // and its parts are created on this object.
    SceneObject& object = root.CreateChild("Row");
    ChallengeLeaderboardItem& row = *object.AddComponent<ChallengeLeaderboardItem>();
    engine::Image& background = Image(object, "Background");
    engine::TextLabel& prize = Text(object, "Prize");
    engine::Image& prizeImage = Image(object, "PrizeImage");
    engine::TextLabel& placement = Text(object, "Placement");
    engine::TextLabel& name = Text(object, "Name");
    engine::TextLabel& points = Text(object, "Points");
    engine::Image& circle = Image(object, "Circle");
    engine::Image& trophy = Image(object, "Trophy");
    engine::TextLabel& played = Text(object, "Played");
    engine::Image& online = Image(object, "Online");
    engine::Image& offline = Image(object, "Offline");
    engine::TextLabel& players = Text(object, "Players");
    // The header colour differs from the content colour, so a row that took the wrong one would
    // fail the colour checks.
    const Color header = Color::FromBytes(1, 2, 3);
    const Color content = Color::FromBytes(40, 80, 120);

    ChallengeLeaderboardItemTest() {
        row.backgroundImage = background;
        row.prizeText = prize;
        row.prizeImage = prizeImage;
        row.placementText = placement;
        row.nameText = name;
        row.pointsText = points;
        row.finalPositionCircle = circle;
        row.trophyIcon = trophy;
        row.playedText = played;
        row.onlineIcon = online;
        row.offlineIcon = offline;
        row.playersText = players;
    }

    // Makes an entry for the team Tigers with 42 points and 6 games played. Placement, ownership,
    // reward and the online flag are what the tests vary; the flag is false unless given.
    static LeaderboardEntryDataContainer Entry(std::int32_t placement, bool mine, ChallengeReward reward,
                                               bool isOnline = false) {
        auto response = test_kit::records::Row("t", "Tigers", 42);
        response->PlayedGames = 6;
        response->AssignPlacement(placement);
        return LeaderboardEntryDataContainer(response, mine, reward, isOnline);
    }
};

// The same row is set up twice, first as placement 1 and then as 2, so the second half also checks
// that the bold style and the trophy of the first are undone.
TEST_F(ChallengeLeaderboardItemTest, TheFirstPlaceIsBoldWithTheTrophy) {
    row.Setup(Entry(1, false, {ChallengeRewardType::COINS, 500, {}}), header, content);
    EXPECT_EQ(name.Text(), "<style=\"Bold (700)\">Tigers</style>");
    EXPECT_TRUE(trophy.Object().IsActiveSelf());
    EXPECT_FALSE(placement.Object().IsActiveSelf());
    EXPECT_EQ(points.Text(), "42");
    EXPECT_EQ(played.Text(), "6");

    row.Setup(Entry(2, false, {}), header, content);
    EXPECT_EQ(name.Text(), "<style=\"Demi-Bold (600)\">Tigers</style>");
    EXPECT_FALSE(trophy.Object().IsActiveSelf());
    EXPECT_TRUE(placement.Object().IsActiveSelf());
    EXPECT_EQ(placement.Text(), "2");
}

// Covers the four pairings of owner and reward. The placement stays at 3 throughout, which keeps
// the number shown and the trophy out of the way.
TEST_F(ChallengeLeaderboardItemTest, RowColoursByOwnerAndReward) {
    const ChallengeReward coins{ChallengeRewardType::COINS, 500, {}};
    const struct {
        bool mine;
        ChallengeReward reward;
        bool background;
        Color circle, placement, text;
    } cases[] = {
        {true, {}, true, Color{content.r, content.g, content.b, 0.2F}, content, content},
        {true, coins, true, content, kWhite, content},
        {false, {}, false, Color{1, 1, 1, 0.2F}, kWhite, kWhite},
        {false, coins, false, kWhite, content, kWhite},
    };
    // The cases share one row, so each must overwrite what the one before it left. The last one
    // keeps the alpha its number already has, which the white of the third case put at 1.
    for (const auto& c : cases) {
        // A reward value of 0 reads as false here, which agrees with the row's own limit of 1.
        SCOPED_TRACE(std::string(c.mine ? "mine" : "other") + (c.reward.Value ? ", rewarded" : ""));
        row.Setup(Entry(3, c.mine, c.reward), header, content);
        EXPECT_EQ(background.Object().IsActiveSelf(), c.background);
        EXPECT_EQ(circle.GetColor(), c.circle);
        EXPECT_EQ(placement.GetColor(), c.placement);
        // The played text is in the list because it copies the name's colour instead of being
        // given one directly.
        for (const engine::TextLabel* text : {&points, &prize, &name, &played}) EXPECT_EQ(text->GetColor(), c.text);
        // The entries are made with the online flag false, so the online icon can only come from
        // the row being the user's.
        EXPECT_EQ(online.Object().IsActiveSelf(), c.mine) << "only the user's row is online";
        EXPECT_NE(offline.Object().IsActiveSelf(), c.mine);
        EXPECT_TRUE(prize.Object().IsActiveSelf()) << "reward mode";
        EXPECT_FALSE(circle.Object().IsActiveSelf());
    }
}

// Setup starts with the prize shown. The first toggle must hide it and show the circle, and the
// second must restore the start, which shows that the mode follows the prize's active flag.
TEST_F(ChallengeLeaderboardItemTest, TheToggleFlipsPrizeAndCircle) {
    row.Setup(Entry(3, true, {}), header, content);
    row.TogglePlacementRewards();
    EXPECT_FALSE(prize.Object().IsActiveSelf());
    EXPECT_TRUE(circle.Object().IsActiveSelf());
    row.TogglePlacementRewards();
    EXPECT_TRUE(prize.Object().IsActiveSelf());
    EXPECT_FALSE(circle.Object().IsActiveSelf());
}

TEST_F(ChallengeLeaderboardItemTest, EveryRewardFormAndTheGroupRow) {
    // Stands in for the image source while this test runs and records the requests, so the
    // picture's path can be checked without loading anything.
    test_kit::engine::ScopedBinding<toolkit::extensions::ImageSource, test_kit::game::ScriptedImageSource> source{
        engine.Engine()};
    // Each case pairs a reward with the text and picture expected: a value of 0 gives empty text,
    // cards and coins put a sprite before the number, the custom one shows its picture beside a
    // plain 2, and the default one is the number alone.
    const struct {
        ChallengeReward reward;
        const char* text;
        bool image;
    } cases[] = {
        {{ChallengeRewardType::COINS, 0, {}}, "", false},
        {{ChallengeRewardType::CUSTOM, 2, client_data::asset_links::AssetLinkDataContainer("badge")}, "2", true},
        {{ChallengeRewardType::CARDS, 3, {}}, "<sprite name=\"Card fan\"> 3", false},
        {{ChallengeRewardType::COINS, 1500, {}}, "<sprite name=\"Coin\"> 1500", false},
        {{ChallengeRewardType::DEFAULT, 7, {}}, "7", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        row.Setup(Entry(2, false, c.reward, true), header, content);
        EXPECT_EQ(prize.Text(), c.text);
        EXPECT_EQ(prizeImage.Object().IsActiveSelf(), c.image);
        // These rows are not the user's, so here the online icon comes from the entry's own flag,
        // passed as true.
        EXPECT_TRUE(online.Object().IsActiveSelf());
    }
    // Five setups lead to one request, from the custom reward alone. The assert stops the test
    // before the next line could index an empty list.
    ASSERT_EQ(source->requests.size(), 1U);
    EXPECT_EQ(source->requests[0].path, "badge");

    // The group form with 7 of 10 members. The bold name for placement 1 shows that the wrapped
    // entry went through the plain Setup as well.
    row.Setup(client_data::challenge::social_league::SocialChallengeLeaderboardEntryDataContainer(
                  Entry(1, true, {}), 7, 10),
              header, content);
    EXPECT_EQ(players.Text(), "7/10");
    EXPECT_EQ(name.Text(), "<style=\"Bold (700)\">Tigers</style>");
}

}  // namespace
}  // namespace game::views::challenge
