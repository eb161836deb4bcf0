// Visits, leaves and reads of the shown group requested at once, their
// bodies on a real pool while the pump drains their answers on the test's
// thread: the visited group id is written and read from several threads,
// and every read sees one whole id.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client_data/social/league_requests/social_league_fixture.h"
#include "network/cache/registry/cache_manager.h"
#include "platform/async/executor.h"
#include "testing/client_data/real_pool.h"

namespace client_data::social::league_requests::test {
namespace {

using test_kit::client_data::CallbackRecorder;
using namespace test_kit::social;

using SocialLeagueRequestsConcurrencyTest = SocialLeagueRequestsTest;

using test_kit::client_data::RealPool;

TEST_F(SocialLeagueRequestsConcurrencyTest, VisitsLeavesAndShownGroupReadsAtOnceOnARealPool) {
    SignIn();
    // Long ids: a torn read would show as an id of neither.
    const std::string first(64, 'a');
    const std::string second(64, 'b');
    ServeMembership("me", "mine");
    for (const std::string& id : {first, second, std::string("mine")}) ServeFullGroup(id, {"x"});
    auto answered = Group("mine", {Member("x")});
    answered->Timestamp = network::core::time::ServerTime::UtcNow();
    Serve(REMOVE_USER_FROM_SOCIAL_GROUP_PATH, std::vector{answered});

    constexpr std::size_t kRounds = 8;
    CallbackRecorder<RequestStatus> visits;
    CallbackRecorder<RequestStatus> leaves;
    CallbackRecorder<RequestStatus, SocialGroupDataContainer> shown;
    {
        platform::async::ScopedDefaultThreadPool onPool(RealPool());
        for (std::size_t i = 0; i < kRounds; ++i) {
            R::RequestVisitGroup(i % 2 == 0 ? first : second, visits.Callback());
            R::RequestGetCurrentGroup(shown.Callback());
            R::RequestLeaveGroup(leaves.Callback());
        }
        ASSERT_TRUE(loop.WaitUntil([&] {
            return visits.Count() == kRounds && leaves.Count() == kRounds && shown.Count() == kRounds;
        }));
        ASSERT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 0 && config.Service().InFlight() == 0; }));
        network::cache::registry::CacheManager::ClearAllCaches();
    }
    test_kit::client_data::DrainRealPool();

    for (const auto& call : visits.Calls()) EXPECT_EQ(test_kit::client_data::Code(std::get<0>(call.arguments)), 200);
    for (const auto& call : leaves.Calls()) EXPECT_EQ(test_kit::client_data::Code(std::get<0>(call.arguments)), 200);
    const std::set<std::string> whole{first, second, "mine"};
    for (const auto& call : shown.Calls()) {
        EXPECT_EQ(test_kit::client_data::Code(std::get<0>(call.arguments)), 200);
        const std::string guid = std::get<1>(call.arguments).GUID.value_or("<none>");
        EXPECT_TRUE(whole.contains(guid)) << guid;
    }
}

}  // namespace
}  // namespace client_data::social::league_requests::test
