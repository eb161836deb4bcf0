// The time line of a stored token, all on the server clock: valid until
// EXPIRATION_MARGIN before its expiry, refreshed UPDATE_MARGIN before that.

#include <gtest/gtest.h>

#include "network/cache/registry/cache_manager.h"
#include "network/cache/token/token_test_support.h"
#include "platform/time/unix_time.h"

namespace network::cache::token::test {
namespace {

class TokenTimelineTest : public TokenCacheTest {
protected:
    void SetUp() override {
        TokenCacheTest::SetUp();
        // The server runs an hour ahead of the device.
        ServerTime::SetServerOffset(Seconds(3600));
        requester_.SetDefault(Requester::Success(Requester::MakeTokens("opaque-refreshed")));
    }
};

TEST_F(TokenTimelineTest, ValidUntilTheExpirationMarginOnTheServerClock) {
    const std::int64_t exp = ServerUnixNow() + 60;
    Store(test_kit::cache::MakeJwtExpiringAt(exp));
    ASSERT_TRUE(Access().ExpirationTime().has_value());
    EXPECT_EQ(platform::time::ToUnixSeconds(*Access().ExpirationTime()), exp - 2);

    // Only the server offset moves: the device clock and the timers stay.
    ServerTime::SetServerOffset(Seconds(3600 + 57));
    (void)ReadToken();
    EXPECT_EQ(requester_.CallCount(), 0u);
    ServerTime::SetServerOffset(Seconds(3600 + 58));
    EXPECT_EQ(ReadToken(), "opaque-refreshed");
    EXPECT_EQ(requester_.CallCount(), 1u);
}

TEST_F(TokenTimelineTest, TheRefreshRunsTheUpdateMarginBeforeTheEndOfValidity) {
    Store(TokenExpiringIn(60));
    Advance(Seconds(52));
    EXPECT_EQ(requester_.CallCount(), 0u);
    Advance(Seconds(1));
    EXPECT_EQ(requester_.CallCount(), 1u);
    // The refreshed token has no readable expiry: it is served until cleared.
    EXPECT_EQ(ReadToken(), "opaque-refreshed");
    EXPECT_FALSE(Access().ExpirationTime().has_value());
    EXPECT_EQ(requester_.CallCount(), 1u);
}

TEST_F(TokenTimelineTest, ATokenWithLessTimeLeftThanBothMarginsRefreshesAtOnce) {
    Store(TokenExpiringIn(6));
    EXPECT_EQ(requester_.CallCount(), 1u);
    EXPECT_EQ(ReadToken(), "opaque-refreshed");
}

TEST_F(TokenTimelineTest, AnExpiryAtTheStartOfTimeIsStoredAndRefreshesAtOnce) {
    // 0001-01-01: the margins would lead out of the range of times.
    requester_.Hold();
    Store(test_kit::cache::MakeJwtExpiringAt(-62135596800));
    ASSERT_TRUE(requester_.WaitForHeld(1));
    ASSERT_TRUE(Access().ExpirationTime().has_value());
    EXPECT_EQ(Access().ExpirationTime()->Ticks(), platform::time::DateTime::MinValue().Ticks());
    requester_.StopHolding();
    Settle();
    EXPECT_EQ(requester_.CallCount(), 1u);
    EXPECT_EQ(ReadToken(), "opaque-refreshed");
}

TEST_F(TokenTimelineTest, TheSameTokenStoredAgainKeepsItsExpiryAndRefresh) {
    const std::string token = TokenExpiringIn(60);
    Store(token);
    const auto expiry = Access().ExpirationTime();
    Advance(Seconds(10));
    Store(token);
    EXPECT_EQ(Access().ExpirationTime(), expiry);
    EXPECT_EQ(timers_.PendingCount(), 1u);
    Advance(Seconds(42));
    EXPECT_EQ(requester_.CallCount(), 0u);
    Advance(Seconds(1));
    EXPECT_EQ(requester_.CallCount(), 1u);
}

TEST_F(TokenTimelineTest, ASecondTokenReplacesTheFirstTokensRefresh) {
    Store(TokenExpiringIn(60, "first"));
    Store(TokenExpiringIn(120, "second"));
    Advance(Seconds(60));
    EXPECT_EQ(requester_.CallCount(), 0u);
    Advance(Seconds(52));
    EXPECT_EQ(requester_.CallCount(), 0u);
    Advance(Seconds(1));
    EXPECT_EQ(requester_.CallCount(), 1u);
}

TEST_F(TokenTimelineTest, AClearBeforeTheRefreshTimeEndsTheRefresh) {
    Store(TokenExpiringIn(60));
    registry::CacheManager::ClearAllCaches();
    Advance(Seconds(120));
    EXPECT_EQ(requester_.CallCount(), 0u);
}

TEST_F(TokenTimelineTest, AConstantTagChangeRetiresThePendingRefresh) {
    Store(TokenExpiringIn(60));
    Access().AddConstantABTag("green");  // refreshes now
    Settle();
    EXPECT_EQ(requester_.CallCount(), 1u);
    Advance(Seconds(120));
    EXPECT_EQ(requester_.CallCount(), 1u);
}

TEST_F(TokenTimelineTest, TheRefreshedTokenSchedulesTheNextRefresh) {
    requester_.SetDefault(Requester::Success(Requester::MakeTokens(TokenExpiringIn(120, "next"))));
    Store(TokenExpiringIn(60));
    Advance(Seconds(53));
    EXPECT_EQ(requester_.CallCount(), 1u);
    // The second token's refresh is due 7 s before its own expiry, 120 s after the first store.
    Advance(Seconds(59));
    EXPECT_EQ(requester_.CallCount(), 1u);
    Advance(Seconds(1));
    EXPECT_EQ(requester_.CallCount(), 2u);
}

}  // namespace
}  // namespace network::cache::token::test
