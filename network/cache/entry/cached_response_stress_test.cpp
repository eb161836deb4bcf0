// Several threads on shared entries at once: reads, stores, clears, clearing
// every cache, listener adds and removes, and external requests, with fetches
// that answer on the pool. Every read must end, within a bounded wait.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "network/cache/conditions/cached_condition.h"
#include "network/cache/entry/cached_response.h"
#include "network/cache/entry/entry_test_support.h"
#include "network/cache/registry/cache_manager.h"
#include "platform/async/run.h"
#include "testing/cache/bounded_wait.h"

namespace network::cache::entry::test {
namespace {

using conditions::CachedConditionDateTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::cache::WaitFor;
using Result = TestEntry::Result;

constexpr int kThreads = 6;
constexpr int kOperations = 2000;
constexpr std::size_t kEntries = 3;

// A request whose answer (one fresh response, or a failure now and then)
// comes from the pool.
std::shared_ptr<TestEntry::RequestType> PoolRequest(bool fail) {
    return std::make_shared<TestEntry::RequestType>([fail] {
        return platform::async::Run([fail] {
            using Send = TestEntry::RequestType::Result;
            if (fail) return Send(RequestStatus::FAIL, nullptr);
            return Send(RequestStatus::SUCCESS, std::make_shared<std::vector<std::shared_ptr<TestResponse>>>(
                                                    1, TestResponse::Make(DateTime::UtcNow())));
        });
    });
}

TEST(CachedResponseStressTest, SharedEntriesUnderLoad) {
    std::vector<std::shared_ptr<TestEntry>> entries;
    for (std::size_t i = 0; i < kEntries; ++i) {
        auto entry = MakeEntry<TestEntry>();
        // Short expiries, so reads keep fetching.
        entry->createCondition = [](auto) {
            return TestEntry::ConditionTask::FromResult(
                CachedConditionDateTime<TestResponse>::ExpirationDuration(TimeSpan::FromMilliseconds(1)));
        };
        entries.push_back(std::move(entry));
    }

    std::mutex readsMutex;
    std::vector<Task<Result>> reads;
    std::atomic<int> notifications{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(static_cast<unsigned>(t + 1));
            std::vector<std::shared_ptr<Listener>> mine;
            for (int i = 0; i < kOperations; ++i) {
                TestEntry& entry = *entries[random() % kEntries];
                switch (random() % 10) {
                    case 0:
                    case 1:
                    case 2: {
                        const bool fail = random() % 4 == 0;
                        Task<Result> read = entry.GetResponseAsync([fail] { return PoolRequest(fail); });
                        std::lock_guard lock(readsMutex);
                        reads.push_back(std::move(read));
                        break;
                    }
                    case 3:
                        entry.TrySetCache(TestResponse::Make(DateTime::UtcNow()));
                        break;
                    case 4:
                        entry.ClearCache();
                        break;
                    case 5:
                        if (random() % 8 == 0) registry::CacheManager::ClearAllCaches();
                        break;
                    case 6: {
                        // Answers false now and then; sometimes removes itself.
                        auto self = std::make_shared<Listener*>(nullptr);
                        auto listener = Listener::Make({true, true, false}, [&notifications, self](auto& e, const auto&) {
                            if (++notifications % 7 == 0) e.RemoveListener(**self);
                        });
                        *self = listener.get();
                        if (mine.empty()) mine.push_back(listener);
                        entry.AddListener(listener, random() % 2 == 0);
                        break;
                    }
                    case 7:
                        if (!mine.empty()) entry.RemoveListener(*mine.front());
                        break;
                    default: {
                        auto [cached, status, response, source] = entry.GetResponseOrStartExternalRequestAsync().Get();
                        if (!source) break;
                        switch (random() % 3) {
                            case 0:
                                entry.FinishExternalRequest(*source, TestResponse::Make(DateTime::UtcNow()),
                                                            RequestStatus::SUCCESS);
                                break;
                            case 1:
                                entry.FinishExternalRequest(*source, nullptr, RequestStatus::FAIL);
                                break;
                            default:
                                entry.SettleFetch(*source);
                                break;
                        }
                        break;
                    }
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();

    std::size_t ended = 0;
    for (const auto& read : reads) {
        ASSERT_TRUE(WaitFor(read));
        if (read.IsCompletedSuccessfully()) ++ended;
    }
    EXPECT_EQ(ended, reads.size());  // no read failed: the fetches raise nothing
    for (const auto& entry : entries) EXPECT_NE(entry->State(), ResponseState::WAITING);
}

// Racing stores of responses of mixed ages: the test against the held
// response and the store are one step, so no store ever replaces a newer
// response and the newest one stays.
TEST(CachedResponseStressTest, RacingStoresNeverReplaceANewerResponse) {
    auto entry = MakeEntry<TestEntry>();
    const DateTime base = DateTime::UtcNow();
    // Written by the storing hook only, which runs under the cache lock.
    DateTime held;
    bool holding = false;
    int regressions = 0;
    entry->onCacheResponse = [&](const auto&, const auto& newResponse) {
        if (holding && newResponse->Timestamp < held) ++regressions;
        held = newResponse->Timestamp;
        holding = true;
        return newResponse;
    };
    std::atomic<int> newest{0};
    std::atomic<int> waiting{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(static_cast<unsigned>(t + 11));
            // All start together, so the stores overlap.
            waiting.fetch_sub(1);
            while (waiting.load() > 0) std::this_thread::yield();
            for (int i = 0; i < kOperations * 5; ++i) {
                // Rising ages with overlap between threads, so stores stay contested.
                const int second = i * 4 + static_cast<int>(random() % 16);
                int seen = newest.load();
                while (second > seen && !newest.compare_exchange_weak(seen, second)) {
                }
                entry->TrySetCache(TestResponse::Make(base + TimeSpan::FromSeconds(second)));
            }
        });
    }
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(regressions, 0);
    ASSERT_NE(entry->Response(), nullptr);
    EXPECT_EQ(entry->Response()->Timestamp, base + TimeSpan::FromSeconds(newest.load()));
}

}  // namespace
}  // namespace network::cache::entry::test
