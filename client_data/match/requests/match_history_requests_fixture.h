#pragma once
// The fixture of the history, round-list and round-range request tests: three
// and a half hourly rounds into season 1 of the league calendar; the user "me"
// plays void league V1 with three bots; a league match lasts 11 to 20 minutes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/league/cache/league_cache_fixture.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/match/requests/match_requests.h"
#include "client_data/team/data/team_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "testing/client_data/headless_loop.h"
#include "testing/logging/log_capture.h"
#include "testing/match_data/match_makers.h"
#include "testing/match_data/match_service.h"

namespace client_data::match::requests::test {

namespace md = test_kit::match_data;
namespace kit = test_kit::league;
namespace LMM = ::Message::Services::LeagueMatchMaker;
namespace Team = ::Message::Services::Team;
using ::Enum::Services::Match::MatchOutcome;
using ::Enum::Services::Match::MatchState;
using ::Enum::Services::Match::MatchType;
using league::LeagueTrackerCurrentData;
using network::cache::entry::MakeEntry;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::async::Task;
using platform::time::DateTime;
using platform::time::TimeSpan;
using records::MatchHistoryEntryDataContainer;
using records::RoundMatchDataContainer;
using test_kit::client_data::AnswerOf;
using test_kit::client_data::HeadlessLoop;
using test_kit::http::Reply;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using R = MatchRequests;

inline constexpr std::int32_t TRACKER_SEASON = 10;

inline int Code(const RequestStatus& status) { return static_cast<int>(status.Code()); }
inline std::string CallerOf(const RequestStatus& status) {
    std::string caller;
    return status.TryGetValue(RequestStatus::VALUE_CALLER_KEY, caller) ? caller : "<none>";
}
template <class T>
std::vector<std::optional<std::string>> Ids(const std::shared_ptr<std::vector<T>>& list) {
    std::vector<std::optional<std::string>> ids;
    if (list) {
        for (const T& entry : *list) ids.push_back(entry.MatchGUID());
    }
    return ids;
}

// A league whose answers are scripted, for the failures of its reads.
class ScriptedLeague final : public league::ITrackedLeagueData {
public:
    RequestStatus fixturesStatus = RequestStatus::SUCCESS;
    Matchups fixtures = md::Round({});
    RequestStatus idsStatus = RequestStatus::SUCCESS;
    std::vector<std::optional<std::string>> ids;

    std::int32_t GetSeason() const override { return 1; }
    Read<std::optional<std::string>> GetTrackerIdentifier() override { return Answer<std::optional<std::string>>({}); }
    Read<std::vector<std::optional<std::string>>> GetTeamIds() override {
        return Task<std::pair<RequestStatus, std::vector<std::optional<std::string>>>>::FromResult({idsStatus, ids});
    }
    Read<bool> IsFinalRoundAvailable() override { return Answer(false); }
    Read<values::VKDRange> GetRoundRange() override { return Answer(values::VKDRange()); }
    Read<Matchups> GetRoundMatches(std::int32_t) override {
        return Task<std::pair<RequestStatus, Matchups>>::FromResult({fixturesStatus, fixtures});
    }
    Read<DateTime> GetEarliestMatchStart(league::MatchConfigs) override { return Answer(DateTime()); }
    Read<Entries> GetLeaderboardEntries(bool) override { return Answer<Entries>(nullptr); }
    Read<Entry> GetLeaderboardEntry(std::string, bool) override { return Answer<Entry>(nullptr); }
    Read<league::LeagueLeaderboardDataContainer> GetLeaderboardDataContainer() override {
        return Answer(league::LeagueLeaderboardDataContainer());
    }

private:
    template <class T>
    static Read<T> Answer(T value) {
        return Task<std::pair<RequestStatus, T>>::FromResult({RequestStatus::SUCCESS, std::move(value)});
    }
};

class MatchHistoryRequestsTest : public league::test::LeagueCacheTest {
protected:
    void SetUp() override {
        LeagueCacheTest::SetUp();
        for (const char* id : {"G1", "G2", "G3", "V1", "V2"}) {
            documents.AddLeague(kit::LeagueDefinition(id, std::string("League ") + id, 1));
        }
        documents.AddVoidLeague("V1", 1, 2).AddVoidLeague("V2", 1, 0).SetOnboardingLeague("Q");
        documents.league->Points =
            md::OutcomeTable({{MatchOutcome::WIN, 3}, {MatchOutcome::TIE, 1}, {MatchOutcome::LOSS, 0}});
        ServeLeagueDocument();
        SetServerNow(TimeSpan::FromMinutes(210));
        callbacks::MyIdentifier::Set(Me());
        const auto tracker = kit::LeagueTracker("t", TRACKER_SEASON, 3, false,
                                                {kit::GroupEntry("G1", 2), kit::GroupEntry("G2", 3)});
        ServeTracker(tracker);
        auto current = MakeEntry<LeagueTrackerCurrentData>(Me());
        current->SetCache(tracker);
        LeagueTrackerCurrentData::CurrentLeague(current);
        StoreTeam(Me(), "V1", false);
    }
    void TearDown() override {
        test_kit::cache::DrainDefaultPool();
        test_kit::player_data::EmptyMap(cache::MatchManager::Matches());
        LeagueCacheTest::TearDown();
    }

    std::string Me() const { return Id("me"); }
    std::vector<std::string> Bots() const { return {Id("b1"), Id("b2"), Id("b3")}; }

    // The server clock at `sinceSeasonStart` into the league calendar.
    void SetServerNow(TimeSpan sinceSeasonStart) {
        loop.Clock().SetUtcNow(kit::kSeasonStart + sinceSeasonStart - SERVER_OFFSET);
    }
    static DateTime RoundStart(std::int32_t round) {
        return kit::kSeasonStart + TimeSpan::FromMinutes(60.0 * (round - 1) + 50);
    }

    std::shared_ptr<Team::TeamResponse> StoreTeam(const std::string& id, const std::string& leagueId, bool bot) {
        auto team = TeamRecord(id, leagueId, bot);
        team::data::TeamManager::Teams()->GetOrCreate(id)->SetCache(team);
        return team;
    }
    std::shared_ptr<Team::TeamResponse> TeamRecord(const std::string& id, const std::string& leagueId, bool bot) {
        auto team = test_kit::player_data::Team(id, id + " FC");
        team->League = std::make_shared<Team::TeamLeagueData>();
        team->League->CurrentId = leagueId;
        team->League->CurrentSeason = TRACKER_SEASON;
        if (bot) team->Bot = std::make_shared<Team::BotTeamData>();
        team->Timestamp = ServerTime::UtcNow();
        return team;
    }

    // The user's void league V1 of me and the bots, `rounds` rounds of two
    // matchups; the listed (round, index) pairs are played 2:1 for home.
    std::shared_ptr<LMM::TrackedVoidLeagueResponse> ServeLeague(
        std::int32_t rounds, const std::vector<std::pair<std::int32_t, std::int32_t>>& played,
        std::vector<md::MatchupPtr> finalRound = {},
        const std::function<void(LMM::TrackedVoidLeagueResponse&)>& edit = {}) {
        kit::Schedule schedule;
        schedule.users.push_back(kit::LeagueUser(Me()));
        for (const auto& bot : Bots()) schedule.users.push_back(kit::LeagueUser(bot, true));
        for (std::int32_t r = 1; r <= rounds; ++r) {
            schedule.rounds.push_back({{"M-" + std::to_string(r) + "-0", RoundStart(r), false},
                                       {"M-" + std::to_string(r) + "-1", RoundStart(r), false}});
        }
        schedule.finalRound = std::move(finalRound);
        auto record = kit::VoidLeague(Me(), TRACKER_SEASON, schedule, "V1");
        for (const auto& [round, index] : played) {
            const auto& base = Base(*record, round, index);
            const LMM::LeagueGroupMatchup paired(base, record->Users, round - 1, index);
            base->Result = md::Score(paired.Home, 2, paired.Away, 1);
        }
        if (edit) edit(*record);
        record->Timestamp = ServerTime::UtcNow();
        ServeLeagues(league::test::VOID_LEAGUE_PATH, std::vector{record});
        return record;
    }
    static const std::shared_ptr<LMM::LeagueGroupBaseMatchup>& Base(const LMM::TrackedVoidLeagueResponse& league,
                                                                    std::int32_t round, std::int32_t index) {
        return league.DeterministicRounds->at(static_cast<std::size_t>(round - 1))
            ->Matchups->at(static_cast<std::size_t>(index));
    }
    static std::optional<std::string> HomeOf(const LMM::TrackedVoidLeagueResponse& league, std::int32_t round,
                                             std::int32_t index) {
        return LMM::LeagueGroupMatchup(Base(league, round, index), league.Users, round - 1, index).Home;
    }
    // The bots' records, served in one read.
    void ServeBots() {
        std::vector<std::shared_ptr<Team::TeamResponse>> teams;
        for (const auto& bot : Bots()) teams.push_back(TeamRecord(bot, "V1", true));
        ServeTeams(teams);
    }
    std::string BotsPath() const { return test_kit::player_data::GetTeamPath(Bots()); }

    R::RoundConfigs RoundDocuments() {
        auto [status, documents] = network::core::requests::RequestFactory::Swizzle::Create(
                                       ::Config::SimulatorSharedConfig::Request(), ::Config::MatchConfig::Request(),
                                       ::Config::LeagueConfig::Request())
                                       .Get();
        EXPECT_TRUE(status.IsSuccess());
        return documents;
    }

    // ---- match records of the history ----

    std::shared_ptr<md::M::MatchResponse> Played(const std::string& id, MatchType type, DateTime start,
                                                 const std::string& home, const std::string& away,
                                                 bool withResult = true) {
        auto match = md::MatchRecord(Id(id), MatchState::RECEIVED_RESULT, start, 15, type);
        md::SetSides(*match, home, away);
        match->League = md::LeagueRound(2);
        match->MatchStart = md::Start(test_kit::player_data::Team(home, home + " FC"),
                                      test_kit::player_data::Team(away, away + " FC"));
        if (withResult) match->MatchResult = md::Score(home, 3, away, 0);
        return match;
    }
    std::shared_ptr<md::M::MatchResponse> Planned(const std::string& id, DateTime start, const std::string& home,
                                                  const std::string& away) {
        auto match = md::MatchRecord(Id(id), MatchState::PLANNED, start, 15, MatchType::LEAGUE);
        md::SetSides(*match, home, away);
        return match;
    }

    // The season of team `team`: a league win at home 3 hours ago, a
    // challenge and a league match 2 hours ago, an overdue league match an
    // hour ago and one still to come.
    void ServeSeason(const std::string& team) {
        const DateTime now = ServerNow();
        service.Route(md::GET_SEASON_MATCHES_PATH,
                      md::MatchesAnswer({Played("l1", MatchType::LEAGUE, now - TimeSpan::FromHours(3), team, Id("x")),
                                         Played("c1", MatchType::CHALLENGE, now - TimeSpan::FromHours(2), Id("x"), team),
                                         Planned("o1", now - TimeSpan::FromHours(1), Id("x"), team),
                                         Played("l2", MatchType::LEAGUE, now - TimeSpan::FromHours(2), Id("x"), team),
                                         Planned("p1", now + TimeSpan::FromHours(1), team, Id("x"))}));
    }

    using History = std::tuple<RequestStatus, R::HistoryEntries>;
    History CurrentLeague(const std::string& team) {
        return AnswerOf<RequestStatus, R::HistoryEntries>(
            loop, [&](R::HistoryCallback cb) { R::RequestGetMatchHistoryCurrentLeagueInTeam(team, cb); });
    }
    History WholeSeason(const std::string& team) {
        return AnswerOf<RequestStatus, R::HistoryEntries>(
            loop, [&](R::HistoryCallback cb) { R::RequestGetAllMatchHistoryCurrentSeasonInTeam(team, cb); });
    }
    using Rounds = std::tuple<RequestStatus, R::RoundMatches>;
    Rounds RoundOf(const std::string& owner, std::int32_t round) {
        return AnswerOf<RequestStatus, R::RoundMatches>(
            loop, [&](R::RoundMatchesCallback cb) { R::RequestGetRoundMatchesCurrentLeague(owner, round, cb); });
    }

    HeadlessLoop loop;
};

}  // namespace client_data::match::requests::test
