// The task facility's hot paths against plain references, in one run:
// awaiting a completed task and calling a coroutine against a function call,
// cross-thread completions against a bare condition-variable handoff, and a
// flow-local read against a thread_local read.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>

#include "platform/async/flow_local.h"
#include "platform/async/run.h"
#include "platform/async/task.h"
#include "platform/async/timer_queue.h"
#include "platform/async/when_all.h"

namespace {

using platform::async::FlowContext;
using platform::async::FlowContextScope;
using platform::async::FlowLocal;
using platform::async::Task;
using platform::async::ThreadPool;

[[gnu::noinline]] int PlainFunction(int x) {
    benchmark::DoNotOptimize(x);
    return x + 1;
}

void BM_PlainCall(benchmark::State& state) {
    int sum = 0;
    for (auto _ : state) {
        sum = PlainFunction(sum);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainCall);

Task<> AwaitCompletedLoop(benchmark::State& state, Task<int> done) {
    int sum = 0;
    for (auto _ : state) {
        sum += co_await done;
        benchmark::DoNotOptimize(sum);
    }
}

void BM_AwaitCompletedTask(benchmark::State& state) {
    AwaitCompletedLoop(state, Task<int>::FromResult(1)).Get();
}
BENCHMARK(BM_AwaitCompletedTask);

[[gnu::noinline]] Task<int> CompletesAtOnce(int x) { co_return x + 1; }

Task<> CallAndAwaitLoop(benchmark::State& state) {
    int sum = 0;
    for (auto _ : state) {
        sum = co_await CompletesAtOnce(sum);
        benchmark::DoNotOptimize(sum);
    }
}

// Calling a coroutine that completes synchronously and awaiting it: frame,
// shared state and await.
void BM_CallAndAwaitCoroutine(benchmark::State& state) { CallAndAwaitLoop(state).Get(); }
BENCHMARK(BM_CallAndAwaitCoroutine);

// Reference: hand a job to another thread and wait on a condition variable
// for it to signal back.
void BM_RoundTripCondition(benchmark::State& state) {
    ThreadPool pool(1);
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    for (auto _ : state) {
        pool.Post([&] {
            std::lock_guard lock(mutex);
            done = true;
            cv.notify_one();
        });
        std::unique_lock lock(mutex);
        cv.wait(lock, [&] { return done; });
        done = false;
    }
}
BENCHMARK(BM_RoundTripCondition)->UseRealTime();

// The same round trip as a task: Run on another thread, completion there,
// the waiting thread woken by the task.
void BM_RoundTripTask(benchmark::State& state) {
    ThreadPool pool(1);
    int sum = 0;
    for (auto _ : state) {
        sum += platform::async::Run(pool, [] { return 1; }).Get();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RoundTripTask)->UseRealTime();

// A coroutine that continues alternately on two threads: each await is
// completed on the other thread, two handoffs per iteration as above, with
// no blocking wait.
Task<> PingPong(benchmark::State& state, ThreadPool& a, ThreadPool& b) {
    for (auto _ : state) {
        co_await platform::async::Run(a, [] {});
        co_await platform::async::Run(b, [] {});
    }
}

void BM_RoundTripAwait(benchmark::State& state) {
    ThreadPool a(1);
    ThreadPool b(1);
    platform::async::Run(a, [&] { return PingPong(state, a, b); }).Get();
}
BENCHMARK(BM_RoundTripAwait)->UseRealTime();

// range(0) concurrent one-second delays on a four-thread pool: since no
// worker sleeps for a delay, a thousand take as long as one.
void BM_ConcurrentDelays(benchmark::State& state) {
    ThreadPool pool(4);
    platform::async::ThreadTimerQueue timers(&pool);
    for (auto _ : state) {
        std::vector<Task<>> delays;
        for (int i = 0; i < state.range(0); ++i) {
            delays.push_back(platform::async::Run(pool, [&timers] {
                return platform::async::Delay(timers, platform::time::TimeSpan::FromSeconds(1));
            }));
        }
        platform::async::WhenAll(std::move(delays)).Get();
    }
}
BENCHMARK(BM_ConcurrentDelays)->Arg(1)->Arg(1000)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

thread_local int tl_plain = 1;

void BM_ThreadLocalRead(benchmark::State& state) {
    int sum = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&tl_plain);
        sum += tl_plain;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ThreadLocalRead);

// Reads one slot of a flow holding `range(0)` slots; it was written last.
void BM_FlowLocalRead(benchmark::State& state) {
    FlowContextScope flow{FlowContext()};
    std::vector<std::unique_ptr<FlowLocal<int>>> others;
    for (int i = 1; i < state.range(0); ++i) {
        others.push_back(std::make_unique<FlowLocal<int>>());
        others.back()->Set(i);
    }
    FlowLocal<int> slot;
    slot.Set(1);
    int sum = 0;
    for (auto _ : state) {
        sum += slot.Get();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FlowLocalRead)->Arg(1)->Arg(4)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
