// League records holding the signed-in team stored through the league map
// (each store lists its entry: cache lock, then the list's lock) while
// another thread delivers league match finishes under the cache lock, as the
// match record's store hook does (list's lock, then each entry's clear). Run
// under ThreadSanitizer, which reports any lock-order inversion; a deadlock
// ends the process through the bounded join.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client_data/league/cache/league_cache_fixture.h"
#include "testing/cache/bounded_wait.h"
#include "testing/cache/pool_drain.h"
#include "testing/client_data/match_finish.h"

namespace client_data::league::test {
namespace {

using test_kit::http::Reply;

class TrackedLeagueConcurrencyTest : public LeagueCacheTest {};

TEST_F(TrackedLeagueConcurrencyTest, StoresListingEntriesWhileFinishesRefreshThem) {
    constexpr int kLeagues = 60;
    callbacks::MyIdentifier::Set(Id("me"));
    // Refetches fail, so each entry is listed by its one store only.
    service.Route(GROUP_LEAGUE_PATH, Reply{.status = 503});
    test_kit::league::Schedule schedule = Users({{"me", false}, {"bot", true}});
    schedule.rounds = {{{"m1", DateTime()}}};
    std::vector<std::shared_ptr<LMM::TrackedGroupLeagueResponse>> records;
    for (int i = 0; i < kLeagues; ++i) records.push_back(test_kit::league::GroupLeague("L" + std::to_string(i), 0, 5, schedule));

    std::atomic<bool> stored{false};
    {
        test_kit::cache::BoundedThreads threads;
        threads.Start([&] {
            for (const auto& record : records) TrackedGroupLeagueData::Map()->AddOrRefreshData(record);
            stored = true;
        });
        threads.Start([&] {
            while (!stored) test_kit::client_data::RaiseMatchFinish(test_kit::client_data::FinishedMatch("m"));
        });
    }
    // Every entry was listed before this last finish at the latest.
    test_kit::client_data::RaiseMatchFinish(test_kit::client_data::FinishedMatch("last"));
    ASSERT_TRUE(service.WaitForRequests(kLeagues));
    test_kit::cache::DrainDefaultPool();

    // Each entry refreshed exactly once: one refetch per league.
    std::multiset<std::string> refetched;
    for (const std::string& body : Bodies(GROUP_LEAGUE_PATH)) {
        for (int i = 0; i < kLeagues; ++i) {
            if (body.find("\"L" + std::to_string(i) + "\"") != std::string::npos) refetched.insert("L" + std::to_string(i));
        }
    }
    EXPECT_EQ(Bodies(GROUP_LEAGUE_PATH).size(), static_cast<std::size_t>(kLeagues));
    for (int i = 0; i < kLeagues; ++i) EXPECT_EQ(refetched.count("L" + std::to_string(i)), 1u) << i;
}

}  // namespace
}  // namespace client_data::league::test
