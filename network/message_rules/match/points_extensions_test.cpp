// Scoring a result, the points of a team report and of a season's tallies,
// and finishing an opponent analysis.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "network/core/time/server_time.h"
#include "network/message_rules/match/points_extensions.h"
#include "network/message_rules/match/team_info_extensions.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"

namespace Message::Services::Match {
namespace {

using ::Config::BonusMatchPointValues;
using ::Config::MatchPointValues;
using ::Enum::Services::Match::BonusScoreContribution;
using ::Enum::Services::Match::MatchOutcome;
using ::Enum::Services::Player::PlayerRecordType;
using ::network::core::time::ServerTime;
using ::platform::errors::InvalidOperationError;
using ::platform::time::DateTime;
using ::platform::time::DateTimeKind;
using ::platform::time::TimeSpan;
using Kinds = std::vector<BonusScoreContribution>;
constexpr auto CLEAN_SHEET = BonusScoreContribution::CLEAN_SHEET;
constexpr auto BIG_WIN = BonusScoreContribution::BIG_WIN;
constexpr auto WIN = MatchOutcome::WIN;
constexpr auto LOSS = MatchOutcome::LOSS;
constexpr auto TIE = MatchOutcome::TIE;

// Builds a table of the run-time class the caller names, which is what decides on bonuses:
// MatchPointValues scores outcomes only, BonusMatchPointValues scores contributions as well.
// Entries keep the order given, and an outcome left out stays out, which the tests for missing
// outcomes rely on.
template <class Table>
std::shared_ptr<Table> PointsTable(std::vector<std::pair<MatchOutcome, std::int32_t>> outcomes) {
    auto table = std::make_shared<Table>();
    table->OutcomePoints = std::make_shared<std::vector<std::shared_ptr<::Config::OutcomePoints>>>();
    for (const auto& [outcome, points] : outcomes) {
        auto entry = std::make_shared<::Config::OutcomePoints>();
        entry->Outcome = outcome;
        entry->Points = points;
        table->OutcomePoints->push_back(entry);
    }
    return table;
}

// Pays 3, 0 and 1 for a win, a loss and a tie, like the league tables of the tests. With an empty
// bonus list the result is still a bonus table, so scoring awards contributions by it though none
// of them is worth a point.
std::shared_ptr<BonusMatchPointValues> BonusTable(std::vector<std::pair<BonusScoreContribution, std::int32_t>> bonuses,
                                                  std::uint32_t bigWinDiff = 2) {
    auto table = PointsTable<BonusMatchPointValues>({{WIN, 3}, {LOSS, 0}, {TIE, 1}});
    for (const auto& [kind, points] : bonuses) {
        auto entry = std::make_shared<::Config::BonusPoints>();
        entry->BonusScoreContribution = kind;
        entry->Points = points;
        // BonusPoints is appended to without being created here, so a new BonusMatchPointValues
        // has to bring its own list; OutcomePoints is made by PointsTable.
        table->BonusPoints->push_back(entry);
    }
    table->BigWinPointsDiff = bigWinDiff;
    return table;
}

// A side that reports `outcome` with `shots` goals of its own and `ownGoals`
// own goals (which count for the other side).
std::shared_ptr<ProcessedMatchReportTeam> Side(MatchOutcome outcome, std::uint32_t shots, std::uint32_t ownGoals = 0) {
    auto team = std::make_shared<ProcessedMatchReportTeam>();
    team->Outcome = outcome;
    // An empty list instead of none lets the tests compare it directly, also for a side that earns
    // nothing.
    team->BonusScoreContributions = std::make_shared<std::vector<BonusScoreContribution>>();
    team->Records = std::make_shared<TeamMatchRecords>();
    // A count of 0 adds no record at all, so a goalless side also covers reading goals from empty
    // records.
    if (shots != 0) team->Records->AddFakeRecord(PlayerRecordType::SHOT_SUCCESS, shots);
    if (ownGoals != 0) team->Records->AddFakeRecord(PlayerRecordType::OWN_GOAL_SCORED, ownGoals);
    return team;
}

// Each case scores its own pair of sides and checks both teams. The outcomes passed to Side are
// what each team claims in its report; the expected ones are what scoring makes of the two claims
// together.
TEST(MatchScoringTest, OutcomesAndContributions) {
    struct Case {
        const char* name;
        std::shared_ptr<ProcessedMatchReportTeam> home;
        std::shared_ptr<ProcessedMatchReportTeam> away;
        std::shared_ptr<const MatchPointValues> table;
        std::optional<Kinds> disabled;  // none: no special parameters
        MatchOutcome homeOutcome;
        MatchOutcome awayOutcome;
        // In award order, CLEAN_SHEET before BIG_WIN, as the vectors are compared element by
        // element.
        Kinds homeBonuses;
        Kinds awayBonuses;
    };
    const auto challenge = BonusTable({{CLEAN_SHEET, 1}, {BIG_WIN, 2}}, 2);
    const auto league = PointsTable<MatchPointValues>({{WIN, 3}, {LOSS, 0}, {TIE, 1}});
    // The margins behind BIG_WIN: 2:0 gives 2, which reaches a difference of 2; 3:1 gives 2, short
    // of 3; 5:1 gives 4. One goal plus the loser's own goal makes 2:0, and 3 goals with one own
    // goal make 3:1, a margin of 2 but no clean sheet. A winner at 0:2 gets 0 - 2 = 4294967294
    // unsigned, far above 2.
    for (const Case& c : {
             Case{"both at WIN: home wins", Side(WIN, 1), Side(WIN, 0), challenge, {}, WIN, LOSS, {CLEAN_SHEET}, {}},
             Case{"neither at WIN: a tie earns nothing", Side(LOSS, 0), Side(TIE, 0), challenge, {}, TIE, TIE, {}, {}},
             Case{"the away side alone at WIN", Side(LOSS, 0), Side(WIN, 3), challenge, {}, LOSS, WIN, {},
                  {CLEAN_SHEET, BIG_WIN}},
             Case{"a league table scores no bonus", Side(WIN, 5), Side(LOSS, 0), league, {}, WIN, LOSS, {}, {}},
             Case{"no table", Side(WIN, 5), Side(LOSS, 0), nullptr, {}, WIN, LOSS, {}, {}},
             Case{"2:0 at a difference of 2", Side(WIN, 2), Side(LOSS, 0), challenge, {}, WIN, LOSS,
                  {CLEAN_SHEET, BIG_WIN}, {}},
             Case{"3:1 below a difference of 3", Side(WIN, 3), Side(LOSS, 1), BonusTable({}, 3), {}, WIN, LOSS, {}, {}},
             Case{"5:1 above it", Side(WIN, 5), Side(LOSS, 1), BonusTable({}, 3), {}, WIN, LOSS, {BIG_WIN}, {}},
             Case{"the loser's own goal is the winner's", Side(WIN, 1), Side(LOSS, 0, 1), challenge, {}, WIN, LOSS,
                  {CLEAN_SHEET, BIG_WIN}, {}},
             Case{"the winner's own goal spoils the clean sheet", Side(WIN, 3, 1), Side(LOSS, 0), challenge, {}, WIN,
                  LOSS, {BIG_WIN}, {}},
             Case{"a margin of 0 with a difference of 0", Side(WIN, 1), Side(LOSS, 1), BonusTable({}, 0), {}, WIN, LOSS,
                  {BIG_WIN}, {}},
             Case{"a winner with fewer goals wraps to BIG_WIN", Side(WIN, 0), Side(LOSS, 2), challenge, {}, WIN, LOSS,
                  {BIG_WIN}, {}},
             Case{"clean sheet disabled", Side(WIN, 4), Side(LOSS, 0), BonusTable({}, 3), Kinds{CLEAN_SHEET}, WIN, LOSS,
                  {BIG_WIN}, {}},
             Case{"both disabled", Side(WIN, 4), Side(LOSS, 0), BonusTable({}, 3), Kinds{CLEAN_SHEET, BIG_WIN}, WIN,
                  LOSS, {}, {}},
             Case{"parameters disabling nothing", Side(WIN, 4), Side(LOSS, 0), BonusTable({}, 3), Kinds{}, WIN, LOSS,
                  {CLEAN_SHEET, BIG_WIN}, {}},
         }) {
        MatchResult result;
        // The pointers are shared with the case, so scoring changes the case's own sides; this
        // works because no two cases use the same side.
        result.TeamHome = c.home;
        result.TeamAway = c.away;
        std::shared_ptr<SpecialMatchParameters> special;
        // An absent value passes null parameters, an empty Kinds passes parameters with an empty
        // list. Both have to leave the contributions enabled, and the cases cover the two paths
        // separately.
        if (c.disabled) {
            special = std::make_shared<SpecialMatchParameters>();
            special->DisabledBonusScoreContributions = std::make_shared<std::vector<BonusScoreContribution>>(*c.disabled);
        }
        MatchResultExtensions::SetRecordsAndScore(result, c.table, special);
        EXPECT_EQ(result.TeamHome->Outcome, c.homeOutcome) << c.name;
        EXPECT_EQ(result.TeamAway->Outcome, c.awayOutcome) << c.name;
        EXPECT_EQ(*result.TeamHome->BonusScoreContributions, c.homeBonuses) << c.name;
        EXPECT_EQ(*result.TeamAway->BonusScoreContributions, c.awayBonuses) << c.name;
    }
}

// Scoring does not clear earlier contributions, and after the first call the home side still
// stands at WIN, so the second call awards the same 2:0 again.
TEST(MatchScoringTest, ScoringTwiceAppendsTwice) {
    MatchResult result;
    result.TeamHome = Side(WIN, 2);
    result.TeamAway = Side(LOSS, 0);
    result.TeamHome->BonusScoreContributions = nullptr;  // created on the first award
    const auto table = BonusTable({}, 2);
    MatchResultExtensions::SetRecordsAndScore(result, table, nullptr);
    MatchResultExtensions::SetRecordsAndScore(result, table, nullptr);
    EXPECT_EQ(*result.TeamHome->BonusScoreContributions, (Kinds{CLEAN_SHEET, BIG_WIN, CLEAN_SHEET, BIG_WIN}));
}

TEST(MatchPointsTest, TeamPoints) {
    const auto league = PointsTable<MatchPointValues>({{WIN, 3}, {LOSS, 0}, {TIE, 1}});
    auto winner = Side(WIN, 2);
    // Set by hand, without scoring, so the points depend on the tables alone.
    winner->BonusScoreContributions->assign({CLEAN_SHEET, BIG_WIN});
    EXPECT_EQ(ProcessedMatchReportTeamExtensions::GetPoints(*winner, *league), 3);
    // 3 for the win, 1 for CLEAN_SHEET and 2 for BIG_WIN; the next table has no BIG_WIN entry and
    // gives 3 + 1.
    EXPECT_EQ(ProcessedMatchReportTeamExtensions::GetPoints(*winner, *BonusTable({{CLEAN_SHEET, 1}, {BIG_WIN, 2}})), 6);
    EXPECT_EQ(ProcessedMatchReportTeamExtensions::GetPoints(*winner, *BonusTable({{CLEAN_SHEET, 1}})), 4);
    // Without a contribution list only the outcome counts.
    winner->BonusScoreContributions = nullptr;
    EXPECT_EQ(ProcessedMatchReportTeamExtensions::GetPoints(*winner, *BonusTable({{CLEAN_SHEET, 1}})), 3);

    auto leagueConfig = std::make_shared<::Config::LeagueConfig>();
    leagueConfig->Points = league;
    auto challengeConfig = std::make_shared<::Config::ChallengeConfig>();
    challengeConfig->Points = BonusTable({{CLEAN_SHEET, 1}, {BIG_WIN, 2}});
    // One BIG_WIN tells the two tables apart: the league table leaves it out and gives 3, the
    // challenge table gives 3 + 2.
    winner->BonusScoreContributions = std::make_shared<Kinds>(Kinds{BIG_WIN});
    EXPECT_EQ(ProcessedMatchReportTeamExtensions::GetLeaguePoints(
                  *winner, std::shared_ptr<const ::Config::LeagueConfig>(leagueConfig)), 3);
    EXPECT_EQ(ProcessedMatchReportTeamExtensions::GetChallengePoints(
                  *winner, std::shared_ptr<const ::Config::ChallengeConfig>(challengeConfig)), 5);

    // The error depends on the outcome being looked up, so the side has to be a TIE to meet the
    // gap in this table.
    const auto noTie = PointsTable<MatchPointValues>({{WIN, 3}, {LOSS, 0}});
    EXPECT_THROW(ProcessedMatchReportTeamExtensions::GetPoints(*Side(TIE, 0), *noTie), InvalidOperationError);
    EXPECT_THROW(ProcessedMatchReportTeamExtensions::GetLeaguePoints(*winner, std::shared_ptr<const ::Config::LeagueConfig>()),
                 platform::errors::ArgumentNullError);
}

std::shared_ptr<BonusScoreContributionCount> Count(BonusScoreContribution kind, std::int32_t count) {
    auto entry = std::make_shared<BonusScoreContributionCount>();
    entry->Type = kind;
    entry->Count = count;
    return entry;
}

TEST(MatchPointsTest, SeasonPoints) {
    SeasonMatchesResult season;
    season.Wins = 10;
    season.Losses = 5;
    season.Draws = 3;
    season.Errors = 2;  // scored as ties
    const auto league = PointsTable<MatchPointValues>({{WIN, 3}, {LOSS, 0}, {TIE, 1}});
    // 10 * 3 + 5 * 0 + (3 + 2) * 1 = 35.
    EXPECT_EQ(SeasonMatchesResultExtensions::GetTotalPoints(season, *league), 35);
    // The null entry in the middle has to be skipped, with the BIG_WIN tally after it still
    // counted.
    season.Bonuses = std::make_shared<std::vector<std::shared_ptr<BonusScoreContributionCount>>>(
        std::vector<std::shared_ptr<BonusScoreContributionCount>>{Count(CLEAN_SHEET, 4), nullptr, Count(BIG_WIN, 2)});
    EXPECT_EQ(SeasonMatchesResultExtensions::GetTotalPoints(season, *league), 35);
    // 35 + 4 * 1 + 2 * 2 = 43; without a BIG_WIN entry it is 35 + 4 = 39.
    EXPECT_EQ(SeasonMatchesResultExtensions::GetTotalPoints(season, *BonusTable({{CLEAN_SHEET, 1}, {BIG_WIN, 2}})), 43);
    EXPECT_EQ(SeasonMatchesResultExtensions::GetTotalPoints(season, *BonusTable({{CLEAN_SHEET, 1}})), 39);

    // 32-bit signed sums wrap.
    season.Bonuses = nullptr;
    season.Wins = 1'000'000'000;
    season.Losses = season.Draws = season.Errors = 0;
    // 3,000,000,000 lies above the signed maximum of 2,147,483,647 and wraps by 4,294,967,296.
    EXPECT_EQ(SeasonMatchesResultExtensions::GetTotalPoints(season, *league), -1'294'967'296);
    // Losses, draws and errors are 0 here, yet a table without LOSS or TIE still has to raise: the
    // three outcomes are looked up whatever their counts.
    for (const MatchOutcome missing : {WIN, LOSS, TIE}) {
        std::vector<std::pair<MatchOutcome, std::int32_t>> outcomes;
        for (const MatchOutcome outcome : {WIN, LOSS, TIE}) {
            if (outcome != missing) outcomes.emplace_back(outcome, 1);
        }
        EXPECT_THROW(SeasonMatchesResultExtensions::GetTotalPoints(season, *PointsTable<MatchPointValues>(outcomes)),
                     InvalidOperationError);
    }
}

// Fixes the device clock at kNow for the length of a test, so the hours left are exact, and resets
// the server offset afterwards.
class OpponentAnalysisTest : public ::testing::Test {
protected:
    // The offset is static state of ServerTime and would carry over into later tests of the same
    // process.
    ~OpponentAnalysisTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    static TimeSpan Minutes(std::int64_t n) { return TimeSpan::FromTicks(n * TimeSpan::kTicksPerMinute); }
    static inline const DateTime kNow = DateTime::FromCivil(2024, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);

    // A price of 7 per hour lets the hour count be read from the cost: 14 is 2 hours, 161 is 23.
    std::shared_ptr<const ::Config::MatchConfig> Config() const {
        auto config = std::make_shared<::Config::MatchConfig>();
        config->AnalyseOpponent = std::make_shared<::Config::AnalyseOpponentValues>();
        config->AnalyseOpponent->FinishAnalysisCoinPerHourCost = 7;
        return config;
    }

    // Members are built in this order and destroyed in reverse, so the clock exists before the
    // override takes it and goes only after the override has ended.
    platform::time::ManualClock clock_{kNow};
    platform::time::ScopedClockOverride useClock_{clock_};
};

TEST_F(OpponentAnalysisTest, PricedByTheHoursLeftOnTheServerClock) {
    struct Case {
        const char* name;
        TimeSpan offset;
        TimeSpan endsIn;  // after the device's now
        std::uint32_t cost;
        bool ends;        // EndTime becomes the server's now
    };
    // Costs are whole hours modulo 24, times 7: 50 minutes give 0, 179 minutes 2 * 7 = 14, 25
    // hours 1 * 7, 1439 minutes 23 * 7 = 161. With the server 120 minutes ahead, an end 210
    // minutes after the device's now leaves 90 minutes, thus 7; an end after 90 minutes is already
    // 30 minutes past.
    for (const Case& c : {
             Case{"50 minutes left", {}, Minutes(50), 0, true},
             Case{"2 h 59 min left", {}, Minutes(179), 14, true},
             Case{"25 hours left: the hours after whole days", {}, Minutes(25 * 60), 7, true},
             Case{"23 h 59 min left", {}, Minutes(24 * 60 - 1), 161, true},
             Case{"ended an hour ago", {}, -Minutes(60), 0, false},
             Case{"ending now", {}, {}, 0, false},
             // The server is 2 hours ahead: 1 h 30 min are left, not 3 h 30 min.
             Case{"the server clock decides", Minutes(120), Minutes(210), 7, true},
             Case{"past on the server clock", Minutes(120), Minutes(90), 0, false},
         }) {
        ServerTime::SetServerOffset(c.offset);
        TeamInfo team;
        team.OpponentAnalysisProgress = std::make_shared<AnalyzeOpponentProgress>();
        team.OpponentAnalysisProgress->EndTime = kNow + c.endsIn;
        // Starts at a value no case expects, so a cost of 0 proves that the call wrote it.
        std::uint32_t cost = 99;
        const auto status = TeamInfoExtensions::FinishActiveOpponentAnalysisActive(team, Config(), cost);
        EXPECT_TRUE(status.IsSuccess()) << c.name;
        EXPECT_EQ(cost, c.cost) << c.name;
        // An analysis cut short ends at the server's now, kNow plus the offset; one that is over
        // keeps its end.
        EXPECT_EQ(team.OpponentAnalysisProgress->EndTime, c.ends ? kNow + c.offset : kNow + c.endsIn) << c.name;
    }
}

TEST_F(OpponentAnalysisTest, NoAnalysisFailsAndChangesNothing) {
    TeamInfo team;
    std::uint32_t cost = 99;
    EXPECT_FALSE(TeamInfoExtensions::FinishActiveOpponentAnalysisActive(team, Config(), cost).IsSuccess());
    EXPECT_EQ(cost, 0u);
    EXPECT_FALSE(team.OpponentAnalysisProgress);
    team.OpponentAnalysisProgress = std::make_shared<AnalyzeOpponentProgress>();
    // With progress present the call gets as far as the document, whose absence then raises;
    // without progress it would return FAIL first.
    EXPECT_THROW(TeamInfoExtensions::FinishActiveOpponentAnalysisActive(
                     team, std::shared_ptr<const ::Config::MatchConfig>(), cost),
                 platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace Message::Services::Match
