#pragma once
// AsyncPump: runs asynchronous work to completion on the calling thread.

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>

#include "platform/async/task.h"

namespace platform::async {

namespace detail {

// The pump's queue and the thread's dispatch context while Run runs.
class PumpContext final : public DispatchContext {
public:
    // Queues `job` for the pump's thread. Once the pump has completed, jobs go
    // to the default pool instead, so work that the function left running
    // still finishes.
    void Post(Job job) override;
    // Closes the queue.
    void Complete();
    // Runs queued jobs on the calling thread, waiting while the queue is
    // empty, until it is closed and empty.
    void RunOnCurrentThread();

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool closed_ = false;
};

// Makes `context` the calling thread's dispatch context for a scope.
class ScopedDispatchContext {
public:
    explicit ScopedDispatchContext(DispatchContext* context) noexcept
        : previous_(std::exchange(tl_dispatch, context)) {}
    ~ScopedDispatchContext() { tl_dispatch = previous_; }
    ScopedDispatchContext(const ScopedDispatchContext&) = delete;
    ScopedDispatchContext& operator=(const ScopedDispatchContext&) = delete;

private:
    DispatchContext* previous_;
};

template <class F>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};

template <class F>
bool IsNullFunction(const F& func) noexcept {
    if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F> || IsStdFunction<F>::value) {
        return func == nullptr;
    } else {
        return false;
    }
}

}  // namespace detail

class AsyncPump {
public:
    // Calls `func` (which returns a Task<T>) and runs it and every continuation
    // of its awaits on the calling thread, one at a time in the order they
    // were posted, until its task has completed; returns its value or raises
    // its error unchanged. The calling thread's dispatch context is restored on
    // every path; `func` starts with the caller's flow-local values, and what
    // it writes stays inside. A null `func` raises ArgumentNullError naming
    // "func" before anything changes. `func` must not wait for work that only
    // this thread could run.
    template <class F>
    static auto Run(F&& func) -> typename std::invoke_result_t<F&>::value_type {
        using TaskType = std::invoke_result_t<F&>;
        if (detail::IsNullFunction(std::as_const(func))) ThrowNullFunction();

        auto pump = std::make_shared<detail::PumpContext>();
        detail::ScopedDispatchContext scope(pump.get());
        TaskType task;
        // Even the function's synchronous part runs through the queue.
        pump->Post(Job([&task, &func, pump, context = FlowContext::Capture()] {
            {
                FlowContextScope flow(context);
                try {
                    task = func();
                    if (!task) ThrowEmptyResult();
                } catch (...) {
                    task = TaskType::FromException(std::current_exception());
                }
            }
            // Closing goes through the queue too, after what was posted before it.
            detail::WhenFinished(StateOf(task), [pump] { pump->Post(Job([pump] { pump->Complete(); })); });
        }));
        pump->RunOnCurrentThread();
        return task.Get();
    }

private:
    [[noreturn]] static void ThrowNullFunction();
    [[noreturn]] static void ThrowEmptyResult();
};

}  // namespace platform::async
