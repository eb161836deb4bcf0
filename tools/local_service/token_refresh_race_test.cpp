// A token refresh that falls due while the test moves the clock, raced by a
// request: the refresh is answered at its own time, so a request made after
// the move goes with a token that is valid then, never with the one the
// refresh brought.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "client_data/team/requests/team_requests.h"
#include "network/cache/token/token_data.h"
#include "network/core/time/server_time.h"
#include "network/messages/team/team_response.h"
#include "platform/async/timer_queue.h"
#include "testing/client_data/headless_loop.h"
#include "testing/local_service/local_world.h"

namespace tools::local_service {
namespace {

using client_data::team::requests::TeamRequests;
using network::core::status::RequestStatus;
using platform::time::DateTime;
using platform::time::TimeSpan;

std::optional<std::string> StoredTeamName(LocalService& service, const std::string& account) {
    const auto team = std::dynamic_pointer_cast<Message::Services::Team::TeamResponse>(
        service.Store().Begin(account)->Find(Message::Services::Team::TeamResponse::Desc(), account));
    return team ? team->TeamName : std::nullopt;
}

// As on a loaded machine: the test's thread is away while the service reads
// its clock for the refresh, and the service answers only after the request
// has joined the refresh (the account's world is held until then). Moving
// past the token's life (the ten hours) made that request go with the
// refresh's token, expired by then, and come back 401.
TEST(TokenRefreshRace, ARequestAfterTheClockPassedTheAccessTokensLifeGoesWithAValidToken) {
    test_kit::local_service::LocalWorld world;
    const auto token = network::cache::token::TokenData::MyToken()->AccessToken;
    struct Case {
        const char* name;
        std::optional<TimeSpan> move;  // none: to the token's own end of validity
    };
    for (const Case& c : {Case{"61 minutes", TimeSpan::FromMinutes(61)}, Case{"ten hours", TimeSpan::FromHours(10)},
                          Case{"to the token's end", std::nullopt}}) {
        SCOPED_TRACE(c.name);
        const std::optional<DateTime> end = token->ExpirationTime();
        ASSERT_TRUE(end);
        const TimeSpan left = *end - network::core::time::ServerTime::UtcNow();
        ASSERT_GT(left, TimeSpan::FromMinutes(30));
        // Just after the refresh, which starts 5 s before the end.
        platform::async::DefaultTimerQueue().Schedule(left - TimeSpan::FromSeconds(4), [] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        });
        // Taken and let go on one thread: the world's hold is a lock.
        std::promise<bool> taken;
        std::thread release([&world, &taken] {
            auto held = world.Service().Store().Begin(world.Account());
            taken.set_value(held.has_value());
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        });
        if (!taken.get_future().get()) {
            release.join();
            FAIL() << "the account's world is not there";
        }
        world.Loop().Advance(c.move.value_or(left));
        const std::string name = std::string("Harbour ") + c.name;
        test_kit::client_data::CallbackRecorder<RequestStatus> renamed;
        TeamRequests::RequestChangeName(name, renamed.Callback());
        world.Loop().RunWorkers();
        release.join();
        ASSERT_TRUE(world.Loop().WaitUntil([&] { return renamed.Count() > 0; }));
        const RequestStatus status = std::get<0>(renamed.Calls().front().arguments);
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        EXPECT_EQ(StoredTeamName(world.Service(), world.Account()), name);
        world.Settle();
        const std::optional<DateTime> now = token->ExpirationTime();
        ASSERT_TRUE(now);
        EXPECT_GT(*now, network::core::time::ServerTime::UtcNow()) << "the held token is valid";
    }
}

}  // namespace
}  // namespace tools::local_service
