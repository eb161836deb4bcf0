// The data controller's triggers and protected operations, on a screen scene
// of the test kit.

#include "game/framework/core/controllers/data_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/controllers/wait_for_requests.h"
#include "engine/loop/frame_loop.h"
#include "platform/errors/errors.h"
#include "testing/game/screen_scene.h"

namespace game::framework::core::controllers {
namespace {

using identifiers::DataContext;
using identifiers::UniqueIdentifier;
using engine::SceneObject;
using test_kit::game::RecordingController;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The type argument plays no part in finding a tutorial entry: the registry test checks with an
// int identifier of the same text and meets the entry of this one.
const UniqueIdentifier<bool> PICK_CARD("tutorial/pick_card");

// Gives each test a fresh screen with one controller. The inherited recorder lists hook calls and
// the texts passed to Note in one sequence, so a test can compare the order of hooks, animations
// and callbacks.
class DataControllerTest : public test_kit::game::ScreenSceneTest {
public:
    test_kit::game::ScreenScene screen = LoadScreenScene("HOME", {"Home"});
    // Initialised from screen, which therefore has to be declared first.
    RecordingController& controller = *screen.controllers.front();

    // Records which object a tutorial callback received.
    RecordingController::TutorialObjectCallback Expect(const std::string& label) {
        // The label is captured by copy because the callback may run long after Expect has
        // returned.
        return [this, label](RecordingController::TutorialObject object) {
            Note(label + ":" + (object ? object->Name() : "none"));
        };
    }
};

TEST_F(DataControllerTest, ANewControllerHoldsAnEmptyLockedContext) {
    const auto& context = controller.DataContext();
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(context->IsLocked());
    EXPECT_EQ(context->ID(), "");
    EXPECT_FALSE(context->Contains(PICK_CARD));
}

TEST_F(DataControllerTest, SetDataContextLocksTheGivenContextOrANewEmptyOne) {
    auto given = std::make_shared<DataContext>(std::string("match-1"));
    controller.SetDataContext(given);
    EXPECT_EQ(controller.DataContext(), given);
    EXPECT_TRUE(given->IsLocked());

    controller.SetDataContext(nullptr);
    // The test still holds the first context, so its address cannot be reused and a different
    // pointer proves a new object.
    EXPECT_NE(controller.DataContext(), given);
    EXPECT_EQ(controller.DataContext()->ID(), "");
    EXPECT_TRUE(controller.DataContext()->IsLocked());
}

TEST_F(DataControllerTest, UnloadingReplacesTheContextByANewUnlockedOne) {
    auto given = std::make_shared<DataContext>(std::string("match-1"));
    controller.SetDataContext(given);
    controller.TriggerUnloadContent();
    ASSERT_NE(controller.DataContext(), given);
    EXPECT_EQ(controller.DataContext()->ID(), "");
    EXPECT_FALSE(controller.DataContext()->IsLocked());
}

TEST_F(DataControllerTest, TheRecorderIsCurrentExactlyWhileLoadContentRuns) {
    // This local hides the fixture's recorder of texts: here the name means the request recorder
    // handed to the load.
    auto recorder = std::make_shared<WaitForRequests>();
    controller.TriggerLoadContent(recorder);
    controller.TriggerSceneStateChanged(true);
    controller.TriggerTransitionedTo();
    // One call per trigger: LoadContent, SceneEnabled, TransitionedTo. The assertion stops the
    // test before the indexing below could run past the end.
    ASSERT_EQ(controller.Calls().size(), 3u);
    EXPECT_EQ(controller.Calls()[0].hook, "LoadContent");
    EXPECT_EQ(controller.Calls()[0].recorder, recorder);
    EXPECT_EQ(controller.Calls()[1].recorder, nullptr);
    EXPECT_EQ(controller.Calls()[2].recorder, nullptr);
    EXPECT_EQ(controller.CurrentRequestRecorder(), nullptr);

    controller.On("LoadContent",
                  [](RecordingController&) { throw std::runtime_error("load failed"); });
    // Covers the error path: the exception has to reach the caller, and the recorder must still be
    // dropped, or requests started later would count on the failed load.
    EXPECT_THROW(controller.TriggerLoadContent(recorder), std::runtime_error);
    EXPECT_EQ(controller.Calls().back().recorder, recorder);
    EXPECT_EQ(controller.CurrentRequestRecorder(), nullptr);
}

TEST_F(DataControllerTest, AnimationsWaitForTheTransitionToTheScreen) {
    controller.AnimationWrapper([this] { Note("first"); });
    // An empty function in the queue would throw when the transition calls it, so it has to be
    // dropped here; "second" running after "first" shows that it was.
    controller.AnimationWrapper(nullptr);
    controller.AnimationWrapper([this] { Note("second"); });
    controller.TriggerTransitionedTo();
    controller.AnimationWrapper([this] { Note("at once"); });
    controller.TriggerTransitionedFrom();
    // The screen is inactive again, so this text is missing from the list below and appears only
    // after the second transition.
    controller.AnimationWrapper([this] { Note("queued again"); });
    EXPECT_THAT(recorder->Texts(), ElementsAre("Home.TransitionedTo", "first", "second", "at once",
                                               "Home.TransitionedFrom"));

    recorder->Clear();
    controller.TriggerTransitionedTo();
    EXPECT_THAT(recorder->Texts(), ElementsAre("Home.TransitionedTo", "queued again"));
}

TEST_F(DataControllerTest, TransitionedFromReachesOnlyAControllerTransitionedTo) {
    // A new controller starts inactive, so the trigger returns before it reaches the hook.
    controller.TriggerTransitionedFrom();
    EXPECT_THAT(recorder->Texts(), IsEmpty());
}

TEST_F(DataControllerTest, ALoadDropsTheQueuedAnimations) {
    controller.AnimationWrapper([this] { Note("dropped"); });
    controller.TriggerLoadContent(nullptr);
    controller.TriggerTransitionedTo();
    EXPECT_THAT(recorder->Texts(), ElementsAre("Home.LoadContent", "Home.TransitionedTo"));
}

// A hook that destroys its own controller: the trigger touches nothing of it
// afterwards (AddressSanitizer reports any write to the freed controller).
TEST_F(DataControllerTest, AHookMayDestroyItsOwnController) {
    for (const std::string hook : {"LoadContent", "TransitionedTo"}) {
        SCOPED_TRACE(hook);
        test_kit::game::ScreenScene own = LoadScreenScene("Destroyed" + hook, {"Shop"});
        RecordingController* shop = own.controllers.front();
        // Must not run in either pass: the load clears the queue before its hook, and the
        // transition returns before reading the queue once the controller is gone.
        shop->AnimationWrapper([this] { Note("animation of a destroyed controller"); });
        shop->On(hook, [](RecordingController& self) { engine::DestroyNow(self); });
        const auto waiting = std::make_shared<WaitForRequests>();
        if (hook == "LoadContent") {
            shop->TriggerLoadContent(waiting);
        } else {
            shop->TriggerTransitionedTo();
        }
        EXPECT_EQ(recorder->Texts().back(), "Shop." + hook);
        // Only the local pointer is left. In the LoadContent pass the controller had taken a copy
        // as its current recorder, which has to go when the controller is destroyed.
        EXPECT_EQ(waiting.use_count(), 1);
    }
}

TEST_F(DataControllerTest, TheTutorialObjectRegistry) {
    SceneObject& button = screen.root->CreateChild("Button");
    SceneObject& other = screen.root->CreateChild("Other");

    // Two checks before the object arrives: only the second calls back, once.
    controller.CheckTutorialObjectLoaded(PICK_CARD, Expect("first"));
    controller.CheckTutorialObjectLoaded(UniqueIdentifier<int>("tutorial/pick_card"),
                                         Expect("second"));
    controller.TutorialObjectLoaded(PICK_CARD, button);
    // A second object for the sub-state replaces the first without a call.
    controller.TutorialObjectLoaded(PICK_CARD, other);
    // A check after the registration calls back at once.
    controller.CheckTutorialObjectLoaded(PICK_CARD, Expect("after"));
    // The entry is loaded by now, so this reaches the immediate call, where an empty callback has
    // to be skipped.
    controller.CheckTutorialObjectLoaded(PICK_CARD, nullptr);
    EXPECT_THAT(recorder->Texts(), ElementsAre("second:Button", "after:Other"));
}

TEST_F(DataControllerTest, ALoadOrUnloadForgetsTutorialObjectsAndWaitingCallbacks) {
    SceneObject& button = screen.root->CreateChild("Button");
    for (const bool load : {true, false}) {
        SCOPED_TRACE(load ? "load" : "unload");
        // Each pass needs its own sub-state. The first pass ends with this one registered, so
        // reusing it would make the second pass's check call back at once instead of waiting.
        const UniqueIdentifier<bool> OPEN_PACK(load ? "tutorial/open_pack"
                                                    : "tutorial/open_inventory");
        recorder->Clear();
        controller.TutorialObjectLoaded(PICK_CARD, button);
        controller.CheckTutorialObjectLoaded(OPEN_PACK, Expect("waiting"));
        if (load) {
            controller.TriggerLoadContent(nullptr);
        } else {
            controller.TriggerUnloadContent();
        }
        // The waiting callback was dropped with its entry, so this registration stays silent. The
        // check on the next line finds its earlier registration gone too and has to wait.
        controller.TutorialObjectLoaded(OPEN_PACK, button);
        controller.CheckTutorialObjectLoaded(PICK_CARD, Expect("pending"));
        EXPECT_EQ(recorder->Texts(),
                  load ? std::vector<std::string>{"Home.LoadContent"} : std::vector<std::string>{});
        // Shows that the check above was really waiting, not lost: it gets the object now.
        controller.TutorialObjectLoaded(PICK_CARD, button);
        EXPECT_EQ(recorder->Texts().back(), "pending:Button");
    }
}

TEST_F(DataControllerTest, ARegisteredObjectDestroyedSinceArrivesAsAnEmptyHandle) {
    SceneObject& button = screen.root->CreateChild("Button");
    controller.TutorialObjectLoaded(PICK_CARD, button);
    engine::DestroyNow(button);
    // The entry still counts as loaded after its object is destroyed, so the callback comes at
    // once, with a handle that has become empty.
    controller.CheckTutorialObjectLoaded(PICK_CARD, Expect("late"));
    EXPECT_THAT(recorder->Texts(), ElementsAre("late:none"));
}

TEST_F(DataControllerTest, ASubStateMarkedLoadedWithoutAnObjectCallsItsWaiterWithAnEmptyHandle) {
    SceneObject& button = screen.root->CreateChild("Button");
    controller.CheckTutorialObjectLoaded(PICK_CARD, Expect("waiting"));
    controller.TutorialObjectLoaded(PICK_CARD);
    controller.CheckTutorialObjectLoaded(PICK_CARD, Expect("after"));
    // An object registered before is let go of.
    controller.TutorialObjectLoaded(PICK_CARD, button);
    // Silent, as no callback is waiting, but it replaces the button's handle with an empty one;
    // the next check therefore reports "none" rather than "Button".
    controller.TutorialObjectLoaded(PICK_CARD);
    controller.CheckTutorialObjectLoaded(PICK_CARD, Expect("replaced"));
    EXPECT_THAT(recorder->Texts(), ElementsAre("waiting:none", "after:none", "replaced:none"));
}

TEST_F(DataControllerTest, UntilTheSceneRootIsInitialisedLoadsAndUnloadsDoNothing) {
    // The last argument leaves the scene root uninitialised, the state in which loads and unloads
    // return early.
    test_kit::game::ScreenScene loading = LoadScreenScene("SHOP", {"Shop"}, false);
    RecordingController& shop = *loading.controllers.front();
    // A copy of the pointer, not a reference to the member, so the comparison below would notice a
    // replaced context.
    const auto context = shop.DataContext();
    shop.AnimationWrapper([this] { Note("kept"); });

    shop.TriggerLoadContent(std::make_shared<WaitForRequests>());
    shop.TriggerUnloadContent();

    EXPECT_EQ(shop.DataContext(), context);
    EXPECT_THAT(recorder->Texts(), IsEmpty());
    // Transitions do not ask for an initialised scene root, so this one runs and shows that the
    // ignored load left the queue alone.
    shop.TriggerTransitionedTo();
    EXPECT_THAT(recorder->Texts(), ElementsAre("Shop.TransitionedTo", "kept"));
}

TEST_F(DataControllerTest, TheSceneRootIsFoundOnTheObjectAndAgainOnceDestroyed) {
    EXPECT_EQ(controller.SceneRoot(), screen.sceneRoot);
    engine::DestroyNow(*screen.sceneRoot);
    // The handle cached by the first call is empty now, and the new lookup finds nothing. That
    // result does not stick: the next call looks again and finds the replacement.
    EXPECT_EQ(controller.SceneRoot(), nullptr);
    auto* replacement = screen.root->AddComponent<SceneRoot>();
    EXPECT_EQ(controller.SceneRoot(), replacement);
}

#if KLD_ENGINE_THREAD_CHECKS
TEST_F(DataControllerTest, TriggersRefuseOtherThreads) {
    bool refused = false;
    std::thread([&] {
        // Caught inside the thread, because an exception leaving a thread's function ends the
        // program. The join makes it sound to read the flag afterwards.
        try {
            controller.TriggerLoadContent(nullptr);
        } catch (const platform::errors::InvalidOperationError&) {
            refused = true;
        }
    }).join();
    EXPECT_TRUE(refused);
    // The check comes first in the trigger, so the refused call did not get as far as LoadContent.
    EXPECT_THAT(recorder->Texts(), IsEmpty());
}
#endif

}  // namespace
}  // namespace game::framework::core::controllers
