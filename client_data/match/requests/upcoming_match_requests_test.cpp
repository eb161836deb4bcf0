// The next-match, analysis and forced-start requests end to end: on the
// headless loop, through the request frame, against the loopback match,
// game-account and team services and the configuration double, the server
// clock three hours ahead of the device's.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/league/cache/league_cache_fixture.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/match/requests/match_requests.h"
#include "client_data/user/data/user_data_test_fixture.h"
#include "client_data/user/data/user_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/status/request_status_code.h"
#include "network/config/team/team_document.h"
#include "network/core/time/server_time.h"
#include "testing/client_data/frame_events.h"
#include "testing/client_data/headless_loop.h"
#include "testing/logging/log_capture.h"
#include "testing/match_data/match_makers.h"
#include "testing/match_data/match_service.h"
#include "testing/player_data/translation_map.h"

namespace client_data::match::requests::test {
namespace {

namespace md = test_kit::match_data;
namespace M = ::Message::Services::Match;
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

class UpcomingMatchRequestsTest : public league::test::LeagueCacheTest {
protected:
    void SetUp() override {
        LeagueCacheTest::SetUp();
        test_kit::player_data::ServeEmptyTranslationMap(service, config);
        ::Config::TeamConfig::Clear();
        auto team = std::make_shared<::Config::TeamConfigResponse>();
        team->MatchStreakLength = 5;
        config.Answer<::Config::TeamConfig>(team);
        callbacks::MyIdentifier::Set(Me());
    }
    void TearDown() override {
        test_kit::cache::DrainDefaultPool();
        test_kit::player_data::EmptyMap(cache::MatchManager::Matches());
        test_kit::player_data::EmptyMap(cache::MatchManager::UnfinishedMatches());
        test_kit::player_data::EmptyMap(cache::MatchManager::UnfinishedLeagueMatches());
        test_kit::player_data::EmptyMap(user::UserManager::Users());
        test_kit::player_data::ClearTranslationMap();
        ::Config::TeamConfig::Clear();
        LeagueCacheTest::TearDown();
    }

    std::string Me() const { return Id("me"); }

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
        FrameEventRecorder events;
        const auto deliver = [&] {
            for (const std::string& line : events.Deliver()) lines.push_back(line);
        };
        test_kit::client_data::CallbackRecorder<Args...> recorder;
        request(recorder.Callback());
        EXPECT_TRUE(loop.WaitUntil([&] {
            deliver();
            return recorder.Count() > 0;
        }));
        loop.Frame();
        deliver();
        const auto calls = recorder.Calls();
        EXPECT_EQ(calls.size(), 1u);
        return calls.empty() ? std::tuple<std::decay_t<Args>...>() : calls.front().arguments;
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

TEST_F(UpcomingMatchRequestsTest, MatchRecordFailsWithoutTheUserOrWithAFailedSummary) {
    struct Row {
        const char* name;
        std::string home;
        std::string away;
        int code;
    };
    const std::vector<Row> rows{
        {"the user plays neither side", Id("a"), Id("b"), 800},
        // Without a league tracker the opponent's summary answers 401.
        {"the opponent's summary fails", Me(), Id("rival"), 401},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test_kit::player_data::EmptyMap(cache::MatchManager::Matches());
        auto match = md::MatchRecord(Id("m"), MatchState::PLANNED, ServerNow(TimeSpan::FromHours(1)));
        md::SetSides(*match, row.home, row.away);
        match->Timestamp = ServerTime::UtcNow();
        cache::MatchManager::Matches()->AddOrRefreshData(match);
        const auto [status, record] = AnswerOf<RequestStatus, UpcomingMatchDataContainer>(
            loop, [this](R::UpcomingCallback cb) { R::RequestGetUpcomingMatchFromGUID(Id("m"), cb); });
        EXPECT_EQ(Code(status), row.code);
        EXPECT_FALSE(record.GUID().has_value());
        EXPECT_FALSE(record.OpponentTeamGUID().has_value());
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
