/*
 * Checks a locked list whose readers run on a copy: adding and removing, adoption of a given
 * vector, changes made from inside a running pass, and use from several threads. The callbacks
 * that modify the list or throw would hang the test if the lock were held while they ran.
 */
#include "common/containers/mod_queue_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace common::containers {
namespace {

using ::testing::ElementsAre;

// Returns the contents in order by handing out the copy that Use makes.
std::vector<int> Entries(const ModQueueList<int>& list) {
    return list.Use([](const std::vector<int>& copy) { return copy; });
}

TEST(ModQueueListTest, AddAndRemove) {
    ModQueueList<int> list;
    list.Add(1);
    const std::vector<int> more{2, 1, 3, 2};
    // A vector converts to a span, so this picks the overload that appends all entries under one
    // lock.
    list.Add(more);
    EXPECT_THAT(Entries(list), ElementsAre(1, 2, 1, 3, 2));

    list.Remove(1);  // first occurrence only
    EXPECT_THAT(Entries(list), ElementsAre(2, 1, 3, 2));
    list.Remove(7);  // absent: nothing happens
    const std::vector<int> gone{2, 3};
    list.Remove(gone);  // every occurrence
    EXPECT_THAT(Entries(list), ElementsAre(1));
    EXPECT_TRUE(list.Contains(1));
    EXPECT_FALSE(list.Contains(2));
    EXPECT_EQ(list.Count(), 1);
}

TEST(ModQueueListTest, AdoptsTheGivenListWithoutCopying) {
    auto storage = std::make_shared<std::vector<int>>(std::vector<int>{4, 5});
    ModQueueList<int> list(storage);
    list.Add(6);
    // The entry added through the list shows up in the caller's vector, since both refer to the
    // same storage.
    EXPECT_THAT(*storage, ElementsAre(4, 5, 6));
    EXPECT_THROW(ModQueueList<int>(nullptr), platform::errors::ArgumentNullError);
}

TEST(ModQueueListTest, ForEachWalksACopyThatChangesDoNotReach) {
    ModQueueList<int> list;
    const std::vector<int> initial{1, 2, 3};
    list.Add(initial);

    std::vector<int> seen;
    // Each entry removes the next one and adds a new one; the running pass
    // still sees the original three, and it must not deadlock.
    list.ForEach([&](int entry) {
        seen.push_back(entry);
        // The list goes from 1, 2, 3 to 1, 3, 10, then 1, 10, 20 and finally 1, 10, 20, 30,
        // because 4 is not there to remove. The next pass sees that result.
        list.Remove(entry + 1);
        list.Add(entry * 10);
    });
    EXPECT_THAT(seen, ElementsAre(1, 2, 3));

    seen.clear();
    list.ForEach([&](int entry) { seen.push_back(entry); });
    EXPECT_THAT(seen, ElementsAre(1, 10, 20, 30));
}

TEST(ModQueueListTest, FailureOfTheActionReachesTheCallerWithTheLockFree) {
    ModQueueList<int> list;
    list.Add(1);
    EXPECT_THROW(list.ForEach([](int) { throw std::runtime_error("boom"); }), std::runtime_error);
    list.Add(2);  // would deadlock if the lock were still held
    EXPECT_EQ(list.Count(), 2);
}

TEST(ModQueueListTest, ToStringNamesCountAndType) {
    ModQueueList<int> list;
    list.Add(1);
    list.Add(2);
    EXPECT_EQ(list.ToString(), "ModQueueList, list:2. Type: common::containers::ModQueueList<int>");
}

TEST(ModQueueListTest, ConcurrentChangesAndReads) {
    ModQueueList<int> list;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                // Each thread adds and removes its own number, so no thread can take out another's
                // entry and every round leaves the count balanced.
                list.Add(t);
                list.ForEach([](int) {});
                list.Remove(t);
            }
            // One entry per thread stays behind, which gives the final count of 4.
            list.Add(t);
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(list.Count(), 4);
}

}  // namespace
}  // namespace common::containers
