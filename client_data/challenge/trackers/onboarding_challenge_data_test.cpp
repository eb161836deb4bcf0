/*
 * Runs the onboarding tracker entry against routed service replies and a clock the tests advance
 * by hand, so times are compared exactly. The fixture builds the two inputs, a user's account
 * record and the challenge document. Serve routes both along with bots and a team, Entry makes the
 * tracker entry on the shared user, and reading it fetches the tracker and brings its board. The
 * tests then follow the timetable, the change from open to finished, fetch failures, the reward
 * claim, the start of the clock and a logout during a call. Expiry times are computed on a
 * background pool, so the tests drain it before they read them.
 */
#include "client_data/challenge/trackers/onboarding_challenge_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client_data/challenge/leaderboards/onboarding_test_documents.h"
#include "client_data/challenge/trackers/tracker_test_fixture.h"
#include "client_data/user/data/user_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/time/server_time.h"
#include "network/messages/game_account/onboarding_data.h"
#include "testing/cache/pool_drain.h"
#include "testing/logging/log_capture.h"

namespace client_data::challenge::trackers {
namespace {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::http::Reply;
using GameAccountResponse = ::Message::Services::GameAccount::GameAccountResponse;
using AccountRecord = OnboardingChallengeData::AccountRecord;
using Stats = ::Message::Services::GameAccount::OnboardingChallengeStats;

using leaderboards::onboarding_test::ACCOUNT_PATH;
using leaderboards::onboarding_test::BOTS_PATH;
const std::string CLAIM_PATH = "/api/gameaccount/claimonboardingchallengereward";
// Ends in a slash because the user's id is appended to the path; the claim path is fixed and its
// request carries the id in the body.
const std::string START_PATH = "/api/gameaccount/startonboardingchallenge/";
constexpr std::int32_t DURATION_MINUTES = 60;

class OnboardingTest : public TrackerTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, then the process-wide config document is cleared, so a
        // document fetched by an earlier test can't answer this one's fetch.
        TrackerTest::SetUp();
        ::Config::ChallengeConfig::Clear();
    }
    void TearDown() override {
        TrackerTest::TearDown();
        ::Config::ChallengeConfig::Clear();
    }

    std::string Onboarding() const { return Id("onboarding"); }

    // Builds the same document in two forms: the default response type is what the config service
    // answers with, while ChallengeConfig itself goes straight into a record or a timetable
    // function.
    template <class D = ::Config::ChallengeConfigResponse>
    std::shared_ptr<D> Answered(bool startWhenViewed) const {
        auto document = leaderboards::onboarding_test::Document<D>(100, 1000, {});
        document->OnboardingChallenge->Identifier = Onboarding();
        document->OnboardingChallenge->ChallengeDurationMinutes = DURATION_MINUTES;
        document->OnboardingChallenge->HistoryDurationMinutes = 30;
        document->OnboardingChallenge->StartDurationWhenViewed = startWhenViewed;
        // Every document shares this one rewards object, so the tests can compare pointers to
        // prove that the rewards came from the document.
        document->OnboardingChallenge->Rewards = rewards_;
        return document;
    }
    // Wraps a ready document, so passing a record needs no config fetch. The entry's own tracker
    // fetch still goes through the config service.
    ChallengeDataBase::ChallengeRecord Record(bool startWhenViewed = false) const {
        return ChallengeDataBase::ChallengeRecord(
            std::shared_ptr<const ::Config::ChallengeConfig>(Answered<::Config::ChallengeConfig>(startWhenViewed)));
    }
    const std::shared_ptr<::Config::ChallengeRewards> rewards_ = Rewards({500, 250});

    // Without a start, HasStartTime is false and StartTime holds only the minimum date as filler.
    // The played count also decides the score: 3 games give 5000 points and a place on the board,
    // 0 games give 0 points and no place.
    static std::shared_ptr<AccountRecord> Challenge(bool active, std::optional<DateTime> start, std::int32_t played = 0,
                                                   bool claimed = false) {
        auto record = std::make_shared<AccountRecord>();
        record->Active = active;
        record->HasStartTime = start.has_value();
        record->StartTime = start.value_or(DateTime::MinValue());
        record->LeaderboardRewardClaimed = claimed;
        record->LeaderboardRandomSeed = 4242;
        record->Stats = std::make_shared<Stats>();
        record->Stats->PlayedGames = played;
        record->Stats->Points = played > 0 ? 5000 : 0;  // ahead of every bot
        return record;
    }
    // The age moves the account's timestamp back from now on the server clock. Timestamps decide
    // whether an answer may replace the cached account, so tests choose them with care.
    std::shared_ptr<GameAccountResponse> Account(std::shared_ptr<AccountRecord> record,
                                                 TimeSpan age = TimeSpan::Zero()) const {
        auto account = std::make_shared<GameAccountResponse>();
        account->Identifier = Me();
        account->Timestamp = ServerTime::UtcNow() - age;
        account->Onboarding = std::make_shared<::Message::Services::GameAccount::OnboardingData>();
        account->Onboarding->OnboardingChallenge = std::move(record);
        return account;
    }
    // The account, the document, the bot teams and the user's team.
    void Serve(std::shared_ptr<AccountRecord> record, bool startWhenViewed = false) {
        config.Answer<::Config::ChallengeConfig>(Answered(startWhenViewed));
        // The account is served under the user's own id. Serving another record doesn't change an
        // account that the user entry already caches; tests that serve again clear that cache
        // first.
        service.Route(ACCOUNT_PATH + Me(), test_kit::player_data::Answer(std::vector{Account(std::move(record))}));
        service.Route(BOTS_PATH, test_kit::player_data::Answer(leaderboards::onboarding_test::Bots(5)));
        auto team = std::make_shared<::Message::Services::Team::TeamResponse>();
        team->Identifier = Me();
        team->TeamName = "My Club";
        service.Route(test_kit::player_data::GetTeamPath({Me()}), test_kit::player_data::Answer(std::vector{team}));
    }

    // Goes through the user manager, so the tests and the entry share one user object, and what a
    // claim stores can be read back here.
    std::shared_ptr<user::UserData> MyUser() const { return user::UserManager::Users()->GetOrCreate(Me()); }
    std::shared_ptr<OnboardingChallengeData> Entry() {
        return network::cache::entry::MakeEntry<OnboardingChallengeData>(Onboarding(), MyUser());
    }
    std::shared_ptr<ChallengeTrackerResponse> TrackerOf(OnboardingChallengeData& entry) {
        auto read = entry.GetResponseAsync().Get();
        // A failed read is reported here but doesn't stop the test, so the result may be null;
        // callers assert on it before they dereference it.
        EXPECT_TRUE(read.first.IsSuccess()) << read.first.ToString();
        return read.second;
    }
};

TEST_F(OnboardingTest, TheStartTimeComesFromTheAccount) {
    const DateTime start = ServerTime::UtcNow() - TimeSpan::FromMinutes(20);
    const DateTime report = ServerTime::UtcNow() - TimeSpan::FromMinutes(5);
    // Makes sure the server clock and the local clock differ; if they were equal, code that used
    // the wrong one would still pass.
    ASSERT_NE(ServerTime::UtcNow(), clock.UtcNow());
    struct Case {
        const char* name;
        std::shared_ptr<AccountRecord> record;
        std::optional<DateTime> expected;  // none: now on the server clock
    };
    // Puts a report time on the record even where it must be ignored: a start time outranks it,
    // and before the first match it doesn't count.
    auto withReport = [&report](std::shared_ptr<AccountRecord> record) {
        record->LastMatchReportTime = report;
        return record;
    };
    // Missing statistics must be read as no match played, not dereferenced.
    auto withoutStats = Challenge(true, std::nullopt);
    withoutStats->Stats = nullptr;
    const std::vector<Case> cases = {
        {"hasstarttime", withReport(Challenge(true, start, 3)), start},
        {"no start time, no match", withReport(Challenge(true, std::nullopt)), std::nullopt},
        {"no start time, no statistics", withoutStats, std::nullopt},
        {"no start time after a match", withReport(Challenge(true, std::nullopt, 1)), report},
    };
    const auto config = Answered<::Config::ChallengeConfig>(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is checked at once and again 7 minutes later. A start taken from the account
        // must stay put, while one that falls back to now must move along with the clock.
        for (int minutes : {0, 7}) {
            clock.Advance(TimeSpan::FromMinutes(minutes));
            const DateTime got = OnboardingChallengeData::GetChallengeStartTimeServer(*c.record);
            EXPECT_EQ(got, c.expected.value_or(ServerTime::UtcNow()));
            // Before a start, the full duration stays ahead.
            EXPECT_EQ(OnboardingChallengeData::GetChallengeEndTimeServer(*config->OnboardingChallenge, got),
                      got + TimeSpan::FromMinutes(DURATION_MINUTES));
            // The history period follows the challenge's own duration, so it ends 60 + 30 = 90
            // minutes after the start.
            EXPECT_EQ(OnboardingChallengeData::GetHistoryEndTimeServer(*config->OnboardingChallenge, got),
                      got + TimeSpan::FromMinutes(DURATION_MINUTES + 30));
        }
    }
}

TEST_F(OnboardingTest, TheTrackerFinishesAtTheEndOfItsDurationOnTheServerClock) {
    auto& log = test_kit::logging::LogCapture::Instance();
    // The challenge began 10 minutes ago and lasts 60, which leaves 50 minutes until the end.
    const DateTime start = ServerTime::UtcNow() - TimeSpan::FromMinutes(10);
    const DateTime end = start + TimeSpan::FromMinutes(DURATION_MINUTES);
    Serve(Challenge(true, start));
    const auto entry = Entry();
    // Before the first fetch no end is known, so the entry reports the maximum date.
    EXPECT_EQ(entry->ExpirationTime().Ticks(), DateTime::MaxValue().Ticks());

    const auto open = TrackerOf(*entry);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->Identifier, Onboarding());
    EXPECT_EQ(open->Challenge->Identifier, Onboarding());
    EXPECT_EQ(open->Challenge->Type, Type::BLITZ);
    ASSERT_NE(open->Blitz, nullptr);
    EXPECT_EQ(open->Blitz->Leaderboard, Onboarding());
    EXPECT_EQ(*open->Blitz->FinalParticipants, (std::vector<std::optional<std::string>>{Me()}));
    EXPECT_EQ(open->Cup, nullptr);
    EXPECT_EQ(open->JoinableTime, start);
    EXPECT_EQ(open->CleanupTime, end);
    EXPECT_EQ(open->FinishTime, end);
    EXPECT_EQ(open->State, State::JOINABLE);
    test_kit::cache::DrainDefaultPool();  // the expiry is computed in the background
    EXPECT_EQ(entry->ExpirationTime(), end);
    EXPECT_EQ(entry->GetEndTime(Record()).Get(), std::make_pair(RequestStatus(RequestStatus::SUCCESS), end));

    // The board reads this entry.
    const auto board = entry->LeaderboardData();
    ASSERT_NE(board, nullptr);
    TakeEntriesOffAfterwards(board);
    EXPECT_EQ(board->ChallengeId(), Onboarding());
    EXPECT_TRUE(board->Active());
    EXPECT_EQ(board->ExpirationTime(), end);
    // The id passed here matches nothing, yet both the board and the entry return the document's
    // own rewards object.
    EXPECT_EQ(board->GetChallengeRewards()(Record(), "whatever"), rewards_);
    EXPECT_EQ(entry->GetChallengeRewards(Record(), "whatever"), rewards_);

    // Still open a moment before the end; then finished, for good.
    clock.Advance(TimeSpan::FromMinutes(DURATION_MINUTES - 10) - TimeSpan::FromSeconds(1));
    // 49 minutes and 59 seconds on, the read still gives the same cached object, not merely an
    // equal one.
    EXPECT_EQ(TrackerOf(*entry), open);
    // This second brings the clock exactly to the end, which already counts as finished: JOINABLE
    // holds only while now is before the end.
    clock.Advance(TimeSpan::FromSeconds(1));
    const auto finished = TrackerOf(*entry);
    ASSERT_NE(finished, open);
    EXPECT_EQ(finished->State, State::FINISHED);
    test_kit::cache::DrainDefaultPool();
    EXPECT_TRUE(log.AnyContains("Challenge " + Onboarding() + " tracker " + Onboarding() +
                                " cache won't expire since challenge has finished"));
    const auto finalBoard = entry->LeaderboardData();
    ASSERT_NE(finalBoard, nullptr);
    TakeEntriesOffAfterwards(finalBoard);
    EXPECT_NE(finalBoard, board);
    EXPECT_FALSE(finalBoard->Active());
    EXPECT_EQ(entry->ExpirationTime(), end);

    // Long after the end, the same tracker and board objects come back, so a finished challenge
    // isn't fetched or built again.
    clock.Advance(TimeSpan::FromDays(30));
    EXPECT_EQ(TrackerOf(*entry), finished);
    EXPECT_EQ(entry->LeaderboardData(), finalBoard);
    EXPECT_TRUE(entry->GetHasEnded().Get().second);
}

TEST_F(OnboardingTest, EachNewTrackerBringsANewBoard) {
    // With neither a start time nor a match, the start is now at each fetch, so a tracker built 3
    // minutes later ends 3 minutes later.
    Serve(Challenge(true, std::nullopt));
    const auto entry = Entry();
    const auto first = TrackerOf(*entry);
    const auto board = entry->LeaderboardData();
    ASSERT_NE(board, nullptr);
    TakeEntriesOffAfterwards(board);
    // Drops the cached tracker, so the next read has to build a new one, and a new board with it.
    entry->ClearCache();
    clock.Advance(TimeSpan::FromMinutes(3));
    const auto second = TrackerOf(*entry);
    ASSERT_NE(second, first);
    // Without a start time the end moved with now.
    EXPECT_EQ(second->FinishTime, ServerTime::UtcNow() + TimeSpan::FromMinutes(DURATION_MINUTES));
    const auto next = entry->LeaderboardData();
    ASSERT_NE(next, nullptr);
    TakeEntriesOffAfterwards(next);
    EXPECT_NE(next, board);
    test_kit::cache::DrainDefaultPool();
    EXPECT_EQ(next->ExpirationTime(), second->FinishTime);
}

TEST_F(OnboardingTest, FailuresOfTheAccountOrTheDocumentFailTheFetch) {
    // The account.
    config.Answer<::Config::ChallengeConfig>(Answered(false));
    service.Route(ACCOUNT_PATH + Me(), Reply{.status = 503});
    const auto entry = Entry();
    // A failed end time carries the account's status and the minimum date, so callers must check
    // the status before they use the time.
    const auto [endStatus, end] = entry->GetEndTime(Record()).Get();
    EXPECT_EQ(endStatus.Code(), RequestStatusCode::HttpServiceUnavailable);
    EXPECT_EQ(end, DateTime::MinValue());
    EXPECT_EQ(entry->GetChallengeType().Get().first.Code(), RequestStatusCode::HttpServiceUnavailable);
    EXPECT_EQ(entry->GetChallengeInfoDataContainerAsync({}).Get().first.Code(),
              RequestStatusCode::HttpServiceUnavailable);

    // The document.
    ::Config::ChallengeConfig::Clear();
    // Now the account can be read but the config service has no answer. The record passed to
    // GetEndTime holds a document, yet the call still fails, because the end comes from the
    // fetched tracker.
    config.Service().Reset();
    service.Route(ACCOUNT_PATH + Me(), test_kit::player_data::Answer(std::vector{Account(Challenge(true, std::nullopt))}));
    const auto other = network::cache::entry::MakeEntry<OnboardingChallengeData>(Id("other"), MyUser());
    const auto [status, time] = other->GetEndTime(Record()).Get();
    EXPECT_TRUE(status.IsFail());
    EXPECT_EQ(time, DateTime::MinValue());

    // No bracket, whatever the challenge.
    EXPECT_EQ(other->GetChallengeBracket(Record()).Get().first.Code(), RequestStatusCode::HttpBadRequest);
}

TEST_F(OnboardingTest, ClaimingTheReward) {
    // No route has been set at this point; without a user the claim ends before it needs any data.
    EXPECT_EQ(network::cache::entry::MakeEntry<OnboardingChallengeData>(Onboarding(), nullptr)
                  ->HasGivenRewards(Record())
                  .Get()
                  .Code(),
              RequestStatusCode::NotFound);

    struct Case {
        const char* name;
        std::shared_ptr<AccountRecord> record;
    };
    // The leaderboard service returns no rows, so it can't supply a place for the user who hasn't
    // played.
    service.Route(leaderboards::GET_LEADERBOARD_ENTRY_PATH,
                  test_kit::player_data::Answer(test_kit::records::LeaderboardRows{}));
    for (const Case& c : std::vector<Case>{{"claimed before", Challenge(true, std::nullopt, 2, true)},
                                           {"not on the board", Challenge(true, std::nullopt, 0)}}) {
        SCOPED_TRACE(c.name);
        Serve(c.record);
        ServeLeaderboardConfig();
        const auto entry = network::cache::entry::MakeEntry<OnboardingChallengeData>(Id(c.name), MyUser());
        EXPECT_EQ(entry->HasGivenRewards(Record()).Get(), RequestStatus::SUCCESS);
        EXPECT_EQ(Calls(CLAIM_PATH), 0u);
        if (const auto board = entry->LeaderboardData()) TakeEntriesOffAfterwards(board);
        // The cases share one user; without this the second would still read the first case's
        // account, already claimed, and never reach the check for a place on the board.
        MyUser()->ClearCache();
    }
}

TEST_F(OnboardingTest, TheClaimSendsThePlacementAndStoresTheAnswer) {
    Serve(Challenge(true, std::nullopt, 3));
    const auto entry = Entry();
    const auto user = MyUser();
    auto claimed = Account(Challenge(true, std::nullopt, 3, true));
    // One minute ahead makes this answer newer than the account already cached, which it must be
    // to replace it.
    claimed->Timestamp = ServerTime::UtcNow() + TimeSpan::FromMinutes(1);
    // The replies are used in order, one for each claim below: a newer account, a conflict, and an
    // account an hour old.
    service.Route(CLAIM_PATH, {test_kit::player_data::Answer(std::vector{claimed}), Reply{.status = 409},
                               test_kit::player_data::Answer(std::vector{Account(Challenge(true, std::nullopt, 3, true),
                                                                                 TimeSpan::FromHours(1))})});
    EXPECT_EQ(entry->HasGivenRewards(Record()).Get(), RequestStatus::SUCCESS);
    if (const auto board = entry->LeaderboardData()) TakeEntriesOffAfterwards(board);
    const auto bodies = Bodies(CLAIM_PATH);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_NE(bodies[0].find("\"id\":\"" + Me() + "\""), std::string::npos) << bodies[0];
    // The account's 5000 points beat every bot, so the placement sent is 1.
    EXPECT_NE(bodies[0].find("\"placement\":1"), std::string::npos) << bodies[0];
    const auto stored = user->GetOnboardingChallengeData().Get();
    ASSERT_NE(stored.second, nullptr);
    EXPECT_TRUE(stored.second->LeaderboardRewardClaimed);

    // A failed claim gives its status; an answer older than the cached
    // account is not stored.
    const auto unclaimed = Account(Challenge(true, std::nullopt, 3));
    // The unclaimed account takes the claimed one's timestamp, and an equal timestamp is accepted.
    // With the reward unclaimed again, the next two calls really send a claim.
    unclaimed->Timestamp = claimed->Timestamp;
    ASSERT_TRUE(user->TrySetCache(unclaimed));
    EXPECT_EQ(entry->HasGivenRewards(Record()).Get().Code(), RequestStatusCode::HttpConflict);
    // The claim itself succeeded, so the caller gets SUCCESS although the hour-old account is
    // dropped; the pointer check below shows that the cache kept its own.
    EXPECT_EQ(entry->HasGivenRewards(Record()).Get(), RequestStatus::SUCCESS);
    EXPECT_EQ(Calls(CLAIM_PATH), 3u);
    typename user::UserData::ResponsePtr held;
    ASSERT_TRUE(user->TryGetCachedResponse(held));
    EXPECT_EQ(held, unclaimed);
}

TEST_F(OnboardingTest, ViewingStartsTheClockOnlyWhenAsked) {
    const std::string start = START_PATH + Me();
    // Not asked by the document, or an inactive challenge: nothing is sent.
    for (const auto& [startWhenViewed, active] : std::vector<std::pair<bool, bool>>{{false, true}, {true, false}}) {
        Serve(Challenge(active, std::nullopt));
        const auto entry = Entry();
        EXPECT_EQ(entry->SetupForViewing(Record(startWhenViewed)).Get(), RequestStatus::SUCCESS);
        // The second view shows that the first left nothing behind that would make a later one
        // send.
        EXPECT_EQ(entry->SetupForViewing(Record(startWhenViewed)).Get(), RequestStatus::SUCCESS);
        EXPECT_EQ(Calls(start), 0u);
        MyUser()->ClearCache();
    }

    // Every view sends while the account holds no start time.
    Serve(Challenge(true, std::nullopt));
    const auto entry = Entry();
    // A failed start leaves the account without a start time, so the next view tries again and the
    // count reaches 2.
    service.Route(start, {Reply{.status = 503}, Reply{.status = 503}});
    EXPECT_EQ(entry->SetupForViewing(Record(true)).Get().Code(), RequestStatusCode::HttpServiceUnavailable);
    EXPECT_EQ(entry->SetupForViewing(Record(true)).Get().Code(), RequestStatusCode::HttpServiceUnavailable);
    EXPECT_EQ(Calls(start), 2u);

    auto started = Account(Challenge(true, ServerTime::UtcNow()));
    started->Timestamp = ServerTime::UtcNow() + TimeSpan::FromMinutes(1);
    service.Route(start, test_kit::player_data::Answer(std::vector{started}));
    EXPECT_TRUE(entry->SetupForViewing(Record(true)).Get().IsSuccess());
    EXPECT_EQ(Calls(start), 3u);
    EXPECT_TRUE(MyUser()->GetOnboardingChallengeData().Get().second->HasStartTime);
    // The stored account now has a start time, so this view succeeds without a request and the
    // count stays at 3.
    EXPECT_EQ(entry->SetupForViewing(Record(true)).Get(), RequestStatus::SUCCESS);
    EXPECT_EQ(Calls(start), 3u);
}

TEST_F(OnboardingTest, AnAnswerAfterALogoutIsNotStored) {
    Serve(Challenge(true, std::nullopt, 3));
    const auto entry = Entry();
    const auto user = MyUser();
    ASSERT_TRUE(user->GetOnboardingChallengeData().Get().first.IsSuccess());
    // One answer serves both paths: it is marked as claimed and has a start time. Being newer than
    // the cached account, it would be stored if the logout didn't prevent it.
    auto answer = Account(Challenge(true, ServerTime::UtcNow(), 3, true));
    answer->Timestamp = ServerTime::UtcNow() + TimeSpan::FromMinutes(1);
    Reply held = test_kit::player_data::Answer(std::vector{answer});
    // Holds the reply until Release, which leaves room to clear the caches while the call is still
    // in flight.
    held.hold = true;
    service.Route(CLAIM_PATH, held);
    service.Route(START_PATH + Me(), held);

    for (const std::string& path : {CLAIM_PATH, START_PATH + Me()}) {
        SCOPED_TRACE(path);
        // Fills the user's cache again, since the previous round cleared it; the call then starts
        // from an account that is unclaimed and has no start time.
        ASSERT_TRUE(user->GetOnboardingChallengeData().Get().first.IsSuccess());
        auto call = path == CLAIM_PATH ? entry->HasGivenRewards(Record()) : entry->SetupForViewing(Record(true));
        while (Calls(path) == 0) std::this_thread::yield();
        // The order matters: the request must have reached the service before the caches are
        // cleared, and the reply may go out only afterwards. Otherwise the answer wouldn't span
        // the logout.
        network::cache::registry::CacheManager::ClearAllCaches();
        service.Release();
        const RequestStatus status = call.Get();
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        typename user::UserData::ResponsePtr stored;
        // The call reports success, but the user's entry stays empty, so the old session's account
        // doesn't come back after the logout.
        EXPECT_FALSE(user->TryGetCachedResponse(stored));
        if (const auto board = entry->LeaderboardData()) TakeEntriesOffAfterwards(board);
    }
}

}  // namespace
}  // namespace client_data::challenge::trackers
