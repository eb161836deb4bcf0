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
#include "testing/client_data/request_answers.h"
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

using test_kit::client_data::CallerOf;
using test_kit::client_data::Code;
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
    MatchHistoryRequestsTest();
    ~MatchHistoryRequestsTest() override;
    void SetUp() override;
    void TearDown() override;

    std::string Me() const { return Id("me"); }
    std::vector<std::string> Bots() const { return {Id("b1"), Id("b2"), Id("b3")}; }

    // The server clock at `sinceSeasonStart` into the league calendar.
    void SetServerNow(TimeSpan sinceSeasonStart);
    static DateTime RoundStart(std::int32_t round);

    std::shared_ptr<Team::TeamResponse> StoreTeam(const std::string& id, const std::string& leagueId, bool bot);
    std::shared_ptr<Team::TeamResponse> TeamRecord(const std::string& id, const std::string& leagueId, bool bot);

    // The user's void league V1 of me and the bots, `rounds` rounds of two
    // matchups; the listed (round, index) pairs are played 2:1 for home.
    std::shared_ptr<LMM::TrackedVoidLeagueResponse> ServeLeague(
        std::int32_t rounds, const std::vector<std::pair<std::int32_t, std::int32_t>>& played,
        std::vector<md::MatchupPtr> finalRound = {},
        const std::function<void(LMM::TrackedVoidLeagueResponse&)>& edit = {});
    static const std::shared_ptr<LMM::LeagueGroupBaseMatchup>& Base(const LMM::TrackedVoidLeagueResponse& league,
                                                                    std::int32_t round, std::int32_t index);
    static std::optional<std::string> HomeOf(const LMM::TrackedVoidLeagueResponse& league, std::int32_t round,
                                             std::int32_t index);
    // The bots' records, served in one read.
    void ServeBots();
    std::string BotsPath() const { return test_kit::player_data::GetTeamPath(Bots()); }

    R::RoundConfigs RoundDocuments();

    // ---- match records of the history ----

    std::shared_ptr<md::M::MatchResponse> Played(const std::string& id, MatchType type, DateTime start,
                                                 const std::string& home, const std::string& away,
                                                 bool withResult = true);
    std::shared_ptr<md::M::MatchResponse> Planned(const std::string& id, DateTime start, const std::string& home,
                                                  const std::string& away);

    // The season of team `team`: a league win at home 3 hours ago, a
    // challenge and a league match 2 hours ago, an overdue league match an
    // hour ago and one still to come.
    void ServeSeason(const std::string& team);

    using History = std::tuple<RequestStatus, R::HistoryEntries>;
    History CurrentLeague(const std::string& team);
    History WholeSeason(const std::string& team);
    using Rounds = std::tuple<RequestStatus, R::RoundMatches>;
    Rounds RoundOf(const std::string& owner, std::int32_t round);

    HeadlessLoop loop;
};

}  // namespace client_data::match::requests::test
