/*
 * Builds a challenge row and a league row from one entry and compares them side by side, so the
 * fields that differ by kind stand out against those that are copied alike. Further checks cover
 * the position of the two flags, the independence of a row from later changes to its entry, and
 * the error raised for a null entry.
 */
#include "client_data/challenge/leaderboards/leaderboard_entry_data_container.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/errors/errors.h"
#include "testing/records/leaderboard_makers.h"

namespace client_data::challenge::leaderboards {
namespace {

using ::Enum::Services::Leaderboard::LeaderboardType;
using ::Enum::Services::Player::Nationality;
using rewards::ChallengeRewardData;
using rewards::ChallengeRewardType;
namespace kit = test_kit::records;

// One entry read both ways: 7 played, 3 won, 1 lost, 2 drawn, 1 error,
// placed 4th after a snapshot at 6th.
TEST(LeaderboardEntryDataContainerTest, OneEntryAsALeagueRowAndAsAChallengeRow) {
    auto entry = kit::Row("u1", "United", 21);
    entry->PlayedGames = 7;
    entry->Wins = 3;
    entry->Losses = 1;
    entry->Draws = 2;
    entry->Errors = 1;
    entry->GamePointsDifference = -5;
    entry->AssignPlacement(6);
    // The snapshot has to fall between the two assignments: it records 6 as the earlier placement,
    // so the later 4 gives a change of 4 - 6 = -2.
    entry->SnapshotPlacement();
    entry->AssignPlacement(4);
    const ChallengeRewardData reward{ChallengeRewardType::COINS, 300, {}};

    const LeaderboardEntryDataContainer challenge(entry, true, reward, false);
    const LeaderboardEntryDataContainer league(entry, Nationality::FRANCE, 1200, false, true);
    // Counts, flags and enums are all widened to one integer type, so a single loop can compare
    // them.
    struct Row {
        const char* member;
        std::int64_t challenge;
        std::int64_t league;
    };
    const Row rows[] = {
        {"Placement", challenge.Placement(), league.Placement()},
        {"Points", challenge.Points(), league.Points()},
        {"PlayedGames", challenge.PlayedGames(), league.PlayedGames()},
        {"WonMatches", challenge.WonMatches(), league.WonMatches()},
        {"LostMatches", challenge.LostMatches(), league.LostMatches()},
        {"DrawMatches", challenge.DrawMatches(), league.DrawMatches()},
        {"GamePointsDifference", challenge.GamePointsDifference(), league.GamePointsDifference()},
        {"LeagueRankDifference", challenge.LeagueRankDifference(), league.LeagueRankDifference()},
        {"Nationality", static_cast<std::int64_t>(challenge.Nationality()),
         static_cast<std::int64_t>(league.Nationality())},
        {"Type", static_cast<std::int64_t>(challenge.Type()),
         static_cast<std::int64_t>(league.Type())},
        {"IsMyTeam", challenge.IsMyTeam(), league.IsMyTeam()},
    };
    // Must list the members in the same order as rows, because the loop pairs the two tables by
    // index. The one error lifts the league's played games from 7 to 8 and its draws from 2 to 3.
    // The challenge row keeps its value-initialised nationality, expected to be ENGLAND, and a
    // rank difference of 0.
    const Row expected[] = {
        {"Placement", 4, 4},
        {"Points", 21, 21},
        {"PlayedGames", 7, 8},
        {"WonMatches", 3, 3},
        {"LostMatches", 1, 1},
        {"DrawMatches", 2, 3},
        {"GamePointsDifference", -5, -5},
        {"LeagueRankDifference", 0, -2},
        {"Nationality", static_cast<std::int64_t>(Nationality::ENGLAND),
         static_cast<std::int64_t>(Nationality::FRANCE)},
        {"Type", static_cast<std::int64_t>(LeaderboardType::CHALLENGE),
         static_cast<std::int64_t>(LeaderboardType::LEAGUE)},
        {"IsMyTeam", 1, 1},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].member);
        EXPECT_EQ(rows[i].challenge, expected[i].challenge);
        EXPECT_EQ(rows[i].league, expected[i].league);
    }
    EXPECT_EQ(challenge.UserGUID(), "u1");
    EXPECT_EQ(league.TeamName(), "United");
    EXPECT_EQ(challenge.PlacementReward(), reward);
    // The extra parentheses keep the macro from splitting the braced initializer at its commas.
    EXPECT_EQ(league.PlacementReward(),
              (ChallengeRewardData{ChallengeRewardType::DEFAULT, 1200, {}}));
    EXPECT_FALSE(league.PlacementReward().Link.Path.has_value());
    EXPECT_FALSE(challenge.IsOnline());

    // The flags sit in different places in the two constructors.
    EXPECT_TRUE(LeaderboardEntryDataContainer(entry, false, reward, true).IsOnline());
    // The two flags get opposite values here, so swapping them inside a constructor would fail one
    // of the checks.
    EXPECT_FALSE(LeaderboardEntryDataContainer(entry, false, reward, true).IsMyTeam());
    EXPECT_TRUE(
        LeaderboardEntryDataContainer(entry, Nationality::FRANCE, 0, true, false).IsOnline());
    EXPECT_FALSE(
        LeaderboardEntryDataContainer(entry, Nationality::FRANCE, 0, true, false).IsMyTeam());

    // A copy, not a view of the entry.
    entry->TeamName = "Renamed";
    // Both rows were built before these writes, so the old name and the 21 points must survive in
    // the challenge row.
    entry->Points = 0;
    EXPECT_EQ(challenge.TeamName(), "United");
    EXPECT_EQ(challenge.Points(), 21);
}

TEST(LeaderboardEntryDataContainerTest, AnAbsentEntryIsRefused) {
    // The second argument selects the constructor: a bool picks the challenge row, a Nationality
    // the league row. Each has its own null check to exercise.
    EXPECT_THROW(LeaderboardEntryDataContainer(nullptr, false, {}, false),
                 platform::errors::ArgumentNullError);
    EXPECT_THROW(LeaderboardEntryDataContainer(nullptr, Nationality::FRANCE, 0, false, false),
                 platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace client_data::challenge::leaderboards
