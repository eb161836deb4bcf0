#include "network/core/requests/request_group.h"

#include <algorithm>
#include <span>

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "platform/async/when_all.h"
#include "platform/errors/errors.h"

namespace network::core::requests {

// The send function refers to the group itself; it is owned by the group and
// runs only while a sender holds the group, so a plain pointer is enough.
RequestGroup::RequestGroup(std::int32_t batchSize)
    : Request<>([this] { return SendRequestsAsync(); }), batch_size_(batchSize) {}

std::shared_ptr<RequestGroup> RequestGroup::FromResult(RequestStatus status) {
    return std::shared_ptr<RequestGroup>(new RequestGroup(std::move(status)));
}

std::shared_ptr<RequestGroup> RequestGroup::ToResult(RequestStatus status) {
    auto group = std::make_shared<RequestGroup>();
    group->Then([status = std::move(status)](const std::shared_ptr<Request<>>& self) {
        self->SetCode(status);
    });
    return group;
}

void RequestGroup::AddMember(std::shared_ptr<RequestBase> request) {
    if (request == nullptr)
        throw platform::errors::MakeArgumentNullError("request");
    if (HasSent())
        throw platform::errors::InvalidOperationError(
            "Cannot add additional requests after request has been sent");
    requests_.push_back(std::move(request));
}

const std::shared_ptr<RequestBase>& RequestGroup::Get(std::int32_t index) const {
    if (index < 0 || index >= Count())
        throw platform::errors::MakeArgumentOutOfRangeError("index");
    return requests_[static_cast<std::size_t>(index)];
}

Task<RequestStatus> RequestGroup::SendRequestsAsync() {
    if (requests_.empty())
        co_return RequestStatus::SUCCESS;

    const std::size_t count = requests_.size();
    const bool batched = batch_size_ >= 1;
    const std::size_t batch = batched ? static_cast<std::size_t>(batch_size_) : count;
    // One list for every batch, emptied between them.
    std::vector<Task<std::shared_ptr<RequestBase>>> tasks;
    tasks.reserve(std::min(batch, count));
    std::size_t i = 0;
    while (i < count) {
        // Each batch is timed as a parallel section, ended on every path out.
        auto parallel = common::diagnostics::StopwatchHierarchy::Current()->ParallelDisposable();
        // Members already sending or sent (by another flow too, at any
        // moment) are neither started nor counted.
        for (; i < count && tasks.size() < batch; ++i) {
            if (auto task = requests_[i]->TrySendWithoutFollowAsync())
                tasks.push_back(std::move(*task));
        }
        // All of the batch complete before the first error in list order travels on.
        co_await platform::async::WhenAll(std::span<const Task<std::shared_ptr<RequestBase>>>(tasks));
        tasks.clear();
    }
    // Each status is read once: a member another flow completes meanwhile
    // must not pass as failed and then give a success status.
    for (const std::shared_ptr<RequestBase>& member : requests_) {
        if (RequestStatus status = member->Code(); !status.IsSuccess())
            co_return status;
    }
    co_return RequestStatus::SUCCESS;
}

Task<> RequestGroup::RunFollow() {
    return RunFollowGroup(SharedThisAs<RequestGroup>());
}

Task<> RequestGroup::RunFollowGroup(std::shared_ptr<RequestGroup> self) {
    // The count is read again before each step.
    for (std::size_t i = 0; i < self->requests_.size(); ++i) {
        std::shared_ptr<RequestBase> member = self->requests_[i];
        co_await member->RunFollow();
    }
    co_await self->RequestBase::RunFollow();
}

}  // namespace network::core::requests
