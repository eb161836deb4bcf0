// CONCURRENT: the leaderboard handles and the expiration time of a tracker
// entry read on several threads while tracker answers are stored, each
// replacing the board and the expiry.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <memory>
#include <thread>
#include <vector>

#include "client_data/challenge/trackers/challenge_data.h"
#include "client_data/challenge/trackers/challenge_manager.h"
#include "client_data/challenge/trackers/onboarding_challenge_data.h"
#include "client_data/challenge/trackers/owned_challenge_data.h"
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
    // The entry is made for the signed-in user's object, and the four readers and the storing
    // thread all share this one entry.
    const auto entry = network::cache::entry::MakeEntry<OnboardingChallengeData>(
        Id("onboarding"), user::UserManager::Users()->GetOrCreate(Me()));
    const DateTime base = ServerTime::UtcNow();
    // The count is also the upper bound of the check: store i finishes at base + i minutes, so the
    // last one, i = 200, gives base + 200 minutes.
    constexpr int kStores = 200;
    std::atomic<bool> done{false};
    // Readers only count bad values; the expectation runs on the main thread after they have
    // joined.
    std::atomic<int> torn{0};

    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&] {
            while (!done.load()) {
                // The returned handle is held for the whole pass, so the board stays usable even
                // if a store replaces it in the entry meanwhile.
                const auto board = entry->LeaderboardData();
                const DateTime expiry = entry->ExpirationTime();
                // Always the initial value or one of the stored finish times.
                if (expiry.Ticks() != DateTime::MaxValue().Ticks() && (expiry < base || expiry > base + TimeSpan::FromMinutes(kStores)))
                    torn.fetch_add(1);
                // The handle can be null before the first store, so it is tested before use. The
                // value is dropped: what matters is that a possibly replaced board can still be
                // read.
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
        // Stamps rise by one second per store, so each answer is newer than the one before and the
        // assertion below can demand that it is accepted.
        tracker->Timestamp = base + TimeSpan::FromSeconds(i);
        ASSERT_TRUE(entry->TrySetCache(tracker));
    }
    // The pool is drained before the flag is set, so the readers go on reading while work queued
    // by the stores runs. The joins must come before the expectations, which need the final count.
    test_kit::cache::DrainDefaultPool();
    done.store(true);
    for (auto& reader : readers) reader.join();

    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(entry->ExpirationTime(), base + TimeSpan::FromMinutes(kStores));
    ASSERT_NE(entry->LeaderboardData(), nullptr);
    // The board and the entry have to agree on the expiry once everything has settled: both belong
    // to the last stored answer.
    EXPECT_EQ(entry->LeaderboardData()->ExpirationTime(), entry->ExpirationTime());
}

}  // namespace
}  // namespace client_data::challenge::trackers

namespace client_data::challenge::trackers {
namespace {

// CONCURRENT: trackers added and refreshed in the challenge map (new entries
// included), cup answers that start a cup or drop the user, reads of the
// user's list and leaves, all at once on the pool's threads.
TEST_F(TrackerTest, TheMapAndTheUsersListUnderConcurrentStoresReadsAndLeaves) {
    using network::core::time::ServerTime;
    using platform::time::TimeSpan;
    using ::Message::Services::ChallengeMatchMaker::CupEntryData;
    using ::Message::Services::ChallengeMatchMaker::CupMatch;
    using ::Message::Services::ChallengeMatchMaker::CupRound;
    using ::Message::Services::ChallengeMatchMaker::CupTrackerData;
    ::Config::ChallengeConfig::Clear();
    config.Answer<::Config::ChallengeConfig>(std::make_shared<::Config::ChallengeConfigResponse>());
    const std::string byUser = "/api/challengematchmaker/getchallengetrackersbyuser/" + Me();
    // The user's tracker list is served empty, so the cups in this test come from the stores below
    // and not from the service.
    service.Route(byUser, test_kit::player_data::Answer(std::vector<std::shared_ptr<ChallengeTrackerResponse>>{}));
    service.Route("/api/challengematchmaker/leavechallengematchmaker/" + Me(), test_kit::http::Reply{.body = R"({"c":[],"v":null})"});
    const auto mine = network::cache::entry::MakeEntry<OwnedChallengeData>(Me());
    ASSERT_TRUE(mine->GetAll().Get().first.IsSuccess());
    // The list is loaded before it is registered as the user's own, so the threads start with a
    // list that already has a response.
    ChallengeManager::SetMyChallenges(mine);
    const auto map = ChallengeManager::Challenges();
    const auto base = ServerTime::UtcNow();
    // Shared by both storing threads, hence atomic. The first tracker is stamped base +
    // TimeSpan(1), the second base + TimeSpan(2), so no two trackers carry the same stamp.
    std::atomic<std::int64_t> stamp{0};

    // Builds a cup of one entry and one round with one match. Each call makes new objects, so the
    // threads share nothing here but the stamp counter.
    auto cupTracker = [&](int n, State state, bool withMe) {
        auto tracker = Tracker(Id("cup") + std::to_string(n), Id("cup"), Type::CUP, state);
        tracker->Timestamp = base + TimeSpan(stamp.fetch_add(1) + 1);
        tracker->Cup = std::make_shared<CupTrackerData>();
        tracker->Cup->Entries = std::make_shared<std::vector<std::shared_ptr<CupEntryData>>>();
        auto entry = std::make_shared<CupEntryData>();
        entry->Identifier = withMe ? Me() : "x";
        tracker->Cup->Entries->push_back(entry);
        auto match = std::make_shared<CupMatch>();
        // The match names the same identifier as the entry, so the entry list and the match agree
        // on whether the user takes part.
        match->TeamFirst = entry->Identifier;
        match->TeamSecond = "y";
        auto round = std::make_shared<CupRound>();
        round->Matches = std::make_shared<std::vector<std::shared_ptr<CupMatch>>>(1, match);
        tracker->Cup->Rounds = std::make_shared<std::vector<std::shared_ptr<CupRound>>>(1, round);
        return tracker;
    };
    constexpr int kRounds = 60;
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        // The thread number is captured by value because the loop changes it while the threads
        // run.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                // Thread 0 stores cups 0 to 9 and thread 1 cups 10 to 19, so each cup has a single
                // writer and its stamps rise in the order of its stores. For example, i = 13 on
                // thread 1 gives cup 13.
                const int n = (i % 10) + t * 10;
                map->AddOrRefreshData(cupTracker(n, State::JOINABLE, true));
                // Every third round starts the cup without the user. Cup 0 loses the user at i = 0
                // and 30 and keeps the user at i = 10, 20, 40 and 50, so both outcomes reach the
                // same cup.
                map->AddOrRefreshData(cupTracker(n, State::CUP_IN_PROGRESS, i % 3 != 0));
            }
        });
    }
    threads.emplace_back([&] {
        for (int i = 0; i < kRounds / 4; ++i) (void)mine->GetItemsAsync(false, false).Get();
    });
    threads.emplace_back([&] {
        for (int i = 0; i < kRounds / 4; ++i) (void)mine->LeaveChallenge().Get();
    });
    for (auto& thread : threads) thread.join();
    test_kit::cache::DrainDefaultPool();
    // The user's list is unregistered before the cups are removed, so the clean-up below does not
    // run with it still in place. The map outlives the test, so its keys are collected and removed
    // at the end.
    ChallengeManager::SetMyChallenges(nullptr);
    std::vector<std::string> keys;
    for (const auto& entry : map->GetAll()) keys.push_back(entry->Key());
    map->TryRemove(keys);
    ::Config::ChallengeConfig::Clear();
}

}  // namespace
}  // namespace client_data::challenge::trackers

namespace client_data::challenge::trackers {
namespace {

// CONCURRENT: first group-board set-ups on several threads while blitz
// answers with new board ids are stored: a group board always belongs to the
// blitz board held with it, and each blitz board gets at most one.
TEST_F(TrackerTest, GroupBoardsAreMadeOncePerBlitzBoardWhileBlitzAnswersAreStored) {
    ::Config::ChallengeConfig::Clear();
    config.Answer<::Config::ChallengeConfig>(std::make_shared<::Config::ChallengeConfigResponse>());
    auto document = std::make_shared<::Config::ChallengeConfig>();
    document->SocialLeagueChallenge = std::make_shared<::Config::SocialLeagueChallenge>();
    // The same identifier is given to the trackers in the store helper below; the two have to be
    // changed together.
    document->SocialLeagueChallenge->Identifier = "social";
    document->SocialLeagueChallenge->LeaderboardIdSuffix = "-groups";
    const ChallengeDataBase::ChallengeRecord settings{std::shared_ptr<const ::Config::ChallengeConfig>(document)};
    const auto entry = network::cache::entry::MakeEntry<ChallengeData>(Id("social-tracker"));
    const auto base = network::core::time::ServerTime::UtcNow();
    constexpr int kStores = 150;
    std::atomic<bool> done{false};
    std::atomic<int> mismatched{0};
    std::mutex seenLock;
    std::map<const void*, std::set<const void*>> groupBoardsOf;  // blitz board -> its group boards

    // Each index gives a new board id and a stamp one second later, so every store is meant to
    // replace the blitz board.
    auto store = [&](int i) {
        auto tracker = Tracker(Id("social-tracker"), "social", Type::BLITZ, State::JOINABLE);
        tracker->Blitz = std::make_shared<::Message::Services::ChallengeMatchMaker::BlitzTrackerData>();
        tracker->Blitz->Leaderboard = Id("blitz") + std::to_string(i);
        tracker->Timestamp = base + platform::time::TimeSpan::FromSeconds(i);
        return entry->TrySetCache(tracker);
    };
    // Stored before the setters start, so that they have a blitz board to work on from their first
    // pass.
    ASSERT_TRUE(store(0));
    std::vector<std::thread> setters;
    std::vector<std::shared_ptr<leaderboards::ChallengeLeaderboardData>> kept;  // no address is reused; under seenLock
    for (int t = 0; t < 4; ++t) {
        setters.emplace_back([&] {
            while (!done.load()) {
                (void)entry->SetupSocialGroupLeaderboard(settings);
                // Both handles are read under one hold of the cache lock. Without it a store could
                // land between the two reads and pair a new blitz board with the previous one's
                // group board, a false mismatch.
                network::cache::registry::CacheLock lock;
                network::cache::registry::CacheLockGuard guard(lock);
                const auto blitz = entry->LeaderboardData();
                const auto group = entry->SocialGroupLeaderboardData();
                // A store may have landed since the set-up call, leaving no group board yet; such
                // a pass has nothing to compare.
                if (!blitz || !group) continue;
                if (group->Key().leaderboardId != *blitz->Key().leaderboardId + "-groups") mismatched.fetch_add(1);
                // Taken while the cache lock is held. This is the only place that locks it, so the
                // order is the same on every thread.
                std::lock_guard seen(seenLock);
                // Only a pair not seen before is kept. Holding both boards stops a later board
                // from getting a freed address and being counted under an old key.
                if (groupBoardsOf[blitz.get()].insert(group.get()).second) {
                    kept.push_back(blitz);
                    kept.push_back(group);
                }
            }
        });
    }
    for (int i = 1; i <= kStores; ++i) ASSERT_TRUE(store(i));
    done.store(true);
    for (auto& setter : setters) setter.join();
    test_kit::cache::DrainDefaultPool();

    EXPECT_EQ(mismatched.load(), 0);
    // A blitz board gets a key only together with a group board, so the size is at least 1 and a
    // second group board shows as 2. Boards no setter saw paired are simply absent.
    for (const auto& [blitz, groups] : groupBoardsOf) EXPECT_EQ(groups.size(), 1u);
    // The last store may have no group board yet, so one more set-up runs on the settled entry. It
    // must use the id ending in 150, not that of an earlier board.
    ASSERT_TRUE(entry->SetupSocialGroupLeaderboard(settings).IsSuccess());
    EXPECT_EQ(entry->SocialGroupLeaderboardData()->Key().leaderboardId, Id("blitz") + std::to_string(kStores) + "-groups");
    ::Config::ChallengeConfig::Clear();
}

}  // namespace
}  // namespace client_data::challenge::trackers
