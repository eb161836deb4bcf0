// The challenge screen over scripted requests: what the player sees, the
// lobby, queueing near a league match and the tutorial. The leaderboard and
// bracket pages are in challenge_pages_test.cpp, the screen over the data
// layer in challenge_screen_service_test.cpp and over the local service's
// world (joining, leaving, the queue checks) in challenge_world_test.cpp.

#include <gtest/gtest.h>

#include "engine/layout/layout_rect.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/screens/challenge/challenge_screen_fixture.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/screens/guided_content/tutorial/tutorial_state.h"

namespace game::screens::challenge::test {
namespace {

// ---- what the player sees ----------------------------------------------------

TEST_F(ChallengeScreenTest, AnEmptyListShowsTheEmptyLobby) {
    // Nothing is served before opening, so the list comes back without challenges.
    Open();
    EXPECT_EQ(Stack().back(), "CHALLENGE");
    EXPECT_EQ(Page(), ChallengeDataController::LOBBY_PAGE);
    EXPECT_EQ(requests.setup.CallCount(), 1U);
    EXPECT_EQ(requests.challenges.CallCount(), 1U);
    // A section without tiles is hidden altogether, not drawn as a bare heading.
    for (const char* section : {"Free", "BuyIn", "Finished"}) EXPECT_FALSE(Shown(kLobby + section)) << section;
    EXPECT_EQ(RefusedCalls(), 0U);
}

TEST_F(ChallengeScreenTest, AFailedLobbyRequestGoesThroughTheStatusPolicyAndKeepsTheLobby) {
    requests.Serve({Blitz("b1").Make(), Cup("c1", 3).Make()});
    Open();
    ASSERT_EQ(Used(controller->bigPool), 1U);
    // The failing answer also carries an empty list. If the screen drew it, the tiles would
    // vanish, so the counts below show that the list of a failed answer is ignored.
    requests.Serve({}, Code(RequestStatusCode::HttpInternalServerError));
    controller->RefreshEverything(false);
    Settle();
    EXPECT_EQ(RefusedCalls(), 1U);
    EXPECT_EQ(policy.Calls().back().status.Code(), RequestStatusCode::HttpInternalServerError);
    EXPECT_EQ(Used(controller->bigPool), 1U);
    EXPECT_EQ(Used(controller->smallPool), 1U);
    EXPECT_TRUE(Shown(kLobby + "Free"));
    EXPECT_TRUE(Shown(kLobby + "BuyIn"));
}

TEST_F(ChallengeScreenTest, OneListFillsTheFreeBuyInAndFinishedSections) {
    ChallengeSample ended = Blitz("b2");
    ended.ended = true;
    // The kinds are interleaved, so tiles must be sorted by kind and state, not by position. b1
    // goes to the big pool, c1 with 3 of 8 seats to the small one, b2 to the big finished pool
    // because it has ended, and c2 to the small finished pool because all 8 seats are taken.
    requests.Serve({Blitz("b1").Make(), Cup("c1", 3).Make(), ended.Make(), Cup("c2", 8).Make()});
    Open();
    EXPECT_EQ(Page(), ChallengeDataController::LOBBY_PAGE);
    EXPECT_TRUE(Shown(kLobby + "Free"));
    EXPECT_TRUE(Shown(kLobby + "BuyIn"));
    EXPECT_TRUE(Shown(kLobby + "Finished"));
    EXPECT_EQ(Used(controller->bigPool), 1U);
    EXPECT_EQ(Used(controller->smallPool), 1U);
    EXPECT_EQ(Used(controller->bigFinishedPool), 1U);
    // A full cup the user is not in is finished.
    EXPECT_EQ(Used(controller->smallFinishedPool), 1U);
    EXPECT_EQ(TextOf(Tile(controller->bigPool), "Top/TitleText"), "Blitz b1");
    EXPECT_EQ(TextOf(Tile(controller->smallPool), "Top/TitleText"), "Cup c1");
    EXPECT_EQ(TextOf(Tile(controller->bigFinishedPool), "Top/TitleText"), "Blitz b2");
    EXPECT_EQ(TextOf(Tile(controller->smallFinishedPool), "Top/TitleText"), "Cup c2");
    EXPECT_EQ(RefusedCalls(), 0U);
}

// ---- the lobby -----------------------------------------------------------------

TEST_F(ChallengeScreenTest, AContextIdOfARunningFreeChallengeOpensItsLeaderboardAtOnce) {
    // The wanted challenge is second in the list, so opening whichever free one comes first would
    // show b1 and fail.
    requests.Serve({Blitz("b1").Make(), Blitz("b2").Make()});
    bool slid = false;
    screens.transitions.OpenPopup(SceneType::CHALLENGE, std::make_shared<DataContext>(std::string("b2")));
    ASSERT_TRUE(engine.RunUntil([&] {
        loop.Pump().Tick();
        // The flag is gathered on every frame and never cleared, because a slide could begin and
        // finish before the loop ends.
        slid = slid || controller->pageRoot.Get()->IsSliding();
        // Stops once the opening is over and the first leaderboard read is seen. The count is
        // asserted again after Settle, so a second read arriving later still fails the test.
        return !screens.transitions.IsInTransition() && requests.leaderboards.calls->size() == 1;
    }));
    Settle();
    // The page is set while the popup opens, not slid to.
    EXPECT_FALSE(slid);
    EXPECT_EQ(Page(), ChallengeDataController::LEADERBOARD_PAGE);
    EXPECT_EQ(TextAt(kBoard + "Header/TitleText"), "Blitz b2");
    EXPECT_EQ(controller->ActiveChallengeGUID(), "b2");
    ASSERT_EQ(requests.leaderboards.calls->size(), 1U);
    // The context and the active challenge use the challenge's id, b2, while the leaderboard is
    // asked for by tracker id.
    EXPECT_EQ(requests.leaderboards.calls->front(), "tracker.b2");
}

TEST_F(ChallengeScreenTest, AnAutomaticRefreshRedrawsAnOpenBracketOnlyWhenItIsTheLastViewed) {
    requests.Serve({Cup("c1", 3).Make(), Cup("c2", 3).Make()});
    requests.bracket.AnswerEachCall(RequestStatus::SUCCESS, Lobby(3, false));
    Open();
    Tap(Tile(controller->smallPool, 0));
    ASSERT_EQ(Page(), ChallengeDataController::BRACKET_PAGE);
    ASSERT_EQ(controller->LastViewedBracketTrackerGUID(), "tracker.c1");
    // Opening and tapping have already read brackets, so the refresh is measured as a difference
    // from this count.
    const std::size_t bracketReads = requests.bracket.CallCount();

    // Both cups fill up: only the one last viewed is read and redrawn in place.
    requests.Serve({Cup("c2", 8).Make(), Cup("c1", 8).Make()});
    requests.bracket.AnswerEachCall(RequestStatus::SUCCESS, Running(Amounts({100, 50, 20, 10})));
    // The event is only queued here; TriggerQueuedEvents hands it to the listeners, so both calls
    // are needed before settling.
    client_data::events::SubscribableEventManager::OnCupLobbyUpdated().TriggerEvent();
    client_data::events::SubscribableEventManager::TriggerQueuedEvents();
    Settle();
    EXPECT_EQ(requests.setup.CallCount(), 1U) << "an automatic refresh skips the set-up";
    ASSERT_EQ(requests.bracket.CallCount(), bracketReads + 1);
    EXPECT_EQ(std::get<0>(requests.bracket.Calls().back().arguments), "tracker.c1");
    EXPECT_EQ(Page(), ChallengeDataController::BRACKET_PAGE);
    // The page stayed where it was, yet the count moved from 3/8 to 8/8, which shows the bracket
    // was redrawn from the new answer.
    EXPECT_EQ(TextAt(kBracket + "SeatCountText"), "<sprite name=\"Social league member\"> 8/8");
    EXPECT_EQ(TextAt(kBracket + "InformationText"), Term("challenge/in_play"));
}

TEST_F(ChallengeScreenTest, AFoundChallengeMatchRefreshesFullyAndAsksTheTriggeredContentCheck) {
    Open();
    ASSERT_EQ(requests.setup.CallCount(), 1U);
    client_data::events::SubscribableEventManager::OnChallengeMatchFound().TriggerEvent("M-1");
    client_data::events::SubscribableEventManager::TriggerQueuedEvents();
    Settle();
    // Unlike the cup lobby event, a found match repeats the set-up as well as the list, so each
    // count goes from 1 to 2.
    EXPECT_EQ(requests.setup.CallCount(), 2U);
    EXPECT_EQ(requests.challenges.CallCount(), 2U);
    EXPECT_EQ(requests.contentChecks, 1);

    // Closed, the screen listens no more.
    screens.transitions.ClosePopup();
    Settle();
    client_data::events::SubscribableEventManager::OnChallengeMatchFound().TriggerEvent("M-2");
    client_data::events::SubscribableEventManager::TriggerQueuedEvents();
    Settle();
    // Still the one check from the first match: a listener left behind by the closed popup would
    // have made it two.
    EXPECT_EQ(requests.contentChecks, 1);
}

// ---- queueing --------------------------------------------------------------------

// Injuries, preparation and no next match are checked over the local
// service's world (challenge_world_test.cpp), whose league has no next match.
TEST_F(ChallengeScreenTest, QueueingChecksTheNextLeagueMatchOnItsOwnClock) {
    // The server clock runs two hours ahead of the device's; the next match
    // start is on the device clock.
    network::core::time::ServerTime::SetServerOffset(TimeSpan::FromHours(2));
    // Both starts hang on this one reading, so time spent in the first case shortens the distance
    // to the match in the second. The later start has to stay outside the block time until its
    // tap.
    const DateTime now = DateTime::UtcNow();
    struct Case {
        const char* name;
        RequestStatus nextStatus;
        DateTime nextStart;
        // The popup's text and stack; none for the upcoming match.
        std::optional<std::string> refusal;
        // The whole stack from the bottom up. The refusal popup stands in place of the challenge
        // screen, while the upcoming match lies on top of it.
        std::vector<std::string> stack;
    };
    const std::vector<Case> cases{
        {"league match inside the block time", RequestStatus::SUCCESS, now + TimeSpan::FromMinutes(59),
         Term("error/content/challenges_blocked_near_league"), {"HOME", "GENERIC_POPUP"}},
        {"league match after the block time", RequestStatus::SUCCESS, now + TimeSpan::FromMinutes(61),
         std::nullopt, {"HOME", "CHALLENGE", "UPCOMING_MATCH"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        requests.Serve({Blitz("b1").Make()});
        requests.nextMatch.AnswerEachCall(c.nextStatus, c.nextStart);
        Open();
        // The tap goes to the play button inside the tile, which queues; the tile itself leads to
        // the challenge's page.
        Tap(Child(Tile(controller->bigPool), "Bottom/PlayButton"));
        EXPECT_EQ(controller->ActiveChallengeGUID(), "b1");
        EXPECT_EQ(Stack(), c.stack);
        // Being too near a league match is the screen's own decision on a successful answer, so
        // nothing reaches the status policy as refused.
        EXPECT_EQ(RefusedCalls(), 0U);
        ASSERT_FALSE(requests.nextMatch.Calls().empty());
        EXPECT_EQ(requests.nextMatch.Calls().back().arguments, std::tuple(true, true));
        if (c.refusal) {
            EXPECT_EQ(TopPopup(), std::pair(Term("error/header/unable_to_play"), std::vector{*c.refusal}));
        } else {
            // The queueing is handed to the next popup through its data context: which challenge
            // to queue for, and that the player is held inside.
            const auto context = screens.transitions.Stack().back().dataContext;
            ASSERT_NE(context, nullptr);
            // Starts false and is read back as true, so the value can only have come from the
            // context.
            bool locked = false;
            std::string queued;
            EXPECT_TRUE(context->TryGet(DataContextIdentifiers::UpcomingMatch::FORCE_LOCK_PLAYER_INSIDE_POPUP(), locked));
            EXPECT_TRUE(locked);
            EXPECT_TRUE(context->TryGet(DataContextIdentifiers::UpcomingMatch::QUEUE_CHALLENGE_GUID(), queued));
            EXPECT_EQ(queued, "b1");
        }
        // Every case opens the screen again, so the stack has to be back at HOME before the next
        // one.
        screens.transitions.CloseAllPopups();
        Settle();
    }
}

// ---- the tutorial ------------------------------------------------------------------

class ChallengeTutorialTest : public ChallengeScreenTest {
protected:
    using TutorialLoopType = guided_content::tutorial::TutorialLoopType;

    // Runs before the base fixture's members are destroyed, so the highlight is closed while the
    // engine and its scene still exist.
    ~ChallengeTutorialTest() override { highlighter.CloseAndResetCallbacks(); }

    // The queueing loop at its step of starting a queue.
    void ActivateQueueStep() {
        // The loop is forced active and then moved straight to one step, so a test need not play
        // through the steps before it. The state is looked up only after SetupState, and the index
        // is set after Activate so that it is the value the next refresh finds.
        tutorials.SetupState(TutorialLoopType::QUEUE_CHALLENGE_MATCH,
                             guided_content::tutorial::TutorialLoopState::FORCED_ACTIVE, false, 0);
        guided_content::tutorial::TutorialState* loop = nullptr;
        ASSERT_TRUE(tutorials.TryGetTutorialState(TutorialLoopType::QUEUE_CHALLENGE_MATCH, loop));
        loop->Activate();
        loop->SubStateIndex = loop->GetIndexOfSubState(
            framework::core::identifiers::TutorialStateIdentifiers::QueueChallengeMatch::START_QUEUE());
    }
    // An object that is itself active but lies under an inactive parent counts as not shown.
    bool HighlightShown(const std::string& path) {
        const engine::SceneObject* object = engine.BaseScene().Find(path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    // The named edge must exist in the scene, as the result of Find is dereferenced unchecked; the
    // test first asserts that the frame is shown.
    engine::Rect Edge(const std::string& name) {
        return engine::LayoutRect::On(*engine.BaseScene().Find("Highlighter/Overlay/Frame/" + name)).WorldRect();
    }

    // Base fixtures are built before derived members, so the managers and the engine already exist
    // here. Both members are references to components those own, not copies.
    guided_content::tutorial::TutorialManager& tutorials =
        *parts.managers.AddComponent<guided_content::tutorial::TutorialManager>();
    guided_content::tutorial::Highlighter& highlighter =
        *engine.BaseScene().CreateObject("Highlighter").AddComponent<guided_content::tutorial::Highlighter>();
};

TEST_F(ChallengeTutorialTest, TheQueueStepHighlightsTheFreeChallengesTileAndNothingElseDoes) {
    requests.Serve({Blitz("b1").Make(), Cup("c1", 3).Make()});
    Open();
    // The same refresh is run first without a tutorial. Ten frames give a wrong highlight time to
    // appear, so the later one can be put down to the queue step.
    controller->TriggerTutorialStateRefresh();
    engine.RunFrames(10);
    EXPECT_FALSE(highlighter.IsHighlighting()) << "no tutorial runs";

    ActivateQueueStep();
    controller->TriggerTutorialStateRefresh();
    engine.RunFrames(10);
    ASSERT_TRUE(highlighter.IsHighlighting());
    const engine::SceneObject* text = engine.BaseScene().Find("Highlighter/Overlay/Tooltip/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<engine::TextLabel>()->Text(), Term("tutorial/queue_challenge_match/start_queue"));
    // The cut-out lies around the free challenge's tile.
    ASSERT_TRUE(HighlightShown("Highlighter/Overlay/Frame"));
    const engine::Vector2 centre =
        engine::LayoutRect::On(Tile(controller->bigPool)).WorldRect().Center();
    // The midpoint between the outer sides of two opposite edges is the centre of the cut-out, and
    // equal padding on both sides cancels out. With a left side at 100 and a right side at 500 the
    // centre is 300, which must match the tile's within one unit.
    EXPECT_NEAR((Edge("Left").x + Edge("Right").XMax()) / 2, centre.x, 1.0F);
    EXPECT_NEAR((Edge("Bottom").y + Edge("Top").YMax()) / 2, centre.y, 1.0F);
}

}  // namespace
}  // namespace game::screens::challenge::test
