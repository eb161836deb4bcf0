// One club record under load: workers read it while others store the user's
// own club with a rising academy (whose hook clears the user's recruit lists
// under the cache lock), send club-changing calls that store their answers,
// and clear the record and every cache (a logout) at once.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/club/club_manager.h"
#include "client_data/team/data/team_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/time/server_time.h"
#include "platform/time/time_span.h"
#include "testing/cache/bounded_wait.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/club_config.h"

namespace client_data::club::test {
namespace {

using test_kit::cache::BoundedThreads;
using test_kit::player_data::Answer;

class ClubLoadTest : public test_kit::player_data::CachedDataTest {
protected:
    void TearDown() override {
        callbacks::MyIdentifier::Clear();
        CachedDataTest::TearDown();
    }
};

TEST_F(ClubLoadTest, ReadsStoresChangingCallsAndClearsOfOneRecordRunAtOnce) {
    const std::string me = Id("me");
    callbacks::MyIdentifier::Set(me);
    test_kit::player_data::AnswerRecruitLists(config, {{test_kit::time::Utc(2024, 1, 1), 24}});
    const auto stamp = network::core::time::ServerTime::UtcNow();
    const auto served = Answer(std::vector{test_kit::player_data::Club(me, {}, stamp)});
    service.Route(test_kit::player_data::GetClubPath({me}), served);
    service.Route(test_kit::player_data::RENAME_ARENA_PATH, served);
    service.Route(test_kit::player_data::START_FACILITY_UPGRADE_PATH, served);
    service.Route(test_kit::player_data::GetRecruitListsByOwnerPath({me}),
                  Answer(std::vector{test_kit::player_data::RecruitList(me, 0, std::nullopt)}));
    // The recruit lists' expiry reads the club configuration: fetched here,
    // so no fetch of it is still running when the test ends.
    ASSERT_TRUE(::Config::ClubConfig::Get().Get().first.IsSuccess());
    const auto club = ClubManager::MyClub();
    ASSERT_NE(club, nullptr);
    std::atomic<std::uint32_t> stores{0};
    {
        BoundedThreads threads;
        for (int reader = 0; reader < 2; ++reader) {
            threads.Start([&] {
                for (int i = 0; i < 40; ++i) {
                    (void)club->GetAllFacilities().Get();
                    (void)club->GetActiveUpgradeFacility().Get();
                }
            });
        }
        threads.Start([&] {
            for (int i = 0; i < 200; ++i) {
                // Later stamps each time, so each store replaces the last and the academy rises.
                const std::uint32_t n = ++stores;
                auto next = test_kit::player_data::Club(me, {.academy = n},
                                                        stamp + platform::time::TimeSpan::FromSeconds(n));
                ClubManager::Clubs()->AddOrRefreshData(next);
            }
        });
        threads.Start([&] {
            for (int i = 0; i < 10; ++i) {
                (void)club->RenameArena("Park " + std::to_string(i)).Get();
                (void)club->StartFacilityUpgrade(FacilityType::TRAINING, i).Get();
            }
        });
        threads.Start([&] {
            for (int i = 0; i < 10; ++i) {
                (void)team::data::TeamManager::MyTeam()->RecruitablePlayer()->GetItemsAsync(true, false).Get();
            }
        });
        threads.Start([&] {
            for (int i = 0; i < 60; ++i) {
                club->ClearCache();
                if (i % 10 == 0) network::cache::registry::CacheManager::ClearAllCaches();
            }
        });
    }
    EXPECT_TRUE(std::get<0>(club->GetAllFacilities().Get()).IsSuccess()) << "a read after the load";
}

}  // namespace
}  // namespace client_data::club::test
