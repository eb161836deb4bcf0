// Opening and closing sections when recording is off (the default tree, or
// inside an ignored section) against one read of the monotonic clock, which
// such a call must not even make; an enabled tree's section for scale. A
// counting allocator proves that the disabled paths allocate nothing: a
// benchmark that allocates fails.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "platform/time/clock.h"
#include "testing/allocations/allocation_counter.h"

namespace {

using common::diagnostics::StopwatchHierarchy;
using test_kit::allocations::AllocationCount;

// Runs `op` per iteration and fails the benchmark when the loop allocated.
// One call beforehand makes what is made once per process.
template <class F>
void MeasureWithoutAllocation(benchmark::State& state, F op) {
    op();
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) op();
    const std::uint64_t allocations = AllocationCount() - before;
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (allocations != 0) state.SkipWithError("allocated on a path that must not");
}

void BM_Reference_MonotonicClock(benchmark::State& state) {
    MeasureWithoutAllocation(state, [] { benchmark::DoNotOptimize(platform::time::CurrentClock().Monotonic()); });
}

void BM_Disabled_Current(benchmark::State& state) {
    MeasureWithoutAllocation(state, [] { benchmark::DoNotOptimize(StopwatchHierarchy::Current()); });
}

void BM_Disabled_NewDisposable(benchmark::State& state) {
    MeasureWithoutAllocation(state, [] {
        auto section = StopwatchHierarchy::Current()->NewDisposable("SendAsync");
        benchmark::DoNotOptimize(section);
    });
}

void BM_Disabled_NewStartStop(benchmark::State& state) {
    MeasureWithoutAllocation(state, [] {
        const auto handle = StopwatchHierarchy::Current()->New("SendClaimAdTeamEnergyBoost");
        handle.Start();
        handle.Stop();
    });
}

void BM_Disabled_ParallelDisposable(benchmark::State& state) {
    MeasureWithoutAllocation(state, [] {
        auto section = StopwatchHierarchy::Current()->ParallelDisposable();
        benchmark::DoNotOptimize(section);
    });
}

void BM_Disabled_IgnoreDisposable(benchmark::State& state) {
    MeasureWithoutAllocation(state, [] {
        auto section = StopwatchHierarchy::Current()->IgnoreDisposable();
        benchmark::DoNotOptimize(section);
    });
}

void BM_Disabled_Reads(benchmark::State& state) {
    MeasureWithoutAllocation(state, [] {
        const auto tree = StopwatchHierarchy::Current();
        benchmark::DoNotOptimize(tree->HasContent());
        benchmark::DoNotOptimize(tree->TotalTimeElapsed());
        benchmark::DoNotOptimize(tree->Name());
    });
}

void BM_Disabled_Serialize(benchmark::State& state) {
    MeasureWithoutAllocation(state, [] { benchmark::DoNotOptimize(StopwatchHierarchy::Current()->Serialize()); });
}

void BM_Disabled_Deserialize(benchmark::State& state) {
    MeasureWithoutAllocation(state, [] { StopwatchHierarchy::Current()->Deserialize("Load!12:Read!3;,Save!7"); });
}

void BM_Disabled_Summarize(benchmark::State& state) {
    MeasureWithoutAllocation(state, [] { benchmark::DoNotOptimize(StopwatchHierarchy::Current()->Summarize("Req")); });
}

// An enabled tree, inside an ignored section: the path of detached sends.
void BM_Ignored_NewDisposable(benchmark::State& state) {
    const auto tree = StopwatchHierarchy::Setup(true);
    {
        auto ignore = tree->IgnoreDisposable();
        MeasureWithoutAllocation(state, [] {
            auto section = StopwatchHierarchy::Current()->NewDisposable("SendAsync");
            benchmark::DoNotOptimize(section);
        });
    }
}

// What recording costs: one section per iteration, on a fresh tree every
// 1024 sections (the rebuild is not timed).
void BM_Enabled_NewDisposable(benchmark::State& state) {
    auto tree = StopwatchHierarchy::Setup(true);
    int count = 0;
    for (auto _ : state) {
        if (++count == 1024) {
            state.PauseTiming();
            tree = StopwatchHierarchy::Setup(true);
            count = 0;
            state.ResumeTiming();
        }
        auto section = StopwatchHierarchy::Current()->NewDisposable("SendAsync");
        benchmark::DoNotOptimize(section);
    }
}

BENCHMARK(BM_Reference_MonotonicClock);
BENCHMARK(BM_Disabled_Current);
BENCHMARK(BM_Disabled_NewDisposable);
BENCHMARK(BM_Disabled_NewStartStop);
BENCHMARK(BM_Disabled_ParallelDisposable);
BENCHMARK(BM_Disabled_IgnoreDisposable);
BENCHMARK(BM_Disabled_Reads);
BENCHMARK(BM_Disabled_Serialize);
BENCHMARK(BM_Disabled_Deserialize);
BENCHMARK(BM_Disabled_Summarize);
BENCHMARK(BM_Ignored_NewDisposable);
BENCHMARK(BM_Enabled_NewDisposable);

}  // namespace

BENCHMARK_MAIN();
