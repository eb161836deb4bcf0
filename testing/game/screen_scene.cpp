/*
 * Builds scenes of recording controllers and loads them through the engine. A load registers a
 * builder under the scene's name, runs frames until the load is done and returns the pointers the
 * builder left in a shared ScreenScene. The fixture's overloads pass in its own engine and
 * recorder.
 */
#include "testing/game/screen_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "game/framework/core/scene_type/core_scenes.h"
#include "engine/scene/engine.h"

namespace test_kit::game {

void RecordingController::Hook(const std::string& hook) {
    recorder_->Record(label_ + "." + hook);
    // Stored before the action runs, so an action that reads Calls() finds its own hook as the
    // newest entry.
    calls_.push_back({hook, CurrentRequestRecorder()});
    auto action = actions_.find(hook);
    if (action != actions_.end()) {
        // A copy: the action may replace itself or destroy this controller.
        Action run = action->second;
        // Has to stay the last step: once the action returns, this controller may be gone and its
        // members with it.
        run(*this);
    }
}

ScreenScene BuildScreenScene(::engine::Scene& scene,
                             std::shared_ptr<engine::HookRecorder> recorder,
                             const std::vector<std::string>& labels) {
    ScreenScene built;
    built.root = &scene.CreateObject("Root");
    built.sceneRoot = built.root->AddComponent<::game::framework::core::controllers::SceneRoot>();
    for (const std::string& label : labels) {
        built.controllers.push_back(built.root->AddComponent<RecordingController>(recorder, label));
    }
    return built;
}

ScreenScene LoadScreenScene(engine::HeadlessEngine& engine, std::shared_ptr<engine::HookRecorder> recorder,
                            const std::string& sceneName, const std::vector<std::string>& labels,
                            bool initialized) {
    // Shared with the builder, which the engine may hold after this function returns; a reference
    // to a local would dangle.
    auto built = std::make_shared<ScreenScene>();
    engine.Engine().RegisterScene(
        sceneName, [built, recorder = std::move(recorder), labels](::engine::Scene& scene) {
            *built = BuildScreenScene(scene, recorder, labels);
        });
    const auto load = engine.Engine().LoadSceneAdditive(sceneName);
    engine.RunUntil([&] { return load->IsDone(); });
    // Reports a failed load without stopping. If the builder did not run, `sceneRoot` is still
    // null, hence the check below.
    EXPECT_TRUE(load->Succeeded()) << sceneName;
    if (initialized && built->sceneRoot != nullptr) {
        built->sceneRoot->SetActive(false);
        built->sceneRoot->MarkInitialized();
    }
    return *built;
}

ScreenScene ScreenSceneTest::LoadScreenScene(const std::string& sceneName,
                                             const std::vector<std::string>& labels,
                                             bool initialized) {
    // The qualifier is needed: an unqualified name would find only this class's overloads, which
    // hide the free function.
    return game::LoadScreenScene(engine, recorder, sceneName, labels, initialized);
}

ScreenScene ScreenSceneTest::LoadScreenScene(::game::framework::core::scene_type::SceneType sceneType,
                                             bool initialized) {
    const std::string name(::game::framework::core::scene_type::SceneName(sceneType));
    return LoadScreenScene(name, {name}, initialized);
}

}  // namespace test_kit::game
