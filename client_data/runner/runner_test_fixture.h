#pragma once
// What the runner's tests share: the loop, the callback shape of a typical
// request, and readers of what a request left behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/diagnostics/diagnostics_manager.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/task_queue/task_queue.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"
#include "testing/client_data/frame_events.h"
#include "testing/client_data/headless_loop.h"
#include "testing/logging/log_capture.h"

namespace client_data::runner::test {

using callbacks::CallbackQueue;
using platform::async::Task;
using platform::async::TaskCompletionOptions;
using platform::async::TaskCompletionSource;
using platform::time::TimeSpan;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using Lines = std::vector<std::string>;

// A request's callback: status, a count and a text.
using Callback = std::function<void(RequestStatus, int, std::optional<std::string>)>;
using Recorder = test_kit::client_data::CallbackRecorder<RequestStatus, int, std::optional<std::string>>;

// What a request reads from its configuration.
struct Settings {
    int documents = 0;
};

inline std::string CallerOf(const RequestStatus& status) {
    std::string caller;
    status.TryGetValue(RequestStatus::VALUE_CALLER_KEY, caller);
    return caller;
}

// "<code> <caller> <count> <text or absent>" for every recorded call.
inline Lines Describe(const Recorder& recorder) {
    Lines lines;
    for (const Recorder::Call& call : recorder.Calls()) {
        const auto& [status, count, text] = call.arguments;
        lines.push_back(std::to_string(static_cast<int>(status.Code())) + " " + CallerOf(status) + " " +
                        std::to_string(count) + " " + text.value_or("absent"));
    }
    return lines;
}

// "pending", "ok", "ok <value>", "faulted" or "cancelled".
template <class T>
std::string Outcome(const Task<T>& task) {
    if (!task.IsCompleted()) return "pending";
    if (task.IsFaulted()) return "faulted";
    if (task.IsCanceled()) return "cancelled";
    if constexpr (std::is_void_v<T>) {
        return "ok";
    } else {
        return "ok " + std::to_string(static_cast<long long>(task.Get()));
    }
}

// Milliseconds recorded for `name`; -1 without an entry (0 for a placeholder).
inline double StopwatchMilliseconds(const std::string& name) {
    for (const auto& node : diagnostics::DiagnosticsManager::GetStopwatches()) {
        if (node.Name() == name) return node.TimeElapsed().TotalMilliseconds();
    }
    return -1;
}

// Threads seen by code under test, in order.
class ThreadLog {
public:
    void Here() {
        std::lock_guard lock(mutex_);
        threads_.push_back(std::this_thread::get_id());
    }
    std::vector<std::thread::id> Threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::thread::id> threads_;
};

class RunnerTest : public ::testing::Test {
protected:
    RunnerTest() { LogCapture::Instance().Clear(); }
    ~RunnerTest() override { task_queue::TaskQueue::SetEnabled(false); }

    static Lines Errors() { return LogCapture::Instance().At(LogLevel::ERROR); }
    static Lines Warnings() { return LogCapture::Instance().At(LogLevel::WARNING); }

    // Frames until `task` has completed, then one tick for the callbacks it
    // queued and the frame's delivery of the tracking events.
    template <class T>
    void Settle(const Task<T>& task) {
        ASSERT_TRUE(loop.RunUntil([&] { return task.IsCompleted(); }));
        loop.RunWorkers();
        loop.Pump().Tick();
        loop.Pump().AfterFrame();
    }

    // A gate that the test opens; bodies waiting on it go on on the pool.
    static TaskCompletionSource<> Gate() { return TaskCompletionSource<>(TaskCompletionOptions::RunContinuationsOnPool); }

    test_kit::client_data::HeadlessLoop loop;
    test_kit::client_data::FrameEventRecorder events;
    const std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace client_data::runner::test
