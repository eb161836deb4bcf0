// A league table for the screens and the league statistics against the
// loopback league match-maker and team services: the leaderboard manager's
// rows (nationality, placement cash over the user's ladder, the user's own
// row), a tracked league's table container, and the statistics cache.
//
// The ladder: group leagues A (base salary 1000) and B (100) of the tracker,
// then the void league V (10); ten places a season.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/league/cache/league_cache_fixture.h"
#include "client_data/league/cache/league_leaderboard_manager.h"
#include "client_data/league/cache/league_stats_data.h"
#include "network/config/club/club_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/core/requests/request_factory.h"
#include "testing/league/league_stats_makers.h"
#include "testing/logging/log_capture.h"
#include "testing/match_data/match_makers.h"
#include "testing/player_data/player_config.h"

namespace client_data::league::test {
namespace {

namespace md = test_kit::match_data;
using ::Enum::Services::Match::MatchOutcome;
using ::Enum::Services::Player::Nationality;
using challenge::leaderboards::LeaderboardEntryDataContainer;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Utils = network::rules::LeagueMatchMakerUtils;
using Row = ::Message::Services::Leaderboard::LeaderboardEntryResponse;

constexpr std::int32_t SEASON = 1;
// Differs from the fixture's UNAVAILABLE (503), so a test can tell the failure it set up itself
// from that of a service that is down.
const RequestStatusCode BAD_GATEWAY = static_cast<RequestStatusCode>(502);

// Starts each test with "me" signed in and a ladder of three leagues whose tracker is already in
// its entry. Expected cash comes from the same rules and the same ladder the manager uses, and
// rows are compared as short texts, so one mismatch shows the whole row.
class LeagueTableDataTest : public LeagueCacheTest {
protected:
    // The base set-up runs first because the lines after it change what it prepared. The leagues
    // and points must be in the document before ServeLeagueDocument, which serves it for the next
    // reads. The clock is set on the server's time: the offset is subtracted because the server
    // runs ahead of the local clock.
    void SetUp() override {
        LeagueCacheTest::SetUp();
        documents.AddLeague(kit::LeagueDefinition("A", "League A", 3))
            .AddLeague(kit::LeagueDefinition("B", "League B", 2))
            .AddLeague(kit::LeagueDefinition("V", "League V", 1))
            .AddVoidLeague("V", 2, 2);
        // These points decide the order of a table: in the one played match below, the winner gets
        // 3 and the loser 0.
        documents.league->Points =
            md::OutcomeTable({{MatchOutcome::WIN, 3}, {MatchOutcome::TIE, 1}, {MatchOutcome::LOSS, 0}});
        ServeLeagueDocument();
        // Half an hour into the first round of season 1 on the server clock.
        clock.SetUtcNow(kit::kSeasonStart + TimeSpan::FromMinutes(30) - SERVER_OFFSET);
        callbacks::MyIdentifier::Set(Id("me"));
        UseTracker(true);
    }

    // The user's tracker of season 1 with A and B, made current; held in its
    // entry when `stored`, else fetched from the served one.
    void UseTracker(bool stored) {
        const auto tracker = kit::LeagueTracker("t", SEASON, 0, false, {kit::GroupEntry("A", 2), kit::GroupEntry("B", 2)});
        // Served in both cases, so a stored tracker that has to be read again still finds an
        // answer.
        ServeTracker(tracker);
        auto current = MakeEntry<LeagueTrackerCurrentData>(Id("me"));
        // A stored tracker lets the ladder be read without a call to TRACKER_PATH. Without it the
        // first ladder read goes to the service, which lets a test count that call or make it
        // fail.
        if (stored) current->SetCache(tracker);
        // Replaces the tracker set before, so a test may call this again to go back to a fresh,
        // unread or stored one.
        LeagueTrackerCurrentData::CurrentLeague(current);
    }
    // Serves the teams `names` (each "<name> FC") at their one-call read.
    void ServeNamedTeams(const std::vector<std::pair<std::string, Nationality>>& names) {
        std::vector<std::shared_ptr<Team::TeamResponse>> teams;
        for (const auto& [name, nationality] : names) {
            teams.push_back(test_kit::player_data::Team(Id(name), name + " FC", nationality));
        }
        ServeTeams(teams);
    }
    // The route of a bulk read for these teams. The tests list the names in the order in which the
    // rows or the league's users give them.
    std::string TeamPath(const std::vector<std::string>& names) const {
        std::vector<std::string> ids;
        for (const std::string& name : names) ids.push_back(Id(name));
        return test_kit::player_data::GetTeamPath(ids);
    }
    // Rows of the teams `names` at their placements.
    Row::Entries Rows(const std::vector<std::pair<std::string, std::int32_t>>& placed) const {
        // Without names this is an empty list, not a null one.
        auto rows = test_kit::messages::Vec<std::shared_ptr<Row>>({});
        for (const auto& [name, placement] : placed) {
            auto row = std::make_shared<Row>();
            row->Identifier = Id(name);
            row->TeamName = name + " FC";
            // The snapshot must follow the placement: taken at the same place, it leaves a rank
            // change of 0, which is the default that Text expects.
            row->AssignPlacement(placement);
            row->SnapshotPlacement();
            rows->push_back(row);
        }
        return rows;
    }
    // Waits for all three documents together. It uses EXPECT and not ASSERT because a fatal
    // assertion can only be used in a function returning void.
    TableConfigs Documents() {
        auto [status, configs] = network::core::requests::RequestFactory::Swizzle::Create(
                                     ::Config::LeagueConfig::Request(), ::Config::PlayerConfig::Request(),
                                     ::Config::AccountConfig::Request())
                                     .Get();
        EXPECT_TRUE(status.IsSuccess());
        return configs;
    }
    // This season's placement bonus plus next season's start cash of each
    // placement in `leagueId`, by the shared rules over the user's ladder.
    std::vector<std::int64_t> ExpectedCash(const std::string& leagueId) {
        // Reads the ladder with the same false flag as the manager. With a tracker that is not
        // stored, this read would itself call the service and change the count of calls, so it is
        // used with a stored one.
        const auto ladder = LeagueTrackerCurrentData::CurrentLeague()->GetDescendingLeagues(LeagueDocument(), false).Get();
        EXPECT_TRUE(ladder.first.IsSuccess());
        const auto bonus = Utils::PlacementBonusCash(ladder.second, Documents(), leagueId);
        // The manager passes its rows here and this passes none, so a match also shows that the
        // rows of these tests do not alter the start cash.
        const auto start = Utils::LeagueStartCash(ladder.second, Documents(), leagueId, nullptr);
        std::vector<std::int64_t> cash;
        // A missing array gives an empty list. Tests therefore check the size before they index
        // it, since cash[9] needs all ten places.
        if (!bonus || !start) return cash;
        // Element i belongs to placement i + 1. The sum is widened to 64 bits first, as in the
        // manager.
        for (std::size_t i = 0; i < bonus->size() && i < start->size(); ++i) cash.push_back(std::int64_t{(*bonus)[i]} + (*start)[i]);
        return cash;
    }

    // Blocks until the whole conversion is done, so calls counted afterwards include all it made.
    std::pair<RequestStatus, LeagueLeaderboardManager::EntryList> Convert(const Row::Entries& rows,
                                                                          const std::string& leagueId) {
        return LeagueLeaderboardManager::GetManyLeagueLeaderboardEntryDataContainerAsync(Documents(), rows, leagueId).Get();
    }

    // "<team> <nationality> <cash> <rank change> <mine>" of each row.
    std::vector<std::string> Texts(const LeagueLeaderboardManager::EntryList& entries) const {
        std::vector<std::string> texts;
        // A null list and an empty one both give no texts; tests that need the difference check
        // the pointer itself.
        if (!entries) return texts;
        for (const LeaderboardEntryDataContainer& entry : *entries) {
            // The online mark appears only when it is set, and Text never writes it, so a row that
            // turned out online would fail the comparison.
            texts.push_back(entry.UserGUID().value_or("-") + " " + std::to_string(static_cast<int>(entry.Nationality())) +
                            " " + std::to_string(entry.PlacementReward().Value) + " " +
                            std::to_string(entry.LeagueRankDifference()) + (entry.IsMyTeam() ? " mine" : "") +
                            (entry.IsOnline() ? " online" : ""));
        }
        return texts;
    }
    // Must spell a row exactly as Texts does: separators and the order of the parts have to be
    // changed in both.
    std::string Text(const std::string& name, Nationality nationality, std::int64_t cash, std::int32_t change = 0,
                     bool mine = false) const {
        return Id(name) + " " + std::to_string(static_cast<int>(nationality)) + " " + std::to_string(cash) + " " +
               std::to_string(change) + (mine ? " mine" : "");
    }
};

// ---------------------------------------------------------------------------
// The leaderboard manager.

TEST_F(LeagueTableDataTest, RowsKeepTheirOrderWithNationalityPlacementCashAndTheUsersOwnRow) {
    ServeNamedTeams({{"other", Nationality::GERMANY},
                     {"me", Nationality::FRANCE},
                     {"last", Nationality::SPAIN},
                     {"unplaced", Nationality::ENGLAND},
                     {"beyond", Nationality::ENGLAND}});
    const auto cash = ExpectedCash("B");
    ASSERT_EQ(cash.size(), kit::kSeasonLength);
    // Promotion to A, staying in B and relegation to V give their own start cash.
    ASSERT_NE(cash[0], cash[1]);
    // If staying and dropping paid the same, the rows could not show that the start cash follows
    // the placement.
    ASSERT_NE(cash[1], cash[9]);

    const auto [status, entries] =
        Convert(Rows({{"other", 1}, {"me", 2}, {"last", 10}, {"unplaced", 0}, {"beyond", 11}}), "B");
    ASSERT_TRUE(status.IsSuccess());
    // Placement 1 takes cash[0], 2 takes cash[1] and 10 takes cash[9]. Placements 0 and 11 lie
    // just outside the ten places and bring 0, yet both rows stay in the list with their
    // nationality.
    EXPECT_THAT(Texts(entries), ElementsAre(Text("other", Nationality::GERMANY, cash[0]),
                                            Text("me", Nationality::FRANCE, cash[1], 0, true),
                                            Text("last", Nationality::SPAIN, cash[9]),
                                            Text("unplaced", Nationality::ENGLAND, 0),
                                            Text("beyond", Nationality::ENGLAND, 0)));
    EXPECT_EQ(Calls(TeamPath({"other", "me", "last", "unplaced", "beyond"})), 1u) << "one bulk team read";
}

// "Elsewhere" is neither in the tracker nor the void league, so neither cash array covers it. The
// read still succeeds, and the user's row is still marked.
TEST_F(LeagueTableDataTest, ALeagueOutsideTheUsersLadderGivesEveryRowNoCash) {
    ServeNamedTeams({{"me", Nationality::FRANCE}, {"other", Nationality::GERMANY}});
    const auto [status, entries] = Convert(Rows({{"me", 1}, {"other", 2}}), "Elsewhere");
    ASSERT_TRUE(status.IsSuccess());
    EXPECT_THAT(Texts(entries), ElementsAre(Text("me", Nationality::FRANCE, 0, 0, true),
                                            Text("other", Nationality::GERMANY, 0)));
}

TEST_F(LeagueTableDataTest, AnEmptyTableSucceedsAfterTheLadderRead) {
    // Not stored, so that the ladder read shows up as a call: it takes place even when there is no
    // row to give cash to.
    UseTracker(false);
    const auto [status, entries] = Convert(Rows({}), "B");
    EXPECT_TRUE(status.IsSuccess());
    // An empty table gives a list without rows, unlike a failed team or ladder read, which gives
    // no list.
    ASSERT_NE(entries, nullptr);
    EXPECT_TRUE(entries->empty());
    EXPECT_EQ(Calls(TRACKER_PATH), 1u);
}

// Goes through the manager's steps in order and breaks one at a time. Each part first repairs what
// the part before it broke, so the conversion gets one step further.
TEST_F(LeagueTableDataTest, FailuresOfTheTeamsTheLadderAndOneNationality) {
    // With a stored tracker the count of 0 below would prove nothing, as the ladder would be read
    // without a call.
    UseTracker(false);
    service.Route(TeamPath({"me", "other"}), Reply{.status = 502});
    const auto [teamsFailed, none] = Convert(Rows({{"me", 1}, {"other", 2}}), "B");
    EXPECT_EQ(teamsFailed.Code(), BAD_GATEWAY);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(Calls(TRACKER_PATH), 0u) << "the ladder is read after the teams";

    // Serves the teams on the path that just failed, so this conversion gets past them and stops
    // at the tracker.
    ServeNamedTeams({{"me", Nationality::FRANCE}, {"other", Nationality::GERMANY}});
    service.Route(TRACKER_PATH, Reply{.status = 502});
    const auto [ladderFailed, nothing] = Convert(Rows({{"me", 1}, {"other", 2}}), "B");
    EXPECT_EQ(ladderFailed.Code(), BAD_GATEWAY);
    EXPECT_EQ(nothing, nullptr);
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING),
                ::testing::Contains(HasSubstr("Couldn't get leagues values: HttpBadGateway")));

    // With no current tracker there is no ladder to read, and the answer is 401. The table holds
    // only "me", whose team the conversion before has already fetched.
    LeagueTrackerCurrentData::CurrentLeague(nullptr);
    const auto [noTracker, absent] = Convert(Rows({{"me", 1}}), "B");
    EXPECT_EQ(noTracker.Code(), RequestStatusCode::HttpUnauthorized);
    EXPECT_EQ(absent, nullptr);

    // Team records expire at once, so each nationality is read anew; that
    // of the second row fails.
    UseTracker(true);
    expirations.SetDefault(test_kit::cache::FakeDataExpirationSource::Success({{"TeamData", 0}}));
    // The bulk read of both teams succeeds, so the failure can only come from the loop. There each
    // team is read alone: "first" is served on its own path and gets converted, then "gone"
    // answers 502.
    ServeNamedTeams({{"first", Nationality::FRANCE}, {"gone", Nationality::GERMANY}});
    ServeNamedTeams({{"first", Nationality::FRANCE}});
    service.Route(TeamPath({"gone"}), Reply{.status = 502});
    const auto [nationalityFailed, empty] = Convert(Rows({{"first", 1}, {"gone", 2}}), "B");
    EXPECT_EQ(nationalityFailed.Code(), BAD_GATEWAY);
    // Here the list exists but is empty, while the failures above gave none.
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->empty()) << "the converted row is dropped";
}

// ---------------------------------------------------------------------------
// The table container of a tracked league.

// `winner` beat `loser` 2 to 0 in the first round, a day before the season.
kit::Schedule Played(const std::string& loser, const std::string& winner) {
    kit::Schedule schedule;
    // The loser is listed first, so a table with the winner on top got its order from the result
    // and not from the order of the users.
    schedule.users = {kit::LeagueUser(loser), kit::LeagueUser(winner)};
    schedule.rounds = {{{"M-1", kit::kSeasonStart - TimeSpan::FromDays(1)}}};
    return schedule;
}
// Sets the result on the first match of the first round, which must exist, as it does in a league
// made from Played. The league is changed in place and the same pointer comes back. A template
// because group and void leagues are separate types with the same rounds.
template <class League>
std::shared_ptr<League> WithResult(std::shared_ptr<League> league, const std::string& loser, const std::string& winner) {
    (*(*league->DeterministicRounds)[0]->Matchups)[0]->Result = md::Score(loser, 0, winner, 2);
    return league;
}

// Group 3 stands both in the served record and in the key that asks for it. The rank change is the
// new place minus the old one: the winner goes from 2 to 1, which gives -1, and the loser from 1
// to 2, which gives 1.
TEST_F(LeagueTableDataTest, AGroupLeaguesTableCarriesItsGroupIndexAndThePlacementChanges) {
    ServeLeagues(GROUP_LEAGUE_PATH, std::vector{WithResult(kit::GroupLeague("B", 3, SEASON, Played(Id("me"), Id("other"))),
                                                           Id("me"), Id("other"))});
    ServeNamedTeams({{"me", Nationality::FRANCE}, {"other", Nationality::GERMANY}});
    const auto cash = ExpectedCash("B");
    ASSERT_EQ(cash.size(), kit::kSeasonLength);
    const auto [status, table] =
        TrackedGroupLeagueData::Map()->GetOrCreate(GroupLeagueKey("B", 3, SEASON))->GetLeaderboardDataContainer().Get();
    ASSERT_TRUE(status.IsSuccess());
    EXPECT_EQ(table.LeagueId(), "B");
    EXPECT_EQ(table.LeagueGroup(), 3);
    // The round was played after the snapshot: the winner climbed one place.
    EXPECT_THAT(Texts(table.Entries()), ElementsAre(Text("other", Nationality::GERMANY, cash[0], -1),
                                                    Text("me", Nationality::FRANCE, cash[1], 1, true)));
}

// A void league is looked up by the user's id and the season, so the league id "V" in the
// container has to come from the record. The user wins this time, and the mark for the own row
// moves to the top with them.
TEST_F(LeagueTableDataTest, AVoidLeaguesTableHasGroupZero) {
    ServeLeagues(VOID_LEAGUE_PATH,
                 std::vector{WithResult(kit::VoidLeague(Id("me"), SEASON, Played(Id("other"), Id("me")), "V"), Id("other"),
                                        Id("me"))});
    ServeNamedTeams({{"other", Nationality::GERMANY}, {"me", Nationality::FRANCE}});
    const auto cash = ExpectedCash("V");
    ASSERT_EQ(cash.size(), kit::kSeasonLength);
    const auto [status, table] =
        TrackedVoidLeagueData::Map()->GetOrCreate(VoidLeagueKey(Id("me"), SEASON))->GetLeaderboardDataContainer().Get();
    ASSERT_TRUE(status.IsSuccess());
    EXPECT_EQ(table.LeagueId(), "V");
    EXPECT_EQ(table.LeagueGroup(), 0);
    EXPECT_THAT(Texts(table.Entries()), ElementsAre(Text("me", Nationality::FRANCE, cash[0], -1, true),
                                                    Text("other", Nationality::GERMANY, cash[1], 1)));
}

// Each case starts from inputs that all work and then breaks one: the record, a document, the team
// names or the conversion. Whichever fails, its status comes out with a default container.
TEST_F(LeagueTableDataTest, EachFailingInputGivesItsStatusWithAnEmptyContainer) {
    struct Case {
        const char* name;
        std::function<void()> fail;
    };
    const std::vector<Case> cases{
        {"the league record", [&] { service.Route(GROUP_LEAGUE_PATH, Reply{.status = 502}); }},
        {"a document",
         [&] {
             ::Config::PlayerConfig::Clear();
             // The document is cleared first, since a copy already held would answer without
             // asking for the failing reply.
             config.Reply<::Config::PlayerConfig>(Reply{.status = 502});
         }},
        {"the team names", [&] { service.Route(TeamPath({"me", "other"}), Reply{.status = 502}); }},
        {"the rows' conversion",
         [&] {
             // The tracker must be unread, or the stored one would supply the ladder and the
             // broken route would never be asked.
             UseTracker(false);
             service.Route(TRACKER_PATH, Reply{.status = 502});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Records and teams left by the case before would be read from their entries, and the
        // route this case breaks would go unused.
        test_kit::player_data::EmptyMap(TrackedGroupLeagueData::Map());
        test_kit::player_data::EmptyMap(team::data::TeamManager::Teams());
        ::Config::PlayerConfig::Clear();
        // Puts back the documents one case breaks; the next line does the same for the tracker.
        // All of this has to come before fail(), as serving a route again would undo the failure.
        ServeTableDocuments();
        UseTracker(true);
        ServeLeagues(GROUP_LEAGUE_PATH, std::vector{kit::GroupLeague("B", 1, SEASON, Played(Id("me"), Id("other")))});
        ServeNamedTeams({{"me", Nationality::FRANCE}, {"other", Nationality::GERMANY}});
        c.fail();
        const auto [status, table] =
            TrackedGroupLeagueData::Map()->GetOrCreate(GroupLeagueKey("B", 1, SEASON))->GetLeaderboardDataContainer().Get();
        EXPECT_EQ(status.Code(), BAD_GATEWAY);
        // Even the league id, which the key already names, stays empty: a failure never gives a
        // half-filled container.
        EXPECT_EQ(table.LeagueId(), std::nullopt);
        EXPECT_EQ(table.LeagueGroup(), 0);
        EXPECT_EQ(table.Entries(), nullptr);
    }
}

// ---------------------------------------------------------------------------
// League statistics.

class LeagueStatsDataTest : public LeagueCacheTest {
protected:
    // Pool work is finished before the map is emptied, so none of it can still be using an entry.
    // The map lives as long as the process, and the tests share the id "L1": a record left behind
    // would answer a later test without a call.
    void TearDown() override {
        test_kit::cache::DrainDefaultPool();
        test_kit::player_data::EmptyMap(LeagueStatsData::Map());
        LeagueCacheTest::TearDown();
    }

    // Builds the documents anew on each call, but always around the same club.
    LeagueStatsConfigs Configs() const {
        auto league = std::make_shared<::Config::LeagueConfig>();
        league->Leagues = test_kit::messages::Vec<std::shared_ptr<::Config::LeagueValues>>(
            {kit::LeagueDefinition("L1", "League 1", 1), kit::LeagueDefinition("L2", "League 2", 1)});
        for (const auto& definition : *league->Leagues) definition->MaxAttendance = 1000;
        return LeagueStatsConfigs(club, league, test_kit::player_data::ContainerPlayerConfig(),
                                  test_kit::league::ManagerLevelTiers());
    }

    // Shared by Configs and the expected earnings, so both are worked out from the same arenas.
    std::shared_ptr<const ::Config::ClubConfig> club = test_kit::league::ArenaClub();
};

TEST_F(LeagueStatsDataTest, SeveralLeaguesAreFetchedInOneCallAndReadFromTheCache) {
    const std::string path = kit::GET_LEAGUE_STATS_PATH + "L1,L2";
    // Fractions show that the averages are cut and not rounded: 54.9 reads as 54 and 12.7 as 12.
    service.Route(path, test_kit::player_data::Answer(std::vector{kit::LeagueStats("L1", 54.9, 12.7, 1.6),
                                                                  kit::LeagueStats("L2", 80, 45, 0)}));
    const auto [status, entries, records] = LeagueStatsData::Map()->GetOrCreateManyImmediatelyAsync(
        std::vector<std::string>{"L1", "L2"}).Get();
    ASSERT_TRUE(status.IsSuccess());
    EXPECT_EQ(Calls(path), 1u);

    const auto [read, stats] = LeagueStatsData::Map()->GetOrCreate("L1")->GetLeagueStatsDataContainerAsync(Configs()).Get();
    ASSERT_TRUE(read.IsSuccess());
    EXPECT_EQ(Calls(path), 1u) << "served from the cache";
    EXPECT_EQ(stats.LeagueId(), "L1");
    EXPECT_EQ(stats.AverageTeamSkill(), 54);
    EXPECT_EQ(stats.SkillTierData().BorderColor(), "bronze");
    EXPECT_EQ(stats.AverageManagerLevel(), 12);
    EXPECT_EQ(stats.ManagerLevelTierData().ColorPrimary(), "mid");
    // 1.6 + 1 truncated: a level-2 arena.
    EXPECT_EQ(stats.AverageArenaLevel(), 2);
    // The expected attendance and income are those of arena level 2, the level after truncation.
    const auto level2 = test_kit::league::ArenaEarnings(club, Configs().Value2(), "L1", 2);
    EXPECT_EQ(stats.AverageMatchAttendance(), static_cast<std::int32_t>(level2->TotalTicketsSold));
    EXPECT_EQ(stats.AverageMatchIncome(), static_cast<std::int32_t>(level2->TotalEarnedCash));

    const auto [otherRead, other] =
        LeagueStatsData::Map()->GetOrCreate("L2")->GetLeagueStatsDataContainerAsync(Configs()).Get();
    ASSERT_TRUE(otherRead.IsSuccess());
    // An average of 0 plus one gives level 1. The manager level of 45 falls in the top tier, whose
    // upper limit is the largest 32-bit number.
    EXPECT_EQ(other.AverageArenaLevel(), 1);
    EXPECT_EQ(other.ManagerLevelTierData().MaxLevel(), std::numeric_limits<std::int32_t>::max());
}

// The arena level is 0 here and not 1, because the plus one is applied only to a record that was
// read.
TEST_F(LeagueStatsDataTest, AFailedFetchGivesItsStatusAndTheDefaultRecord) {
    service.Route(kit::GET_LEAGUE_STATS_PATH + "L1", Reply{.status = 502});
    const auto [status, stats] = LeagueStatsData::Map()->GetOrCreate("L1")->GetLeagueStatsDataContainerAsync(Configs()).Get();
    EXPECT_EQ(status.Code(), BAD_GATEWAY);
    EXPECT_EQ(stats.LeagueId(), std::nullopt);
    EXPECT_EQ(stats.AverageArenaLevel(), 0);
    EXPECT_EQ(stats.AverageMatchIncome(), 0);
}

// The service answers, but its list holds nothing for "L1", so there is no record to convert. The
// zeros and the missing id are those of the default container.
TEST_F(LeagueStatsDataTest, AnAnswerWithoutTheLeagueGivesTheDefaultRecord) {
    service.Route(kit::GET_LEAGUE_STATS_PATH + "L1",
                  test_kit::player_data::Answer(std::vector<std::shared_ptr<::Message::Services::LeagueMatchMaker::LeagueStatsResponse>>{}));
    const auto [status, stats] = LeagueStatsData::Map()->GetOrCreate("L1")->GetLeagueStatsDataContainerAsync(Configs()).Get();
    EXPECT_EQ(stats.LeagueId(), std::nullopt);
    EXPECT_EQ(stats.AverageTeamSkill(), 0);
    EXPECT_EQ(stats.AverageMatchIncome(), 0);
}

}  // namespace
}  // namespace client_data::league::test
