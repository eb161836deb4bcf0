// The client league table on a manual clock: rows per user, results counted
// for both sides from the records, fixtures not yet started (on the server
// clock), bots, byes, the order of rows, and placement snapshots before the
// current round with the final round counted once.

#include "network/rules/league/league_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "network/config/league/league_values.h"
#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/messages/message_checks.h"
#include "testing/records/record_makers.h"
#include "testing/time/stepping_clock.h"

namespace network::rules {
namespace {

namespace LMM = ::Message::Services::LeagueMatchMaker;
using ::Enum::Services::Match::MatchOutcome;
using ::Message::Services::Leaderboard::LeaderboardEntryResponse;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;
using test_kit::messages::New;
using test_kit::messages::Vec;
using test_kit::records::RecordType;
using Ext = ITrackedLeagueResponseExtensions;

// Start of the season and the default start of a Fixture; the other times in these tests are
// offsets from it, so they do not depend on the real date.
const DateTime kT0 = DateTime::FromCivil(2024, 3, 4, 12, 0, 0, 0, DateTimeKind::Utc);

// Round r of season 1 has its match window from T0 + 60r + 45 minutes.
DateTime RoundStart(std::int32_t round) { return kT0 + TimeSpan::FromMinutes(60.0 * round + 45); }

// Each call builds a fresh document, so a test may change its copy without touching the one the
// test class holds. Ten rounds of 60 minutes cover kT0 to kT0 + 600 minutes, so RoundStart(9), at
// 585 minutes, is still inside the season.
std::shared_ptr<const ::Config::LeagueConfig> LeagueDocument() {
    auto document = std::make_shared<::Config::LeagueConfig>();
    document->Seasons = New<::Config::SeasonValues>([](auto& s) {
        s.StartTime = kT0;
        s.RoundLengthMinutes = 60;
        s.SeasonLengthRounds = 10;
        s.MatchPlanningIntervalMinutes = 10;
        s.MatchPlanningMarginMinutes = 5;
    });
    // A win is worth 3 points, a draw 1 and a loss 0. WIN goes in first, and the Errors test
    // relies on that order when it erases the first element to leave wins without points.
    document->Points = New<::Config::MatchPointValues>([](auto& p) {
        p.OutcomePoints = Vec<std::shared_ptr<::Config::OutcomePoints>>({});
        for (const auto& [outcome, points] : std::vector<std::pair<MatchOutcome, std::int32_t>>{
                 {MatchOutcome::WIN, 3}, {MatchOutcome::LOSS, 0}, {MatchOutcome::TIE, 1}}) {
            p.OutcomePoints->push_back(New<::Config::OutcomePoints>([&](auto& o) {
                o.Outcome = outcome;
                o.Points = points;
            }));
        }
    });
    return document;
}

// One side's report: its goals as SHOT_SUCCESS, and own goals that count for the other side.
std::shared_ptr<::Message::Services::Match::ProcessedMatchReportTeam> Side(const std::string& id, MatchOutcome outcome,
                                                                          std::uint32_t goals, std::uint32_t ownGoals) {
    auto side = test_kit::records::ProcessedReport(
        {{{RecordType::SHOT_SUCCESS, goals}}, {{RecordType::OWN_GOAL_SCORED, ownGoals}}}, {}, outcome);
    // The identifier links a report to its table row, and the same identifier on both sides makes
    // the result a bye.
    side->Identifier = id;
    return side;
}

// Turns the home outcome into the away one. Only WIN and LOSS swap; a TIE comes back unchanged, so
// both sides of a draw carry TIE.
MatchOutcome Opposite(MatchOutcome outcome) {
    return outcome == MatchOutcome::WIN ? MatchOutcome::LOSS : outcome == MatchOutcome::LOSS ? MatchOutcome::WIN : outcome;
}

// Tests fill this by position, so the order of the fields matters. The defaults make {"u1", "u2"}
// a 1-0 home win that started at kT0. Outcome and goals are independent: nothing here derives one
// from the other, so a test can set a LOSS at 1-1 and supply the missing goal as an own goal.
struct Fixture {
    std::string home;
    std::string away;
    MatchOutcome homeOutcome = MatchOutcome::WIN;
    std::uint32_t homeGoals = 1;
    std::uint32_t awayGoals = 0;
    DateTime start = kT0;
    bool played = true;
};

// One template serves the deterministic and the final rounds, whose matchup types differ but share
// the members set here.
template <class Matchup>
std::shared_ptr<Matchup> MatchupOf(const Fixture& f) {
    return New<Matchup>([&](auto& m) {
        m.MatchId = f.home + "-" + f.away;
        m.StartTime = f.start;
        // An unplayed fixture keeps its start time but gets no Result, which is how the table
        // tells it from a played one.
        if (!f.played) return;
        m.Result = New<::Message::Services::Match::MatchResult>([&](auto& r) {
            r.TeamHome = Side(f.home, f.homeOutcome, f.homeGoals, 0);
            r.TeamAway = Side(f.away, Opposite(f.homeOutcome), f.awayGoals, 0);
        });
    });
}

struct User {
    std::string id;
    bool bot = false;
};

// Builds a league whose Users keep the given order, which is also the order of rows that compare
// equal. Passing {{}} as rounds gives one round without fixtures, not zero rounds.
std::shared_ptr<LMM::TrackedLeagueResponse> League(const std::vector<User>& users,
                                                   const std::vector<std::vector<Fixture>>& rounds,
                                                   const std::vector<Fixture>& finalRound = {}) {
    auto league = std::make_shared<LMM::TrackedLeagueResponse>();
    league->Users = Vec<std::shared_ptr<LMM::LeagueUser>>({});
    for (const User& u : users) {
        league->Users->push_back(New<LMM::LeagueUser>([&](auto& l) {
            l.Identifier = u.id;
            l.IsBot = u.bot;
        }));
    }
    // The list exists even when no rounds are given, because the table raises ArgumentNullError
    // for an absent one.
    league->DeterministicRounds = Vec<std::shared_ptr<LMM::LeagueGroupDeterministicRound>>({});
    for (const auto& round : rounds) {
        auto r = std::make_shared<LMM::LeagueGroupDeterministicRound>();
        r->Matchups = Vec<std::shared_ptr<LMM::LeagueGroupBaseMatchup>>({});
        for (const Fixture& f : round) r->Matchups->push_back(MatchupOf<LMM::LeagueGroupBaseMatchup>(f));
        league->DeterministicRounds->push_back(r);
    }
    // FinalRound is set only when fixtures are given, so most tests also cover a league that has
    // none.
    if (!finalRound.empty()) {
        league->FinalRound = std::make_shared<LMM::LeagueGroupRound>();
        league->FinalRound->Matchups = Vec<std::shared_ptr<LMM::LeagueGroupMatchup>>({});
        for (const Fixture& f : finalRound) league->FinalRound->Matchups->push_back(MatchupOf<LMM::LeagueGroupMatchup>(f));
    }
    return league;
}

// Teams carry the same identifiers as the users, so a row's name can be found by identifier: user
// u2 gets "Team u2".
Ext::Teams TeamsOf(const std::vector<User>& users) {
    auto teams = Vec<std::shared_ptr<::Message::Services::Team::TeamResponse>>({});
    for (const User& u : users) {
        teams->push_back(New<::Message::Services::Team::TeamResponse>([&](auto& t) {
            t.Identifier = u.id;
            t.TeamName = "Team " + u.id;
        }));
    }
    return teams;
}

// A row's counters, placement and snapshot in one comparable line.
struct Row {
    std::string id;
    // Expected rows are written by position in this order: {"u2", 3, 1, 1, 2, 1, 0, 0, 1, 1} is 3
    // points from 1 game, difference 1, total 2, one win, placement 1 and snapshot 1.
    std::int32_t points, played, difference, total, wins, losses, draws, placement, snapshot;
    // Compares every field, so one EXPECT_EQ on a vector of rows checks the counters and the order
    // of the table together.
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this through the namespace of Row and prints readable rows when a comparison
// fails.
std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << r.id << " pts " << r.points << " pl " << r.played << " diff " << r.difference << " tot " << r.total
               << " w/l/d " << r.wins << "/" << r.losses << "/" << r.draws << " place " << r.placement << " snap "
               << r.snapshot;
}

// Flattens the entries in their current order without sorting them, so a wrong order in the table
// shows up as a mismatch.
std::vector<Row> Rows(const Ext::Entries& entries) {
    std::vector<Row> rows;
    for (const auto& e : *entries) {
        // The snapshot is worked out from the change: a row now placed 3 whose PlacementChange is
        // 2 was 1st in the snapshot. With a change of 0 both last columns are equal.
        rows.push_back({e->Identifier.value_or("?"), e->Points, e->PlayedGames, e->GamePointsDifference,
                        e->GamePointsTotal, e->Wins, e->Losses, e->Draws, e->Placement(),
                        e->Placement() - e->PlacementChange()});
    }
    return rows;
}

Row RowOf(const std::vector<Row>& rows, const std::string& id) {
    for (const Row& r : rows) {
        if (r.id == id) return r;
    }
    // No test looks for this id, so a missing row fails the comparison with a readable message.
    return Row{"[none]", 0, 0, 0, 0, 0, 0, 0, 0, 0};
}

class LeagueTableTest : public ::testing::Test {
protected:
    // RoundStart(5) is kT0 + 345 minutes, so fixtures with the default start have begun unless a
    // test moves the clock.
    LeagueTableTest() { clock.SetUtcNow(RoundStart(5)); }
    // The server offset is static and outlives the test object. Without this reset, a test that
    // shifts it would change which fixtures count in later tests.
    ~LeagueTableTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    // Names come from the users member, not from the league passed in, so a test with its own user
    // list should reuse these ids.
    Ext::Entries Table(const std::shared_ptr<LMM::TrackedLeagueResponse>& league, bool snapshot = false,
                       bool includeBots = false) {
        return Ext::LeaderboardEntries(league, config, snapshot, includeBots, TeamsOf(users));
    }

    // Must be declared before useClock, which refers to it: members are destroyed in reverse
    // order, so the override ends while the clock still exists.
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock{clock};
    Ext::LeagueRecord config{LeagueDocument()};
    // b4 is the only bot and comes last, so leaving it out does not move the other rows.
    std::vector<User> users{{"u1"}, {"u2"}, {"u3"}, {"b4", true}};
};

// With no results, all rows compare equal, so they stay in the order of Users and are still
// numbered from 1.
TEST_F(LeagueTableTest, OneRowPerUserNamedAfterItsTeam) {
    const auto league = League(users, {{}});
    const auto withoutBots = Table(league);
    ASSERT_EQ(withoutBots->size(), 3u);
    EXPECT_EQ(Rows(withoutBots), (std::vector<Row>{{"u1", 0, 0, 0, 0, 0, 0, 0, 1, 1},
                                                   {"u2", 0, 0, 0, 0, 0, 0, 0, 2, 2},
                                                   {"u3", 0, 0, 0, 0, 0, 0, 0, 3, 3}}));
    EXPECT_EQ(withoutBots->at(1)->TeamName, "Team u2");

    const auto withBots = Table(league, false, true);
    ASSERT_EQ(withBots->size(), 4u);
    EXPECT_EQ(withBots->at(3)->Identifier, "b4");
}

TEST_F(LeagueTableTest, ResultsCountForBothSides) {
    // u2 wins 2-1 with one own goal of u1; u1 and u3 draw 0-0; u1's goal comes from its records.
    auto win = Fixture{"u1", "u2", MatchOutcome::LOSS, 1, 1};
    const auto league = League(users, {{win, {"u3", "b4", MatchOutcome::TIE, 0, 0}}, {{"u3", "u1", MatchOutcome::TIE, 0, 0}}});
    (*league->DeterministicRounds)[0]->Matchups->at(0)->Result->TeamHome = Side("u1", MatchOutcome::LOSS, 1, 1);

    // u2 has 3 points for its win and a total of 2, one goal of its own plus u1's own goal. u3 has
    // 1 + 1 from two draws. u1 has 0 + 1, and its 1-2 defeat leaves it at difference -1.
    EXPECT_EQ(Rows(Table(league)), (std::vector<Row>{{"u2", 3, 1, 1, 2, 1, 0, 0, 1, 1},
                                                     {"u3", 2, 2, 0, 0, 0, 0, 2, 2, 2},
                                                     {"u1", 1, 2, -1, 1, 0, 1, 1, 3, 3}}))
        << "the bot's side of its draw with u3 is left out, u3's is counted";
}

TEST_F(LeagueTableTest, FixturesThatHaveNotStartedOnTheServerClockAreSkipped) {
    const DateTime now = clock.UtcNow();
    // The first fixture starts exactly now and counts, which pins the comparison: only a strictly
    // later start is skipped.
    const auto league = League(users, {{{"u1", "u2", MatchOutcome::WIN, 1, 0, now},
                                        {"u3", "u1", MatchOutcome::WIN, 1, 0, now + TimeSpan::FromMinutes(30)},
                                        {"u2", "u3", MatchOutcome::WIN, 1, 0, now - TimeSpan::FromMinutes(30), false}}});
    // u3 and u2 both have 0 points, but u3 has no counted game and difference 0, while u2 lost
    // 0-1, so u3 ranks higher.
    EXPECT_EQ(Rows(Table(league)), (std::vector<Row>{{"u1", 3, 1, 1, 1, 1, 0, 0, 1, 1},
                                                     {"u3", 0, 0, 0, 0, 0, 0, 0, 2, 2},
                                                     {"u2", 0, 1, -1, 0, 0, 1, 0, 3, 3}}))
        << "a future fixture is skipped even with a result, and one without a result counts nothing";

    // The server clock runs an hour ahead of the device: the later fixture has started there.
    ServerTime::SetServerOffset(TimeSpan::FromHours(1));
    // The second fixture now counts too: u3 beats u1 1-0, which takes u1 to difference 0 and puts
    // it below u3, level on 3 points with difference 1.
    EXPECT_EQ(RowOf(Rows(Table(league)), "u1"), (Row{"u1", 3, 2, 0, 1, 1, 1, 0, 2, 2}));
    ServerTime::SetServerOffset(TimeSpan::FromMinutes(-1));
    EXPECT_EQ(Rows(Table(league)).at(0), (Row{"u1", 0, 0, 0, 0, 0, 0, 0, 1, 1})) << "not even the one starting now";
}

TEST(LeagueTableClockTest, OneReadingOfTheServerClockForTheWholeTable) {
    const DateTime later = RoundStart(5) + TimeSpan::FromMinutes(30);
    const std::vector<User> users{{"u1"}, {"u2"}};
    // The two fixtures sit in different rounds, so reading the clock again for the second round
    // would count its fixture and fail the test.
    const auto league = League(users, {{{"u1", "u2", MatchOutcome::WIN, 1, 0, later}},
                                       {{"u2", "u1", MatchOutcome::WIN, 1, 0, later}}});
    const auto teams = TeamsOf(users);
    const Ext::LeagueRecord config{LeagueDocument()};
    // Each reading is an hour later than the one before (new rows read it too):
    // the fixtures half an hour after the first reading are after the table's.
    test_kit::time::SteppingClock clock(RoundStart(5), TimeSpan::FromHours(1));
    // Installed only after the league, teams and document are built, so that building them cannot
    // use up readings of the stepping clock.
    platform::time::ScopedClockOverride useClock{clock};
    const auto rows = Rows(Ext::LeaderboardEntries(league, config, false, false, teams));
    EXPECT_EQ(rows.at(0).played + rows.at(1).played, 0);
}

TEST_F(LeagueTableTest, AByeCountsNothing) {
    const auto league = League({{"u1"}, {"u2"}, {"u3"}}, {{{"u1", "u2"}, {"u3", "u3", MatchOutcome::WIN, 2, 2}}});
    // u3 is second although it has not played: u1 has 3 points, and u2 has 0 points like u3 but
    // difference -1.
    EXPECT_EQ(RowOf(Rows(Table(league)), "u3"), (Row{"u3", 0, 0, 0, 0, 0, 0, 0, 2, 2}));
}

TEST_F(LeagueTableTest, RowsAreOrderedByTheFourKeysAndOtherwiseKeepTheirOrder) {
    const auto league = League(users, {{}});
    // Rows are made by hand so that each of the four keys, the tiebreaker included, can be set
    // directly.
    auto entries = Vec<std::shared_ptr<LeaderboardEntryResponse>>({});
    const auto add = [&](const std::string& id, std::int32_t points, std::int32_t difference, std::int32_t total,
                         std::int32_t tiebreaker) {
        entries->push_back(New<LeaderboardEntryResponse>([&](auto& e) {
            e.Identifier = id;
            e.Points = points;
            e.GamePointsDifference = difference;
            e.GamePointsTotal = total;
            e.Tiebreaker = tiebreaker;
        }));
    };
    add("tie-late", 5, 1, 4, 9);
    add("equal-1", 5, 1, 4, 2);
    add("tie-early", 5, 1, 4, 1);
    add("equal-2", 5, 1, 4, 2);
    add("more-goals", 5, 1, 5, 9);
    add("better-difference", 5, 2, 0, 9);
    add("more-points", 6, -9, 0, 9);
    add("equal-3", 5, 1, 4, 2);
    // The range 0 to 0 is empty, so no result is counted and the call only sorts and numbers the
    // rows.
    Ext::AddRounds(config, league, entries, 0, 0);
    std::vector<std::string> order;
    std::vector<std::int32_t> placements;
    for (const auto& e : *entries) {
        order.push_back(*e->Identifier);
        placements.push_back(e->Placement());
    }
    // more-points leads despite its difference of -9, since later keys matter only when earlier
    // ones are equal. The three equal rows were added with others between them and must still come
    // out as 1, 2, 3, which needs a stable sort.
    EXPECT_EQ(order, (std::vector<std::string>{"more-points", "better-difference", "more-goals", "tie-early", "equal-1",
                                               "equal-2", "equal-3", "tie-late"}));
    EXPECT_EQ(placements, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(LeaderboardCompareTest, EachKeyInBothDirections) {
    struct Case {
        const char* key;
        // A pointer to member lets one loop body set and compare whichever key the case names.
        std::int32_t LeaderboardEntryResponse::*member;
        std::int32_t better;
        std::int32_t worse;
    };
    // The keys are listed in order of priority. For Tiebreaker the better value is the smaller
    // one, unlike the other three.
    for (const Case& c : std::vector<Case>{{"Points", &LeaderboardEntryResponse::Points, 4, 3},
                                           {"GamePointsDifference", &LeaderboardEntryResponse::GamePointsDifference, -1, -2},
                                           {"GamePointsTotal", &LeaderboardEntryResponse::GamePointsTotal, 7, 6},
                                           {"Tiebreaker", &LeaderboardEntryResponse::Tiebreaker, 1, 2}}) {
        SCOPED_TRACE(c.key);
        // Each case differs in its key only, with every later key set against it.
        auto better = New<LeaderboardEntryResponse>([&](auto& e) {
            e.Points = e.GamePointsDifference = e.GamePointsTotal = 0;
            e.Tiebreaker = 100;
            e.*(c.member) = c.better;
        });
        // For the GamePointsDifference case, better ends as 0 points, difference -1, total 0,
        // tiebreaker 100, and worse as 0, -2, 100, -100. Only the difference favours better, so
        // comparing a later key too early would give the wrong sign.
        auto worse = New<LeaderboardEntryResponse>([&](auto& e) {
            e.Tiebreaker = -100;
            e.GamePointsTotal = 100;
            e.GamePointsDifference = 100;
            e.Points = 0;
            e.*(c.member) = c.worse;
        });
        // Later keys are only reached on equal earlier ones: line them up.
        for (auto m : {&LeaderboardEntryResponse::Points, &LeaderboardEntryResponse::GamePointsDifference,
                       &LeaderboardEntryResponse::GamePointsTotal, &LeaderboardEntryResponse::Tiebreaker}) {
            // Stops at the key under test, so that its difference and the later keys set against
            // it stay in place.
            if (m == c.member) break;
            (*worse).*m = (*better).*m;
        }
        // Both argument orders are checked because a sort needs opposite answers for swapped rows,
        // and a row compared with itself must give 0.
        EXPECT_EQ(LeaderboardUtils::CompareLeaderboardEntryTo(better, worse), -1);
        EXPECT_EQ(LeaderboardUtils::CompareLeaderboardEntryTo(worse, better), 1);
        EXPECT_EQ(LeaderboardUtils::CompareLeaderboardEntryTo(better, better), 0);
    }
    EXPECT_THROW(LeaderboardUtils::CompareLeaderboardEntryTo(nullptr, std::make_shared<LeaderboardEntryResponse>()),
                 platform::errors::ArgumentNullError);
}

// Round 0: u1 beats u2, round 1: u2 beats u3, round 2: u3 beats u1 (each 1-0).
std::vector<std::vector<Fixture>> ThreeRounds() {
    // Each fixture starts with the match window of its own round, so the time a test sets decides
    // both the current round and which results count.
    return {{{"u1", "u2", MatchOutcome::WIN, 1, 0, RoundStart(0)}},
            {{"u2", "u3", MatchOutcome::WIN, 1, 0, RoundStart(1)}},
            {{"u3", "u1", MatchOutcome::WIN, 2, 0, RoundStart(2)}}};
}

TEST_F(LeagueTableTest, SnapshotInTheFirstRoundIsTheEmptyTable) {
    clock.SetUtcNow(RoundStart(1));  // current round 1: nothing before it
    const auto league = League(users, ThreeRounds());
    // Rounds 0 and 1 have started and count in the table, while round 2 has not. The snapshot
    // covers neither, so it holds the places in the order of Users.
    EXPECT_EQ(Rows(Table(league, true)), (std::vector<Row>{{"u1", 3, 1, 1, 1, 1, 0, 0, 1, 1},
                                                           {"u2", 3, 2, 0, 1, 1, 1, 0, 2, 2},
                                                           {"u3", 0, 1, -1, 0, 0, 1, 0, 3, 3}}));
    clock.SetUtcNow(RoundStart(0) - TimeSpan::FromMinutes(1));  // before the first window
    EXPECT_EQ(Rows(Table(league, true)), (std::vector<Row>{{"u1", 0, 0, 0, 0, 0, 0, 0, 1, 1},
                                                           {"u2", 0, 0, 0, 0, 0, 0, 0, 2, 2},
                                                           {"u3", 0, 0, 0, 0, 0, 0, 0, 3, 3}}));
    // Results reorder the table; the snapshot still names the empty table's places.
    const auto reversed = League({{"u3"}, {"u2"}, {"u1"}}, ThreeRounds());
    clock.SetUtcNow(RoundStart(1));
    // The reversed user list gives snapshot places u3 1, u2 2, u1 3, and the results then lift u1
    // from 3rd to 1st.
    EXPECT_EQ(Rows(Table(reversed, true)), (std::vector<Row>{{"u1", 3, 1, 1, 1, 1, 0, 0, 1, 3},
                                                             {"u2", 3, 2, 0, 1, 1, 1, 0, 2, 2},
                                                             {"u3", 0, 1, -1, 0, 0, 1, 0, 3, 1}}));
}

TEST_F(LeagueTableTest, SnapshotInALaterRoundIsTheTableBeforeTheCurrentRound) {
    clock.SetUtcNow(RoundStart(3));  // rounds 0 and 1 come before round 2
    const auto league = League(users, ThreeRounds());
    // All three teams have 3 points, so the difference decides: u3 lost 0-1 and won 2-0 for 1, u2
    // has 0, and u1 has 1 - 2 = -1. Before the last game u1 led on difference with u3 last, hence
    // the snapshots 3, 2 and 1.
    EXPECT_EQ(Rows(Table(league, true)), (std::vector<Row>{{"u3", 3, 2, 1, 2, 1, 1, 0, 1, 3},
                                                           {"u2", 3, 2, 0, 1, 1, 1, 0, 2, 2},
                                                           {"u1", 3, 2, -1, 1, 1, 1, 0, 3, 1}}));
    EXPECT_EQ(Rows(Table(league, false)).at(2), (Row{"u1", 3, 2, -1, 1, 1, 1, 0, 3, 3})) << "without: the final places";
}

TEST_F(LeagueTableTest, TheFinalRoundCountsOnceAfterTheLastDeterministicRound) {
    auto rounds = ThreeRounds();
    // The third game moves from the deterministic rounds to the final round, so the end result
    // should match that of three ordinary rounds.
    rounds.pop_back();
    const std::vector<Fixture> finalRound{{"u3", "u1", MatchOutcome::WIN, 2, 0, RoundStart(2)}};
    const auto league = League(users, rounds, finalRound);
    // With two deterministic rounds, the snapshot already reaches the last one and so takes in the
    // final round. If the rest of the count added it again, u3 would show 6 points from 3 games
    // instead of 3 from 2.
    for (const std::int32_t round : {3, 4, 9}) {
        SCOPED_TRACE(round);
        clock.SetUtcNow(RoundStart(round));
        // Every round lies before the current one, so is the snapshot.
        EXPECT_EQ(Rows(Table(league, true)), (std::vector<Row>{{"u3", 3, 2, 1, 2, 1, 1, 0, 1, 1},
                                                               {"u2", 3, 2, 0, 1, 1, 1, 0, 2, 2},
                                                               {"u1", 3, 2, -1, 1, 1, 1, 0, 3, 3}}))
            << "the final round once";
    }
    clock.SetUtcNow(RoundStart(2));  // the snapshot after round 0; then round 1 and the final round
    // After round 0 u1 has 3 points, u3 has not played and u2 is at difference -1, so the snapshot
    // places are u1 1, u3 2, u2 3.
    EXPECT_EQ(Rows(Table(league, true)), (std::vector<Row>{{"u3", 3, 2, 1, 2, 1, 1, 0, 1, 2},
                                                           {"u2", 3, 2, 0, 1, 1, 1, 0, 2, 3},
                                                           {"u1", 3, 2, -1, 1, 1, 1, 0, 3, 1}}));
    EXPECT_EQ(Rows(Table(league, false)).at(0), (Row{"u3", 3, 2, 1, 2, 1, 1, 0, 1, 1}));
}

TEST_F(LeagueTableTest, Errors) {
    auto league = League(users, {{{"u1", "u2"}}});
    // The cast is valid because LeagueDocument creates the object as non-const, and it changes
    // only this test's copy.
    auto document = std::const_pointer_cast<::Config::LeagueConfig>(LeagueDocument());
    document->Points->OutcomePoints->erase(document->Points->OutcomePoints->begin());
    // teams is null here, yet the expected error is the missing points, so an absent team list
    // must not raise before results are counted.
    EXPECT_THROW(Ext::LeaderboardEntries(league, Ext::LeagueRecord{document}, false, false, nullptr),
                 platform::errors::KeyNotFoundError)
        << "no points for a WIN";
    EXPECT_THROW(Table(nullptr), platform::errors::ArgumentNullError);
    EXPECT_THROW(Ext::LeaderboardEntries(league, Ext::LeagueRecord{}, false, false, nullptr),
                 platform::errors::ArgumentNullError);
    EXPECT_THROW(Ext::AddRounds(config, league, Vec<std::shared_ptr<LeaderboardEntryResponse>>({nullptr}), 0, 1),
                 platform::errors::ArgumentNullError);
    // A negative first round is rejected even when there are no rows to fill.
    EXPECT_THROW(Ext::AddRounds(config, league, Vec<std::shared_ptr<LeaderboardEntryResponse>>({}), -1, 1),
                 platform::errors::ArgumentOutOfRangeError);
    // Kept last because it changes the league that the calls above still need intact.
    league->DeterministicRounds = nullptr;
    EXPECT_THROW(Table(league), platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace network::rules
