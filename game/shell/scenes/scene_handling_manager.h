#pragma once
// SceneHandlingManager: knows the screen scenes loaded over the base scene.
// A SceneSingleton on the base scene's managers object. Each additively
// loaded scene whose name is a scene type's member name and whose root
// holds a SceneRoot is registered under that type: hidden (unless it is the
// LOADER, which shows first) before its root is marked initialised, so no
// controller hears of that hiding.
//
// Main thread only.

#include <map>
#include <string_view>
#include <vector>

#include "game/framework/core/controllers/data_controller.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/singleton/scene_singleton.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "engine/scene/signal.h"

namespace game::shell::scenes {

using framework::core::controllers::DataController;
using framework::core::controllers::SceneRoot;
using framework::core::scene_type::SceneType;

class SceneHandlingManager final : public framework::core::singleton::SceneSingleton<SceneHandlingManager> {
public:
    // The scenes loaded at start-up, before any screen opens.
    static constexpr SceneType STARTUP_SCENES[] = {SceneType::LOADER, SceneType::BOTTOM_BAR,
                                                   SceneType::TOP_BAR};

    // The scenes whose data the loader preloads, in order.
    std::vector<SceneType> PreloadedDataScenes;

    // False, and TEMPLATE, when the name matches no scene type.
    static bool TryGetSceneType(std::string_view sceneName, SceneType& sceneType);

    // Loads the start-up scenes additively; their builders must be registered.
    void LoadStartupScenes();
    // Registers a loaded scene (see above); the base scene, a scene of
    // another name and one without a SceneRoot on a root object are left
    // alone. Runs for every scene the engine loads.
    void OnSceneLoaded(engine::Scene& scene);

    // The registered root of that scene type; none when none is loaded.
    engine::Handle<SceneRoot> GetSceneRoot(SceneType sceneType) const;
    // The data controllers of the scene on top of the transition stack;
    // none without a transition manager or a registered root.
    std::vector<engine::Handle<DataController>> GetCurrentDataControllers() const;

protected:
    void Initiated() override;
    void OnDestroyed() override;

private:
    std::map<SceneType, engine::Handle<SceneRoot>> sceneRoots_;
    engine::Signal<engine::Scene&>::Token sceneLoadedToken_ = 0;
};

}  // namespace game::shell::scenes
