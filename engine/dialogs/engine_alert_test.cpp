// The alert drawn by the engine: answers, dismissal, its place above the
// screens and the input it takes from them.

#include "engine/dialogs/engine_alert.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/back_source.h"
#include "engine/scene/engine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "platform/time/clock.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/pointer.h"
#include "testing/logging/log_capture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sets up an alert panel in the base scene and a shop screen beside it. Alert answers and shop
// taps go into the same `answers` list, so its content and order show who received each press.
class EngineAlertTest : public test_kit::engine::EngineTest {
public:
    // These members are initialized in the order they are declared, and each builds on those
    // above: the object, its alert component, then the presenter.
    SceneObject& managers = scene.CreateObject("Managers");
    EngineAlert& alert = *managers.AddComponent<EngineAlert>();
    std::shared_ptr<AlertPresenter> presenter = alert.Presenter();
    test_kit::engine::Pointer pointer{engine};
    std::vector<std::string> answers;

    EngineAlertTest() {
        // A screen scene with a button over the whole canvas, loaded after
        // the managers' scene.
        engine.Engine().RegisterScene("Shop", [this](Scene& shop) {
            SceneObject& root = shop.CreateObject("ShopRoot");
            root.AddComponent<Canvas>();
            SceneObject& buy = root.CreateChild("Buy");
            buy.AddComponent<Image>();
            LayoutRect::On(buy).SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
            LayoutRect::On(buy).SetSizeDelta({0.0F, 0.0F});
            buy.AddComponent<Button>()->OnClick().Add([this] { answers.push_back("buy"); });
        });
        // Additive loading keeps the base scene with the managers; the frame after it brings the
        // shop up before the test body starts.
        engine.Engine().LoadSceneAdditive("Shop");
        engine.Frame();
    }

    void Show(const std::string& title) {
        // The title is copied into the callback, because the answer may run long after the
        // caller's string is gone.
        presenter->ShowAlert({title, "Spend 40 coins?", "Yes", "No"}, [this, title](bool positive) {
            answers.push_back(title + (positive ? " yes" : " no"));
        });
        // The new alert has to go through a frame before the draw list and the pointer are used on
        // it.
        engine.Frame();
    }
};

TEST_F(EngineAlertTest, ThePositiveButtonAnswersTrueAndTheNegativeFalse) {
    Show("First");
    EXPECT_TRUE(alert.IsShowing());
    EXPECT_THAT(test_kit::engine::TextsDrawn(engine.LastDrawList()),
                ::testing::IsSupersetOf({"First", "Spend 40 coins?", "Yes", "No"}));
    pointer.Tap("Base:Alert/Box/Positive");
    EXPECT_FALSE(alert.IsShowing());
    // The alert counts as closed right after the tap, but its object goes only at the end of a
    // frame, so Find is checked after one.
    engine.Frame();
    EXPECT_EQ(scene.Find("Alert"), nullptr);

    Show("Second");
    pointer.Tap("Base:Alert/Box/Negative");
    EXPECT_THAT(answers, ElementsAre("First yes", "Second no"));
}

TEST_F(EngineAlertTest, ADismissalClosesWithoutAnAnswer) {
    Show("First");
    alert.Dismiss();
    EXPECT_FALSE(alert.IsShowing());
    // With no alert showing, a further dismissal has to do nothing.
    alert.Dismiss();
    engine.RunFrames(2);
    EXPECT_THAT(answers, IsEmpty());
    EXPECT_THAT(test_kit::engine::TextsDrawn(engine.LastDrawList()), ::testing::Not(::testing::Contains("First")));

    // A missing answer is allowed.
    presenter->ShowAlert({"Plain", "", "Ok", "Cancel"}, nullptr);
    engine.Frame();
    // Close tests the answer before calling it; calling an empty std::function would throw.
    pointer.Tap("Base:Alert/Box/Positive");
    EXPECT_FALSE(alert.IsShowing());
}

TEST_F(EngineAlertTest, TheScreensBelowGetNoInputWhileItShows) {
    // Shows first that the shop's button does take a tap at this place, so the later silence means
    // the alert blocked it.
    pointer.Tap("Shop:ShopRoot/Buy");
    EXPECT_THAT(answers, ElementsAre("buy"));
    Show("Sure?");
    // Drawn above the screen loaded after it.
    EXPECT_EQ(test_kit::engine::EntryAt(engine.LastDrawList(), {10.0F, 10.0F})->object->Name(), "Blocker");
    pointer.Tap("Shop:ShopRoot/Buy");
    EXPECT_THAT(answers, ElementsAre("buy"));

    alert.Dismiss();
    // The blocker is removed at the end of this frame; only then can the shop be pressed again.
    engine.Frame();
    pointer.Tap("Shop:ShopRoot/Buy");
    EXPECT_THAT(answers, ElementsAre("buy", "buy"));
}

// The alert's root belongs to the base scene, so unloading the shop does not take it along. After
// the reload its canvas still sorts above the new screen, and the tap reaches its button.
TEST_F(EngineAlertTest, ScreenChangesLeaveItOpen) {
    Show("Sure?");
    engine.Engine().UnloadScene("Shop");
    engine.Frame();
    engine.Engine().LoadSceneAdditive("Shop");
    engine.RunFrames(2);
    EXPECT_TRUE(alert.IsShowing());
    pointer.Tap("Base:Alert/Box/Positive");
    EXPECT_THAT(answers, ElementsAre("Sure? yes"));
}

// The second alert stays in the queue until the first closes, and each answer goes to the callback
// of its own alert.
TEST_F(EngineAlertTest, LaterAlertsWaitTheirTurn) {
    Show("First");
    Show("Second");
    EXPECT_EQ(alert.QueuedCount(), 1U);
    EXPECT_EQ(test_kit::engine::TextOf(engine.LastDrawList(), *alert.Root()->Find("Box/Title")), "First");
    pointer.Tap("Base:Alert/Box/Negative");
    // Close opens the waiting alert in the same call, so IsShowing is already true again before
    // the next frame.
    EXPECT_TRUE(alert.IsShowing());
    // The new alert's title can be read from the draw list only after it has been drawn.
    engine.Frame();
    EXPECT_EQ(test_kit::engine::TextOf(engine.LastDrawList(), *alert.Root()->Find("Box/Title")), "Second");
    pointer.Tap("Base:Alert/Box/Positive");
    EXPECT_THAT(answers, ElementsAre("First no", "Second yes"));
}

TEST_F(EngineAlertTest, APresenterWhosePanelIsGoneDropsTheAlert) {
    Show("First");
    // Ends the component while its alert is open. OnDestroyed destroys the alert's root as well,
    // and the frame that follows lets that removal take effect.
    DestroyNow(managers);
    engine.Frame();
    EXPECT_EQ(scene.Find("Alert"), nullptr);
    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    // Cleared so that the warning found below can come only from the late call.
    log.Clear();
    presenter->ShowAlert({"Late", "", "Ok", "Cancel"}, [this](bool) { answers.push_back("late"); });
    EXPECT_TRUE(log.AnyContains("no alert panel is left"));
    // Neither the alert that was open nor the late one may be answered.
    EXPECT_THAT(answers, IsEmpty());
}

// A backend with a back request, as the window's Escape.
class BackKeyBackend final : public HeadlessBackend, public BackSource {
public:
    Signal<>& BackRequested() override { return back; }
    Signal<> back{"BackKeyBackend.BackRequested"};
};

TEST(EngineAlertBackTest, TheBackRequestClosesTheAlertWithoutAnAnswer) {
    platform::time::ManualClock clock;
    // Declared before the engine, so the manual clock stays in place until the engine is gone.
    platform::time::ScopedClockOverride useClock(clock);
    BackKeyBackend backend;
    std::vector<std::string> answers;
    {
        // The inner scope ends the engine, and the alert component with it, while the backend
        // still exists, so the number of listeners left can be read afterwards.
        Engine engine(backend);
        auto& alert = *engine.BaseScene().CreateObject("Managers").AddComponent<EngineAlert>();
        // A back request with no alert showing has to pass without effect.
        backend.back.Raise();
        alert.Show({"Quit?", "", "Yes", "No"}, [&answers](bool) { answers.push_back("answered"); });
        alert.Show({"Next", "", "Yes", "No"}, [&answers](bool) { answers.push_back("answered"); });
        // The first request closes "Quit?" and opens "Next" at once, so an alert still shows while
        // the queue is empty. The second request closes "Next".
        backend.back.Raise();
        EXPECT_TRUE(alert.IsShowing());
        EXPECT_EQ(alert.QueuedCount(), 0U);
        backend.back.Raise();
        EXPECT_FALSE(alert.IsShowing());
    }
    // The component's end lets the backend's event go.
    EXPECT_EQ(backend.back.Count(), 0U);
    EXPECT_THAT(answers, IsEmpty());
}

}  // namespace
}  // namespace engine
