/*
 * Tests the queue mostly through a real frame loop, whose frames do the draining, with a manual
 * clock for the time. Covered are posting from several threads during frames, posting from within
 * a job, a job that throws, and a queue that outlives its loop. Jobs record what ran and when in
 * locals captured by reference, so each test drains its jobs before those locals go.
 */
#include "engine/loop/main_thread_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/loop/frame_loop.h"
#include "platform/time/clock.h"
#include "testing/logging/log_capture.h"

namespace engine {
namespace {

using platform::time::TimeSpan;

struct QueueFixture : ::testing::Test {
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride clockOverride{clock};
    HeadlessBackend backend;
    FrameLoop loop{backend};

    void Frame() {
        clock.Advance(TimeSpan::FromMilliseconds(16));
        loop.RunFrame();
    }
};

using MainThreadQueueTest = QueueFixture;

// Several threads post while the main thread runs frames: every job runs
// once, on the main thread, and each thread's jobs in its posting order.
TEST_F(MainThreadQueueTest, JobsFromManyThreadsRunOnceOnTheMainThreadInPostingOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Written by the jobs only, so on the main thread only.
    std::vector<std::vector<int>> ran(kThreads);
    int offMainThread = 0;
    // Lets the main thread keep running frames while the posters work, so that posts and drains
    // overlap.
    std::atomic<int> posting{kThreads};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                loop.Queue().Post([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMainThread;
                    ran[t].push_back(i);
                });
            }
            posting.fetch_sub(1);
        });
    }
    while (posting.load() > 0) Frame();
    for (auto& poster : posters) poster.join();
    // The last jobs may be posted after the loop's final drain but before the counter is seen at
    // zero, so one more frame collects them.
    Frame();

    EXPECT_EQ(offMainThread, 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(ran[t].size(), std::size_t(kPerThread)) << "thread " << t;
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(ran[t][i], i) << "thread " << t;
    }
}

TEST_F(MainThreadQueueTest, JobPostedByAJobRunsNextFrame) {
    std::vector<std::int64_t> frames;
    loop.Queue().Post([&] {
        // The frame number goes up before the drain, so a job run by the first frame sees 1. The
        // inner job lands in the list already swapped out for this drain and waits for frame 2.
        frames.push_back(loop.FrameCount());
        loop.Queue().Post([&] { frames.push_back(loop.FrameCount()); });
    });
    Frame();
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1}));
    Frame();
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
}

TEST_F(MainThreadQueueTest, ThrowingJobIsLoggedAndTheOthersRun) {
    auto& log = test_kit::logging::LogCapture::Instance();
    // Cleared so that the count of errors below covers this test alone.
    log.Clear();
    std::vector<std::string> ran;
    loop.Queue().Post([&] { ran.push_back("first"); });
    loop.Queue().Post([] { throw std::runtime_error("job failed"); });
    loop.Queue().Post([&] { ran.push_back("third"); });
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
    const auto errors = log.At(test_kit::logging::LogLevel::ERROR);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find("job failed"), std::string::npos);
    EXPECT_NE(errors[0].find("MainThreadQueue"), std::string::npos);
}

TEST(MainThreadQueueShutdownTest, JobPostedAfterTheLoopIsGoneIsDropped) {
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride clockOverride(clock);
    HeadlessBackend backend;
    std::shared_ptr<MainThreadQueue> queue;
    auto pending = std::make_shared<int>(0);
    std::weak_ptr<int> pendingCapture = pending;
    {
        FrameLoop loop(backend);
        queue = loop.SharedQueue();
        // The job's copy of the pointer is the second owner besides pending. Once the loop's
        // destructor has dropped the job and pending is reset, the weak pointer can expire, though
        // the queue itself is still held here.
        queue->Post([pending] {});
    }
    pending.reset();
    // The job left at shutdown was released with its captures.
    EXPECT_TRUE(pendingCapture.expired());
    bool ran = false;
    std::thread late([&] { EXPECT_FALSE(queue->Post([&ran] { ran = true; })); });
    late.join();
    EXPECT_EQ(queue->Drain(), 0U);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace engine
