// The match lists under concurrent use, against the loopback match service:
// finished records stored from several workers while other threads read the
// histories and the unfinished lists and users sign in and out; the next
// match start written by list fetches while it is read. Run under
// ThreadSanitizer, which reports races and lock-order inversions; a deadlock
// ends the program.

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/match/cache/last_finished_league_match_data.h"
#include "client_data/match/cache/match_manager.h"
#include "network/core/time/server_time.h"
#include "testing/cache/bounded_wait.h"
#include "testing/cache/pool_drain.h"
#include "testing/match_data/match_makers.h"
#include "testing/match_data/match_service.h"
#include "testing/player_data/cached_data_fixture.h"

namespace client_data::match::cache::test {
namespace {

using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::match_data::MatchList;
using MatchState = MatchData::MatchState;

// Helpers that build records with scoped ids and store them straight into the shared match map.
// That map and the signed-in identifier are process-wide, so tests use their own match names and
// sign out at the end.
class MatchListsConcurrency : public test_kit::player_data::CachedDataTest {
protected:
    void TearDown() override {
        // The identifier is static state: left set, it would make the next test start with a user
        // signed in.
        callbacks::MyIdentifier::Clear();
        CachedDataTest::TearDown();
    }
    std::shared_ptr<MatchResponse> Match(const std::string& name, const std::string& home, MatchState state,
                                         DateTime start) {
        // The home side is the team under test and the away side is the same rival throughout, so
        // a match belongs to just one of the tested teams.
        auto match = test_kit::match_data::MatchRecord(Id(name), state, start);
        test_kit::match_data::SetSides(*match, Id(home), Id("rival"));
        match->Timestamp = ServerTime::UtcNow();
        return match;
    }
    template <class List>
    static bool Cached(const std::shared_ptr<List>& list) {
        // The response is thrown away; only whether one is held matters.
        std::shared_ptr<typename List::OwnerResponse> held;
        return list->TryGetCachedResponse(held);
    }
    // A new match of `team` that finishes now, stored on this thread.
    void Finish(const std::string& name, const std::string& team) {
        // The running record goes in first, so the result that follows is a change of state on an
        // entry that already exists.
        const auto started = Match(name, team, MatchState::STARTED, ServerTime::UtcNow() - TimeSpan::FromMinutes(30));
        const auto entry = MatchManager::Matches()->GetOrCreate(*started->Identifier);
        entry->SetCache(started);
        // The cache was handed the started record by shared pointer. Changing that object in place
        // would alter what readers already hold, so the result goes into a copy.
        auto finished = std::make_shared<MatchResponse>(*started);
        finished->State = MatchState::RECEIVED_RESULT;
        entry->TrySetCache(finished);
    }
};

TEST_F(MatchListsConcurrency, FinishesStoredWhileListsAreReadAndUsersSignInAndOutClearOnlyInsideTheStore) {
    constexpr int kTeams = 3;
    constexpr int kMatches = 36;
    constexpr int kWorkers = 3;
    constexpr int kReads = 15;
    constexpr int kSignIns = 200;
    const DateTime start = ServerTime::UtcNow() - TimeSpan::FromMinutes(10);
    std::vector<std::string> teams;
    for (int t = 0; t < kTeams; ++t) teams.push_back("t" + std::to_string(t));

    // Matches are dealt round robin: with 36 matches and 3 teams, c-0, c-3, c-6 and so on go to
    // t0, and each team gets 12.
    std::vector<MatchList> unfinished(kTeams);
    std::vector<std::shared_ptr<MatchData>> entries;
    for (int m = 0; m < kMatches; ++m) {
        const auto started = Match("c-" + std::to_string(m), teams[m % kTeams], MatchState::STARTED, start);
        unfinished[m % kTeams].push_back(started);
        entries.push_back(MatchManager::Matches()->GetOrCreate(*started->Identifier));
        entries.back()->SetCache(started);
    }
    test_kit::match_data::ServeHistory(
        service, {{Match("old", "t0", MatchState::RECEIVED_RESULT, start - TimeSpan::FromDays(1))}});
    std::vector<std::shared_ptr<MatchHistoryData>> histories;
    std::vector<std::shared_ptr<UnfinishedMatchesData>> lists;
    for (int t = 0; t < kTeams; ++t) {
        test_kit::match_data::ServeUnfinished(service, Id(teams[t]), {unfinished[t]});
        histories.push_back(MatchManager::MatchHistories()->GetOrCreate(Id(teams[t])));
        lists.push_back(MatchManager::UnfinishedMatches()->GetOrCreate(Id(teams[t])));
    }

    {
        // The threads capture the vectors above by reference, so those are declared outside this
        // block and outlive it.
        test_kit::cache::BoundedThreads threads;
        for (int w = 0; w < kWorkers; ++w) {
            // The worker number is copied, since the loop changes w while the thread runs.
            threads.Start([&entries, &start, w] {
                for (std::size_t m = 0; m < entries.size(); ++m) {
                    // Workers start at entries 0, 11 and 22 and wrap round, so each entry gets a
                    // finish from all three, mostly at different moments. For worker 2, m = 14
                    // gives 36 % 36 = 0.
                    const std::size_t at = (m + static_cast<std::size_t>(w) * 11) % entries.size();
                    auto finished = std::make_shared<MatchResponse>(*entries[at]->Response());
                    // Workers 0 and 2 store a received result and worker 1 a forward result, so
                    // the same entry is offered both end states.
                    finished->State = w % 2 == 0 ? MatchState::RECEIVED_RESULT : MatchState::FORWARD_RESULT;
                    // The start lies 10 minutes back, so these stamps fall about 10, 11 and 12
                    // minutes ahead of now, later than the stamp on the started record.
                    finished->Timestamp = start + TimeSpan::FromMinutes(20 + w);
                    entries[at]->TrySetCache(finished);
                }
            });
        }
        threads.Start([&histories] {
            for (int r = 0; r < kReads; ++r) {
                for (const auto& history : histories) (void)history->GetItemsAsync(false, false).Get();
            }
        });
        threads.Start([&lists] {
            for (int r = 0; r < kReads; ++r) {
                for (const auto& list : lists) {
                    (void)list->GetItemsAsync(false, false).Get();
                    (void)list->GetFirstResponseAsync().Get();
                }
            }
        });
        threads.Start([this, &teams] {
            for (int i = 0; i < kSignIns; ++i) {
                // Steps 0, 1 and 2 sign in t0, t1 and t2, step 3 signs out, and step 4 goes on
                // with t1. Of the 200 steps 50 sign out, the last one among them, so the churn
                // ends with nobody signed in.
                if (i % 4 == 3) {
                    callbacks::MyIdentifier::Clear();
                } else {
                    callbacks::MyIdentifier::Set(Id(teams[static_cast<std::size_t>(i) % teams.size()]));
                    (void)MatchManager::MyMatchHistory();
                }
            }
        });
    }
    test_kit::cache::DrainDefaultPool();

    // After the churn, the signed-in team's history alone follows finishes,
    // and each clear is done when the store returns.
    for (int round = 0; round < 2; ++round) {
        const std::string& me = teams[static_cast<std::size_t>(round)];
        callbacks::MyIdentifier::Set(Id(me));
        // Every history must hold a list before the finish, or an uncached one would prove
        // nothing. This also refills the list that the round before cleared.
        for (const auto& history : histories) ASSERT_TRUE(history->GetItemsAsync(false, false).Get().first.IsSuccess());
        test_kit::cache::DrainDefaultPool();
        Finish("final-" + std::to_string(round), me);
        for (int t = 0; t < kTeams; ++t) {
            // In round 0 only t0's list may be gone, in round 1 only t1's. No drain comes between
            // the store and this check, because waiting there would hide a clear that ran late.
            EXPECT_EQ(Cached(histories[static_cast<std::size_t>(t)]), t != round) << teams[static_cast<std::size_t>(t)];
        }
    }
}

TEST_F(MatchListsConcurrency, TheNextMatchStartIsWrittenByListFetchesWhileItIsRead) {
    constexpr int kFetches = 20;
    constexpr int kReads = 2000;
    // The signed-in user's lists are null while nobody is signed in, so this must come before they
    // are fetched below.
    callbacks::MyIdentifier::Set(Id("me"));
    // Each answer holds a running league match, so every read fetches again.
    const DateTime early = ServerTime::UtcNow() - TimeSpan::FromMinutes(20);
    const DateTime late = ServerTime::UtcNow() - TimeSpan::FromMinutes(10);
    std::vector<MatchList> answers;
    // 80 answers: two threads, 20 rounds each, reading two lists a round.
    for (int i = 0; i < kFetches * 4; ++i) {
        // Even answers hold running-0 with the early start and odd ones running-1 with the late
        // start, so successive answers move the value being read.
        answers.push_back({Match("running-" + std::to_string(i % 2), "me", MatchState::STARTED, i % 2 == 0 ? early : late)});
    }
    test_kit::match_data::ServeUnfinished(service, Id("me"), answers);
    // This match starts a day before the early one. Its start is not among the accepted values, so
    // it would be counted as wrong if it turned up as the next start.
    test_kit::match_data::ServeLatestFinishedLeagueMatch(
        service, Id("me"), Match("last", "me", MatchState::RECEIVED_RESULT, early - TimeSpan::FromDays(1)));
    LastFinishedLeagueMatchData::Setup(Id("me"));
    const auto parent = MatchManager::MyUnfinishedMatches();
    const auto league = MatchManager::MyUnfinishedLeagueMatches();
    const auto last = LastFinishedLeagueMatchData::MyLastFinishedLeagueMatch();

    std::atomic<int> wrong{0};
    {
        test_kit::cache::BoundedThreads threads;
        for (int w = 0; w < 2; ++w) {
            threads.Start([&league, &parent] {
                for (int i = 0; i < kFetches; ++i) {
                    (void)league->GetItemsAsync(false, false).Get();
                    (void)parent->GetItemsAsync(false, false).Get();
                }
            });
        }
        threads.Start([&last] {
            for (int i = 0; i < kFetches; ++i) (void)last->GetMatchResponse().Get();
        });
        threads.Start([&] {
            for (int i = 0; i < kReads; ++i) {
                for (const DateTime next : {parent->NextMatchStart(), league->NextMatchStart()}) {
                    // The minimum value stands for a list that has no start yet. Anything besides
                    // that and the two served starts would be a half-written or foreign value.
                    if (next != DateTime::MinValue() && next != early && next != late) ++wrong;
                }
            }
        });
    }
    test_kit::cache::DrainDefaultPool();
    EXPECT_EQ(wrong.load(), 0);
    // Guards against an empty pass: had no fetch written a start, the reader would have seen the
    // minimum value throughout and counted nothing wrong.
    EXPECT_NE(league->NextMatchStart(), DateTime::MinValue());
}

}  // namespace
}  // namespace client_data::match::cache::test
