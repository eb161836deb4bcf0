// The event manager on a headless engine with a manual clock: timed actions
// against the device's UTC clock, the routines it hosts, and its place as a
// singleton.

#include "game/framework/core/app_events/event_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "platform/time/time_span.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/hook_recorder.h"

namespace game::framework::core::app_events {
namespace {

using engine::NextFrame;
using engine::Routine;
using engine::SceneObject;
using platform::time::TimeSpan;
using test_kit::engine::RecordingComponent;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;

// Frame lengths are whole ticks, so that summed frames carry no floating-point drift and a test
// can name the exact frame in which an action falls due.
constexpr TimeSpan kQuarter = TimeSpan(TimeSpan::kTicksPerSecond / 4);
constexpr TimeSpan kTenth = TimeSpan(TimeSpan::kTicksPerSecond / 10);

// A screen component whose members are bound as actions.
class Screen final : public engine::Component {
public:
    explicit Screen(test_kit::engine::HookRecorder& recorder) : recorder_(recorder) {}
    void Refresh() { recorder_.Record("Screen.Refresh"); }
    void Close() { recorder_.Record("Screen.Close"); }

private:
    test_kit::engine::HookRecorder& recorder_;
};

class EventManagerTest : public test_kit::engine::EngineTest {
public:
    // An action that notes `text` when it runs.
    EventManager::Action Note(std::string text) {
        // Captures the fixture, whose recorder it writes to, and its own copy of the text, since
        // the parameter is gone by the time the action runs.
        return [this, text] { recorder->Record(text); };
    }

    SceneObject& managers = scene.CreateObject("Managers");
    // Has to be declared after managers: members are initialised in declaration order, and this
    // one is created on that object.
    EventManager& events = *managers.AddComponent<EventManager>();
};

TEST_F(EventManagerTest, GlobalActionsDueInOneFrameRunMostRecentlyAddedFirstAndNotBeforeTheirTime) {
    events.InvokeGlobalAction(Note("first"), 0.0);
    events.InvokeGlobalAction(Note("second"), 0.0);
    events.InvokeGlobalAction(Note("in one second"), 1.0);
    EXPECT_THAT(recorder->Texts(), IsEmpty());

    engine.Frame(kQuarter);
    EXPECT_THAT(recorder->TextsInFrame(1), ElementsAre("second", "first"));

    // 0.75 s of device time have passed after three frames, 1.0 s after four.
    engine.RunFrames(2, kQuarter);
    EXPECT_EQ(recorder->Texts().size(), 2U);
    engine.Frame(kQuarter);
    EXPECT_THAT(recorder->TextsInFrame(4), ElementsAre("in one second"));
    // Three more frames with the count still at 3 show that an action runs once and is then gone
    // from its list.
    engine.RunFrames(3, kQuarter);
    EXPECT_EQ(recorder->Texts().size(), 3U);
}

TEST_F(EventManagerTest, AnActionAtAPastTimeRunsInTheNextFrameNotInsideTheCall) {
    events.InvokeGlobalAction(Note("global"), engine.Clock().UtcNow() - TimeSpan::FromSeconds(30));
    // The negative delay reads as zero, so this action is due at once, like the global one whose
    // time is 30 s past.
    events.InvokeLocalAction(Note("local"), -5.0);
    EXPECT_THAT(recorder->Texts(), IsEmpty());
    engine.Frame();
    // The global list runs before the local one.
    EXPECT_THAT(recorder->TextsInFrame(1), ElementsAre("global", "local"));
}

TEST_F(EventManagerTest, CleanUpLocalActionsDropsTheLocalOnesAndKeepsTheGlobalOnes) {
    events.InvokeLocalAction(Note("local by delay"), 0.5);
    events.InvokeLocalAction(Note("local by time"), engine.Clock().UtcNow() + TimeSpan::FromSeconds(1));
    events.InvokeGlobalAction(Note("global"), 0.5);
    events.InvokeDelayed(Note("delayed"), 0.5);
    events.InvokeEndOfFrame(Note("end of frame"));

    events.CleanUpLocalActions();
    // Twelve tenths make 1.2 s, beyond both the 0.5 s delay and the 1 s time, so a local action
    // that outlived the clean-up would show in the result.
    engine.RunFrames(12, kTenth);

    // The two half-second actions both fall due after five frames of 0.1 s; there the manager's
    // update runs the global one before the waiting routine goes on.
    EXPECT_THAT(recorder->Texts(), ElementsAre("end of frame", "global", "delayed"));
}

TEST_F(EventManagerTest, TryCancelRemovesOnePendingActionOfTheSameTargetAndMethod) {
    Screen& screen = *scene.CreateObject("Screen").AddComponent<Screen>(*recorder);
    events.InvokeLocalAction(ActionKey::Bind(screen, &Screen::Refresh), 0.0);
    events.InvokeLocalAction(ActionKey::Bind(screen, &Screen::Refresh), 0.0);
    events.InvokeLocalAction(ActionKey::Bind(screen, &Screen::Close), 0.0);
    // Global actions are not the local list's to cancel.
    events.InvokeGlobalAction(ActionKey::Bind(screen, &Screen::Refresh), 0.0);

    EXPECT_TRUE(events.TryCancelInvokeLocalAction(ActionKey::Of(screen, &Screen::Refresh)));
    engine.Frame();

    // The global Refresh comes first. The local list then runs from its newest entry: Close,
    // followed by the one Refresh that is left of two.
    EXPECT_THAT(recorder->Texts(), ElementsAre("Screen.Refresh", "Screen.Close", "Screen.Refresh"));
    // Close has already run and left the list, so there is nothing to cancel.
    EXPECT_FALSE(events.TryCancelInvokeLocalAction(ActionKey::Of(screen, &Screen::Close)));
}

TEST_F(EventManagerTest, AnActionWhoseTargetWasDestroyedDoesNothing) {
    SceneObject& object = scene.CreateObject("Screen");
    Screen& screen = *object.AddComponent<Screen>(*recorder);
    events.InvokeLocalAction(ActionKey::Bind(screen, &Screen::Refresh), 0.1);
    events.InvokeGlobalAction(ActionKey::Bind(screen, &Screen::Refresh), 0.1);
    events.InvokeDelayed(ActionKey::Bind(screen, &Screen::Close), 0.1);
    events.InvokeEndOfFrame(ActionKey::Bind(screen, &Screen::Close));

    // The target goes before the first frame, when none of the four actions has run. They cover
    // both lists and both kinds of routine, and no call here cancels them: the binding itself has
    // to notice that its component is gone.
    engine::DestroyNow(object);
    engine.RunFrames(3, kTenth);

    EXPECT_THAT(recorder->Texts(), IsEmpty());
}

TEST_F(EventManagerTest, MovingTheDeviceClockForwardMakesALocalActionAtAUtcTimeDueInTheNextFrame) {
    const auto inOneHour = engine.Clock().UtcNow() + TimeSpan::FromHours(1);
    events.InvokeLocalAction(Note("due"), inOneHour);
    engine.RunFrames(3);
    EXPECT_THAT(recorder->Texts(), IsEmpty());

    // The clock jumps to the very time the action is due. Three frames have run, so the next one,
    // in which it must run, is the fourth.
    engine.Clock().SetUtcNow(inOneHour);
    engine.Frame();

    EXPECT_THAT(recorder->TextsInFrame(4), ElementsAre("due"));
}

TEST_F(EventManagerTest, InvokeEndOfFrameRunsAfterTheFramesUpdates) {
    Record(scene.CreateObject("Screen"), "Screen");
    engine.Frame();
    // Drops the notes of the first frame, with the screen's start-up hooks, but does not restart
    // the frame count: the next frame is still number 2.
    recorder->Clear();

    events.InvokeEndOfFrame(Note("end of frame"));
    engine.Frame();

    const std::vector<std::string> texts = recorder->TextsInFrame(2);
    // back() on an empty vector is undefined, so the test has to stop here if nothing was noted.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "end of frame");
    // Without this check the test would also pass if the action were the only thing noted, which
    // would prove nothing about its place after the updates.
    EXPECT_THAT(texts, IsSupersetOf({"Screen.Update", "Screen.LateUpdate"}));
}

TEST_F(EventManagerTest, InvokeDelayedCountsFrameTimeNotTheDeviceClock) {
    events.InvokeDelayed(Note("after half a second"), 0.5);
    // Device time jumping on is no frame time.
    engine.Clock().SetUtcNow(engine.Clock().UtcNow() + TimeSpan::FromHours(1));
    // Four tenths make 0.4 s of frame time, short of the 0.5 s asked for. An action in the timed
    // lists would already have run, because the device clock is an hour on.
    engine.RunFrames(4, kTenth);
    EXPECT_THAT(recorder->Texts(), IsEmpty());

    engine.Frame(kTenth);

    EXPECT_THAT(recorder->TextsInFrame(5), ElementsAre("after half a second"));
}

// Notes each frame, as a screen's polling routine would.
Routine Ticking(std::shared_ptr<test_kit::engine::HookRecorder> recorder) {
    for (;;) {
        // The coroutine holds its own shared_ptr to the recorder, so the recorder lives at least
        // as long as the routine that writes to it.
        recorder->Record("tick");
        // Hands control back to the frame loop; without this wait the endless loop would never let
        // the first frame finish.
        co_await NextFrame{};
    }
}

TEST_F(EventManagerTest, ARoutineOnTheManagerKeepsRunningWhileTheScreenThatStartedItIsDeactivated) {
    SceneObject& screen = scene.CreateObject("Screen");
    RecordingComponent& component = *Record(screen, "Screen");
    component.On("Start",
                 [this](RecordingComponent&) { EventManager::Instance()->StartRoutine(Ticking(recorder)); });
    engine.Frame();

    screen.SetActive(false);
    // Cleared after the deactivation, so that neither the first frame's tick nor anything the
    // screen notes while being switched off is counted below.
    recorder->Clear();
    engine.RunFrames(3);

    EXPECT_THAT(recorder->Texts(), ElementsAre("tick", "tick", "tick"));
}

TEST_F(EventManagerTest, ASecondEventManagerIsRemovedAndTheFirstKeepsItsPendingActions) {
    // The local action is added first, yet the global one leads in the result: the order of the
    // lists outranks the order of adding.
    events.InvokeLocalAction(Note("local"), 0.2);
    events.InvokeGlobalAction(Note("global"), 0.2);

    SceneObject& other = scene.CreateObject("OtherManagers");
    // AddComponent answers null here because the singleton turns the second manager away, so
    // callers cannot take its result for granted.
    EXPECT_EQ(other.AddComponent<EventManager>(), nullptr);
    engine.RunFrames(3, kTenth);

    EXPECT_EQ(EventManager::Instance().Get(), &events);
    EXPECT_EQ(other.GetComponent<EventManager>(), nullptr);
    // Three tenths are past the 0.2 s delay. One note from each action shows that removing the
    // second manager neither dropped nor repeated the first one's work.
    EXPECT_THAT(recorder->Texts(), ElementsAre("global", "local"));
}

}  // namespace
}  // namespace game::framework::core::app_events
