#pragma once
// Toggles on a headless canvas, each on an animated button with a drawn
// background, its callbacks written to one log as "<name>:<state>".

#include <string>
#include <vector>

#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "platform/engine/layout/canvas.h"
#include "platform/engine/layout/layout_rect.h"
#include "platform/engine/layout/layout_size.h"
#include "platform/engine/layout/stack_layout.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/image.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/pointer.h"

namespace game::toolkit::toggles {

class ToggleTest : public test_kit::engine::EngineTest {
public:
    platform::engine::SceneObject& root = scene.CreateObject("Canvas");
    platform::engine::SceneObject& row = root.CreateChild("Row");
    test_kit::engine::Pointer pointer{engine};
    std::vector<std::string> log;

    ToggleTest() {
        root.AddComponent<platform::engine::Canvas>();
        row.AddComponent<platform::engine::HorizontalStack>()->SetSpacing(10.0F);
        platform::engine::LayoutRect::On(row).SetSizeDelta({360.0F, 40.0F});
    }

    // A button object under `parent` ready for a toggle of type T.
    static platform::engine::SceneObject& ButtonObject(platform::engine::SceneObject& parent, std::string name) {
        platform::engine::SceneObject& object = parent.CreateChild(std::move(name));
        object.AddComponent<platform::engine::Image>();
        auto* size = object.AddComponent<platform::engine::LayoutSize>();
        size->SetPreferredWidth(80.0F);
        size->SetPreferredHeight(40.0F);
        object.AddComponent<platform::engine::Button>();
        object.AddComponent<buttons::PressReleasableAnimatedButton>();
        return object;
    }

    template <class T = PressReleasableAnimatedToggle>
    T& Make(const std::string& name, bool startActive = false) {
        platform::engine::SceneObject& object = ButtonObject(row, name);
        object.SetActive(false);
        T* toggle = object.AddComponent<T>();
        toggle->startActive = startActive;
        toggle->toggleGraphic = object.GetComponent<platform::engine::Image>();
        object.SetActive(true);
        toggle->toggleCallback.Add([this, name](bool on) { log.push_back(name + ":" + (on ? "true" : "false")); });
        return *toggle;
    }

    PressReleasableAnimatedToggleGroup& MakeGroup(bool requireActive) {
        auto* group = row.AddComponent<PressReleasableAnimatedToggleGroup>();
        group->requireActiveToggle = requireActive;
        return *group;
    }

    void Tap(const std::string& name) {
        engine.Frame();
        pointer.Tap("Canvas/Row/" + name);
    }
};

}  // namespace game::toolkit::toggles
