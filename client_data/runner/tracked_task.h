#pragma once
// The runners of every data-layer request. A request function hands its body,
// its callback and its own name to TrackedTask::Run and returns at once; the
// body runs on the default pool (or, while the task queue is on, when the pump
// starts its entry), timed by a stopwatch named after the request and counted
// in the request tracker. Any exception of the body, the settings task or the
// adapters becomes one ERROR line and a failed callback (FAIL and defaults);
// the returned task then completes normally, a result form with T{}.
// SafeTask is the same without the tracker entry. Should opening the
// stopwatch, the tracker entry or a failure step itself throw, nothing after
// it runs, the stopwatch is still disposed and the returned task ends faulted.
//
// The runners never call the callback themselves and never cancel a body.
// Their own waits continue on the default pool, wherever the awaited task
// completed, so no body or continuation of theirs runs on the main thread.
//
// C++ has no caller-name default: every request function passes its own name
// as callingFunction. Callbacks are std::function (an empty one is absent);
// the body is chosen by what it returns: Task<> (plain), void (action, run
// synchronously on the worker) or Task<T> (result). The settings forms take
// the settings task before the body, whose parameter is the settings value:
//   TrackedTask::Run(callback, settings, [](const Settings& s) -> Task<> {...},
//                    false, "", "RequestGetPlayer");

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/diagnostics/diagnostics_manager.h"
#include "client_data/task_queue/task_queue.h"
#include "client_data/tracker/request_tracker.h"
#include "network/core/status/request_status.h"
#include "platform/async/executor.h"
#include "platform/async/resume_on.h"
#include "platform/async/run.h"
#include "platform/async/task.h"

namespace client_data::runner {

using network::core::status::RequestStatus;
using platform::async::Task;

// What RequestFactory::Swizzle::Create yields: the status of the
// configuration fetch and its value.
template <class TSettings>
using SettingsTask = Task<std::pair<RequestStatus, TSettings>>;

namespace detail {

template <class R>
struct TaskValue {
    static constexpr bool kIsTask = false;
};
template <class U>
struct TaskValue<Task<U>> {
    static constexpr bool kIsTask = true;
    using type = U;
};

template <class F, class... A>
concept TaskBody = std::invocable<F&, A...> && std::same_as<std::invoke_result_t<F&, A...>, Task<>>;
template <class F, class... A>
concept ActionBody = std::invocable<F&, A...> && std::is_void_v<std::invoke_result_t<F&, A...>>;
template <class F, class... A>
concept ResultBody = std::invocable<F&, A...> && TaskValue<std::invoke_result_t<F&, A...>>::kIsTask &&
                     !std::same_as<std::invoke_result_t<F&, A...>, Task<>>;

template <class F, class... A>
using ResultOf = typename TaskValue<std::invoke_result_t<F&, A...>>::type;

// One ERROR line, caller "Run", no description.
void LogFailure(const std::exception_ptr& error);

// Waits for `task` and yields its value; a task still running continues the
// waiting coroutine on the default pool. Only awaited on a worker.
template <class T>
auto OnPool(Task<T> task) {
    return platform::async::ResumeOn(platform::async::DefaultThreadPool(), std::move(task));
}

// The body of both runners, started on a worker. `work` is the adapter over
// the request's own function. The callback and the work are parameters, so
// they live in the frame until the body ends.
template <bool kTracked, class T, class... Args>
Task<T> RunBody(std::function<void(Args...)> callback, std::function<Task<T>()> work, bool isDiscrete,
                std::string customRequestID, std::string callingFunction) {
    static_assert(std::is_void_v<T> || std::is_default_constructible_v<T>,
                  "a failed result form completes with T{}");
    // Disposed on every path; an early exception leaves through its destructor.
    diagnostics::DiagnosticsHandle stopwatch = diagnostics::DiagnosticsManager::StartStopwatch(callingFunction);
    if constexpr (kTracked) tracker::RequestTracker::TriggerRequest(callingFunction, customRequestID, isDiscrete);

    std::exception_ptr failure;
    [[maybe_unused]] std::conditional_t<std::is_void_v<T>, bool, T> value{};
    try {
        if constexpr (std::is_void_v<T>) {
            co_await OnPool(work());
        } else {
            value = co_await OnPool(work());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure != nullptr) {
        if constexpr (kTracked) LogFailure(failure);
        callbacks::CallbackQueue::EnqueueDefault(callback, RequestStatus::FAIL, callingFunction);
        if constexpr (!kTracked) LogFailure(failure);
    }
    if constexpr (kTracked) tracker::RequestTracker::FinishRequest(callingFunction, customRequestID, isDiscrete);
    stopwatch.Dispose();
    if constexpr (!std::is_void_v<T>) co_return value;
}

// Starts the body on the default pool, or queues it as an entry named after
// the request while the task queue is on; the entry's task is then returned.
template <bool kTracked, class T, class... Args>
Task<T> StartBody(std::function<void(Args...)> callback, std::function<Task<T>()> work, bool isDiscrete,
                  std::string customRequestID, std::string callingFunction) {
    std::string entryName = callingFunction;
    // Called once, by Run or by the entry.
    auto starter = [callback = std::move(callback), work = std::move(work), isDiscrete,
                    customRequestID = std::move(customRequestID),
                    callingFunction = std::move(callingFunction)]() mutable {
        return RunBody<kTracked, T>(std::move(callback), std::move(work), isDiscrete, std::move(customRequestID),
                                    std::move(callingFunction));
    };
    using task_queue::TaskQueue;
    if (!TaskQueue::Enabled()) return platform::async::Run(std::move(starter));
    if constexpr (std::is_void_v<T>) {
        return TaskQueue::Enqueue(std::make_shared<task_queue::TaskQueueEntryTask>(std::move(entryName),
                                                                                   std::move(starter)))
            ->Task();
    } else {
        return TaskQueue::Enqueue(std::make_shared<task_queue::TypedTaskQueueEntryTask<T>>(std::move(entryName),
                                                                                           std::move(starter)))
            ->Task();
    }
}

// Waits for the settings, validates their status and runs `func` with the
// value only on success; a failed status queues the callback's defaults with
// its code and yields T{}.
template <class T, class TSettings, class... Args>
Task<T> SettingsBody(std::function<void(Args...)> callback, SettingsTask<TSettings> settings,
                     std::function<Task<T>(const TSettings&)> func, std::string callingFunction) {
    std::pair<RequestStatus, TSettings> result = co_await OnPool(std::move(settings));
    if (!callbacks::Validator::Validate(result.first, callback, callingFunction)) {
        if constexpr (std::is_void_v<T>) {
            co_return;
        } else {
            co_return T{};
        }
    }
    if constexpr (std::is_void_v<T>) {
        co_await OnPool(func(result.second));
    } else {
        co_return co_await OnPool(func(result.second));
    }
}

}  // namespace detail

class TrackedTask {
public:
    TrackedTask() = delete;

    // Plain: the body returns Task<>.
    template <class... Args, class F>
        requires detail::TaskBody<F>
    static Task<> Run(std::function<void(Args...)> callback, F func, bool isDiscrete = false,
                      std::string customRequestID = {}, std::string callingFunction = {}) {
        return detail::StartBody<true, void>(std::move(callback), std::function<Task<>()>(std::move(func)),
                                             isDiscrete, std::move(customRequestID), std::move(callingFunction));
    }

    // Action: runs synchronously on the worker.
    template <class... Args, class F>
        requires detail::ActionBody<F>
    static Task<> Run(std::function<void(Args...)> callback, F func, bool isDiscrete = false,
                      std::string customRequestID = {}, std::string callingFunction = {}) {
        return Run(std::move(callback), AsTask(std::move(func)), isDiscrete, std::move(customRequestID),
                   std::move(callingFunction));
    }

    // Result: the returned task yields the body's value, or T{} on failure.
    template <class... Args, class F, class T = detail::ResultOf<F>>
        requires detail::ResultBody<F>
    static Task<T> Run(std::function<void(Args...)> callback, F func, bool isDiscrete = false,
                       std::string customRequestID = {}, std::string callingFunction = {}) {
        return detail::StartBody<true, T>(std::move(callback), std::function<Task<T>()>(std::move(func)), isDiscrete,
                                          std::move(customRequestID), std::move(callingFunction));
    }

    // The settings forms: GetSettingsAndValidate is the work.
    template <class... Args, class TSettings, class F>
        requires(detail::TaskBody<F, const TSettings&> || detail::ActionBody<F, const TSettings&>)
    static Task<> Run(std::function<void(Args...)> callback, SettingsTask<TSettings> settings, F func,
                      bool isDiscrete = false, std::string customRequestID = {}, std::string callingFunction = {}) {
        std::function<Task<>()> work = [callback, settings = std::move(settings), func = std::move(func),
                                        callingFunction]() mutable {
            return GetSettingsAndValidate(std::move(callback), std::move(settings), std::move(func),
                                          std::move(callingFunction));
        };
        return detail::StartBody<true, void>(std::move(callback), std::move(work), isDiscrete,
                                             std::move(customRequestID), std::move(callingFunction));
    }
    template <class... Args, class TSettings, class F, class T = detail::ResultOf<F, const TSettings&>>
        requires detail::ResultBody<F, const TSettings&>
    static Task<T> Run(std::function<void(Args...)> callback, SettingsTask<TSettings> settings, F func,
                       bool isDiscrete = false, std::string customRequestID = {}, std::string callingFunction = {}) {
        std::function<Task<T>()> work = [callback, settings = std::move(settings), func = std::move(func),
                                         callingFunction]() mutable {
            return GetSettingsAndValidate(std::move(callback), std::move(settings), std::move(func),
                                          std::move(callingFunction));
        };
        return detail::StartBody<true, T>(std::move(callback), std::move(work), isDiscrete,
                                          std::move(customRequestID), std::move(callingFunction));
    }

    // Waits for the settings (continuing on the default pool), validates
    // their status (Validator::Validate) and only on success runs `func` with
    // the value: the task form awaits its task, the action form calls it, the
    // result form yields its task's value. On a failed status `func` is not
    // called and the result form yields T{}. An exception of the settings task
    // or of `func` reaches the returned task unchanged. Run it on a worker.
    template <class... Args, class TSettings, class F>
        requires detail::TaskBody<F, const TSettings&>
    static Task<> GetSettingsAndValidate(std::function<void(Args...)> callback, SettingsTask<TSettings> settings,
                                         F func, std::string callingFunction = {}) {
        return detail::SettingsBody<void, TSettings>(std::move(callback), std::move(settings),
                                                     std::function<Task<>(const TSettings&)>(std::move(func)),
                                                     std::move(callingFunction));
    }
    template <class... Args, class TSettings, class F>
        requires detail::ActionBody<F, const TSettings&>
    static Task<> GetSettingsAndValidate(std::function<void(Args...)> callback, SettingsTask<TSettings> settings,
                                         F func, std::string callingFunction = {}) {
        std::function<Task<>(const TSettings&)> asTask = [func = std::move(func)](const TSettings& value) mutable {
            func(value);
            return Task<>::CompletedTask();
        };
        return detail::SettingsBody<void, TSettings>(std::move(callback), std::move(settings), std::move(asTask),
                                                     std::move(callingFunction));
    }
    template <class... Args, class TSettings, class F, class T = detail::ResultOf<F, const TSettings&>>
        requires detail::ResultBody<F, const TSettings&>
    static Task<T> GetSettingsAndValidate(std::function<void(Args...)> callback, SettingsTask<TSettings> settings,
                                          F func, std::string callingFunction = {}) {
        return detail::SettingsBody<T, TSettings>(std::move(callback), std::move(settings),
                                                  std::function<Task<T>(const TSettings&)>(std::move(func)),
                                                  std::move(callingFunction));
    }

private:
    template <class F>
    static std::function<Task<>()> AsTask(F func) {
        return [func = std::move(func)]() mutable {
            func();
            return Task<>::CompletedTask();
        };
    }
};

// The runner without the tracker entry: no loading indicator, no time-out.
// The stopwatch and the failure handling are those of TrackedTask.
class SafeTask {
public:
    SafeTask() = delete;

    template <class... Args, class F>
        requires detail::TaskBody<F>
    static Task<> Run(std::function<void(Args...)> callback, F func, std::string callingFunction = {}) {
        return detail::StartBody<false, void>(std::move(callback), std::function<Task<>()>(std::move(func)), false,
                                              {}, std::move(callingFunction));
    }

    // The action is the worker's work item itself (a TaskQueueEntryAction
    // while the task queue is on).
    template <class... Args, class F>
        requires detail::ActionBody<F>
    static Task<> Run(std::function<void(Args...)> callback, F func, std::string callingFunction = {}) {
        std::string entryName = callingFunction;
        std::function<void()> action = [callback = std::move(callback), func = std::move(func),
                                        callingFunction = std::move(callingFunction)]() mutable {
            RunAction(callback, func, callingFunction);
        };
        using task_queue::TaskQueue;
        if (!TaskQueue::Enabled()) return platform::async::Run(std::move(action));
        return TaskQueue::Enqueue(
                   std::make_shared<task_queue::TaskQueueEntryAction>(std::move(entryName), std::move(action)))
            ->Task();
    }

private:
    template <class... Args, class F>
    static void RunAction(const std::function<void(Args...)>& callback, F& func, const std::string& callingFunction) {
        diagnostics::DiagnosticsHandle stopwatch = diagnostics::DiagnosticsManager::StartStopwatch(callingFunction);
        try {
            func();
        } catch (...) {
            callbacks::CallbackQueue::EnqueueDefault(callback, RequestStatus::FAIL, callingFunction);
            detail::LogFailure(std::current_exception());
        }
        stopwatch.Dispose();
    }
};

}  // namespace client_data::runner
