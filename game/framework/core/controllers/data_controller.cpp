/*
 * Drives a screen's controller through load, transitions and unload, and ties its requests to the
 * load that started them. A load makes the given recorder current; a request door called meanwhile
 * takes a copy, and Finish brings it back around that request's callback, so chained requests stay
 * on one load. Animations wait for isActive_, tutorial callbacks for their entry's loaded flag.
 * Hooks and callbacks may destroy the controller, so the load, transition and answer paths ask a
 * handle before touching a member again.
 */
#include "game/framework/core/controllers/data_controller.h"

#include <utility>

#include "common/containers/type_name.h"
#include "game/framework/core/controllers/scene_root.h"
#include "engine/loop/frame_loop.h"

namespace game::framework::core::controllers {

DataController::DataController() : dataContext_(std::make_shared<identifiers::DataContext>(true)) {}

void DataController::CheckThread(const char* operation) const {
    Loop().CheckThread(operation);
}

void DataController::SetDataContext(DataContextPtr dataContext) {
    CheckThread("DataController::SetDataContext");
    dataContext_ = dataContext != nullptr ? std::move(dataContext)
                                          : std::make_shared<identifiers::DataContext>();
    // Locks the shared object itself, so a caller that kept its pointer to the context finds it
    // locked as well.
    dataContext_->MarkAsLocked();
}

void DataController::TriggerLoadContent(std::shared_ptr<WaitForRequests> waitForRequests) {
    CheckThread("DataController::TriggerLoadContent");
    // Returns before the clears, so a call that comes too early leaves queued animations and
    // tutorial entries as they were.
    if (!IsSceneRootInitialized()) return;
    queuedAnimations_.clear();
    loadedTutorialObjects_.clear();
    currentRequestRecorder_ = std::move(waitForRequests);
    // The hook may destroy this controller (its object destroyed at once):
    // then no member is touched after it.
    const engine::Handle<DataController> self = Self();
    try {
        LoadContent();
    } catch (...) {
        if (!self.IsEmpty()) currentRequestRecorder_.reset();
        throw;
    }
    if (!self.IsEmpty()) currentRequestRecorder_.reset();
}

void DataController::TriggerUnloadContent() {
    CheckThread("DataController::TriggerUnloadContent");
    if (!IsSceneRootInitialized()) return;
    dataContext_ = std::make_shared<identifiers::DataContext>();
    loadedTutorialObjects_.clear();
}

void DataController::TriggerSceneStateChanged(bool active) {
    CheckThread("DataController::TriggerSceneStateChanged");
    if (active) {
        SceneEnabled();
    } else {
        SceneDisabled();
    }
}

void DataController::TriggerTransitionedTo() {
    CheckThread("DataController::TriggerTransitionedTo");
    const engine::Handle<DataController> self = Self();
    TransitionedTo();
    if (self.IsEmpty()) return;
    // Taken after the hook, so animations the hook queued follow those queued earlier. The local
    // vector keeps the loop valid if an animation destroys the controller or adds to the queue.
    std::vector<std::function<void()>> animations = std::exchange(queuedAnimations_, {});
    // Set before the loop: an animation that itself calls AnimationWrapper has the inner one run
    // at once, not left in the queue until the next transition.
    isActive_ = true;
    for (const auto& animation : animations) animation();
}

void DataController::TriggerTransitionedFrom() {
    CheckThread("DataController::TriggerTransitionedFrom");
    if (!isActive_) return;
    // Cleared first, so an animation wrapped inside TransitionedFrom waits for the next transition
    // to the screen, and no member is touched once the hook has run.
    isActive_ = false;
    TransitionedFrom();
}

void DataController::TriggerTutorialStateRefresh() {
    CheckThread("DataController::TriggerTutorialStateRefresh");
    TutorialStateRefreshed();
}

controllers::SceneRoot* DataController::SceneRoot() {
    if (sceneRoot_.IsEmpty()) sceneRoot_ = GetComponent<controllers::SceneRoot>();
    return sceneRoot_.Get();
}

void DataController::AnimationWrapper(std::function<void()> animationStart) {
    if (!animationStart) return;
    if (isActive_) {
        animationStart();
    } else {
        queuedAnimations_.push_back(std::move(animationStart));
    }
}

void DataController::TutorialObjectLoaded(const identifiers::UniqueIdentifier<>& subState,
                                          engine::SceneObject& loadedObject) {
    LoadedTutorialObject& entry = GetOrCreateLoadedTutorialObject(subState);
    entry.loadedObject = loadedObject;
    entry.loaded = true;
    // The callback leaves the entry before it runs, so it is not called again if it registers an
    // object for the same sub-state itself.
    TutorialObjectCallback callback = std::exchange(entry.checkCallback, {});
    if (callback) callback(entry.loadedObject);
}

void DataController::TutorialObjectLoaded(const identifiers::UniqueIdentifier<>& subState) {
    LoadedTutorialObject& entry = GetOrCreateLoadedTutorialObject(subState);
    entry.loadedObject = TutorialObject();
    entry.loaded = true;
    TutorialObjectCallback callback = std::exchange(entry.checkCallback, {});
    if (callback) callback(entry.loadedObject);
}

void DataController::CheckTutorialObjectLoaded(const identifiers::UniqueIdentifier<>& subState,
                                               TutorialObjectCallback callback) {
    LoadedTutorialObject& entry = GetOrCreateLoadedTutorialObject(subState);
    if (!entry.loaded) {
        entry.checkCallback = std::move(callback);
        return;
    }
    if (callback) callback(entry.loadedObject);
}

DataController::RecordedAnswer DataController::StartRecordedRequest(const char* operation) {
    CheckThread(operation);
    // The doors evaluate this call as an argument, before the request is handed over, so even an
    // answer that comes at once finds its start recorded.
    if (currentRequestRecorder_ != nullptr) currentRequestRecorder_->RequestStarted();
    return RecordedAnswer(currentRequestRecorder_);
}

void DataController::RecordedAnswer::Finish(const engine::Handle<DataController>& controller,
                                            const RequestStatus& outcome,
                                            const std::function<void()>& run) const {
    // Restores the recorder current before, unless the callback destroyed
    // the controller.
    struct Restore {
        const engine::Handle<DataController>& controller;
        std::shared_ptr<WaitForRequests> previous;
        ~Restore() {
            DataController* alive = controller.Get();
            if (alive != nullptr) alive->currentRequestRecorder_ = std::move(previous);
        }
    };
    if (DataController* alive = controller.Get()) {
        // With recorder X current and an answer belonging to load L, the callback sees L; leaving
        // the block puts X back before the finish below is recorded. In the catch the order is
        // reversed: the finish is recorded first, and X returns as the error leaves.
        Restore restore{controller, std::exchange(alive->currentRequestRecorder_, recorder_)};
        try {
            run();
        } catch (...) {
            // The request has still finished: the load wait does not hang on
            // it, and the error goes on to the callback queue.
            if (recorder_ != nullptr) recorder_->RequestFinished(outcome);
            throw;
        }
    }
    if (recorder_ != nullptr) recorder_->RequestFinished(outcome);
}

std::shared_ptr<requests::RequestGroup> DataController::ActiveRequestGroup() {
    if (activeRequestGroup_ != nullptr) return activeRequestGroup_;
    activeRequestGroup_ =
        requests::RequestGroup::Create(common::containers::TypeFullName(typeid(*this)));
    // A copy for the two lambdas: a group read in LoadContent and started after it returned still
    // counts on that load, though the member is null by then.
    std::shared_ptr<WaitForRequests> recorder = currentRequestRecorder_;
    activeRequestGroup_->OnStarted = [self = Self(), recorder] {
        if (DataController* controller = self.Get()) controller->activeRequestGroup_.reset();
        if (recorder != nullptr) recorder->RequestStarted();
    };
    activeRequestGroup_->OnFinished = [recorder](RequestStatus status) {
        if (recorder != nullptr) recorder->RequestFinished(status);
    };
    return activeRequestGroup_;
}

bool DataController::IsSceneRootInitialized() const {
    const controllers::SceneRoot* root = GetComponent<controllers::SceneRoot>();
    return root != nullptr && root->IsInitialized();
}

DataController::LoadedTutorialObject& DataController::GetOrCreateLoadedTutorialObject(
    const identifiers::UniqueIdentifier<>& subState) {
    // A new entry has loaded false and no callback, so a check and a registration may come in
    // either order and meet in the same entry.
    return loadedTutorialObjects_[subState];
}

}  // namespace game::framework::core::controllers
