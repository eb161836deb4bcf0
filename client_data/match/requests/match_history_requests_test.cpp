// The history, round-list and round-range requests end to end: on the
// headless loop, through the request frame, against the loopback match,
// team and league match-maker services and the configuration double. Three
// and a half hourly rounds into season 1 of the league calendar; the user
// "me" plays void league V1 with three bots; a league match lasts 11 to 20
// minutes.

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
namespace {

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

constexpr std::int32_t TRACKER_SEASON = 10;

int Code(const RequestStatus& status) { return static_cast<int>(status.Code()); }
std::string CallerOf(const RequestStatus& status) {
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

// ---------------------------------------------------------------------------
// Histories.

TEST_F(MatchHistoryRequestsTest, CurrentLeagueHistoryKeepsFinishedAndOverdueLeagueMatchesInRecordOrder) {
    const std::string rival = Id("rival");
    StoreTeam(rival, "V1", false);
    const DateTime now = ServerNow();
    ServeSeason(rival);

    const auto [status, entries] = CurrentLeague(rival);
    EXPECT_EQ(Code(status), 200);
    EXPECT_THAT(Ids(entries), ElementsAre(Id("l1"), Id("o1"), Id("l2")));
    ASSERT_EQ(entries->size(), 3u);
    const MatchHistoryEntryDataContainer& won = entries->at(0);
    EXPECT_TRUE(won.IsViewpointHomeTeam());
    EXPECT_FALSE(won.IsError());
    EXPECT_EQ(won.ViewpointTeam().GamePoints(), 3);
    EXPECT_EQ(won.StartTime(), ServerTime::ToLocalUtc(now - TimeSpan::FromHours(3)));
    // The overdue match: an error entry with the names and no goals.
    const MatchHistoryEntryDataContainer& overdue = entries->at(1);
    EXPECT_TRUE(overdue.IsError());
    EXPECT_FALSE(overdue.IsViewpointHomeTeam());
    EXPECT_EQ(overdue.HomeTeam().GamePoints(), 0);
    EXPECT_EQ(overdue.HomeTeam().Outcome(), MatchOutcome::TIE);
    EXPECT_FALSE(entries->at(2).IsViewpointHomeTeam());

    // The season read names the team and the calendar's current season.
    const auto bodies = Bodies(md::GET_SEASON_MATCHES_PATH);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_THAT(bodies.front(), HasSubstr("\"id\":\"" + rival + "\""));
    EXPECT_THAT(bodies.front(), HasSubstr("\"season\":1"));

    // The My form is the signed-in team's.
    const auto [myStatus, mine] = AnswerOf<RequestStatus, R::HistoryEntries>(
        loop, [](R::HistoryCallback cb) { R::RequestGetMyMatchHistoryCurrentLeague(cb); });
    EXPECT_EQ(Code(myStatus), 200);
    EXPECT_THAT(Bodies(md::GET_SEASON_MATCHES_PATH).back(), HasSubstr("\"id\":\"" + Me() + "\""));
}

TEST_F(MatchHistoryRequestsTest, HistoriesFailWithTheCodeOfAFailedReadOrAFinishedMatchWithoutResult) {
    const std::string rival = Id("rival");
    StoreTeam(rival, "V1", false);
    const DateTime now = ServerNow();
    struct Row {
        const char* name;
        Reply reply;
        int code;
    };
    const std::vector<Row> rows{
        {"unreadable season", Reply{.status = 503}, 503},
        {"finished without result",
         md::MatchesAnswer({Played("l1", MatchType::LEAGUE, now - TimeSpan::FromHours(3), rival, Id("x"), false)}),
         800},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        service.Route(md::GET_SEASON_MATCHES_PATH, row.reply);
        const auto [status, entries] = CurrentLeague(rival);
        EXPECT_EQ(Code(status), row.code);
        EXPECT_EQ(entries, nullptr);
        const auto [seasonStatus, seasonEntries] = WholeSeason(rival);
        EXPECT_EQ(Code(seasonStatus), row.code);
        EXPECT_EQ(seasonEntries, nullptr);
    }

    callbacks::MyIdentifier::Clear();
    const auto [status, entries] = AnswerOf<RequestStatus, R::HistoryEntries>(
        loop, [](R::HistoryCallback cb) { R::RequestGetMyMatchHistoryCurrentLeague(cb); });
    EXPECT_EQ(Code(status), 401);
    EXPECT_EQ(CallerOf(status), "My");
    EXPECT_EQ(entries, nullptr);
}

TEST_F(MatchHistoryRequestsTest, WholeSeasonHistoryKeepsFinishedMatchesNewestFirst) {
    const std::string rival = Id("rival");
    StoreTeam(rival, "V1", false);
    const DateTime now = ServerNow();
    ServeSeason(rival);
    const auto [status, entries] = WholeSeason(rival);
    EXPECT_EQ(Code(status), 200);
    // c1 and l2 start together and keep the record order.
    EXPECT_THAT(Ids(entries), ElementsAre(Id("c1"), Id("l2"), Id("l1")));
    EXPECT_EQ(entries->at(0).MatchType(), MatchType::CHALLENGE);

    // Nothing kept: the read's status and an empty list.
    service.Route(md::GET_SEASON_MATCHES_PATH,
                  md::MatchesAnswer({Planned("o1", now - TimeSpan::FromHours(1), Id("x"), rival)}));
    const auto [emptyStatus, none] = WholeSeason(rival);
    EXPECT_EQ(Code(emptyStatus), 200);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->empty());
}

TEST_F(MatchHistoryRequestsTest, BotHistoryIsTheGeneratedOneNewestFirstWithoutMatchReads) {
    const std::string bot = Bots().front();
    StoreTeam(bot, "V1", true);
    const std::vector<std::string> bots = Bots();
    for (std::size_t i = 1; i < bots.size(); ++i) StoreTeam(bots[i], "V1", true);
    ServeLeague(4, {{1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}});

    const auto [status, entries] = WholeSeason(bot);
    EXPECT_EQ(Code(status), 200);
    ASSERT_NE(entries, nullptr);
    // One match a round in rounds 1 to 3.
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_GT(entries->at(0).StartTime(), entries->at(1).StartTime());
    EXPECT_GT(entries->at(1).StartTime(), entries->at(2).StartTime());
    EXPECT_EQ(Calls(md::GET_SEASON_MATCHES_PATH), 0u);
}

// ---------------------------------------------------------------------------
// Round lists.

TEST_F(MatchHistoryRequestsTest, RoundListHidesYoungResultsAndFlagsOverdueFixtures) {
    const auto league = ServeLeague(4, {{3, 0}});
    ServeBots();
    // Round 3 starts at 170 minutes; the shortest match ends 11 minutes later.
    struct Row {
        double minutesAfterStart;
        MatchState played;
        bool playedError;
        bool unplayedError;
    };
    const std::vector<Row> rows{
        {3, MatchState::PLANNED, false, false},
        {5, MatchState::PLANNED, true, true},
        {12, MatchState::RECEIVED_RESULT, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.minutesAfterStart);
        SetServerNow(TimeSpan::FromMinutes(170 + row.minutesAfterStart));
        const auto [status, list] = RoundOf(Me(), 3);
        ASSERT_EQ(Code(status), 200);
        ASSERT_NE(list, nullptr);
        EXPECT_THAT(Ids(list), ElementsAre("M-3-0", "M-3-1"));
        const RoundMatchDataContainer& played = list->at(0);
        EXPECT_EQ(played.MatchState(), row.played);
        EXPECT_EQ(played.HasError(), row.playedError);
        EXPECT_EQ(played.HomeTeamGamePoints(), row.played == MatchState::RECEIVED_RESULT ? 2 : 0);
        EXPECT_EQ(played.StartTime(), ServerTime::ToLocalUtc(RoundStart(3)));
        const RoundMatchDataContainer& unplayed = list->at(1);
        EXPECT_EQ(unplayed.MatchState(), MatchState::PLANNED);
        EXPECT_EQ(unplayed.HasError(), row.unplayedError);
    }
    // The league's teams came in one read; the user's record was held.
    EXPECT_EQ(Calls(BotsPath()), 1u);
    // The cached fixture keeps its result.
    EXPECT_NE(Base(*league, 3, 0)->Result, nullptr);
}

TEST_F(MatchHistoryRequestsTest, RoundListIsEarliestFirstAndSeenFromTheSignedInTeam) {
    // The round where the user plays at home; its second fixture starts first.
    std::int32_t round = 1;
    ServeLeague(4, {}, {}, [&](LMM::TrackedVoidLeagueResponse& league) {
        while (round < 4 && HomeOf(league, round, 0) != Me() && HomeOf(league, round, 1) != Me()) ++round;
        if (round < 4) Base(league, round, 1)->StartTime = RoundStart(round) - TimeSpan::FromMinutes(10);
    });
    ServeBots();
    ASSERT_LT(round, 4);
    const std::string prefix = "M-" + std::to_string(round) + "-";

    for (const std::string& owner : {Me(), Bots().back()}) {
        SCOPED_TRACE(owner);
        const auto [status, list] = RoundOf(owner, round);
        ASSERT_EQ(Code(status), 200);
        EXPECT_THAT(Ids(list), ElementsAre(prefix + "1", prefix + "0"));
        for (const RoundMatchDataContainer& fixture : *list) {
            EXPECT_EQ(fixture.IsViewpointHomeTeam(), fixture.HomeTeamGUID() == Me()) << *fixture.MatchGUID();
        }
    }
    EXPECT_EQ(Calls(BotsPath()), 1u);
}

TEST_F(MatchHistoryRequestsTest, RoundListFailures) {
    // A final round naming a team outside the league's records.
    ServeLeague(2, {}, {kit::FinalMatchup({"F-1", RoundStart(3), false}, Me(), Id("stranger"))});
    // Team records that cannot be read.
    service.Route(BotsPath(), Reply{.status = 503});
    const auto [teamsStatus, noTeams] = RoundOf(Me(), 1);
    EXPECT_EQ(Code(teamsStatus), 503);
    EXPECT_EQ(noTeams, nullptr);

    ServeBots();
    const auto [strangerStatus, none] = RoundOf(Me(), 3);
    EXPECT_EQ(Code(strangerStatus), 800);
    EXPECT_EQ(none, nullptr);

    // Fixtures and team ids that cannot be read: their status, no list.
    const R::RoundConfigs config = RoundDocuments();
    auto scripted = std::make_shared<ScriptedLeague>();
    scripted->fixturesStatus = RequestStatus::FromCode(RequestStatusCode::NotFound);
    auto [fixturesStatus, noFixtures] = R::GetRoundMatchesFromTrackedLeague(scripted, 1, config).Get();
    EXPECT_EQ(Code(fixturesStatus), 704);
    EXPECT_EQ(noFixtures, nullptr);
    scripted->fixturesStatus = RequestStatus::SUCCESS;
    scripted->idsStatus = RequestStatus::FromCode(static_cast<RequestStatusCode>(502));
    auto [idsStatus, noIds] = R::GetRoundMatchesFromTrackedLeague(scripted, 1, config).Get();
    EXPECT_EQ(Code(idsStatus), 502);
    EXPECT_EQ(noIds, nullptr);
    // An empty round of a readable league is a success.
    scripted->idsStatus = RequestStatus::SUCCESS;
    auto [emptyStatus, empty] = R::GetRoundMatchesFromTrackedLeague(scripted, 1, config).Get();
    EXPECT_TRUE(emptyStatus.IsSuccess());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->empty());
}

TEST_F(MatchHistoryRequestsTest, GroupLeagueRoundIsTakenByLeagueGroupAndTrackerSeason) {
    kit::Schedule schedule;
    schedule.users = {kit::LeagueUser(Me()), kit::LeagueUser(Bots()[0], true)};
    schedule.rounds = {{{"G-1-0", RoundStart(1), false}}};
    auto group = kit::GroupLeague("G2", 7, TRACKER_SEASON, schedule);
    group->Timestamp = ServerTime::UtcNow();
    ServeLeagues(league::test::GROUP_LEAGUE_PATH, std::vector{group});
    ServeTeams({TeamRecord(Bots()[0], "G2", true)});

    const auto [status, list] = AnswerOf<RequestStatus, R::RoundMatches>(
        loop, [](R::RoundMatchesCallback cb) { R::RequestGetRoundMatchesInLeague("G2", 7, 1, cb); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_THAT(Ids(list), ElementsAre("G-1-0"));
    const auto bodies = Bodies(league::test::GROUP_LEAGUE_PATH);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_THAT(bodies.front(), HasSubstr("\"season\":" + std::to_string(TRACKER_SEASON)));
    EXPECT_THAT(bodies.front(), HasSubstr("G2"));
    std::shared_ptr<league::TrackedGroupLeagueData> entry;
    EXPECT_TRUE(league::TrackedGroupLeagueData::Map()->TryGet(league::GroupLeagueKey("G2", 7, TRACKER_SEASON), entry));

    // Without a tracker nobody signed in since start: 401.
    LeagueTrackerCurrentData::CurrentLeague(nullptr);
    const auto [noTracker, noList] = AnswerOf<RequestStatus, R::RoundMatches>(
        loop, [](R::RoundMatchesCallback cb) { R::RequestGetRoundMatchesInLeague("G2", 7, 1, cb); });
    EXPECT_EQ(Code(noTracker), 401);
    EXPECT_EQ(noList, nullptr);
}

TEST_F(MatchHistoryRequestsTest, CurrentLeagueFormsRangeAndOnboarding) {
    ServeLeague(4, {});
    ServeBots();
    const auto [myStatus, mine] = AnswerOf<RequestStatus, R::RoundMatches>(
        loop, [](R::RoundMatchesCallback cb) { R::RequestGetRoundMatchesMyCurrentLeague(2, cb); });
    EXPECT_EQ(Code(myStatus), 200);
    EXPECT_THAT(Ids(mine), ElementsAre("M-2-0", "M-2-1"));

    const auto [rangeStatus, range] = AnswerOf<RequestStatus, values::VKDRange>(
        loop, [](R::RangeCallback cb) { R::RequestGetRoundMatchesRangeMyCurrentLeague(cb); });
    EXPECT_EQ(Code(rangeStatus), 200);
    EXPECT_EQ(range.Min, 1);
    EXPECT_EQ(range.Max, 4);

    // A team of the onboarding league: 708 for rounds and range.
    const std::string newcomer = Id("newcomer");
    StoreTeam(newcomer, "Q", false);
    const auto [onboardingRound, noRound] = RoundOf(newcomer, 1);
    EXPECT_EQ(Code(onboardingRound), 708);
    EXPECT_EQ(noRound, nullptr);
    const auto [onboardingRange, defaultRange] = AnswerOf<RequestStatus, values::VKDRange>(
        loop, [&](R::RangeCallback cb) { R::RequestGetRoundMatchesRangeCurrentLeague(newcomer, cb); });
    EXPECT_EQ(Code(onboardingRange), 708);
    EXPECT_EQ(defaultRange.Max, 0);

    // Signed out, the My forms answer 401 under "My".
    callbacks::MyIdentifier::Clear();
    const auto [outRound, outList] = AnswerOf<RequestStatus, R::RoundMatches>(
        loop, [](R::RoundMatchesCallback cb) { R::RequestGetRoundMatchesMyCurrentLeague(1, cb); });
    EXPECT_EQ(Code(outRound), 401);
    EXPECT_EQ(CallerOf(outRound), "My");
    EXPECT_EQ(outList, nullptr);
    const auto [outRange, outDefault] = AnswerOf<RequestStatus, values::VKDRange>(
        loop, [](R::RangeCallback cb) { R::RequestGetRoundMatchesRangeMyCurrentLeague(cb); });
    EXPECT_EQ(Code(outRange), 401);
    EXPECT_EQ(CallerOf(outRange), "My");
}

TEST_F(MatchHistoryRequestsTest, RangeStatusOfAnUnreadableLeagueIsPassedOn) {
    service.Route(league::test::VOID_LEAGUE_PATH, Reply{.status = 503});
    const auto [status, range] = AnswerOf<RequestStatus, values::VKDRange>(
        loop, [this](R::RangeCallback cb) { R::RequestGetRoundMatchesRangeCurrentLeague(Me(), cb); });
    EXPECT_EQ(Code(status), 503);
    EXPECT_EQ(range.Min, 0);
    EXPECT_EQ(range.Max, 0);
}

}  // namespace
}  // namespace client_data::match::requests::test
