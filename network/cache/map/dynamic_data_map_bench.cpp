// GetOrCreate of a key the map holds, against the cheapest possible form of
// the same step: a lookup in a std::unordered_map under a std::mutex that
// copies out the std::shared_ptr. The ratio of the two times is what the
// map adds (the optional-key handle, the re-entrant cache lock, the null-key
// test). Both run over the same keys, in the same order.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/core/message/network_response.h"

namespace {

using network::cache::entry::EntryConstruction;
using network::core::message::NetworkDatabaseResponse;

class BenchPlayer final : public network::cache::dynamic_data::DynamicDataId<NetworkDatabaseResponse> {
public:
    BenchPlayer(const EntryConstruction& c, std::optional<std::string> id) : DynamicDataId(c, std::move(id)) {}

protected:
    static std::shared_ptr<RequestType> NoFetch(const std::vector<std::string>&) { return nullptr; }
    GetResponseByRequestData DefaultComm() const override { return GetResponseByRequestData::Of(&NoFetch); }
};
using Map = network::cache::map::DynamicDataMap<BenchPlayer, NetworkDatabaseResponse>;

constexpr std::size_t kKeys = 1000;

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < kKeys; ++i) keys.push_back("player-" + std::to_string(100000 + i));
    return keys;
}

void BM_Reference_UnorderedMapUnderMutex(benchmark::State& state) {
    const std::vector<std::string> keys = Keys();
    const auto map = std::make_shared<Map>();
    std::unordered_map<std::string, std::shared_ptr<BenchPlayer>> reference;
    for (const std::string& key : keys) reference.emplace(key, map->GetOrCreate(key));
    std::mutex mutex;
    std::size_t i = 0;
    for (auto _ : state) {
        std::shared_ptr<BenchPlayer> found;
        {
            std::lock_guard lock(mutex);
            const auto at = reference.find(keys[i]);
            if (at != reference.end()) found = at->second;
        }
        benchmark::DoNotOptimize(found);
        if (++i == kKeys) i = 0;
    }
}

void BM_GetOrCreateExisting(benchmark::State& state) {
    const std::vector<std::string> keys = Keys();
    const auto map = std::make_shared<Map>();
    for (const std::string& key : keys) map->GetOrCreate(key);
    std::size_t i = 0;
    for (auto _ : state) {
        std::shared_ptr<BenchPlayer> found = map->GetOrCreate(keys[i]);
        benchmark::DoNotOptimize(found);
        if (++i == kKeys) i = 0;
    }
}

BENCHMARK(BM_Reference_UnorderedMapUnderMutex);
BENCHMARK(BM_GetOrCreateExisting);

}  // namespace

BENCHMARK_MAIN();
