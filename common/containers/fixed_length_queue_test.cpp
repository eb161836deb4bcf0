/*
 * Checks that the bounded queue drops its oldest entries on both enqueueing and lowering the
 * limit, and that the oldest can be taken out once the limit is reached. The edge limits zero and
 * below are covered too, including the state left behind after an error.
 */
#include "common/containers/fixed_length_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace common::containers {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(FixedLengthQueueTest, KeepsTheNewestEntriesWithinTheLimit) {
    FixedLengthQueue<int> queue(3);
    for (int i = 1; i <= 4; ++i) queue.Enqueue(i);
    EXPECT_EQ(queue.Count(), 3);
    EXPECT_THAT(queue.ToArray(), ElementsAre(2, 3, 4));
    EXPECT_EQ(queue.Peek(), 2);

    queue.SetMaxLength(1);
    EXPECT_THAT(queue.ToArray(), ElementsAre(4));

    // Raising the limit keeps what is there and lets it grow again.
    queue.SetMaxLength(3);
    // Lowering the limit to 1 dropped 2 and 3 for good; raising it again brings nothing back.
    queue.Enqueue(5);
    EXPECT_THAT(queue.ToArray(), ElementsAre(4, 5));

    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(queue.MaxLength(), 3);
}

TEST(FixedLengthQueueTest, DefaultLimitIsTen) {
    FixedLengthQueue<int> queue;
    EXPECT_EQ(queue.MaxLength(), 10);
    for (int i = 0; i < 12; ++i) queue.Enqueue(i);
    EXPECT_EQ(queue.Count(), 10);
    // Of the entries 0 to 11 the first two were dropped, which leaves 2 as the oldest.
    EXPECT_EQ(queue.Peek(), 2);
}

TEST(FixedLengthQueueTest, TakesTheOldestOnlyOnceFull) {
    struct Case {
        int limit;
        int entries;
        std::optional<int> taken;
        std::vector<int> left;
    };
    // With limit 3 and five entries the queue holds 3, 4, 5 and yields 3. With limit 0 it is
    // empty, so there is nothing to take although the count has reached the limit.
    const Case cases[] = {
        {3, 2, std::nullopt, {1, 2}},
        {3, 3, 1, {2, 3}},
        {3, 5, 3, {4, 5}},
        {0, 1, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        FixedLengthQueue<int> queue(c.limit);
        for (int i = 1; i <= c.entries; ++i) queue.Enqueue(i);
        EXPECT_EQ(queue.TakeOldestIfFull(), c.taken) << c.limit << "/" << c.entries;
        EXPECT_EQ(queue.ToArray(), c.left) << c.limit << "/" << c.entries;
    }
}

TEST(FixedLengthQueueTest, LimitZeroDropsEveryEntry) {
    FixedLengthQueue<int> queue(0);
    queue.Enqueue(1);
    EXPECT_THAT(queue.ToArray(), IsEmpty());
}

TEST(FixedLengthQueueTest, PeekOnEmptyAndNegativeLimitAreInvalidOperations) {
    FixedLengthQueue<int> queue(2);
    EXPECT_THROW(queue.Peek(), platform::errors::InvalidOperationError);

    queue.Enqueue(1);
    queue.Enqueue(2);
    // The limit is stored before trimming, so the error leaves an empty queue with the limit -1,
    // and the next Enqueue loses its entry and fails as well.
    EXPECT_THROW(queue.SetMaxLength(-1), platform::errors::InvalidOperationError);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(queue.MaxLength(), -1);
    EXPECT_THROW(queue.Enqueue(3), platform::errors::InvalidOperationError);
    EXPECT_EQ(queue.Count(), 0);
}

}  // namespace
}  // namespace common::containers
