/*
 * Exercises the pool with the service's request events: the starting count, the limit on returns,
 * and last-in-first-out reuse with the fields cleared.
 */
#include "network/link/rpc/object_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "network/link/rpc/service_base.h"
#include "testing/live_match/test_messages.h"

namespace KLDMatchProtocol {
namespace {

using Request = ServiceBase::EventIncomingRpcRequest;

TEST(ObjectPoolTest, StartsWithAtMostItsMaximum) {
    EXPECT_EQ(ObjectPool<Request>(10, 30).Count(), 10);
    EXPECT_EQ(ObjectPool<Request>(5, 2).Count(), 2);
    const ObjectPool<Request> empty(0, 2);
    EXPECT_TRUE(empty.Empty());
    EXPECT_FALSE(empty.Full());
}

TEST(ObjectPoolTest, AFullPoolDoesNotKeepAReturnedEvent) {
    ObjectPool<Request> pool(0, 2);
    EXPECT_TRUE(pool.Return(std::make_unique<Request>()));
    EXPECT_TRUE(pool.Return(std::make_unique<Request>()));
    EXPECT_TRUE(pool.Full());
    EXPECT_FALSE(pool.Return(std::make_unique<Request>()));
    EXPECT_EQ(pool.Count(), 2);
    // None counts as accepted even by a full pool, because it is tested before fullness and adds
    // nothing.
    EXPECT_TRUE(pool.Return(nullptr));
    EXPECT_EQ(pool.Count(), 2);
}

TEST(ObjectPoolTest, GetHandsOutTheLastReturnedObjectReset) {
    ObjectPool<Request> pool(0, 30);
    auto event = pool.Get();  // made, as the pool is empty
    event->typeId = 7;
    event->callId = 9;
    event->msg = std::make_shared<test_kit::live_match::EmptyMessage>();
    // A weak pointer watches the message without keeping it alive, so its expiry shows that Return
    // dropped the last owner.
    const std::weak_ptr<MessageBase> message = event->msg;
    // The raw address serves only for comparison with the next Get, since ownership moves into
    // Return.
    Request* const kept = event.get();
    ASSERT_TRUE(pool.Return(std::move(event)));
    EXPECT_TRUE(message.expired());  // let go of on return

    auto again = pool.Get();
    EXPECT_EQ(again.get(), kept);
    EXPECT_EQ(again->typeId, 0u);
    EXPECT_EQ(again->callId, 0u);
    EXPECT_EQ(again->msg, nullptr);
    EXPECT_TRUE(pool.Empty());
}

}  // namespace
}  // namespace KLDMatchProtocol
