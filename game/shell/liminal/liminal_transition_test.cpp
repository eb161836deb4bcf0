// The displays' animations wait for the end of a running screen transition.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/liminal/liminal_object.h"
#include "game/shell/liminal/liminal_widget.h"
#include "engine/loop/routine.h"
#include "platform/time/time_span.h"
#include "testing/time/durations.h"
#include "testing/engine/fake_device_services.h"
#include "testing/game/screen_scene.h"

namespace game::shell::liminal {
namespace {

using engine::Routine;
using engine::SceneObject;
using platform::time::TimeSpan;
using framework::core::scene_type::SceneType;
using ::testing::ElementsAre;

using test_kit::time::kQuarter;

// Notes only the start of the animation; the recorder is shared with the fixture, so its place
// relative to the end of the slide can be checked.
class NotingDisplay final : public LiminalObject {
public:
    explicit NotingDisplay(test_kit::engine::HookRecorder& recorder) : recorder_(recorder) {}
    void RunAnimation(float, float) override { recorder_.Record("display animates"); }
    void SetVisualsToOldValue(float) override {}

private:
    test_kit::engine::HookRecorder& recorder_;
};

// Reports a change every time, so Run gets past its check and reaches the timed action. That
// action calls SaveUpcomingValues right after RunAnimation, which makes it a usable mark for the
// animation.
class NotingWidget final : public LiminalWidget {
public:
    explicit NotingWidget(test_kit::engine::HookRecorder& recorder) : recorder_(recorder) {}
    bool HasChanged() override { return true; }
    void SaveUpcomingValues() override { recorder_.Record("widget animated"); }

private:
    test_kit::engine::HookRecorder& recorder_;
};

// A slide of one second between the screens.
class LiminalTransitionTest : public test_kit::game::ScreenSceneTest {
public:
    test_kit::engine::ScopedPreferenceStore store;
    SceneObject& managers = scene.CreateObject("Managers");
    framework::core::app_events::EventManager& events = *managers.AddComponent<framework::core::app_events::EventManager>();
    shell::scenes::SceneHandlingManager& handling = *managers.AddComponent<shell::scenes::SceneHandlingManager>();
    shell::scenes::TransitionManager& transitions = *managers.AddComponent<shell::scenes::TransitionManager>();
    SceneObject& bar = scene.CreateObject("TopBar");

    LiminalTransitionTest() {
        // The routine given here is what keeps a transition running, so each one lasts the second
        // that Slide waits.
        transitions.SetTransitionAnimation([this](SceneType, SceneType) { return Slide(); });
        LoadScreenScene(SceneType::HOME, false);
        engine.Frame();
    }
    Routine Slide() {
        co_await engine::WaitSeconds(1.0);
        Note("slide ended");
    }
};

TEST_F(LiminalTransitionTest, TheDisplayAnimatesWhenTheTransitionHasEnded) {
    // Enabled with a remembered value.
    bar.SetActive(false);
    auto& display = *bar.AddComponent<NotingDisplay>(*recorder);
    // Without a stored value the display would be freshly signed in: SetUpcomingValue would store
    // 9 at once, and Run would then find no change to animate.
    store->SetFloat(display.GetPreferenceID(), 5.0F);
    bar.SetActive(true);
    display.SetUpcomingValue(9.0F);
    transitions.TransitionToScene(SceneType::HOME);
    ASSERT_TRUE(transitions.IsInTransition());
    // The transition must already be running here, as the assertion above makes sure.
    display.Run(true, 0.0);
    // Six quarters make 1.5 s, enough for the slide of 1 s and the animation that waits for it.
    engine.RunFrames(6, kQuarter);
    EXPECT_FALSE(transitions.IsInTransition());
    // The global action came due in the first frame, during the slide.
    std::vector<std::string> ours;
    // The recorder can hold other notes as well; filtering leaves the two whose order matters.
    for (const std::string& text : recorder->Texts()) {
        if (text == "slide ended" || text == "display animates") ours.push_back(text);
    }
    EXPECT_THAT(ours, ElementsAre("slide ended", "display animates"));
}

TEST_F(LiminalTransitionTest, ADisplayDestroyedWhileItsAnimationWaitsForTheTransitionRunsNothing) {
    SceneObject& holder = bar.CreateChild("Coins");
    // Inactive until the value is stored, for the same reason as in the test before.
    holder.SetActive(false);
    auto& display = *holder.AddComponent<NotingDisplay>(*recorder);
    store->SetFloat(display.GetPreferenceID(), 5.0F);
    holder.SetActive(true);
    display.SetUpcomingValue(9.0F);
    transitions.TransitionToScene(SceneType::HOME);
    display.Run(true, 0.0);
    // The timed action has handed its step to the running transition.
    engine.Frame(kQuarter);
    // Only 0.25 s of the slide has passed, so the display is destroyed while its step still waits.
    ASSERT_TRUE(transitions.IsInTransition());
    engine::DestroyNow(holder);
    engine.RunFrames(6, kQuarter);
    EXPECT_FALSE(transitions.IsInTransition());
    // The transition ends normally with the step still registered; the step has to notice that the
    // display is gone.
    EXPECT_THAT(recorder->Texts(), ::testing::Not(::testing::Contains("display animates")));
}

TEST_F(LiminalTransitionTest, TheWidgetsTimerStartsWhenTheTransitionHasEnded) {
    bar.AddComponent<NotingWidget>(*recorder);
    auto& widget = *bar.GetComponent<NotingWidget>();
    transitions.TransitionToScene(SceneType::HOME);
    // Called during the slide. A timer started right here would run out after 0.5 s, before the
    // slide ends.
    widget.Run(true, 0.5);
    // The slide takes 1 s; the local action comes half a second after it.
    engine.RunFrames(5, kQuarter);
    EXPECT_FALSE(transitions.IsInTransition());
    // At 1.25 s the slide is over, but only 0.25 s of the delay has passed. A timer that had
    // started with Run would have fired by now.
    EXPECT_THAT(recorder->Texts(), ::testing::Not(::testing::Contains("widget animated")));
    // Three more quarters reach 2 s, past the 1.5 s at which the action is due.
    engine.RunFrames(3, kQuarter);
    EXPECT_THAT(recorder->Texts(), ::testing::Contains("widget animated"));
}

}  // namespace
}  // namespace game::shell::liminal
