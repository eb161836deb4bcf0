#pragma once
// A bounded wait on a task, so that a hang fails the test instead of
// blocking CI.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/async/task.h"

namespace test_kit::cache {

inline constexpr std::chrono::seconds kWaitLimit{20};

namespace detail {
struct Signal {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
};
template <class T>
platform::async::Task<> NotifyWhenDone(platform::async::Task<T> task, std::shared_ptr<Signal> signal) {
    try {
        co_await task;
    } catch (...) {
        // Any outcome ends the wait.
    }
    std::lock_guard lock(signal->mutex);
    signal->finished = true;
    signal->done.notify_all();
}
}  // namespace detail

// True once `task` has completed in any way; false after `limit`.
template <class T>
bool WaitFor(const platform::async::Task<T>& task, std::chrono::milliseconds limit = kWaitLimit) {
    if (task.IsCompleted()) return true;
    auto signal = std::make_shared<detail::Signal>();
    const platform::async::Task<> watcher = detail::NotifyWhenDone(task, signal);
    std::unique_lock lock(signal->mutex);
    return signal->done.wait_for(lock, limit, [&] { return signal->finished; });
}

}  // namespace test_kit::cache
