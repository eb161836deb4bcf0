#pragma once
// The fixture of the next-match, record, analysis and forced-start request
// tests: the signed-in user "me" in void league V1, its opponent "rival" in a
// void league of its own with "me", "t3" and "t4", the team, account and match
// documents served; the server clock three hours ahead of the device's.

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

inline const std::string START_ANALYSIS_PATH = "/api/match/startopponentanalysis";
inline const std::string FINISH_ANALYSIS_PATH = "/api/match/finishopponentanalysis";
inline const std::string CLAIM_ANALYSIS_PATH = "/api/match/claimopponentanalysis";

inline int Code(const RequestStatus& status) { return static_cast<int>(status.Code()); }

inline std::shared_ptr<M::AnalyzeOpponentProgress> Progress(DateTime start, DateTime end, bool claimed) {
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

}  // namespace client_data::match::requests::test
