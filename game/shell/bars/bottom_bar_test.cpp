// The bottom bar: a button per core scene it leads to, each opening its scene.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene_object.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/shell/bars/bar_manager.h"
#include "game/shell/bars/bottom_bar_data_controller.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/pointer.h"

namespace game::shell::bars {
namespace {

using SceneType = framework::core::scene_type::SceneType;

// Each test starts with the bar's scene loaded, the login event sent and HOME reached with no
// transition running.
class BottomBarTest : public ::testing::Test {
protected:
    // The order matters: the controller subscribes when its scene wakes, so a login event
    // triggered before the load is done would be missed.
    BottomBarTest() {
        engine.Engine().RegisterScene("BOTTOM_BAR", BuildBottomBarScene);
        const auto load = engine.Engine().LoadSceneAdditive("BOTTOM_BAR");
        EXPECT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        events.OnLoginAndLoadingCompleted.Trigger();
        screens.transitions.TransitionToScene(SceneType::HOME);
        EXPECT_TRUE(engine.RunUntil([&] { return !screens.transitions.IsInTransition(); }));
    }

    // Members are built in this order. The engine comes first because the others are made from it,
    // and the event manager exists before the constructor body loads the bar, so that OnWake finds
    // it.
    test_kit::engine::HeadlessEngine engine;
    engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    popups::PopupScreens screens{engine, managers, {SceneType::TEAM, SceneType::CLUB, SceneType::SOCIAL}};
    test_kit::engine::Pointer pointer{engine};
};

TEST_F(BottomBarTest, EachButtonOpensItsSceneAndTheBarHasNoneForOtherScenes) {
    const auto bar = BarManager::BottomBar();
    ASSERT_TRUE(bar);
    const auto* root = test_kit::engine::FindComponent<framework::core::controllers::SceneRoot>(engine.Engine(),
                                                                                               "BOTTOM_BAR:Root");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->IsShown());
    // LEAGUE is not among BUTTON_SCENES, so the map has no entry for it.
    EXPECT_EQ(bar->GetButton(SceneType::LEAGUE), nullptr);
    // HOME comes last because the fixture starts there and a press for the current scene starts no
    // transition. In this order every tap has to change the scene.
    for (const SceneType target : {SceneType::TEAM, SceneType::CLUB, SceneType::SHOP, SceneType::SOCIAL, SceneType::HOME}) {
        const std::string name(framework::core::scene_type::SceneName(target));
        SCOPED_TRACE(name);
        ASSERT_NE(bar->GetButton(target), nullptr);
        EXPECT_EQ(bar->GetButton(target)->Name(), name);
        engine.RunFrames(2);
        pointer.Tap("BOTTOM_BAR:Root/Bar/" + name);
        // The animated button answers once its release has played.
        EXPECT_TRUE(engine.RunUntil([&] {
            // Waiting for the transition to end as well keeps the next tap from landing in the
            // middle of it.
            return screens.transitions.CurrentSceneType() == target && !screens.transitions.IsInTransition();
        }));
    }
    // No frame runs between the trigger and the check, so the bar has to be hidden by the time
    // Trigger returns.
    events.OnLogOut.Trigger();
    EXPECT_FALSE(root->IsShown());
}

}  // namespace
}  // namespace game::shell::bars
