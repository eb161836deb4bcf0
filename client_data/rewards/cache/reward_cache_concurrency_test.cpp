// The reward caches under load: workers read a user's tracks through the
// owner's list and a spinner's streak while others claim (storing the
// updated track, a new track and the spun spinner), abort (clearing the
// owner's list) and clear every cache (a logout) at once.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client_data/rewards/cache/reward_cache_fixture.h"
#include "network/cache/registry/cache_manager.h"
#include "testing/cache/bounded_wait.h"
#include "testing/time/civil_time.h"

namespace client_data::rewards::cache::test {
namespace {

using test_kit::cache::BoundedThreads;
using test_kit::player_data::Answer;
using test_kit::time::Utc;

// No order among the four workers is fixed. The test asks that no claim fails and that the owner's
// list can still be read afterwards.
TEST_F(RewardCacheTest, ReadsClaimsAbortsAndClearsOfOneUsersTracksRunAtOnce) {
    const std::string me = Id("me");
    SetServerNow(Utc(2024, 3, 1, 10, 30));
    // Both tracks, t1 and t2, name the "daily" set, so no track here belongs to the season-pass
    // set the readers ask about.
    const auto document = kit::RewardTrackDocument(
        kit::ManagerLevelTrack({{.need = 10}}), {kit::TrackDefinition("m1", {{.need = 1}})}, {},
        {kit::ActivationSet("daily"), kit::ActivationSet("passes", SetType::SEASON_PASS)},
        {kit::Spinner("wheel", {}, {}, 1440)});
    ServeDocument(document);
    // Fetched here, so no fetch of it is still running when the test ends.
    ASSERT_TRUE(::Config::RewardTrackConfig::Get().Get().first.IsSuccess());
    // Read after SetServerNow, so the track and spinner records carry the server's 10:30 and lie
    // before the tracks' 12:00 expiry.
    const auto stamp = ServerTime::UtcNow();
    // Makes a new record at each call, so the routes below do not share one track object.
    const auto track = [&](const std::string& name, std::uint32_t count) {
        auto record = kit::TrackRecord({.identifier = Id(name), .definitionId = "m1", .count = count,
                                        .expirationTime = Utc(2024, 3, 1, 12, 0), .levels = kit::TrackedLevels(1),
                                        .owner = me, .activationSetId = "daily"});
        record->Timestamp = stamp;
        return record;
    };
    const auto spinner = kit::SpinnerRecord(Id("s1"), me, "wheel", stamp, 2);
    ServeTrack(track("t1", 0));
    ServeSpinner(spinner);
    service.Route(kit::GetRewardTrackByOwnerPath(me), Answer(std::vector{track("t1", 0)}));
    // The claim answers t1 with count 1, while the reads and the abort answer count 0, so the
    // workers keep replacing one state with the other.
    service.Route(kit::CLAIM_REWARD_PATH,
                  Answer(std::vector{kit::ClaimAnswer({.updatedTrack = track("t1", 1),
                                                       .newOrUpdated = std::vector{track("t2", 0)},
                                                       .spunSpinner = spinner})}));
    service.Route(kit::ABORT_REWARD_TRACK_PATH, Answer(std::vector{track("t1", 0)}));
    // The three entries are taken before the workers start and held to the end, so the clears
    // never leave a worker without its object.
    const auto owned = RewardManager::OwnedRewardTracks()->GetOrCreate(me);
    const auto claimed = RewardManager::RewardTracks()->GetOrCreate(Id("t1"));
    const auto spun = RewardManager::RewardSpinners()->GetOrCreate(Id("s1"));
    std::atomic<int> failedClaims{0};
    {
        // Declared after all that the workers capture by reference, and in a block of its own, so
        // it is destroyed before those locals and before the failures are counted.
        BoundedThreads threads;
        for (int reader = 0; reader < 2; ++reader) {
            threads.Start([&] {
                for (int i = 0; i < 30; ++i) {
                    (void)owned->GetSeasonPassAsync(RewardTrackRecord(document)).Get();
                    (void)owned->IsOnboardingMissionsCompleted(RewardTrackRecord(document)).Get();
                    (void)spun->GetStreak(RewardTrackRecord(document)).Get();
                }
            });
        }
        // Each call is waited for, so a claim and an abort never overlap within this worker; the
        // overlap comes from the other three.
        threads.Start([&] {
            for (int i = 0; i < 20; ++i) {
                const auto answer = claimed->ClaimReward(records::ClaimReferenceDataContainer(Id("t1"), 0, 0)).Get();
                if (answer.first.IsFail()) ++failedClaims;
                (void)claimed->AbortTrack(true, 0).Get();
            }
        });
        threads.Start([&] {
            for (int i = 0; i < 40; ++i) {
                owned->ClearCache();
                // True for i = 0, 10, 20 and 30: four full clears among forty clears of the
                // owner's list.
                if (i % 10 == 0) network::cache::registry::CacheManager::ClearAllCaches();
            }
        });
    }
    EXPECT_EQ(failedClaims.load(), 0);
    test_kit::cache::DrainDefaultPool();
    // The status alone is checked, since which store or clear came last differs from run to run.
    const auto [status, list] = owned->GetItemsAsync(true, false).Get();
    EXPECT_TRUE(status.IsSuccess()) << "a read after the load";
    // The read above may leave work on the pool, and TearDown empties the maps next.
    test_kit::cache::DrainDefaultPool();
}

}  // namespace
}  // namespace client_data::rewards::cache::test
