#pragma once
// The data layer's main loop without a window: the headless frame plus the
// pump, driven frame by frame as a client's frame loop drives it.
//
// The pool's jobs (request bodies and every continuation that goes to the
// pool) run on the loop's one worker thread, while the test's thread waits;
// the pump, and with it every callback and queued event, runs on the test's
// thread, the main thread. Thread checks are therefore real, and runs stay
// exact: one worker, jobs in posting order, time moved only by the test.

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "client_data/pump/data_layer_pump.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"
#include "testing/client_data/frame_environment.h"

namespace test_kit::client_data {

class HeadlessLoop {
public:
    static constexpr platform::time::TimeSpan DEFAULT_FRAME =
        platform::time::TimeSpan(16 * platform::time::TimeSpan::kTicksPerMillisecond);

    explicit HeadlessLoop(platform::time::DateTime start = platform::time::DateTime::FromCivil(
                              2024, 1, 1, 0, 0, 0, 0, platform::time::DateTimeKind::Utc));
    ~HeadlessLoop();
    HeadlessLoop(const HeadlessLoop&) = delete;
    HeadlessLoop& operator=(const HeadlessLoop&) = delete;

    // Runs the pool's jobs on the worker until none is left; returns how many ran.
    std::size_t RunWorkers();
    // One frame: Advance, then the pump's RunFrame.
    void Frame(platform::time::TimeSpan span = DEFAULT_FRAME);
    // The worker half of a frame, for a frame loop that drives the pump
    // itself: drains the workers, then moves virtual time on by `span`
    // (timers due and the jobs they post included, on the worker).
    void Advance(platform::time::TimeSpan span);
    // Frames until `predicate` holds (it is asked before each frame and after
    // the last); at the bound the test fails and false is returned.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 1000);
    // For work that ends outside the loop (a loopback service's answer):
    // drains the workers and ticks the pump, without moving virtual time,
    // until `predicate` holds; see TickUntil.
    bool WaitUntil(const std::function<bool()>& predicate);

    // Runs `job` on the worker and waits for it: what a test installs for the
    // bodies' thread (scripted random draws), and takes down there again.
    void OnWorkerThread(const std::function<void()>& job) { OnWorker(job); }

    ::client_data::pump::DataLayerPump& Pump() noexcept { return pump_; }
    FrameEnvironment& Environment() noexcept { return environment_; }
    platform::time::ManualClock& Clock() noexcept { return environment_.Clock(); }
    std::thread::id WorkerThread() const noexcept { return worker_.get_id(); }

private:
    // Runs `job` on the worker and waits for it; its exception reaches the caller.
    void OnWorker(const std::function<void()>& job);
    void Work();

    FrameEnvironment environment_;
    ::client_data::pump::DataLayerPump pump_;
    std::mutex mutex_;
    std::condition_variable wake_;
    const std::function<void()>* job_ = nullptr;
    std::exception_ptr error_;
    bool done_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

// Ticks `pump` on this thread, the main thread, until `predicate` holds
// (asked before each round), for requests whose work runs on other threads: a
// real pool, a loopback service. `step` runs before each tick. Between rounds
// it sleeps a millisecond; after kWaitLimit the test fails and false is
// returned, so a hang fails instead of blocking.
inline constexpr std::chrono::seconds kWaitLimit{30};
bool TickUntil(::client_data::pump::DataLayerPump& pump, const std::function<bool()>& predicate,
               const std::function<void()>& step = {});

// Makes callbacks that record every call: its arguments (decayed copies) and
// the thread it ran on. Any thread may call them; copies of the recorder
// share the record.
template <class... Args>
class CallbackRecorder {
public:
    struct Call {
        std::tuple<std::decay_t<Args>...> arguments;
        std::thread::id thread;
    };

    std::function<void(Args...)> Callback() const {
        return [state = state_](Args... args) {
            Call call{std::tuple<std::decay_t<Args>...>(args...), std::this_thread::get_id()};
            std::lock_guard lock(state->mutex);
            state->calls.push_back(std::move(call));
        };
    }

    std::vector<Call> Calls() const {
        std::lock_guard lock(state_->mutex);
        return state_->calls;
    }
    std::size_t Count() const {
        std::lock_guard lock(state_->mutex);
        return state_->calls.size();
    }

private:
    struct State {
        std::mutex mutex;
        std::vector<Call> calls;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Runs `request` with a recording callback and frames `loop` until the
// callback has run; the arguments of that one call. A callback that does not
// run, or runs more than once, fails the test (the first call's arguments, or
// defaults, are returned).
template <class... Args, class Request>
std::tuple<std::decay_t<Args>...> AnswerOf(HeadlessLoop& loop, Request request) {
    CallbackRecorder<Args...> recorder;
    request(recorder.Callback());
    EXPECT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
    const auto calls = recorder.Calls();
    EXPECT_EQ(calls.size(), 1u);
    return calls.empty() ? std::tuple<std::decay_t<Args>...>() : calls.front().arguments;
}

}  // namespace test_kit::client_data
