#include "common/containers/fixed_length_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
    EXPECT_EQ(queue.Peek(), 2);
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
    EXPECT_THROW(queue.SetMaxLength(-1), platform::errors::InvalidOperationError);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(queue.MaxLength(), -1);
    EXPECT_THROW(queue.Enqueue(3), platform::errors::InvalidOperationError);
    EXPECT_EQ(queue.Count(), 0);
}

}  // namespace
}  // namespace common::containers
