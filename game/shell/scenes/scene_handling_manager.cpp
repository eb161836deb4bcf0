/*
 * Keeps a map from scene type to the root of its loaded scene, filled through the engine's
 * scene-loaded signal. Initiated subscribes and OnDestroyed unsubscribes, so LoadStartupScenes has
 * to come after Initiated for its scenes to be registered. The look-ups hand out handles, and
 * GetCurrentDataControllers joins the map with the top of the transition stack.
 */
#include "game/shell/scenes/scene_handling_manager.h"

#include "game/framework/core/scene_type/core_scenes.h"
#include "game/shell/scenes/transition_manager.h"
#include "engine/scene/engine.h"

namespace game::shell::scenes {

bool SceneHandlingManager::TryGetSceneType(std::string_view sceneName, SceneType& sceneType) {
    return framework::core::scene_type::TryGetSceneType(sceneName, sceneType);
}

void SceneHandlingManager::Initiated() {
    sceneLoadedToken_ =
        GetEngine().SceneLoaded().Add([this](engine::Scene& scene) { OnSceneLoaded(scene); });
}

void SceneHandlingManager::OnDestroyed() {
    // The callback captures `this`, so it must not stay in the signal after this object is gone.
    GetEngine().SceneLoaded().Remove(sceneLoadedToken_);
    SceneSingleton::OnDestroyed();
}

void SceneHandlingManager::LoadStartupScenes() {
    for (const SceneType sceneType : STARTUP_SCENES) {
        GetEngine().LoadSceneAdditive(framework::core::scene_type::SceneName(sceneType));
    }
}

void SceneHandlingManager::OnSceneLoaded(engine::Scene& scene) {
    if (&scene == &GetEngine().BaseScene()) return;
    SceneType sceneType = SceneType::TEMPLATE;
    if (!TryGetSceneType(scene.Name(), sceneType)) return;
    for (engine::SceneObject* object : scene.Roots()) {
        SceneRoot* root = object->GetComponent<SceneRoot>();
        if (root == nullptr) continue;
        // A later scene of the same type replaces the earlier root.
        sceneRoots_[sceneType] = engine::Handle<SceneRoot>(*root);
        // Hidden while not yet initialised, so no controller hears of it.
        if (sceneType != SceneType::LOADER) root->SetActive(false);
        root->MarkInitialized();
        // Only the first root object with a SceneRoot is registered.
        return;
    }
}

engine::Handle<SceneRoot> SceneHandlingManager::GetSceneRoot(SceneType sceneType) const {
    const auto found = sceneRoots_.find(sceneType);
    return found != sceneRoots_.end() ? found->second : engine::Handle<SceneRoot>();
}

std::vector<engine::Handle<DataController>> SceneHandlingManager::GetCurrentDataControllers()
    const {
    const auto transitions = TransitionManager::Instance();
    // The stack is checked before CurrentSceneType() is asked for its top.
    if (!transitions || transitions->Stack().empty()) return {};
    const auto root = GetSceneRoot(transitions->CurrentSceneType());
    if (!root) return {};
    return root->DataControllers();
}

}  // namespace game::shell::scenes
