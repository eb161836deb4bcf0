// A read of a held value against its floor in the same run: a mutex-guarded
// shared_ptr copy handed back in a completed task. The ratio of the two is
// what the cache's read adds (the refresh check and its clock read).
#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>
#include <utility>

#include "network/config/framework/config_cache.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "platform/async/task.h"

namespace {

using network::config::framework::ConfigCache;
using network::config::framework::ConfigCacheConstants;
using network::core::message::NetworkConfigRequest;
using network::core::message::NetworkConfigResponse;
using network::core::status::RequestStatus;
using platform::async::Task;
using Cache = ConfigCache<NetworkConfigRequest, NetworkConfigResponse>;

void BM_ReferenceLockedCopy(benchmark::State& state) {
    std::mutex mutex;
    std::shared_ptr<const NetworkConfigResponse> held = std::make_shared<NetworkConfigResponse>();
    for (auto _ : state) {
        std::shared_ptr<const NetworkConfigResponse> copy;
        {
            std::lock_guard lock(mutex);
            copy = held;
        }
        auto task = Task<Cache::Result>::FromResult(Cache::Result(RequestStatus::SUCCESS, std::move(copy)));
        benchmark::DoNotOptimize(task);
    }
}
BENCHMARK(BM_ReferenceLockedCopy);

void BM_GetCachedHeld(benchmark::State& state) {
    Cache cache("Config.Bench", [] { return Task<Cache::ResponseResult>(); }, nullptr,
                std::make_shared<NetworkConfigResponse>(),
                ConfigCacheConstants::DEFAULT_BACKGROUND_UPDATE_INTERVAL_MINUTES);
    for (auto _ : state) {
        auto task = cache.GetCached();
        benchmark::DoNotOptimize(task);
    }
}
BENCHMARK(BM_GetCachedHeld);

}  // namespace

BENCHMARK_MAIN();
