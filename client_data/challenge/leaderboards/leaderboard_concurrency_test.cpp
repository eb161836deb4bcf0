// The data layer's lock order under load: readers of a top list and of the
// signed-in user's entry (whose construction and stores register it on the
// finish list under the cache lock) race finished matches raised under the
// cache lock, as the match record's store hook raises them, and clears of
// both caches. Every read must end; nothing may deadlock.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "client_data/challenge/leaderboards/leaderboard_test_fixture.h"
#include "testing/cache/bounded_wait.h"
#include "testing/client_data/match_finish.h"
#include "testing/player_data/service_texts.h"

namespace client_data::challenge::leaderboards {
namespace {

using test_kit::cache::BoundedThreads;
using test_kit::cache::WaitFor;
using test_kit::player_data::Answer;
namespace kit = test_kit::records;

TEST_F(LeaderboardTest, ReadsStoresFinishesAndClearsRaceWithoutDeadlock) {
    ServeLeaderboardConfig();
    ServeTop(kit::Rows(T(), 50, 1000, 10), 1000);
    service.Route(GET_LEADERBOARD_ENTRY_PATH,
                  Answer(kit::LeaderboardRows{kit::Row(Me(), "Mine", 400)}));
    const auto leaderboard = Leaderboard("race");
    std::atomic<int> ended{0};
    std::atomic<int> hung{0};
    {
        BoundedThreads threads;
        for (int reader = 0; reader < 2; ++reader) {
            threads.Start([&] {
                for (int i = 0; i < 40; ++i) {
                    const auto assembling = leaderboard->GetTopEntries<int>(0, true, 10);
                    if (!WaitFor(assembling)) {
                        ++hung;
                        return;
                    }
                    const auto mine =
                        leaderboard->SpecificEntries()->GetOrCreate(Me(), leaderboard);
                    const auto reading = mine->GetResponseAsync();
                    if (!WaitFor(reading)) {
                        ++hung;
                        return;
                    }
                    ++ended;
                }
            });
        }
        threads.Start([&] {
            for (int i = 0; i < 300; ++i) {
                test_kit::client_data::RaiseMatchFinish(
                    test_kit::client_data::FinishedMatch("m" + std::to_string(i)));
            }
        });
        threads.Start([&] {
            for (int i = 0; i < 300; ++i) {
                // A store of the user's answer registers the entry under the cache lock.
                const auto mine = leaderboard->SpecificEntries()->GetOrCreate(Me(), leaderboard);
                mine->SetCache(kit::Row(Me(), "Mine", 400));
                if (i % 3 == 0) {
                    leaderboard->ClearCache();
                    mine->ClearCache();
                }
            }
        });
    }
    EXPECT_EQ(hung.load(), 0);
    EXPECT_EQ(ended.load(), 80);
    const auto [status, rows] = leaderboard->GetTopEntries<int>(0, true, 10).Get();
    EXPECT_TRUE(status.IsSuccess()) << status.ToString();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->size(), 10u);
    EXPECT_EQ(rows->back()->Identifier, Me());
}

}  // namespace
}  // namespace client_data::challenge::leaderboards
