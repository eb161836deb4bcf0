// Stores racing logout passes: each store either runs before a pass (which
// then clears what it stored) or not at all, never after a pass began.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "network/cache/registry/cache_lock.h"
#include "network/cache/registry/cache_manager.h"

namespace network::cache::registry {
namespace {

enum class Event { STORE, CLEAR };

// One cached value; every field is read and written under the cache lock.
class GuardedValue final : public ICache {
public:
    void ClearCache() override {
        CacheLockGuard guard(lock_);
        value_.reset();
        events_.push_back(Event::CLEAR);
    }
    void Store(int value) {
        CacheLockGuard guard(lock_);
        value_ = value;
        events_.push_back(Event::STORE);
    }
    // The value and the events so far; the events start again.
    std::pair<std::optional<int>, std::vector<Event>> Take() {
        CacheLockGuard guard(lock_);
        return {value_, std::exchange(events_, {})};
    }

private:
    CacheLock lock_;
    std::optional<int> value_;
    std::vector<Event> events_;
};

constexpr int kRounds = 300;

TEST(CacheManagerConcurrencyTest, AStoreRacingAPassRunsBeforeItOrNotAtAll) {
    const auto cache = std::make_shared<GuardedValue>();
    CacheManager::Register(cache);
    int ranCount = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        std::atomic<bool> go{false};
        bool ran = false;
        std::thread storer([&] {
            while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
            ran = CacheManager::StoreUnlessClearedSince(generation, [&] { cache->Store(round); });
        });
        std::thread logout([&] {
            while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
            CacheManager::ClearAllCaches();
        });
        go.store(true, std::memory_order_release);
        storer.join();
        logout.join();

        const auto [value, events] = cache->Take();
        EXPECT_EQ(value, std::nullopt) << "round " << round;
        const std::vector<Event> expected =
            ran ? std::vector<Event>{Event::STORE, Event::CLEAR} : std::vector<Event>{Event::CLEAR};
        EXPECT_EQ(events, expected) << "round " << round;
        ranCount += ran ? 1 : 0;
        // The pass that just ended has moved the generation on: a late store is dropped.
        EXPECT_FALSE(CacheManager::StoreUnlessClearedSince(generation, [&] { cache->Store(round); }));
    }
    RecordProperty("storesBeforeThePass", ranCount);
    CacheManager::Deregister(*cache);
}

// Many flows storing with the generation they started at while passes run:
// a store that runs always runs before any pass since its generation began.
TEST(CacheManagerConcurrencyTest, NoStoreRunsOnceAPassSinceItsGenerationHasBegun) {
    const auto cache = std::make_shared<GuardedValue>();
    CacheManager::Register(cache);
    constexpr int kStorers = 3;
    constexpr int kStoresEach = 400;
    constexpr int kPasses = 60;
    std::atomic<int> started{0};
    std::atomic<int> late{0};
    std::atomic<int> dropped{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kStorers; ++t) {
        threads.emplace_back([&, t] {
            ++started;
            for (int i = 0; i < kStoresEach; ++i) {
                const std::uint64_t generation = CacheManager::ClearAllGeneration();
                std::this_thread::yield();  // the awaited call
                const bool ran = CacheManager::StoreUnlessClearedSince(generation, [&] {
                    if (CacheManager::ClearAllGeneration() != generation) ++late;
                    cache->Store(t * kStoresEach + i);
                });
                if (!ran) ++dropped;
            }
        });
    }
    threads.emplace_back([&] {
        while (started.load() < kStorers) std::this_thread::yield();
        for (int i = 0; i < kPasses; ++i) {
            CacheManager::ClearAllCaches();
            std::this_thread::yield();
        }
    });
    for (std::thread& thread : threads) thread.join();

    EXPECT_EQ(late.load(), 0);
    RecordProperty("droppedStores", dropped.load());
    // Each pass cleared: no store follows the last pass's clear unless it began after it.
    CacheManager::ClearAllCaches();
    EXPECT_EQ(cache->Take().first, std::nullopt);
    CacheManager::Deregister(*cache);
}

}  // namespace
}  // namespace network::cache::registry
