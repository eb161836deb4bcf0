// The live tactics menu over the real tactics panel on the live match
// fixture: the user's team set up by hand through the test kit, the team
// tactics request scripted, taps through the test kit's pointer, the
// simulator double for what the footer's apply sends.

#include "game/screens/match/tactics/match_tactics_data_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "game/views/team/tactics/tactics_panel_test_kit.h"
#include "game/views/match/overlay/match_overlay_manager.h"
#include "live_match/match/live_match.h"
#include "testing/engine/pointer.h"
#include "testing/game/scripted_game_requests.h"
#include "testing/game_match/live_teams.h"
#include "testing/game_match/match_screen_fixture.h"

namespace game::screens::match::tactics {
namespace {

namespace team = ::Enum::Services::Team;
namespace In = ::KLDMatchProtocol::SimulatorInboundProtocol;
using engine::SceneObject;
using live_match::match::LiveMatch;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using toolkit::toggles::PressReleasableAnimatedToggle;
using views::team::tactics::TacticsCategory;

// Returns 99 when the team has no tactics, a number no test here expects, so a missing setup fails
// the comparison instead of passing as value 0.
std::uint32_t Mentality(const live_match::team::LiveTeam& live) {
    const auto tactics = live.GetTactics();
    return tactics ? static_cast<std::uint32_t>(tactics->Mentality().Selected()) : 99U;
}

// Creates a child with a position and size of its own, so that a pointer tap has an area to land
// on.
SceneObject& Placed(SceneObject& parent, const std::string& name, engine::Rect rect) {
    SceneObject& object = parent.CreateChild(name);
    auto& layout = engine::LayoutRect::On(object);
    layout.SetAnchoredPosition({rect.x, rect.y});
    layout.SetSizeDelta({rect.width, rect.height});
    return object;
}

// Builds a footer button from the same three components, in the same order, as the bar button in
// SetUp.
toolkit::buttons::PressReleasableAnimatedButton& AddButton(SceneObject& parent, const std::string& name, engine::Rect rect) {
    SceneObject& object = Placed(parent, name, rect);
    object.AddComponent<engine::Image>();
    object.AddComponent<engine::Button>();
    return *object.AddComponent<toolkit::buttons::PressReleasableAnimatedButton>();
}

// Builds the controller's scene by hand around the real tactics panel. A test usually changes the
// scripted answer, page or tutorial flag, calls SetUpTeams if it needs live teams, and then calls
// Load; SetUp itself loads nothing.
class MatchTacticsTest : public test_kit::game::MatchScreenFixture {
protected:
    void SetUp() override {
        MatchScreenFixture::SetUp();
        SceneObject& root = *matchScreen.root;
        // The root stays inactive while the fields are wired, because OnWake reads the apply and
        // discard buttons once to attach their listeners.
        root.SetActive(false);
        if (root.GetComponent<engine::Canvas>() == nullptr) root.AddComponent<engine::Canvas>();
        controller = root.AddComponent<MatchTacticsDataController>();
        SceneObject& menu = Placed(root, "Menu", {0, 0, 360, 640});
        controller->tacticsMenuParent = menu;
        controller->menuHeight = menu.AddComponent<engine::LayoutSize>();
        controller->expandImageObject = menu.CreateChild("Expand");
        controller->collapseImageObject = menu.CreateChild("Collapse");
        // The footer hangs under the root, not under the menu, so hiding the menu does not hide
        // it; CloseTacticsMenu has to do that itself.
        SceneObject& footer = Placed(root, "Footer", {0, 600, 360, 40});
        controller->applyChangesFooter = footer;
        controller->applyButton = AddButton(footer, "Apply", {0, 0, 100, 40});
        controller->discardButton = AddButton(footer, "Discard", {200, 0, 100, 40});
        SceneObject& bar = Placed(root, "Bar", {300, 600, 60, 40});
        bar.AddComponent<engine::Image>();
        bar.AddComponent<engine::Button>();
        bar.AddComponent<toolkit::buttons::PressReleasableAnimatedButton>();
        controller->menuButton = bar.AddComponent<toolkit::buttons::MatchBarButton>();
        SceneObject& pagesObject = root.CreateChild("Pages");
        // Three pages, so that MATCH_PAGE_INDEX, which is 2, names the last of them.
        for (int i = 0; i < 3; ++i) pagesObject.CreateChild("Page" + std::to_string(i));
        pages = pagesObject.AddComponent<shell::pages::ContentPageRoot>();
        controller->contentPageRoot = *pages;
        controller->tacticsPanel = views::team::tactics::test::AddTacticsPanel(menu);
        // Reads the fixture's flag at each call, so a test can change it after the controller is
        // built.
        controller->isTutorialMatch = [this] { return tutorial; };
        root.SetActive(true);
        controller->TriggerSceneStateChanged(true);
        // Starts on the match page, so the page test in OnUpdate passes unless a test moves away.
        pages->SetPage(MatchTacticsDataController::MATCH_PAGE_INDEX);
        // The default is a successful answer; a test that wants a failure replaces it before
        // calling Load.
        requests.teamTactics.AnswerInsideCall(RequestStatus(RequestStatusCode::OK),
                                              test_kit::game::LiveTacticsRecord(test_kit::game::LiveTactics()));
    }

    // The live team and its preview copy start from the same arguments, so a later difference
    // between them comes from the test's own steps.
    void SetUpTeams() {
        LiveMatch::UsersTeam().Setup(test_kit::game::LiveTeamArgs("home"));
        LiveMatch::UsersTeamWithLocalChanges().Setup(test_kit::game::LiveTeamArgs("home"));
        LiveMatch::OpponentsTeam().Setup(test_kit::game::LiveTeamArgs("away"));
    }
    void Load() {
        controller->TriggerLoadContent(nullptr);
        Settle();
    }
    void Settle() {
        // These frames add 0.2 seconds, little against the 5 second suggestion and the 6 second
        // cooldown that the tests measure.
        Frames(2, TimeSpan::FromSeconds(0.1));
        WaitUntil([] { return true; });
        Frames(2);
    }
    // The match clock at `minutes` of the second half, as a match state of a
    // joined match (half time among its caught-up events) sets it.
    void ClockAt(int minutes) {
        using client_data::match::live::LiveMatchEventDataContainer;
        // The pause event sits at 2700 seconds, which is 45 minutes.
        auto halfTime = std::make_shared<std::vector<LiveMatchEventDataContainer>>();
        halfTime->emplace_back(::Enum::Services::Match::MatchEvent::PAUSE, 2700, 0,
                               client_data::match::live::LivePlayerDataContainer(),
                               client_data::match::live::LivePlayerDataContainer(), "", "", true, true);
        // The state takes seconds, so 70 minutes goes in as 4200.
        matchManager->HandleMatchState(
            client_data::match::live::LiveMatchStateDataContainer(nullptr, nullptr, float(minutes) * 60.0F, halfTime));
        // A fatal assertion in a helper leaves only the helper; the calling test goes on with its
        // next line.
        ASSERT_EQ(matchManager->MinutesPlayed(), minutes);
    }
    // Returns plain pointers into the current options. A refresh resets and rebuilds the
    // categories, so tests collect them again after one.
    std::vector<PressReleasableAnimatedToggle*> Toggles(const TacticsCategory& category) const {
        std::vector<PressReleasableAnimatedToggle*> toggles;
        for (const auto& option : category.Options()) toggles.push_back(option.toggle.Get());
        return toggles;
    }
    // Settles after the tap, so the caller can check its effects on the next line.
    void Tap(const SceneObject& object) {
        Frames(1);
        pointer.Tap(object);
        Settle();
    }
    // Looks at the footer's own flag, whatever the state of its parents.
    bool FooterShown() const { return controller->applyChangesFooter->IsActiveSelf(); }
    std::vector<std::shared_ptr<KLDMatchProtocol::MessageBase>> Sent(const std::shared_ptr<ScriptedSimulator>& simulated) {
        std::vector<std::shared_ptr<KLDMatchProtocol::MessageBase>> sent;
        for (const auto& call : simulated->Received()) sent.push_back(call.request);
        return sent;
    }

    test_kit::game::ScriptedGameRequests requests;
    test_kit::engine::Pointer pointer{engine};
    shell::pages::ContentPageRoot* pages = nullptr;
    MatchTacticsDataController* controller = nullptr;
    bool tutorial = false;
};

// ---------------------------------------------------------------------------
// What the player sees.

TEST_F(MatchTacticsTest, WithoutTheLiveMatchTheMenuShowsTheRequestedTactics) {
    // SetUpTeams is not called, so the categories come from the scripted request alone.
    Load();
    EXPECT_FALSE(controller->IsOpen());
    ASSERT_EQ(controller->tacticsPanel->Categories().size(), 7U);
    ASSERT_NE(controller->MentalityContainer(), nullptr);
    // Mentality is set up first, which puts it at index 0 of the panel.
    EXPECT_EQ(controller->MentalityContainer(), controller->tacticsPanel->Categories()[0]);
    controller->OpenTacticsMenu();
    EXPECT_TRUE(controller->IsOpen());
    EXPECT_TRUE(controller->Collapsed());
    controller->CloseTacticsMenu();
    EXPECT_FALSE(controller->IsOpen());
}

TEST_F(MatchTacticsTest, AFailedTacticsRequestGoesToThePolicyAndLeavesNoCategories) {
    // Replaces the successful answer from SetUp, and has to do so before Load sends the request.
    requests.teamTactics.AnswerInsideCall(RequestStatus(RequestStatusCode::Fail));
    Load();
    ASSERT_FALSE(policy->Calls().empty());
    EXPECT_EQ(policy->Calls().back().status.Code(), RequestStatusCode::Fail);
    // The categories are built only in the success callback, so a failed load builds none. The
    // menu still opens and closes without them.
    EXPECT_TRUE(controller->tacticsPanel->Categories().empty());
    controller->OpenTacticsMenu();
    EXPECT_TRUE(controller->IsOpen());
    controller->CloseTacticsMenu();
    EXPECT_FALSE(controller->IsOpen());
}

TEST_F(MatchTacticsTest, AValueChosenPreviewedAppliedAndReportedBack) {
    const auto simulated = ConnectMatch();
    ASSERT_NE(simulated, nullptr);
    ASSERT_TRUE(JoinLiveMatch());
    SetUpTeams();
    Load();
    controller->OpenTacticsMenu();
    Settle();
    ASSERT_NE(controller->MentalityContainer(), nullptr);
    const auto toggles = Toggles(*controller->MentalityContainer());
    ASSERT_EQ(toggles.size(), 5U);
    EXPECT_FALSE(FooterShown());

    // The enum value serves as the toggle's index: OFFENSIVE is 3, the number expected on the
    // preview team next.
    Tap(toggles[static_cast<int>(team::StrategyMentality::OFFENSIVE)]->Object());
    EXPECT_EQ(Mentality(LiveMatch::UsersTeamWithLocalChanges()), 3U);
    // The live team keeps its 2 while only a preview has been made.
    EXPECT_EQ(Mentality(LiveMatch::UsersTeam()), 2U);
    EXPECT_TRUE(FooterShown());
    EXPECT_EQ(InfoLines("Match Tactics - Changed StrategyMentality Tactics to OFFENSIVE, enabling Apply Changes footer"), 1U);

    // Counts the messages so far, so that the wait is for one sent by the tap.
    const std::size_t before = simulated->Received().size();
    Tap(controller->applyButton->Object());
    ASSERT_TRUE(simulated->WaitForReceived(before + 1));
    bool tacticsSent = false;
    // The cast gives null for other message types, so the search accepts the tactic change
    // anywhere among the messages received.
    for (const auto& sent : Sent(simulated)) tacticsSent = tacticsSent || std::dynamic_pointer_cast<In::TacticChangeMessage>(sent);
    EXPECT_TRUE(tacticsSent);
    // The apply announcement closes the menu and locks the categories.
    EXPECT_FALSE(controller->IsOpen());
    EXPECT_FALSE(FooterShown());
    // Sending the apply does not move the live team; it stays at 2 until the simulator's report
    // below.
    EXPECT_EQ(Mentality(LiveMatch::UsersTeam()), 2U);
    for (auto* toggle : Toggles(*controller->MentalityContainer())) EXPECT_FALSE(toggle->Button()->Active());

    // The simulator's report changes the live team; the categories follow the preview team.
    LiveMatch::OnTacticChange(false, {{team::TacticsType::MENTALITY, 3}}, std::nullopt, true);
    Settle();
    EXPECT_EQ(Mentality(LiveMatch::UsersTeam()), 3U);
    // The categories are rebuilt by the report, so the toggles are fetched anew; index 3 is on
    // because the preview team still holds 3.
    EXPECT_TRUE(Toggles(*controller->MentalityContainer())[3]->IsToggled());
}

// ---------------------------------------------------------------------------
// The menu.

TEST_F(MatchTacticsTest, CollapseAndExpand) {
    Load();
    controller->OpenTacticsMenu();
    struct State {
        bool collapsed;
        float height;
    };
    // Opening leaves the menu collapsed, so the first toggle expands it to 1775 and the second
    // folds it back to 540.
    for (const State& state : {State{false, MatchTacticsDataController::EXPANDED_HEIGHT},
                               State{true, MatchTacticsDataController::COLLAPSED_HEIGHT}}) {
        controller->ToggleTacticsMenuState();
        SCOPED_TRACE(state.collapsed);
        EXPECT_EQ(controller->Collapsed(), state.collapsed);
        EXPECT_EQ(controller->menuHeight->PreferredHeight(), state.height);
        EXPECT_EQ(controller->expandImageObject->IsActiveSelf(), state.collapsed);
        EXPECT_EQ(controller->collapseImageObject->IsActiveSelf(), !state.collapsed);
        const auto categories = controller->tacticsPanel->Categories();
        for (std::size_t i = 0; i < categories.size(); ++i) {
            // Index 0 is mentality, expected to be active in both states.
            EXPECT_EQ(categories[i]->Object().IsActiveSelf(), i == 0 || !state.collapsed) << i;
        }
        for (SceneObject* spacer : controller->tacticsPanel->Spacers()) EXPECT_EQ(spacer->IsActiveSelf(), !state.collapsed);
    }
}

TEST_F(MatchTacticsTest, AConnectionProblemAndACardDragCloseTheMenu) {
    Load();
    const std::vector<std::function<void()>> closers = {
        [this] { matchNetwork->OnConnectionProblemDetected.Trigger(); },
        [this] { matchManager->OnMatchCardDrag.Trigger(); },
    };
    for (std::size_t i = 0; i < closers.size(); ++i) {
        SCOPED_TRACE(i);
        controller->OpenTacticsMenu();
        // Raises the footer by hand, as no value was chosen, so that its hiding is really tested.
        controller->EnableApplyChangesFooter();
        ASSERT_TRUE(controller->IsOpen());
        closers[i]();
        EXPECT_FALSE(controller->IsOpen());
        EXPECT_FALSE(FooterShown());
    }
}

TEST_F(MatchTacticsTest, TheLockAfterAnApplyLastsItsCooldown) {
    ASSERT_TRUE(JoinLiveMatch());
    SetUpTeams();
    Load();
    controller->OpenTacticsMenu();
    // Calls the handler directly, so the cooldown starts here without any message to the
    // simulator.
    controller->OnApplyChanges();
    EXPECT_FALSE(controller->IsOpen());
    const auto toggles = Toggles(*controller->MentalityContainer());
    for (auto* toggle : toggles) EXPECT_FALSE(toggle->Button()->Active());
    // Five seconds is still short of the 6 second cooldown, so the lock must hold.
    Frames(5, TimeSpan::FromSeconds(1));
    EXPECT_FALSE(toggles[0]->Button()->Active());
    // Half-second steps then carry the clock past the sixth second, when the delayed action
    // unlocks the panel.
    ASSERT_TRUE(WaitUntil([&] {
        Frames(1, TimeSpan::FromSeconds(0.5));
        return toggles[0]->Button()->Active();
    }));
}

TEST_F(MatchTacticsTest, ADiscardRefreshesTheCategoriesFromThePreviewTeam) {
    ASSERT_TRUE(JoinLiveMatch());
    SetUpTeams();
    Load();
    controller->OpenTacticsMenu();
    Tap(Toggles(*controller->MentalityContainer())[4]->Object());
    EXPECT_EQ(Mentality(LiveMatch::UsersTeamWithLocalChanges()), 4U);
    Tap(controller->discardButton->Object());
    // The discard puts the preview team back from 4 to 2, the value both teams were set up with.
    EXPECT_EQ(Mentality(LiveMatch::UsersTeamWithLocalChanges()), 2U);
    // Collected again because the discard rebuilt the categories; the toggles tapped earlier
    // belong to the old ones.
    const auto toggles = Toggles(*controller->MentalityContainer());
    ASSERT_EQ(toggles.size(), 5U);
    EXPECT_TRUE(toggles[2]->IsToggled());
    EXPECT_FALSE(toggles[4]->IsToggled());
}

// ---------------------------------------------------------------------------
// The late-match suggestion.

TEST_F(MatchTacticsTest, TheSuggestionOpensTheMenuOnceAtItsMinute) {
    Load();
    // One minute below the limit, to show that the menu does not open early.
    ClockAt(69);
    Settle();
    EXPECT_FALSE(controller->IsOpen());
    ClockAt(70);
    // One frame is enough: OnUpdate sees minute 70 and shows the suggestion in the same call.
    Frames(1);
    EXPECT_TRUE(controller->IsOpen());
    EXPECT_TRUE(controller->Collapsed());
    // Four of the suggestion's five seconds have passed, so it must still be up.
    Frames(4, TimeSpan::FromSeconds(1));
    EXPECT_TRUE(controller->IsOpen());
    ASSERT_TRUE(WaitUntil([this] {
        Frames(1, TimeSpan::FromSeconds(0.5));
        return !controller->IsOpen();
    }));
    // Minute 80 is past the limit as well, so only the flag set by the first suggestion keeps the
    // menu closed.
    ClockAt(80);
    Frames(3, TimeSpan::FromSeconds(1));
    EXPECT_FALSE(controller->IsOpen());
}

TEST_F(MatchTacticsTest, NoSuggestionInTheScriptedMatchOrOffTheMatchPage) {
    struct Case {
        const char* name;
        bool tutorial;
        int page;
    };
    // Each case fails one condition alone: the first is on the match page but scripted, the second
    // is unscripted but on page 0.
    for (const Case& c : {Case{"scripted first match", true, MatchTacticsDataController::MATCH_PAGE_INDEX},
                          Case{"another page", false, 0}}) {
        SCOPED_TRACE(c.name);
        tutorial = c.tutorial;
        pages->SetPage(c.page);
        Load();
        // Minute 75 is past the limit, so the clock cannot be what holds the suggestion back.
        ClockAt(75);
        Frames(3, TimeSpan::FromSeconds(0.5));
        EXPECT_FALSE(controller->IsOpen());
        // Tells a suggestion that was not made from one that was shown and closed again.
        EXPECT_FALSE(controller->QuickTacticsSuggestionMade());
    }
}

TEST_F(MatchTacticsTest, ASuggestionWhileTheOverlayIsLockedWaitsAndShowsOnce) {
    // Gives the controller an overlay manager to ask; with none present the suggestion would show
    // at once.
    auto* overlay = managers->AddComponent<views::match::overlay::MatchOverlayManager>();
    ASSERT_NE(overlay, nullptr);
    Load();
    // Locked before the clock moves, so the very first attempt is refused and a retry gets
    // scheduled.
    overlay->Lock();
    ClockAt(70);
    // Three seconds at a retry delay of 0.5 covers several refused attempts, not just the first.
    Frames(6, TimeSpan::FromSeconds(0.5));
    EXPECT_FALSE(controller->IsOpen());
    overlay->Unlock();
    // No new trigger is needed after the unlock: the retry already pending opens the menu.
    ASSERT_TRUE(WaitUntil([this] {
        Frames(1, TimeSpan::FromSeconds(0.25));
        return controller->IsOpen();
    }));
    // Shown once: closed by hand, it stays closed.
    controller->CloseTacticsMenu();
    // The clock still stands at 70 on the match page, so a second suggestion would show within
    // these three seconds if the flag did not stop it.
    Frames(6, TimeSpan::FromSeconds(0.5));
    EXPECT_FALSE(controller->IsOpen());
}

}  // namespace
}  // namespace game::screens::match::tactics
