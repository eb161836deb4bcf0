// 1,000 requests on a real pool of 4 workers, each body queueing its result,
// drained on this thread: TrackedTask::Run drained by the pump's Tick, against
// platform::async::Run of the same body handing its result through a
// mutex-guarded vector that this thread empties and calls back from. Compare
// the two times per request (items per second) of one run.

#include <benchmark/benchmark.h>

#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/pump/data_layer_pump.h"
#include "client_data/runner/tracked_task.h"
#include "platform/async/executor.h"
#include "platform/async/run.h"

namespace {

using client_data::callbacks::CallbackQueue;
using client_data::runner::RequestStatus;
using client_data::runner::Task;

constexpr int kRequests = 1'000;
constexpr std::size_t kWorkers = 4;

void BM_TrackedTask(benchmark::State& state) {
    platform::async::ThreadPool pool(kWorkers);
    platform::async::ScopedDefaultThreadPool usePool(pool);
    client_data::pump::DataLayerPump pump;
    int received = 0;  // the callbacks run on this thread, inside Tick
    const std::function<void(RequestStatus, int)> callback = [&received](RequestStatus, int) { ++received; };
    for (auto _ : state) {
        received = 0;
        for (int i = 0; i < kRequests; ++i) {
            (void)client_data::runner::TrackedTask::Run(
                callback,
                [callback, i]() -> Task<> {
                    CallbackQueue::Enqueue(callback, "RequestBench", std::pair{RequestStatus::SUCCESS, i});
                    co_return;
                },
                false, "", "RequestBench");
        }
        while (received < kRequests) {
            pump.Tick();
            if (received < kRequests) std::this_thread::yield();
        }
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(BM_TrackedTask)->Name("TrackedTask/RunDrainedByTick")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Reference(benchmark::State& state) {
    platform::async::ThreadPool pool(kWorkers);
    int received = 0;
    const std::function<void(RequestStatus, int)> callback = [&received](RequestStatus, int) { ++received; };
    std::mutex mutex;
    std::vector<std::pair<RequestStatus, int>> results;
    for (auto _ : state) {
        received = 0;
        for (int i = 0; i < kRequests; ++i) {
            (void)platform::async::Run(pool, [&mutex, &results, i] {
                std::lock_guard lock(mutex);
                results.emplace_back(RequestStatus::SUCCESS, i);
            });
        }
        std::vector<std::pair<RequestStatus, int>> batch;
        while (received < kRequests) {
            {
                std::lock_guard lock(mutex);
                batch.swap(results);
            }
            for (const auto& [status, value] : batch) callback(status, value);
            batch.clear();
            if (received < kRequests) std::this_thread::yield();
        }
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(BM_Reference)->Name("Reference/RunThroughMutexVector")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
