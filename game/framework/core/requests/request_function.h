#pragma once
// The shape of a data-layer request function, and the start of one on
// behalf of a component, shared by the request doors of screen controllers
// and managers.
//
// A request function takes its parameters and, last, its answer callback,
// std::function<void(RequestStatus, R...)> (no R for a request without a
// result), which the data layer calls once, later, on the main thread.
// The doors take the request function first, then the callback, the
// tolerated codes where there are any, and the request's parameters last:
// C++ cannot deduce a parameter pack that is followed by more parameters
// (the landed CallbackQueue::Enqueue and RequestGroup::AddRequest do the
// same).

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/framework/core/status_policy/request_status_policy.h"
#include "network/core/status/request_status.h"

namespace game::framework::core::requests {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;

namespace detail {

template <class Signature>
struct AnswerOf;
template <class Result, class... P>
struct AnswerOf<std::function<Result(P...)>> {
    static_assert(sizeof...(P) > 0, "a request function takes its answer callback last");
    using Type = std::decay_t<std::tuple_element_t<sizeof...(P) - 1, std::tuple<P...>>>;
};

template <class Answer>
struct AnswerShape {
    static_assert(sizeof(Answer) == 0,
                  "an answer callback takes a RequestStatus first, then the results");
};
template <class... R>
struct AnswerShape<std::function<void(RequestStatus, R...)>> {
    using Results = std::function<void(R...)>;
};

}  // namespace detail

// The answer callback that request function F takes last.
template <class F>
using RequestAnswer = typename detail::AnswerOf<decltype(std::function{std::declval<F&>()})>::Type;

// The callback of a door that hands on the results only.
template <class F>
using ResultsCallback = typename detail::AnswerShape<RequestAnswer<F>>::Results;
// The callback of a door that hands on the status, then the results.
template <class F>
using StatusCallback = RequestAnswer<F>;

// Calls `request(parameters..., answer)`. The answer calls
// onAnswer(owner, status, results...), with `owner` a checked handle (Get()
// gives null once its target is gone), to be asked when it is needed.
template <class OwnerHandle, class F, class OnAnswer, class... P>
void StartRequest(OwnerHandle owner, F& request, OnAnswer onAnswer, P&... parameters) {
    using Answer = RequestAnswer<F>;
    static_assert(std::is_invocable_v<F&, P&..., Answer>,
                  "the parameters do not fit the request function");
    std::invoke(request, parameters..., [&]<class... R>(std::function<void(RequestStatus, R...)>*) {
        return Answer([owner = std::move(owner), onAnswer = std::move(onAnswer)](
                          RequestStatus status, R... results) {
            onAnswer(owner, std::move(status), std::forward<R>(results)...);
        });
    }(static_cast<Answer*>(nullptr)));
}

// The answer paths of the two door families, for owners that may wrap the
// callback. At the answer, `around(owner, outcome, run)` is called with the
// owner's checked handle: `run()` calls the door's callback when there is
// one and the owner still lives (and, for a handled door, the status policy
// accepted the status), and `outcome` is what the request counts as:
// SUCCESS, or the status the policy refused. An owner without anything to
// wrap passes PlainAnswer.
struct PlainAnswer {
    template <class OwnerHandle, class Run>
    void operator()(const OwnerHandle&, const RequestStatus&, Run&& run) const {
        run();
    }
};

// DataRequest: the status goes through the central status policy with the
// tolerated `exceptions`; the callback gets the results only when it accepts.
template <class OwnerHandle, class F, class Around, class... P>
void StartHandledRequest(OwnerHandle owner, F& request, ResultsCallback<F> callback,
                         std::vector<RequestStatusCode> exceptions, Around around, P&... parameters) {
    StartRequest(
        std::move(owner), request,
        [callback = std::move(callback), exceptions = std::move(exceptions), around = std::move(around)](
            const OwnerHandle& owner, RequestStatus status, auto&&... results) {
            const bool accepted = status_policy::HandleRequestStatus(status, exceptions);
            around(owner, accepted ? RequestStatus::SUCCESS : status, [&] {
                if (accepted && callback && !owner.IsEmpty()) {
                    callback(std::forward<decltype(results)>(results)...);
                }
            });
        },
        parameters...);
}

// UnhandledDataRequest: the callback gets the status and the results,
// whatever the status; the request counts as a success.
template <class OwnerHandle, class F, class Around, class... P>
void StartUnhandledRequest(OwnerHandle owner, F& request, StatusCallback<F> callback, Around around,
                           P&... parameters) {
    StartRequest(
        std::move(owner), request,
        [callback = std::move(callback), around = std::move(around)](
            const OwnerHandle& owner, RequestStatus status, auto&&... results) {
            around(owner, RequestStatus::SUCCESS, [&] {
                if (callback && !owner.IsEmpty()) {
                    callback(std::move(status), std::forward<decltype(results)>(results)...);
                }
            });
        },
        parameters...);
}

}  // namespace game::framework::core::requests
