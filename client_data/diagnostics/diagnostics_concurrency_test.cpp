#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "client_data/diagnostics/diagnostics_manager.h"
#include "testing/client_data/frame_environment.h"

namespace client_data::diagnostics {
namespace {

using platform::time::TimeSpan;
using M = DiagnosticsManager;

// Runs of one name start one after another, 10 ms apart, on several threads
// and end together: the registry keeps the longest, whatever order the ends
// are recorded in.
TEST(DiagnosticsConcurrency, RunsEndingTogetherKeepTheLongest) {
    test_kit::client_data::FrameEnvironment frame;
    // Switching capture on empties the registry of what earlier tests ran.
    M::SetCapturing(false);
    M::SetCapturing(true);
    constexpr int kThreads = 6;
    constexpr int kRounds = 10;
    std::atomic<int> heard{0};
    int owner = 0;
    M::AddListener(&owner, [&](const StopwatchHierarchyDataNode&) { heard.fetch_add(1); });
    // On every way out: the listener removed, so no later run calls into this
    // frame, and the registry emptied for the tests after this one.
    const struct Restart {
        const void* owner;
        ~Restart() {
            M::RemoveListener(owner);
            M::SetCapturing(false);
            M::SetCapturing(true);
        }
    } restart{&owner};

    for (int round = 0; round < kRounds; ++round) {
        const std::string name = "RequestRace" + std::to_string(round);
        std::atomic<int> turn{-1};
        std::atomic<int> started{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> bodies;
        for (int t = 0; t < kThreads; ++t) {
            bodies.emplace_back([&, t] {
                while (turn.load() != t) std::this_thread::yield();
                DiagnosticsHandle handle = M::StartStopwatch(name);
                started.fetch_add(1);
                while (!go.load()) std::this_thread::yield();
                handle.Dispose();
            });
        }
        for (int t = 0; t < kThreads; ++t) {
            turn.store(t);
            while (started.load() != t + 1) std::this_thread::yield();
            frame.Clock().Advance(TimeSpan::FromMilliseconds(10));
        }
        go.store(true);
        for (std::thread& body : bodies) body.join();
    }

    const std::vector<StopwatchHierarchyDataNode> entries = M::GetStopwatches();
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(kRounds));
    for (const StopwatchHierarchyDataNode& entry : entries) {
        EXPECT_EQ(entry.TimeElapsed(), TimeSpan::FromMilliseconds(10 * kThreads)) << *entry.Name();
    }
    EXPECT_GE(heard.load(), kRounds);
}

}  // namespace
}  // namespace client_data::diagnostics
