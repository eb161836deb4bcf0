#pragma once
// SceneRoot: the root component of every screen scene, on the scene's root
// object beside the scene's data controllers. The scene handling manager
// registers it and marks it initialised; the transition manager shows,
// hides, loads and unloads the scene through it.
//
// A scene is shown while the root's object is active: hiding deactivates it.
// Its scene type is the type named by its scene's name (scenes are loaded
// under their type's member name); a scene of another name is no core scene.
//
// Main thread only.

#include <memory>
#include <vector>

#include "game/framework/core/controllers/data_controller.h"
#include "game/framework/core/controllers/wait_for_requests.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

// The page container of a screen; the shell's page roots define it.
namespace game::shell::pages {
class ContentPageRoot;
}

namespace game::framework::core::controllers {

class SceneRoot : public engine::Component {
public:
    using DataContextPtr = DataController::DataContextPtr;

    // The scene's settings, set by its builder.
    // The transition waits for the load's recorder.
    bool loadStallsTransition = true;
    // A scene that is not loading for the first time loads after the slide.
    bool loadDataAfterTransition = false;
    // The scene beneath is loaded again when this one is closed.
    bool ensureLoadContentOnClose = false;
    // The scene beneath a popup with this setting stays shown and loaded.
    bool keepSceneUnderActive = false;
    // Closing this popup scene runs the triggered-content check.
    bool checkTriggeredContentOnClose = false;
    // Set by the transition manager from the popup's stack entry when the
    // scene opens; the popup animations read it.
    bool openWithGraze = false;
    // No page asked for: the screen opens on its default page.
    static constexpr int NO_PAGE = -1;
    // Set by the transition manager from the stack entry when the scene
    // opens; a screen with pages opens on it.
    int openOnPage = NO_PAGE;
    // The screen's main page root; none until page roots exist.
    engine::Handle<shell::pages::ContentPageRoot> MainContentPageRoot;

    // False until the scene handling manager has registered the scene.
    bool IsInitialized() const noexcept { return isInitialized_; }
    void MarkInitialized() noexcept { isInitialized_ = true; }
    // True until the scene's data is first loaded or preloaded.
    bool NeedsFirstTimeLoad() const noexcept { return needsFirstTimeLoad_; }
    void SetNeedsFirstTimeLoad(bool needsFirstTimeLoad) noexcept {
        needsFirstTimeLoad_ = needsFirstTimeLoad;
    }

    // The data controllers on the root's own object in component order, read
    // at the first call and kept (a destroyed one reads empty).
    const std::vector<engine::Handle<DataController>>& DataControllers();
    // The type named by the scene's name; TEMPLATE for another name.
    core::scene_type::SceneType SceneType() const;

    // Hands the context to each controller, then reads the bar overrides.
    void SetDataContext(DataContextPtr newDataContext);
    // The overrides read by the last SetDataContext: the scene ignores the
    // top or the bottom bar.
    bool IgnoreTopBar() const noexcept { return ignoreTopBar_; }
    bool IgnoreBottomBar() const noexcept { return ignoreBottomBar_; }

    // Nothing when the scene's shown state is `active` already; otherwise
    // shows or hides the scene and, once initialised, tells each controller
    // (TriggerSceneStateChanged).
    void SetActive(bool active);
    bool IsShown() const;

    // Shows the scene, then, when asked, loads each controller without a
    // recorder.
    void LoadScene(bool triggerLoadContent);
    // A routine (started by the caller, who hosts it): clears
    // NeedsFirstTimeLoad; when asked, loads each controller with the
    // recorder; waits on the recorder when `waitFor`, else one frame; then
    // shows the scene when the load finished successfully or the scene is a
    // core scene, and hides it otherwise. ArgumentError without a recorder.
    engine::Routine LoadScene(bool triggerLoadContent,
                                        std::shared_ptr<WaitForRequests> waitForRequests,
                                        bool waitFor);
    // Hides the scene, then, when asked, unloads each controller.
    void UnloadScene(bool triggerUnloadContent);

private:
    static engine::Routine LoadSceneRoutine(
        engine::Handle<SceneRoot> root, bool triggerLoadContent,
        std::shared_ptr<WaitForRequests> waitForRequests, bool waitFor);
    // Calls `trigger` on each live controller.
    template <class F>
    void ForEachController(F trigger);

    bool isInitialized_ = false;
    bool needsFirstTimeLoad_ = true;
    bool ignoreTopBar_ = false;
    bool ignoreBottomBar_ = false;
    bool controllersRead_ = false;
    std::vector<engine::Handle<DataController>> dataControllers_;
};

}  // namespace game::framework::core::controllers
