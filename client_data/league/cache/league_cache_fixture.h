#pragma once
// The fixture of the league cache tests, over the team record fixture's
// loopback services, manual clock (the server clock three hours ahead) and
// configuration double: the match documents that give a league match 11 to
// 20 minutes, the league, player and account documents of the table, the
// league match-maker routes, stores through the league maps, and a clean
// slate afterwards (maps emptied, the season summaries' included, listings
// ended, no current tracker, nobody signed in).

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/league/cache/league_tracker_data.h"
#include "client_data/league/cache/season_summary_data.h"
#include "client_data/league/cache/tracked_league_data.h"
#include "client_data/match/finish/match_finish_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/config/league/league_document.h"
#include "network/config/match/match_document.h"
#include "network/config/match/simulator_shared_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "testing/cache/fake_data_expiration_source.h"
#include "testing/cache/pool_drain.h"
#include "testing/client_data/request_answers.h"
#include "testing/league/league_makers.h"
#include "testing/league/tracked_league_makers.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/service_texts.h"

namespace client_data::league::test {

namespace kit = test_kit::league;
namespace Team = ::Message::Services::Team;
using network::cache::entry::MakeEntry;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using test_kit::client_data::AnswerOf;
using test_kit::client_data::CallbackRecorder;
using test_kit::client_data::CallerOf;
using test_kit::client_data::Code;
using test_kit::client_data::HeadlessLoop;
using test_kit::http::Reply;

inline const std::string GROUP_LEAGUE_PATH = "/api/leaguematchmaker/gettrackedgroupleague";
inline const std::string VOID_LEAGUE_PATH = "/api/leaguematchmaker/gettrackedvoidleague";
inline const std::string TRACKER_PATH = "/api/leaguematchmaker/getcurrentleaguetracker";

// Empties both season summary maps; their entries leave the signed-in id
// and match-finish lists first, so none follows a later test's user.
inline void ForgetSeasonSummaries() {
    auto& ids = callbacks::MyIdentifier::ListenerManager::Instance();
    auto& finishes = match::finish::MatchFinishManager::Instance();
    for (const auto& entry : SeasonSummaryManager::SeasonSummaries()->GetAll()) {
        ids.RemoveListener(entry);
        finishes.RemoveListener(entry);
    }
    test_kit::player_data::EmptyMap(SeasonSummaryManager::SeasonSummaryHistories());
    test_kit::player_data::EmptyMap(SeasonSummaryManager::SeasonSummaries());
}

class LeagueCacheTest : public test_kit::player_data::CachedDataTest {
protected:
    // The shortest and the longest league match of the served documents.
    static inline const TimeSpan SHORTEST = TimeSpan::FromMinutes(11);
    static inline const TimeSpan LONGEST = TimeSpan::FromMinutes(20);

    void SetUp() override {
        CachedDataTest::SetUp();
        ::Config::SimulatorSharedConfig::Clear();
        ::Config::MatchConfig::Clear();
        ::Config::PlayerConfig::Clear();
        ::Config::AccountConfig::Clear();
        ServeMatchDocuments();
        ServeTableDocuments();
    }
    void TearDown() override {
        test_kit::cache::DrainDefaultPool();
        auto& finishes = match::finish::MatchFinishManager::Instance();
        for (const auto& entry : TrackedGroupLeagueData::Map()->GetAll()) finishes.RemoveListener(entry);
        for (const auto& entry : TrackedVoidLeagueData::Map()->GetAll()) finishes.RemoveListener(entry);
        test_kit::player_data::EmptyMap(TrackedGroupLeagueData::Map());
        test_kit::player_data::EmptyMap(TrackedVoidLeagueData::Map());
        ForgetSeasonSummaries();
        LeagueTrackerCurrentData::CurrentLeague(nullptr);
        callbacks::MyIdentifier::Clear();
        ::Config::SimulatorSharedConfig::Clear();
        ::Config::MatchConfig::Clear();
        ::Config::PlayerConfig::Clear();
        ::Config::AccountConfig::Clear();
        CachedDataTest::TearDown();
    }

    // Set-up 60 s, main match 10 min, overtime half of it, penalties 4 min.
    void ServeMatchDocuments() {
        auto simulator = std::make_shared<::Config::SimulatorSharedConfigResponse>();
        simulator->ExpectedTime = std::make_shared<::Config::ExpectedTimes>();
        simulator->ExpectedTime->MainMatchSetupRealSecondsApprox = 60;
        simulator->ExpectedTime->AdditionalTimeTimeScale = 1;
        simulator->ExpectedTime->OvertimeHalfLengthFactor = 0.5;
        simulator->ExpectedTime->PenaltyKicksFairTimeRealMinutes = 4;
        config.Answer<::Config::SimulatorSharedConfig>(simulator);
        auto match = std::make_shared<::Config::MatchConfigResponse>();
        match->MatchTiming = std::make_shared<::Config::MatchTimingValues>();
        match->MatchTiming->LeagueMainMatchDurationRealMinutesDefault = 10;
        config.Answer<::Config::MatchConfig>(match);
    }
    MatchConfigs MatchDocuments() {
        auto [status, documents] = network::core::requests::RequestFactory::Swizzle::Create(
                                       ::Config::SimulatorSharedConfig::Request(), ::Config::MatchConfig::Request())
                                       .Get();
        EXPECT_TRUE(status.IsSuccess());
        return documents;
    }
    void ServeTableDocuments() {
        config.Answer<::Config::LeagueConfig>(::Config::LeagueConfig::GetResponseFromValue(documents.league));
        config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(documents.player));
        config.Answer<::Config::AccountConfig>(::Config::AccountConfig::GetResponseFromValue(documents.account));
    }
    // Serves the league document anew from the next read on.
    void ServeLeagueDocument() {
        ::Config::LeagueConfig::Clear();
        config.Answer<::Config::LeagueConfig>(::Config::LeagueConfig::GetResponseFromValue(documents.league));
    }
    LeagueConfigRecord LeagueDocument() {
        auto [status, league] = ::Config::LeagueConfig::Get().Get();
        EXPECT_TRUE(status.IsSuccess());
        return LeagueConfigRecord(league);
    }

    // The league match-maker answers.
    template <class T>
    void ServeLeagues(const std::string& path, const std::vector<std::shared_ptr<T>>& leagues) {
        service.Route(path, test_kit::player_data::Answer(leagues));
    }
    void ServeTracker(const std::shared_ptr<LMM::LeagueTrackerResponse>& tracker) {
        service.Route(TRACKER_PATH, test_kit::player_data::Answer(std::vector{tracker}));
    }
    void ServeTeams(const std::vector<std::shared_ptr<::Message::Services::Team::TeamResponse>>& teams) {
        std::vector<std::string> ids;
        for (const auto& team : teams) ids.push_back(*team->Identifier);
        service.Route(test_kit::player_data::GetTeamPath(ids), test_kit::player_data::Answer(teams));
    }

    // A schedule of users `ids` (bots as given), the signed-in user among
    // them when its id is.
    test_kit::league::Schedule Users(const std::vector<std::pair<std::string, bool>>& ids) const {
        test_kit::league::Schedule schedule;
        for (const auto& [name, bot] : ids) schedule.users.push_back(test_kit::league::LeagueUser(Id(name), bot));
        return schedule;
    }

    // Stores the record of team `id` playing `leagueId` in `season`, its
    // league data shaped further by `edit`.
    void StoreTeamIn(const std::string& id, const std::string& leagueId, std::uint32_t season, bool bot = false,
                     const std::function<void(Team::TeamLeagueData&)>& edit = {}) {
        auto team = test_kit::player_data::Team(id, id + " FC");
        team->League = std::make_shared<Team::TeamLeagueData>();
        team->League->CurrentId = leagueId;
        team->League->CurrentSeason = season;
        if (edit) edit(*team->League);
        if (bot) team->Bot = std::make_shared<Team::BotTeamData>();
        team->Timestamp = network::core::time::ServerTime::UtcNow();
        team::data::TeamManager::Teams()->GetOrCreate(id)->SetCache(team);
    }

    // Serves the league document (a 503 for it with `failDocument`) and the
    // expiry of `record` (`configuredMinutes`, none: nothing configured).
    void ServeExpiry(const std::string& record, std::optional<double> configuredMinutes, bool failDocument) {
        ::Config::LeagueConfig::Clear();
        if (failDocument) {
            config.Reply<::Config::LeagueConfig>(Reply{.status = 503});
        } else {
            config.Answer<::Config::LeagueConfig>(::Config::LeagueConfig::GetResponseFromValue(documents.league));
        }
        expirations.SetDefault(configuredMinutes
                                   ? test_kit::cache::FakeDataExpirationSource::Success({{record, *configuredMinutes}})
                                   : test_kit::cache::FakeDataExpirationSource::Success({}));
    }
    // Checks that what `read` fetches (it answers the service's calls so far,
    // `before` of them before it) holds for `holds`, none: for good. The
    // first read fetches; the second waits for the validity, which may read
    // the league document.
    void ExpectHolds(const std::function<std::size_t()>& read, std::size_t before, std::optional<TimeSpan> holds) {
        ASSERT_EQ(read() - before, 1u);
        EXPECT_EQ(read() - before, 1u);
        const TimeSpan lasts = holds.value_or(TimeSpan::FromDays(400));
        clock.Advance(lasts - TimeSpan::FromSeconds(1));
        EXPECT_EQ(read() - before, 1u) << "still valid a second before";
        clock.Advance(TimeSpan::FromSeconds(1));
        EXPECT_EQ(read() - before, holds ? 2u : 1u);
    }

    // The server clock now plus `offset`.
    static DateTime ServerNow(TimeSpan offset = TimeSpan::Zero()) {
        return network::core::time::ServerTime::UtcNow() + offset;
    }

    test_kit::league::LeagueDocuments documents;
};

}  // namespace client_data::league::test
