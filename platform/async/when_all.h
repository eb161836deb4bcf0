#pragma once
// WhenAll: one task for a set of tasks.

#include <exception>
#include <span>
#include <vector>

#include "platform/async/task.h"

namespace platform::async {

namespace detail {

void ThrowNullTaskArgument();

// The first failure in argument order: the first faulted task's error, else
// the first cancelled task's; null when all succeeded.
template <class It>
std::exception_ptr FirstFailure(It first, It last) {
    std::exception_ptr canceled;
    for (; first != last; ++first) {
        StateBase* state = StateOf(*first);
        if (state->Status() == TaskState::Faulted) return state->Error();
        if (state->Status() == TaskState::Canceled && canceled == nullptr) canceled = state->Error();
    }
    return canceled;
}

template <class T>
void CheckTasks(const std::vector<Task<T>>& tasks) {
    for (const Task<T>& t : tasks) {
        if (!t) ThrowNullTaskArgument();
    }
}

inline Task<> WhenAllOf(std::vector<Task<>> tasks) {
    for (const Task<>& t : tasks) co_await CompletionAwaiter(StateOf(t));
    if (std::exception_ptr failure = FirstFailure(tasks.begin(), tasks.end())) std::rethrow_exception(failure);
}

template <class T>
Task<std::vector<T>> WhenAllOf(std::vector<Task<T>> tasks) {
    for (const Task<T>& t : tasks) co_await CompletionAwaiter(StateOf(t));
    if (std::exception_ptr failure = FirstFailure(tasks.begin(), tasks.end())) std::rethrow_exception(failure);
    std::vector<T> values;
    values.reserve(tasks.size());
    for (const Task<T>& t : tasks) values.push_back(t.Get());
    co_return values;
}

template <class T>
Task<> WhenAllIn(std::span<const Task<T>> tasks) {
    for (const Task<T>& t : tasks) co_await CompletionAwaiter(StateOf(t));
    if (std::exception_ptr failure = FirstFailure(tasks.begin(), tasks.end())) std::rethrow_exception(failure);
}

template <class T>
Task<> AsVoid(Task<T> task) {
    co_await CompletionAwaiter(StateOf(task));
    if (std::exception_ptr failure = FirstFailure(&task, &task + 1)) std::rethrow_exception(failure);
}

}  // namespace detail

// Completes once every task has completed: faulted with the first error in
// argument order (even when a later task failed first), else cancelled when
// any was cancelled, else with the values in argument order. An empty list
// gives a completed task; an empty handle in it raises ArgumentError.
template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    detail::CheckTasks(tasks);
    return detail::WhenAllOf(std::move(tasks));
}

inline Task<> WhenAll(std::vector<Task<>> tasks) {
    detail::CheckTasks(tasks);
    return detail::WhenAllOf(std::move(tasks));
}

// The same over tasks the caller keeps, so that one list serves again once
// the returned task has completed; the tasks must stay where they are until
// then. The values stay in their tasks.
template <class T>
Task<> WhenAll(std::span<const Task<T>> tasks) {
    for (const Task<T>& t : tasks) {
        if (!t) detail::ThrowNullTaskArgument();
    }
    return detail::WhenAllIn(tasks);
}

// The same for tasks of any result types; the values stay in their tasks.
template <class... T>
Task<> WhenAll(const Task<T>&... tasks) {
    std::vector<Task<>> all;
    all.reserve(sizeof...(T));
    [[maybe_unused]] auto add = [&all](const auto& task) {
        if (!task) detail::ThrowNullTaskArgument();
        if constexpr (std::is_same_v<std::decay_t<decltype(task)>, Task<>>) {
            all.push_back(task);
        } else {
            all.push_back(detail::AsVoid(task));
        }
    };
    (add(tasks), ...);
    return detail::WhenAllOf(std::move(all));
}

}  // namespace platform::async
