#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "client_data/events/subscribable_event.h"
#include "testing/client_data/frame_environment.h"

namespace client_data::events {
namespace {

using platform::time::TimeSpan;

// Raise ids: thread * kPerThread + index; the main thread's closing raise is kClosing.
constexpr int kThreads = 4;
constexpr int kPerThread = 1000;
constexpr int kClosing = kThreads * kPerThread;

struct Collector {
    void On(int id) {
        std::lock_guard lock(mutex);
        delivered.push_back(id);
    }
    std::mutex mutex;
    std::vector<int> delivered;
};

// Several threads raise now and later on one event while the test thread
// moves time and delivers. Each raise now is delivered once; a later raise
// fires at most once and only while it is its thread's newest raise, so every
// thread's deliveries keep its own order; the closing raise is never replaced.
TEST(SubscribableEventConcurrency, NewestRaiseWins) {
    test_kit::client_data::FrameEnvironment frame;
    auto event = SubscribableEvent<int>::Create(false, true);
    auto collector = std::make_shared<Collector>();
    event->Subscribe(collector, &Collector::On);

    std::atomic<int> running{kThreads};
    std::atomic<bool> go{false};
    std::vector<std::thread> raisers;
    for (int t = 0; t < kThreads; ++t) {
        raisers.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i) {
                const int id = t * kPerThread + i;
                if (i % 3 == 0) {
                    event->TriggerEvent(id);
                } else {
                    // Some already due, some a few seconds ahead.
                    event->TriggerEvent(id, frame.UtcNow() + TimeSpan::FromSeconds((i % 4) - 1));
                }
            }
            running.fetch_sub(1);
        });
    }
    go.store(true);
    while (running.load() > 0) {
        frame.Advance(TimeSpan::FromSeconds(1));
        event->TriggerQueuedEvents();
    }
    for (auto& raiser : raisers) raiser.join();
    event->TriggerEvent(kClosing, frame.UtcNow() + TimeSpan::FromMinutes(1));
    frame.RunWorkers();
    frame.Advance(TimeSpan::FromMinutes(2));
    event->TriggerQueuedEvents();

    const std::vector<int>& delivered = collector->delivered;
    ASSERT_FALSE(delivered.empty());
    EXPECT_EQ(delivered.back(), kClosing);
    std::set<int> unique(delivered.begin(), delivered.end());
    EXPECT_EQ(unique.size(), delivered.size()) << "a raise was delivered twice";
    std::vector<int> lastOfThread(kThreads, -1);
    for (int id : delivered) {
        if (id == kClosing) continue;
        const int t = id / kPerThread;
        EXPECT_GT(id, lastOfThread[t]) << "a later raise fired after a newer raise of its thread";
        lastOfThread[t] = id;
    }
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kPerThread; i += 3) {
            EXPECT_EQ(unique.count(t * kPerThread + i), 1u) << "raise now " << t * kPerThread + i << " lost";
        }
    }
}

}  // namespace
}  // namespace client_data::events
