/*
 * Keeps a map from scene type to the root component of the loaded scene, filled from the engine's
 * scene-loaded event. Startup scenes are only requested here; each root is recorded when its load
 * event arrives, so a lookup before that gives an empty handle. The data controllers of the
 * current scene are found by asking the transition manager for its type and then this map for its
 * root.
 */
#include "game/framework/shell/scenes/scene_handling_manager.h"

#include "game/framework/shell/scene_type/core_scenes.h"
#include "game/framework/shell/scenes/transition_manager.h"
#include "platform/engine/scene/engine.h"

namespace game::framework::shell::scenes {

bool SceneHandlingManager::TryGetSceneType(std::string_view sceneName, SceneType& sceneType) {
    return scene_type::TryGetSceneType(sceneName, sceneType);
}

void SceneHandlingManager::Initiated() {
    // The callback captures this, so the token is kept for OnDestroyed to unsubscribe before the
    // object goes.
    sceneLoadedToken_ =
        GetEngine().SceneLoaded().Add([this](platform::engine::Scene& scene) { OnSceneLoaded(scene); });
}

void SceneHandlingManager::OnDestroyed() {
    GetEngine().SceneLoaded().Remove(sceneLoadedToken_);
    SceneSingleton::OnDestroyed();
}

void SceneHandlingManager::LoadStartupScenes() {
    for (const SceneType sceneType : STARTUP_SCENES) {
        GetEngine().LoadSceneAdditive(scene_type::SceneName(sceneType));
    }
}

void SceneHandlingManager::OnSceneLoaded(platform::engine::Scene& scene) {
    // The base scene and scenes whose name maps to no type are ignored.
    if (&scene == &GetEngine().BaseScene()) return;
    SceneType sceneType = SceneType::TEMPLATE;
    if (!TryGetSceneType(scene.Name(), sceneType)) return;
    for (platform::engine::SceneObject* object : scene.Roots()) {
        SceneRoot* root = object->GetComponent<SceneRoot>();
        if (root == nullptr) continue;
        // Loading the same type again replaces the earlier handle.
        sceneRoots_[sceneType] = platform::engine::Handle<SceneRoot>(*root);
        // Hidden while not yet initialised, so no controller hears of it.
        if (sceneType != SceneType::LOADER) root->SetActive(false);
        root->MarkInitialized();
        return;
    }
}

platform::engine::Handle<SceneRoot> SceneHandlingManager::GetSceneRoot(SceneType sceneType) const {
    const auto found = sceneRoots_.find(sceneType);
    return found != sceneRoots_.end() ? found->second : platform::engine::Handle<SceneRoot>();
}

std::vector<platform::engine::Handle<DataController>> SceneHandlingManager::GetCurrentDataControllers()
    const {
    const auto transitions = TransitionManager::Instance();
    // With an empty stack there is no current scene to ask for.
    if (!transitions || transitions->Stack().empty()) return {};
    const auto root = GetSceneRoot(transitions->CurrentSceneType());
    if (!root) return {};
    return root->DataControllers();
}

}  // namespace game::framework::shell::scenes
