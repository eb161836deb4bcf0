#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client_data/endpoint_cache/endpoint_cache.h"
#include "client_data/endpoint_cache/held_endpoint_cache.h"
#include "testing/client_data/frame_environment.h"

namespace client_data::endpoint_cache {
namespace {

using platform::async::Task;
using platform::time::TimeSpan;
using testing::HeldCache;
using testing::Many;
using testing::RequestStatus;
using testing::RequestStatusCode;

constexpr int kThreads = 4;

// Threads race for one key of an empty cache: one request goes out and every
// caller gets its answer.
TEST(EndpointCacheConcurrency, RacingGetsOfOneKeySendOnce) {
    test_kit::client_data::FrameEnvironment frame;
    HeldCache cache;
    std::vector<std::vector<Task<std::shared_ptr<Many>>>> gets(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&cache, &gets, t] {
            for (int i = 0; i < 25; ++i) gets[t].push_back(cache.Get("a"));
        });
    }
    for (std::thread& thread : threads) thread.join();
    ASSERT_EQ(cache.requests.Count(), 1u);

    cache.requests.Answer(0, RequestStatus::SUCCESS, {1});
    frame.RunWorkers();
    for (const auto& perThread : gets) {
        for (const Task<std::shared_ptr<Many>>& get : perThread) {
            ASSERT_TRUE(get.IsCompleted());
            EXPECT_EQ(*get.Get()->Responses(), std::vector<int>{1});
        }
    }
    EXPECT_EQ(cache.requests.Count(), 1u);
}

// Answers at once and notes fetches of one key that overlap.
class AnsweringCache : public EndpointCache<std::string, std::string, int> {
public:
    AnsweringCache() {
        for (const char* key : {"a", "b", "c"}) busy_.try_emplace(key, false);
    }

    std::atomic<int> fetches{0};
    std::atomic<int> overlaps{0};

protected:
    std::string KeyToRequest(const std::string& key) override { return key; }
    std::shared_ptr<Many> EndpointRequest(const std::string& key) override {
        std::atomic<bool>& busy = busy_.at(key);
        return std::make_shared<Many>([this, &busy] {
            if (busy.exchange(true)) overlaps.fetch_add(1);
            fetches.fetch_add(1);
            std::this_thread::yield();
            busy.store(false);
            return Task<Many::Result>::FromResult(
                Many::Result(RequestStatus::SUCCESS, std::make_shared<std::vector<int>>(1, 7)));
        });
    }
    // Every answer is stale at once, so every Get fetches.
    TimeSpan CacheDuration() const override { return TimeSpan::Zero(); }

private:
    std::map<std::string, std::atomic<bool>> busy_;  // fixed after construction
};

// Gets and invalidations of three keys from several threads: the fetches of
// one key never overlap and every Get is answered.
TEST(EndpointCacheConcurrency, FetchesOfOneKeyNeverOverlap) {
    test_kit::client_data::FrameEnvironment frame;
    AnsweringCache cache;
    constexpr int kPerThread = 200;
    const std::string keys[] = {"a", "b", "c"};
    std::vector<std::vector<Task<std::shared_ptr<Many>>>> gets(kThreads);
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                const std::string& key = keys[(t + i) % 3];
                gets[t].push_back(cache.Get(key));
                if (i % 10 == 0) cache.Invalidate(key);
            }
            running.fetch_sub(1);
        });
    }
    // Long chains of resumptions may continue on the pool.
    while (running.load() > 0) frame.RunWorkers();
    for (std::thread& thread : threads) thread.join();
    frame.RunWorkers();

    for (const auto& perThread : gets) {
        for (const Task<std::shared_ptr<Many>>& get : perThread) {
            ASSERT_TRUE(get.IsCompleted());
            EXPECT_TRUE(get.Get()->Success());
        }
    }
    EXPECT_EQ(cache.overlaps.load(), 0);
    EXPECT_EQ(cache.fetches.load(), kThreads * kPerThread);
}

}  // namespace
}  // namespace client_data::endpoint_cache
