// The live match's layout switch: the notched set or the default set, chosen
// when the controller wakes.

#include "game/views/match/device_layout/match_layout_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/bars/bar_manager.h"
#include "testing/engine/engine_fixture.h"

namespace game::views::match {
namespace {

using engine::SceneObject;
using shell::bars::BarManager;

class DeviceLayoutTest : public test_kit::engine::EngineTest {
public:
    void TearDown() override { BarManager::SetExtendingBars(false); }

    // An inactive layout root with two objects of each set, every object shown;
    // the controller wakes when the root is shown.
    DeviceSpecificMatchLayoutController& Build(bool withDefault, bool withNotch) {
        root = &scene.CreateObject("Layout");
        root->SetActive(false);
        auto& controller = *root->AddComponent<DeviceSpecificMatchLayoutController>();
        for (int i = 0; i < 2; ++i) {
            defaults[i] = &root->CreateChild("Default" + std::to_string(i));
            notched[i] = &root->CreateChild("Notch" + std::to_string(i));
        }
        using Handles = std::vector<engine::Handle<SceneObject>>;
        if (withDefault) controller.defaultObjects = Handles{*defaults[0], *defaults[1]};
        if (withNotch) controller.iPhoneX_Objects = Handles{*notched[0], *notched[1]};
        return controller;
    }
    static bool Shown(SceneObject* const (&objects)[2], bool shown) {
        return objects[0]->IsActiveSelf() == shown && objects[1]->IsActiveSelf() == shown;
    }

    SceneObject* root = nullptr;
    SceneObject* defaults[2] = {};
    SceneObject* notched[2] = {};
};

TEST_F(DeviceLayoutTest, TheNotchedSetOrTheDefaultSetIsShownOnceWhenTheControllerWakes) {
    struct Case {
        const char* name;
        bool extending;
        bool withDefault;
        bool withNotch;
        bool defaultShown;
        bool notchShown;
    };
    const Case cases[] = {
        {"notch", true, true, true, false, true},
        {"no notch", false, true, true, true, false},
        // An absent list is left as the scene has it.
        {"notch, no default list", true, false, true, true, true},
        {"no notch, no notch list", false, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BarManager::SetExtendingBars(c.extending);
        Build(c.withDefault, c.withNotch);
        root->SetActive(true);
        EXPECT_TRUE(Shown(defaults, c.defaultShown));
        EXPECT_TRUE(Shown(notched, c.notchShown));

        // Chosen at wake: a later change of the answer moves nothing.
        BarManager::SetExtendingBars(!c.extending);
        root->SetActive(false);
        root->SetActive(true);
        engine.Frame();
        EXPECT_TRUE(Shown(defaults, c.defaultShown));
        EXPECT_TRUE(Shown(notched, c.notchShown));
        engine::DestroyNow(*root);
    }
}

TEST_F(DeviceLayoutTest, TheDesktopClientHasNoNotchAndAnObjectGoneFromAListIsSkipped) {
    EXPECT_FALSE(BarManager::IsExtendingBars());
    DeviceSpecificMatchLayoutController& controller = Build(true, true);
    engine::DestroyNow(*notched[1]);
    root->SetActive(true);
    EXPECT_TRUE(Shown(defaults, true));
    EXPECT_FALSE(notched[0]->IsActiveSelf());
    EXPECT_EQ(controller.iPhoneX_Objects->size(), 2u);
}

}  // namespace
}  // namespace game::views::match
