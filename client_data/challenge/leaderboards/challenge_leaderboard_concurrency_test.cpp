// A challenge leaderboard's flag under load: the tracker's state updates
// (which clear the top list on every opening) race readers of the flag,
// stores of top lists (whose hook may close the board) and row assembly.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "client_data/challenge/leaderboards/challenge_leaderboard_data.h"
#include "client_data/challenge/leaderboards/leaderboard_test_fixture.h"
#include "network/cache/entry/cache_entry.h"
#include "network/core/time/server_time.h"
#include "testing/cache/bounded_wait.h"

namespace client_data::challenge::leaderboards {
namespace {

using test_kit::cache::BoundedThreads;
using test_kit::cache::WaitFor;
using State = ChallengeLeaderboardData::TrackerState;
namespace kit = test_kit::records;

// Four threads work on one board at the same time. The test asks that no row assembly hangs or
// fails, whatever the order in which openings, closings and stores fall.
TEST_F(LeaderboardTest, ChallengeStateUpdatesRaceReadsStoresAndRows) {
    ServeLeaderboardConfig();
    ServeTop(kit::Rows(T(), 20, 1000, 10), 20);
    const auto board = network::cache::entry::MakeEntry<ChallengeLeaderboardData>(
        Id("challenge"), Id("race"), State::PLANNED, std::nullopt);
    // An hour ahead, so the store hook does not find the board past its end during the run and the
    // flag is moved by the tracker thread alone.
    board->SetExpirationTime(network::core::time::ServerTime::UtcNow() +
                             platform::time::TimeSpan::FromHours(1));
    // Null rewards are allowed; the rows then carry default reward data.
    board->SetChallengeRewards([](const auto&, const auto&) { return nullptr; });
    auto leaderboardConfig = std::make_shared<::Config::LeaderboardConfig>();
    leaderboardConfig->Changelog = std::make_shared<::Config::ChangelogValues>();
    const ChallengeLeaderboardData::Configs configs(
        std::make_shared<const ::Config::ChallengeConfig>(),
        std::shared_ptr<const ::Config::LeaderboardConfig>(leaderboardConfig));
    std::atomic<int> hung{0};
    std::atomic<int> assembled{0};
    {
        BoundedThreads threads;
        // The board starts out inactive and even steps open it, so the 300 updates make 150
        // openings, each clearing the list under the other threads. The last step, 299, closes it.
        threads.Start([&] {
            for (int i = 0; i < 300; ++i)
                board->UpdateState(i % 2 == 0 ? State::JOINABLE : State::CLEANUP);
        });
        threads.Start([&] {
            // Either answer is correct during the race, so the sum only gives the reads a use.
            int seen = 0;
            for (int i = 0; i < 3000; ++i) seen += board->Active() ? 1 : 0;
            EXPECT_GE(seen, 0);
        });
        threads.Start([&] {
            for (int i = 0; i < 200; ++i)
                board->SetCache(kit::TopListOf(Id("race"), 0, LeaderboardType::CHALLENGE,
                                               kit::Rows(T(), 5), 5));
        });
        threads.Start([&] {
            for (int i = 0; i < 30; ++i) {
                const auto assembling = board->GetLeaderboard(configs, false);
                // A wait that runs out is counted and ends this thread, so a stuck assembly shows
                // up as a failed expectation.
                if (!WaitFor(assembling)) {
                    ++hung;
                    return;
                }
                if (assembling.Get().first.IsSuccess())
                    ++assembled;
            }
        });
    }
    EXPECT_EQ(hung.load(), 0);
    EXPECT_EQ(assembled.load(), 30);
    board->UpdateState(State::CLEANUP);
    EXPECT_FALSE(board->Active());
}

}  // namespace
}  // namespace client_data::challenge::leaderboards
