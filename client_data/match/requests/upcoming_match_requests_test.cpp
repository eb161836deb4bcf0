// The next-match, record, analysis and forced-start requests end to end: on
// the headless loop, through the request frame, against the loopback match,
// game-account, maker-account, team and league services and the
// configuration double, the server clock three hours ahead of the device's.
// The signed-in user "me" plays void league V1; its opponent "rival" a void
// league of its own with "me", "t3" and "t4".

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/account/cache/account_manager.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/league/cache/tracked_league_data.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/match/requests/match_requests.h"
#include "client_data/team/bots/bot_data_fixture.h"
#include "client_data/team/extensions/team_summaries.h"
#include "client_data/user/data/user_data_test_fixture.h"
#include "client_data/user/data/user_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/status/request_status_code.h"
#include "network/config/team/team_document.h"
#include "network/core/time/server_time.h"
#include "testing/client_data/frame_events.h"
#include "testing/client_data/request_answers.h"
#include "testing/client_data/headless_loop.h"
#include "testing/logging/log_capture.h"
#include "testing/match_data/match_makers.h"
#include "testing/match_data/match_service.h"
#include "testing/match_data/opponent_summary.h"
#include "testing/player_data/translation_map.h"

namespace client_data::match::requests::test {
namespace {

namespace md = test_kit::match_data;
namespace M = ::Message::Services::Match;
using ::Enum::Services::Match::MatchOutcome;
using ::Enum::Services::Match::MatchState;
using ::Enum::Services::Match::MatchType;
using network::cache::registry::CacheManager;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using records::AnalysisState;
using records::UpcomingMatchDataContainer;
using test_kit::client_data::AnswerOf;
using test_kit::client_data::FrameEventRecorder;
using test_kit::client_data::HeadlessLoop;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using R = MatchRequests;

const std::string START_ANALYSIS_PATH = "/api/match/startopponentanalysis";
const std::string FINISH_ANALYSIS_PATH = "/api/match/finishopponentanalysis";
const std::string CLAIM_ANALYSIS_PATH = "/api/match/claimopponentanalysis";

int Code(const RequestStatus& status) { return static_cast<int>(status.Code()); }

std::shared_ptr<M::AnalyzeOpponentProgress> Progress(DateTime start, DateTime end, bool claimed) {
    auto progress = std::make_shared<M::AnalyzeOpponentProgress>();
    progress->StartTime = start;
    progress->EndTime = end;
    progress->AnalysisClaimed = claimed;
    return progress;
}

class UpcomingMatchRequestsTest : public team::bots::test::BotDataTest {
protected:
    void SetUp() override {
        BotDataTest::SetUp();
        test_kit::player_data::ServeEmptyTranslationMap(service, config);
        ::Config::TeamConfig::Clear();
        auto team = std::make_shared<::Config::TeamConfigResponse>();
        team->MatchStreakLength = 5;
        team->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
        team->AverageSkill->BestPlayers = 11;
        config.Answer<::Config::TeamConfig>(team);
        // Three onboarding league matches; finishing an analysis early costs 7 coins an hour.
        documents.account->Onboarding = std::make_shared<::Config::OnboardingValues>();
        documents.account->Onboarding->LeagueMatches =
            std::make_shared<std::vector<std::shared_ptr<::Config::OnboardingLeagueMatchValues>>>();
        for (int i = 0; i < 3; ++i) {
            documents.account->Onboarding->LeagueMatches->push_back(
                std::make_shared<::Config::OnboardingLeagueMatchValues>());
        }
        ::Config::AccountConfig::Clear();
        config.Answer<::Config::AccountConfig>(::Config::AccountConfig::GetResponseFromValue(documents.account));
        auto match = std::make_shared<::Config::MatchConfigResponse>();
        match->MatchTiming = std::make_shared<::Config::MatchTimingValues>();
        match->MatchTiming->LeagueMainMatchDurationRealMinutesDefault = 10;
        match->AnalyseOpponent = std::make_shared<::Config::AnalyseOpponentValues>();
        match->AnalyseOpponent->AnalysisDurationMinutes = 600;
        match->AnalyseOpponent->FinishAnalysisCoinPerHourCost = 7;
        ::Config::MatchConfig::Clear();
        config.Answer<::Config::MatchConfig>(match);

        callbacks::MyIdentifier::Set(Me());
        for (const std::string& mate : {Id("t3"), Id("t4")}) StoreTeam(mate, "V1", 0, false);
        test_kit::match_data::ServeOpponent(service, Rival());
    }
    void TearDown() override {
        test_kit::cache::DrainDefaultPool();
        test_kit::player_data::EmptyMap(account::AccountManager::Accounts());
        test_kit::player_data::EmptyMap(cache::MatchManager::Matches());
        test_kit::player_data::EmptyMap(cache::MatchManager::UnfinishedMatches());
        test_kit::player_data::EmptyMap(cache::MatchManager::UnfinishedLeagueMatches());
        test_kit::player_data::EmptyMap(user::UserManager::Users());
        test_kit::player_data::ClearTranslationMap();
        ::Config::TeamConfig::Clear();
        LeagueCacheTest::TearDown();
    }

    std::string Me() const { return Id("me"); }

    test_kit::match_data::Opponent Rival() const {
        test_kit::match_data::Opponent rival;
        rival.id = Id("rival");
        rival.name = "Rival Rovers";
        rival.nationality = ::Enum::Services::Player::Nationality::WALES;
        rival.leagueId = "V1";
        rival.season = team::bots::test::SEASON;
        rival.leagueMates = {Me(), Id("t3"), Id("t4")};
        rival.roundStart = RoundStart(1);
        rival.streak = {MatchOutcome::WIN, MatchOutcome::LOSS, MatchOutcome::TIE};
        rival.trophies = 3;
        return rival;
    }

    // The user's game account held in its entry, its onboarding as given.
    void StoreUser(user::test::Progress progress) {
        auto account = user::test::Account(Me(), progress);
        account->Timestamp = ServerTime::UtcNow();
        user::UserManager::Users()->GetOrCreate(Me())->SetCache(account);
    }
    std::shared_ptr<M::MatchResponse> Match(const std::string& id, MatchType type, TimeSpan fromNow,
                                            bool home = true) {
        auto match = md::MatchRecord(Id(id), MatchState::PLANNED, ServerNow(fromNow), 15, type);
        md::SetSides(*match, home ? Me() : Id("rival"), home ? Id("rival") : Me());
        return match;
    }
    void CacheMatch(const std::shared_ptr<M::MatchResponse>& match) {
        match->Timestamp = ServerTime::UtcNow();
        cache::MatchManager::Matches()->AddOrRefreshData(match);
    }
    // The record of `match`, held in the match cache, as the match-id form answers it.
    UpcomingMatchDataContainer RecordOf(const std::shared_ptr<M::MatchResponse>& match) {
        CacheMatch(match);
        const auto [status, record] = AnswerOf<RequestStatus, UpcomingMatchDataContainer>(
            loop, [&](R::UpcomingCallback cb) { R::RequestGetUpcomingMatchFromGUID(match->Identifier, cb); });
        EXPECT_EQ(Code(status), 200);
        return record;
    }
    // The rival's figures read straight from their caches.
    std::int32_t RivalSkill() {
        const auto player = ::Config::PlayerConfig::Get().Get().second;
        const auto teamConfig = ::Config::TeamConfig::Get().Get().second;
        const auto [status, skill] = team::data::TeamManager::Teams()
                                         ->GetOrCreate(Id("rival"))
                                         ->GetAverageSkill(team::data::TeamData::SkillConfigs(player, teamConfig))
                                         .Get();
        EXPECT_TRUE(status.IsSuccess());
        return skill.AchievedSkill();
    }
    team::extensions::LeaderboardEntry RivalRow(bool placeDifference) {
        const auto [status, row] = league::TrackedVoidLeagueData::Map()
                                       ->GetOrCreate(league::VoidLeagueKey(Id("rival"), team::bots::test::SEASON))
                                       ->GetLeaderboardEntry(Id("rival"), placeDifference)
                                       .Get();
        EXPECT_TRUE(status.IsSuccess());
        return row;
    }
    std::shared_ptr<M::MatchResponse> Cached(const std::string& id) {
        std::shared_ptr<cache::MatchData> entry;
        if (!cache::MatchManager::Matches()->TryGet(Id(id), entry)) return nullptr;
        std::shared_ptr<M::MatchResponse> response;
        entry->TryUseCachedResponse([&](const auto& cached) { response = cached; });
        return response;
    }

    // AnswerOf, also collecting the tracking events the request raised.
    template <class... Args, class Request>
    std::tuple<std::decay_t<Args>...> AnswerWithEvents(Request request, std::vector<std::string>& lines) {
        return test_kit::client_data::AnswerWithEvents<Args...>(loop, std::move(request), lines);
    }

    HeadlessLoop loop;
};

// ---------------------------------------------------------------------------
// The next match.

TEST_F(UpcomingMatchRequestsTest, NextMatchByOnboardingKindsOfUnfinishedMatchesAndLeagueOnly) {
    using user::test::Progress;
    struct Row {
        const char* name;
        bool signedIn;
        Progress progress;
        std::vector<std::string> kinds;  // "L" league, "C" challenge, earliest first
        bool leagueOnly;
        int code;                     // of GetUpcomingMatch
        std::optional<std::string> match;
        int leagueCode;               // of RequestGetUpcomingLeagueMatchGUID
        std::optional<std::string> leagueMatch;
    };
    const std::vector<Row> rows{
        {"any kind, challenge first", true, Progress::Completed, {"C", "L"}, false, 200, "m0", 200, "m1"},
        {"league only", true, Progress::Completed, {"C", "L"}, true, 200, "m1", 200, "m1"},
        {"no match", true, Progress::Completed, {}, false, 704, std::nullopt, 704, std::nullopt},
        {"only challenges, league only", true, Progress::Completed, {"C"}, true, 704, std::nullopt, 704,
         std::nullopt},
        {"onboarding takes the first league match", true, Progress::Neither, {"C", "L"}, false, 708, "m1", 200, "m1"},
        {"onboarding without league match", true, Progress::Neither, {"C"}, false, 708, std::nullopt, 704,
         std::nullopt},
        {"signed out", false, Progress::Completed, {"L"}, false, 400, std::nullopt, 401, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test_kit::player_data::EmptyMap(cache::MatchManager::UnfinishedMatches());
        test_kit::player_data::EmptyMap(cache::MatchManager::UnfinishedLeagueMatches());
        md::MatchList matches;
        for (std::size_t i = 0; i < row.kinds.size(); ++i) {
            matches.push_back(Match("m" + std::to_string(i), row.kinds[i] == "L" ? MatchType::LEAGUE : MatchType::CHALLENGE,
                                    TimeSpan::FromHours(1.0 + static_cast<double>(i))));
        }
        md::ServeUnfinished(service, Me(), {matches, matches, matches, matches});
        StoreUser(row.progress);
        if (!row.signedIn) callbacks::MyIdentifier::Clear();
        const std::optional<std::string> expected = row.match ? std::optional(Id(*row.match)) : std::nullopt;
        const std::optional<std::string> expectedLeague =
            row.leagueMatch ? std::optional(Id(*row.leagueMatch)) : std::nullopt;

        auto looking = R::GetUpcomingMatch(row.leagueOnly);
        ASSERT_TRUE(loop.WaitUntil([&] { return looking.IsCompleted(); }));
        const auto [status, match] = looking.Get();
        EXPECT_EQ(Code(status), row.code);
        EXPECT_EQ(match ? match->Identifier : std::nullopt, expected);

        std::vector<std::string> guidLines;
        const auto [guidStatus, guid] = AnswerWithEvents<RequestStatus, R::Id>(
            [&](R::IdCallback cb) { R::RequestGetUpcomingMatchGUID(row.leagueOnly, cb); }, guidLines);
        // A look-up without a match fails with its code and no id.
        EXPECT_EQ(Code(guidStatus), row.code);
        EXPECT_EQ(guid, expected);
        std::vector<std::string> leagueLines;
        const auto [leagueStatus, leagueGuid] = AnswerWithEvents<RequestStatus, R::Id>(
            [](R::IdCallback cb) { R::RequestGetUpcomingLeagueMatchGUID(cb); }, leagueLines);
        EXPECT_EQ(Code(leagueStatus), row.leagueCode);
        EXPECT_EQ(leagueGuid, expectedLeague);
        // No tracker entry for the id form; one for the league id.
        EXPECT_THAT(guidLines, ::testing::IsEmpty());
        EXPECT_THAT(leagueLines, Contains("finished false"));

        if (!row.match) {
            // The record request fails before any record is built.
            const auto [recordStatus, record] = AnswerOf<RequestStatus, UpcomingMatchDataContainer>(
                loop, [&](R::UpcomingCallback cb) { R::RequestGetUpcomingMatch(row.leagueOnly, cb); });
            EXPECT_EQ(Code(recordStatus), row.code);
            EXPECT_FALSE(record.GUID().has_value());
        }
        callbacks::MyIdentifier::Set(Me());
    }
}

TEST_F(UpcomingMatchRequestsTest, MatchRecordOfAnIdNeedsTheIdAndAUser) {
    const auto [empty, none] = AnswerOf<RequestStatus, UpcomingMatchDataContainer>(
        loop, [](R::UpcomingCallback cb) { R::RequestGetUpcomingMatchFromGUID(std::string(), cb); });
    EXPECT_EQ(Code(empty), 704);
    callbacks::MyIdentifier::Clear();
    const auto [out, noRecord] = AnswerOf<RequestStatus, UpcomingMatchDataContainer>(
        loop, [this](R::UpcomingCallback cb) { R::RequestGetUpcomingMatchFromGUID(Id("m"), cb); });
    EXPECT_EQ(Code(out), 401);
    EXPECT_FALSE(noRecord.GUID().has_value());
}

TEST_F(UpcomingMatchRequestsTest, MatchRecordOfHomeAndAwayMatchesTakesEachFieldFromItsSource) {
    using ChallengeType = ::Enum::Services::Match::ChallengeType;
    struct Row {
        const char* name;
        MatchType type;
        bool home;
        std::optional<ChallengeType> challenge;  // the record's challenge block
        std::string leagueId;
        std::uint32_t round;
        bool clientControlled;
        MatchState state;
        bool qualification;
        int leagueRound;
        int leagueMaxRound;
        ChallengeType challengeType;
    };
    const std::vector<Row> rows{
        // A challenge's league block is not looked at.
        {"a cup challenge at home", MatchType::CHALLENGE, true, ChallengeType::CUP, "Q", 4, true,
         MatchState::READY_TO_START, false, 0, 0, ChallengeType::CUP},
        {"a bracket challenge away", MatchType::CHALLENGE, false, ChallengeType::BRACKET, "V1", 4, false,
         MatchState::PLANNED, false, 0, 0, ChallengeType::BRACKET},
        // As many rounds as onboarding league matches, not the season's 10.
        {"a qualification match away", MatchType::LEAGUE, false, std::nullopt, "Q", 2, false, MatchState::PLANNED,
         true, 2, 3, ChallengeType::BLITZ},
        {"a league match at home", MatchType::LEAGUE, true, std::nullopt, "V1", 4, true, MatchState::STARTED, false,
         4, 10, ChallengeType::BLITZ},
    };
    const auto rival = test_kit::match_data::OpponentRecord(Rival());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test_kit::player_data::EmptyMap(cache::MatchManager::Matches());
        auto match = md::MatchRecord(Id("m"), row.state, ServerNow(TimeSpan::FromHours(2)), 15, row.type);
        md::SetSides(*match, row.home ? Me() : Id("rival"), row.home ? Id("rival") : Me());
        match->League = md::LeagueRound(row.round, row.leagueId);
        match->Special = md::Special(row.clientControlled, false);
        if (row.challenge) {
            match->Challenge = std::make_shared<M::ChallengeData>();
            match->Challenge->Challenge = std::make_shared<M::Challenge>();
            match->Challenge->Challenge->Type = *row.challenge;
        }
        const auto record = RecordOf(match);

        EXPECT_EQ(record.GUID(), Id("m"));
        EXPECT_EQ(record.StartTime(), match->StartTime - SERVER_OFFSET) << "on the device clock, not padded";
        EXPECT_EQ(record.IsHomeMatch(), row.home);
        EXPECT_EQ(record.MatchType(), row.type);
        EXPECT_EQ(record.ClientControlledStart(), row.clientControlled);
        EXPECT_EQ(record.IsQualification(), row.qualification);
        EXPECT_EQ(record.LeagueRound(), row.leagueRound);
        EXPECT_EQ(record.LeagueMaxRound(), row.leagueMaxRound);
        EXPECT_EQ(record.ChallengeType(), row.challengeType);
        EXPECT_EQ(record.MatchState(), row.state);

        // The opponent: its summary, streak, trophies, emblem, account and league row.
        EXPECT_EQ(record.OpponentTeamGUID(), Id("rival"));
        EXPECT_EQ(record.OpponentTeamName(), "Rival Rovers");
        EXPECT_EQ(record.OpponentNationality(), ::Enum::Services::Player::Nationality::WALES);
        EXPECT_EQ(record.OpponentJersey(), team::containers::TeamJerseyDataContainer(rival->Jersey));
        EXPECT_EQ(record.OpponentEmblem(),
                  team::containers::TeamEmblemDataContainer(static_cast<::Enum::Services::Team::EmblemShape>(3),
                                                            static_cast<::Enum::Services::Team::EmblemSymbol>(4),
                                                            "#aa0000", "#00bb00"));
        EXPECT_EQ(record.OpponentAverageSkill(), RivalSkill());
        EXPECT_THAT(record.OpponentLastFiveMatches(),
                    ElementsAre(MatchOutcome::WIN, MatchOutcome::LOSS, MatchOutcome::TIE));
        EXPECT_EQ(record.OpponentTrophies(), 3);
        EXPECT_EQ(record.OpponentLeague().GUID(), "V1");
        EXPECT_EQ(record.OpponentManagerName(), "A. Smith");
        const auto row0 = RivalRow(false);
        const auto placed = RivalRow(true);
        ASSERT_NE(row0, nullptr);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(record.OpponentRankingPoints(), row0->Points);
        EXPECT_EQ(record.OpponentLeaguePosition(), placed->Placement());
    }
}

TEST_F(UpcomingMatchRequestsTest, ManagerNameThatCannotBeReadIsEmpty) {
    struct Row {
        const char* name;
        Reply account;
    };
    auto unnamed = std::make_shared<::Message::Services::VKDAccount::VKDAccountResponse>();
    unnamed->Identifier = "maker-rival";
    unnamed->FirstName = "";
    unnamed->LastName = "smith";
    unnamed->Timestamp = ServerTime::UtcNow();
    const std::vector<Row> rows{
        {"the account cannot be read", Reply{.status = 503}},
        {"the account has no first name", test_kit::player_data::Answer(std::vector{unnamed})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test_kit::player_data::EmptyMap(account::AccountManager::Accounts());
        test_kit::player_data::EmptyMap(cache::MatchManager::Matches());
        service.Route(test_kit::match_data::GET_MAKER_ACCOUNT_OF_GAME_ACCOUNT_PATH + Id("rival"), row.account);
        const auto [status, record] = AnswerOf<RequestStatus, UpcomingMatchDataContainer>(loop, [&](R::UpcomingCallback cb) {
            CacheMatch(Match("m", MatchType::LEAGUE, TimeSpan::FromHours(1)));
            R::RequestGetUpcomingMatchFromGUID(Id("m"), cb);
        });
        EXPECT_EQ(Code(status), 200);
        EXPECT_EQ(record.OpponentManagerName(), "");
        EXPECT_EQ(record.OpponentTeamName(), "Rival Rovers");
    }
}

TEST_F(UpcomingMatchRequestsTest, MatchRecordFailsWithoutTheUserOrWithAFailedSummary) {
    struct Row {
        const char* name;
        std::string home;
        std::string away;
        std::function<void()> breaking;
        int code;
    };
    const std::vector<Row> rows{
        {"the user plays neither side", Id("a"), Id("b"), [] {}, 800},
        {"the opponent's record cannot be read", Id("rival"), Me(),
         [this] { service.Route(test_kit::player_data::GetTeamPath({Id("rival")}), Reply{.status = 503}); }, 503},
        // Last: the tracker stays gone.
        {"the opponent's summary without a league tracker", Me(), Id("rival"),
         [] { league::LeagueTrackerCurrentData::CurrentLeague(nullptr); }, 401},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.breaking();
        test_kit::player_data::EmptyMap(cache::MatchManager::Matches());
        auto match = md::MatchRecord(Id("m"), MatchState::PLANNED, ServerNow(TimeSpan::FromHours(1)));
        md::SetSides(*match, row.home, row.away);
        CacheMatch(match);
        const auto [status, record] = AnswerOf<RequestStatus, UpcomingMatchDataContainer>(
            loop, [this](R::UpcomingCallback cb) { R::RequestGetUpcomingMatchFromGUID(Id("m"), cb); });
        EXPECT_EQ(Code(status), row.code);
        EXPECT_FALSE(record.GUID().has_value());
        EXPECT_FALSE(record.OpponentTeamGUID().has_value());
        EXPECT_FALSE(record.OpponentTeamName().has_value());
    }
}

// ---------------------------------------------------------------------------
// The analysis state, on the server clock.

TEST_F(UpcomingMatchRequestsTest, AnalysisStateOfEachKindOfProgress) {
    const DateTime now = ServerNow();
    struct Row {
        const char* name;
        std::shared_ptr<M::AnalyzeOpponentProgress> progress;
        AnalysisState state;
    };
    // The ended ones ended an hour ago on the server clock, still ahead on the device's.
    const std::vector<Row> rows{
        {"none", nullptr, AnalysisState::NOT_STARTED},
        {"ended, claimed", Progress(now - TimeSpan::FromHours(2), now - TimeSpan::FromHours(1), true),
         AnalysisState::CLAIMED},
        {"ended, unclaimed", Progress(now - TimeSpan::FromHours(2), now - TimeSpan::FromHours(1), false),
         AnalysisState::CLAIMABLE},
        {"running", Progress(now - TimeSpan::FromHours(2), now + TimeSpan::FromMinutes(1), false),
         AnalysisState::IN_PROGRESS},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        M::TeamInfo side;
        side.Identifier = Me();
        side.OpponentAnalysisProgress = row.progress;
        EXPECT_EQ(R::EstablishAnalysisState(&side), row.state);
    }
    EXPECT_EQ(R::EstablishAnalysisState(nullptr), AnalysisState::NOT_STARTED);
}

TEST_F(UpcomingMatchRequestsTest, RecordCarriesBothAnalysisStatesAndThePriceOfTheUsersRunningAnalysis) {
    const DateTime now = ServerNow();
    // The ended ones ended an hour ago on the server clock, still ahead on the device's; the running
    // one ends in 5 h 30 min on the server clock (8 h 30 min on the device's).
    const auto ended = [now](bool claimed) {
        return Progress(now - TimeSpan::FromHours(3), now - TimeSpan::FromHours(1), claimed);
    };
    const auto running = Progress(now - TimeSpan::FromHours(1), now + TimeSpan::FromMinutes(330), false);
    struct Row {
        const char* name;
        std::shared_ptr<M::AnalyzeOpponentProgress> mine;
        std::shared_ptr<M::AnalyzeOpponentProgress> theirs;
        AnalysisState myState;
        AnalysisState theirState;
        std::uint32_t price;
    };
    const std::vector<Row> rows{
        {"none", nullptr, ended(false), AnalysisState::NOT_STARTED, AnalysisState::CLAIMABLE, 0},
        {"ended and claimed", ended(true), running, AnalysisState::CLAIMED, AnalysisState::IN_PROGRESS, 0},
        {"ended and unclaimed", ended(false), nullptr, AnalysisState::CLAIMABLE, AnalysisState::NOT_STARTED, 0},
        // 7 coins for each of the 5 whole hours left.
        {"running", running, ended(true), AnalysisState::IN_PROGRESS, AnalysisState::CLAIMED, 35},
    };
    for (const bool home : {true, false}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (home ? ", at home" : ", away"));
            test_kit::player_data::EmptyMap(cache::MatchManager::Matches());
            auto match = Match("m", MatchType::LEAGUE, TimeSpan::FromHours(1), home);
            (home ? match->TeamHome : match->TeamAway)->OpponentAnalysisProgress = row.mine;
            (home ? match->TeamAway : match->TeamHome)->OpponentAnalysisProgress = row.theirs;
            const auto analysis = RecordOf(match).AnalyzeOpponentDataContainer();
            EXPECT_EQ(analysis.AnalysisState(), row.myState);
            EXPECT_EQ(analysis.OpponentAnalysisState(), row.theirState);
            EXPECT_EQ(analysis.CurrentAnalysisFinishCoinCost(), row.price);
            // Without progress, both times are the server's now.
            EXPECT_EQ(analysis.OpponentAnalysisStart(), row.mine ? row.mine->StartTime : now);
            EXPECT_EQ(analysis.OpponentAnalysisEnd(), row.mine ? row.mine->EndTime : now);
            EXPECT_EQ(analysis.OpponentAnalysisFinished(), row.mine && row.mine->AnalysisClaimed);
        }
    }
}

// ---------------------------------------------------------------------------
// The next match's record and the forced start.

TEST_F(UpcomingMatchRequestsTest, NextMatchRecordIsTheEarliestMatchsAlsoDuringTheOnboarding) {
    using user::test::Progress;
    struct Row {
        const char* name;
        Progress progress;
        bool leagueOnly;
        std::string expected;
    };
    const std::vector<Row> rows{
        {"any kind", Progress::Completed, false, "c0"},
        {"league only", Progress::Completed, true, "l1"},
        // The onboarding's first league match, reported as a success.
        {"onboarding", Progress::Neither, false, "l1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test_kit::player_data::EmptyMap(cache::MatchManager::Matches());
        test_kit::player_data::EmptyMap(cache::MatchManager::UnfinishedMatches());
        test_kit::player_data::EmptyMap(cache::MatchManager::UnfinishedLeagueMatches());
        const md::MatchList matches{Match("c0", MatchType::CHALLENGE, TimeSpan::FromHours(1), false),
                                    Match("l1", MatchType::LEAGUE, TimeSpan::FromHours(2))};
        md::ServeUnfinished(service, Me(), {matches, matches, matches, matches});
        StoreUser(row.progress);
        const auto [status, record] = AnswerOf<RequestStatus, UpcomingMatchDataContainer>(
            loop, [&](R::UpcomingCallback cb) { R::RequestGetUpcomingMatch(row.leagueOnly, cb); });
        EXPECT_EQ(Code(status), 200);
        EXPECT_EQ(record.GUID(), Id(row.expected));
        EXPECT_EQ(record.OpponentTeamGUID(), Id("rival"));
        EXPECT_EQ(record.OpponentManagerName(), "A. Smith");
        EXPECT_EQ(record.IsHomeMatch(), row.expected == "l1");
    }
}

TEST_F(UpcomingMatchRequestsTest, ForcedStartReportsTheStartedMatchsRecord) {
    CacheMatch(Match("m", MatchType::LEAGUE, TimeSpan::FromHours(1)));
    auto started = Match("m", MatchType::LEAGUE, TimeSpan::FromMinutes(1));
    started->State = MatchState::STARTED;
    started->Special = md::Special(true, false);
    started->Timestamp = ServerTime::UtcNow() + TimeSpan::FromSeconds(1);
    service.Route(md::ForceStartMatchPath(Id("m")), md::ForceStartAnswer(started));
    const std::size_t userReads = Calls(user::test::kGetAccount + Me());

    const auto [status, record] = AnswerOf<RequestStatus, UpcomingMatchDataContainer>(
        loop, [this](R::UpcomingCallback cb) { R::RequestForceStartMatch(Id("m"), cb); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(record.GUID(), Id("m"));
    EXPECT_EQ(record.MatchState(), MatchState::STARTED);
    EXPECT_EQ(record.StartTime(), started->StartTime - SERVER_OFFSET);
    EXPECT_TRUE(record.ClientControlledStart());
    EXPECT_EQ(record.OpponentTeamName(), "Rival Rovers");
    EXPECT_EQ(Cached("m")->State, MatchState::STARTED) << "the started match is stored";
    EXPECT_EQ(Calls(user::test::kGetAccount + Me()), userReads) << "no user refresh after a start";
}

// ---------------------------------------------------------------------------
// The opponent analysis.

TEST_F(UpcomingMatchRequestsTest, OpponentAnalysisStoresTheAnsweredRecord) {
    struct Row {
        const char* name;
        std::string path;
        std::function<void(R::Id, R::StatusCallback)> request;
    };
    const std::vector<Row> rows{
        {"start", START_ANALYSIS_PATH, R::RequestStartOpponentAnalysis},
        {"finish", FINISH_ANALYSIS_PATH, R::RequestFinishOpponentAnalysis},
        {"claim", CLAIM_ANALYSIS_PATH, R::RequestClaimOpponentAnalysis},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test_kit::player_data::EmptyMap(cache::MatchManager::Matches());
        const auto before = Match("m", MatchType::LEAGUE, TimeSpan::FromHours(1));
        before->Timestamp = ServerTime::UtcNow();
        cache::MatchManager::Matches()->AddOrRefreshData(before);

        // Signed out: 401 at once, nothing sent.
        callbacks::MyIdentifier::Clear();
        const std::size_t sentBefore = service.RequestCount();
        const auto [out] = AnswerOf<RequestStatus>(loop, [&](R::StatusCallback cb) { row.request(Id("m"), cb); });
        EXPECT_EQ(Code(out), 401);
        EXPECT_EQ(service.RequestCount(), sentBefore);
        callbacks::MyIdentifier::Set(Me());

        // A failure leaves the cached record.
        service.Route(row.path, Reply{.status = 503});
        const auto [failed] = AnswerOf<RequestStatus>(loop, [&](R::StatusCallback cb) { row.request(Id("m"), cb); });
        EXPECT_EQ(Code(failed), 503);
        EXPECT_EQ(Cached("m"), before);

        // A success replaces it with the answered one.
        auto after = Match("m", MatchType::LEAGUE, TimeSpan::FromHours(1));
        after->TeamHome->OpponentAnalysisProgress = Progress(ServerNow(), ServerNow(TimeSpan::FromHours(2)), false);
        after->Timestamp = ServerTime::UtcNow() + TimeSpan::FromSeconds(1);
        service.Route(row.path, md::MatchesAnswer({after}));
        const auto [status] = AnswerOf<RequestStatus>(loop, [&](R::StatusCallback cb) { row.request(Id("m"), cb); });
        EXPECT_EQ(Code(status), 200);
        const auto stored = Cached("m");
        ASSERT_NE(stored, nullptr);
        ASSERT_NE(stored->TeamHome->OpponentAnalysisProgress, nullptr);
        EXPECT_EQ(stored->TeamHome->OpponentAnalysisProgress->EndTime, ServerNow(TimeSpan::FromHours(2)));

        const auto bodies = Bodies(row.path);
        ASSERT_FALSE(bodies.empty());
        EXPECT_THAT(bodies.back(), HasSubstr("\"myteamid\":\"" + Me() + "\""));
        EXPECT_THAT(bodies.back(), HasSubstr("\"matchid\":\"" + Id("m") + "\""));
    }
}

TEST_F(UpcomingMatchRequestsTest, AnalysisAnswerAfterALogoutIsNotStored) {
    auto answer = Match("m", MatchType::LEAGUE, TimeSpan::FromHours(1));
    answer->Timestamp = ServerTime::UtcNow();
    Reply held = md::MatchesAnswer({answer});
    held.hold = true;
    service.Route(START_ANALYSIS_PATH, held);
    test_kit::client_data::CallbackRecorder<RequestStatus> recorder;
    R::RequestStartOpponentAnalysis(Id("m"), recorder.Callback());
    ASSERT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 1; }));
    CacheManager::ClearAllCaches();
    const auto entriesAfterLogout = cache::MatchManager::Matches()->GetAll().size();
    service.Release();
    ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
    EXPECT_EQ(Code(std::get<0>(recorder.Calls().front().arguments)), 200);
    EXPECT_EQ(cache::MatchManager::Matches()->GetAll().size(), entriesAfterLogout);
    EXPECT_EQ(Cached("m"), nullptr);
}

// ---------------------------------------------------------------------------
// The forced start.

TEST_F(UpcomingMatchRequestsTest, RefusedForcedStartLogsAndRefreshesTheUser) {
    for (const bool cachedUser : {true, false}) {
        SCOPED_TRACE(cachedUser ? "cached user" : "no cached user");
        test_kit::player_data::EmptyMap(user::UserManager::Users());
        if (cachedUser) StoreUser(user::test::Progress::Neither);
        service.Route(user::test::kGetAccount + Me(),
                      test_kit::player_data::Answer(std::vector{user::test::Account(Me())}));
        service.Route(md::ForceStartMatchPath(Id("m")), Reply{.status = 409});
        const std::size_t userReads = Calls(user::test::kGetAccount + Me());
        LogCapture::Instance().Clear();

        const auto [status, record] = AnswerOf<RequestStatus, UpcomingMatchDataContainer>(
            loop, [this](R::UpcomingCallback cb) { R::RequestForceStartMatch(Id("m"), cb); });
        EXPECT_EQ(Code(status), 409);
        EXPECT_FALSE(record.GUID().has_value());
        ASSERT_TRUE(loop.WaitUntil([&] { return Calls(user::test::kGetAccount + Me()) > userReads; }));

        std::vector<std::string> lines;
        for (const std::string& line : LogCapture::Instance().All()) {
            if (line.find("force start") != std::string::npos || line.find("LM ") == 0 ||
                line.find("My user has no cache") != std::string::npos) {
                lines.push_back(line);
            }
        }
        const std::string first = "DEBUG: Couldn't force start match " + Id("m") + ", refreshing user cache";
        if (cachedUser) {
            EXPECT_THAT(lines, ElementsAre(HasSubstr(first), HasSubstr("LM 1 has match match-bot1")));
        } else {
            EXPECT_THAT(lines, ElementsAre(HasSubstr(first), HasSubstr("My user has no cache")));
        }
    }
}

}  // namespace
}  // namespace client_data::match::requests::test
