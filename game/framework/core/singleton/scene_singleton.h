#pragma once
// SceneSingleton<T>: the base of every manager that lives once per app in a
// scene (the event, network, transition and login managers, and a few
// scene-wide views). Each manager derives from it over itself:
//
//   class EventManager final : public SceneSingleton<EventManager> {
//   protected:
//       void Initiated() override;  // the set-up, never in the constructor
//   };
//   EventManager::Instance()->OnLogIn.Trigger();
//
// The first component of T to wake becomes Instance and runs Initiated at
// once, inside its wake-up. A later one that wakes while the instance lives
// destroys itself at once (its object and the object's other components
// stay) and gets no further hook. Instance is a checked handle: empty before
// the first wake-up, and from the moment the registered component is
// destroyed, already inside its own destroy hook; a component that wakes
// after that becomes the new instance and runs Initiated again.
//
// The managers' request doors start a data-layer request function (see
// game/framework/core/requests/request_function.h) with the request
// function first, then the callback, the tolerated codes (DataRequest only),
// and the request's parameters last:
//   DataRequest(&MatchRequests::RequestGetUpcomingMatch,
//               [this](UpcomingMatch match) { ... }, {RequestStatusCode::IsOnboarding},
//               leagueOnly);
// DataRequest puts the answer's status through the central status policy
// (the network manager's; without one bound, the plain rule) and calls the
// callback with the results only when the policy accepts it.
// UnhandledDataRequest calls the callback with the status and the results,
// whatever the status. A callback may be empty. The answer holds a checked
// handle to the manager: once the manager is gone, the policy still runs,
// the callback does not. Nothing is counted on a screen's load recorder.
//
// Main thread only; Instance is a plain static, without a lock.

#include <type_traits>
#include <utility>
#include <vector>

#include "game/framework/core/requests/request_function.h"
#include "network/core/status/request_status.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace game::framework::core::singleton {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;

template <class T>
class SceneSingleton : public engine::Component {
public:
    using Exceptions = std::vector<RequestStatusCode>;

    // The registered instance; empty when there is none.
    static engine::Handle<T> Instance() { return Registered(); }
    // True when no live instance of T is registered.
    static bool IsInstanceNull() { return Registered().IsEmpty(); }

    template <class F, class... P>
    void UnhandledDataRequest(F request, requests::StatusCallback<F> callback, P... parameters) {
        requests::StartUnhandledRequest(Self(), request, std::move(callback), requests::PlainAnswer{},
                                        parameters...);
    }

protected:
    SceneSingleton() = default;

    // The manager's own set-up; runs once per registered instance.
    virtual void Initiated() = 0;

    template <class F, class... P>
    void DataRequest(F request, requests::ResultsCallback<F> callback, Exceptions exceptions,
                     P... parameters) {
        requests::StartHandledRequest(Self(), request, std::move(callback), std::move(exceptions),
                                      requests::PlainAnswer{}, parameters...);
    }

    void OnWake() final {
        if (!Registered().IsEmpty()) {
            engine::DestroyNow(*this);
            return;
        }
        Registered() = Self();
        Initiated();
    }
    // A manager that overrides this calls it.
    void OnDestroyed() override {
        if (Registered() == Self()) Registered().Reset();
    }

private:
    engine::Handle<T> Self() {
        static_assert(std::is_base_of_v<SceneSingleton, T>,
                      "a manager derives from SceneSingleton over itself");
        return engine::Handle<T>(static_cast<T&>(*this));
    }
    static engine::Handle<T>& Registered() {
        static engine::Handle<T> instance;
        return instance;
    }
};

}  // namespace game::framework::core::singleton
