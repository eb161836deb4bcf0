#pragma once
// Waits for several running operations that each yield a RequestStatus, alone
// or as the first item of a pair or triple, and combines their statuses.

#include <exception>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "network/core/status/request_status.h"
#include "platform/async/task.h"
#include "platform/async/when_all.h"

namespace network::core::status_tasks {

// Creating a group opens a parallel section on the calling flow's current
// timing tree, so the operations that flow starts afterwards are its branches;
// SendAsync ends the section once all of them have completed. A group serves
// one flow at a time and one use: create it, Add every operation, then await
// SendAsync, then read each operation's own result. It never cancels an
// operation.
class RequestStatusTaskGroup {
public:
    using RequestStatus = network::core::status::RequestStatus;
    template <class T = void>
    using Task = platform::async::Task<T>;

    RequestStatusTaskGroup();
    static RequestStatusTaskGroup Create() { return RequestStatusTaskGroup(); }

    // Adds an operation whose result is a RequestStatus, a
    // std::pair<RequestStatus, T1> or a std::tuple<RequestStatus, T1, T2>.
    // The second form also stores the operation in `output`, so a chain of
    // Adds can keep typed references to read values from afterwards.
    template <class R>
    RequestStatusTaskGroup& Add(Task<R> task) {
        Task<> completion = platform::async::WhenAll(task);
        tasks_.push_back(
            {std::move(completion), [task = std::move(task)] { return GetCode(task.Get()); }});
        return *this;
    }
    template <class R>
    RequestStatusTaskGroup& Add(Task<R> task, Task<R>& output) {
        output = task;
        return Add(std::move(task));
    }

    // Completes once every operation has completed: with the first error in
    // the order of addition, else cancelled when one was, else with
    // RequestStatus::Combine of their statuses in that order (success for
    // none). The parallel section is ended in every case; the end happens in
    // SendAsync's own flow, so the creating flow's current node stays the
    // section's node. Calling it again gives the same outcome.
    Task<RequestStatus> SendAsync() const { return SendAll(tasks_, stopwatch_handle_); }

private:
    struct Entry {
        Task<> completion;                         // the operation's outcome, without its value
        std::function<RequestStatus()> read_code;  // called once it has succeeded
    };

    static RequestStatus GetCode(const RequestStatus& result) { return result; }
    template <class T1>
    static RequestStatus GetCode(const std::pair<RequestStatus, T1>& result) {
        return result.first;
    }
    template <class T1, class T2>
    static RequestStatus GetCode(const std::tuple<RequestStatus, T1, T2>& result) {
        return std::get<0>(result);
    }

    static Task<RequestStatus> SendAll(std::vector<Entry> tasks,
                                       common::diagnostics::StopwatchHierarchyHandleParallel handle);

    std::vector<Entry> tasks_;
    common::diagnostics::StopwatchHierarchyHandleParallel stopwatch_handle_;
};

}  // namespace network::core::status_tasks
