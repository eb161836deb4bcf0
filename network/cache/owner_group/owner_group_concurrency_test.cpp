// Several threads on shared groups and a shared item map at once: group
// fetches and bulk reads, owned entries storing responses of another owner,
// map reports and removals, and clears, with fetches answered on the pool.
// Every read must end within a bounded wait.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "network/cache/owner_group/owner_group_test_support.h"
#include "network/cache/registry/cache_manager.h"
#include "platform/async/run.h"
#include "testing/cache/bounded_wait.h"

namespace network::cache::owner_group::test {

using network::core::status::RequestStatus;
using test_kit::cache::WaitFor;

constexpr int kOperations = 400;
// Few ids and fewer owners make the threads meet on the same entries; a group answer needs at
// least three ids to hold distinct items.
constexpr int kItems = 8;
constexpr int kOwners = 2;

// Wraps any number into the id range, so a raw random value or a send count can be passed: 10
// gives "i2".
inline std::string ItemId(unsigned n) { return "i" + std::to_string(n % kItems); }
inline std::string OwnerId(unsigned n) { return "t" + std::to_string(n % kOwners); }

// An answer from the pool: the items of `ids` (or of `owner`, a few of them), a failure now and then.
template <class TRequest>
std::shared_ptr<TRequest> PoolAnswer(std::vector<std::string> ids, std::string owner, unsigned seed) {
    // Nothing runs until the request is sent; the ids and owner are held by value because the pool
    // work can outlive the caller's arguments.
    return std::make_shared<TRequest>([ids = std::move(ids), owner = std::move(owner), seed] {
        return platform::async::Run([ids, owner, seed] {
            using Send = typename TRequest::Result;
            // Every seventh send fails with no list, so failure paths run among the successes.
            if (seed % 7 == 0) return Send(RequestStatus::FAIL, nullptr);
            auto responses = std::make_shared<std::vector<ItemResponsePtr>>();
            if (owner.empty()) {
                // An item fetch answers each id asked for, but the owner follows the seed: seed 9
                // gives "t1". A bulk read can thus hand an item to the other owner, whose former
                // group then drops it through its filter.
                for (const std::string& id : ids) responses->push_back(ItemResponse::Make(id, OwnerId(seed)));
            } else {
                // Three consecutive ids, wrapping at the end: seed 6 gives i6, i7 and i0.
                for (unsigned i = 0; i < 3; ++i) responses->push_back(ItemResponse::Make(ItemId(seed + i), owner));
            }
            return Send(RequestStatus::SUCCESS, std::move(responses));
        });
    });
}

// Shared by item and group fetches on several threads, hence atomic. It is incremented before use,
// so the first seed is 1, and it runs on from one test to the next.
inline std::atomic<unsigned> sends{0};
inline std::shared_ptr<ItemFetch::RequestType> FetchItemsFromPool(const std::vector<std::string>& ids) {
    return PoolAnswer<ItemFetch::RequestType>(ids, std::string(), ++sends);
}

class PoolItem final : public dynamic_data::DynamicDataId<ItemResponse> {
public:
    PoolItem(const EntryConstruction& c, std::optional<std::string> id) : DynamicDataId(c, std::move(id)) {}

protected:
    GetResponseByRequestData DefaultComm() const override { return GetResponseByRequestData::Of(&FetchItemsFromPool); }
};
using PoolMap = map::DynamicDataMap<PoolItem, ItemResponse>;

class PoolGroup final : public DynamicDataOwnerGroup<PoolItem, ItemResponse> {
public:
    // The owner id is copied into both base arguments, not moved, since their order of evaluation
    // is unspecified.
    PoolGroup(const EntryConstruction& c, std::string ownerId, std::shared_ptr<PoolMap> items)
        : DynamicDataOwnerGroup(c, ownerId, GroupComm::Own([ownerId](const std::vector<std::string>& ids) {
                                    return PoolAnswer<ItemRequest>(ids, ownerId, ++sends);
                                }),
                                std::move(items)) {}

protected:
    // Ownership depends on the response alone, so map reports and stores by listed items get the
    // same verdict; a null response is refused.
    bool DynamicDataMapFilter(const EntryPtr&, const ItemResponsePtr& response, bool) override {
        return response && response->owner == GetIdentifier();
    }
};

namespace {

TEST(OwnerGroupConcurrencyTest, SharedGroupsAndMapUnderLoad) {
    const auto items = std::make_shared<PoolMap>();
    std::vector<std::shared_ptr<PoolGroup>> groups;
    // MakeEntry is needed here: its construction steps add the group to the map's listeners, which
    // the constructor cannot do itself.
    for (unsigned o = 0; o < kOwners; ++o) groups.push_back(entry::MakeEntry<PoolGroup>(OwnerId(o), items));
    std::atomic<int> unfinished{0};

    std::vector<std::thread> threads;
    for (unsigned t = 0; t < 2; ++t) {
        threads.emplace_back([&, t] {
            // One generator per thread, as a generator may not be shared without a lock; fixed
            // seeds repeat the operations, not their interleaving.
            std::mt19937 random(t);
            for (int i = 0; i < kOperations / 4; ++i) {
                const auto& group = groups[random() % kOwners];
                if (random() % 2) {
                    // Only a read that does not end in time counts; a failed status is an expected
                    // answer.
                    if (!WaitFor(group->GetItemsAsync(random() % 2, random() % 2))) ++unfinished;
                } else if (!WaitFor(group->GetItemsAndResponsesAsync())) {
                    ++unfinished;
                }
            }
        });
    }
    threads.emplace_back([&] {
        std::mt19937 random(10);
        for (int i = 0; i < kOperations; ++i) {
            std::shared_ptr<PoolItem> item;
            // The store may carry the other owner, which makes a listening group drop the item
            // while reads and map reports go on. The item may also have left the map since the
            // lookup; the shared pointer keeps it alive.
            if (items->TryGet(ItemId(random()), item)) item->TrySetCache(ItemResponse::Make(item->Key(), OwnerId(random())));
        }
    });
    threads.emplace_back([&] {
        std::mt19937 random(11);
        for (int i = 0; i < kOperations; ++i) {
            const std::string id = ItemId(random());
            if (random() % 2) {
                items->AddOrRefreshData(std::vector<ItemResponsePtr>{ItemResponse::Make(id, OwnerId(random()))});
            } else {
                items->TryRemove(std::vector<std::string>{id});
            }
        }
    });
    threads.emplace_back([&] {
        std::mt19937 random(12);
        for (int i = 0; i < kOperations; ++i) {
            const auto& group = groups[random() % kOwners];
            switch (random() % 4) {
                case 0: group->ClearCacheItems(); break;
                case 1: group->ClearCacheItemsAndGroup(); break;
                // A clear also raises the group's clear count, so a fetch already under way files
                // nothing in the map.
                case 2: group->ClearCache(); break;
                default: registry::CacheManager::ClearAllCaches(); break;
            }
        }
    });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(unfinished.load(), 0);

    // Quiet again: a fresh fetch gives a list of this owner's items, each in the map.
    for (const auto& group : groups) {
        group->ClearCache();
        PoolGroup::OwnedList list;
        // One read may fail by its seed, so several are tried, with a clear between them to make
        // the next one fetch again.
        for (int attempt = 0; attempt < 20 && !list; ++attempt) {
            const auto read = group->GetItemsAsync(false, false);
            ASSERT_TRUE(WaitFor(read));
            if (read.Get().first.IsSuccess()) list = read.Get().second;
            if (!list) group->ClearCache();
        }
        ASSERT_NE(list, nullptr);
        for (const auto& item : *list) {
            std::shared_ptr<PoolItem> found;
            EXPECT_TRUE(items->TryGet(item->Key(), found));
            // Compares identity, not keys: the list must share the map's own entry. Each group is
            // checked before the next one fetches, as that fetch may give the same items to
            // another owner.
            EXPECT_EQ(found, item);
        }
    }
}

// Groups retired (a reload replacing them) while the map reports and the
// items store on another thread, some with a fetch still running: once the
// threads are done, nothing holds a retired group.
TEST(OwnerGroupConcurrencyTest, GroupsRetiredWhileTheMapReportsAreHeldByNothing) {
    const auto items = std::make_shared<PoolMap>();
    std::atomic<bool> done{false};
    std::thread reports([&] {
        std::mt19937 random(20);
        while (!done) {
            items->AddOrRefreshData(std::vector<ItemResponsePtr>{ItemResponse::Make(ItemId(random()), OwnerId(random()))});
            std::shared_ptr<PoolItem> item;
            if (items->TryGet(ItemId(random()), item)) item->TrySetCache(ItemResponse::Make(item->Key(), OwnerId(random())));
        }
    });
    // Weak references, so that the test itself keeps no group alive.
    std::vector<std::weak_ptr<PoolGroup>> retired;
    std::vector<platform::async::Task<PoolGroup::ItemsResult>> reads;
    for (unsigned i = 0; i < kOperations / 4; ++i) {
        const auto group = entry::MakeEntry<PoolGroup>(OwnerId(i), items);
        auto read = group->GetItemsAsync(false, false);
        if (i % 2) {
            // An expectation, not an assertion: returning early would destroy the reporting thread
            // while still joinable and end the process.
            EXPECT_TRUE(WaitFor(read));
        } else {
            // Even-numbered groups are retired without waiting for their read, so a fetch can
            // store its list after retirement; such a store must not register the group with its
            // entries.
            reads.push_back(std::move(read));
        }
        group->Retire();
        retired.push_back(group);
    }
    for (const auto& read : reads) EXPECT_TRUE(WaitFor(read));
    // The tasks go before the check, since a read's coroutine takes a shared reference to its
    // group.
    reads.clear();
    done = true;
    // The reporting thread stops only after all reads have ended, and is joined because a report
    // in progress may still hold a group.
    reports.join();
    // A pool thread may still be ending a fetch's last step when its read reports the end.
    const auto freed = [](const std::weak_ptr<PoolGroup>& group) {
        const auto limit = std::chrono::steady_clock::now() + test_kit::cache::kWaitLimit;
        while (!group.expired() && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Tested once more after the loop, so a group freed just at the limit still passes.
        return group.expired();
    };
    for (std::size_t i = 0; i < retired.size(); ++i) EXPECT_TRUE(freed(retired[i])) << "group " << i;
}

}  // namespace
}  // namespace network::cache::owner_group::test
