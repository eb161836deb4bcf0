#pragma once
// The two concrete request classes built on TypedRequestBase:
//   Request<> (Request<void>)  status only: its send function yields a RequestStatus;
//   Request<T>                 its send function yields the status and a response of type T
//                              (usually a record handle, null while absent).
// Both are made with std::make_shared from a send function, or with the
// static FromResult (already SENT) and ToResult (unsent, completes at once).

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "network/core/requests/request_base.h"

namespace network::core::requests {

template <class T = void>
class Request;
template <class T>
class RequestMany;

namespace detail {

template <class X>
struct TaskValue {
    using type = X;
};
template <class U>
struct TaskValue<Task<U>> {
    using type = U;
};

template <class X>
struct StatusPairValue;
template <class U>
struct StatusPairValue<std::pair<RequestStatus, U>> {
    using type = U;
};

// An array result (std::shared_ptr<std::vector<E>>) makes a RequestMany<E>,
// any other a Request<TNew>.
template <class TNew>
struct ConvertTarget {
    using type = Request<TNew>;
};
template <class E>
struct ConvertTarget<std::shared_ptr<std::vector<E>>> {
    using type = RequestMany<E>;
};
template <class TNew>
using ConvertedRequest = typename ConvertTarget<TNew>::type;

// What a converter over values V is: simple (takes the value) or full (takes
// the status and the value), synchronous or returning a Task, and its target.
template <class V, class F, bool Full = !std::is_invocable_v<F&, const V&>>
struct ConvertShape {
    using Raw = std::invoke_result_t<F&, const V&>;
    static constexpr bool kFull = false;
    static constexpr bool kAsync = IsTask<Raw>::value;
    using New = std::remove_cvref_t<typename TaskValue<Raw>::type>;
};
template <class V, class F>
struct ConvertShape<V, F, true> {
    static_assert(std::is_invocable_v<F&, const RequestStatus&, const V&>,
                  "a converter takes the response, or the status and the response");
    using Raw = std::invoke_result_t<F&, const RequestStatus&, const V&>;
    static constexpr bool kFull = true;
    static constexpr bool kAsync = IsTask<Raw>::value;
    using New = typename StatusPairValue<std::remove_cvref_t<typename TaskValue<Raw>::type>>::type;
};

// The eight Convert forms, shared by Request<T> and RequestMany<T> (defined
// in request_many.h).
template <class Source, class F>
auto ConvertRequest(std::shared_ptr<Source> source, F converter);

}  // namespace detail

// The status-only request.
template <>
class Request<void> : public TypedRequestBase<Request<void>, RequestStatus> {
public:
    explicit Request(SendFunc sendFunc) : TypedRequestBase(std::move(sendFunc)) {}

    // A SENT request with that status.
    static std::shared_ptr<Request> FromResult(RequestStatus status);
    // A SENT request with `request`'s status, read now (raises "Cannot access
    // request result before request is sent" if it is unsent).
    static std::shared_ptr<Request> FromResult(const std::shared_ptr<RequestBase>& request);
    // An unsent request whose send yields `status` at once.
    static std::shared_ptr<Request> ToResult(RequestStatus status);
    // An unsent request whose send yields `request`'s status as it is then.
    static std::shared_ptr<Request> ToResult(std::shared_ptr<RequestBase> request);

    // SendAsync, then Code.
    Task<RequestStatus> SendUnwrapAsync();

protected:
    explicit Request(RequestStatus status) : TypedRequestBase(std::move(status)) {}
    Task<RequestStatus> SendInternalAsync(const SendFunc& sendFunc) override { return sendFunc(); }
};

// The request with a response of type T.
template <class T>
class Request : public TypedRequestBase<Request<T>, std::pair<RequestStatus, T>> {
    using Base = TypedRequestBase<Request<T>, std::pair<RequestStatus, T>>;

public:
    using Result = std::pair<RequestStatus, T>;
    using RequestBase::SetResult;

    // The converter kinds Convert takes (any callable of these shapes will do).
    template <class TNew>
    using ConvertFunc = std::function<TNew(const T&)>;
    template <class TNew>
    using ConvertFuncAsync = std::function<Task<TNew>(const T&)>;
    template <class TNew>
    using ConvertFullFunc =
        std::function<std::pair<RequestStatus, TNew>(const RequestStatus&, const T&)>;
    template <class TNew>
    using ConvertFullFuncAsync =
        std::function<Task<std::pair<RequestStatus, TNew>>(const RequestStatus&, const T&)>;
    using typename Base::SendFunc;

    explicit Request(SendFunc sendFunc) : Base(std::move(sendFunc)) {}

    // The stored response: T{} until the send function has completed. Read and
    // write raise "Cannot access request result before request is sent" while
    // NOT_SENT.
    T Response() const {
        this->ThrowIfNotSent();
        std::lock_guard lock(this->ResultMutex());
        return response_;
    }
    void SetResponse(T response) {
        this->ThrowIfNotSent();
        std::lock_guard lock(this->ResultMutex());
        response_ = std::move(response);
    }
    Result CodeAndResponse() const {
        this->ThrowIfNotSent();
        std::lock_guard lock(this->ResultMutex());
        return {this->CodeLocked(), response_};
    }
    // Code, then Response; follow-ups use it to rewrite the outcome.
    void SetCodeAndResponse(Result result) {
        this->SetCode(std::move(result.first));
        SetResponse(std::move(result.second));
    }

    static std::shared_ptr<Request> FromResult(RequestStatus status, T response) {
        return std::shared_ptr<Request>(new Request(std::move(status), std::move(response)));
    }
    // A SENT request with `request`'s status and response, read now.
    static std::shared_ptr<Request> FromResult(const std::shared_ptr<Request>& request) {
        auto [status, response] = request->CodeAndResponse();
        return FromResult(std::move(status), std::move(response));
    }
    // An unsent request whose send yields the pair at once.
    static std::shared_ptr<Request> ToResult(RequestStatus status, T response) {
        return std::make_shared<Request>([result = Result(std::move(status), std::move(response))] {
            return Task<Result>::FromResult(result);
        });
    }
    // An unsent request whose send yields `request`'s status and response as
    // they are then (raising while it is unsent).
    static std::shared_ptr<Request> ToResult(std::shared_ptr<Request> request) {
        return std::make_shared<Request>([request = std::move(request)] {
            return Task<Result>::FromResult(request->CodeAndResponse());
        });
    }

    // Library use: SetResult of RequestBase with the status, then the response.
    void SetResult(RequestStatus status, T response) {
        this->CompleteUnsent(std::move(status), [&] { response_ = std::move(response); });
    }

    // SendAsync, then CodeAndResponse.
    Task<Result> SendUnwrapAsync() { return Unwrap(this->SendAsync()); }

    // A new request derived from this one. The converter takes the response
    // (simple: called only on success, the status passes unchanged and a
    // failure gives TNew{}) or the status and the response (full: always
    // called, yields the pair). It returns TNew or a Task of it; a TNew that is
    // std::shared_ptr<std::vector<E>> gives a RequestMany<E>, any other a
    // Request<TNew>. While this request is unsent the result is unsent and its
    // send sends this one first, with its follow-ups. Once this one's send has
    // begun, a synchronous converter runs here on what is stored and the
    // result is SENT; an asynchronous one raises "Cannot add async convert
    // after request has been sent".
    template <class F>
    auto Convert(F converter) {
        return detail::ConvertRequest(this->template SharedThisAs<Request>(), std::move(converter));
    }

protected:
    Request(RequestStatus status, T response)
        : Base(std::move(status)), response_(std::move(response)) {}

    Task<RequestStatus> SendInternalAsync(const SendFunc& sendFunc) override {
        Result result = co_await sendFunc();
        {
            std::lock_guard lock(this->ResultMutex());
            response_ = std::move(result.second);
        }
        co_return std::move(result.first);
    }

private:
    template <class>
    friend class RequestMany;

    static Task<Result> Unwrap(Task<std::shared_ptr<Request>> send) {
        std::shared_ptr<Request> request = co_await send;
        co_return request->CodeAndResponse();
    }

    T response_{};
};

}  // namespace network::core::requests

// Conversions to arrays need RequestMany.
#include "network/core/requests/request_many.h"
