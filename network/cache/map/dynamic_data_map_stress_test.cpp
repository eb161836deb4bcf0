// Several threads on shared maps at once: GetOrCreate and its batch forms,
// AddOrRefreshData, both TryRemove forms, bulk reads, entry stores, listener
// changes and clearing every cache, with fetches answered on the pool. Every
// read must end within a bounded wait, and each map keeps one entry per key.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "network/cache/map/dynamic_data_map.h"
#include "network/cache/registry/cache_manager.h"
#include "platform/async/run.h"
#include "testing/cache/bounded_wait.h"
#include "testing/cache/recording_map_listener.h"
#include "testing/cache/test_response.h"

namespace network::cache::map::test {
namespace {

using network::core::status::RequestStatus;
using platform::async::Task;
using platform::time::DateTime;
using test_kit::cache::TestResponse;
using test_kit::cache::WaitFor;

constexpr int kThreads = 6;
constexpr int kOperations = 1500;
constexpr int kKeys = 8;

class StressPlayer final : public dynamic_data::DynamicDataId<TestResponse> {
public:
    StressPlayer(const entry::EntryConstruction& c, std::optional<std::string> id) : DynamicDataId(c, std::move(id)) {}
    using DynamicDataId::State;

    // Answers on the pool with one response per id, in reverse order, or
    // now and then with a failure.
    static std::shared_ptr<RequestType> Fetch(const std::vector<std::string>& ids) {
        const bool fail = failCounter.fetch_add(1) % 7 == 0;
        return std::make_shared<RequestType>([ids, fail] {
            return platform::async::Run([ids, fail] {
                using Send = RequestType::Result;
                if (fail) return Send(RequestStatus::FAIL, nullptr);
                auto list = std::make_shared<std::vector<ResponsePtr>>();
                for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
                    list->push_back(TestResponse::Make(DateTime::UtcNow(), *id));
                }
                return Send(RequestStatus::SUCCESS, list);
            });
        });
    }
    static inline std::atomic<unsigned> failCounter{0};

protected:
    GetResponseByRequestData DefaultComm() const override { return GetResponseByRequestData::Of(&Fetch); }
};

using Map = DynamicDataMap<StressPlayer, TestResponse>;
using Recorder = test_kit::cache::RecordingMapListener<Map::Listener>;

std::string KeyOf(unsigned n) { return "k" + std::to_string(n % kKeys); }

TEST(DynamicDataMapStressTest, SharedMapsUnderLoad) {
    const std::vector<std::shared_ptr<Map>> maps{std::make_shared<Map>(), std::make_shared<Map>()};
    // A listener that reads its map back while being told, as owner groups do.
    for (const auto& map : maps) {
        std::weak_ptr<Map> weak = map;
        map->AddListener(Recorder::Make([weak](bool) {
                             if (const auto m = weak.lock()) (void)m->Contains("k0");
                         }),
                         true);
    }

    std::mutex tasksMutex;
    std::vector<Task<Map::ManyResult>> bulkReads;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(static_cast<unsigned>(t + 1));
            std::shared_ptr<Recorder> mine;
            for (int i = 0; i < kOperations; ++i) {
                Map& map = *maps[random() % maps.size()];
                const std::string key = KeyOf(random());
                switch (random() % 12) {
                    case 0:
                    case 1:
                        (void)map.GetOrCreate(key);
                        break;
                    case 2:
                        map.AddOrRefreshData({TestResponse::Make(DateTime::UtcNow(), key),
                                              TestResponse::Make(DateTime::UtcNow(), KeyOf(random()))});
                        break;
                    case 3:
                        (void)map.TryRemove(std::vector<std::string>{key, KeyOf(random())});
                        break;
                    case 4: {
                        std::shared_ptr<StressPlayer> found;
                        if (map.TryGet(key, found)) (void)map.TryRemove(found);
                        break;
                    }
                    case 5: {
                        auto read = map.GetOrCreateManyImmediatelyAsync(
                            std::vector<std::string>{key, KeyOf(random()), KeyOf(random())});
                        std::lock_guard lock(tasksMutex);
                        bulkReads.push_back(std::move(read));
                        break;
                    }
                    case 6:
                        (void)map.GetOrCreateImmediately(key);
                        break;
                    case 7:
                        map.GetOrCreate(key)->SetCache(TestResponse::Make(DateTime::UtcNow(), key));
                        break;
                    case 8:
                        if (random() % 8 == 0) registry::CacheManager::ClearAllCaches();
                        break;
                    case 9:
                        if (mine) {
                            map.RemoveListener(mine);
                            mine.reset();
                        } else {
                            mine = Recorder::Make();
                            map.AddListener(mine, true);
                        }
                        break;
                    case 10: {
                        std::vector<std::shared_ptr<StressPlayer>> found;
                        (void)map.TryGetMany(found, std::vector<std::string>{key, KeyOf(random())});
                        (void)map.GetAll();
                        break;
                    }
                    default: {
                        auto read = map.GetOrCreate(key)->HasResponseAsync();
                        (void)read;
                        break;
                    }
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();

    for (const auto& read : bulkReads) ASSERT_TRUE(WaitFor(read));
    for (const auto& map : maps) {
        const auto all = map->GetAll();
        std::set<std::string> keys;
        for (const auto& entry : all) {
            EXPECT_TRUE(keys.insert(entry->Key()).second) << entry->Key();
            std::shared_ptr<StressPlayer> found;
            EXPECT_TRUE(map->TryGet(entry->Key(), found));
            EXPECT_EQ(entry, found);
        }
        // Every entry ends its fetches: a last read of each finishes.
        for (const auto& entry : all) EXPECT_TRUE(WaitFor(entry->HasResponseAsync()));
    }
}

}  // namespace
}  // namespace network::cache::map::test
