#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "client_data/tracker/request_tracker.h"
#include "testing/client_data/frame_environment.h"
#include "testing/client_data/frame_events.h"

namespace client_data::tracker {
namespace {

using platform::time::TimeSpan;
using T = RequestTracker;

// Workers trigger and finish requests while the test thread moves time past
// the time-out and times requests out. Whatever interleaving, the list ends
// empty and the frame's last word is a finish.
TEST(RequestTrackerConcurrency, TriggersFinishesAndTimeOutsRace) {
    test_kit::client_data::FrameEnvironment frame;
    test_kit::client_data::FrameEventRecorder events;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;

    std::atomic<int> running{kThreads};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                const std::string name = "Request" + std::to_string(t);
                const std::string id = std::to_string(i % 3);  // some equal twins
                T::TriggerRequest(name, id, i % 2 == 0);
                if (i % 5 == 0) std::this_thread::yield();
                T::FinishRequest(name, id, i % 2 == 1);
            }
            running.fetch_sub(1);
        });
    }
    while (running.load() > 0) {
        frame.Clock().Advance(TimeSpan::FromSeconds(7));
        T::RemoveTimeoutRequests();
    }
    for (std::thread& worker : workers) worker.join();
    T::RemoveTimeoutRequests();

    // Every emptying dropped the starts queued before it, so the frame's
    // indicator news is a finish and nothing after it.
    std::size_t finishes = 0;
    for (const std::string& line : events.Deliver()) {
        EXPECT_NE(line.rfind("triggered", 0), 0u) << line;
        finishes += line.rfind("finished", 0) == 0;
    }
    EXPECT_GE(finishes, 1u);

    // Empty: the next request is the first again.
    T::TriggerRequest("Probe", "", false);
    EXPECT_EQ(events.Deliver(), std::vector<std::string>{"triggered Probe false"});
}

}  // namespace
}  // namespace client_data::tracker
