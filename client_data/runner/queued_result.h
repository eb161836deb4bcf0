#pragma once
// The body of a request that only passes an operation's outcome on: it awaits
// the operation and queues what it yields for the callback, unchanged.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/runner/tracked_task.h"
#include "platform/async/task.h"

namespace client_data::runner {

// T is a status, or a pair or tuple of a status and the callback's values.
template <class T, class... Args>
platform::async::Task<> QueueResultOf(platform::async::Task<T> operation, std::function<void(Args...)> callback,
                                      std::string callingFunction) {
    T result = co_await operation;
    callbacks::CallbackQueue::Enqueue(callback, callingFunction, std::move(result));
}

// A tracked request (not discrete, no custom id) whose body starts
// `operation()` on the worker and queues what it yields.
template <class... Args, class Operation>
void RunQueued(std::function<void(Args...)> callback, std::string_view callingFunction, Operation operation) {
    (void)TrackedTask::Run(
        callback,
        [callback, name = std::string(callingFunction), operation = std::move(operation)] {
            return QueueResultOf(operation(), callback, name);
        },
        false, {}, std::string(callingFunction));
}

}  // namespace client_data::runner
