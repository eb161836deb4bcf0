/*
 * Gives toggle tests a canvas with a horizontal row, a pointer and helpers that make buttons,
 * toggles and a group inside that row. Make wakes a toggle only after its fields are set and
 * connects it to the shared log; Tap finds it again by the same name. Names must therefore differ
 * within a test.
 */
#pragma once
// Toggles on a headless canvas, each on an animated button with a drawn
// background, its callbacks written to one log as "<name>:<state>".

#include <string>
#include <vector>

#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/pointer.h"

namespace game::toolkit::toggles {

class ToggleTest : public test_kit::engine::EngineTest {
public:
    // Declared before `row`, which is created from it: members are initialised in this order.
    engine::SceneObject& root = scene.CreateObject("Canvas");
    engine::SceneObject& row = root.CreateChild("Row");
    test_kit::engine::Pointer pointer{engine};
    std::vector<std::string> log;

    ToggleTest() {
        root.AddComponent<engine::Canvas>();
        row.AddComponent<engine::HorizontalStack>()->SetSpacing(10.0F);
        // Four 80-wide buttons with three gaps of 10 come to 350, within the 360.
        engine::LayoutRect::On(row).SetSizeDelta({360.0F, 40.0F});
    }

    // A button object under `parent` ready for a toggle of type T.
    static engine::SceneObject& ButtonObject(engine::SceneObject& parent, std::string name) {
        engine::SceneObject& object = parent.CreateChild(std::move(name));
        object.AddComponent<engine::Image>();
        auto* size = object.AddComponent<engine::LayoutSize>();
        size->SetPreferredWidth(80.0F);
        size->SetPreferredHeight(40.0F);
        object.AddComponent<engine::Button>();
        object.AddComponent<buttons::PressReleasableAnimatedButton>();
        return object;
    }

    template <class T = PressReleasableAnimatedToggle>
    T& Make(const std::string& name, bool startActive = false) {
        engine::SceneObject& object = ButtonObject(row, name);
        // Held inactive while the fields are filled in: OnWake reads startActive and colours
        // toggleGraphic, so both must be there before the object is activated.
        object.SetActive(false);
        T* toggle = object.AddComponent<T>();
        toggle->startActive = startActive;
        toggle->toggleGraphic = object.GetComponent<engine::Image>();
        object.SetActive(true);
        // Added after waking, with `name` captured by value because the listener outlives this
        // call.
        toggle->toggleCallback.Add([this, name](bool on) { log.push_back(name + ":" + (on ? "true" : "false")); });
        return *toggle;
    }

    // The flag is in place before the caller registers a toggle, since Register reads it to decide
    // whether the first one comes on.
    PressReleasableAnimatedToggleGroup& MakeGroup(bool requireActive) {
        auto* group = row.AddComponent<PressReleasableAnimatedToggleGroup>();
        group->requireActiveToggle = requireActive;
        return *group;
    }

    void Tap(const std::string& name) {
        // Lets the layout place newly made buttons before the pointer looks for one.
        engine.Frame();
        pointer.Tap("Canvas/Row/" + name);
    }
};

}  // namespace game::toolkit::toggles
