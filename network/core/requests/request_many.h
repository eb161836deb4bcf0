#pragma once
// RequestMany<T>: the request whose result is a status and an array of
// responses (std::shared_ptr<std::vector<T>>, null while absent), with a
// single-response view of element 0 (First) and conversions.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "network/core/requests/request.h"

namespace network::core::requests {

template <class T>
class RequestMany
    : public TypedRequestBase<RequestMany<T>,
                              std::pair<RequestStatus, std::shared_ptr<std::vector<T>>>> {
public:
    using Array = std::shared_ptr<std::vector<T>>;
    using Result = std::pair<RequestStatus, Array>;

private:
    using Base = TypedRequestBase<RequestMany<T>, Result>;
    using State = RequestBase::State;

public:
    using typename Base::SendFunc;

    // The converter kinds Convert takes, over the array.
    template <class TNew>
    using ConvertFunc = std::function<TNew(const Array&)>;
    template <class TNew>
    using ConvertFuncAsync = std::function<Task<TNew>(const Array&)>;
    template <class TNew>
    using ConvertFullFunc =
        std::function<std::pair<RequestStatus, TNew>(const RequestStatus&, const Array&)>;
    template <class TNew>
    using ConvertFullFuncAsync =
        std::function<Task<std::pair<RequestStatus, TNew>>(const RequestStatus&, const Array&)>;

    explicit RequestMany(SendFunc sendFunc) : Base(std::move(sendFunc)) {}

    static std::shared_ptr<RequestMany> FromResult(RequestStatus status, Array responses) {
        return std::shared_ptr<RequestMany>(
            new RequestMany(std::move(status), std::move(responses)));
    }
    // A SENT request with `request`'s status and array, read now.
    static std::shared_ptr<RequestMany> FromResult(const std::shared_ptr<RequestMany>& request) {
        auto [status, responses] = request->CodeAndResponses();
        return FromResult(std::move(status), std::move(responses));
    }
    static std::shared_ptr<RequestMany> ToResult(RequestStatus status, Array responses) {
        return std::make_shared<RequestMany>(
            [result = Result(std::move(status), std::move(responses))] {
                return Task<Result>::FromResult(result);
            });
    }
    // An unsent request whose send yields `request`'s status and array as they
    // are then; `request` is not sent by it.
    static std::shared_ptr<RequestMany> ToResult(std::shared_ptr<RequestMany> request) {
        return std::make_shared<RequestMany>([request = std::move(request)] {
            return Task<Result>::FromResult(request->CodeAndResponses());
        });
    }

    // Read raises "Cannot access request result before request is sent" while
    // NOT_SENT; write is allowed in any state.
    Array Responses() const {
        this->ThrowIfNotSent();
        std::lock_guard lock(this->ResultMutex());
        return responses_;
    }
    void SetResponses(Array responses) {
        std::lock_guard lock(this->ResultMutex());
        responses_ = std::move(responses);
    }
    Result CodeAndResponses() const {
        this->ThrowIfNotSent();
        std::lock_guard lock(this->ResultMutex());
        return {this->CodeLocked(), responses_};
    }
    void SetCodeAndResponses(Result result) {
        this->SetCode(std::move(result.first));
        SetResponses(std::move(result.second));
    }

    // The request of element 0, the same object on every read. Read before
    // sending, it is unsent: sending it sends this request (without follow-ups
    // when it is itself sent without them), and sending this request with
    // follow-ups completes it and runs its follow-ups after this one's. Read
    // later, it is SENT with what is stored then. Either way its status is
    // this request's, except that a success without elements becomes
    // BadResponse (705) with a T{} response.
    std::shared_ptr<Request<T>> First() {
        if (first_ != nullptr)
            return FirstHandle();
        if (!this->HasSent()) {
            // `first_` lives inside this request: every handle to it is an
            // alias that owns this request, so neither owns the other in a cycle.
            auto first =
                std::make_shared<Request<T>>([] { return Task<std::pair<RequestStatus, T>>(); });
            std::weak_ptr<RequestMany> many = this->template SharedThisAs<RequestMany>();
            first->SetSendFunc([many, view = first.get()] {
                return SendFirst(many.lock(), view->CurrentState() == State::SENDING_NO_FOLLOW);
            });
            first_ = std::move(first);
            first_is_view_ = true;
            RequestBase::SetOwnerView(*first_, FirstHandle());
            return FirstHandle();
        }
        auto [status, response] = FirstElement();
        first_ = Request<T>::FromResult(std::move(status), std::move(response));
        return first_;
    }

    // SendAsync, then CodeAndResponses.
    Task<Result> SendUnwrapAsync() { return Unwrap(this->SendAsync()); }

    // The eight forms of Request<T>::Convert, with the array as the value.
    template <class F>
    auto Convert(F converter) {
        return detail::ConvertRequest(this->template SharedThisAs<RequestMany>(),
                                      std::move(converter));
    }

    // Library use: this request's follow-ups, then the completion of a First
    // read before sending and never sent itself, and its follow-ups.
    Task<> RunFollow() override {
        return RunFollowMany(this->template SharedThisAs<RequestMany>());
    }

protected:
    RequestMany(RequestStatus status, Array responses)
        : Base(std::move(status)), responses_(std::move(responses)) {}

    Task<RequestStatus> SendInternalAsync(const SendFunc& sendFunc) override {
        Result result = co_await sendFunc();
        SetResponses(std::move(result.second));
        co_return std::move(result.first);
    }

private:
    std::shared_ptr<Request<T>> FirstHandle() {
        if (!first_is_view_)
            return first_;
        return std::shared_ptr<Request<T>>(this->template SharedThisAs<RequestMany>(),
                                           first_.get());
    }

    // Element 0 with this request's status; an empty or absent array gives
    // the status when it is a failure, else BadResponse.
    std::pair<RequestStatus, T> FirstElement() const {
        std::lock_guard lock(this->ResultMutex());
        const RequestStatus& status = this->CodeLocked();
        if (responses_ != nullptr && !responses_->empty())
            return {status, responses_->front()};
        return {status.IsFail() ? status : RequestStatus(RequestStatusCode::BadResponse), T{}};
    }

    static Task<std::pair<RequestStatus, T>> SendFirst(std::shared_ptr<RequestMany> many,
                                                       bool withoutFollow) {
        if (withoutFollow) {
            co_await many->SendWithoutFollowAsync();
        } else {
            co_await many->SendAsync();
        }
        co_return many->FirstElement();
    }

    static Task<> RunFollowMany(std::shared_ptr<RequestMany> self) {
        co_await self->RequestBase::RunFollow();
        const std::shared_ptr<Request<T>>& first = self->first_;
        if (first != nullptr && first->CurrentState() == State::NOT_SENT) {
            auto [status, response] = self->FirstElement();
            first->SetResult(std::move(status), std::move(response));
            co_await first->RunFollow();
        }
    }

    static Task<Result> Unwrap(Task<std::shared_ptr<RequestMany>> send) {
        std::shared_ptr<RequestMany> request = co_await send;
        co_return request->CodeAndResponses();
    }

    Array responses_;  // null until the send function has completed
    std::shared_ptr<Request<T>> first_;
    bool first_is_view_ = false;
};

namespace detail {

template <class T>
T ValueOf(const Request<T>& request) {
    return request.Response();
}
template <class T>
std::shared_ptr<std::vector<T>> ValueOf(const RequestMany<T>& request) {
    return request.Responses();
}

// The pair a converter gives for a status and a value.
template <class Shape, class V, class F>
auto ConvertNow(const RequestStatus& status, const V& value, F& converter) {
    using New = typename Shape::New;
    if constexpr (Shape::kFull) {
        return std::pair<RequestStatus, New>(converter(status, value));
    } else if (status.IsSuccess()) {
        return std::pair<RequestStatus, New>(status, converter(value));
    } else {
        return std::pair<RequestStatus, New>(status, New{});
    }
}

template <class Shape, class Source, class F>
Task<std::pair<RequestStatus, typename Shape::New>> ConvertSend(std::shared_ptr<Source> source,
                                                                F converter) {
    using New = typename Shape::New;
    co_await source->SendAsync();
    const RequestStatus status = source->Code();
    if constexpr (!Shape::kAsync) {
        co_return ConvertNow<Shape>(status, ValueOf(*source), converter);
    } else if constexpr (Shape::kFull) {
        co_return co_await converter(status, ValueOf(*source));
    } else {
        if (!status.IsSuccess())
            co_return std::pair<RequestStatus, New>(status, New{});
        New value = co_await converter(ValueOf(*source));
        co_return std::pair<RequestStatus, New>(status, std::move(value));
    }
}

template <class Source, class F>
auto ConvertRequest(std::shared_ptr<Source> source, F converter) {
    using Shape = ConvertShape<decltype(ValueOf(*source)), F>;
    using Target = ConvertedRequest<typename Shape::New>;
    if (!source->HasSent()) {
        return std::make_shared<Target>(
            [source = std::move(source), converter = std::move(converter)] {
                return ConvertSend<Shape>(source, converter);
            });
    }
    if constexpr (Shape::kAsync) {
        ThrowAsyncConvertAfterSent();
    } else {
        // Reading in a sending state gives what is stored so far.
        auto [status, value] = ConvertNow<Shape>(source->Code(), ValueOf(*source), converter);
        return Target::FromResult(std::move(status), std::move(value));
    }
}

}  // namespace detail

}  // namespace network::core::requests
