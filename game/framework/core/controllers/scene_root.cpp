/*
 * Passes the operations on a screen's root on to the data controllers of its object and shows or
 * hides the scene around them. The controllers are looked up once and then reached through
 * handles, so each pass skips those destroyed since. Showing and hiding go through SetActive,
 * which tells the controllers only about real changes. The plain load shows the scene before
 * loading it; the routine loads first, waits, and lets the result decide whether the scene is
 * shown.
 */
#include "game/framework/core/controllers/scene_root.h"

#include <utility>

#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "platform/errors/errors.h"

namespace game::framework::core::controllers {

using identifiers::DataContextIdentifiers;

const std::vector<engine::Handle<DataController>>& SceneRoot::DataControllers() {
    // A flag rather than a test for an empty list, so a scene without controllers isn't searched
    // again on each call. Controllers added after the first call are not picked up.
    if (!controllersRead_) {
        controllersRead_ = true;
        Object().ForEachComponent<DataController>(
            [this](DataController& controller) { dataControllers_.emplace_back(controller); });
    }
    return dataControllers_;
}

template <class F>
void SceneRoot::ForEachController(F trigger) {
    // A copy: a trigger may destroy a controller or read the list.
    const std::vector<engine::Handle<DataController>> controllers = DataControllers();
    for (const auto& controller : controllers) {
        // Looked up just before its turn, since the trigger of an earlier controller may have
        // destroyed this one.
        if (DataController* live = controller.Get()) trigger(*live);
    }
}

core::scene_type::SceneType SceneRoot::SceneType() const {
    core::scene_type::SceneType type = core::scene_type::SceneType::TEMPLATE;
    core::scene_type::TryGetSceneType(Object().SceneName(), type);
    return type;
}

void SceneRoot::SetDataContext(DataContextPtr newDataContext) {
    ForEachController(
        [&](DataController& controller) { controller.SetDataContext(newDataContext); });
    // Reset first, so an override from the previous context doesn't survive a null context or one
    // without the key.
    ignoreTopBar_ = false;
    ignoreBottomBar_ = false;
    if (newDataContext != nullptr) {
        newDataContext->TryGet(DataContextIdentifiers::SceneOverrideIdentifiers::IGNORE_TOP_BAR(),
                               ignoreTopBar_);
        newDataContext->TryGet(
            DataContextIdentifiers::SceneOverrideIdentifiers::IGNORE_BOTTOM_BAR(),
            ignoreBottomBar_);
    }
}

bool SceneRoot::IsShown() const {
    return Object().IsActiveSelf();
}

void SceneRoot::SetActive(bool active) {
    if (IsShown() == active) return;
    Object().SetActive(active);
    if (isInitialized_) {
        ForEachController(
            [active](DataController& controller) { controller.TriggerSceneStateChanged(active); });
    }
}

void SceneRoot::LoadScene(bool triggerLoadContent) {
    SetActive(true);
    if (triggerLoadContent) {
        ForEachController(
            [](DataController& controller) { controller.TriggerLoadContent(nullptr); });
    }
}

engine::Routine SceneRoot::LoadScene(bool triggerLoadContent,
                                               std::shared_ptr<WaitForRequests> waitForRequests,
                                               bool waitFor) {
    // This function is no coroutine itself, so the error is thrown at the call and not when the
    // routine first runs.
    if (waitForRequests == nullptr) {
        throw platform::errors::ArgumentError("LoadScene needs a recorder to wait on");
    }
    // A handle and not `this`, because the routine may outlive the root.
    return LoadSceneRoutine(engine::Handle<SceneRoot>(*this), triggerLoadContent,
                            std::move(waitForRequests), waitFor);
}

engine::Routine SceneRoot::LoadSceneRoutine(
    engine::Handle<SceneRoot> root, bool triggerLoadContent,
    std::shared_ptr<WaitForRequests> waitForRequests, bool waitFor) {
    if (root.IsEmpty()) co_return;
    root->needsFirstTimeLoad_ = false;
    if (triggerLoadContent) {
        root->ForEachController(
            [&](DataController& controller) { controller.TriggerLoadContent(waitForRequests); });
    }
    if (waitFor) {
        co_await waitForRequests;
    } else {
        co_await engine::NextFrame{};
    }
    // The scene may have gone meanwhile.
    if (root.IsEmpty()) co_return;
    // With `waitFor` false a request may still be open here. That is no successful finish, so a
    // scene that isn't a core scene is hidden.
    const bool show = waitForRequests->FinishedSuccessfully() ||
                      core::scene_type::IsCoreScene(root->SceneType());
    root->SetActive(show);
}

void SceneRoot::UnloadScene(bool triggerUnloadContent) {
    // Hidden first, so the controllers still hold their context when they are told.
    SetActive(false);
    if (triggerUnloadContent) {
        ForEachController([](DataController& controller) { controller.TriggerUnloadContent(); });
    }
}

}  // namespace game::framework::core::controllers
