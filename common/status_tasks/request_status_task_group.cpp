#include "common/status_tasks/request_status_task_group.h"

#include <vector>

namespace common::status_tasks {

RequestStatusTaskGroup::RequestStatusTaskGroup()
    : stopwatch_handle_(diagnostics::StopwatchHierarchy::Current()->Parallel()) {}

platform::async::Task<RequestStatusTaskGroup::RequestStatus> RequestStatusTaskGroup::SendAll(
    std::vector<Entry> tasks, diagnostics::StopwatchHierarchyHandleParallel handle) {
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

}  // namespace common::status_tasks
