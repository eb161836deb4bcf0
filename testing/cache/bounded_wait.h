#pragma once
// A bounded wait on a task, and threads joined within a bounded wait, so
// that a hang fails the test instead of blocking CI.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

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

// Threads of a concurrency test. JoinAll waits for all of them; when they have
// not finished within the limit they are deadlocked, nothing can end them, and
// the process ends at once with a message. A deadlock guard, not a timing check.
class BoundedThreads {
public:
    BoundedThreads() = default;
    BoundedThreads(const BoundedThreads&) = delete;
    BoundedThreads& operator=(const BoundedThreads&) = delete;
    ~BoundedThreads() { JoinAll(); }

    void Start(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            ++running_;
        }
        threads_.emplace_back([job = std::move(job), this] {
            job();
            std::lock_guard lock(mutex_);
            --running_;
            done_.notify_all();
        });
    }

    void JoinAll(std::chrono::milliseconds limit = kWaitLimit) {
        {
            std::unique_lock lock(mutex_);
            if (!done_.wait_for(lock, limit, [&] { return running_ == 0; })) {
                std::fprintf(stderr, "%d test threads did not finish: deadlock\n", running_);
                std::_Exit(1);
            }
        }
        for (std::thread& thread : threads_) thread.join();
        threads_.clear();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    int running_ = 0;  // guarded by mutex_
    std::vector<std::thread> threads_;
};

}  // namespace test_kit::cache
