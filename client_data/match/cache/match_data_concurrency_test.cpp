// The match record under concurrent use: arrivals added on one thread while
// another compiles them, and finished records stored from several workers
// while the listeners clear team records and other listeners come and go.
// Run under ThreadSanitizer, which reports races and lock-order inversions.

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client_data/match/cache/match_data.h"
#include "client_data/team/data/team_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/match/match_sections.h"
#include "network/core/time/server_time.h"
#include "platform/time/clock.h"
#include "testing/cache/bounded_wait.h"
#include "testing/cache/fake_data_expiration_source.h"
#include "testing/cache/pool_drain.h"
#include "testing/client_data/match_finish.h"
#include "testing/match_data/match_makers.h"

namespace client_data::match::cache::test {
namespace {

using network::cache::entry::MakeEntry;
using platform::time::TimeSpan;
using test_kit::client_data::FinishLog;
using test_kit::client_data::RecordingFinishListener;
using MatchState = MatchData::MatchState;

// Every compile sees a prefix of the arrivals: with every third gap a second
// and a half long and the others exactly the expected 0.1 s, a prefix of
// g gaps has g / 3 abnormal ones and no deviation.
TEST(MatchDataConcurrency, CompilesWhileArrivalsAreAddedSeeAPrefix) {
    constexpr int kArrivals = 3000;
    platform::time::ManualClock clock{platform::time::DateTime::FromCivil(2024, 1, 1, 0, 0, 0, 0,
                                                                          platform::time::DateTimeKind::Utc)};
    platform::time::ScopedClockOverride clockOverride{clock};
    MatchData::PositionUpdateTracker tracker;
    auto document = std::make_shared<::Config::SimulatorSharedConfig>();
    document->Tickrate = std::make_shared<::Config::TickrateValues>();
    document->Tickrate->SimulatorManagerTickrate = 10;
    document->Tickrate->TicksUntilPositionUpdate = 1;
    const MatchData::SimulatorConfigs config(document);

    std::atomic<bool> wrong{false};
    std::atomic<int> compiles{0};
    {
        test_kit::cache::BoundedThreads threads;
        threads.Start([&] {
            for (int i = 0; i < kArrivals; ++i) {
                if (i > 0) clock.Advance(TimeSpan::FromMilliseconds((i - 1) % 3 == 2 ? 1500 : 100));
                tracker.Add();
            }
        });
        threads.Start([&] {
            int lastGaps = 0;
            while (lastGaps < kArrivals - 1) {
                const auto figures = tracker.Compile(config);
                const int gaps = figures.SumNormalUpdates() + figures.SumAbnormalUpdates();
                if (gaps < lastGaps || figures.SumAbnormalUpdates() != gaps / 3 || figures.TotalVarianceMs() != 0) {
                    wrong = true;
                }
                lastGaps = gaps;
                ++compiles;
            }
        });
    }
    EXPECT_FALSE(wrong);
    EXPECT_GT(compiles.load(), 0);
}

// Several workers store the finished record of every match, each its own
// copy, into entries that hold the started one; the listeners clear the
// teams' records (re-entering the cache lock inside the broadcast) while
// another thread adds and removes listeners with and without the cache lock.
TEST(MatchDataConcurrency, FinishedRecordsStoredFromSeveralWorkersAreEachAnnouncedOnce) {
    constexpr int kMatches = 60;
    constexpr int kWorkers = 4;
    constexpr int kChanges = 300;
    test_kit::cache::FakeDataExpirationSource expirations;
    auto& manager = MatchData::MatchFinishManager::Instance();
    auto log = std::make_shared<FinishLog>();
    const auto clearTeams = [](const finish::MatchFinishEvent& record) {
        for (const auto& side : {record->TeamHome, record->TeamAway}) {
            team::data::TeamManager::Teams()->GetOrCreate(*side->Identifier)->ClearCache();
        }
    };
    auto recorder = std::make_shared<RecordingFinishListener>("recorder", log, false, clearTeams);
    manager.AddListener(recorder);

    const platform::time::DateTime start = network::core::time::ServerTime::UtcNow();
    std::vector<std::shared_ptr<MatchData>> entries;
    for (int m = 0; m < kMatches; ++m) {
        auto started = test_kit::match_data::MatchRecord("c-" + std::to_string(m), MatchState::STARTED, start);
        test_kit::match_data::SetSides(*started, "home-" + std::to_string(m % 5), "away-" + std::to_string(m % 7));
        started->Timestamp = start;
        entries.push_back(MakeEntry<MatchData>(started));
    }
    {
        test_kit::cache::BoundedThreads threads;
        for (int w = 0; w < kWorkers; ++w) {
            threads.Start([&entries, &start, w] {
                for (std::size_t m = 0; m < entries.size(); ++m) {
                    const std::size_t at = (m + static_cast<std::size_t>(w) * 7) % entries.size();
                    auto finished = std::make_shared<MatchResponse>(*entries[at]->Response());
                    finished->State = w % 2 == 0 ? MatchState::RECEIVED_RESULT : MatchState::FORWARD_RESULT;
                    finished->Timestamp = start + TimeSpan::FromSeconds(1 + w);
                    entries[at]->TrySetCache(finished);
                }
            });
        }
        threads.Start([log] {
            test_kit::client_data::ChurnListeners(
                kChanges, [&log](int i) { return std::make_shared<RecordingFinishListener>("churned", log, i % 2 == 0); });
        });
    }
    manager.RemoveListener(recorder);

    std::map<std::string, int> announced;
    const auto heard = log->Heard();
    for (const auto& entry : heard) {
        if (entry.first == "recorder") ++announced[*entry.second->Identifier];
    }
    EXPECT_EQ(announced.size(), static_cast<std::size_t>(kMatches));
    for (const auto& [id, count] : announced) EXPECT_EQ(count, 1) << id;

    test_kit::cache::DrainDefaultPool();
    network::cache::registry::CacheManager::ClearAllCaches();
}

}  // namespace
}  // namespace client_data::match::cache::test
