/*
 * Pins down how the bot rows are drawn, ordered and cut. Scripted draws stand in for the seeded
 * generator where single numbers matter, so a test can state both the value returned for a draw
 * and the range it was asked from. The seeded tests then run the whole path and compare boards,
 * once against each other and once against a fixed table. Changing the number, order or bounds of
 * the draws therefore breaks the scripted cases first and the fixed table with them.
 */
#include "client_data/challenge/leaderboards/onboarding_bot_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/challenge/leaderboards/onboarding_test_documents.h"
#include "platform/errors/errors.h"
#include "testing/random/scripted_draws.h"

namespace client_data::challenge::leaderboards {
namespace {

using Range = std::pair<std::int64_t, std::int64_t>;
using namespace onboarding_test;

// A row cut down to its numbers, so that one comparison covers them all and a mismatch shows the
// whole row.
struct Counts {
    std::int32_t points, wins, losses, draws, difference, played;
    friend bool operator==(const Counts&, const Counts&) = default;
};
// The values fill Counts by position and all have one type, so a swapped pair would still compile;
// keep this order equal to the field order.
Counts CountsOf(const OnboardingBotRows::Row& row) {
    return {row->Points,     row->Wins, row->Losses, row->Draws, row->GamePointsDifference,
            row->PlayedGames};
}
// GoogleTest finds this operator when it prints a failed comparison, also for Counts inside a pair
// or a vector.
std::ostream& operator<<(std::ostream& out, const Counts& c) {
    return out << "{" << c.points << ", " << c.wins << ", " << c.losses << ", " << c.draws << ", "
               << c.difference << ", " << c.played << "}";
}

// One bot (x is 1) with a constant curve: each row's draws in order.
TEST(OnboardingBotRowsTest, FormulasDrawInOrder) {
    struct Case {
        const char* name;
        // Passed as both ends of the curve, so the single bot gets this value whatever its rank.
        double curvePoints;
        Points points;
        std::vector<std::int64_t> script;  // after the shuffle's draw
        std::vector<Range> ranges;         // after the shuffle's (0, 1)
        Counts expected;
    };
    // In each case the last scripted value becomes the goal difference, and the games are wins
    // plus losses plus draws: the first row has 3 + 1 + 0 = 4. The second shows that a row can end
    // above its curve value: the curve gives 2, but the one win makes 3 points.
    const std::vector<Case> cases = {
        {"a plain row with a bonus",
         10,
         {3, 0, 1, 1},
         {1, 1, 5},
         {{0, 5}, {0, 2}, {2, 8}},
         {10, 3, 1, 0, 5, 4}},
        {"a short row whose wins exceed its points, the loss worth 0",
         2,
         {3, 0, 1, 1},
         {1, 2},
         {{0, 3}, {1, 3}},
         {3, 1, 0, 0, 2, 1}},
        {"draws",
         2,
         {3, 0, 1, 0},
         {0, 0, 2, 0},
         {{0, 3}, {0, 1}, {2, 3}, {0, 1}},
         {2, 0, 0, 2, 0, 2}},
        {"bonus wins with a lower bound beyond the upper",
         6,
         {1, 0, 0, 5},
         {0, 4, 10},
         {{0, 3}, {4, 4}, {9, 11}},
         {6, 1, 0, 0, 10, 1}},
        {"no points to be had",
         5,
         {0, 0, 0, 0},
         {1, 0, -2},
         {{0, 2}, {0, 1}, {-3, 0}},
         {0, 0, 1, 0, -2, 1}},
        {"a curve that is not finite",
         std::numeric_limits<double>::infinity(),
         {3, 0, 1, 1},
         {0, 0, 0},
         {{0, 2}, {0, 1}, {0, 1}},
         {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 0 answers the shuffle, which draws from [0, 1) even for a single bot; without it the
        // row's first draw would take the shuffle's place.
        test_kit::random::ScriptedDraws draws({}, {0});
        for (std::int64_t value : c.script) draws.Ints({value});
        const auto rows = OnboardingBotRows::CreateLeaderboardFromBotTeams(
            Config(c.curvePoints, c.curvePoints, c.points), Bots(1), draws);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(CountsOf(rows[0]), c.expected);
        std::vector<Range> expectedRanges{{0, 1}};
        expectedRanges.insert(expectedRanges.end(), c.ranges.begin(), c.ranges.end());
        // The ranges are half-open and compared in order, so a draw that moves or changes a bound
        // fails even if the row comes out the same.
        EXPECT_EQ(draws.Ranges(), expectedRanges);
        EXPECT_TRUE(draws.Exhausted());
    }
}

// Seeds 4242 and 4243 differ by one, and still the boards must differ; the two runs with 4242 must
// agree in ids, numbers and order.
TEST(OnboardingBotRowsTest, TheSameSeedGivesTheSameBoard) {
    const auto config = Config(100, 1000, {3, 0, 1, 2});
    const auto first = OnboardingBotRows::CreateLeaderboardFromBotTeams(config, Bots(12), 4242);
    const auto again = OnboardingBotRows::CreateLeaderboardFromBotTeams(config, Bots(12), 4242);
    const auto other = OnboardingBotRows::CreateLeaderboardFromBotTeams(config, Bots(12), 4243);
    ASSERT_EQ(first.size(), 12u);
    std::vector<std::pair<std::optional<std::string>, Counts>> a, b, c;
    for (std::size_t i = 0; i < 12; ++i) {
        a.emplace_back(first[i]->Identifier, CountsOf(first[i]));
        b.emplace_back(again[i]->Identifier, CountsOf(again[i]));
        c.emplace_back(other[i]->Identifier, CountsOf(other[i]));
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Starts at 1 because each row is compared with the one above it; equal points are allowed
    // only if the goal difference does not rise.
    for (std::size_t i = 1; i < first.size(); ++i) {
        const bool ordered = first[i - 1]->Points > first[i]->Points ||
                             (first[i - 1]->Points == first[i]->Points &&
                              first[i - 1]->GamePointsDifference >= first[i]->GamePointsDifference);
        EXPECT_TRUE(ordered) << i;
        EXPECT_EQ(first[i]->PlayedGames, first[i]->Wins + first[i]->Losses + first[i]->Draws);
        ASSERT_NE(first[i]->ChangelogResponse, nullptr);
        EXPECT_NE(first[i]->ChangelogResponse->Outcomes, nullptr);
    }
}

// A maximum of 0 or -1 means no limit and keeps all 8 bots, 5 keeps 5, and 9 is more than there
// are, so 8 stay.
TEST(OnboardingBotRowsTest, BotsAreCutOnlyByAPositiveMaximum) {
    for (const auto& [max, kept] :
         std::vector<std::pair<std::int32_t, std::size_t>>{{0, 8}, {-1, 8}, {5, 5}, {9, 8}}) {
        SCOPED_TRACE(max);
        EXPECT_EQ(
            OnboardingBotRows::CreateLeaderboardFromBotTeams(Config(0, 50, {}, max), Bots(8), 7)
                .size(),
            kept);
    }
    OnboardingBotRows::ChallengeRecord empty(std::make_shared<const ::Config::ChallengeConfig>());
    EXPECT_THROW(OnboardingBotRows::CreateLeaderboardFromBotTeams(empty, Bots(2), 7),
                 platform::errors::ArgumentNullError);
}

TEST(OnboardingBotRowsTest, ShuffleAndStableSort) {
    std::vector<int> list{1, 2, 3, 4};
    // Traced from 1 2 3 4: drawing 2 swaps the ends of the first three to give 3 2 1 4, drawing 1
    // leaves position 1 alone, drawing 3 gives 3 2 4 1, and the last draw can only be 3.
    test_kit::random::ScriptedDraws draws({}, {2, 1, 3, 3});
    OnboardingBotRows::ShuffleList(list, draws);
    EXPECT_EQ(draws.Ranges(), (std::vector<Range>{{0, 4}, {1, 4}, {2, 4}, {3, 4}}));
    EXPECT_EQ(list, (std::vector<int>{3, 2, 4, 1}));

    std::vector<std::pair<int, char>> pairs{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {3, 'e'}};
    // Returning 1 when the left key is smaller sorts downwards. Equal keys return 0 and are not
    // swapped, so 'a' stays before 'c' and 'b' before 'd'.
    OnboardingBotRows::SortList(
        pairs, [](const auto& l, const auto& r) { return l.first < r.first ? 1 : 0; });
    EXPECT_EQ(pairs, (std::vector<std::pair<int, char>>{
                         {3, 'e'}, {2, 'a'}, {2, 'c'}, {1, 'b'}, {1, 'd'}}));
}

// A fixed seed, document and dozen bots give this board on every machine.
TEST(OnboardingBotRowsTest, GoldenBoard) {
    const auto rows = OnboardingBotRows::CreateLeaderboardFromBotTeams(
        Config(100, 1000, {3, 0, 1, 2}), Bots(12), 4242);
    std::vector<std::pair<std::optional<std::string>, Counts>> got;
    for (const auto& row : rows) got.emplace_back(row->Identifier, CountsOf(row));
    // id, then points, wins, losses, draws, goal difference and games.
    const std::vector<std::pair<std::optional<std::string>, Counts>> expected = {
        {"bot-7", {1000, 200, 26, 0, 685, 226}}, {"bot-5", {918, 184, 120, 0, 564, 304}},
        {"bot-9", {836, 168, 166, 0, 341, 334}}, {"bot-3", {755, 151, 143, 0, 218, 294}},
        {"bot-8", {673, 135, 45, 0, 426, 180}},  {"bot-11", {591, 119, 109, 0, 265, 228}},
        {"bot-0", {509, 102, 17, 0, 278, 119}},  {"bot-2", {427, 86, 3, 0, 275, 89}},
        {"bot-6", {345, 69, 69, 0, 65, 138}},    {"bot-10", {264, 53, 17, 0, 119, 70}},
        {"bot-4", {182, 37, 6, 0, 111, 43}},     {"bot-1", {100, 20, 20, 0, 1, 40}},
    };
    EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace client_data::challenge::leaderboards
