// The scene root's operations, and the order in which the shell's calls
// reach the controllers of two screens.

#include "game/framework/core/controllers/scene_root.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/framework/core/controllers/wait_for_requests.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "engine/loop/routine.h"
#include "testing/engine/hook_recorder.h"
#include "testing/game/screen_scene.h"

namespace game::framework::core::controllers {
namespace {

using identifiers::DataContext;
using identifiers::DataContextIdentifiers;
using network::core::status::RequestStatusCode;
using core::scene_type::SceneType;
using test_kit::game::RecordingController;
using test_kit::game::ScreenScene;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Overrides = DataContextIdentifiers::SceneOverrideIdentifiers;

// Adds a host for the load routines to the kit's screen scenes. The host sits on an object of its
// own, so destroying a screen under test doesn't take away the host of the routine that is loading
// it.
class SceneRootTest : public test_kit::game::ScreenSceneTest {
public:
    // Hosts the load routines, as the transition manager does (its own hooks
    // are not of interest here).
    test_kit::engine::RecordingComponent* host =
        scene.CreateObject("Host").AddComponent<test_kit::engine::RecordingComponent>(
            std::make_shared<test_kit::engine::HookRecorder>(engine.Loop()));

    // Starts the routine form of LoadScene and frames until it has ended.
    void RunLoad(SceneRoot& root, std::shared_ptr<WaitForRequests> recorder, bool waitFor) {
        // The first argument asks for the controllers' LoadContent, so a load scripted with On
        // runs before the wait begins.
        const engine::RoutineHandle routine =
            host->StartRoutine(root.LoadScene(true, recorder, waitFor));
        engine.RunUntil([&] { return !routine.IsRunning(); });
    }
    // Makes the controller's loads count one request that fails.
    static void FailLoads(RecordingController& controller) {
        // The request starts and finishes within the load, so the recorder is complete before the
        // routine begins to wait, and the wait has nothing left to hold it.
        controller.On("LoadContent", [](RecordingController& c) {
            c.CurrentRequestRecorder()->RequestStarted();
            c.CurrentRequestRecorder()->RequestFinished(RequestStatus(RequestStatusCode::Fail));
        });
    }
};

TEST_F(SceneRootTest, ARootKnowsItsSceneTypeByItsSceneName) {
    EXPECT_EQ(LoadScreenScene("HOME", {}).sceneRoot->SceneType(), SceneType::HOME);
    // "Elsewhere" names no scene type, so the lookup falls back to TEMPLATE.
    EXPECT_EQ(LoadScreenScene("Elsewhere", {}).sceneRoot->SceneType(), SceneType::TEMPLATE);
}

TEST_F(SceneRootTest, TheControllersAreThoseOnTheRootObjectInComponentOrder) {
    ScreenScene screen = LoadScreenScene("CLUB", {"First", "Second"});
    const auto& controllers = screen.sceneRoot->DataControllers();
    // An ASSERT, since the lines below index the list.
    ASSERT_EQ(controllers.size(), 2u);
    EXPECT_EQ(controllers[0].Get(), screen.controllers[0]);
    EXPECT_EQ(controllers[1].Get(), screen.controllers[1]);
}

TEST_F(SceneRootTest, SetActiveActsOnlyOnAChangeAndTellsTheControllersOnlyOnceInitialised) {
    // The last argument leaves the root uninitialised. Hiding it still deactivates the object, but
    // the controllers hear nothing, so no note appears.
    ScreenScene loading = LoadScreenScene("SHOP", {"Shop"}, false);
    ASSERT_TRUE(loading.sceneRoot->IsShown());
    loading.sceneRoot->SetActive(true);
    loading.sceneRoot->SetActive(false);
    EXPECT_FALSE(loading.root->IsActiveSelf());
    EXPECT_THAT(recorder->Texts(), IsEmpty());

    ScreenScene screen = LoadScreenScene("TEAM", {"Team"});
    // An initialised screen of the kit starts hidden, so this call changes nothing. Of the four
    // calls, the second shows the scene and the fourth hides it, which gives exactly two notes.
    screen.sceneRoot->SetActive(false);
    screen.sceneRoot->SetActive(true);
    screen.sceneRoot->SetActive(true);
    screen.sceneRoot->SetActive(false);
    EXPECT_THAT(recorder->Texts(), ElementsAre("Team.SceneEnabled", "Team.SceneDisabled"));
}

TEST_F(SceneRootTest, SetDataContextHandsTheContextOnAndReadsTheBarOverrides) {
    ScreenScene screen = LoadScreenScene("CLUB", {"First", "Second"});
    auto context = std::make_shared<DataContext>();
    // Only the top bar has an entry, so the bottom override must come out false and not be left
    // unset.
    context->Add(Overrides::IGNORE_TOP_BAR(), true);
    screen.sceneRoot->SetDataContext(context);
    EXPECT_EQ(screen.controllers[0]->DataContext(), context);
    EXPECT_EQ(screen.controllers[1]->DataContext(), context);
    EXPECT_TRUE(screen.sceneRoot->IgnoreTopBar());
    EXPECT_FALSE(screen.sceneRoot->IgnoreBottomBar());

    auto bottom = std::make_shared<DataContext>();
    // An entry that is present but false counts as well: the top override goes from true back to
    // false.
    bottom->Add(Overrides::IGNORE_TOP_BAR(), false);
    bottom->Add(Overrides::IGNORE_BOTTOM_BAR(), true);
    screen.sceneRoot->SetDataContext(bottom);
    EXPECT_FALSE(screen.sceneRoot->IgnoreTopBar());
    EXPECT_TRUE(screen.sceneRoot->IgnoreBottomBar());

    screen.sceneRoot->SetDataContext(nullptr);
    // The bottom override was true a moment ago, so this shows that a null context clears it. The
    // controllers still hand out a context afterwards, not null.
    EXPECT_FALSE(screen.sceneRoot->IgnoreBottomBar());
    EXPECT_NE(screen.controllers[0]->DataContext(), nullptr);
}

TEST_F(SceneRootTest, AFailedLoadLeavesANonCoreSceneHiddenAndShowsACoreOne) {
    struct Case {
        const char* scene;
        bool shown;
    };
    // Both loads fail in the same way, so only the scene type tells the cases apart: HOME is a
    // core scene and is shown regardless, while PLAYER_DETAILS stays hidden.
    for (const Case c : {Case{"PLAYER_DETAILS", false}, Case{"HOME", true}}) {
        SCOPED_TRACE(c.scene);
        ScreenScene screen = LoadScreenScene(c.scene, {"Screen"});
        FailLoads(*screen.controllers.front());
        auto loadRecorder = std::make_shared<WaitForRequests>();
        RunLoad(*screen.sceneRoot, loadRecorder, true);
        EXPECT_FALSE(loadRecorder->FinishedSuccessfully());
        EXPECT_EQ(screen.sceneRoot->IsShown(), c.shown);
        // The first load counts as done even when it failed, because the routine clears the flag
        // before it loads anything.
        EXPECT_FALSE(screen.sceneRoot->NeedsFirstTimeLoad());
    }
}

TEST_F(SceneRootTest, TheRoutineWaitsOnTheRecorderOrForOneFrame) {
    ScreenScene screen = LoadScreenScene("PLAYER_DETAILS", {"Screen"});
    // Starts a request and leaves it open, so the recorder keeps waiting until the test finishes
    // the request itself.
    screen.controllers.front()->On("LoadContent", [](RecordingController& c) {
        c.CurrentRequestRecorder()->RequestStarted();
    });
    auto open = std::make_shared<WaitForRequests>();
    const auto waiting = host->StartRoutine(screen.sceneRoot->LoadScene(true, open, true));
    // Three frames, to tell a wait on the recorder from the form that waits for one frame only.
    engine.RunFrames(3);
    EXPECT_TRUE(waiting.IsRunning());
    open->RequestFinished(RequestStatus::SUCCESS);
    engine.Frame();
    EXPECT_FALSE(waiting.IsRunning());
    EXPECT_TRUE(screen.sceneRoot->IsShown());

    // Not waiting: the recorder is read after one frame, with its request open.
    screen.sceneRoot->SetActive(false);
    auto unanswered = std::make_shared<WaitForRequests>();
    const auto oneFrame = host->StartRoutine(screen.sceneRoot->LoadScene(true, unanswered, false));
    engine.Frame();
    EXPECT_FALSE(oneFrame.IsRunning());
    EXPECT_FALSE(screen.sceneRoot->IsShown());
}

TEST_F(SceneRootTest, ARootDestroyedDuringTheWaitIsLeftAlone) {
    ScreenScene screen = LoadScreenScene("PLAYER_DETAILS", {"Screen"});
    screen.controllers.front()->On("LoadContent", [](RecordingController& c) {
        c.CurrentRequestRecorder()->RequestStarted();
    });
    auto open = std::make_shared<WaitForRequests>();
    const auto routine = host->StartRoutine(screen.sceneRoot->LoadScene(true, open, true));
    // Destroyed while the routine is suspended. When the finished recorder resumes it, the routine
    // must find its handle empty and end there: the request succeeded, so it would otherwise go on
    // to show a root that no longer exists.
    engine::DestroyNow(*screen.root);
    open->RequestFinished(RequestStatus::SUCCESS);
    engine.Frame();
    EXPECT_FALSE(routine.IsRunning());
}

TEST_F(SceneRootTest, UnloadSceneHidesThenUnloadsEachController) {
    ScreenScene screen = LoadScreenScene("CLUB", {"First", "Second"});
    // Shows the screen without loading it. It starts hidden, and hiding it again later would tell
    // the controllers nothing.
    screen.sceneRoot->LoadScene(false);
    auto context = std::make_shared<DataContext>(std::string("club"));
    screen.sceneRoot->SetDataContext(context);
    // The unload is seen by the context each controller holds as it is hidden.
    for (RecordingController* controller : screen.controllers) {
        // Runs while the controller is being told that it is hidden, and notes whether it still
        // holds the context set above. Unloading before hiding would turn the note into
        // "unloaded".
        controller->On("SceneDisabled", [this, context](RecordingController& c) {
            Note(c.Label() + (c.DataContext() == context ? " still loaded" : " unloaded"));
        });
    }
    // Drops the notes made while the screen was being shown, so that only those of the unload are
    // compared.
    recorder->Clear();

    screen.sceneRoot->UnloadScene(true);

    EXPECT_FALSE(screen.sceneRoot->IsShown());
    // Both controllers are hidden before either is unloaded, so the second one still holds its
    // context as well.
    EXPECT_THAT(recorder->Texts(), ElementsAre("First.SceneDisabled", "First still loaded",
                                               "Second.SceneDisabled", "Second still loaded"));
    for (RecordingController* controller : screen.controllers) {
        // The unload has replaced the context with another one, which isn't locked.
        EXPECT_NE(controller->DataContext(), context);
        EXPECT_FALSE(controller->DataContext()->IsLocked());
    }
}

// The shell's calls on opening a screen over another, in the order the
// transition makes them.
class OpeningOrderTest : public SceneRootTest {
public:
    ScreenScene old = LoadScreenScene("HOME", {"Home"});
    ScreenScene opened = LoadScreenScene("TEAM", {"Team"});

    OpeningOrderTest() {
        // Brings the old screen to the state of one in use, shown, loaded and transitioned to, so
        // that leaving it has something to undo.
        old.sceneRoot->LoadScene(true);
        old.controllers.front()->TriggerTransitionedTo();
        // Notes the ID of the context as the load sees it, which shows that the context arrives
        // before LoadContent runs.
        opened.controllers.front()->On("LoadContent", [this](RecordingController& c) {
            Note("Team parameters: " + c.DataContext()->ID());
        });
        recorder->Clear();
    }

    void Open() {
        SceneRoot& root = *opened.sceneRoot;
        // Must come before either form of loading, since LoadContent reads its parameters from
        // this context.
        root.SetDataContext(std::make_shared<DataContext>(std::string("squad")));
        if (root.loadStallsTransition) {
            RunLoad(root, std::make_shared<WaitForRequests>(), true);
        } else {
            root.LoadScene(true);
        }
        // Marks the place of the slide between the two screens, so the expected lists show what
        // happens before it and what after.
        Note("slide");
        old.sceneRoot->UnloadScene(true);
        old.controllers.front()->TriggerTransitionedFrom();
        opened.controllers.front()->TriggerTransitionedTo();
        opened.controllers.front()->TriggerTutorialStateRefresh();
    }
};

TEST_F(OpeningOrderTest, ALoadThatStallsTheTransitionShowsTheScreenAfterTheWait) {
    Open();
    // The routine loads, waits and only then shows the screen, so SceneEnabled comes after the
    // load's notes but still before the slide.
    EXPECT_THAT(recorder->Texts(),
                ElementsAre("Team.LoadContent", "Team parameters: squad", "Team.SceneEnabled",
                            "slide", "Home.SceneDisabled", "Home.TransitionedFrom",
                            "Team.TransitionedTo", "Team.TutorialStateRefreshed"));
}

TEST_F(OpeningOrderTest, ALoadThatDoesNotStallShowsTheScreenFirst) {
    // Open now takes the plain LoadScene, which shows the screen before it loads. SceneEnabled
    // therefore moves ahead of LoadContent, while everything from the slide on stays the same.
    opened.sceneRoot->loadStallsTransition = false;
    Open();
    EXPECT_THAT(recorder->Texts(),
                ElementsAre("Team.SceneEnabled", "Team.LoadContent", "Team parameters: squad",
                            "slide", "Home.SceneDisabled", "Home.TransitionedFrom",
                            "Team.TransitionedTo", "Team.TutorialStateRefreshed"));
}

}  // namespace
}  // namespace game::framework::core::controllers
