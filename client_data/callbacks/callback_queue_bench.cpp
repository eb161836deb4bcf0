// 10,000 results queued with a status and one result, then run in one batch,
// against a mutex-guarded vector of std::function<void()> filled and run the
// same way. Compare the two times of one run.

#include <benchmark/benchmark.h>

#include <functional>
#include <mutex>
#include <vector>

#include "client_data/callbacks/callback_queue.h"

namespace {

using client_data::callbacks::CallbackQueue;
using client_data::callbacks::RequestStatus;

constexpr int kEntries = 10'000;

void BM_CallbackQueue(benchmark::State& state) {
    long sum = 0;
    const std::function<void(RequestStatus, int)> callback = [&sum](RequestStatus, int value) { sum += value; };
    for (auto _ : state) {
        for (int i = 0; i < kEntries; ++i) CallbackQueue::Enqueue(callback, "RequestBench", std::pair{RequestStatus::SUCCESS, i});
        CallbackQueue::RunQueuedCallbacks();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_CallbackQueue)->Name("CallbackQueue/EnqueueThenRun")->Unit(benchmark::kMillisecond);

void BM_Reference(benchmark::State& state) {
    long sum = 0;
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
    for (auto _ : state) {
        for (int i = 0; i < kEntries; ++i) {
            std::lock_guard lock(mutex);
            queue.emplace_back([&sum, i] { sum += i; });
        }
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex);
            batch.swap(queue);
        }
        for (auto& f : batch) f();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_Reference)->Name("Reference/MutexVectorOfFunctions")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
