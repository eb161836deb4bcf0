/*
 * Starts 600 requests from three caller threads onto four pool workers, mixing four forms of Run,
 * and drains the results with Tick on the test thread. A second loop then drives AfterFrame until
 * the tracker's events end in a finish. Both waits are bounded by a number of rounds, so a lost
 * callback or tracker entry shows up as a failed check.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/pump/data_layer_pump.h"
#include "client_data/runner/tracked_task.h"
#include "platform/async/executor.h"
#include "testing/client_data/frame_events.h"

namespace client_data::runner {
namespace {

using callbacks::CallbackQueue;

struct Settings {
    int value = 0;
};

// Threads call request functions of every form on a real pool while this
// thread pumps: every callback arrives once, on this thread, and the tracker
// ends empty.
TEST(TrackedTaskConcurrency, RequestsFromManyThreadsOnARealPool) {
    platform::async::ThreadPool pool(4);
    platform::async::ScopedDefaultThreadPool usePool(pool);
    test_kit::client_data::FrameEventRecorder events;
    client_data::pump::DataLayerPump pump;
    constexpr int kThreads = 3;
    constexpr int kPerThread = 200;

    const std::thread::id mainThread = std::this_thread::get_id();
    int received = 0;  // this thread alone
    // Atomic because it counts the callbacks that ran on some other thread; received can be a
    // plain int only while this stays zero.
    std::atomic<int> offMain{0};
    const std::function<void(RequestStatus, int)> callback = [&](RequestStatus, int) {
        ++received;
        if (std::this_thread::get_id() != mainThread) offMain.fetch_add(1);
    };
    std::vector<std::thread> callers;
    for (int t = 0; t < kThreads; ++t) {
        callers.emplace_back([callback, t] {
            for (int i = 0; i < kPerThread; ++i) {
                const std::string name = "Request" + std::to_string(i % 4);
                // The form is shifted by t: at i = 0 the three threads take cases 0, 1 and 2. Over
                // 200 values a thread uses each form 50 times, 150 in all. The name depends on i
                // alone, so different forms share one name.
                switch ((t + i) % 4) {
                    case 0:
                        (void)TrackedTask::Run(
                            callback,
                            [callback, name]() -> Task<> {
                                CallbackQueue::Enqueue(callback, name, std::pair{RequestStatus::SUCCESS, 1});
                                co_return;
                            },
                            i % 3 == 0, "", name);
                        break;
                    // The lambda has no co_return, so it is no coroutine and throws from the call
                    // itself, before a task exists to hold the error. The runner must still queue
                    // a callback for it, or the count ends 150 short.
                    case 1:  // a failure: the runner queues the callback
                        (void)TrackedTask::Run(
                            callback, []() -> Task<int> { throw std::runtime_error("lost"); }, false, "", name);
                        break;
                    case 2:
                        (void)TrackedTask::Run(
                            callback, SettingsTask<Settings>::FromResult(std::pair{RequestStatus::SUCCESS, Settings{2}}),
                            [callback, name](const Settings& settings) {
                                CallbackQueue::Enqueue(callback, name, std::pair{RequestStatus::SUCCESS, settings.value});
                            },
                            false, "", name);
                        break;
                    default:
                        (void)SafeTask::Run(
                            callback,
                            [callback, name] {
                                CallbackQueue::Enqueue(callback, name, std::pair{RequestStatus::SUCCESS, 3});
                            },
                            name);
                        break;
                }
            }
        });
    }
    // After the joins all 600 requests have been started, though their bodies may still be waiting
    // or running on the pool.
    for (std::thread& caller : callers) caller.join();
    // Not a time bound: a lost callback fails here instead of hanging.
    for (long round = 0; received < kThreads * kPerThread && round < 50'000'000; ++round) {
        pump.Tick();
        std::this_thread::yield();
    }
    EXPECT_EQ(received, kThreads * kPerThread);
    EXPECT_EQ(offMain.load(), 0);
    // A callback that was queued twice would push the count past 600 here.
    pump.Tick();  // nothing more arrives
    EXPECT_EQ(received, kThreads * kPerThread);

    // The bodies may still be finishing their tracker entries after queueing.
    std::vector<std::string> lines;
    for (long round = 0; round < 50'000'000; ++round) {
        pump.AfterFrame();
        const auto delivered = events.Deliver();
        lines.insert(lines.end(), delivered.begin(), delivered.end());
        // Stops at the first delivery that leaves a finish as the newest line.
        if (!lines.empty() && lines.back().starts_with("finished")) break;
        std::this_thread::yield();
    }
    // Calling back() on an empty vector is undefined, so this has to end the test first.
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().starts_with("finished")) << lines.back();
}

}  // namespace
}  // namespace client_data::runner
