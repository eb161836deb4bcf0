#pragma once
// Test helpers for deferred requests: send functions completed by hand, and
// the messages of raised or carried errors.

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "network/core/requests/request.h"
#include "platform/async/executor.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"

namespace network::core::requests::testing {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using platform::async::TaskCompletionSource;
using State = RequestBase::State;

inline constexpr const char* kMultipleSends = "Cannot send request multiple times";
inline constexpr const char* kFollowAfterSent = "Cannot add follow-up after request has been sent";
inline constexpr const char* kSetResultAfterSent =
    "Cannot set result multiple times, or after request is sent";
inline constexpr const char* kNotSent = "Cannot access request result before request is sent";
inline constexpr const char* kAsyncConvertAfterSent =
    "Cannot add async convert after request has been sent";

inline RequestStatus Status(RequestStatusCode code) {
    return RequestStatus(code);
}
inline RequestStatus Status(int code) {
    return RequestStatus(static_cast<RequestStatusCode>(code));
}
inline std::shared_ptr<std::string> MakeText(const char* s) {
    return std::make_shared<std::string>(s);
}

// A send function that the test completes; counts how often it was invoked.
// Must outlive the requests that use it.
template <class R>
struct ManualSend {
    TaskCompletionSource<R> source;
    int calls = 0;

    std::function<Task<R>()> Func() {
        return [this] {
            ++calls;
            return source.GetTask();
        };
    }
    template <class... A>
    void Complete(A&&... result) {
        source.SetResult(R(std::forward<A>(result)...));
    }
    void Throw(const std::string& message) {
        source.SetException(std::make_exception_ptr(std::runtime_error(message)));
    }
};

// The message an InvalidOperationError (or any error) raised by `f` carries;
// "" when nothing was raised.
template <class F>
std::string RaisedBy(F&& f) {
    try {
        std::forward<F>(f)();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// The message of the error a completed task carries; "" when it succeeded,
// "pending" when it has not completed.
template <class T>
std::string ErrorOf(const Task<T>& task) {
    if (!task.IsCompleted())
        return "pending";
    if (!task.IsFaulted())
        return "";
    try {
        std::rethrow_exception(task.Exception());
    } catch (const std::exception& e) {
        return e.what();
    }
}

// A manual executor installed as the default pool.
struct ManualPool {
    platform::async::ManualExecutor executor;
    platform::async::ScopedDefaultThreadPool install{executor};
};

}  // namespace network::core::requests::testing
