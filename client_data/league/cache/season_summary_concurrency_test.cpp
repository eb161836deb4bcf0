// Season summary entries made and stored on workers while the signed-in id
// changes and finished match records are stored (each store raising the
// match-finish list from its hook). The entries take the cache lock, then
// the signed-in id list, then the match-finish list; a sign-in change the
// two lists; a finish the cache lock, the list and the cache lock again.
// Run under ThreadSanitizer, which reports races and lock-order inversions;
// the bounded join turns a deadlock into a failure.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/league/cache/league_cache_fixture.h"
#include "client_data/league/cache/season_summary_data.h"
#include "client_data/match/cache/match_data.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/cache/entry/cached_response.h"
#include "network/core/time/server_time.h"
#include "platform/time/clock.h"
#include "platform/time/time_span.h"
#include "testing/cache/bounded_wait.h"
#include "testing/cache/fake_data_expiration_source.h"
#include "testing/cache/pool_drain.h"
#include "testing/league/season_summary_makers.h"
#include "testing/match_data/match_makers.h"

namespace client_data::league::test {
namespace {

using match::cache::MatchData;
using platform::time::TimeSpan;
using MatchState = MatchData::MatchState;
using MatchPtr = std::shared_ptr<::Message::Services::Match::MatchResponse>;

MatchPtr Started(const std::string& id, platform::time::DateTime start) {
    auto started = test_kit::match_data::MatchRecord(id, MatchState::STARTED, start);
    test_kit::match_data::SetSides(*started, "home-" + id, "away-" + id);
    started->Timestamp = start;
    return started;
}

// Stores the match's result as of `season`: the store raises the finish list.
void Finish(const std::shared_ptr<MatchData>& match, std::int32_t season, platform::time::DateTime start) {
    auto finished = std::make_shared<::Message::Services::Match::MatchResponse>(*match->Response());
    finished->State = MatchState::RECEIVED_RESULT;
    finished->CurrentSeason = season;
    finished->Timestamp = start + TimeSpan::FromSeconds(1);
    match->TrySetCache(finished);
}

// Whether `entry` holds a valid response: a probe told at once when it does.
bool Cached(const std::shared_ptr<SeasonSummaryData>& entry) {
    struct Probe final : network::cache::entry::ICachedResponseListener<SeasonSummaryResponse> {
        bool heard = false;
        bool OnResponseCached(network::cache::entry::CachedResponse<SeasonSummaryResponse>&,
                              const std::shared_ptr<SeasonSummaryResponse>&) override {
            heard = true;
            return false;
        }
    };
    const auto probe = std::make_shared<Probe>();
    entry->AddListener(probe, true);
    entry->RemoveListener(*probe);
    return probe->heard;
}

TEST(SeasonSummaryConcurrency, EntriesMadeWhileTheSignedInIdChangesAndMatchesFinishDoNotDeadlock) {
    constexpr int kEntries = 200;
    constexpr int kSwitches = 300;
    constexpr int kMatches = 60;
    const std::string me = "concurrent-me";
    const std::string other = "concurrent-other";
    test_kit::cache::FakeDataExpirationSource expirations;
    // A fixed clock: the stores' short expiries never run out during the test.
    platform::time::ManualClock clock{platform::time::DateTime::FromCivil(2024, 3, 1, 10, 0, 0, 0,
                                                                          platform::time::DateTimeKind::Utc)};
    platform::time::ScopedClockOverride clockOverride{clock};
    callbacks::MyIdentifier::Set(me);

    const platform::time::DateTime start = network::core::time::ServerTime::UtcNow();
    std::vector<std::shared_ptr<MatchData>> matches;
    for (int m = 0; m < kMatches; ++m) matches.push_back(MakeEntry<MatchData>(Started("s-" + std::to_string(m), start)));
    {
        test_kit::cache::BoundedThreads threads;
        for (int w = 0; w < 2; ++w) {
            threads.Start([&, w] {
                for (int i = 0; i < kEntries; ++i) {
                    const std::string user = (i + w) % 2 == 0 ? me : other + std::to_string(i % 7);
                    const std::int32_t season = 1 + (i + w) % 4;
                    const auto entry =
                        SeasonSummaryManager::SeasonSummaries()->GetOrCreate(SeasonSummaryKey(season, user));
                    if (i % 3 == 0) entry->TrySetCache(test_kit::league::SeasonSummary(user, season, "G1"));
                }
            });
        }
        threads.Start([&] {
            for (int i = 0; i < kSwitches; ++i) {
                callbacks::MyIdentifier::Set(i % 3 == 0 ? std::nullopt
                                                        : std::optional<std::string>(i % 3 == 1 ? me : other));
            }
            callbacks::MyIdentifier::Set(me);
        });
        threads.Start([&] {
            for (int m = 0; m < kMatches; ++m) Finish(matches[static_cast<std::size_t>(m)], 1 + m % 4, start);
        });
    }

    // Afterwards the listings follow the last signed-in id: a finish of
    // season 4 clears the user's own summary of that season, not another's.
    const auto mine = SeasonSummaryManager::SeasonSummaries()->GetOrCreate(SeasonSummaryKey(4, me));
    const auto others = SeasonSummaryManager::SeasonSummaries()->GetOrCreate(SeasonSummaryKey(4, other + "1"));
    mine->TrySetCache(test_kit::league::SeasonSummary(me, 4, "G1"));
    others->TrySetCache(test_kit::league::SeasonSummary(other + "1", 4, "G1"));
    Finish(MakeEntry<MatchData>(Started("s-last", start)), 4, start);
    EXPECT_FALSE(Cached(mine));
    EXPECT_TRUE(Cached(others));

    test_kit::cache::DrainDefaultPool();
    ForgetSeasonSummaries();
    callbacks::MyIdentifier::Clear();
    network::cache::registry::CacheManager::ClearAllCaches();
}

}  // namespace
}  // namespace client_data::league::test
