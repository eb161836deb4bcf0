#pragma once
// TransitionManager: the stack of open screens, core scenes at the bottom
// and popups above (core or not is the core-scene table), and the
// transitions between them. A SceneSingleton on the base scene's managers
// object, next to the scene handling manager, which knows the scenes' roots.
//
// A transition is a routine hosted by this manager: it loads the new scene
// before the slide (a first load, or a scene that does not load after the
// slide) or after it, waiting on the load's recorder when the scene's load
// stalls the transition; going back down to a scene still shown, it loads
// that scene again only when the closed screen asks for it; it hides and
// unloads the scene left behind unless a popup that keeps the scene under it
// shown opens over it; then the transition ends and the callbacks that
// waited for its end run (the scene left behind hears TransitionedFrom
// there). Last comes the finish: after TransitionToScene, ClosePopups with
// all, ReloadScene when asked, and the close of a popup whose root asks for
// it, the triggered-content check first; then the new top scene's
// controllers get TriggerTransitionedTo (unless content was found, or the
// change was a refresh) and the tutorial refresh runs.
//
// A request that changes the stack while a transition runs is queued and
// runs after it, in request order. Every open, close, reload and removal
// drops the event manager's local timed actions. TransitionStarted is raised
// when a transition or a reload of the top scene begins (what belongs to the
// screen left, an open keyboard say, goes with it).
//
// Main thread only, without locks.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "game/framework/core/controllers/data_controller.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/singleton/scene_singleton.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/signal.h"

namespace game::shell::scenes {

using framework::core::controllers::DataController;
using framework::core::controllers::SceneRoot;
using framework::core::scene_type::SceneType;

class TransitionManager final : public framework::core::singleton::SceneSingleton<TransitionManager> {
public:
    // Frames a scene loaded for a transition has to register its root.
    static constexpr int SCENE_LOAD_FRAMES = 600;
    using DataContextPtr = DataController::DataContextPtr;
    using Callback = std::function<void()>;

    // One open screen.
    struct StackEntry {
        SceneType sceneType = SceneType::TEMPLATE;
        DataContextPtr dataContext;
        // The popup settings (a core scene ignores them).
        bool openWithGraze = false;
        bool triggerTransitionOnFinished = true;
        // The page the scene opens on; NO_PAGE for its default one.
        int page = SceneRoot::NO_PAGE;

        bool IsPopup() const;
    };

    // The slide between two scenes, a routine run inside the transition;
    // `origin` is TEMPLATE for the first screen.
    using TransitionAnimation = std::function<engine::Routine(SceneType origin, SceneType target)>;
    // Runs the triggered-content checks and calls back (now or later) with
    // whether content was found and shown.
    using TriggeredContentCheck = std::function<void(std::function<void(bool foundTriggeredContent)>)>;
    using TutorialRefresh = std::function<void()>;
    using ReloadHook = std::function<void()>;

    static bool IsCoreScene(SceneType sceneType);

    // The seams of the screens' animations and of the guided content. An
    // empty function restores the default: a slide that ends on the next
    // frame; a check that finds nothing at once; the tutorial refresh below.
    void SetTransitionAnimation(TransitionAnimation animation);
    void SetTriggeredContentCheck(TriggeredContentCheck check);
    void SetTutorialRefresh(TutorialRefresh refresh);
    // Run before a reload of a scene of this type (a screen binds its own,
    // the shell includes none); an empty hook unbinds it.
    void SetReloadHook(SceneType sceneType, ReloadHook hook);

    const std::vector<StackEntry>& Stack() const noexcept { return stack_; }
    // The scene on top of the stack; TEMPLATE when the stack is empty.
    SceneType CurrentSceneType() const;
    // The core scene at the bottom of the stack; TEMPLATE when it is empty.
    SceneType CoreSceneType() const;
    bool IsInTransition() const noexcept { return inTransition_; }
    engine::Signal<>& TransitionStarted() noexcept { return transitionStarted_; }

    // Opens the scene as the new core scene, in place of every open screen.
    // Nothing when it is the scene on top already.
    void TransitionToScene(SceneType sceneType, DataContextPtr dataContext = nullptr);
    // The same, opening the scene on `page` (a screen without pages ignores it).
    void TransitionToScene(SceneType sceneType, int page, DataContextPtr dataContext = nullptr);
    // Opens a popup over the scene on top.
    void OpenPopup(SceneType sceneType, DataContextPtr dataContext = nullptr, bool openWithGraze = false,
                   bool triggerTransitionOnFinished = true);
    // Closes the popup on top, or every popup when `all`, back down to the
    // screen beneath. Nothing, with a WARNING, when no popup is open.
    void ClosePopups(bool all);
    void ClosePopup() { ClosePopups(false); }
    void CloseAllPopups() { ClosePopups(true); }
    // Closes the popup on top only when it is still of this type by the
    // time the close runs (behind a running transition and the requests
    // before it): a popup's own close never closes one opened above it.
    // Nothing, with a WARNING, otherwise.
    void ClosePopup(SceneType sceneType);
    // Reloads the scene on top with the new context, or with its own.
    void ReloadScene(DataContextPtr newDataContext, bool checkTriggeredContent = false);
    void ReloadScene(bool checkTriggeredContent);
    // Takes the scene out of the stack so that going back skips it: the top
    // one goes back down to the screen beneath (with the finish when
    // `triggerTransitionOnFinished`), one beneath the top is unloaded at once.
    // Nothing for a type not on the stack; the bottom entry stays, with a
    // WARNING.
    void RemoveSceneFromStack(SceneType sceneType, bool triggerTransitionOnFinished = true);
    // Replaces the core scene at the bottom, under the open popups, without a
    // transition; on an empty stack it becomes the first entry, unshown.
    void ModifyCoreSceneInStack(SceneType sceneType, DataContextPtr dataContext = nullptr);

    // Runs the callback now and answers true when no transition runs; else
    // runs it when the running one ends and answers false.
    bool CheckTransition(Callback callback);
    // Runs the callback now and answers true when no transition runs; else
    // drops it.
    bool CheckNotInTransition(const Callback& callback);

    // Unless content was found: unless `wasRefresh`, TriggerTransitionedTo
    // on each controller of the scene on top; then the tutorial refresh.
    void TriggerTransitionToSceneFinished(bool foundTriggeredContent, bool wasRefresh = false);

protected:
    void Initiated() override;
    void OnDestroyed() override;

private:
    // What a transition's end leads to.
    enum class Finish { NONE, FINISH, CHECK_THEN_FINISH };
    struct Change {
        StackEntry target;
        std::optional<StackEntry> origin;
        // Back down to an entry beneath: the entry closed.
        std::optional<StackEntry> closed;
        std::vector<StackEntry> newStack;
        // Taken out without a transition of their own: unloaded at once.
        std::vector<StackEntry> dropped;
        // Up onto a popup opened over the origin.
        bool goingUp = false;
        Finish finish = Finish::FINISH;
    };

    // Runs `request` now, or after the running request, its transition and
    // the requests queued before it.
    void Request(Callback request);
    void RunQueuedRequests();
    // The close itself, when the request runs.
    void ClosePopupsNow(bool all);
    void StartTransition(Change change);
    // Loads the target's scene when it has a builder and is not loaded yet;
    // the change then waits, holding the queue, until its root registers.
    // False when there is nothing to load.
    bool LoadTargetSceneFirst(const Change& change);
    static engine::Routine AwaitTargetScene(engine::Handle<TransitionManager> self, Change change);
    static engine::Routine TransitionRoutine(engine::Handle<TransitionManager> self,
                                                       engine::Handle<SceneRoot> root,
                                                       engine::Handle<SceneRoot> originRoot,
                                                       bool load, bool loadBefore, bool unloadOrigin,
                                                       SceneType originType, SceneType targetType,
                                                       Finish finish);
    static engine::Routine LoadRoutine(engine::Handle<SceneRoot> root);
    static engine::Routine ReloadRoutine(engine::Handle<TransitionManager> self,
                                                   engine::Handle<SceneRoot> root,
                                                   Finish finish);
    void Reload(DataContextPtr newDataContext, bool checkTriggeredContent);
    void EndTransition(Finish finish, bool wasRefresh);
    void RunFinish(Finish finish, bool wasRefresh);
    void ReplaceStack(std::vector<StackEntry> newStack);
    void DefaultTutorialRefresh();
    static void ForEachController(const std::vector<engine::Handle<DataController>>& controllers,
                                  void (DataController::*trigger)());
    static void CleanUpLocalActions();
    engine::Handle<SceneRoot> RootOf(SceneType sceneType) const;

    std::vector<StackEntry> stack_;
    bool inTransition_ = false;
    bool endingTransition_ = false;
    bool runningRequest_ = false;
    bool tutorialCheckPending_ = false;
    std::vector<Callback> transitionEndCallbacks_;
    std::deque<Callback> queuedRequests_;
    TransitionAnimation transitionAnimation_;
    TriggeredContentCheck triggeredContentCheck_;
    TutorialRefresh tutorialRefresh_;
    std::map<SceneType, ReloadHook> reloadHooks_;
    engine::Signal<> transitionStarted_{"TransitionManager.TransitionStarted"};
};

}  // namespace game::shell::scenes
