#include "network/core/status_tasks/request_status_task_group.h"

#include <vector>

namespace network::core::status_tasks {

RequestStatusTaskGroup::RequestStatusTaskGroup()
    : stopwatch_handle_(common::diagnostics::StopwatchHierarchy::Current()->Parallel()) {}

platform::async::Task<RequestStatusTaskGroup::RequestStatus> RequestStatusTaskGroup::SendAll(
    std::vector<Entry> tasks, common::diagnostics::StopwatchHierarchyHandleParallel handle) {
    std::vector<Task<>> completions;
    completions.reserve(tasks.size());
    for (const Entry& entry : tasks) completions.push_back(entry.completion);
    std::exception_ptr failure;
    try {
        co_await platform::async::WhenAll(std::move(completions));
    } catch (...) {
        failure = std::current_exception();
    }
    // Also after a failure: the finished branches still belong in the tree.
    handle.End();
    if (failure) std::rethrow_exception(failure);
    // A plain list rather than a view: clang 14 cannot take views of the library's vectors.
    std::vector<RequestStatus> codes;
    codes.reserve(tasks.size());
    for (const Entry& entry : tasks) codes.push_back(entry.read_code());
    co_return RequestStatus::Combine(codes);
}

}  // namespace network::core::status_tasks
