/*
 * Drives popup panels through a real transition manager on a headless engine and checks the
 * resulting stack of scene names. The fixture registers and loads the popup scenes, collects their
 * panels by scene type and opens HOME; each test then opens popups, presses a button or the back
 * key, and lets transitions settle before it compares. The length of the slide decides whether a
 * press falls inside a transition or after it.
 */
#include "game/shell/popups/popup_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "testing/engine/pointer.h"
#include "testing/game/screen_scene.h"
#include "testing/logging/log_capture.h"

namespace game::shell::popups {
namespace {

using engine::LayoutRect;
using engine::SceneObject;
using framework::core::scene_type::SceneType;
using ::testing::ElementsAre;
using Texts = std::vector<std::string>;

// HOME with the popups SETTINGS and PROFILE, each framed by a panel with a
// close button in a canvas; PROFILE has a second panel. HOME open.
class PopupPanelTest : public test_kit::game::ScreenSceneTest {
public:
    SceneObject& managers = scene.CreateObject("Managers");
    framework::core::app_events::EventManager& events = *managers.AddComponent<framework::core::app_events::EventManager>();
    scenes::SceneHandlingManager& handling = *managers.AddComponent<scenes::SceneHandlingManager>();
    scenes::TransitionManager& transitions = *managers.AddComponent<scenes::TransitionManager>();
    std::map<SceneType, std::vector<PopupPanel*>> panels;
    test_kit::engine::Pointer pointer{engine};
    // Read each time a transition asks for its animation, so a test can raise it later to keep the
    // next transitions running for several frames.
    int slideFrames = 1;

    PopupPanelTest() {
        LoadScreenScene(SceneType::HOME, false);
        for (const auto& [sceneType, count] : {std::pair{SceneType::SETTINGS, 1}, std::pair{SceneType::PROFILE, 2}}) {
            const std::string name(framework::core::scene_type::SceneName(sceneType));
            // The type, count and name are captured by value, so the builder doesn't depend on
            // variables of this loop step. It fills the fixture's panels as the scene is built.
            engine.Engine().RegisterScene(name, [this, sceneType = sceneType, count = count, name](engine::Scene& built) {
                SceneObject& root = *test_kit::game::BuildScreenScene(built, recorder, {name}).root;
                root.AddComponent<engine::Canvas>();
                for (int i = 0; i < count; ++i) {
                    SceneObject& frame = root.CreateChild("Panel" + std::to_string(i));
                    LayoutRect::On(frame).SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
                    auto* panel = frame.AddComponent<PopupPanel>();
                    // Set only after AddComponent; a panel that has already woken by then binds
                    // the button in OnStart.
                    panel->CloseButton = toolkit::buttons::BuildGenericSquareButton(frame, "Close", "x");
                    LayoutRect::On(panel->CloseButton->Object()).SetSizeDelta({80.0F, 80.0F});
                    panels[sceneType].push_back(panel);
                }
            });
            const auto load = engine.Engine().LoadSceneAdditive(name);
            EXPECT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        }
        transitions.SetTransitionAnimation([this](SceneType, SceneType) { return Slide(slideFrames); });
        transitions.TransitionToScene(SceneType::HOME);
        Settle();
    }

    // Waits for one frame per count: with 5, the transition that plays it is still running after a
    // single engine frame.
    static engine::Routine Slide(int frames) {
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
    }
    // A failed ASSERT returns from this helper only; the test that called it goes on to its own
    // checks.
    void Settle() { ASSERT_TRUE(engine.RunUntil([&] { return !transitions.IsInTransition(); })); }
    // Requests all the popups before it waits, so later ones queue behind the first and open in
    // the given order.
    void Popups(const std::vector<SceneType>& popups) {
        for (const SceneType popup : popups) transitions.OpenPopup(popup);
        Settle();
    }
    // Bottom first: the core scene, then the popups, with the one on top last.
    Texts Stack() const {
        Texts types;
        for (const auto& entry : transitions.Stack()) types.emplace_back(framework::core::scene_type::SceneName(entry.sceneType));
        return types;
    }
    void PressBack() {
        engine.PressBack();
        Settle();
    }
};

TEST_F(PopupPanelTest, TheCloseButtonClosesItsPopup) {
    Popups({SceneType::SETTINGS});
    pointer.Tap("SETTINGS:Root/Panel0/Close");
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
}

TEST_F(PopupPanelTest, APanelUnderAnotherPopupClosesNothing) {
    Popups({SceneType::SETTINGS, SceneType::PROFILE});
    // The capture sees lines from its first use on.
    test_kit::logging::LogCapture::Instance().Clear();
    // Called directly, as the popup above covers this panel. SETTINGS is second of three on the
    // stack, so IsOnTop gives false and the refusal is logged.
    panels[SceneType::SETTINGS].front()->CloseButtonPressed();
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("HOME", "SETTINGS", "PROFILE"));
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains("is not the popup on top: not closed"));

    // Pressed while a popup waits to open above it: that one stays too.
    transitions.CloseAllPopups();
    Settle();
    slideFrames = 5;
    transitions.OpenPopup(SceneType::SETTINGS);
    transitions.OpenPopup(SceneType::PROFILE);
    // One frame of a five-frame slide: SETTINGS is on the stack already, while PROFILE still waits
    // for its turn.
    engine.Frame();
    ASSERT_THAT(Stack(), ElementsAre("HOME", "SETTINGS"));
    // SETTINGS is on top at this moment, so the press passes the panel's own check. PROFILE has
    // opened by the time the close runs, and the close must then drop out instead of taking either
    // popup.
    panels[SceneType::SETTINGS].front()->CloseButtonPressed();
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("HOME", "SETTINGS", "PROFILE"));

    // The second of PROFILE's panels, to show that any panel of the popup on top may close it, not
    // just the first.
    panels[SceneType::PROFILE].back()->CloseButtonPressed();
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("HOME", "SETTINGS"));
}

TEST_F(PopupPanelTest, TheBackKeyClosesOnlyThePopupOnTopOnceWhateverItsPanels) {
    Popups({SceneType::SETTINGS, SceneType::PROFILE});
    // Both PROFILE panels and the SETTINGS panel hear this request. The first PROFILE panel starts
    // the close; the other finds a transition running and returns, and SETTINGS isn't on top.
    PressBack();
    EXPECT_THAT(Stack(), ElementsAre("HOME", "SETTINGS")) << "PROFILE's two panels close it once";
    PressBack();
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    PressBack();
    EXPECT_THAT(Stack(), ElementsAre("HOME")) << "no popup, nothing to close";
}

TEST_F(PopupPanelTest, TheBackKeyIsIgnoredDuringATransitionAndWhileThePanelOnTopHasItOff) {
    slideFrames = 5;
    transitions.OpenPopup(SceneType::SETTINGS);
    engine.Frame();
    ASSERT_TRUE(transitions.IsInTransition());
    // Calls the engine directly, since the fixture's PressBack would settle too. The request is
    // dropped, not kept for later: SETTINGS is still open once the slide ends.
    engine.PressBack();
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("HOME", "SETTINGS"));

    Popups({SceneType::PROFILE});
    // Both panels need switching off, because one left on would still close the popup. The
    // SETTINGS panel stays enabled but isn't on top, so it doesn't act either.
    for (PopupPanel* panel : panels[SceneType::PROFILE]) panel->EnableBackButtonUpdates(false);
    PressBack();
    EXPECT_THAT(Stack(), ElementsAre("HOME", "SETTINGS", "PROFILE")) << "nor does the popup beneath close";

    for (PopupPanel* panel : panels[SceneType::PROFILE]) panel->EnableBackButtonUpdates(true);
    PressBack();
    EXPECT_THAT(Stack(), ElementsAre("HOME", "SETTINGS"));
}

}  // namespace
}  // namespace game::shell::popups
