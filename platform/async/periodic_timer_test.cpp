/*
 * Drives the timer by hand: the virtual queue moves time and posts due ticks, and the manual
 * executor runs them, so a tick happens only after both have been worked in that order. Most tests
 * go through the fixture, whose tick function notes each start time and can then run a step that
 * throws, stops the timer or blocks. The slow-tick and argument tests build their own queue and
 * executor. The last test uses real threads, where the tick itself watches for overlap.
 */
#include "platform/async/periodic_timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/errors/errors.h"

namespace platform::async {
namespace {

using time::TimeSpan;

TimeSpan Ms(std::int64_t ms) { return TimeSpan(ms * TimeSpan::kTicksPerMillisecond); }

// A timer on virtual time whose ticks the test runs by hand; each tick notes
// its start time (in ms) and may run a step of the test.
class PeriodicTimerTest : public ::testing::Test {
protected:
    void Start(std::function<void(int tick)> step = {}) {
        timer = std::make_unique<PeriodicTimer>(queue, executor, Ms(10), [this, step] {
            // The size before the push is the tick's number, so the first tick is 0; the start is
            // noted before the step, so a step that throws still leaves its entry.
            const int tick = static_cast<int>(starts.size());
            starts.push_back(queue.Now().Ticks() / TimeSpan::kTicksPerMillisecond);
            if (step) step(tick);
        });
    }
    // Moves time on by `ms` and runs what fell due.
    void After(std::int64_t ms) {
        // Advance only posts the due tick; without the RunAll after it the tick would stay in the
        // executor.
        queue.Advance(Ms(ms));
        executor.RunAll();
    }

    VirtualTimerQueue queue;
    ManualExecutor executor;
    // Declared after the queue and the executor, so it is destroyed before them: its destructor
    // calls Stop, which may still cancel on the queue.
    std::unique_ptr<PeriodicTimer> timer;
    std::vector<std::int64_t> starts;
};

TEST_F(PeriodicTimerTest, TheFirstTickIsPostedAtOnceThenOneEveryPeriod) {
    Start();
    // The constructor posts the first tick straight to the executor, so the queue has nothing
    // until that tick has ended.
    EXPECT_EQ(queue.PendingCount(), 0u);
    EXPECT_EQ(executor.PendingCount(), 1u);
    executor.RunAll();
    EXPECT_EQ(starts, (std::vector<std::int64_t>{0}));
    After(9);
    EXPECT_EQ(starts.size(), 1u);
    After(1);
    After(10);
    After(10);
    EXPECT_EQ(starts, (std::vector<std::int64_t>{0, 10, 20, 30}));
    EXPECT_EQ(queue.PendingCount(), 1u);
}

TEST_F(PeriodicTimerTest, ASlowTickDelaysTheNextToTheFirstBoundaryNotPassedWithoutOverlapOrBurst) {
    struct Case {
        std::int64_t slowFor;   // how long the tick at 10 ms runs
        std::int64_t nextAt;    // when the next tick runs
    };
    // A tick from 10 to 35 ms gives ceil(35 / 10) = 4, so the next is at 40. One that ends exactly
    // at 20 takes 20, as a boundary at now has not passed. One of 0 ms ends at 10, where boundary
    // 1 is already taken, so it moves on to 2, at 20.
    for (const Case c : {Case{25, 40}, Case{10, 20}, Case{3, 20}, Case{0, 20}, Case{61, 80}}) {
        SCOPED_TRACE(c.slowFor);
        VirtualTimerQueue localQueue;
        ManualExecutor localExecutor;
        std::vector<std::int64_t> seen;
        // Starts at a value other than 0, so the check below fails if the second tick never ran.
        std::size_t pendingDuringTick = 99;
        PeriodicTimer slow(localQueue, localExecutor, Ms(10), [&] {
            seen.push_back(localQueue.Now().Ticks() / TimeSpan::kTicksPerMillisecond);
            if (seen.size() == 2) {
                pendingDuringTick = localQueue.PendingCount();
                // Moving time from inside the tick is what makes it slow.
                localQueue.Advance(Ms(c.slowFor));
            }
        });
        localExecutor.RunAll();
        localQueue.Advance(Ms(10));
        localExecutor.RunAll();
        EXPECT_EQ(pendingDuringTick, 0u);  // nothing can start while a tick runs
        EXPECT_EQ(localQueue.PendingCount(), 1u);  // one next tick, however many boundaries passed
        const std::int64_t now = localQueue.Now().Ticks() / TimeSpan::kTicksPerMillisecond;
        // In the 10 ms case this step is 0 ms: the tick is already due, but ScheduleAt never runs
        // a callback itself, so the queue still has to be advanced.
        localQueue.Advance(Ms(c.nextAt - now));
        localExecutor.RunAll();
        EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 10, c.nextAt}));
        EXPECT_EQ(localQueue.PendingCount(), 1u);
    }
}

TEST_F(PeriodicTimerTest, ATickThatThrowsStillHasANextOne) {
    Start([](int tick) {
        if (tick == 0) throw std::runtime_error("tick");
    });
    executor.RunAll();
    After(10);
    EXPECT_EQ(starts, (std::vector<std::int64_t>{0, 10}));
}

TEST_F(PeriodicTimerTest, StopFromInsideATickEndsTheTicksAfterIt) {
    Start([this](int tick) {
        // The timer does not hold its lock while ticking, so Stop can take it here. The pending id
        // was cleared when the tick began, so nothing is cancelled; the stopped flag alone
        // prevents the next scheduling.
        if (tick == 1) timer->Stop();
    });
    executor.RunAll();
    After(10);
    EXPECT_TRUE(timer->IsStopped());
    EXPECT_EQ(queue.PendingCount(), 0u);
    After(100);
    EXPECT_EQ(starts, (std::vector<std::int64_t>{0, 10}));
}

TEST_F(PeriodicTimerTest, StopCancelsTheNextTickEvenOnceItIsPosted) {
    Start();
    executor.RunAll();
    // Advances without running the executor, so the tick is already posted when Stop comes.
    // Cancelling in the queue can't take it back; it runs, sees the stopped flag and returns
    // before the tick function.
    queue.Advance(Ms(10));
    EXPECT_EQ(executor.PendingCount(), 1u);
    timer->Stop();
    timer->Stop();
    executor.RunAll();
    After(100);
    EXPECT_EQ(starts, (std::vector<std::int64_t>{0}));
}

TEST_F(PeriodicTimerTest, StopDuringATickReturnsAtOnceAndTheTickFinishes) {
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> finished{false};
    Start([&](int tick) {
        // Tick 0 runs on the test's own thread, where waiting for the release would hang forever.
        if (tick != 1) return;
        entered.set_value();
        released.wait();
        finished = true;
    });
    executor.RunAll();
    queue.Advance(Ms(10));
    std::thread runner([this] { executor.RunAll(); });
    // Makes sure the tick is under way before Stop is called.
    entered.get_future().wait();
    timer->Stop();  // returns while the tick still waits
    EXPECT_FALSE(finished);
    release.set_value();
    // The join also orders the runner's write to the plain vector before the reads below.
    runner.join();
    EXPECT_TRUE(finished);
    EXPECT_EQ(queue.PendingCount(), 0u);
    After(100);
    EXPECT_EQ(starts.size(), 2u);
}

TEST(PeriodicTimerArgumentsTest, APeriodMustBePositiveAndTheTickGiven) {
    VirtualTimerQueue queue;
    ManualExecutor executor;
    EXPECT_THROW(PeriodicTimer(queue, executor, TimeSpan::Zero(), [] {}), errors::ArgumentOutOfRangeError);
    EXPECT_THROW(PeriodicTimer(queue, executor, Ms(10), {}), errors::ArgumentNullError);
    // Both arguments are checked before the first tick is posted, so a failed construction leaves
    // no work behind.
    EXPECT_EQ(executor.PendingCount(), 0u);
}

// CONCURRENT: a real timer thread and a one-thread pool; ticks never overlap.
TEST(PeriodicTimerRealTimeTest, TicksOnARealQueueNeverOverlap) {
    ThreadPool pool(1);
    ThreadTimerQueue queue(&pool);
    std::atomic<int> ticks{0};
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::promise<void> enough;
    {
        PeriodicTimer timer(queue, pool, Ms(1), [&] {
            if (inside.fetch_add(1) != 0) overlapped = true;
            // Only the 20th tick sets the promise: more ticks may run before the timer stops, and
            // a second set_value would throw.
            if (ticks.fetch_add(1) + 1 == 20) enough.set_value();
            inside.fetch_sub(1);
        });
        enough.get_future().wait();
    }
    EXPECT_FALSE(overlapped);
    EXPECT_GE(ticks.load(), 20);
}

}  // namespace
}  // namespace platform::async
