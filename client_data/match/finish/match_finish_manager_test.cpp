#include "client_data/match/finish/match_finish_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "network/cache/registry/cache_lock.h"
#include "testing/cache/bounded_wait.h"
#include "testing/client_data/match_finish.h"

namespace client_data::match::finish {
namespace {

using network::cache::registry::CacheLock;
using network::cache::registry::CacheLockGuard;
using test_kit::client_data::FinishedMatch;
using test_kit::client_data::RaiseMatchFinish;

class Recorder final : public IMatchFinishListener {
public:
    Recorder(std::string name, bool done, std::vector<std::pair<std::string, MatchFinishEvent>>& heard)
        : name_(std::move(name)), done_(done), heard_(heard) {}
    bool OnEvent(const MatchFinishEvent& record) override {
        heard_.emplace_back(name_, record);
        return done_;
    }

private:
    std::string name_;
    bool done_;
    std::vector<std::pair<std::string, MatchFinishEvent>>& heard_;
};

TEST(MatchFinishManager, BroadcastReachesListenersInOrderAndDropsTheDoneOne) {
    std::vector<std::pair<std::string, MatchFinishEvent>> heard;
    auto stays = std::make_shared<Recorder>("stays", false, heard);
    auto leaves = std::make_shared<Recorder>("leaves", true, heard);
    MatchFinishManager& manager = MatchFinishManager::Instance();
    manager.AddListener(leaves);
    manager.AddListener(stays);

    const MatchFinishEvent first = FinishedMatch("m1");
    const MatchFinishEvent second = FinishedMatch("m2");
    RaiseMatchFinish(first);
    RaiseMatchFinish(second);

    using Heard = std::vector<std::pair<std::string, MatchFinishEvent>>;
    EXPECT_EQ(heard, (Heard{{"leaves", first}, {"stays", first}, {"stays", second}}));
    manager.RemoveListener(stays);
}

// A listener that, like a cache clearing itself, re-enters the cache lock and
// changes state guarded by it; it leaves the list after its first event when
// `once`.
class CacheTouching final : public IMatchFinishListener {
public:
    CacheTouching(int& cacheState, bool once) : cacheState_(cacheState), once_(once) {}
    bool OnEvent(const MatchFinishEvent& record) override {
        CacheLock cacheLock;
        CacheLockGuard guard(cacheLock);
        if (record) ++cacheState_;
        ++heard;
        return once_;
    }
    std::atomic<int> heard{0};

private:
    int& cacheState_;  // guarded by the cache lock
    bool once_;
};

// Broadcasts under the cache lock with listeners that re-enter it, while
// other threads add and remove listeners, some of them under the cache lock.
// Run under ThreadSanitizer, which reports any lock-order inversion.
TEST(MatchFinishManager, BroadcastsUnderTheCacheLockWhileListenersComeAndGo) {
    constexpr int kRaisers = 2;
    constexpr int kBroadcasts = 200;
    constexpr int kChurners = 2;
    constexpr int kChanges = 200;
    MatchFinishManager& manager = MatchFinishManager::Instance();
    int cacheState = 0;  // guarded by the cache lock
    std::vector<std::shared_ptr<CacheTouching>> permanent;
    for (int i = 0; i < 2; ++i) {
        permanent.push_back(std::make_shared<CacheTouching>(cacheState, false));
        manager.AddListener(permanent.back());
    }

    std::vector<std::vector<std::shared_ptr<CacheTouching>>> churned(kChurners);
    {
        test_kit::cache::BoundedThreads threads;
        for (int r = 0; r < kRaisers; ++r) {
            threads.Start([r] {
                for (int i = 0; i < kBroadcasts; ++i) RaiseMatchFinish(FinishedMatch("m" + std::to_string(r)));
            });
        }
        for (int c = 0; c < kChurners; ++c) {
            threads.Start([&cacheState, &mine = churned[c], c] {
                // A record adds itself from its store hook, under the cache lock.
                test_kit::client_data::ChurnListeners(
                    kChanges,
                    [&](int i) {
                        mine.push_back(std::make_shared<CacheTouching>(cacheState, (i + c) % 2 == 0));
                        return mine.back();
                    },
                    [&cacheState] { ++cacheState; });
            });
        }
    }

    // Only the permanent listeners are left, and each heard every broadcast.
    const auto churnedHeard = [&] {
        int sum = 0;
        for (const auto& mine : churned) {
            for (const auto& listener : mine) sum += listener->heard;
        }
        return sum;
    };
    const int before = churnedHeard();
    RaiseMatchFinish(FinishedMatch("last"));
    EXPECT_EQ(churnedHeard(), before);
    for (const auto& listener : permanent) {
        EXPECT_EQ(listener->heard, kRaisers * kBroadcasts + 1);
        manager.RemoveListener(listener);
    }
}

}  // namespace
}  // namespace client_data::match::finish
