// Friend lists, searches and removals requested at once, their bodies on a
// real pool while the pump drains their answers on the test's thread: the
// shared caches (friend list, teams, accounts, reward tracks) are read,
// refreshed and stored from several threads.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/social/friends/other_users_fixture.h"
#include "client_data/social/requests/social_requests.h"
#include "network/cache/registry/cache_manager.h"
#include "platform/async/executor.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/real_pool.h"
#include "testing/http/service_double.h"

namespace client_data::social::requests::test {
namespace {

namespace Social = ::Message::Services::Social;
using friends::test::OtherUsersTest;
using test_kit::client_data::CallbackRecorder;
using test_kit::http::Reply;
using R = SocialRequests;
namespace kit = test_kit::player_data;
using namespace test_kit::social;

using SocialRequestsConcurrencyTest = OtherUsersTest;

using test_kit::client_data::RealPool;

// Starts 24 requests, 8 of each kind, whose order is left open. The checks are therefore limited
// to what holds in any order: the statuses and the list sizes.
TEST_F(SocialRequestsConcurrencyTest, ListsSearchesAndRemovalsAtOnceOnARealPool) {
    callbacks::MyIdentifier::Set("me");
    Serve(GET_FRIEND_BY_USER_PATH + "me", std::vector{Friend("f-a", "me", "a")});
    Serve(GET_FRIEND_REQUEST_BY_USER_PATH + "me", std::vector<std::shared_ptr<Social::FriendRequestResponse>>{});
    Serve(GET_FRIEND_MATCH_REQUEST_BY_USER_PATH + "me",
          std::vector<std::shared_ptr<Social::FriendMatchRequestResponse>>{});
    // Whichever read comes first, the others find only what is missing.
    ServeUsers({{.id = "a"}});
    // The friend list needs user a alone, the search a and b. If the list comes first, the search
    // lacks just b; if the search comes first, it asks for both at once.
    ServeUsers({{.id = "b"}});
    ServeUsers({{.id = "a"}, {.id = "b"}});
    service.Route("/api/team/searchteambyname/nord",
                  kit::Answer(std::vector{kit::Team("a", "Team a"), kit::Team("b", "Team b")}));
    service.Route("/api/social/removefriend/f-a", Reply{.body = R"({"c":[],"v":null})"});

    constexpr std::size_t kRounds = 8;
    CallbackRecorder<RequestStatus, R::FriendList> lists;
    CallbackRecorder<RequestStatus, R::TeamSearchList> searches;
    CallbackRecorder<RequestStatus> removals;
    {
        // The pool is the default one until the closing brace. The recorders are declared outside
        // the block, so they outlive the tasks that answer into them.
        platform::async::ScopedDefaultThreadPool onPool(RealPool());
        // Nothing is awaited between the calls, so later rounds start while earlier ones may still
        // be reading or refreshing the caches.
        for (std::size_t i = 0; i < kRounds; ++i) {
            R::RequestGetFriendList(lists.Callback());
            R::RequestSearchTeamsForFriendRequest("nord", searches.Callback());
            R::RequestRemoveFriend("a", removals.Callback());
        }
        ASSERT_TRUE(loop.WaitUntil([&] {
            return lists.Count() == kRounds && searches.Count() == kRounds && removals.Count() == kRounds;
        }));
        // Refreshes the removals started end before the pool goes.
        ASSERT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 0 && config.Service().InFlight() == 0; }));
        network::cache::registry::CacheManager::ClearAllCaches();
    }
    test_kit::client_data::DrainRealPool();
    for (const auto& call : lists.Calls()) {
        EXPECT_TRUE(std::get<0>(call.arguments).IsSuccess()) << static_cast<int>(std::get<0>(call.arguments).Code());
        ASSERT_NE(std::get<1>(call.arguments), nullptr);
        // No served answer leaves friend a out, so one entry is expected whether the list was read
        // before or after a removal's refresh.
        EXPECT_EQ(std::get<1>(call.arguments)->size(), 1u);
    }
    for (const auto& call : searches.Calls()) {
        EXPECT_TRUE(std::get<0>(call.arguments).IsSuccess()) << static_cast<int>(std::get<0>(call.arguments).Code());
        ASSERT_NE(std::get<1>(call.arguments), nullptr);
        // The rule sets a flag and drops no team, so both hits remain whether or not a still
        // counts as a friend. The flag itself can depend on timing and is not compared.
        EXPECT_EQ(std::get<1>(call.arguments)->size(), 2u);
    }
    for (const auto& call : removals.Calls()) EXPECT_TRUE(std::get<0>(call.arguments).IsSuccess());
}

}  // namespace
}  // namespace client_data::social::requests::test
