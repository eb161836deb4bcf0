#pragma once
// Run: starts work on a pool.

#include <concepts>
#include <type_traits>
#include <utility>

#include "platform/async/cancellation.h"
#include "platform/async/executor.h"
#include "platform/async/task.h"

namespace platform::async {

namespace detail {

template <class R>
struct RunResult {
    using type = R;
    static constexpr bool kIsTask = false;
};
template <class U>
struct RunResult<Task<U>> {
    using type = U;
    static constexpr bool kIsTask = true;
};

// Continues the awaiting coroutine on `executor`; once there, a cancelled
// token ends it with OperationCanceledError.
class ScheduleOn {
public:
    ScheduleOn(Executor& executor, const CancellationToken& token) noexcept : executor_(executor), token_(token) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { executor_.Post(Job::Resume(handle)); }
    void await_resume() const { token_.ThrowIfCancellationRequested(); }

private:
    Executor& executor_;
    const CancellationToken& token_;
};

// The function is a parameter, so it lives in the frame until the work ends:
// a coroutine lambda's captures stay valid.
template <class R, class F>
Task<R> RunOn(Executor& executor, F fn, CancellationToken token) {
    co_await ScheduleOn(executor, token);
    if constexpr (RunResult<std::invoke_result_t<F&>>::kIsTask) {
        if constexpr (std::is_void_v<R>) {
            co_await fn();
        } else {
            co_return co_await fn();
        }
    } else if constexpr (std::is_void_v<R>) {
        fn();
    } else {
        co_return fn();
    }
}

}  // namespace detail

// Runs `fn` on `executor` with the caller's flow-local values and returns its
// outcome; when `fn` returns a Task, the outcome of that task. A token
// cancelled before the work begins cancels the task and `fn` never runs; once
// it runs, the token is not looked at again.
template <class F>
    requires std::invocable<F&>
auto Run(Executor& executor, F fn, CancellationToken token = {})
    -> Task<typename detail::RunResult<std::invoke_result_t<F&>>::type> {
    using R = typename detail::RunResult<std::invoke_result_t<F&>>::type;
    if (token.IsCancellationRequested()) return Task<R>::Canceled();
    return detail::RunOn<R>(executor, std::move(fn), std::move(token));
}

// Run on the default pool.
template <class F>
    requires std::invocable<F&>
auto Run(F fn, CancellationToken token = {}) {
    return Run(DefaultThreadPool(), std::move(fn), std::move(token));
}

}  // namespace platform::async
