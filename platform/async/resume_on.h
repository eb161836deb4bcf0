#pragma once
// ResumeOn: awaits a task and continues on a chosen executor.
//
// A plain await continues where the awaited task completed, which may be any
// thread, the main thread included. Awaiting ResumeOn(executor, task) posts
// the continuation to `executor` once a task still running has completed; a
// task already completed goes on at once on the awaiting thread, so the
// awaiter decides where that is by where it awaits.

#include <coroutine>
#include <utility>

#include "platform/async/executor.h"
#include "platform/async/task.h"

namespace platform::async {

template <class T>
class ResumeOnAwaiter {
public:
    ResumeOnAwaiter(Executor& executor, Task<T> task) noexcept : executor_(executor), task_(std::move(task)) {}

    // An empty task goes straight to await_resume, which raises.
    bool await_ready() const noexcept { return !task_ || task_.IsCompleted(); }

    void await_suspend(std::coroutine_handle<> handle) {
        Executor* executor = &executor_;
        // An abandoned task posts too: the coroutine then learns of it from
        // await_resume instead of vanishing.
        detail::WhenFinished(StateOf(task_), [executor, handle] { executor->Post(Job::Resume(handle)); });
    }

    // The value, or the task's error unchanged (OperationCanceledError when it
    // was cancelled, InvalidOperationError when it was abandoned or empty).
    T await_resume() const { return task_.Get(); }

private:
    Executor& executor_;
    Task<T> task_;
};

template <class T>
ResumeOnAwaiter<T> ResumeOn(Executor& executor, Task<T> task) noexcept {
    return ResumeOnAwaiter<T>(executor, std::move(task));
}

}  // namespace platform::async
