// The social league's record rules: a team's counters of one match, their
// sums (also through an INCREMENT patch), the statistics they answer, the
// player counters, and trophy equality.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "network/core/message/patch_operation.h"
#include "network/messages/match/report_classes.h"
#include "network/messages/social_league/social_league_data.h"
#include "platform/errors/errors.h"
#include "testing/messages/message_checks.h"
#include "testing/records/record_makers.h"

namespace Message::Services::SocialLeague {
namespace {

using ::network::core::message::PatchOperation;
using ::network::core::message::PatchOperationSelection;
using test_kit::records::Counted;
using test_kit::records::ProcessedReport;
using Type = Enum::Services::Player::PlayerRecordType;
using Outcome = Enum::Services::Match::MatchOutcome;
using Bonus = Enum::Services::Match::BonusScoreContribution;
using Statistic = Enum::Services::SocialLeague::SocialLeagueStatistic;

// The eight counters in declaration order.
struct Counters {
    // The case tables fill these positionally, so a reordered member would shift the expected
    // values without a compile error. {1, 0, 0, 4, 0, 1, 0, 4} reads as one win, four goals, one
    // clean sheet and a biggest win of 4.
    std::uint32_t won, lost, draw, goals, assists, cleanSheets, bigWins;
    std::int32_t biggestWin;
    friend bool operator==(const Counters&, const Counters&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Counters& c) {
        return out << c.won << "/" << c.lost << "/" << c.draw << " goals " << c.goals << " assists " << c.assists
                   << " clean " << c.cleanSheets << " big " << c.bigWins << " biggest " << c.biggestWin;
    }
};
// Takes a snapshot by value, so a later Add on the records leaves it untouched.
Counters Of(const SocialLeagueTeamRecords& r) {
    return {r.WonMatches, r.LostMatches, r.DrawMatches, r.GoalsScored, r.AssistsMade, r.CleanSheetMatches,
            r.BigWinMatches, r.BiggestWin};
}
// The inverse of Of: Of(*Records(c)) equals c. Each call makes a new object, which lets one set of
// counters start several independent sums.
std::shared_ptr<SocialLeagueTeamRecords> Records(const Counters& c) {
    auto r = std::make_shared<SocialLeagueTeamRecords>();
    r->WonMatches = c.won;
    r->LostMatches = c.lost;
    r->DrawMatches = c.draw;
    r->GoalsScored = c.goals;
    r->AssistsMade = c.assists;
    r->CleanSheetMatches = c.cleanSheets;
    r->BigWinMatches = c.bigWins;
    r->BiggestWin = c.biggestWin;
    return r;
}

TEST(SocialLeagueTeamRecordsTest, CountersOfOneMatch) {
    // Edits the report it is given and returns that same object. Cases that skip it use the bonus
    // list as ProcessedReport leaves it, and they expect neither a clean sheet nor a big win.
    const auto withBonuses = [](std::shared_ptr<Match::ProcessedMatchReportTeam> report, std::vector<Bonus> bonuses) {
        report->BonusScoreContributions = test_kit::messages::Vec(std::move(bonuses));
        return report;
    };
    // Goals are the team's own SHOT_SUCCESS counts plus the enemy's OWN_GOAL_SCORED, so the first
    // case gives 2 + 1 + 1 = 4. The biggest win is goals scored minus goals conceded, also when
    // lost: 1 - 3 = -2. Bonuses count only from the team's side, so the enemy's BIG_WIN in the
    // loss leaves bigWins at 0. In the last case assists are 1 + 2 + 1 = 4, and the enemy's 7 are
    // ignored.
    const struct {
        std::string name;
        std::shared_ptr<Match::ProcessedMatchReportTeam> team, enemy;
        Counters expected;
    } cases[] = {
        {"win with a clean sheet and an own goal",
         withBonuses(ProcessedReport({{{Type::SHOT_SUCCESS, 2}}, {{Type::SHOT_SUCCESS, 1}}}), {Bonus::CLEAN_SHEET}),
         ProcessedReport({{{Type::OWN_GOAL_SCORED, 1}}}, {}, Outcome::LOSS), {1, 0, 0, 4, 0, 1, 0, 4}},
        {"loss 1 to 3", withBonuses(ProcessedReport({{{Type::SHOT_SUCCESS, 1}}}, {}, Outcome::LOSS), {}),
         withBonuses(ProcessedReport({{{Type::SHOT_SUCCESS, 3}}}), {Bonus::BIG_WIN}), {0, 1, 0, 1, 0, 0, 0, -2}},
        {"big win", withBonuses(ProcessedReport({{{Type::SHOT_SUCCESS, 5}}}), {Bonus::BIG_WIN, Bonus::CLEAN_SHEET}),
         ProcessedReport({}, {}, Outcome::LOSS), {1, 0, 0, 5, 0, 1, 1, 5}},
        {"draw", ProcessedReport({{{Type::SHOT_SUCCESS, 2}}}, {}, Outcome::TIE),
         ProcessedReport({{{Type::SHOT_SUCCESS, 2}}}, {}, Outcome::TIE), {0, 0, 1, 2, 0, 0, 0, 0}},
        {"a scored penalty adds no goal",
         ProcessedReport({{{Type::SHOT_SUCCESS, 1}, {Type::PENALTY_KICK_SUCCESS, 1}}}, {}, Outcome::TIE),
         ProcessedReport({{{Type::SHOT_SUCCESS, 1}}}, {}, Outcome::TIE), {0, 0, 1, 1, 0, 0, 0, 0}},
        {"assists of the players and the team's extra records",
         ProcessedReport({{{Type::ASSIST_MADE, 1}, {Type::SHOT_SUCCESS, 1}}, {{Type::ASSIST_MADE, 2}}},
                         {{Type::ASSIST_MADE, 1}}),
         ProcessedReport({{{Type::ASSIST_MADE, 7}}}, {}, Outcome::LOSS), {1, 0, 0, 1, 4, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Of(SocialLeagueTeamRecords(c.team, c.enemy)), c.expected);
    }

    // The same valid report stands on the other side in both calls, so only the absent argument
    // can cause the error.
    const auto report = ProcessedReport({});
    EXPECT_THROW(SocialLeagueTeamRecords(nullptr, report), platform::errors::ArgumentNullError);
    EXPECT_THROW(SocialLeagueTeamRecords(report, nullptr), platform::errors::ArgumentNullError);
}

// A class derived from the team records, summed like them.
class GroupRecords : public SocialLeagueTeamRecords {};

// Runs each pair of operands through both overloads of Add: the pointer form changes the receiver,
// the reference form returns a new sum. Counters add up, while BiggestWin takes the larger value.
TEST(SocialLeagueTeamRecordsTest, AddAsATable) {
    constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
    const Counters start{1, 2, 3, 4, 5, 6, 7, 8};
    auto derived = std::make_shared<GroupRecords>();
    derived->WonMatches = 10;
    derived->BiggestWin = 9;
    // Has a GoalsScored of its own but is no team record, so its 100 goals must not reach the
    // receiver.
    auto players = std::make_shared<SocialLeaguePlayerRecords>();
    players->GoalsScored = 100;
    // In the wrapping case kMax + 1 gives 0, kMax + 2 gives 1 and kMax + 3 gives 2. Fresh records
    // start at a biggest win of 0, so a loss of -2 does not lower it; only a receiver already
    // below zero, such as -5, can end at -2.
    const struct {
        std::string name;
        Counters receiver;
        std::shared_ptr<const ::network::core::message::IAddable> other;
        Counters expected;
    } cases[] = {
        {"absent", start, nullptr, start},
        {"player records", start, players, start},
        {"derived class", start, derived, {11, 2, 3, 4, 5, 6, 7, 9}},
        {"team records", start, Records({1, 1, 1, 1, 1, 1, 1, 3}), {2, 3, 4, 5, 6, 7, 8, 8}},
        {"wrapping at 2^32", {kMax, kMax, 0, kMax, 2, 0, kMax, 0}, Records({1, 2, 0, 3, kMax, 0, 1, 0}),
         {0, 1, 0, 2, 1, 0, 0, 0}},
        {"a negative win into fresh records", {}, Records({0, 1, 0, 1, 0, 0, 0, -2}), {0, 1, 0, 1, 0, 0, 0, 0}},
        {"two negatives keep the larger", {0, 0, 0, 0, 0, 0, 0, -5}, Records({0, 0, 0, 0, 0, 0, 0, -2}),
         {0, 0, 0, 0, 0, 0, 0, -2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto receiver = Records(c.receiver);
        // Compares addresses, since the pointer form must hand back the receiver itself, also when
        // the argument is null.
        EXPECT_EQ(&receiver->Add(c.other.get()), receiver.get());
        EXPECT_EQ(Of(*receiver), c.expected);
        if (c.other) {
            // The sum INCREMENT takes is new; the receiver stays as it was.
            const auto fresh = Records(c.receiver);
            const auto sum = std::dynamic_pointer_cast<SocialLeagueTeamRecords>(fresh->Add(*c.other));
            ASSERT_NE(sum, nullptr);
            EXPECT_NE(sum, fresh);
            EXPECT_EQ(Of(*sum), c.expected);
            EXPECT_EQ(Of(*fresh), c.receiver);
        }
    }
}

TEST(SocialLeagueTeamRecordsTest, GetValueOfEveryStatistic) {
    // Distinct values show which counter answers. Numbers 1 to 8 and 100 to 107 reach the same
    // eight counters, but not in the order of Counters: 4 and 103 give clean sheets, 6 and 105 the
    // biggest win, 7 and 106 the goals.
    const auto records = Records({1, 2, 3, 7, 8, 4, 5, -2});
    const struct {
        std::int32_t statistic;
        bool answered;
        std::int32_t value;
    } cases[] = {
        {1, true, 1},    {2, true, 2},    {3, true, 3},    {4, true, 4},    {5, true, 5},    {6, true, -2},
        {7, true, 7},    {8, true, 8},    {100, true, 1},  {101, true, 2},  {102, true, 3},  {103, true, 4},
        {104, true, 5},  {105, true, -2}, {106, true, 7},  {107, true, 8},  {0, false, 0},   {200, false, 0},
        {201, false, 0}, {202, false, 0}, {9, false, 0},   {-1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statistic);
        // Neither 0 nor a counter's value, so the zero expected for a refused statistic proves
        // that GetValue wrote it.
        std::int32_t value = 99;
        EXPECT_EQ(records->GetValue(static_cast<Statistic>(c.statistic), value), c.answered);
        EXPECT_EQ(value, c.value);
    }
    // A counter past the int32 range is handed out as its bits.
    records->GoalsScored = 0xFFFFFFFEu;
    std::int32_t goals = 0;
    EXPECT_TRUE(records->GetValue(Statistic::TEAM_GOALS, goals));
    // 0xFFFFFFFE is 4294967294, and 4294967294 - 2^32 = -2.
    EXPECT_EQ(goals, -2);
}

TEST(SocialLeaguePlayerRecordsTest, SumsAndAnswersGoalsAndAssists) {
    auto receiver = std::make_shared<SocialLeaguePlayerRecords>();
    receiver->GoalsScored = 0xFFFFFFFFu;
    receiver->AssistsMade = 2;
    auto other = std::make_shared<SocialLeaguePlayerRecords>();
    other->GoalsScored = 2;
    other->AssistsMade = 3;
    EXPECT_EQ(&receiver->Add(other.get()), receiver.get());
    EXPECT_EQ(receiver->GoalsScored, 1u);
    EXPECT_EQ(receiver->AssistsMade, 5u);
    receiver->Add(nullptr);
    // The temporary records live until the end of this statement, which is long enough for the raw
    // pointer. Team records have goals and assists too, yet as another class they add nothing.
    receiver->Add(Records({1, 1, 1, 1, 1, 1, 1, 1}).get());
    EXPECT_EQ(receiver->GoalsScored, 1u);
    EXPECT_EQ(receiver->AssistsMade, 5u);

    std::int32_t value = 9;
    EXPECT_TRUE(receiver->GetValue(Statistic::PLAYER_GOALS, value));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(receiver->GetValue(Statistic::PLAYER_ASSISTS, value));
    EXPECT_EQ(value, 5);
    for (const auto statistic : {Statistic::PLAYER_GOALKEEPER_CLEAN_SHEETS, Statistic::TEAM_GOALS, Statistic::NONE}) {
        value = 9;
        EXPECT_FALSE(receiver->GetValue(statistic, value));
        EXPECT_EQ(value, 0);
    }
}

TEST(SocialLeagueRecordsPatchTest, IncrementAddsRecordsThroughAdd) {
    // Builds the operation for one top-level member, named by its wire key "records" rather than
    // its C++ name.
    const auto increment = [](const char* member) {
        return PatchOperation(PatchOperation::OperationType::INCREMENT, PatchOperationSelection::SimpleChained({member}));
    };
    auto storedPlayer = std::make_shared<SocialLeaguePlayerRecordsGroup>();
    storedPlayer->Records = std::make_shared<SocialLeaguePlayerRecords>();
    storedPlayer->Records->GoalsScored = 2;
    storedPlayer->Records->AssistsMade = 1;
    auto patchPlayer = std::make_shared<SocialLeaguePlayerRecordsGroup>();
    patchPlayer->Records = std::make_shared<SocialLeaguePlayerRecords>();
    patchPlayer->Records->GoalsScored = 3;
    // The patch comes first and the stored object second; the stored one receives the sum, 2 + 3 =
    // 5 goals. Its assists stay at 1 because the patch leaves its own unset.
    ASSERT_TRUE(increment("records").PerformOperation(patchPlayer, storedPlayer));
    EXPECT_EQ(storedPlayer->Records->GoalsScored, 5u);
    EXPECT_EQ(storedPlayer->Records->AssistsMade, 1u);

    auto storedTeam = std::make_shared<SocialLeagueTeamRecordsGroup>();
    storedTeam->Records = Records({1, 0, 0, 2, 0, 0, 0, 1});
    auto patchTeam = std::make_shared<SocialLeagueTeamRecordsGroup>();
    patchTeam->Records = Records({1, 0, 0, 3, 1, 0, 0, 3});
    ASSERT_TRUE(increment("records").PerformOperation(patchTeam, storedTeam));
    // The biggest win ends at 3, the larger of 1 and 3, and not at their sum of 4. That tells the
    // rule of Add from plain numeric addition of each member.
    EXPECT_EQ(Of(*storedTeam->Records), (Counters{2, 0, 0, 5, 1, 0, 0, 3}));
}

TEST(SocialLeagueTrophyDataTest, EqualsComparesOnlyIdentifiers) {
    // Varies both Season and EarnTime, because season doubles as the day of January 2024 and so
    // must lie between 1 and 31.
    const auto trophy = [](std::optional<std::string> id, std::uint32_t season) {
        auto t = std::make_shared<SocialLeagueTrophyData>();
        t->Identifier = std::move(id);
        t->Season = season;
        t->EarnTime = platform::time::DateTime::FromCivil(2024, 1, static_cast<int>(season), 0, 0, 0, 0,
                                                          platform::time::DateTimeKind::Utc);
        return t;
    };
    EXPECT_TRUE(trophy("gold", 1)->Equals(trophy("gold", 2)));
    EXPECT_FALSE(trophy("gold", 1)->Equals(trophy("Gold", 1)));
    EXPECT_TRUE(trophy(std::nullopt, 1)->Equals(trophy(std::nullopt, 2)));
    // An absent identifier differs from an empty one, though two absent ones are equal.
    EXPECT_FALSE(trophy(std::nullopt, 1)->Equals(trophy("", 1)));
    EXPECT_FALSE(trophy("gold", 1)->Equals(nullptr));
}

}  // namespace
}  // namespace Message::Services::SocialLeague
