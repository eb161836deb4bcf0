#pragma once
// The fixture of the remembered-value display tests: a headless engine with
// the event and transition managers on the base scene and a memory
// preference store.

#include <string>

#include "game/framework/shell/events/event_manager.h"
#include "game/framework/shell/scenes/transition_manager.h"
#include "game/framework/utilities/liminal/liminal_object.h"
#include "platform/engine/scene/scene_object.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/fake_device_services.h"

namespace game::framework::utilities::liminal {

class LiminalTest : public test_kit::engine::EngineTest {
public:
    test_kit::engine::ScopedPreferenceStore store;
    platform::engine::SceneObject& managers = scene.CreateObject("Managers");
    shell::events::EventManager& events = *managers.AddComponent<shell::events::EventManager>();
    shell::scenes::TransitionManager& transitions = *managers.AddComponent<shell::scenes::TransitionManager>();
    platform::engine::SceneObject& root = scene.CreateObject("Root");

    bool Stored(const LiminalObject& display) const { return store->HasKey(display.GetPreferenceID()); }
    float StoredValue(const LiminalObject& display) const {
        return store->GetFloat(display.GetPreferenceID(), -1.0F);
    }
};

}  // namespace game::framework::utilities::liminal
