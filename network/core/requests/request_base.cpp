#include "network/core/requests/request_base.h"

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "common/logging/logger.h"
#include "platform/errors/errors.h"

namespace network::core::requests {

namespace detail {

using platform::errors::InvalidOperationError;

void ThrowMultipleSends() {
    throw InvalidOperationError("Cannot send request multiple times");
}
void ThrowFollowAfterSent() {
    throw InvalidOperationError("Cannot add follow-up after request has been sent");
}
void ThrowSetResultAfterSent() {
    throw InvalidOperationError("Cannot set result multiple times, or after request is sent");
}
void ThrowNotSent() {
    throw InvalidOperationError("Cannot access request result before request is sent");
}
void ThrowNullSendFunc() {
    throw platform::errors::ArgumentNullError("'sendFunc' cannot be null");
}
void ThrowSendFuncAfterSent() {
    throw InvalidOperationError("Cannot change 'sendFunc' after request has been sent");
}
void ThrowAsyncConvertAfterSent() {
    throw InvalidOperationError("Cannot add async convert after request has been sent");
}
std::exception_ptr MultipleSendsError() {
    return std::make_exception_ptr(InvalidOperationError("Cannot send request multiple times"));
}

}  // namespace detail

RequestStatus RequestBase::Code() const {
    ThrowIfNotSent();
    std::lock_guard lock(result_mutex_);
    return code_;
}

void RequestBase::SetCode(RequestStatus status) {
    ThrowIfNotSent();
    std::lock_guard lock(result_mutex_);
    code_ = std::move(status);
}

void RequestBase::SetResult(RequestStatus status) {
    CompleteUnsent(std::move(status), [] {});
}

void RequestBase::StoreSent(RequestStatus status) {
    {
        std::lock_guard lock(result_mutex_);
        code_ = std::move(status);
    }
    state_.store(State::SENT, std::memory_order_release);
}

std::shared_ptr<RequestBase> RequestBase::SharedThis() {
    if (std::shared_ptr<RequestBase> view = owner_view_.lock())
        return view;
    return shared_from_this();
}

Task<std::shared_ptr<RequestBase>> RequestBase::SendAsync() {
    return SendAs(SharedThis(), State::SENDING_WITH_FOLLOW);
}

Task<std::shared_ptr<RequestBase>> RequestBase::SendWithoutFollowAsync() {
    return SendAs(SharedThis(), State::SENDING_NO_FOLLOW);
}

std::optional<Task<std::shared_ptr<RequestBase>>> RequestBase::TrySendWithoutFollowAsync() {
    std::shared_ptr<RequestBase> self = SharedThis();
    if (!BeginSend(State::SENDING_NO_FOLLOW))
        return std::nullopt;
    return SendBody(std::move(self), false);
}

void RequestBase::SendDetached() {
    std::shared_ptr<RequestBase> self = SharedThis();
    if (!BeginSend(State::SENT))
        detail::ThrowMultipleSends();
    // Fire and forget, outside the caller's timing tree: the task is dropped
    // and its outcome observed by nobody.
    (void)common::diagnostics::StopwatchHierarchy::RunTaskIgnore(
        [self = std::move(self)] { return DetachedBody(self); });
}

Task<> RequestBase::DetachedBody(std::shared_ptr<RequestBase> self) {
    try {
        self->StoreSent(co_await self->SendInternalBaseAsync());
        co_await self->RunFollow();
    } catch (...) {
        // Nobody awaits a detached send, so its failure would vanish unseen.
        common::logging::Logger::LogException(std::current_exception(), "detached request");
    }
}

Task<RequestStatus> RequestBase::SendUnwrapCodeAsync() {
    return UnwrapCode(SendAsync());
}

Task<RequestStatus> RequestBase::UnwrapCode(Task<std::shared_ptr<RequestBase>> send) {
    std::shared_ptr<RequestBase> request = co_await send;
    co_return request->Code();
}

void RequestBase::AddFollow(FollowFuncBaseAsync follow) {
    if (HasSent())
        detail::ThrowFollowAfterSent();
    if (!follow_)
        follow_ = std::make_unique<std::vector<FollowFuncBaseAsync>>();
    follow_->push_back(std::move(follow));
}

Task<> RequestBase::RunFollow() {
    if (!follow_ || follow_->empty())
        return Task<>::CompletedTask();
    return RunFollowList(SharedThis());
}

Task<> RequestBase::RunFollowList(std::shared_ptr<RequestBase> self) {
    for (std::size_t i = 0; i < self->follow_->size(); ++i) co_await (*self->follow_)[i](self);
}

}  // namespace network::core::requests
