#pragma once
// RequestGroup (the system's Utilities.RequestGroup): batches the data-layer
// requests that one screen or manager needs at one time, and calls back once
// when all have answered, with the results in the order they were added. It
// is not the network library's deferred request group.
//
//   auto group = RequestGroup::Create(common::containers::TypeFullName(typeid(*this)));
//   group->AddRequest(&ArenaRequests::RequestGetArenaName, {}, clubId);
//   group->AddRequest(&LeagueRequests::RequestGetRank, {RequestStatusCode::NotFound}, teamId);
//   group->StartRequests([](RequestStatus status, std::string name, int rank) { ... });
//
// A request function takes its arguments and, last, its answer callback,
// std::function<void(RequestStatus, R)> or std::function<void(RequestStatus)>
// (whose entry then holds no value). The group copies the arguments when the
// request is added (C++ cannot deduce a pack followed by more parameters, so
// the tolerated codes come before them) and runs every request when started.
// Each answer is stored in its entry of ReceivedObjects (results boxed, see
// common/containers/boxed_value.h); the first answer of every entry counts,
// and the last of them runs the finish step. A repeated answer replaces the
// entry's result and status but is not counted again.
//
// The three start modes (a group starts once; a second start is ignored):
//   StartRequests                 callback(combined status, results...); OnFinished(SUCCESS)
//   StartHandledRequests          the combined status goes through the status policy; only if it
//                                 accepts, callback(results...); OnFinished(combined status)
//   StartRequestsWithoutResponse  callback(); OnFinished(SUCCESS)
// The callback's parameter types are checked against the collected values at
// the finish: a value type must match exactly, a reference (std::shared_ptr)
// may also be null, and an unanswered entry fits only a reference. A
// callback that does not fit is not run; the mismatch is logged as an error
// and OnFinished follows. An error from a starter leaves the start (later
// starters do not run, the group never finishes); an error from the callback
// leaves the finish step before OnFinished. A group started without requests
// raises OnStarted and never finishes.
//
// Answers arrive on the main thread through the callback queue, or inside a
// request function's call, which is handled at once in the middle of the
// start. Each answer callback holds the group, so a group lives until its
// requests have answered. Main thread only, without locks.

#include <algorithm>
#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "common/containers/boxed_value.h"
#include "game/framework/core/requests/request_function.h"
#include "network/core/status/request_status.h"

namespace game::framework::core::requests {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;

// One request's result as a typed value (TypedRequestObject<T>, the typed
// form of RequestObject).
template <class T>
struct TypedRequestObject {
    T value;
    // The entry's status, a tolerated failure read as plain 200.
    RequestStatus requestStatus;
};

// One request's entry.
class RequestObject {
public:
    // The result the request answered with; empty until then (and for a
    // status-only request, or a null reference).
    std::any receivedObject;
    // Code 0 until the answer.
    RequestStatus requestStatus;
    // The codes tolerated when the request was added.
    std::vector<RequestStatusCode> exceptions;

    bool IsTolerated() const {
        return std::find(exceptions.begin(), exceptions.end(), requestStatus.Code()) != exceptions.end();
    }

    // The entry as a typed result. CastError when the result does not fit T:
    // another type, or no result for a value type (an entry not answered).
    template <class T>
    TypedRequestObject<T> As() const {
        return {common::containers::Unbox<T>(receivedObject),
                IsTolerated() ? RequestStatus::SUCCESS : requestStatus};
    }
};

class RequestGroup : public std::enable_shared_from_this<RequestGroup> {
    struct Passkey {};

public:
    using Exceptions = std::vector<RequestStatusCode>;
    static constexpr const char* DEFAULT_OWNER_NAME = "RequestGroup";

    // `ownerName` names the owner in the log line of a callback that does
    // not fit (its full type name).
    static std::shared_ptr<RequestGroup> Create(std::string ownerName = DEFAULT_OWNER_NAME) {
        return std::make_shared<RequestGroup>(Passkey{}, std::move(ownerName));
    }
    RequestGroup(Passkey, std::string ownerName) : ownerName_(std::move(ownerName)) {}
    RequestGroup(const RequestGroup&) = delete;
    RequestGroup& operator=(const RequestGroup&) = delete;

    // Raised once the starters have run; empty by default. Each handler is
    // let go of once raised (it may hold the group).
    std::function<void()> OnStarted;
    // Raised after the finish step (see the top); empty by default.
    std::function<void(RequestStatus)> OnFinished;

    // Adds `request` with copies of `arguments`, tolerating `exceptions`.
    // Dropped silently once the group has started.
    template <class F, class... A>
    void AddRequest(F request, Exceptions exceptions, A... arguments) {
        using Answer = RequestAnswer<F>;
        static_assert(std::is_invocable_v<F&, A&..., Answer>,
                      "the arguments do not fit the request function");
        if (started_) return;
        const auto index = static_cast<std::int32_t>(receivedObjects_.size());
        receivedObjects_[index].exceptions = std::move(exceptions);
        answered_.push_back(false);
        groupedRequests_.push_back([this, index, request = std::move(request),
                                    copies = std::tuple<A...>(std::move(arguments)...)]() mutable {
            std::apply([&](A&... values) { std::invoke(request, values..., MakeAnswer<Answer>(index)); },
                       copies);
        });
    }

    // callback(RequestStatus, R...) with the combined status and the results.
    template <class F>
    void StartRequests(F callback) {
        auto function = std::function{std::move(callback)};
        static_assert(FirstIsStatus<decltype(function)>::value,
                      "the callback of StartRequests takes the combined status first");
        StartRequestsBase(MakeFinishCallback(std::move(function)), false, true);
    }
    // callback(R...) with the results, when the status policy accepts the
    // combined status.
    template <class F>
    void StartHandledRequests(F callback) {
        StartRequestsBase(MakeFinishCallback(std::function{std::move(callback)}), true, true);
    }
    void StartRequestsWithoutResponse(std::function<void()> callback) {
        StartRequestsBase(MakeFinishCallback(std::move(callback)), false, false);
    }

    // SUCCESS merged by RequestStatus::Combine with the status of every entry
    // whose code it does not tolerate, in index order: the code of the
    // lowest such failure, or 200. An unanswered entry counts with code 0.
    RequestStatus CombinedRequestStatus() const;

    // Starts every present group in the no-response mode and runs `callback`
    // once all have finished; at once when no group is present. A group that
    // started before, or has no requests, keeps it from ever running.
    static void RunMultiple(std::function<void()> callback,
                            std::vector<std::shared_ptr<RequestGroup>> requestGroups);

    // One entry per added request, by index from 0 in the order of adding.
    const std::map<std::int32_t, RequestObject>& ReceivedObjects() const noexcept { return receivedObjects_; }

private:
    template <class Signature>
    struct FirstIsStatus : std::false_type {};
    template <class Result, class First, class... P>
    struct FirstIsStatus<std::function<Result(First, P...)>>
        : std::is_same<std::decay_t<First>, RequestStatus> {};

    // The start's callback, type-erased: whether each value fits, and the call.
    struct FinishCallback {
        std::vector<const std::type_info*> parameterTypes;
        std::vector<bool (*)(const std::any&)> fits;
        // Runs the callback with fitting values; empty when the start got none.
        std::function<void(const std::vector<std::any>&)> invoke;
    };

    template <class Result, class... P>
    static FinishCallback MakeFinishCallback(std::function<Result(P...)> callback) {
        if (!callback) return {};
        return FinishCallback{
            {&typeid(std::decay_t<P>)...},
            {&common::containers::FitsBox<std::decay_t<P>>...},
            [callback = std::move(callback)](const std::vector<std::any>& values) {
                [&]<std::size_t... I>(std::index_sequence<I...>) {
                    callback(common::containers::Unbox<std::decay_t<P>>(values[I])...);
                }(std::index_sequence_for<P...>{});
            }};
    }

    template <class Answer>
    Answer MakeAnswer(std::int32_t index) {
        return MakeAnswer(index, static_cast<Answer*>(nullptr));
    }
    std::function<void(RequestStatus)> MakeAnswer(std::int32_t index, std::function<void(RequestStatus)>*) {
        return [self = shared_from_this(), index](RequestStatus status) {
            self->HandleResponse(index, std::move(status), {});
        };
    }
    template <class R>
    std::function<void(RequestStatus, R)> MakeAnswer(std::int32_t index,
                                                     std::function<void(RequestStatus, R)>*) {
        return [self = shared_from_this(), index](RequestStatus status, R result) {
            self->HandleResponse(index, std::move(status),
                                 common::containers::Box<std::decay_t<R>>(std::move(result)));
        };
    }

    void StartRequestsBase(FinishCallback callback, bool handleResponseCode, bool returnResponseInCallback);
    void HandleResponse(std::int32_t requestIndex, RequestStatus requestStatus, std::any data);
    void OnRequestGroupFinished();
    void RaiseFinished(const RequestStatus& status);

    std::string ownerName_;
    // Run once, by the start, which then drops them.
    std::vector<std::function<void()>> groupedRequests_;
    std::map<std::int32_t, RequestObject> receivedObjects_;
    std::vector<bool> answered_;
    FinishCallback queueFinishedCallback_;
    std::int32_t finishedRequests_ = 0;
    bool started_ = false;
    bool handleResponseCode_ = false;
    bool returnResponseInCallback_ = true;
};

}  // namespace game::framework::core::requests
