// The live match screen on the live match fixture: the MATCH scene's parts
// built under the fixture's screen root, the overlay manager on the managers
// object, the live teams set up by hand (the user at home). The main
// controller's own load stands in for the screen's content load; the
// players and team controllers are stood in for as reporters.

#include "game/screens/match/live/match_data_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/tracker/running_requests.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/screens/match/live/match_scene.h"
#include "game/screens/match/tactics/match_tactics_data_controller.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/color/color_utilities.h"
#include "testing/match_data/match_makers.h"
#include "game/views/match/header/match_header.h"
#include "game/views/match/overlay/match_overlay_manager.h"
#include "game/views/match/plates/match_event_entry.h"
#include "game/views/match/statistics/match_statistics.h"
#include "game/views/match/upcoming/pre_match_overlay.h"
#include "live_match/match/live_match.h"
#include "live_match/service/match_service.h"
#include "testing/game/screen_scene.h"
#include "testing/game/request_settle.h"
#include "testing/game_match/live_teams.h"
#include "testing/game_match/match_screen_fixture.h"

namespace game::screens::match::live {
namespace {

using client_data::callbacks::CallbackQueue;
using client_data::match::live::LiveMatchEventDataContainer;
using client_data::match::live::LiveMatchStateDataContainer;
using engine::SceneObject;
using framework::core::identifiers::DataContext;
using live_match::match::LiveMatch;
using live_match::service::MatchService;
using platform::time::TimeSpan;
using views::match::MatchManager;
using views::match::overlay::MatchOverlayManager;
using MatchEvent = ::Enum::Services::Match::MatchEvent;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
using MatchState = ::Enum::Services::Match::MatchState;
using SceneType = framework::core::scene_type::SceneType;
using State = MatchManager::State;
using Reporter = test_kit::game::MatchScreenFixture::Reporter;

// The side's score as its players' goals: all of them by one player.
void SetScore(live_match::team::LiveTeam& team, std::int32_t goals) {
    // The predicate is true on its first call only, so one player is picked whatever the size of
    // the team. A predicate true for the whole team would give the goals to each player and
    // multiply the side's score.
    bool first = true;
    team.TryModifyPlayers([&first](const client_data::match::live::LivePlayerDataContainer&) {
        const bool pick = first;
        first = false;
        return pick;
    }, [goals](const client_data::match::live::LivePlayerDataContainer& player) {
        // The player comes in const, so the goals go on a copy that is handed back. SetGoals takes
        // the total: SetScore with 3 means three goals by that player, not three more.
        auto scored = player;
        scored.SetGoals(goals);
        return scored;
    });
}

// Tests vary the kind, the side and the catch-up flag; the other arguments stay fixed. A catch-up
// event is one that refreshes the score but moves neither the goal mouth nor the team panel.
LiveMatchEventDataContainer Event(MatchEvent kind, bool home = true, bool catchUp = false) {
    return LiveMatchEventDataContainer(kind, 10, 0, {}, {}, "", "", home, catchUp);
}

// Holds a complete match screen that is built but not yet loaded. A test joins the match, seats
// the teams and loads the controllers itself, so it can change or leave out one of these steps.
class MatchScreenTest : public test_kit::game::MatchScreenFixture {
public:
    void SetUp() override {
        MatchScreenFixture::SetUp();
        overlayManager = managers->AddComponent<MatchOverlayManager>();
        const std::string result(framework::core::scene_type::SceneName(SceneType::MATCH_RESULT));
        resultScreen = test_kit::game::LoadScreenScene(engine, recorder, result, {result}, false);
        SceneObject& root = *matchScreen.root;
        // The root stays inactive until the screen is built and the three controllers are looked
        // up, so it becomes active as a whole rather than part by part.
        root.SetActive(false);
        BuildMatchScreen(root);
        main = root.GetComponent<MatchDataController>();
        time = root.GetComponent<MatchTimeDataController>();
        crowd = root.GetComponent<MatchCrowdDataController>();
        root.SetActive(true);
    }

    // Paths start at the match screen's root, with child names divided by slashes. The failure
    // message carries the path that was not found.
    SceneObject& Find(const std::string& path) const {
        SceneObject* found = matchScreen.root->Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // Reads the object's own flag: a part can count as shown while a parent above it is hidden.
    bool Shown(const std::string& path) const { return Find(path).IsActiveSelf(); }
    // An object without a label gives a marker instead of an empty text, so a check for "" passes
    // only when a label is there and holds nothing.
    std::string TextOf(const std::string& path) const {
        auto* label = Find(path).GetComponent<engine::TextLabel>();
        return label != nullptr ? label->Text() : std::string("<no text>");
    }

    // Both live teams (the user at home in red, the opponent in blue) of the joined match.
    void SeatTeams() {
        // The two primary colours differ so that a check on the overlay or on the flags can tell
        // which team a colour came from.
        LiveMatch::UsersTeam().Setup(test_kit::game::LiveTeamArgs(Id("home"), {.primaryColor = "CC2222"}));
        LiveMatch::OpponentsTeam().Setup(test_kit::game::LiveTeamArgs(Id("away"), {.primaryColor = "2222CC"}));
        // The notices of both set-ups are queued, so they are delivered here; a load that follows
        // then finds both teams in place.
        CallbackQueue::RunQueuedCallbacks();
    }
    // Plays the part of the scene system for one controller. The context with the match ID goes in
    // first, since the load that follows works on it; only then is the controller told that its
    // scene is shown and the transition over.
    void Load(framework::core::controllers::DataController* controller) {
        controller->SetDataContext(std::make_shared<DataContext>(MatchId()));
        controller->TriggerLoadContent(nullptr);
        controller->TriggerSceneStateChanged(true);
        controller->TriggerTransitionedTo();
    }
    void Load() {
        Load(main);
        Load(time);
        Load(crowd);
        CallbackQueue::RunQueuedCallbacks();
        // The match type read of the network manager's set-up, answered without moving time.
        EXPECT_TRUE(WaitUntil([] { return ::client_data::tracker::RunningRequestCount() == 0; }));
    }
    // Frames of a tenth of a second until `seconds` have passed.
    void Seconds(double seconds) {
        // The small tolerance absorbs rounding. Ten steps of 0.1 add up to slightly less than 1.0,
        // so a plain comparison would run an eleventh frame for Seconds(1.0). A length between two
        // tenths is rounded up: 0.25 runs three frames.
        for (double t = 0; t < seconds - 1e-9; t += 0.1) Frames(1, TimeSpan::FromSeconds(0.1));
        CallbackQueue::RunQueuedCallbacks();
    }
    // The match joined with both teams and loaded; the intro played.
    void LoadWithIntro() {
        // An ASSERT in a helper leaves the helper only; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(JoinLiveMatch());
        SeatTeams();
        Load();
        // The intro takes 1.0 + 2.0 + 1.0 = 4.0 seconds by the controller's constants, which
        // leaves 0.2 to spare.
        Seconds(4.2);
    }
    // Both parameters have to agree. Checking In alone would still pass if Out were set without In
    // being cleared.
    bool OverlayIn() const {
        auto* animator = Find("PreMatchOverlay").GetComponent<engine::Animator>();
        return animator->GetBool(MatchDataController::OVERLAY_IN) && !animator->GetBool(MatchDataController::OVERLAY_OUT);
    }
    // Counts the load calls recorded by the result screen's first controller, one for each
    // opening; every comparison adds 0 or 1. A second opening by mistake would therefore show as
    // 2.
    int ResultOpens() const {
        int opens = 0;
        for (const auto& call : resultScreen.controllers.front()->Calls()) opens += call.hook == "LoadContent";
        return opens;
    }
    State Now() const { return matchManager->MatchState(); }

    MatchOverlayManager* overlayManager = nullptr;
    test_kit::game::ScreenScene resultScreen;
    MatchDataController* main = nullptr;
    MatchTimeDataController* time = nullptr;
    MatchCrowdDataController* crowd = nullptr;
};

// ---- no data ----

TEST_F(MatchScreenTest, WithoutTheLiveMatchSetUpTheIntroWaitsAndTheContentStaysHidden) {
    // No match is joined and no team seated here. The five seconds that follow are longer than the
    // whole intro of four, so an intro that had started wrongly would have shown the content by
    // the checks.
    Load();
    Seconds(5.0);
    EXPECT_EQ(Now(), State::IntroAnimation);
    EXPECT_FALSE(Shown("Content"));
    EXPECT_FALSE(Shown("Mask"));
    EXPECT_FALSE(Shown("PreMatchOverlay"));
    EXPECT_FALSE(matchManager->IsMatchReady());
    // These are the labels' texts before any match second. RefreshTime writes them differently, as
    // "1 st" and "\n00:00", so the check also shows that the clock has not been refreshed.
    EXPECT_EQ(TextOf("Content/Clock/Half"), "1st");
    EXPECT_EQ(TextOf("Content/Clock/Time"), "00:00");
}

// ---- the intro ----

TEST_F(MatchScreenTest, TheIntroRunsOnceBothTeamsAreSetUpWhicheverEndsLast) {
    // The intro depends on two set-ups and one load. The three orders let the load, the opponent
    // or the user be the last of them, and the intro has to start from whichever it is.
    enum class Order { BOTH_BEFORE_THE_LOAD, THE_OPPONENT_AFTER_IT, THE_USER_AFTER_IT };
    // Both are std::function because the conditional expressions below choose between them. Two
    // lambdas have different types, and the conditional operator would find no common one.
    const std::function<void()> seatUser = [this] { LiveMatch::UsersTeam().Setup(test_kit::game::LiveTeamArgs(Id("home"))); };
    const std::function<void()> seatOpponent = [this] {
        LiveMatch::OpponentsTeam().Setup(test_kit::game::LiveTeamArgs(Id("away"), {.primaryColor = "2222CC"}));
    };
    for (const Order order : {Order::BOTH_BEFORE_THE_LOAD, Order::THE_OPPONENT_AFTER_IT, Order::THE_USER_AFTER_IT}) {
        SCOPED_TRACE(static_cast<int>(order));
        ASSERT_TRUE(JoinLiveMatch());
        if (order == Order::BOTH_BEFORE_THE_LOAD) {
            SeatTeams();
            Load();
        } else {
            // The team set up first, then the load, then the other team.
            const bool userLast = order == Order::THE_USER_AFTER_IT;
            (userLast ? seatOpponent : seatUser)();
            CallbackQueue::RunQueuedCallbacks();
            Load();
            // A full second with one team set up and the screen loaded: the overlay must still be
            // hidden, since one team is not enough.
            Seconds(1.0);
            EXPECT_FALSE(Shown("PreMatchOverlay"));
            (userLast ? seatUser : seatOpponent)();
            CallbackQueue::RunQueuedCallbacks();
        }
        // One very short frame lets the intro begin while using up almost none of its first
        // second.
        Frames(1, TimeSpan::FromSeconds(0.01));
        EXPECT_TRUE(Shown("PreMatchOverlay"));
        EXPECT_TRUE(OverlayIn());
        EXPECT_FALSE(overlayManager->AllowOverlayElements());
        EXPECT_FALSE(Shown("Content"));
        // From here each check falls about 0.11 seconds after a step of the intro: 1.11 is past
        // the content's appearance at 1.0, 3.11 past the overlay's way out at 3.0, and 4.11 past
        // the unlocking at 4.0.
        Seconds(1.1);
        EXPECT_TRUE(Shown("Content"));
        EXPECT_TRUE(Shown("Mask"));
        EXPECT_EQ(TextOf("Content/HomeTeamDisplay/Name"), LiveMatch::HomeTeam().Name());
        EXPECT_TRUE(OverlayIn());
        Seconds(2.0);
        EXPECT_FALSE(OverlayIn());
        // The overlay manager stays locked for one more second after the overlay is told to leave,
        // so other overlay elements do not appear over its closing animation.
        EXPECT_FALSE(overlayManager->AllowOverlayElements());
        EXPECT_EQ(Now(), State::IntroAnimation);
        Seconds(1.0);
        EXPECT_TRUE(overlayManager->AllowOverlayElements());
        EXPECT_EQ(Now(), State::LoadingContent);
        EXPECT_FALSE(Shown("PreMatchOverlay")) << "the card has played out";
        // The next round must start with neither team set up; teams left over would let the intro
        // begin before the order under test is played out.
        LiveMatch::ClearTeams();
    }
}

TEST_F(MatchScreenTest, TheOverlayShowsBothTeamsAndTakesTheUpcomingMatchOutOfTheStack) {
    // The upcoming match beneath a popup over the live match: the overlay's
    // end leaves the popup on top and the upcoming match gone.
    const std::string upcoming(framework::core::scene_type::SceneName(SceneType::UPCOMING_MATCH));
    test_kit::game::LoadScreenScene(engine, recorder, upcoming, {upcoming}, false);
    handling->GetSceneRoot(SceneType::UPCOMING_MATCH)->keepSceneUnderActive = true;
    transitions->OpenPopup(SceneType::UPCOMING_MATCH);
    // The transition has to end before the next popup is opened, and the stack is compared only
    // once both have settled.
    ASSERT_TRUE(engine.RunUntil([&] { return !transitions->IsInTransition(); }));
    transitions->OpenPopup(SceneType::GENERIC_POPUP);
    ASSERT_TRUE(engine.RunUntil([&] { return !transitions->IsInTransition(); }));
    // Reads the stack afresh on each call, so the same lambda serves before, during and after the
    // intro.
    const auto stack = [this] {
        std::vector<SceneType> types;
        for (const auto& entry : transitions->Stack()) types.push_back(entry.sceneType);
        return types;
    };
    ASSERT_EQ(stack(), (std::vector<SceneType>{SceneType::MATCH, SceneType::UPCOMING_MATCH, SceneType::GENERIC_POPUP}));

    ASSERT_TRUE(JoinLiveMatch());
    SeatTeams();
    Load();
    Frames(1, TimeSpan::FromSeconds(0.01));
    EXPECT_EQ(TextOf("PreMatchOverlay/Home/Name"), LiveMatch::HomeTeam().Name());
    EXPECT_EQ(TextOf("PreMatchOverlay/Away/Name"), LiveMatch::AwayTeam().Name());
    const auto background = [this](const char* side) {
        return Find(std::string("PreMatchOverlay/") + side).GetComponent<engine::Image>()->GetColor();
    };
    EXPECT_EQ(background("Home"), toolkit::color::ColorUtilities::HexToColor("CC2222"));
    EXPECT_EQ(background("Away"), toolkit::color::ColorUtilities::HexToColor("2222CC"));
    // The starting values, bold with one decimal.
    const auto bold = [](float value) {
        char text[32];
        std::snprintf(text, sizeof text, "<b>%.1f</b>", double(value));
        return std::string(text);
    };
    const auto start = LiveMatch::HomeTeam().StartingTeamValues();
    EXPECT_EQ(TextOf("PreMatchOverlay/Home/Attack/Value"), bold(start.AttackersValue()));
    EXPECT_EQ(TextOf("PreMatchOverlay/Home/Defence/Value"), bold(start.DefendersValue()));
    EXPECT_EQ(stack().size(), 3U) << "not before the overlay has played";
    Seconds(5.0);
    EXPECT_FALSE(Shown("PreMatchOverlay"));
    // Taking the upcoming match out may itself be a transition, so the final stack is read only
    // when none is running.
    ASSERT_TRUE(engine.RunUntil([&] { return !transitions->IsInTransition(); }));
    EXPECT_EQ(stack(), (std::vector<SceneType>{SceneType::MATCH, SceneType::GENERIC_POPUP}));
}

TEST_F(MatchScreenTest, PlaybackThatBeganDuringTheIntroKeepsItsState) {
    ASSERT_TRUE(JoinLiveMatch());
    SeatTeams();
    Load();
    // Two seconds in, the content is shown and the overlay has not yet been told to leave, so the
    // state changes while the intro still has steps to run.
    Seconds(2.0);
    matchManager->SetMatchState(State::Playing);
    Seconds(2.2);
    EXPECT_TRUE(overlayManager->AllowOverlayElements());
    // The end of the intro normally moves IntroAnimation on to LoadingContent. It must do so only
    // from IntroAnimation, or a match already playing would be thrown back to loading.
    EXPECT_EQ(Now(), State::Playing);
}

TEST_F(MatchScreenTest, TheMenuBarStaysDisabledUntilTheFirstBall) {
    LoadWithIntro();
    const auto interactable = [this](const char* path) {
        return Find(std::string("Content/Menu/") + path).GetComponent<engine::Button>()->IsInteractable();
    };
    EXPECT_FALSE(interactable("LineupButton"));
    EXPECT_FALSE(interactable("TacticsButton"));
    // Called directly, without a ball arriving, so the buttons' change can come from nothing else.
    main->FirstBallReceived();
    EXPECT_TRUE(interactable("LineupButton"));
    EXPECT_TRUE(interactable("TacticsButton"));
    // The tactics menu asks the scripted first match whether this is it.
    auto* tactics = matchScreen.root->GetComponent<tactics::MatchTacticsDataController>();
    // The callback is set by the screen, not by the tactics controller's user, so it is checked
    // before the call; the ASSERT ends the test if it is empty.
    ASSERT_TRUE(tactics->isTutorialMatch);
    EXPECT_FALSE(tactics->isTutorialMatch());
}

// ---- events ----

TEST_F(MatchScreenTest, EventsMoveTheScoreAfterThePlaybackDelays) {
    LoadWithIntro();
    matchManager->SetMatchState(State::Playing);
    // The goal goes into the team's data before the event is sent, because the header reads the
    // score from the team; the event only brings about the refresh.
    SetScore(LiveMatch::HomeTeam(), 1);
    MatchService::OnMatchEvent({Event(MatchEvent::GOAL, true)});
    CallbackQueue::RunQueuedCallbacks();
    // At 1.1 seconds the playback delay is over, as the corner test shows, but the goal's extra
    // delay is not. The score must move within the next 0.3 seconds.
    Seconds(1.1);
    EXPECT_EQ(TextOf("Content/Header/HomeScore"), "0") << "a goal waits for the goal delay too";
    Seconds(0.3);
    EXPECT_EQ(TextOf("Content/Header/HomeScore"), "1");
}

TEST_F(MatchScreenTest, ACornerShowsOnThePanelAfterThePlaybackDelay) {
    LoadWithIntro();
    matchManager->SetMatchState(State::Playing);
    // The panel's animation is followed through its log line, so the text has to match what the
    // panel writes.
    const std::string shown = "Match Team Panel - Animating CORNER_KICK event";
    MatchService::OnMatchEvent({Event(MatchEvent::CORNER_KICK, true)});
    CallbackQueue::RunQueuedCallbacks();
    // The checks at 0.9 and 1.1 seconds close in on the playback delay from both sides; a corner
    // has no further delay as a goal does.
    Seconds(0.9);
    EXPECT_EQ(InfoLines(shown), 0U);
    Seconds(0.2);
    EXPECT_EQ(InfoLines(shown), 1U);
}

TEST_F(MatchScreenTest, AGoalMovesTheScorersGoalMouthAndAnOwnGoalTheOthers) {
    LoadWithIntro();
    // The goal mouths are told apart by their log lines. The two spaces in the first text belong
    // to it; with one space the lookup would find nothing.
    const std::string top = "Match Field Goal - Animating  Field Goal Top";
    const std::string bottom = "Match Field Goal - Animating Field Goal Bottom";
    struct Case {
        const char* name;
        MatchEvent event;
        bool home;
        bool catchUp;
        State state;
        // The text expected in the log, or null when neither goal mouth may move.
        const std::string* mouth;
    };
    // In play, home goals move the top mouth and away goals the bottom one, and an own goal swaps
    // them. In the shoot-out an away goal moves the top mouth too. Catch-up goals, which belong to
    // time already played, move neither.
    const Case cases[] = {
        {"a home goal", MatchEvent::GOAL, true, false, State::Playing, &top},
        {"an away goal", MatchEvent::GOAL, false, false, State::Playing, &bottom},
        {"a home own goal", MatchEvent::OWN_GOAL, true, false, State::Playing, &bottom},
        {"an away own goal", MatchEvent::OWN_GOAL, false, false, State::Playing, &top},
        {"an away goal in the shoot-out", MatchEvent::GOAL, false, false, State::PlayingShootOut, &top},
        {"a catch-up goal", MatchEvent::GOAL, true, true, State::Playing, nullptr},
        {"a catch-up own goal", MatchEvent::OWN_GOAL, true, true, State::Playing, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        matchManager->SetMatchState(c.state);
        // The log is emptied for each case, so a count of 1 belongs to this event and not to an
        // earlier one.
        log.Clear();
        // Calling the handler directly skips the playback delays that apply to events sent through
        // the match service.
        main->HandleMatchEvent(Event(c.event, c.home, c.catchUp));
        EXPECT_EQ(InfoLines(top), c.mouth == &top ? 1U : 0U);
        EXPECT_EQ(InfoLines(bottom), c.mouth == &bottom ? 1U : 0U);
    }
    matchManager->SetMatchState(State::NotPlaying);
}

TEST_F(MatchScreenTest, CatchUpGoalsRefreshTheScoreWithoutTheGoalMouthOrPanel) {
    LoadWithIntro();
    matchManager->SetMatchState(State::Playing);
    // Two goals are set but only one event is sent below. The header must show 2, which proves
    // that the score is read from the team and not counted from events.
    SetScore(LiveMatch::AwayTeam(), 2);
    main->HandleMatchState(LiveMatchStateDataContainer(
        nullptr, nullptr, 600.0F,
        std::make_shared<const std::vector<LiveMatchEventDataContainer>>(
            std::vector<LiveMatchEventDataContainer>{Event(MatchEvent::GOAL, false, true)})));
    EXPECT_EQ(TextOf("Content/Header/AwayScore"), "2");
    EXPECT_EQ(TextOf("Content/TeamPanel/Away/Event"), "");
}

TEST_F(MatchScreenTest, ShootOutEventsCountRoundsAndTalliesButLeaveTheHeader) {
    LoadWithIntro();
    matchManager->SetMatchState(State::PlayingShootOut);
    main->BeginShootOut();
    auto& home = *Find("Content/HomeTeamDisplay").GetComponent<views::match::statistics::MatchTeamDisplay>();
    // The team has three goals in its data, so any refresh of the header during the shoot-out
    // would turn its "0" into "3" and be caught below.
    SetScore(LiveMatch::HomeTeam(), 3);
    // Each penalty kick raises the round, whichever side takes it: the home kick makes it 1 and
    // the away kick further down makes it 2. The goal and the save in between leave the round as
    // it is.
    main->HandleMatchEvent(Event(MatchEvent::PENALTY_KICK, true));
    EXPECT_EQ(matchManager->ShootOutRound(), 1);
    EXPECT_EQ(InfoLines("Match - Shootout - Penalty round 1 for HOME"), 1U);
    main->HandleMatchEvent(Event(MatchEvent::GOAL, true));
    EXPECT_EQ(InfoLines("Match - Shootout - GOAL in round 1 for HOME"), 1U);
    EXPECT_EQ(home.CurrentShot(), 1);
    EXPECT_EQ(TextOf("Content/Header/HomeScore"), "0") << "the header keeps the score of play";
    main->HandleMatchEvent(Event(MatchEvent::PENALTY_KICK, false));
    main->HandleMatchEvent(Event(MatchEvent::SAVE, false));
    EXPECT_EQ(matchManager->ShootOutRound(), 2);
    EXPECT_EQ(InfoLines("Match - Shootout - SAVE in round 2 for AWAY"), 1U);
}

// ---- the end ----

class MatchEndTest : public MatchScreenTest {
public:
    // Brings the match as far as a successful connection, without starting playback. Without an
    // argument it serves the fixture's plain started match; a test passes its own to change what
    // the server answers. The match has to be served before the load, which leads to the reads.
    void Connect(std::shared_ptr<MatchResponse> match = nullptr) {
        ASSERT_TRUE(JoinLiveMatch());
        SeatTeams();
        ServeMatch(match ? std::move(match) : StartedMatch());
        Load();
        StandInReporters({Reporter::MAIN_CONTROLLER});
        // The main controller reports ready from within its intro, so the intro is played through
        // before the connection is waited for.
        Seconds(4.2);
        ASSERT_TRUE(WaitUntil([&] { return matchNetwork->ConnectionState() == MatchNetworkManager::State::Connected; }));
        // The crowd is set up from the answer to a request that the connection sets off. Reading
        // the flags before the requests have run out would show their earlier levels.
        ASSERT_TRUE(WaitUntil([] { return ::client_data::tracker::RunningRequestCount() == 0; }));
        CallbackQueue::RunQueuedCallbacks();
    }
    std::vector<std::int32_t> FlagLevels() const {
        std::vector<std::int32_t> levels;
        for (const auto& flag : crowd->animatedFlags) levels.push_back(flag->CurrentLevel());
        return levels;
    }
    // Takes a match through load, connection and playback to its end notice. The served match has
    // no result yet, so the controller is left polling in WaitingForCompletion, and the test
    // decides when and how that ends.
    void PlayToEnd(MatchOutcome outcome = MatchOutcome::WIN) {
        ASSERT_TRUE(JoinLiveMatch());
        SeatTeams();
        ServeMatch(StartedMatch());
        Load();
        StandInReporters({Reporter::MAIN_CONTROLLER});
        Seconds(4.2);
        ASSERT_TRUE(WaitUntil([&] { return matchNetwork->ConnectionState() == MatchNetworkManager::State::Connected; }));
        // The positions start playback. The state is checked as Playing first, so that the end
        // notice reaches a match that is really being played.
        ASSERT_TRUE(DeliverPositions());
        ASSERT_EQ(Now(), State::Playing);
        MatchService::OnMatchEnd(outcome);
        CallbackQueue::RunQueuedCallbacks();
        ASSERT_EQ(Now(), State::WaitingForCompletion);
    }
    // Replaces the served match, so polls sent from now on read the new state; earlier ones have
    // seen a match still under way.
    void ServeResult(MatchState state = MatchState::RECEIVED_RESULT) {
        auto match = StartedMatch();
        match->State = state;
        ServeMatch(std::move(match));
    }
    // Steps time until the condition holds or the bound is used up, delivering callbacks after
    // each frame. The condition is tested before each step and once more at the end, so success in
    // the last frame counts. The default of 10 seconds leaves room for about twenty polls at 0.5
    // seconds each.
    bool PollUntil(const std::function<bool()>& done, double bound = 10.0) {
        for (double t = 0; t < bound; t += 0.1) {
            if (done()) return true;
            Frames(1, TimeSpan::FromSeconds(0.1));
            WaitUntil([] { return true; });
            CallbackQueue::RunQueuedCallbacks();
        }
        return done();
    }
};

TEST_F(MatchEndTest, AWholeMatchEndsInTheResultPopupWithItsContext) {
    PlayToEnd();
    // The watched-to-the-end event must be the last one recorded, sent at the end notice and not
    // when the result arrives.
    EXPECT_EQ(analytics.Events().back().name, "match_watchedEnd");
    Seconds(1.0);
    EXPECT_TRUE(main->EndOfMatchAnimationRunning());
    // The result is served only after a second of waiting, so the check above sees the players'
    // walk running while polls still come back without one.
    ServeResult();
    ASSERT_TRUE(PollUntil([&] { return main->MatchSummaryIsReady(); }));
    EXPECT_EQ(Now(), State::Completed);
    EXPECT_EQ(ResultOpens(), 0) << "the popup waits for the final whistle";
    // The second of the popup's two conditions. Until it is triggered the summary alone must open
    // nothing, which the count of 0 confirms.
    matchManager->OnFinalWhistle.Trigger();
    ASSERT_TRUE(engine.RunUntil([&] { return ResultOpens() == 1; }));
    const auto context = resultScreen.controllers.front()->DataContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->ID(), MatchId());
    // Starts as false, so the true expected below can only have been written by TryGet.
    bool watched = false;
    EXPECT_TRUE(context->TryGet(
        framework::core::identifiers::DataContextIdentifiers::MatchSummary::WAS_WATCHED_LIVE(), watched));
    EXPECT_TRUE(watched);
    EXPECT_FALSE(main->EndOfMatchAnimationRunning());
    EXPECT_FALSE(Shown("Content/Menu"));
}

TEST_F(MatchEndTest, AMatchWithAnErrorStillOpensThePopup) {
    PlayToEnd(MatchOutcome::TIE);
    // The final whistle comes before the server's answer here, the reverse of the order in the
    // whole-match test; the popup must then open from the poll's side.
    matchManager->OnFinalWhistle.Trigger();
    auto match = StartedMatch();
    // Started long ago and never finished: the server's record has an error.
    match->StartTime = match->StartTime - TimeSpan::FromDays(2);
    ServeMatch(std::move(match));
    ASSERT_TRUE(PollUntil([&] { return ResultOpens() == 1; }));
}

TEST_F(MatchEndTest, AFailedStateRequestKeepsPollingUntilTheWatchdogClosesTheMatch) {
    PlayToEnd();
    matchManager->OnFinalWhistle.Trigger();
    FailMatchReads(500);
    // Each poll waits for its failed answer, which may take longer than a few frames
    // on a loaded machine; the watchdog's limit lies beyond this bound.
    EXPECT_TRUE(PollUntil([&] { return InfoLines("Match - Waiting for match completion") >= 2U; }));
    // Failed answers must change nothing but the number of polls: the match neither completes nor
    // closes because of them.
    EXPECT_EQ(Now(), State::WaitingForCompletion);
    // The summary limit of the watchdog, in long frames.
    for (int i = 0; i < 20 && Now() != State::NotPlaying; ++i) Frames(1, MAX_FRAME);
    EXPECT_EQ(Now(), State::NotPlaying);
    // The count is taken after the match has closed. The two seconds that follow would hold about
    // four more polls if the polling were still running.
    const std::size_t polls = InfoLines("Match - Waiting for match completion");
    Seconds(2.0);
    EXPECT_EQ(InfoLines("Match - Waiting for match completion"), polls) << "the polling stopped";
    // The whistle has been triggered but no summary ever became ready, and one condition alone
    // does not open the popup.
    EXPECT_EQ(ResultOpens(), 0);
}

TEST_F(MatchEndTest, HidingTheScreenStopsTheWalkAndThePolling) {
    PlayToEnd();
    Seconds(1.0);
    ASSERT_TRUE(main->EndOfMatchAnimationRunning());
    main->TriggerSceneStateChanged(false);
    EXPECT_EQ(Now(), State::NotPlaying);
    EXPECT_FALSE(main->EndOfMatchAnimationRunning());
    // One second is two polling intervals, time enough for a round already under way to finish
    // before the count is taken.
    Seconds(1.0);
    const std::size_t polls = InfoLines("Match - Waiting for match completion");
    // Served only after the screen is hidden: a poll still running would now find the result and
    // mark the summary ready, which the last check would catch.
    ServeResult();
    Seconds(2.0);
    EXPECT_EQ(InfoLines("Match - Waiting for match completion"), polls);
    EXPECT_FALSE(main->MatchSummaryIsReady());
}

// The walk at the end, the user at home: the winners gather at (0.75, 0.5),
// the others head for (0, 0.5) and walk on to the left along the line; a tie
// has no winner.
class MatchWalkTest : public MatchEndTest, public ::testing::WithParamInterface<MatchOutcome> {};

TEST_P(MatchWalkTest, WinnersGatherAndTheOthersWalkOffToTheLeft) {
    const MatchOutcome outcome = GetParam();
    PlayToEnd(outcome);
    constexpr float START_X = 0.5F;
    MatchManager::Dots homeDots;
    MatchManager::Dots awayDots;
    for (int i = 0; i < 3; ++i) {
        for (const bool home : {true, false}) {
            SceneObject& dot = Find("Content/Pages/Page " + std::to_string(PITCH_PAGE) + "/Pitch/Dots/" +
                                    (home ? "Home" : "Away") + std::to_string(i));
            // The home dots start above and the away dots below 0.5 on the y axis in number, 0.3
            // and 0.7, so both sides have to move to reach the line at 0.5.
            const engine::Vector2 at{START_X, home ? 0.3F : 0.7F};
            // Both anchors are set to the same point, so AnchorMin alone gives the dot's position
            // later.
            engine::LayoutRect::On(dot).SetAnchors(at, at);
            (home ? homeDots : awayDots).emplace_back(dot);
        }
    }
    matchManager->SetHomeTeamPlayers(homeDots);
    matchManager->SetAwayTeamPlayers(awayDots);
    // Long enough for the losers to reach the line and walk on.
    Seconds(6.0);
    // The outcome is the user's, and the user is at home: a win is a home win and a loss an away
    // win. For a tie both flags are false, so both sides are checked as players walking off.
    const bool homeWon = outcome == MatchOutcome::WIN;
    const bool awayWon = outcome == MatchOutcome::LOSS;
    for (const bool home : {true, false}) {
        SCOPED_TRACE(home ? "home" : "away");
        for (const auto& dot : home ? homeDots : awayDots) {
            const engine::Vector2 at = engine::LayoutRect::On(*dot).AnchorMin();
            if (home ? homeWon : awayWon) {
                EXPECT_LE(std::hypot(at.x - 0.75F, at.y - 0.5F), MatchManager::GATHERING_DISTANCE + 0.02F)
                    << at.x << "," << at.y;
            } else {
                // Two checks together describe the walk: y has come from 0.3 or 0.7 to the line,
                // and x has dropped below 0.45 from its start at 0.5, which shows movement along
                // the line and not only towards it.
                EXPECT_NEAR(at.y, 0.5F, 2 * MatchManager::LINE_TOLERANCE);
                EXPECT_LT(at.x, START_X - 0.05F) << "walking off to the left";
            }
        }
    }
    // Leaving ends the polling at its next round, before the teardown; a
    // round under way (its state read, then its error read) ends first.
    main->TriggerSceneStateChanged(false);
    Seconds(1.0);
    EXPECT_TRUE(test_kit::game::RunUntilRequestsSettle(engine, 10));
}

// Runs the walk once for each outcome. The generator gives each run a readable name; GoogleTest
// needs these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Outcomes, MatchWalkTest,
                         ::testing::Values(MatchOutcome::WIN, MatchOutcome::LOSS, MatchOutcome::TIE),
                         [](const ::testing::TestParamInfo<MatchOutcome>& info) {
                             return std::string(info.param == MatchOutcome::WIN    ? "Win"
                                                : info.param == MatchOutcome::LOSS ? "Loss"
                                                                                    : "Tie");
                         });

// ---- the crowd on connection ----

TEST_F(MatchEndTest, TheCrowdFollowsTheAttendanceOnConnection) {
    // The answer is filled in before Connect serves it, because the crowd asks for the earnings as
    // soon as the connection succeeds.
    auto match = StartedMatch();
    const auto team = [this](const char* name) {
        auto response = std::make_shared<::Message::Services::Team::TeamResponse>();
        response->Identifier = Id(name);
        return response;
    };
    match->MatchStart = test_kit::match_data::Start(team("home"), team("away"));
    auto earnings = std::make_shared<::Message::Services::Club::MatchEarnings>();
    // One above the 250 threshold, which gives level 1 and so the flags {0, 0, 1, 1}. The log line
    // counts levels from one, hence the 2 expected there.
    earnings->TotalTicketsSold = 251;
    match->MatchStart->TeamHome->Earnings = earnings;
    Connect(std::move(match));
    EXPECT_EQ(FlagLevels(), (std::vector<std::int32_t>{0, 0, 1, 1}));
    EXPECT_EQ(InfoLines("Match Crowd - Crowd level: 2"), 1U);
    EXPECT_EQ(crowd->animatedFlags[0]->flagImage->GetColor(), toolkit::color::ColorUtilities::HexToColor("CC2222"));
}

TEST_F(MatchEndTest, TheEarningsGoThroughTheStatusPolicyWithFailTolerated) {
    using Code = network::core::status::RequestStatusCode;
    // The match start carries no earnings: the read fails.
    Connect();
    const auto& calls = policy->Calls();
    // The request is found by its name within the status text, since other requests pass through
    // the same policy in the same run.
    const auto earnings = std::find_if(calls.begin(), calls.end(), [](const auto& call) {
        return call.status.ToString().find("RequestGetMatchEarnings") != std::string::npos;
    });
    // Has to stop the test if nothing was found: the lines below read through the iterator, which
    // may not be done at the end of the list.
    ASSERT_NE(earnings, calls.end());
    EXPECT_FALSE(earnings->status.IsSuccess());
    EXPECT_EQ(earnings->exceptions, (std::vector<Code>{Code::Fail}));
}

TEST_F(MatchEndTest, AnAcceptedFailSetsTheCrowdUpFromTheReplyAsDelivered) {
    // Scripted before Connect, as the earnings are read during it; an answer given later would
    // miss that read.
    policy->ScriptAnswer(true);
    Connect();
    // The accepted reply counts as an attendance of 0. No threshold lies strictly below 0, so the
    // level is 0, where only the last flag is raised.
    EXPECT_EQ(FlagLevels(), (std::vector<std::int32_t>{0, 0, 0, 1}));
    EXPECT_EQ(InfoLines("Match Crowd - Attendance: 0"), 1U);
}

// ---- analytics ----

TEST_F(MatchScreenTest, TheMatchStartIsRecordedOncePerMatchAndAFailedGroupLogsNothing) {
    using Keys = framework::core::identifiers::PreferenceIdentifiers::Match;
    using services::preferences::PreferenceUtilities;
    // The same match is loaded twice. The teams are cleared in between, so the second intro again
    // depends on a fresh set-up rather than on what the first one left.
    for (int load = 0; load < 2; ++load) {
        LoadWithIntro();
        LiveMatch::ClearTeams();
    }
    EXPECT_EQ(PreferenceUtilities::GetPreference(Keys::LAST_LOGGED_MATCH_GUID()), MatchId());
    // Nobody is signed in here: the preparation fails, so the group does.
    ASSERT_TRUE(WaitUntil([] { return ::client_data::tracker::RunningRequestCount() == 0; }));
    // Looks through all the recorded events, after the requests have ended, so a late event of the
    // failed group could not slip past.
    for (const auto& event : analytics.Events()) EXPECT_NE(event.name, "match_startMatch");
}

// ---- the clock ----

TEST(MatchClockTextTest, MinutesKeepTwoDigitsAndAreNotCapped) {
    struct Case {
        std::int32_t seconds;
        const char* text;
    };
    // The cases lie around the padding and the hour: 599 is 9 minutes 59 and keeps its leading
    // zero, 605 is 10 minutes 5, and 5590 is 93 × 60 + 10, shown as 93:10 with no hours split off.
    for (const Case& c : {Case{0, "\n00:00"}, Case{59, "\n00:59"}, Case{599, "\n09:59"}, Case{605, "\n10:05"},
                          Case{2790, "\n46:30"}, Case{5590, "\n93:10"}}) {
        EXPECT_EQ(MatchTimeDataController::ClockText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(MatchScreenTest, TheHalfTextFollowsTheHalvesAndTheShootOut) {
    // Only the clock's controller is loaded; the state and the round are set on the match manager,
    // from which RefreshTime takes its texts.
    Load(time);
    EXPECT_EQ(TextOf("Content/Clock/Half"), "1st");
    matchManager->SetMatchState(State::Playing);
    time->RefreshTime();
    EXPECT_EQ(TextOf("Content/Clock/Half"), "1 st");
    EXPECT_EQ(TextOf("Content/Clock/Time"), "\n00:00");
    matchManager->SetMatchState(State::PlayingShootOut);
    // In the shoot-out the time label gives the round, here the localized term followed by " 3",
    // and the half label the shoot-out's own term. No minutes are shown.
    matchManager->SetShootOutRound(3);
    time->RefreshTime();
    EXPECT_EQ(TextOf("Content/Clock/Time"), shell::localization::LocalizationManager::Term("match/round") + " 3");
    EXPECT_EQ(TextOf("Content/Clock/Half"), shell::localization::LocalizationManager::Term("match/shoot_out"));
    matchManager->SetMatchState(State::NotPlaying);
}

TEST_F(MatchScreenTest, TheHalfTextsFollowTheHalvesOfNormalAndExtraTime) {
    Load(time);
    matchManager->SetMatchState(State::Playing);
    struct Step {
        const char* name;
        MatchEvent event;
        const char* half;
        const char* time;
    };
    // Each step's event, then the texts of the next match second.
    for (const Step& step : {Step{"kick-off", MatchEvent::KICKOFF, "1 st", "\n00:00"},
                             Step{"half time", MatchEvent::PAUSE, "2 nd", "\n45:00"},
                             Step{"extra time", MatchEvent::EXTRA_TIME, "3 rd", "\n90:00"},
                             Step{"its half time", MatchEvent::PAUSE, "4 th", "\n105:00"}}) {
        SCOPED_TRACE(step.name);
        // Sent to the match manager directly, so the halves advance without delays. The steps
        // build on each other: the first PAUSE leads to the second half at 45:00, and the same
        // event after EXTRA_TIME to the fourth at 105:00, so their order matters.
        matchManager->HandleMatchEvent(Event(step.event));
        time->RefreshTime();
        EXPECT_EQ(TextOf("Content/Clock/Half"), step.half);
        EXPECT_EQ(TextOf("Content/Clock/Time"), step.time);
    }
    matchManager->SetMatchState(State::NotPlaying);
}

// ---- the crowd ----

TEST(MatchCrowdLevelTest, ThresholdsAreStrictAndFlagsFollowStandAndArena) {
    struct Case {
        std::int32_t attendance;
        std::int32_t level;
        std::array<std::int32_t, 4> flags;
    };
    // Attendances sit on and just above a threshold. 250 is not strictly above 250 and stays at
    // level 0, while 251 reaches 1; likewise 34000 gives 14 and 34001 gives 15, the last index of
    // the sixteen thresholds.
    for (const Case& c : {Case{0, 0, {0, 0, 0, 1}}, Case{250, 0, {0, 0, 0, 1}}, Case{251, 1, {0, 0, 1, 1}},
                          Case{1001, 4, {1, 1, 1, 2}}, Case{2501, 5, {1, 1, 2, 2}}, Case{4001, 6, {1, 2, 2, 2}},
                          Case{34000, 14, {3, 4, 4, 4}}, Case{34001, 15, {4, 4, 4, 4}}}) {
        SCOPED_TRACE(c.attendance);
        const std::int32_t level = MatchCrowdDataController::GetCrowdLevelFromAttendance(c.attendance);
        EXPECT_EQ(level, c.level);
        // In these cases the four flags add up to the level plus one: level 6 gives {1, 2, 2, 2},
        // a sum of 7. Later flags are never below earlier ones, and at level 15 all four stand at
        // 4.
        EXPECT_EQ(MatchCrowdDataController::FlagLevels(level), c.flags);
    }
}

}  // namespace
}  // namespace game::screens::match::live
