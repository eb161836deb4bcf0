#pragma once
// Screen scenes for tests: a root object with a SceneRoot and recording data
// controllers, in a scene named after its scene type, as the shell loads
// them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/core/controllers/data_controller.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/controllers/wait_for_requests.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/hook_recorder.h"

namespace test_kit::game {

// Records "<label>.<Hook>" for every hook ("TutorialStateRefreshed",
// "LoadContent", "TransitionedTo", "TransitionedFrom", "SceneEnabled",
// "SceneDisabled"), and keeps each hook with the request recorder current
// while it ran. An action set for a hook runs right after it is recorded.
// The protected operations are public here, for tests to call.
class RecordingController : public ::game::framework::core::controllers::DataController {
public:
    using WaitForRequests = ::game::framework::core::controllers::WaitForRequests;
    using Action = std::function<void(RecordingController&)>;
    struct Call {
        std::string hook;
        std::shared_ptr<WaitForRequests> recorder;
    };

    RecordingController(std::shared_ptr<engine::HookRecorder> recorder, std::string label)
        : recorder_(std::move(recorder)), label_(std::move(label)) {}

    void On(const std::string& hook, Action action) { actions_[hook] = std::move(action); }
    const std::vector<Call>& Calls() const noexcept { return calls_; }
    const std::string& Label() const noexcept { return label_; }

    using DataController::ActiveRequestGroup;
    using DataController::AnimationWrapper;
    using DataController::CheckTutorialObjectLoaded;
    using DataController::CurrentRequestRecorder;
    using DataController::DataContext;
    using DataController::GetActiveRequestGroup;
    using DataController::SceneRoot;
    using DataController::TutorialObjectLoaded;

protected:
    void TutorialStateRefreshed() override { Hook("TutorialStateRefreshed"); }
    void LoadContent() override { Hook("LoadContent"); }
    void TransitionedTo() override { Hook("TransitionedTo"); }
    void TransitionedFrom() override { Hook("TransitionedFrom"); }
    void SceneEnabled() override { Hook("SceneEnabled"); }
    void SceneDisabled() override { Hook("SceneDisabled"); }

private:
    void Hook(const std::string& hook);

    std::shared_ptr<engine::HookRecorder> recorder_;
    std::string label_;
    std::map<std::string, Action> actions_;
    std::vector<Call> calls_;
};

struct ScreenScene {
    ::engine::SceneObject* root = nullptr;
    ::game::framework::core::controllers::SceneRoot* sceneRoot = nullptr;
    std::vector<RecordingController*> controllers;
};

// Adds the root object "Root" to `scene` with a SceneRoot and one recording
// controller per label, in that order.
ScreenScene BuildScreenScene(::engine::Scene& scene,
                             std::shared_ptr<engine::HookRecorder> recorder,
                             const std::vector<std::string>& labels);

// Registers and loads a scene of that name (a scene type's member name, for
// the root to know its type) built by BuildScreenScene, and frames until it
// is there. When `initialized`, the root is then hidden and marked
// initialised, as the scene handling manager registers a loaded scene;
// otherwise it stays shown and unregistered (for a scene handling manager to
// register).
ScreenScene LoadScreenScene(engine::HeadlessEngine& engine, std::shared_ptr<engine::HookRecorder> recorder,
                            const std::string& sceneName, const std::vector<std::string>& labels,
                            bool initialized = true);

// Over the headless engine with a hook recorder.
class ScreenSceneTest : public engine::EngineTest {
public:
    // The free function above over this fixture's engine and recorder.
    ScreenScene LoadScreenScene(const std::string& sceneName,
                                const std::vector<std::string>& labels, bool initialized = true);
    // The same for a scene type's scene, with one controller labelled with
    // the type's member name.
    ScreenScene LoadScreenScene(::game::framework::core::scene_type::SceneType sceneType,
                                bool initialized = true);
};

}  // namespace test_kit::game
