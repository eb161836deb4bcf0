// The main-thread dispatcher: jobs posted from worker threads run on the
// engine's thread, in the frame after they were posted, in posting order.

#include "game/framework/core/app_events/main_thread_dispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "game/framework/core/app_events/event_manager.h"
#include "engine/scene/scene_object.h"
#include "testing/engine/headless_engine.h"

namespace game::framework::core::app_events {
namespace {

using ::testing::IsEmpty;

class MainThreadDispatcherTest : public ::testing::Test {
public:
    // Declared first because events is created on its base scene.
    test_kit::engine::HeadlessEngine engine;
    EventManager& events = *engine.BaseScene().CreateObject("Managers").AddComponent<EventManager>();
    // Written on the engine's thread only, by the jobs.
    std::vector<int> ran;
    bool allOnMainThread = true;

    std::function<void()> Job(int index) {
        return [this, index] {
            // The && keeps an earlier false, so a single job on the wrong thread fails the test
            // even if later ones run on the right one.
            allOnMainThread = allOnMainThread && std::this_thread::get_id() == engine.Loop().Thread();
            ran.push_back(index);
        };
    }
};

std::vector<int> Indices(int count) {
    std::vector<int> indices;
    for (int i = 0; i < count; ++i) indices.push_back(i);
    return indices;
}

TEST_F(MainThreadDispatcherTest, JobsPostedFromAWorkerRunOnTheMainThreadInTheNextFrameInOrder) {
    constexpr int kJobs = 200;
    std::thread worker([this] {
        for (int i = 0; i < kJobs; ++i) EXPECT_TRUE(MainThreadDispatcher::Post(Job(i)));
    });
    // With the worker finished, an empty list below shows that Post only queues, and the list can
    // be read without a race.
    worker.join();
    EXPECT_THAT(ran, IsEmpty());

    engine.Frame();

    EXPECT_EQ(ran, Indices(kJobs));
    EXPECT_TRUE(allOnMainThread);
}

TEST_F(MainThreadDispatcherTest, WorkersPostingWhileFramesRunLoseNoJobAndKeepEachWorkersOrder) {
    constexpr int kWorkers = 4;
    constexpr int kJobsPerWorker = 250;
    // Counts accepted posts only, so the frame loop below ends once all 4 × 250 = 1000 jobs are
    // queued.
    std::atomic<int> posted{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([this, w, &posted] {
            for (int i = 0; i < kJobsPerWorker; ++i) {
                // The index holds both worker and order: job 3 of worker 2 is 2 × 250 + 3 = 503,
                // and 503 / 250 gives back 2.
                if (MainThreadDispatcher::Post(Job(w * kJobsPerWorker + i))) posted.fetch_add(1);
            }
        });
    }
    // Frames run while the workers post; the last one drains what is left.
    while (posted.load() < kWorkers * kJobsPerWorker) engine.Frame();
    for (std::thread& worker : workers) worker.join();
    engine.Frame();

    ASSERT_EQ(ran.size(), std::size_t{kWorkers * kJobsPerWorker});
    // Starts below the lowest index, so that job 0 of worker 0 passes the comparison too.
    std::vector<int> last(kWorkers, -1);
    for (int index : ran) {
        const int w = index / kJobsPerWorker;
        // Only the order within one worker is checked, as the threads may interleave freely.
        // Strictly rising indices also rule out repeats, so with the size of 1000 checked above no
        // job is missing.
        EXPECT_GT(index, last[w]);
        last[w] = index;
    }
    EXPECT_TRUE(allOnMainThread);
}

TEST_F(MainThreadDispatcherTest, WithoutTheEventManagerPostsAreDropped) {
    // Destroying the manager unbinds its queue, although the engine and its loop go on running.
    engine::DestroyNow(events);
    std::thread worker([this] { EXPECT_FALSE(MainThreadDispatcher::Post(Job(0))); });
    worker.join();

    engine.Frame();

    EXPECT_THAT(ran, IsEmpty());
    EXPECT_EQ(MainThreadDispatcher::Bound(), nullptr);
}

}  // namespace
}  // namespace game::framework::core::app_events
