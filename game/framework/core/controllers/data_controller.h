#pragma once
// DataController: the base of every screen controller. A controller is a
// component on the root object of a screen scene, beside that scene's
// SceneRoot, which addresses its controllers in component order. The shell
// drives it through SetDataContext and six public triggers, which call the
// protected hooks a concrete controller overrides:
//
//   trigger                           hook
//   SetDataContext(context)           (stores the screen's parameters)
//   TriggerLoadContent(recorder)      LoadContent, with the recorder current
//   TriggerUnloadContent()            (forgets parameters and tutorial objects)
//   TriggerSceneStateChanged(active)  SceneEnabled / SceneDisabled
//   TriggerTransitionedTo()           TransitionedTo, then the queued animations
//   TriggerTransitionedFrom()         TransitionedFrom, when transitioned to
//   TriggerTutorialStateRefresh()     TutorialStateRefreshed
//
// Until its scene root is initialised (the scene handling manager registers
// the loaded scene first), TriggerLoadContent and TriggerUnloadContent do
// nothing. Opening a screen whose load stalls the transition runs, on each
// of its controllers: SetDataContext, TriggerLoadContent (then the wait),
// TriggerSceneStateChanged(true); after the slide the screen left behind
// gets TriggerSceneStateChanged(false), TriggerUnloadContent and, once the
// transition has ended, TriggerTransitionedFrom; last the new screen gets
// TriggerTransitionedTo and TriggerTutorialStateRefresh. When the load does
// not stall the transition, TriggerSceneStateChanged(true) comes first.
//
// The request doors take the data-layer request function first, then the
// callback, the tolerated codes (DataRequest only) and the request's
// parameters last, as the managers' doors do (see
// game/framework/core/requests/request_function.h):
//   DataRequest(&ShopRequests::RequestGetLinkedAccount,
//               [this](std::string account) { ... }, {RequestStatusCode::NotFound});
// A door called while a recorder is current (during LoadContent, or inside
// the callback of a request started so) counts one started request on it
// and records the answer as finished: SUCCESS when DataRequest's status
// policy accepts the status (also a tolerated failure) and for every answer
// of UnhandledDataRequest, else the refused status. The callback runs with
// that recorder current, so the requests it starts count on the same load
// before the outer one is recorded as finished; afterwards the recorder
// current before is back. The answer holds a checked handle to the
// controller: once the controller is gone, the policy still runs and the
// recorder still records the finish, the callback does not.
//
// ActiveRequestGroup batches requests in a request group that counts as one
// request on the recorder current when the group was first read, whenever
// it is started, and records the status the group finishes with. Starting
// it makes the controller forget it, so the next read gives a new group; a
// group read but never started stays for the next reader.
//
// Concrete controllers fetch their data in LoadContent, subscribe to events
// in SceneEnabled and unsubscribe in SceneDisabled, start entry animations in
// TransitionedTo (through AnimationWrapper) and point tutorial steps at their
// objects in TutorialStateRefreshed.
//
// Main thread only, without locks; the triggers refuse other threads in
// debug and sanitizer builds.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/framework/core/controllers/wait_for_requests.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/unique_identifier.h"
#include "game/framework/core/requests/request_function.h"
#include "game/framework/core/requests/request_group.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace game::framework::core::controllers {

class SceneRoot;

class DataController : public engine::Component {
public:
    using DataContextPtr = std::shared_ptr<identifiers::DataContext>;
    using TutorialObject = engine::Handle<engine::SceneObject>;
    using TutorialObjectCallback = std::function<void(TutorialObject)>;
    using Exceptions = std::vector<network::core::status::RequestStatusCode>;

    ~DataController() override = default;

    // The request doors (see the top). A callback may be empty.
    template <class F, class... P>
    void DataRequest(F request, requests::ResultsCallback<F> callback, Exceptions exceptions,
                     P... parameters) {
        requests::StartHandledRequest(Self(), request, std::move(callback), std::move(exceptions),
                                      StartRecordedRequest("DataController::DataRequest"),
                                      parameters...);
    }
    template <class F, class... P>
    void UnhandledDataRequest(F request, requests::StatusCallback<F> callback, P... parameters) {
        requests::StartUnhandledRequest(Self(), request, std::move(callback),
                                        StartRecordedRequest("DataController::UnhandledDataRequest"),
                                        parameters...);
    }

    // Stores `dataContext`, or a new empty one for none, and marks it locked.
    void SetDataContext(DataContextPtr dataContext);
    // Runs LoadContent with `waitForRequests` (none is allowed) as the
    // current recorder, after dropping the queued animations and the tutorial
    // objects. The recorder is current only while LoadContent runs, also when
    // it throws; the error reaches the caller.
    void TriggerLoadContent(std::shared_ptr<WaitForRequests> waitForRequests);
    // Replaces the parameters by a new empty context (not locked) and forgets
    // the tutorial objects; queued animations stay.
    void TriggerUnloadContent();
    void TriggerSceneStateChanged(bool active);
    // TransitionedTo, then the screen counts as active and the animations
    // queued until now run in order. A second call runs TransitionedTo again.
    void TriggerTransitionedTo();
    // When the screen is active: inactive again, then TransitionedFrom.
    void TriggerTransitionedFrom();
    void TriggerTutorialStateRefresh();

protected:
    DataController();

    // The hooks, in slot order.
    virtual void TutorialStateRefreshed() {}
    virtual void LoadContent() = 0;
    virtual void TransitionedTo() {}
    virtual void TransitionedFrom() {}
    virtual void SceneEnabled() {}
    virtual void SceneDisabled() {}

    // The screen's parameters; a new controller holds an empty locked one.
    const DataContextPtr& DataContext() const noexcept { return dataContext_; }
    DataContextPtr& DataContext() noexcept { return dataContext_; }

    // The SceneRoot on this controller's object (null when there is none),
    // looked up on first use and again once the one found is destroyed.
    controllers::SceneRoot* SceneRoot();

    // The recorder that requests started now are counted on; none outside a
    // load.
    const std::shared_ptr<WaitForRequests>& CurrentRequestRecorder() const noexcept {
        return currentRequestRecorder_;
    }

    // Runs `animationStart` at once when the screen is active, else queues it
    // until TriggerTransitionedTo. An empty callback does nothing.
    void AnimationWrapper(std::function<void()> animationStart);

    // Registers `loadedObject` for the tutorial sub-state (replacing an object
    // registered before) and calls the callback waiting for it, if any.
    void TutorialObjectLoaded(const identifiers::UniqueIdentifier<>& subState,
                              engine::SceneObject& loadedObject);
    // The same with no object: the sub-state's waiting callback gets an
    // empty handle.
    void TutorialObjectLoaded(const identifiers::UniqueIdentifier<>& subState);
    // Calls back with the sub-state's object at once when it is registered,
    // else when it is; a later check replaces a waiting callback. Waiting
    // callbacks are dropped by the next load or unload. The object comes as a
    // checked handle: it may have been destroyed since it was registered.
    void CheckTutorialObjectLoaded(const identifiers::UniqueIdentifier<>& subState,
                                   TutorialObjectCallback callback);

    // No effect; controllers call it after rebuilding a list of widgets.
    void TriggerHierarchyRefresh() {}

    // The controller's request group, created on the first read after a
    // start (see the top).
    std::shared_ptr<requests::RequestGroup> ActiveRequestGroup();
    std::shared_ptr<requests::RequestGroup> GetActiveRequestGroup() { return ActiveRequestGroup(); }

private:
    // The answer path of one door call: the recorder current at the call.
    class RecordedAnswer {
    public:
        explicit RecordedAnswer(std::shared_ptr<WaitForRequests> recorder)
            : recorder_(std::move(recorder)) {}
        template <class Run>
        void operator()(const engine::Handle<DataController>& controller,
                        const network::core::status::RequestStatus& outcome, Run&& run) const {
            Finish(controller, outcome, std::function<void()>(std::forward<Run>(run)));
        }

    private:
        // Runs `run` with the recorder current while the controller lives,
        // then records `outcome` on the recorder.
        void Finish(const engine::Handle<DataController>& controller,
                    const network::core::status::RequestStatus& outcome,
                    const std::function<void()>& run) const;

        std::shared_ptr<WaitForRequests> recorder_;
    };

    // Counts a door's request on the current recorder, if any, and gives
    // its answer path.
    RecordedAnswer StartRecordedRequest(const char* operation);
    engine::Handle<DataController> Self() {
        return engine::Handle<DataController>(*this);
    }

    struct LoadedTutorialObject {
        bool loaded = false;
        TutorialObject loadedObject;
        TutorialObjectCallback checkCallback;
    };

    // The scene root's initialised flag, read afresh (not through the cache).
    bool IsSceneRootInitialized() const;
    LoadedTutorialObject& GetOrCreateLoadedTutorialObject(
        const identifiers::UniqueIdentifier<>& subState);
    void CheckThread(const char* operation) const;

    DataContextPtr dataContext_;
    std::unordered_map<identifiers::UniqueIdentifier<>, LoadedTutorialObject>
        loadedTutorialObjects_;
    engine::Handle<controllers::SceneRoot> sceneRoot_;
    std::shared_ptr<WaitForRequests> currentRequestRecorder_;
    std::shared_ptr<requests::RequestGroup> activeRequestGroup_;
    std::vector<std::function<void()>> queuedAnimations_;
    bool isActive_ = false;
};

}  // namespace game::framework::core::controllers
