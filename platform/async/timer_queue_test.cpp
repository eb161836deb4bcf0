/*
 * Tests the timer queues and what is built on them, Delay and CancelAfter, mostly on virtual time:
 * a test schedules work, moves time with Advance and checks what ran, so no real waiting is
 * involved. The checks follow directly on Advance or Cancel, because due callbacks and the
 * coroutines they resume have run by the time those return. Delay without a queue argument and
 * CancelAfter take their timers from the default queue, so tests of these first install their own
 * through ScopedDefaultTimerQueue. The ThreadTimerQueue tests use real threads and wait on tasks
 * instead.
 */
#include "platform/async/timer_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/run.h"
#include "platform/async/when_all.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"

namespace platform::async {
namespace {

using time::TimeSpan;

TimeSpan Seconds(double s) { return TimeSpan::FromSeconds(s); }

TEST(VirtualTimerQueueTest, RunsDueTimersInTimeOrderAndTiesInSchedulingOrder) {
    VirtualTimerQueue timers;
    std::vector<std::string> ran;
    auto record = [&ran, &timers](std::string name) {
        // The division drops fractions of a second, so a timer that runs at 2.5 s is recorded as
        // "@2".
        return [&ran, &timers, name] { ran.push_back(name + "@" + std::to_string(timers.Now().Ticks() / TimeSpan::kTicksPerSecond)); };
    };
    timers.Schedule(Seconds(3), record("c"));
    timers.Schedule(Seconds(1), record("a1"));
    timers.Schedule(Seconds(1), record("a2"));
    // Runs while Advance is under way, at 2 s, and its new timers count from there: they fall due
    // at 2.5 s and 12 s.
    timers.Schedule(Seconds(2), [&] {
        ran.push_back("b@2");
        timers.Schedule(Seconds(0.5), record("scheduled-by-b"));  // due inside the span: runs too
        timers.Schedule(Seconds(10), record("late"));
    });

    // The end of the span is included: b, due at exactly 2 s, runs, while the timers at 2.5 s and
    // 3 s wait for the next Advance.
    timers.Advance(Seconds(2));
    EXPECT_EQ(ran, (std::vector<std::string>{"a1@1", "a2@1", "b@2"}));
    EXPECT_EQ(timers.Now(), Seconds(2));
    timers.Advance(Seconds(1));
    EXPECT_EQ(ran, (std::vector<std::string>{"a1@1", "a2@1", "b@2", "scheduled-by-b@2", "c@3"}));
    // Only "late", due at 12 s, is left.
    EXPECT_EQ(timers.PendingCount(), 1u);
    EXPECT_EQ(timers.Now(), Seconds(3));
}

TEST(VirtualTimerQueueTest, CancelRemovesOnlyPendingTimers) {
    VirtualTimerQueue timers;
    int runs = 0;
    const auto id = timers.Schedule(Seconds(1), [&] { ++runs; });
    const auto other = timers.Schedule(Seconds(1), [&] { ++runs; });
    EXPECT_TRUE(timers.Cancel(id));
    // The result tells whether a pending timer was removed, so a second Cancel gives false, as
    // does one for a timer that has already run.
    EXPECT_FALSE(timers.Cancel(id));
    timers.Advance(Seconds(1));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(timers.Cancel(other));
    EXPECT_THROW(timers.Advance(TimeSpan(-1)), errors::ArgumentOutOfRangeError);
}

TEST(VirtualTimerQueueTest, MovesAManualClockInStep) {
    time::ManualClock clock;
    const time::DateTime start = clock.UtcNow();
    VirtualTimerQueue timers(clock);
    std::vector<TimeSpan> seen;
    // The callbacks read the clock in the middle of Advance, which shows that it stops at each due
    // time and does not jump straight to 6 s.
    timers.Schedule(Seconds(2), [&] { seen.push_back(clock.Monotonic()); });
    timers.Schedule(Seconds(5), [&] { seen.push_back(clock.Monotonic()); });
    timers.Advance(Seconds(6));
    EXPECT_EQ(seen, (std::vector<TimeSpan>{Seconds(2), Seconds(5)}));
    EXPECT_EQ(clock.Monotonic(), Seconds(6));
    EXPECT_EQ(clock.UtcNow(), start + Seconds(6));
}

// The hook sees the time before each move (after the timer that ran there),
// never when time stays; none removes it.
TEST(VirtualTimerQueueTest, RunsTheHookBeforeEachMoveOfTime) {
    time::ManualClock clock;
    VirtualTimerQueue timers(clock);
    std::vector<std::string> seen;
    const auto at = [&clock] { return std::to_string(clock.Monotonic().Ticks() / TimeSpan::kTicksPerSecond); };
    timers.SetBeforeTimeMoves([&] { seen.push_back("hook@" + at()); });
    timers.Schedule(Seconds(2), [&] { seen.push_back("timer@" + at()); });
    timers.Schedule(Seconds(2), [&] { seen.push_back("timer@" + at()); });
    timers.Advance(Seconds(5));
    timers.Advance(TimeSpan::Zero());
    // Time moves twice, from 0 to 2 and from 2 to 5, so the hook runs twice. The second timer at 2
    // s needs no move, and neither does the zero Advance.
    EXPECT_EQ(seen, (std::vector<std::string>{"hook@0", "timer@2", "timer@2", "hook@2"}));
    timers.SetBeforeTimeMoves({});
    timers.Advance(Seconds(1));
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(clock.Monotonic(), Seconds(6));
}

TEST(DelayTest, CompletesExactlyAtItsTime) {
    VirtualTimerQueue timers;
    Task<> delay = Delay(timers, TimeSpan::FromMilliseconds(1500));
    // One tick short of the due time; the single tick that follows must complete the delay.
    timers.Advance(TimeSpan(TimeSpan::FromMilliseconds(1500).Ticks() - 1));
    EXPECT_FALSE(delay.IsCompleted());
    timers.Advance(TimeSpan(1));
    EXPECT_TRUE(delay.IsCompletedSuccessfully());
}

TEST(DelayTest, SpecialDelays) {
    VirtualTimerQueue timers;
    // A zero delay is complete on return, with no Advance needed.
    EXPECT_TRUE(Delay(timers, TimeSpan::Zero()).IsCompletedSuccessfully());
    // The error comes from the call itself, not from a faulted task.
    EXPECT_THROW(Delay(timers, TimeSpan(-1)), errors::ArgumentOutOfRangeError);
    CancellationTokenSource canceled;
    canceled.Cancel();
    // A token that is already cancelled gives a cancelled task and leaves no timer behind, as the
    // count below shows.
    EXPECT_TRUE(Delay(timers, Seconds(1), canceled.Token()).IsCanceled());
    EXPECT_EQ(timers.PendingCount(), 0u);

    CancellationTokenSource source;
    // No amount of time ends an infinite delay; only its token does.
    Task<> forever = Delay(timers, kInfiniteTimeout, source.Token());
    timers.Advance(TimeSpan::FromDays(1000));
    EXPECT_FALSE(forever.IsCompleted());
    source.Cancel();
    EXPECT_TRUE(forever.IsCanceled());
}

TEST(DelayTest, CancellingEndsItAtOnceAndFreesTheTimer) {
    VirtualTimerQueue timers;
    CancellationTokenSource source;
    auto waiter = [](TimerQueue& timers, CancellationToken token) -> Task<std::string> {
        try {
            co_await Delay(timers, Seconds(10), token);
            co_return "elapsed";
        } catch (const errors::OperationCanceledError&) {
            co_return "canceled";
        }
    };
    Task<std::string> task = waiter(timers, source.Token());
    // The coroutine has already run up to its co_await when the call returns, so its timer is
    // pending here.
    EXPECT_EQ(timers.PendingCount(), 1u);
    source.Cancel();
    // Time has not moved, so the result can only come from the cancellation, which must also take
    // the ten-second timer out of the queue.
    EXPECT_EQ(task.Get(), "canceled");
    EXPECT_EQ(timers.PendingCount(), 0u);
}

TEST(DelayTest, DroppedQueueFreesTheWaitingCoroutine) {
    Task<> waiting;
    {
        VirtualTimerQueue timers;
        // The queue is a parameter and not a capture: captures live in the lambda object, which
        // ends with this block while the coroutine is still suspended.
        auto waiter = [](TimerQueue& timers) -> Task<> { co_await Delay(timers, Seconds(1)); };
        waiting = waiter(timers);
    }
    // Destroying the queue ends the pending delay with an error, so Get raises it and does not
    // block on a timer that can no longer run.
    EXPECT_THROW(waiting.Get(), errors::InvalidOperationError);
}

TEST(DelayTest, UsesTheDefaultQueue) {
    VirtualTimerQueue timers;
    ScopedDefaultTimerQueue use(timers);
    Task<> delay = Delay(Seconds(5));
    EXPECT_EQ(&DefaultTimerQueue(), &timers);
    timers.Advance(Seconds(5));
    EXPECT_TRUE(delay.IsCompleted());
}

TEST(CancelAfterTest, CancelsOnTheDefaultQueueAndTheLatestTimeWins) {
    VirtualTimerQueue timers;
    ScopedDefaultTimerQueue use(timers);
    CancellationTokenSource source;
    const CancellationToken token = source.Token();
    source.CancelAfter(Seconds(5));
    // Replaces the first time instead of adding to it. With the 5 s timer still armed, the check
    // at 7 s would fail.
    source.CancelAfter(Seconds(8));
    timers.Advance(Seconds(7));
    EXPECT_FALSE(token.IsCancellationRequested());
    timers.Advance(Seconds(1));
    EXPECT_TRUE(token.IsCancellationRequested());

    CancellationTokenSource disarmed(Seconds(1));
    // An infinite timeout takes back the one-second timer that the constructor armed.
    disarmed.CancelAfter(kInfiniteTimeout);
    timers.Advance(Seconds(10));
    EXPECT_FALSE(disarmed.IsCancellationRequested());
    EXPECT_EQ(timers.PendingCount(), 0u);
    EXPECT_THROW(disarmed.CancelAfter(TimeSpan(-5)), errors::ArgumentOutOfRangeError);
}

TEST(CancelAfterTest, FiresAlsoWhenTheSourceIsGone) {
    VirtualTimerQueue timers;
    ScopedDefaultTimerQueue use(timers);
    // The source is a temporary that is gone after this statement, yet its timer must still reach
    // the token and the callback registered on it.
    CancellationToken token = CancellationTokenSource(Seconds(1)).Token();
    int callbacks = 0;
    CancellationRegistration registration = token.Register([&] { ++callbacks; });
    timers.Advance(Seconds(1));
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(callbacks, 1);
}

TEST(ThreadTimerQueueTest, PostsDueCallbacksToItsExecutor) {
    // With a single pool thread, the thread id tells whether a callback ran on the pool.
    ThreadPool pool(1);
    ThreadTimerQueue timers(&pool);
    TaskCompletionSource<std::thread::id> ran;
    timers.Schedule(TimeSpan::FromMilliseconds(5), [&ran] { ran.SetResult(std::this_thread::get_id()); });
    // Waiting here also keeps ran alive until the callback, which holds it by reference, has set
    // the result.
    const std::thread::id where = ran.GetTask().Get();
    EXPECT_NE(where, std::this_thread::get_id());
    // Work posted straight to the pool must report the same thread, which rules out that the
    // callback ran on some other thread of the queue.
    EXPECT_EQ(async::Run(pool, [] { return std::this_thread::get_id(); }).Get(), where);
}

// No pool thread sleeps for a delay: with a thousand long delays pending on a
// four-thread pool, new work still runs before any of them ends.
TEST(ThreadTimerQueueTest, PendingDelaysHoldNoPoolThread) {
    ThreadPool pool(4);
    ThreadTimerQueue timers(&pool);
    CancellationTokenSource source;
    std::atomic<int> ended{0};
    auto sleeper = [](TimerQueue& timers, CancellationToken token, std::atomic<int>& ended) -> Task<> {
        // Swallowing the cancellation lets each sleeper end successfully, so that the Wait below
        // does not throw and every one of them is counted.
        try {
            co_await Delay(timers, Seconds(10), token);
        } catch (const errors::OperationCanceledError&) {
        }
        ++ended;
    };
    std::vector<Task<>> sleepers;
    for (int i = 0; i < 1000; ++i) {
        sleepers.push_back(async::Run(pool, [&timers, &ended, token = source.Token(), &sleeper] {
            return sleeper(timers, token, ended);
        }));
    }

    // If a delay blocked its thread, the first four sleepers would hold the whole pool and this
    // would not finish until they ended.
    EXPECT_EQ(async::Run(pool, [] { return 42; }).Get(), 42);
    EXPECT_EQ(ended.load(), 0);

    source.Cancel();
    // Each task stands for the whole sleeper coroutine, not just its start, so after this wait the
    // count is final and no sleeper uses the locals any more.
    WhenAll(sleepers).Wait();
    EXPECT_EQ(ended.load(), 1000);
}

}  // namespace
}  // namespace platform::async
