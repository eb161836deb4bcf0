/*
 * Keeps the stack of open screens and carries out each change to it as a queued request. The
 * public open, close, reload and remove calls wrap their work in a lambda that Request queues, so
 * the stack is read when the request runs and not when it was made. Most requests build a Change
 * holding the new stack, the target and what is left behind, and give it to StartTransition, which
 * swaps the stack first and then starts a routine that loads, slides and unloads. That routine
 * ends in EndTransition, which runs the waiting callbacks, then the finish, then the queue again.
 * The flags inTransition_, endingTransition_ and runningRequest_ hold the queue back, so a path
 * that sets one must also clear it.
 */
#include "game/shell/scenes/transition_manager.h"

#include <exception>
#include <string>
#include <memory>
#include <utility>

#include "common/logging/logger.h"
#include "engine/scene/engine.h"
#include "game/framework/core/controllers/wait_for_requests.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/services/login/login_manager.h"
#include "game/services/network/network_manager.h"

namespace game::shell::scenes {

namespace {

using common::logging::Logger;
using framework::core::identifiers::DataContextIdentifiers;
using engine::Handle;
using engine::Routine;

// Clears a flag when its scope ends, also by an error.
struct ClearedOnExit {
    bool& flag;
    ~ClearedOnExit() { flag = false; }
};

// Stands in when no animation is bound. The one wait means that a transition which gets as far as
// its slide does not end inside the call that started it.
Routine NextFrameSlide() {
    co_await engine::NextFrame{};
}

}  // namespace

// Goes by the type and not by the place in the stack: a core scene pushed through OpenPopup still
// counts as core, which decides how Reload treats it.
bool TransitionManager::StackEntry::IsPopup() const {
    return !IsCoreScene(sceneType);
}

bool TransitionManager::IsCoreScene(SceneType sceneType) {
    return framework::core::scene_type::IsCoreScene(sceneType);
}

void TransitionManager::Initiated() {
    // Tells the network manager the present state. A false given here turns true in ReplaceStack,
    // when the first entry arrives.
    if (const auto network = services::network::NetworkManager::Instance()) {
        network->SetTransitionStackReady(!stack_.empty());
    }
    // Captures nothing and looks the instance up when it runs, so the step stays valid when the
    // manager that bound it has been replaced. The test is on the bottom of the stack: with LOGIN
    // there and a popup above it, a logout changes nothing.
    services::login::LoginManager::SetLogoutScreenStep([](bool forced) {
        const auto self = Instance();
        if (!self || self->CoreSceneType() == SceneType::LOGIN) return;
        auto context = std::make_shared<framework::core::identifiers::DataContext>();
        context->Add(DataContextIdentifiers::Login::RETRY_LOGIN_ON_LOADED(), forced);
        self->TransitionToScene(SceneType::LOGIN, std::move(context));
    });
}

void TransitionManager::OnDestroyed() {
    // The instance is already unregistered here; a destroyed duplicate leaves
    // the live instance's step bound.
    if (Instance().IsEmpty()) services::login::LoginManager::SetLogoutScreenStep({});
    SceneSingleton::OnDestroyed();
}

void TransitionManager::SetTransitionAnimation(TransitionAnimation animation) {
    transitionAnimation_ = std::move(animation);
}

void TransitionManager::SetTriggeredContentCheck(TriggeredContentCheck check) {
    triggeredContentCheck_ = std::move(check);
}

void TransitionManager::SetTutorialRefresh(TutorialRefresh refresh) {
    tutorialRefresh_ = std::move(refresh);
}

void TransitionManager::SetReloadHook(SceneType sceneType, ReloadHook hook) {
    if (hook) {
        reloadHooks_[sceneType] = std::move(hook);
    } else {
        reloadHooks_.erase(sceneType);
    }
}

// TEMPLATE doubles as the answer for an empty stack, so code that must tell the two apart tests
// stack_.empty() as well, as TransitionToScene does.
SceneType TransitionManager::CurrentSceneType() const {
    return stack_.empty() ? SceneType::TEMPLATE : stack_.back().sceneType;
}

SceneType TransitionManager::CoreSceneType() const {
    return stack_.empty() ? SceneType::TEMPLATE : stack_.front().sceneType;
}

// Gives an empty handle both without a scene handling manager and without a registered root, so
// callers test the result. The lookup is by type alone: two entries of one type share one root,
// which is why roots are compared before an unload.
Handle<SceneRoot> TransitionManager::RootOf(SceneType sceneType) const {
    const auto handling = SceneHandlingManager::Instance();
    return handling ? handling->GetSceneRoot(sceneType) : Handle<SceneRoot>();
}

void TransitionManager::CleanUpLocalActions() {
    if (const auto events = framework::core::app_events::EventManager::Instance()) events->CleanUpLocalActions();
}

void TransitionManager::ForEachController(const std::vector<Handle<DataController>>& controllers,
                                          void (DataController::*trigger)()) {
    // A copy: a trigger may change the scene's controllers.
    const std::vector<Handle<DataController>> snapshot = controllers;
    for (const auto& controller : snapshot) {
        // The handle is resolved right before its call, since an earlier trigger in the same round
        // may have destroyed this controller.
        if (DataController* live = controller.Get()) (live->*trigger)();
    }
}

// Goes through the queue even when nothing runs, which keeps the requests in order. When the
// manager is idle the request runs before this returns, so the caller may already see the changed
// stack.
void TransitionManager::Request(Callback request) {
    queuedRequests_.push_back(std::move(request));
    RunQueuedRequests();
}

// A request made from inside a running one re-enters here, finds runningRequest_ set and returns
// at once; the outer loop then picks it up. When a request starts a transition, inTransition_
// stops the loop, and EndTransition resumes it.
void TransitionManager::RunQueuedRequests() {
    // One at a time: a request made while another one takes its own steps
    // (an event or a hook it raises) waits for it too.
    while (!runningRequest_ && !inTransition_ && !endingTransition_ && !queuedRequests_.empty()) {
        // Taken off the queue before it runs, so a request that throws is not run a second time.
        Callback request = std::move(queuedRequests_.front());
        queuedRequests_.pop_front();
        runningRequest_ = true;
        // Scoped to the loop body, so the flag is down again before the loop condition reads it.
        // Cleared any later, it would end the loop after one request.
        const ClearedOnExit running{runningRequest_};
        request();
    }
}

void TransitionManager::TransitionToScene(SceneType sceneType, DataContextPtr dataContext) {
    TransitionToScene(sceneType, SceneRoot::NO_PAGE, std::move(dataContext));
}

void TransitionManager::TransitionToScene(SceneType sceneType, int page, DataContextPtr dataContext) {
    Request([this, sceneType, page, dataContext = std::move(dataContext)] {
        // Tested when the request runs: of two queued calls for the same scene, the second finds
        // it on top and does nothing. A core scene that lies under a popup is not on top, so
        // asking for it does start a transition.
        if (!stack_.empty() && CurrentSceneType() == sceneType) return;
        Change change;
        change.target = StackEntry{sceneType, dataContext};
        change.target.page = page;
        if (!stack_.empty()) {
            change.origin = stack_.back();
            // All but the top entry. The top one is the origin, which has to stay up during the
            // slide and is unloaded after it.
            change.dropped.assign(stack_.begin(), stack_.end() - 1);
        }
        change.newStack = {change.target};
        change.finish = Finish::CHECK_THEN_FINISH;
        StartTransition(std::move(change));
    });
}

void TransitionManager::OpenPopup(SceneType sceneType, DataContextPtr dataContext, bool openWithGraze,
                                  bool triggerTransitionOnFinished) {
    Request([this, sceneType, dataContext = std::move(dataContext), openWithGraze, triggerTransitionOnFinished] {
        Change change;
        change.target = StackEntry{sceneType, dataContext, openWithGraze, triggerTransitionOnFinished};
        // On an empty stack the origin stays unset and the popup becomes the bottom entry; the
        // animation then gets TEMPLATE as its origin.
        if (!stack_.empty()) change.origin = stack_.back();
        change.newStack = stack_;
        change.newStack.push_back(change.target);
        change.goingUp = true;
        // With NONE neither TriggerTransitionedTo nor the tutorial refresh follows the opening.
        // The callbacks waiting for the transition's end still run.
        change.finish = triggerTransitionOnFinished ? Finish::FINISH : Finish::NONE;
        StartTransition(std::move(change));
    });
}

void TransitionManager::ClosePopups(bool all) {
    Request([this, all] { ClosePopupsNow(all); });
}

void TransitionManager::ClosePopup(SceneType sceneType) {
    Request([this, sceneType] {
        if (stack_.size() < 2 || stack_.back().sceneType != sceneType) {
            Logger::LogWarning("Transition Manager - {0} is not the popup on top: not closed",
                               framework::core::scene_type::SceneName(sceneType));
            return;
        }
        ClosePopupsNow(false);
    });
}

// Called from inside a running request, so it acts directly and does not queue again. The bottom
// entry survives in both cases. With the stack [C, P1, P2], `all` gives keep = 1: the new stack is
// [C], P2 is closed and P1 dropped. Without `all`, keep = 2: the new stack is [C, P1], P2 is
// closed and nothing is dropped.
void TransitionManager::ClosePopupsNow(bool all) {
    if (stack_.size() < 2) {
        Logger::LogWarning("Transition Manager - No popup open to close");
        return;
    }
    Change change;
    change.origin = stack_.back();
    // The same entry as the origin, but setting it marks the way back down: StartTransition weighs
    // whether the target needs loading again only when `closed` is set.
    change.closed = stack_.back();
    const std::size_t keep = all ? 1 : stack_.size() - 1;
    change.newStack.assign(stack_.begin(), stack_.begin() + static_cast<std::ptrdiff_t>(keep));
    change.target = change.newStack.back();
    change.dropped.assign(stack_.begin() + static_cast<std::ptrdiff_t>(keep), stack_.end() - 1);
    const auto closedRoot = RootOf(change.closed->sceneType);
    const bool check = all || (closedRoot && closedRoot->checkTriggeredContentOnClose);
    change.finish = check ? Finish::CHECK_THEN_FINISH : Finish::FINISH;
    StartTransition(std::move(change));
}

void TransitionManager::RemoveSceneFromStack(SceneType sceneType, bool triggerTransitionOnFinished) {
    Request([this, sceneType, triggerTransitionOnFinished] {
        // Searches from the top down, with index one past the entry looked at, so 0 means not
        // found. With [C, P, Q] and type P it stops at 2, and the decrement below makes that 1,
        // the place of P. When a type is on the stack twice, the upper entry is the one removed.
        std::size_t index = stack_.size();
        while (index > 0 && stack_[index - 1].sceneType != sceneType) --index;
        if (index == 0) return;
        --index;
        if (index == 0) {
            Logger::LogWarning("Transition Manager - The bottom of the stack stays: {0}", framework::core::scene_type::SceneName(sceneType));
            return;
        }
        if (index + 1 < stack_.size()) {
            // Beneath the top: out without a transition of its own.
            CleanUpLocalActions();
            const StackEntry removed = stack_[index];
            std::vector<StackEntry> newStack = stack_;
            newStack.erase(newStack.begin() + static_cast<std::ptrdiff_t>(index));
            ReplaceStack(std::move(newStack));
            const auto root = RootOf(removed.sceneType);
            // An entry of the same type on top shares this root, and unloading it would take away
            // the screen being shown. This way out raises no TransitionStarted and runs no finish,
            // because the top scene does not change.
            if (root && root != RootOf(CurrentSceneType())) root->UnloadScene(true);
            return;
        }
        Change change;
        change.origin = stack_.back();
        change.closed = stack_.back();
        change.newStack.assign(stack_.begin(), stack_.end() - 1);
        change.target = change.newStack.back();
        // Unlike ClosePopupsNow, this does not ask the closed root about triggered content: the
        // check never runs after a removal.
        change.finish = triggerTransitionOnFinished ? Finish::FINISH : Finish::NONE;
        StartTransition(std::move(change));
    });
}

void TransitionManager::ModifyCoreSceneInStack(SceneType sceneType, DataContextPtr dataContext) {
    Request([this, sceneType, dataContext = std::move(dataContext)] {
        std::vector<StackEntry> newStack = stack_;
        if (newStack.empty()) {
            newStack.push_back(StackEntry{sceneType, dataContext});
            ReplaceStack(std::move(newStack));
            return;
        }
        const StackEntry old = newStack.front();
        newStack.front() = StackEntry{sceneType, dataContext};
        ReplaceStack(std::move(newStack));
        // The old core scene is hidden under the popups: it goes now. The
        // new one loads when the popups close.
        const auto oldRoot = RootOf(old.sceneType);
        // The comparisons spare a root that the new bottom entry or the top entry still uses. The
        // new context is only stored in the entry here; StartTransition hands it to the root when
        // the popups close, and loads the scene because it is not shown yet.
        if (stack_.size() > 1 && oldRoot && oldRoot != RootOf(sceneType) && oldRoot != RootOf(CurrentSceneType())) {
            oldRoot->UnloadScene(true);
        }
    });
}

void TransitionManager::ReloadScene(DataContextPtr newDataContext, bool checkTriggeredContent) {
    Request([this, newDataContext = std::move(newDataContext), checkTriggeredContent] {
        Reload(newDataContext, checkTriggeredContent);
    });
}

void TransitionManager::ReloadScene(bool checkTriggeredContent) {
    Request([this, checkTriggeredContent] {
        // The context is read when the request runs, so it belongs to the scene on top by then,
        // which may differ from the one on top at the call.
        Reload(stack_.empty() ? nullptr : stack_.back().dataContext, checkTriggeredContent);
    });
}

// Reloads a core scene through a routine that holds the queue until the load is done, but a popup
// in place within this call. An unregistered root ends the reload before the hook or the signal,
// so neither fires for a reload that cannot happen.
void TransitionManager::Reload(DataContextPtr newDataContext, bool checkTriggeredContent) {
    if (stack_.empty()) {
        Logger::LogWarning("Transition Manager - No scene open to reload");
        return;
    }
    const auto root = RootOf(stack_.back().sceneType);
    if (!root) {
        Logger::LogError("Transition Manager - No scene registered for {0}", framework::core::scene_type::SceneName(stack_.back().sceneType));
        return;
    }
    if (const auto hook = reloadHooks_.find(stack_.back().sceneType); hook != reloadHooks_.end()) {
        // A copy: the hook may rebind itself.
        const ReloadHook run = hook->second;
        run();
    }
    CleanUpLocalActions();
    transitionStarted_.Raise();
    const Finish finish = checkTriggeredContent ? Finish::CHECK_THEN_FINISH : Finish::FINISH;
    // The reference stays valid to the end: this runs inside a request, so stack changes asked for
    // by the hook, the signal or the load queue up behind it and do not replace stack_.
    StackEntry& top = stack_.back();
    if (!top.IsPopup()) {
        top = StackEntry{top.sceneType, newDataContext, top.openWithGraze, top.triggerTransitionOnFinished, top.page};
        root->SetDataContext(newDataContext);
        // Set before the routine starts, because a load without a wait can end inside
        // StartRoutine. EndTransition would then clear the flag first, and setting it afterwards
        // would block the queue for good.
        inTransition_ = true;
        StartRoutine(ReloadRoutine(Handle<TransitionManager>(*this), root, finish));
        return;
    }
    top.dataContext = newDataContext;
    root->SetDataContext(newDataContext);
    root->LoadScene(true);
    // Passes false for the refresh, so a reloaded popup's controllers get TriggerTransitionedTo
    // again, whereas ReloadRoutine passes true and a reloaded core scene's do not.
    RunFinish(finish, false);
}

// Holds handles and not pointers, since the manager or the scene may go while the load is awaited.
// If the root is gone or the load throws, the transition still ends, which releases the queue.
Routine TransitionManager::ReloadRoutine(Handle<TransitionManager> self, Handle<SceneRoot> root, Finish finish) {
    try {
        if (SceneRoot* live = root.Get()) {
            Routine load = live->LoadScene(true, std::make_shared<framework::core::controllers::WaitForRequests>(), true);
            co_await load;
        }
    } catch (const std::exception& error) {
        Logger::LogException(error, "Transition Manager - Reload");
    }
    if (TransitionManager* live = self.Get()) live->EndTransition(finish, true);
}

// Reached only when the target has no registered root. True means that AwaitTargetScene has taken
// a copy of the change and the caller must stop; false leaves the error to the caller.
bool TransitionManager::LoadTargetSceneFirst(const Change& change) {
    engine::Engine& engine = Object().GetEngine();
    const std::string name(framework::core::scene_type::SceneName(change.target.sceneType));
    // A scene that is already there is not loaded a second time; the routine below just waits for
    // its root.
    if (engine.FindScene(name) == nullptr) {
        try {
            engine.LoadSceneAdditive(name);
        } catch (const std::exception&) {
            return false;  // no builder for it
        }
    }
    inTransition_ = true;
    StartRoutine(AwaitTargetScene(Handle<TransitionManager>(*this), change));
    return true;
}

Routine TransitionManager::AwaitTargetScene(Handle<TransitionManager> self, Change change) {
    const SceneType target = change.target.sceneType;
    // A scene whose root never registers must not hold the stack for ever.
    int frames = 0;
    // The count goes up only on checks where the manager lives and the root is still missing. With
    // a limit of 600, the 600th such check still waits and the 601st gives up. The counter is
    // captured by reference, which works because it lives in the routine's own frame across the
    // wait.
    engine::WaitUntil registered([self, target, &frames] {
        const TransitionManager* live = self.Get();
        return live == nullptr || live->RootOf(target) || ++frames > SCENE_LOAD_FRAMES;
    });
    co_await registered;
    TransitionManager* live = self.Get();
    if (live == nullptr) co_return;
    // Ends the wait's hold on the queue. StartTransition sets the flag again for the transition
    // proper; when no root came, it has to stay down.
    live->inTransition_ = false;
    if (live->RootOf(target)) {
        live->StartTransition(std::move(change));
    } else {
        Logger::LogError("Transition Manager - No scene registered for {0}", framework::core::scene_type::SceneName(target));
    }
    // Returns at once if the change above is now in transition, since EndTransition will drain the
    // queue. When the scene never registered, this call is what lets the requests behind it go on.
    live->RunQueuedRequests();
}

// Swaps the stack before anything is loaded, so during the load and the slide Stack() and
// CurrentSceneType() already describe the target. The change waits in LoadTargetSceneFirst if the
// target has no root yet, and comes back here once it has.
void TransitionManager::StartTransition(Change change) {
    const auto root = RootOf(change.target.sceneType);
    if (!root && LoadTargetSceneFirst(change)) return;
    if (!root) {
        Logger::LogError("Transition Manager - No scene registered for {0}", framework::core::scene_type::SceneName(change.target.sceneType));
        return;
    }
    CleanUpLocalActions();
    transitionStarted_.Raise();
    const auto originRoot = change.origin ? RootOf(change.origin->sceneType) : Handle<SceneRoot>();
    ReplaceStack(std::move(change.newStack));
    for (const StackEntry& dropped : change.dropped) {
        const auto droppedRoot = RootOf(dropped.sceneType);
        // Going from [A, P1, P2] to A drops A and P1 with P2 as the origin. A is the target's root
        // and stays, P1 is unloaded here, and P2 goes after the slide.
        if (droppedRoot && droppedRoot != root && droppedRoot != originRoot) droppedRoot->UnloadScene(true);
    }

    bool load = true;
    // Without a closed entry, or when the scene beneath is no longer shown, `load` stays true and
    // the target is loaded.
    if (change.closed && root->IsShown()) {
        // Back down to a scene still shown: loaded again only when the closed
        // screen asks for it, through its context or else its root.
        bool ensureLoad = false;
        const auto& closedContext = change.closed->dataContext;
        // The context wins whenever it holds the key: a false there skips the load even if the
        // closed root's own flag is true.
        if (closedContext == nullptr ||
            !closedContext->TryGet(DataContextIdentifiers::SceneOverrideIdentifiers::ENSURE_LOAD_CONTENT_ON_CLOSE(),
                                   ensureLoad)) {
            const auto closedRoot = RootOf(change.closed->sceneType);
            ensureLoad = closedRoot && closedRoot->ensureLoadContentOnClose;
        }
        load = ensureLoad;
    }
    // Worked out once and passed by value. LoadRoutine can clear the first-time flag, and asking
    // again after the slide could then load the scene a second time.
    const bool loadBefore = root->NeedsFirstTimeLoad() || !root->loadDataAfterTransition;
    // The root's wish to keep the scene under it counts only on the way up. Closing that same
    // popup later has goingUp false, so the popup itself is unloaded.
    const bool unloadOrigin =
        originRoot && originRoot != root && !(change.goingUp && root->keepSceneUnderActive);

    // Taken from the stack entry and set before the load, so going back down gives a scene the
    // context and page its entry holds, not those of a later use of the same root.
    root->openWithGraze = change.target.openWithGraze;
    root->openOnPage = change.target.page;
    root->SetDataContext(change.target.dataContext);
    // Has to come before CheckTransition as well as StartRoutine: with the flag down,
    // CheckTransition would run the callback at once, and the scene left behind would hear of the
    // change before the slide.
    inTransition_ = true;
    // Queued before the routine starts: a routine without a wait ends
    // inside StartRoutine, and its end must reach the scene left behind.
    if (originRoot && originRoot != root) {
        // The controllers are collected now because the origin may be unloaded by the time the
        // callback runs; ForEachController skips those destroyed since.
        CheckTransition([controllers = originRoot->DataControllers()] {
            ForEachController(controllers, &DataController::TriggerTransitionedFrom);
        });
    }
    StartRoutine(TransitionRoutine(Handle<TransitionManager>(*this), root, originRoot, load, loadBefore,
                                   unloadOrigin, change.origin ? change.origin->sceneType : SceneType::TEMPLATE,
                                   change.target.sceneType, change.finish));
}

// The caller awaits this routine in both cases, but only a scene with loadStallsTransition makes
// it wait for its requests. Otherwise the load is set going and the transition moves on.
Routine TransitionManager::LoadRoutine(Handle<SceneRoot> root) {
    SceneRoot* live = root.Get();
    if (live == nullptr) co_return;
    if (live->loadStallsTransition) {
        Routine load = live->LoadScene(true, std::make_shared<framework::core::controllers::WaitForRequests>(), true);
        co_await load;
    } else {
        live->LoadScene(true);
        // A controller's load may have destroyed the scene.
        if (SceneRoot* loaded = root.Get()) loaded->SetNeedsFirstTimeLoad(false);
    }
}

Routine TransitionManager::TransitionRoutine(Handle<TransitionManager> self, Handle<SceneRoot> root,
                                             Handle<SceneRoot> originRoot, bool load, bool loadBefore,
                                             bool unloadOrigin, SceneType originType, SceneType targetType,
                                             Finish finish) {
    try {
        if (load && loadBefore) co_await LoadRoutine(root);
        Routine slide = self->transitionAnimation_ ? self->transitionAnimation_(originType, targetType)
                                                   : NextFrameSlide();
        // An animation may return an empty routine, which means no slide; the transition then goes
        // straight on.
        if (!slide.IsEmpty()) co_await slide;
        if (load && !loadBefore) co_await LoadRoutine(root);
        if (SceneRoot* origin = originRoot.Get(); origin != nullptr && unloadOrigin) origin->UnloadScene(true);
    } catch (const std::exception& error) {
        // A failed step must not leave the stack locked in a transition.
        Logger::LogException(error, "Transition Manager - Transition");
    }
    if (TransitionManager* live = self.Get()) live->EndTransition(finish, false);
}

// The flag falls first, so a CheckTransition made by an end callback runs its callback at once and
// is not put off to the next transition. Requests are still held, by endingTransition_.
void TransitionManager::EndTransition(Finish finish, bool wasRefresh) {
    inTransition_ = false;
    // Requests made by the end callbacks or the finish wait until the
    // finish has reached the scene this transition opened.
    {
        endingTransition_ = true;
        const ClearedOnExit ending{endingTransition_};
        // Moves the list out and leaves the member empty, so each callback runs for one transition
        // and the list being walked cannot change.
        std::vector<Callback> callbacks = std::exchange(transitionEndCallbacks_, {});
        for (const Callback& callback : callbacks) callback();
        RunFinish(finish, wasRefresh);
    }
    // Stands outside the block because the guard must have cleared endingTransition_ by now;
    // inside it, the queue would not move.
    RunQueuedRequests();
}

void TransitionManager::RunFinish(Finish finish, bool wasRefresh) {
    switch (finish) {
        case Finish::NONE:
            return;
        case Finish::FINISH:
            TriggerTransitionToSceneFinished(false, wasRefresh);
            return;
        case Finish::CHECK_THEN_FINISH: {
            // The check may answer long after this call, so the callback holds a handle and does
            // nothing once the manager is gone. The controllers are then those current at the
            // answer.
            auto finished = [self = Handle<TransitionManager>(*this), wasRefresh](bool foundTriggeredContent) {
                if (TransitionManager* live = self.Get()) {
                    live->TriggerTransitionToSceneFinished(foundTriggeredContent, wasRefresh);
                }
            };
            if (triggeredContentCheck_) {
                triggeredContentCheck_(std::move(finished));
            } else {
                finished(false);
            }
            return;
        }
    }
}

// Assigns the stack before telling anyone, so listeners that ask for it see the new one. Going
// from [A, P] to [B] raises the core-scene event with B, while opening or closing a popup over A
// raises none. An empty stack counts as TEMPLATE, so a first entry of another type raises it too.
// No caller passes an empty stack, so readiness is not withdrawn here.
void TransitionManager::ReplaceStack(std::vector<StackEntry> newStack) {
    const bool wasEmpty = stack_.empty();
    const SceneType oldCore = CoreSceneType();
    stack_ = std::move(newStack);
    if (wasEmpty && !stack_.empty()) {
        if (const auto network = services::network::NetworkManager::Instance()) {
            network->SetTransitionStackReady(true);
        }
    }
    if (!stack_.empty() && CoreSceneType() != oldCore) {
        if (const auto events = framework::core::app_events::EventManager::Instance()) events->OnCoreSceneChanged.Trigger(CoreSceneType());
    }
}

// An empty callback is allowed and turns the call into a plain question.
bool TransitionManager::CheckTransition(Callback callback) {
    if (!inTransition_) {
        if (callback) callback();
        return true;
    }
    if (callback) transitionEndCallbacks_.push_back(std::move(callback));
    return false;
}

bool TransitionManager::CheckNotInTransition(const Callback& callback) {
    if (inTransition_) return false;
    if (callback) callback();
    return true;
}

void TransitionManager::TriggerTransitionToSceneFinished(bool foundTriggeredContent, bool wasRefresh) {
    if (foundTriggeredContent) return;
    const auto handling = SceneHandlingManager::Instance();
    if (!wasRefresh && handling) {
        ForEachController(handling->GetCurrentDataControllers(), &DataController::TriggerTransitionedTo);
    }
    // A bound refresh replaces the default whole, including its wait for the transition's end and
    // the OnTutorialRefresh event.
    if (tutorialRefresh_) {
        tutorialRefresh_();
    } else {
        DefaultTutorialRefresh();
    }
}

// Merges calls made during one transition: the first sets the flag and leaves a callback, a second
// finds the flag set and returns, and the end brings a single round. With no transition running,
// the round takes place inside this call.
void TransitionManager::DefaultTutorialRefresh() {
    if (tutorialCheckPending_) return;
    tutorialCheckPending_ = true;
    CheckTransition([self = Handle<TransitionManager>(*this)] {
        TransitionManager* live = self.Get();
        if (live == nullptr) return;
        // Cleared before the triggers, so a refresh that one of them asks for gets a round of its
        // own and is not swallowed.
        live->tutorialCheckPending_ = false;
        if (const auto handling = SceneHandlingManager::Instance()) {
            ForEachController(handling->GetCurrentDataControllers(), &DataController::TriggerTutorialStateRefresh);
        }
        if (const auto events = framework::core::app_events::EventManager::Instance()) events->OnTutorialRefresh.Trigger();
    });
}

}  // namespace game::shell::scenes
