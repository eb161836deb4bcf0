// A read of a CACHED entry whose condition holds, against a reference that
// reads the same std::shared_ptr under a std::mutex and returns it through an
// already completed Task: the ratio of the two times is the entry's cost over
// the cheapest possible cached read. Counters give the allocations per read,
// and per store with none and with three listeners (their difference is what
// the notification pass allocates, which must be nothing).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

#include "network/cache/conditions/cached_condition.h"
#include "network/cache/entry/cached_response.h"
#include "network/core/message/network_response.h"
#include "testing/allocations/allocation_counter.h"

namespace {

using network::cache::conditions::CachedConditionDateTime;
using network::cache::entry::CachedResponse;
using network::cache::entry::EntryConstruction;
using network::cache::entry::ICachedResponseListener;
using network::cache::entry::MakeEntry;
using network::core::message::NetworkDatabaseResponse;
using network::core::status::RequestStatus;
using platform::async::Task;
using test_kit::allocations::AllocationCount;

using Record = NetworkDatabaseResponse;
using Result = std::pair<RequestStatus, std::shared_ptr<Record>>;

class BenchEntry final : public CachedResponse<Record> {
public:
    explicit BenchEntry(const EntryConstruction& c) : CachedResponse(c) {}
    using CachedResponse::GetResponseAsync;

protected:
    ConditionTask CreateUpdatedCondition(ResponsePtr) override {
        return ConditionTask::FromResult(
            CachedConditionDateTime<Record>::ExpirationDuration(platform::time::TimeSpan::FromHours(1)));
    }
};

class KeepListener final : public ICachedResponseListener<Record> {
public:
    bool OnResponseCached(CachedResponse<Record>&, const std::shared_ptr<Record>&) override { return true; }
};

// An entry holding a response whose condition has been computed.
std::shared_ptr<BenchEntry> CachedEntry() {
    auto entry = MakeEntry<BenchEntry>();
    entry->SetCache(std::make_shared<Record>());
    entry->GetResponseAsync({}).Wait();  // waits for the condition computed on the pool
    return entry;
}

template <class F>
void CountAllocations(benchmark::State& state, F op) {
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) op();
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_Reference_MutexSharedPtrCompletedTask(benchmark::State& state) {
    std::mutex mutex;
    const auto response = std::make_shared<Record>();
    CountAllocations(state, [&] {
        Task<Result> read;
        {
            std::lock_guard lock(mutex);
            read = Task<Result>::FromResult(Result(RequestStatus::SUCCESS, response));
        }
        benchmark::DoNotOptimize(read.Get());
    });
}

void BM_CachedRead(benchmark::State& state) {
    const auto entry = CachedEntry();
    const BenchEntry::GetResponse none;
    CountAllocations(state, [&] { benchmark::DoNotOptimize(entry->GetResponseAsync(none).Get()); });
}

// A store (its condition computation included) with `range(0)` listeners.
void BM_Store(benchmark::State& state) {
    const auto entry = MakeEntry<BenchEntry>();
    for (std::int64_t i = 0; i < state.range(0); ++i) entry->AddListener(std::make_shared<KeepListener>(), false);
    const auto response = std::make_shared<Record>();
    CountAllocations(state, [&] { entry->SetCache(response); });
}

BENCHMARK(BM_Reference_MutexSharedPtrCompletedTask);
BENCHMARK(BM_CachedRead);
BENCHMARK(BM_Store)->Arg(0)->Arg(3);

}  // namespace

BENCHMARK_MAIN();
