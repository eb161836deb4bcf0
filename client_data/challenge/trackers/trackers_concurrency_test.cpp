// CONCURRENT: the leaderboard handles and the expiration time of a tracker
// entry read on several threads while tracker answers are stored, each
// replacing the board and the expiry.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "client_data/challenge/trackers/onboarding_challenge_data.h"
#include "client_data/challenge/trackers/tracker_test_fixture.h"
#include "client_data/user/data/user_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/core/time/server_time.h"
#include "testing/cache/pool_drain.h"

namespace client_data::challenge::trackers {
namespace {

using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;

TEST_F(TrackerTest, BoardsAndExpiryAreReadWhileTrackersAreStored) {
    const auto entry = network::cache::entry::MakeEntry<OnboardingChallengeData>(
        Id("onboarding"), user::UserManager::Users()->GetOrCreate(Me()));
    const DateTime base = ServerTime::UtcNow();
    constexpr int kStores = 200;
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};

    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&] {
            while (!done.load()) {
                const auto board = entry->LeaderboardData();
                const DateTime expiry = entry->ExpirationTime();
                // Always the initial value or one of the stored finish times.
                if (expiry.Ticks() != DateTime::MaxValue().Ticks() && (expiry < base || expiry > base + TimeSpan::FromMinutes(kStores)))
                    torn.fetch_add(1);
                if (board) (void)board->ExpirationTime();
                (void)entry->SocialGroupLeaderboardData();
            }
        });
    }
    for (int i = 1; i <= kStores; ++i) {
        auto tracker = Tracker(Id("onboarding"), Id("onboarding"), Type::BLITZ, State::JOINABLE);
        tracker->Blitz = std::make_shared<::Message::Services::ChallengeMatchMaker::BlitzTrackerData>();
        tracker->Blitz->Leaderboard = Id("onboarding");
        tracker->FinishTime = base + TimeSpan::FromMinutes(i);
        tracker->Timestamp = base + TimeSpan::FromSeconds(i);
        ASSERT_TRUE(entry->TrySetCache(tracker));
    }
    test_kit::cache::DrainDefaultPool();
    done.store(true);
    for (auto& reader : readers) reader.join();

    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(entry->ExpirationTime(), base + TimeSpan::FromMinutes(kStores));
    ASSERT_NE(entry->LeaderboardData(), nullptr);
    EXPECT_EQ(entry->LeaderboardData()->ExpirationTime(), entry->ExpirationTime());
}

}  // namespace
}  // namespace client_data::challenge::trackers
