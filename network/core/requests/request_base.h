#pragma once
// Deferred requests: an object that knows how to perform one remote operation
// and does nothing until it is sent. Once sent it holds the outcome, a
// RequestStatus, and in its typed forms the response.
//
// Names: the non-generic base is RequestBase; the base that owns the send
// function is TypedRequestBase<TDerived, TResponse> (request_base.h); the
// status-only request is Request<> (Request<void>) and the request with one
// response type is Request<T> (request.h); arrays are RequestMany<T>
// (request_many.h), groups RequestGroup (request_group.h).
//
// Requests are reference objects, always held as std::shared_ptr and made
// with std::make_shared (or the static FromResult / ToResult). A follow-up
// receives its request as its argument: never capture the request in its own
// follow-up or send function, which would keep it alive through a cycle.
//
// One flow drives a request at a time (the creator adds follow-ups, then one
// sender sends it). Safe from several flows at once: the send operations
// (SendAsync, SendWithoutFollowAsync, TrySendWithoutFollowAsync, SendDetached,
// SendUnwrapCodeAsync) and SetResult against each other, since the test of
// NOT_SENT and the move to the next state are one atomic step (of two
// senders exactly one wins, the other gets "Cannot send request multiple
// times"); and reading the state, Code, Success, Fail and the response while
// a send runs (the state is atomic, the stored outcome sits behind a small
// lock; read the status once with Code rather than Success then Code, since
// a send may complete in between). Not safe against a concurrent send: Then
// (and the typed Then, First, and the conversions that add follow-ups),
// SetCode from outside the follow-ups, and RunFollow.
//
// Operations documented "library use" (SendWithoutFollowAsync, RunFollow,
// CurrentState, SetResult) exist for the network library's own groups, arrays
// and conversions.

#include <atomic>
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "network/core/status/request_status.h"
#include "platform/async/task.h"

namespace network::core::requests {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::async::Task;

namespace detail {
// The misuse errors, each an InvalidOperationError with its fixed message.
[[noreturn]] void ThrowMultipleSends();
[[noreturn]] void ThrowFollowAfterSent();
[[noreturn]] void ThrowSetResultAfterSent();
[[noreturn]] void ThrowNotSent();
[[noreturn]] void ThrowNullSendFunc();  // ArgumentNullError
[[noreturn]] void ThrowSendFuncAfterSent();
[[noreturn]] void ThrowAsyncConvertAfterSent();
std::exception_ptr MultipleSendsError();

template <class X>
struct IsTask : std::false_type {};
template <class U>
struct IsTask<Task<U>> : std::true_type {};
}  // namespace detail

class RequestBase : public std::enable_shared_from_this<RequestBase> {
public:
    enum class State : std::int32_t {
        NOT_SENT = 0,             // follow-ups may still be added; nothing sent
        SENDING_WITH_FOLLOW = 1,  // SendAsync runs the send step; follow-ups after it
        SENDING_NO_FOLLOW = 2,    // SendWithoutFollowAsync runs the send step
        SENT = 3,                 // outcome stored, built from a status, or sent detached
    };

    using FollowFuncBaseAsync = std::function<Task<>(const std::shared_ptr<RequestBase>&)>;
    using FollowFuncBase = std::function<void(const std::shared_ptr<RequestBase>&)>;

    virtual ~RequestBase() = default;
    RequestBase(const RequestBase&) = delete;
    RequestBase& operator=(const RequestBase&) = delete;

    // The stored status: the empty status (CriticalConnectionError) while
    // sending, until the send stores one. Raises "Cannot access request result
    // before request is sent" while NOT_SENT, as do SetCode, Success and Fail.
    RequestStatus Code() const;
    // Replaces the stored status; follow-ups use it to rewrite the outcome.
    void SetCode(RequestStatus status);
    bool Success() const { return Code().IsSuccess(); }
    bool Fail() const { return Code().IsFail(); }
    operator RequestStatus() const { return Code(); }  // NOLINT: any request converts to its status

    // True in every state but NOT_SENT, so also while sending.
    bool HasSent() const noexcept { return CurrentState() != State::NOT_SENT; }
    // Library use.
    State CurrentState() const noexcept { return state_.load(std::memory_order_acquire); }

    // Sends, then runs the follow-ups; yields the request. A request that is
    // not NOT_SENT gives a task failed with "Cannot send request multiple
    // times". The request is in its sending state when the call returns.
    Task<std::shared_ptr<RequestBase>> SendAsync();
    // Library use: sends and leaves the follow-ups for a later RunFollow.
    Task<std::shared_ptr<RequestBase>> SendWithoutFollowAsync();
    // Library use: SendWithoutFollowAsync when the request is NOT_SENT, none
    // otherwise; the test and the start are one atomic step, so a request
    // another flow starts meanwhile is skipped, never sent twice.
    std::optional<Task<std::shared_ptr<RequestBase>>> TrySendWithoutFollowAsync();
    // Marks the request SENT and sends it with its follow-ups on a worker, in
    // an ignored timing section; nobody observes the outcome. Raises "Cannot
    // send request multiple times" at the call when not NOT_SENT.
    void SendDetached();
    // SendAsync, then the stored status.
    Task<RequestStatus> SendUnwrapCodeAsync();

    // Library use: runs every follow-up in order of addition, each after the
    // previous one's task; the first error ends it. The list is kept, so each
    // call runs them all again. Arrays and groups extend it.
    virtual Task<> RunFollow();

    // Appends a follow-up: a callable taking the request that returns Task<>
    // (asynchronous) or nothing. Raises "Cannot add follow-up after request
    // has been sent" unless NOT_SENT. Returns the request for chaining.
    template <class F>
    requires std::invocable < F&, const std::shared_ptr<RequestBase>
    & > std::shared_ptr<RequestBase> Then(F follow) {
        AddFollow(WrapFollow<RequestBase>(std::move(follow)));
        return SharedThis();
    }

    // Library use: completes an unsent request with a status without sending
    // it and without running its follow-ups. Raises "Cannot set result
    // multiple times, or after request is sent" unless NOT_SENT.
    void SetResult(RequestStatus status);

protected:
    RequestBase() = default;
    explicit RequestBase(RequestStatus status) : code_(std::move(status)), state_(State::SENT) {}

    // Performs the send and yields the status to store.
    virtual Task<RequestStatus> SendInternalBaseAsync() = 0;

    // This request as held by its owners (see SetOwnerView).
    std::shared_ptr<RequestBase> SharedThis();
    template <class R>
    std::shared_ptr<R> SharedThisAs() {
        return std::static_pointer_cast<R>(SharedThis());
    }

    // A request that lives inside another one (the first-element view of an
    // array) hands itself out through `view`, an aliasing pointer owned by
    // its owner, so every handle to it keeps the owner alive and the owner
    // may hold it without a cycle.
    static void SetOwnerView(RequestBase& request, const std::shared_ptr<RequestBase>& view) {
        request.owner_view_ = view;
    }

    // Guards the stored outcome: the status here, responses in derived classes.
    std::mutex& ResultMutex() const noexcept { return result_mutex_; }
    // The stored status in any state; the caller holds ResultMutex().
    const RequestStatus& CodeLocked() const noexcept { return code_; }
    void ThrowIfNotSent() const {
        if (CurrentState() == State::NOT_SENT)
            detail::ThrowNotSent();
    }
    // SetResult with more of the outcome stored under the same lock.
    template <class F>
    void CompleteUnsent(RequestStatus status, F&& storeMore) {
        {
            std::lock_guard lock(result_mutex_);
            State expected = State::NOT_SENT;
            if (!state_.compare_exchange_strong(expected, State::SENT, std::memory_order_acq_rel)) {
                detail::ThrowSetResultAfterSent();
            }
            code_ = std::move(status);
            storeMore();
        }
    }

    // The follow-up as stored: typed follow-ups receive the request as R.
    template <class R, class F>
    static FollowFuncBaseAsync WrapFollow(F follow) {
        using Result = std::invoke_result_t<F&, const std::shared_ptr<R>&>;
        static_assert(std::is_void_v<Result> || std::is_same_v<Result, Task<>>,
                      "a follow-up returns Task<> or nothing");
        if constexpr (std::is_void_v<Result>) {
            // Wrapped once; every run ends with the one shared completed task.
            return [f = std::move(follow)](const std::shared_ptr<RequestBase>& r) mutable {
                f(std::static_pointer_cast<R>(r));
                return Task<>::CompletedTask();
            };
        } else if constexpr (std::is_same_v<R, RequestBase>) {
            return FollowFuncBaseAsync(std::move(follow));
        } else {
            return [f = std::move(follow)](const std::shared_ptr<RequestBase>& r) mutable {
                return f(std::static_pointer_cast<R>(r));
            };
        }
    }
    void AddFollow(FollowFuncBaseAsync follow);

    // The send operations: self is this request; `sending` the state to move to.
    template <class R>
    static Task<std::shared_ptr<R>> SendAs(std::shared_ptr<R> self, State sending) {
        RequestBase& request = *self;
        if (!request.BeginSend(sending))
            return Task<std::shared_ptr<R>>::FromException(detail::MultipleSendsError());
        return SendBody(std::move(self), sending == State::SENDING_WITH_FOLLOW);
    }

private:
    template <class R>
    static Task<std::shared_ptr<R>> SendBody(std::shared_ptr<R> self, bool follow) {
        RequestBase& request = *self;
        request.StoreSent(co_await request.SendInternalBaseAsync());
        if (follow)
            co_await request.RunFollow();
        co_return self;
    }
    static Task<> DetachedBody(std::shared_ptr<RequestBase> self);
    static Task<> RunFollowList(std::shared_ptr<RequestBase> self);
    static Task<RequestStatus> UnwrapCode(Task<std::shared_ptr<RequestBase>> send);

    bool BeginSend(State sending) noexcept {
        State expected = State::NOT_SENT;
        return state_.compare_exchange_strong(expected, sending, std::memory_order_acq_rel);
    }
    void StoreSent(RequestStatus status);

    mutable std::mutex result_mutex_;
    RequestStatus code_;  // the empty status until a send or SetResult stores one
    std::atomic<State> state_{State::NOT_SENT};
    std::unique_ptr<std::vector<FollowFuncBaseAsync>> follow_;  // absent until the first Then
    std::weak_ptr<RequestBase> owner_view_;
};

// The base that owns the send function. TDerived is the concrete request
// class, TResponse what its send function yields.
template <class TDerived, class TResponse>
class TypedRequestBase : public RequestBase {
public:
    using SendFunc = std::function<Task<TResponse>()>;
    using FollowFuncAsync = std::function<Task<>(const std::shared_ptr<TDerived>&)>;
    using FollowFunc = std::function<void(const std::shared_ptr<TDerived>&)>;

    // SendAsync of RequestBase, yielding the concrete request.
    Task<std::shared_ptr<TDerived>> SendAsync() {
        return SendAs(SharedThisAs<TDerived>(), State::SENDING_WITH_FOLLOW);
    }

    // Then of RequestBase with follow-ups that receive the concrete request.
    template <class F>
    requires std::invocable < F&, const std::shared_ptr<TDerived>
    & > std::shared_ptr<TDerived> Then(F follow) {
        AddFollow(WrapFollow<TDerived>(std::move(follow)));
        return SharedThisAs<TDerived>();
    }

protected:
    // An unsent request; an absent function raises "'sendFunc' cannot be null".
    explicit TypedRequestBase(SendFunc sendFunc) : send_func_(std::move(sendFunc)) {
        if (!send_func_)
            detail::ThrowNullSendFunc();
    }
    // A sent request with that status and no send function.
    explicit TypedRequestBase(RequestStatus status) : RequestBase(std::move(status)) {}

    // Replaces the send function (absent accepted: the send then fails); raises
    // "Cannot change 'sendFunc' after request has been sent" once HasSent.
    void SetSendFunc(SendFunc sendFunc) {
        if (HasSent())
            detail::ThrowSendFuncAfterSent();
        send_func_ = std::move(sendFunc);
    }

    // Runs the send function, keeps what the concrete class keeps of its
    // result and yields the status.
    virtual Task<RequestStatus> SendInternalAsync(const SendFunc& sendFunc) = 0;

private:
    Task<RequestStatus> SendInternalBaseAsync() final {
        if (!send_func_)
            return Task<RequestStatus>::FromException(detail::MultipleSendsError());
        return RunSendFunc();
    }
    // The sender keeps this request alive for the send. The function is
    // released (with what it captured) only once it has succeeded.
    Task<RequestStatus> RunSendFunc() {
        RequestStatus status = co_await SendInternalAsync(send_func_);
        send_func_ = nullptr;
        co_return status;
    }

    SendFunc send_func_;
};

}  // namespace network::core::requests
