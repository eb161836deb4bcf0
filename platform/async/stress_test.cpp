// Many tasks, completions and cancellations at once, for the sanitizers.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "platform/async/async_semaphore.h"
#include "platform/async/run.h"
#include "platform/async/timer_queue.h"
#include "platform/async/when_all.h"
#include "platform/errors/errors.h"

namespace platform::async {
namespace {

using time::TimeSpan;

// Also scales the other tests: 800 timer sources, 400 semaphore workers and 800 abandonment
// waiters.
constexpr int kRounds = 200;

FlowLocal<int>& Mark() {
    static FlowLocal<int> mark;
    return mark;
}

// Awaits `task` after hopping threads, checking that its own mark travels with it.
Task<int> AwaitWithMark(Executor& pool, Task<int> task, int mark) {
    Mark().Set(mark);
    // The hop lets the coroutine go on on a pool thread, and the next await may resume it on a
    // completer's thread; the mark must follow through both.
    co_await async::Run(pool, [] {});
    const int value = co_await task;
    // The throw faults this awaiter's task, so the Get on the combined task would raise it.
    if (Mark().Get() != mark) throw std::logic_error("mark lost");
    co_return value;
}

TEST(AsyncStressTest, AwaitersRaceCompletions) {
    ThreadPool pool(8);
    for (int round = 0; round < kRounds; ++round) {
        TaskCompletionSource<int> source;
        std::vector<Task<int>> awaiters;
        for (int i = 0; i < 8; ++i) awaiters.push_back(AwaitWithMark(pool, source.GetTask(), i));
        std::vector<std::thread> completers;
        std::atomic<int> winners{0};
        for (int i = 0; i < 3; ++i) {
            completers.emplace_back([&, i] {
                // Two threads offer a result and the third a cancellation; exactly one Try call
                // may win, and either kind of outcome is accepted below.
                if (i == 2 ? source.TrySetCanceled() : source.TrySetResult(round)) ++winners;
            });
        }
        for (auto& t : completers) t.join();
        EXPECT_EQ(winners.load(), 1);
        const Task<std::vector<int>> all = WhenAll(awaiters);
        all.Wait();
        if (source.GetTask().IsCanceled()) {
            EXPECT_TRUE(all.IsCanceled());
        } else {
            EXPECT_EQ(all.Get(), std::vector<int>(8, round));
        }
    }
}

// A round's jobs wait for one another, so the round ends only when each of
// them has a worker: no posted job waits while a worker sleeps. They are
// posted from outside the pool, and from a job on it.
TEST(AsyncStressTest, EveryWaitingJobWakesAWorker) {
    constexpr int kWorkers = 4;
    ThreadPool pool(kWorkers);
    for (int round = 0; round < kRounds; ++round) {
        std::latch met(kWorkers);
        std::latch done(kWorkers);
        const auto job = [&met, &done] {
            // Blocks its worker until all four jobs have arrived, so a single job left without a
            // worker would hang the round.
            met.arrive_and_wait();
            done.count_down();
        };
        if (round % 2 == 0) {
            for (int i = 0; i < kWorkers; ++i) pool.Post(job);
        } else {
            pool.Post([&pool, job] {
                // Starts at 1 because the posting job is itself the fourth: it posts three and
                // then occupies its own worker, which therefore can't pick up any of them.
                for (int i = 1; i < kWorkers; ++i) pool.Post(job);
                job();
            });
        }
        done.wait();
    }
}

// The pool goes as soon as a job posted from another thread has run, while
// that thread may still be returning from Post.
TEST(AsyncStressTest, APoolCanGoOnceAJobPostedFromOutsideHasRun) {
    for (int round = 0; round < kRounds; ++round) {
        auto pool = std::make_unique<ThreadPool>(2);
        std::atomic<bool> ran{false};
        std::thread poster([&pool, &ran] {
            pool->Post([&ran] {
                ran.store(true);
                ran.notify_one();
            });
        });
        ran.wait(false);
        // Must come before the join: joining first would wait for Post to return and remove the
        // overlap being tested.
        pool.reset();
        poster.join();
    }
}

TEST(AsyncStressTest, CancellationsRaceTimers) {
    ThreadPool pool(4);
    ThreadTimerQueue timers(&pool);
    std::mt19937 random(7);
    std::vector<CancellationTokenSource> sources(kRounds * 4);
    std::vector<Task<>> delays;
    for (auto& source : sources) {
        // Delays of 0, 1 or 2 ms, so timers can fall due while the cancellers are still working
        // through the list.
        delays.push_back(
            Delay(timers, TimeSpan::FromMilliseconds(static_cast<double>(random() % 3)), source.Token()));
    }
    std::vector<std::thread> cancellers;
    for (int t = 0; t < 4; ++t) {
        cancellers.emplace_back([&, t] {
            // Each thread takes every fourth source, so no source is cancelled twice: thread 1
            // takes 1, 5, 9 and so on up to 797.
            for (std::size_t i = static_cast<std::size_t>(t); i < sources.size(); i += 4) sources[i].Cancel();
        });
    }
    for (auto& t : cancellers) t.join();
    for (const Task<>& d : delays) {
        // Either outcome is valid, but there must be one: a delay that lost both its timer and its
        // cancellation would hang here.
        d.Wait();
        EXPECT_TRUE(d.IsCompletedSuccessfully() || d.IsCanceled());
    }
}

TEST(AsyncStressTest, SemaphoreKeepsItsLimitUnderContention) {
    ThreadPool pool(8);
    AsyncSemaphore semaphore(2, 2);
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    auto worker = [](Executor& pool, AsyncSemaphore& semaphore, std::atomic<int>& inside,
                     std::atomic<int>& most) -> Task<> {
        co_await semaphore.WaitAsync();
        const int now = ++inside;
        int seen = most.load();
        // Raises the maximum without a lock. A failed exchange reloads `seen`, so the loop ends
        // once this count is stored or another worker has stored one at least as high.
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        // Holds the slot across a hop, so other workers arrive while it is taken.
        co_await async::Run(pool, [] {});
        // Must come before Release: otherwise a worker let in by it could count itself while this
        // one is still counted, and `most` could reach 3 with the limit kept.
        --inside;
        semaphore.Release();
    };
    std::vector<Task<>> workers;
    for (int i = 0; i < kRounds * 2; ++i) {
        // Run returns the outcome of the inner task, so each entry finishes only when its worker
        // has released the semaphore.
        workers.push_back(async::Run(pool, [&] { return worker(pool, semaphore, inside, most); }));
    }
    WhenAll(workers).Get();
    EXPECT_LE(most.load(), 2);
    EXPECT_EQ(semaphore.CurrentCount(), 2);
}

// Producers vanish while awaiters arrive: every awaiter is either resumed or
// freed, never leaked (LeakSanitizer checks the latter).
TEST(AsyncStressTest, AbandonmentRacesAwaiters) {
    ThreadPool pool(8);
    std::atomic<int> resumed{0};
    auto waiter = [](Task<int> t, std::atomic<int>& resumed) -> Task<> {
        co_await t;
        ++resumed;
    };
    std::vector<Task<>> waiters;
    for (int round = 0; round < kRounds; ++round) {
        auto* source = new TaskCompletionSource<int>;
        // Taken before the thread starts, as the producer may delete the source at any moment
        // after that.
        const Task<int> task = source->GetTask();
        const bool complete = round % 2 == 0;
        std::thread producer([source, complete] {
            if (complete) source->SetResult(1);
            delete source;
        });
        for (int i = 0; i < 4; ++i) {
            // The task is captured by value, so each waiter keeps its own handle after the source
            // is gone; some may begin awaiting before the deletion and others after it.
            waiters.push_back(async::Run(pool, [&waiter, task, &resumed] { return waiter(task, resumed); }));
        }
        producer.join();
    }
    int abandoned = 0;
    for (const Task<>& w : waiters) {
        w.Wait();
        // Wait also returns for a task that can never complete, and such a task does not report
        // itself completed.
        if (!w.IsCompleted()) ++abandoned;
    }
    // Even rounds complete and odd ones abandon: 100 rounds of 4 waiters, so 400 each.
    EXPECT_EQ(resumed.load(), kRounds / 2 * 4);
    EXPECT_EQ(abandoned, kRounds / 2 * 4);
}

}  // namespace
}  // namespace platform::async
