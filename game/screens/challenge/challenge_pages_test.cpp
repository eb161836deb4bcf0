// The challenge screen's leaderboard and bracket pages over scripted requests.

#include <gtest/gtest.h>

#include "game/screens/challenge/challenge_screen_fixture.h"

namespace game::screens::challenge::test {
namespace {

// ---- the leaderboard page ------------------------------------------------------------

TEST_F(ChallengeScreenTest, TheLeaderboardPageShowsTheChallengeAndItsRows) {
    // Only the fields that the expectations depend on are changed. The zero coin reward lets the
    // prize value be read as an empty text while its title stays.
    ChallengeSample zero = Blitz("b1");
    zero.topReward = {ChallengeRewardType::COINS, 0, {}};
    zero.longDescription = "Play for points";
    requests.Serve({zero.Make()});
    requests.ServeRows(3);
    Open();
    Tap(Tile(controller->bigPool));
    // An assertion rather than an expectation: the later lines read widgets of the leaderboard
    // page and mean nothing if the tap opened another page.
    ASSERT_EQ(Page(), ChallengeDataController::LEADERBOARD_PAGE);
    EXPECT_EQ(TextAt(kBoard + "Header/TitleText"), "Blitz b1");
    EXPECT_EQ(TextAt(kBoard + "DescriptionText"), "Play for points");
    EXPECT_EQ(TextAt(kBoard + "Infos/LeftInfo/Title"), Term("challenge/top_prize"));
    EXPECT_EQ(TextAt(kBoard + "Infos/LeftInfo/Value"), "") << "a reward below 1 shows no prize";
    EXPECT_EQ(TextAt(kBoard + "Infos/RightInfo/Title"), Term("challenge/participants"));
    EXPECT_EQ(TextAt(kBoard + "Infos/RightInfo/Value"), "12");
    EXPECT_TRUE(Shown(kBoard + "TimerContainer"));
    EXPECT_FALSE(Shown(kBoard + "FinishedContainer"));
    EXPECT_EQ(TextAt(kBoard + "PlayButton/Label"), Term("general/play"));
    // The pool has three rows in use for the three rows served, so the inactive row template is
    // not counted among them.
    EXPECT_EQ(Used(controller->teamLeaderboardPool), 3U);
    EXPECT_FALSE(Shown(kBoard + "SocialTabBar"));
    // A challenge that is not social shows no tab bar and must not ask for group rows either,
    // which a hidden tab bar alone would not prove.
    EXPECT_TRUE(requests.groups.Calls().empty());

    // The scene binds the play button to queueing.
    Tap(kBoard + "PlayButton");
    EXPECT_EQ(Stack().back(), "UPCOMING_MATCH");
}

// The test first follows one full cycle, reward to position and back, and then checks that a
// toggle scheduled before closing does not survive into the reopened page.
TEST_F(ChallengeScreenTest, TheLastColumnAlternatesEveryFiveAndAHalfSecondsAndReopeningRestartsIt) {
    requests.Serve({Blitz("b1").Make()});
    requests.ServeRows(2);
    Open();
    Tap(Tile(controller->bigPool));
    const std::string header = kBoard + "Columns/RewardHeader";
    EXPECT_TRUE(controller->ShowingReward());
    EXPECT_EQ(TextAt(header), Term("short/reward"));
    // Stepping in half-second frames lets the wait stop soon after the 5.5-second toggle, so the
    // next phase starts close to a known moment.
    ASSERT_TRUE(engine.RunUntil([&] { return !controller->ShowingReward(); }, 1000, TimeSpan::FromSeconds(0.5)));
    EXPECT_EQ(TextAt(header), Term("short/position"));
    ASSERT_TRUE(engine.RunUntil([&] { return controller->ShowingReward(); }, 1000, TimeSpan::FromSeconds(0.5)));
    EXPECT_EQ(TextAt(header), Term("short/reward"));

    // Re-opened 3 s into a rhythm, the page shows rewards and the earlier
    // toggle, due 2.5 s later, never comes.
    engine.Frame(TimeSpan::FromSeconds(3));
    // The double negative requires that rewards are showing. Three seconds after a toggle the next
    // is still 2.5 seconds away, so closing happens in the middle of a phase.
    ASSERT_FALSE(controller->ShowingReward() == false);
    Tap(kRoot + "Panel/CloseButton");
    Open();
    Tap(Tile(controller->bigPool));
    EXPECT_TRUE(controller->ShowingReward());
    EXPECT_EQ(TextAt(header), Term("short/reward"));
    // Four seconds after reopening, a surviving old toggle would have fired at 2.5 seconds and
    // switched to positions. The new one is due at 5.5 seconds, so rewards must still show.
    engine.Frame(TimeSpan::FromSeconds(4));
    EXPECT_TRUE(controller->ShowingReward());
    // Two more seconds make six since reopening, past 5.5 but short of the second toggle at 11, so
    // exactly one switch has happened.
    engine.Frame(TimeSpan::FromSeconds(2));
    EXPECT_FALSE(controller->ShowingReward());
}

TEST_F(ChallengeScreenTest, ASocialChallengeShowsTheTabBarAndANormalOneHidesItAndResetsTheBoards) {
    ChallengeSample social = Blitz("s1");
    social.social = true;
    // The order matters to the taps below: the social challenge becomes tile 0 of the big pool and
    // the normal one tile 1.
    requests.Serve({social.Make(), Blitz("b1").Make()});
    requests.groups.AnswerEachCall(RequestStatus::SUCCESS, std::make_shared<GroupRows::element_type>(2));
    Open();
    Tap(Tile(controller->bigPool, 0));
    ASSERT_EQ(Page(), ChallengeDataController::LEADERBOARD_PAGE);
    EXPECT_TRUE(Shown(kBoard + "SocialTabBar"));
    ASSERT_EQ(requests.groups.CallCount(), 1U);
    EXPECT_EQ(std::get<0>(requests.groups.Calls().back().arguments), "tracker.s1");
    EXPECT_EQ(Used(controller->groupLeaderboardPool), 2U);
    // Moving to the groups board first gives the later check its worth: without this tap the inner
    // page would already be 0 and a missing reset would go unnoticed.
    Tap(kBoard + "SocialTabBar/GroupsTab");
    EXPECT_EQ(controller->leaderboardPageRoot.Get()->CurrentPage(), 1);

    // Going back through the page root keeps the popup open, so the second challenge is drawn over
    // the state the social one left behind.
    controller->pageRoot.Get()->SetPage(ChallengeDataController::LOBBY_PAGE);
    // Taps read the layout of the last frame.
    engine.Frame();
    Tap(Tile(controller->bigPool, 1));
    EXPECT_FALSE(Shown(kBoard + "SocialTabBar"));
    EXPECT_EQ(controller->leaderboardPageRoot.Get()->CurrentPage(), 0);
    // The count is still the one call made for the social challenge, so opening the normal one
    // asked for no group rows.
    EXPECT_EQ(requests.groups.CallCount(), 1U);
}

TEST_F(ChallengeScreenTest, AnExternalChallengeWithoutALinkedAccountOffersTheSettings) {
    ChallengeSample external = Blitz("b1");
    external.external = true;
    requests.Serve({external.Make()});
    Open();
    Tap(Tile(controller->bigPool));
    EXPECT_EQ(TextAt(kBoard + "PlayButton/Label"), Term("misc/connect_talvik_account"));
    // The injury request stands for queueing here, as the injury check is part of it. Taking the
    // count before the tap makes the comparison independent of requests made while opening.
    const std::size_t queues = requests.injuries.CallCount();
    Tap(kBoard + "PlayButton");
    EXPECT_EQ(Stack().back(), "SETTINGS");
    EXPECT_EQ(requests.injuries.CallCount(), queues) << "the page never queues from this button";
}

// ---- the timers ---------------------------------------------------------------------------

// Both timers count to server times on the server-corrected clock, here half
// an hour behind the device's: the device's 12:00 is 11:30 there.
TEST_F(ChallengeScreenTest, TheTimersCountDownToTheirServerTimesOnTheServerCorrectedClock) {
    network::core::time::ServerTime::SetServerOffset(TimeSpan::FromMinutes(-30));
    const auto atNoon = [&] {
        // Opening and settling run frames that may move the clock, so it is set again before each
        // reading. One second before noon plus a one-second frame lands on 12:00:00 and also gives
        // the timer a frame to redraw.
        engine.Clock().SetUtcNow(Utc(2027, 1, 1, 11, 59, 59));
        engine.Frame(TimeSpan::FromSeconds(1));
    };
    requests.Serve({Blitz("b1").Make()});
    Open();
    Tap(Tile(controller->bigPool));
    ASSERT_EQ(Page(), ChallengeDataController::LEADERBOARD_PAGE);
    // The blitz ends at 12:00 the next day.
    atNoon();
    // From 11:30 server time to 12:00 the next day is 24 and a half hours. Hours run past 24
    // instead of turning into days, and 90 seconds later 24:28:30 is left.
    EXPECT_EQ(TextAt(kBoard + "TimerContainer/Timer"), "24:30:00");
    engine.Frame(TimeSpan::FromSeconds(90));
    EXPECT_EQ(TextAt(kBoard + "TimerContainer/Timer"), "24:28:30");
    // The blitz popup is closed before new data is served, so the second opening starts from the
    // cup and goes straight to its bracket without a tap.
    screens.transitions.CloseAllPopups();
    Settle();

    // The seated user's cup: its next round starts at 13:00.
    requests.Serve({Cup("c1", 8, true).Make()});
    requests.bracket.AnswerEachCall(RequestStatus::SUCCESS, Running(Amounts({300, 100})));
    Open();
    ASSERT_EQ(Page(), ChallengeDataController::BRACKET_PAGE);
    atNoon();
    // From 11:30 to 13:00 is an hour and a half; 61 seconds later 01:28:59 remains, which checks
    // the borrow across both minutes and seconds.
    EXPECT_EQ(TextAt(kBracket + "Timer"), "01:30:00");
    engine.Frame(TimeSpan::FromSeconds(61));
    EXPECT_EQ(TextAt(kBracket + "Timer"), "01:28:59");
}

// ---- the bracket page -------------------------------------------------------------------

TEST_F(ChallengeScreenTest, ARewardListShorterThanTheRoundsCountsTheMissingAmountsAsZero) {
    requests.Serve({Cup("c1", 8, true).Make()});
    // An eight-seat cup has three rounds, but only two amounts are given. Reading past the end of
    // the list must yield zero, which the seats show as an empty reward.
    requests.bracket.AnswerEachCall(RequestStatus::SUCCESS, Running(Amounts({300, 100})));
    Open();
    ASSERT_EQ(Page(), ChallengeDataController::BRACKET_PAGE);
    const std::string rounds = kBracket + "Rounds/";
    // The first team won each quarter-final: the loser's reward is missing.
    EXPECT_EQ(TextAt(rounds + "QuarterFinals/Matchup0/Bottom/Reward"), "");
    EXPECT_EQ(TextAt(rounds + "SemiFinals/Matchup0/Bottom/Reward"), "");
    EXPECT_FALSE(Shown(kBracket + "Footer"));
    EXPECT_FALSE(Shown(kBracket + "InformationText")) << "a seated user sees the countdown";
    EXPECT_TRUE(Shown(kBracket + "Timer"));
}

TEST_F(ChallengeScreenTest, ACupWithSeatsLeftShowsTheSeatCountAndJoinsThroughTheCurrencyConfirmation) {
    requests.Serve({Cup("c1", 3).Make()});
    // Three of eight seats are taken and the user holds none, so opening the screen stays in the
    // lobby and the cup has to be tapped.
    requests.bracket.AnswerEachCall(RequestStatus::SUCCESS, Lobby(3, false));
    Open();
    Tap(Tile(controller->smallPool));
    ASSERT_EQ(Page(), ChallengeDataController::BRACKET_PAGE);
    EXPECT_TRUE(requests.join.Calls().empty()) << "the tile itself only opens the bracket";
    EXPECT_EQ(TextAt(kBracket + "SeatCountText"), "<sprite name=\"Social league member\"> 3/8");
    EXPECT_TRUE(Shown(kBracket + "Footer/ButtonContainer/Button"));
    EXPECT_EQ(TextAt(kBracket + "Footer/ButtonContainer/Button/Label"),
              shell::text::StringUtilities::GetCurrencyString(shell::text::StringUtilities::GameCurrencyType::COIN, 2500));

    // Taken after the opening reads, so the one extra read found at the end can only come from the
    // refresh that follows joining.
    const std::size_t reads = requests.challenges.CallCount();
    Tap(kBracket + "Footer/ButtonContainer/Button");
    ASSERT_EQ(Stack().back(), "GENERIC_POPUP");
    EXPECT_TRUE(requests.join.Calls().empty());
    // The join request is sent only after this choice in the popup; the tap on the button alone
    // has sent nothing.
    screens.Press(1);
    Settle();
    ASSERT_EQ(requests.join.CallCount(), 1U);
    EXPECT_EQ(requests.challenges.CallCount(), reads + 1) << "joined, the screen refreshes";
}

TEST_F(ChallengeScreenTest, AnExternalCupWithoutALinkedAccountNeverJoinsFromItsButton) {
    ChallengeSample external = Cup("c1", 3);
    external.external = true;
    requests.Serve({external.Make()});
    requests.bracket.AnswerEachCall(RequestStatus::SUCCESS, Lobby(3, false));
    Open();
    Tap(Tile(controller->smallPool));
    EXPECT_EQ(TextAt(kBracket + "Footer/ButtonContainer/Button/Label"), Term("misc/connect_talvik_account"));
    Tap(kBracket + "Footer/ButtonContainer/Button");
    // The same button that would ask for the entry price leads to the settings here, with no
    // confirmation popup and no join request.
    EXPECT_EQ(Stack().back(), "SETTINGS");
    EXPECT_TRUE(requests.join.Calls().empty());
}

TEST_F(ChallengeScreenTest, ABracketWithMoreMatchupsThanItemsFillsTheItemsAndWarnsOnce) {
    requests.Serve({Cup("c1", 3).Make()});
    requests.bracket.AnswerEachCall(RequestStatus::SUCCESS, Lobby(3, false));
    // An eight-seat cup has four quarter-finals, and dropping one item leaves three. It must
    // happen before opening, as the bracket is drawn on the tap below.
    controller->quarterFinalItems.pop_back();
    Open();
    Tap(Tile(controller->smallPool));
    ASSERT_EQ(Page(), ChallengeDataController::BRACKET_PAGE);
    // The warnings are filtered by their text, so unrelated ones do not disturb the count.
    const auto warnings = log.At(common::logging::LogLevel::WARNING);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& line) { return line.find("more matchups") != std::string::npos; }),
              1);
}

}  // namespace
}  // namespace game::screens::challenge::test
