#pragma once
// What the token-cache tests share: the process-wide token pair, made anew
// for each test (the previous one put back after it), on a manual clock, a
// virtual timer queue and a manual pool, with a scripted requester and JSON
// web tokens that expire at a chosen server time.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "network/cache/token/access_token_data.h"
#include "network/cache/token/token_data.h"
#include "network/core/time/server_time.h"
#include "platform/async/executor.h"
#include "platform/async/timer_queue.h"
#include "platform/time/clock.h"
#include "platform/time/unix_time.h"
#include "testing/cache/fake_client_access_token_requester.h"
#include "testing/cache/jwt_builder.h"
#include "testing/logging/log_capture.h"

namespace network::cache::token::test {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::async::Task;
using platform::time::TimeSpan;
using Requester = test_kit::cache::FakeClientAccessTokenRequester;

inline TimeSpan Seconds(std::int64_t s) { return TimeSpan::FromTicks(s * TimeSpan::kTicksPerSecond); }

class TokenCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_kit::logging::LogCapture::Instance().Clear();
        ServerTime::SetServerOffset(TimeSpan::Zero());
    }
    void TearDown() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }
    ~TokenCacheTest() override { TokenData::SetMyToken(previous_); }

    AccessTokenData& Access() { return *tokens_->AccessToken; }

    // Runs what the pool holds until nothing is left.
    void Settle() {
        while (pool_.RunAll() > 0) {
        }
    }
    template <class T>
    T Finish(const Task<T>& task) {
        Settle();
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() ? task.Get() : T();
    }
    // Moves the device clock and the timers on, then runs what they started.
    void Advance(TimeSpan span) {
        timers_.Advance(span);
        Settle();
    }

    // The server clock now, in Unix seconds.
    static std::int64_t ServerUnixNow() { return platform::time::ToUnixSeconds(ServerTime::UtcNow()); }
    // A token expiring `fromNow` seconds after the server clock's now.
    static std::string TokenExpiringIn(std::int64_t fromNow, std::string_view sub = "user") {
        return test_kit::cache::MakeJwtExpiringAt(ServerUnixNow() + fromNow, sub);
    }
    // Stores an access token as an account answer would.
    void Store(std::optional<std::string> token, std::optional<std::string> tags = std::nullopt) {
        tokens_->SetTokenCaches(Requester::MakeTokens(std::move(token), std::move(tags)));
        Settle();
    }
    std::optional<std::string> ReadToken() { return Finish(Access().GetAccessTokenAndTagsAsync()).token; }

    platform::time::ManualClock clock_;
    platform::time::ScopedClockOverride clockOverride_{clock_};
    platform::async::VirtualTimerQueue timers_{clock_};
    platform::async::ScopedDefaultTimerQueue timersOverride_{timers_};
    platform::async::ManualExecutor pool_;
    platform::async::ScopedDefaultThreadPool poolOverride_{pool_};
    Requester requester_;
    // A pair of this test's own: the cached tokens, tags and callbacks of an
    // earlier test (or repeat) do not reach it.
    std::shared_ptr<TokenData> previous_ = TokenData::MyToken();
    std::shared_ptr<TokenData> tokens_ = [] {
        auto fresh = std::make_shared<TokenData>();
        TokenData::SetMyToken(fresh);
        return fresh;
    }();
};

}  // namespace network::cache::token::test
