#pragma once
// The fixture of the remembered-value display tests: a headless engine with
// the event and transition managers on the base scene and a memory
// preference store.

#include <string>

#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/liminal/liminal_object.h"
#include "engine/scene/scene_object.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/fake_device_services.h"

namespace game::shell::liminal {

class LiminalTest : public test_kit::engine::EngineTest {
public:
    test_kit::engine::ScopedPreferenceStore store;
    engine::SceneObject& managers = scene.CreateObject("Managers");
    framework::core::app_events::EventManager& events = *managers.AddComponent<framework::core::app_events::EventManager>();
    shell::scenes::TransitionManager& transitions = *managers.AddComponent<shell::scenes::TransitionManager>();
    engine::SceneObject& root = scene.CreateObject("Root");

    bool Stored(const LiminalObject& display) const { return store->HasKey(display.GetPreferenceID()); }
    float StoredValue(const LiminalObject& display) const {
        return store->GetFloat(display.GetPreferenceID(), -1.0F);
    }
};

}  // namespace game::shell::liminal
