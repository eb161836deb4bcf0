// Lobby tiles by the challenge's state: ended, a full cup without the user,
// a running cup, a running blitz, and an external challenge without a linked
// account, whose button opens the settings.

#include "game/views/challenge/challenge_lobby_item.h"

#include <gtest/gtest.h>

#include <string>

#include "game/views/challenge/challenge_views_fixture.h"
#include "network/core/time/server_time.h"

namespace game::views::challenge {
namespace {

using engine::Color;
using network::core::time::ServerTime;

// Builds one tile with a play button, gradient, timer and labels, and wires them up. The
// background button, the cup background and the top prize picture stay unwired, so the tests also
// run with parts absent.
class ChallengeLobbyItemTest : public shell::popups::PopupViewTest {
public:
    SceneObject& object = root.CreateChild("Tile");
    ChallengeLobbyItem& tile = *object.AddComponent<ChallengeLobbyItem>();
    engine::Image& background = Image(object, "Background");
    SceneObject& buttonObject = object.CreateChild("Play");
    toolkit::buttons::PressReleasableAnimatedButton& play =
        *buttonObject.AddComponent<toolkit::buttons::PressReleasableAnimatedButton>();
    toolkit::gradient::GradientEffect& gradient = *buttonObject.AddComponent<toolkit::gradient::GradientEffect>();
    engine::TextLabel& playText = Text(buttonObject, "Label");
    engine::TextLabel& title = Text(object, "Title");
    engine::TextLabel& description = Text(object, "Description");
    engine::Image& trophy = Image(object, "Trophy");
    engine::TextLabel& topPrize = Text(object, "TopPrize");
    engine::TextLabel& leaderTitle = Text(object, "LeaderTitle");
    engine::TextLabel& leaderName = Text(object, "LeaderName");
    engine::TextLabel& rightTitle = Text(object, "RightTitle");
    engine::TextLabel& rightValue = Text(object, "RightValue");
    engine::TextLabel& timeLeft = Text(object, "TimeLeft");
    engine::TextLabel& timerText = Text(object, "Timer");
    // The timer sits on the same object as its label and is given that label in the constructor,
    // so the text checks read what the timer writes.
    toolkit::timer_display::TimerDisplay& timer = *timerText.Object().AddComponent<toolkit::timer_display::TimerDisplay>();
    // Counts the presses that reach the caller's action. It is reset before each round, so 0 and 1
    // are exact expectations.
    int actions = 0;

    ChallengeLobbyItemTest() : PopupViewTest({SceneType::CHALLENGE}) {
        tile.backgroundImages = {background};
        tile.playButton = play;
        tile.playButtonGradient = gradient;
        tile.playButtonText = playText;
        tile.titleText = title;
        tile.descriptionText = description;
        tile.trophyBackgroundImage = trophy;
        tile.topPrizeAmountText = topPrize;
        tile.leaderTitleText = leaderTitle;
        tile.leaderNameText = leaderName;
        tile.rightInfoTitleText = rightTitle;
        tile.rightInfoValueText = rightValue;
        tile.timeLeftText = timeLeft;
        tile.timerDisplay = timer;
        timer.TextElement = timerText;
    }
};

// Takes one tile through five states in turn and presses its button in each, checking the texts,
// the gradient, the countdown and where the press leads.
TEST_F(ChallengeLobbyItemTest, EachStateFillsInfoLeaderTimerAndButton) {
    // Measured from server time and three hours ahead, so the countdown is still running when the
    // checks read it.
    const platform::time::DateTime end = ServerTime::UtcNow() + platform::time::TimeSpan::FromHours(3);
    ChallengeSample ended;
    ended.ended = true;
    ended.players = 40;
    ended.leader = "Lions";
    // Eight players fill the eight seats and the user is not among them, so this cup must show the
    // standings. Its skill range must also push the participant count out of the right-hand info.
    ChallengeSample fullCup;
    fullCup.cup = true;
    fullCup.players = 8;
    fullCup.skillRange = std::pair(800, 900);
    ChallengeSample runningCup;
    runningCup.cup = true;
    runningCup.players = 5;
    ChallengeSample blitz;
    blitz.players = 12;
    blitz.end = end;
    // A copy of the blitz, so its expected row differs only in the button's label and in where the
    // press leads.
    ChallengeSample external = blitz;
    external.external = true;
    const std::string member = "<sprite name=\"Social league member\">";
    const struct {
        const char* name;
        ChallengeSample sample;
        const char *rightTitle, *leaderTitle, *leader, *button;
        std::string rightValue;
        bool gradient, timeLeft, counting, opensSettings;
        // Null where a countdown runs, since that text depends on the moment it is read; the
        // counting flag is checked instead.
        const char* timer;
    } cases[] = {
        {"ended", ended, "Participants", "Winner :", "Lions", "Standings", "40", false, false, false, false, "Ended"},
        {"full cup", fullCup, "Team requirement", "Winner :", "-", "Standings", "<sprite name=\"Star overall\"> 800 - 900",
         false, false, false, false, "Ended"},
        {"running cup", runningCup, "Participants", "Seats taken: ", "5/8", "<sprite name=\"Coin\"> 2.5K",
         member + " 5/8", true, false, false, false, "Starts when all seats are taken"},
        {"blitz", blitz, "Participants", "Leader :", "-", "Play", "12", false, true, true, false, nullptr},
        {"external", external, "Participants", "Leader :", "-", "Connect your account", "12", false, true, true, true,
         nullptr},
    };
    // The order matters for coverage: the blitz follows the running cup, so the gradient the cup
    // turned on has to be turned off again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        actions = 0;
        // No linked account is given in any case, which shows that the empty id changes the button
        // only for the external challenge.
        tile.SetChallenge("", c.sample.Make(), [this] { ++actions; });
        EXPECT_EQ(rightTitle.Text(), c.rightTitle);
        EXPECT_EQ(rightValue.Text(), c.rightValue);
        EXPECT_EQ(leaderTitle.Text(), c.leaderTitle);
        EXPECT_EQ(leaderName.Text(), c.leader);
        EXPECT_EQ(playText.Text(), c.button);
        EXPECT_EQ(gradient.IsEnabled(), c.gradient);
        EXPECT_EQ(timeLeft.Object().IsActiveSelf(), c.timeLeft);
        EXPECT_EQ(timer.IsCounting(), c.counting);
        if (c.timer != nullptr) {
            EXPECT_EQ(timerText.Text(), c.timer);
        }
        EXPECT_EQ(title.Text(), "Blitz");
        EXPECT_EQ(description.Text(), "Win it");
        play.buttonCallback.Raise();
        Settle();
        // The tile has been given a new action in each case, so a count of exactly 1 also shows
        // that earlier listeners were replaced and did not pile up.
        EXPECT_EQ(actions, c.opensSettings ? 0 : 1);
        EXPECT_EQ(Stack(), c.opensSettings ? (Texts{"HOME", "SETTINGS"}) : (Texts{"HOME"}));
        // Closes the settings again, so the checks after the table do not start with that popup
        // open.
        if (c.opensSettings) {
            transitions.CloseAllPopups();
            Settle();
        }
    }
    // Red, green and blue come from the header colour, while the alpha of 0.5 is the image's own,
    // still in place after five setups.
    EXPECT_EQ(background.GetColor(), (Color{Color::FromBytes(0x10, 0x20, 0x30).r, Color::FromBytes(0x10, 0x20, 0x30).g,
                                            Color::FromBytes(0x10, 0x20, 0x30).b, 0.5F}));
    EXPECT_EQ(trophy.GetColor(), Color::FromBytes(0x10, 0x20, 0x30)) << "tinted with the header colour";

    // With a linked account the external challenge plays.
    actions = 0;
    // The same challenge with a non-empty id skips the account branch, so the blitz's play label
    // and the caller's action are both kept.
    tile.SetChallenge("account", external.Make(), [this] { ++actions; });
    EXPECT_EQ(playText.Text(), "Play");
    play.buttonCallback.Raise();
    EXPECT_EQ(actions, 1);
}

// Sets the tile twice: 900 coins give the sprite and the number, and then an empty reward must
// clear that text instead of leaving the old prize standing.
TEST_F(ChallengeLobbyItemTest, TheTopPrizeIsTheSharedRewardText) {
    ChallengeSample sample;
    sample.topReward = {ChallengeRewardType::COINS, 900, {}};
    // An empty action is enough here, as this test does not press the button.
    tile.SetChallenge("", sample.Make(), {});
    EXPECT_EQ(topPrize.Text(), "<sprite name=\"Coin\"> 900");
    sample.topReward = {};
    tile.SetChallenge("", sample.Make(), {});
    EXPECT_EQ(topPrize.Text(), "");
}

}  // namespace
}  // namespace game::views::challenge
