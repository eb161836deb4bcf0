// The data layer's lock order under load: finished matches raised under the
// cache lock on some workers while others store the user's own team (whose
// store hook registers it on the finish list) and refetch it. Raised without
// the cache lock, this load deadlocks within its rounds.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/team/data/team_manager.h"
#include "network/core/time/server_time.h"
#include "testing/cache/bounded_wait.h"
#include "testing/client_data/match_finish.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/league_config.h"

namespace client_data::team::data::test {
namespace {

using test_kit::cache::BoundedThreads;
using test_kit::player_data::Answer;
using test_kit::player_data::Match;

class TeamLockOrderTest : public test_kit::player_data::CachedDataTest {
protected:
    ~TeamLockOrderTest() override {
        callbacks::MyIdentifier::Clear();
        ::Config::LeagueConfig::Clear();
    }
};

TEST_F(TeamLockOrderTest, FinishesRaisedUnderTheCacheLockRaceOwnTeamStoresAndRefetches) {
    test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
    // Held from now on: the validity of every store reads it at once.
    ASSERT_TRUE(::Config::LeagueConfig::Get().Get().first.IsSuccess());
    const std::string me = Id("me");
    callbacks::MyIdentifier::Set(me);
    auto served = test_kit::player_data::Team(me, "Mine");
    served->Timestamp = network::core::time::ServerTime::UtcNow();
    service.Route(test_kit::player_data::GetTeamPath({me}), Answer(std::vector{served}));
    service.Route(test_kit::player_data::GetPlayerByOwnerPath(me), Answer(test_kit::player_data::PlayerList{}));
    const auto team = TeamManager::Teams()->GetOrCreate(me);
    {
        BoundedThreads threads;
        for (int raiser = 0; raiser < 2; ++raiser) {
            threads.Start([&, raiser] {
                for (int i = 0; i < 400; ++i) {
                    test_kit::client_data::RaiseMatchFinish(
                        Match("m" + std::to_string(raiser) + "-" + std::to_string(i), me, Id("other")));
                }
            });
        }
        for (int storer = 0; storer < 2; ++storer) {
            threads.Start([&] {
                for (int i = 0; i < 400; ++i) {
                    auto stored = test_kit::player_data::Team(me, "Mine");
                    stored->Timestamp = network::core::time::ServerTime::UtcNow();
                    TeamManager::Teams()->AddOrRefreshData(stored);
                }
            });
        }
        threads.Start([&] {
            for (int i = 0; i < 20; ++i) team->RefreshCacheRequest()->SendAsync().Get();
        });
    }
    // Whatever the interleaving, the last store left the record listening or a finish cleared it.
    EXPECT_TRUE(team->GetName().Get().first.IsSuccess());
}

}  // namespace
}  // namespace client_data::team::data::test
