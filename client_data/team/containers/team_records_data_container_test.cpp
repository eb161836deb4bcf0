// A team's records: all zero without a record, the counters copied bit for
// bit, the biggest win in its text form.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "client_data/team/containers/team_records_data_container.h"
#include "network/messages/team/team_records.h"

namespace client_data::team::containers::test {
namespace {

// The null pointer becomes an empty shared pointer and selects the message constructor. Comparing
// with a default container covers every counter at once, and the named checks then tie some of
// those values to a literal zero.
TEST(TeamRecordsTest, WithoutRecordsEverythingIsZero) {
    const TeamRecordsDataContainer records(nullptr);
    EXPECT_EQ(records, TeamRecordsDataContainer());
    EXPECT_EQ(records.BiggestWin().ToString(), "0-0");
    EXPECT_EQ(records.GoalsMade(), 0);
    EXPECT_EQ(records.MissionsCompleted(), 0);
}

TEST(TeamRecordsTest, CountersAreCopiedAndTheGoalsRenamed) {
    auto message = std::make_shared<::Message::Services::Team::TeamRecords>();
    message->BiggestWin = std::make_shared<::Message::Services::Team::BigWin>();
    message->BiggestWin->GamePointsWinner = 3;
    message->BiggestWin->GamePointsLoser = 1;
    // The eleven counters from here to AchievementsCompleted take the values 1 to 11, so a counter
    // read from the wrong field shows up as a wrong number.
    message->BiggestCrowd = 1;
    message->BiggestWinStreak = 2;
    message->HighestLeagueRank = 3;
    message->GoalsScored = 4;
    message->GoalsConceded = 5;
    message->ChallengesLost = 6;
    message->LeagueGamesLost = 7;
    message->ChallengesWon = 8;
    message->LeagueGamesWon = 9;
    message->InjuriesReceived = 10;
    message->AchievementsCompleted = 11;
    // The largest unsigned value has all 32 bits set, which reads as -1 when signed.
    message->MissionsCompleted = 0xFFFFFFFFu;

    const TeamRecordsDataContainer records(message);
    EXPECT_EQ(records.BiggestWin(), BigWinDataContainer(3, 1));
    EXPECT_EQ(records.BiggestWin().ToString(), "3-1");
    // The order must follow the values assigned above, because the loop expects entry i to be i +
    // 1; GoalsMade, at index 3, must be 4.
    const std::int32_t counts[] = {records.BiggestCrowd(),     records.BiggestWinStreak(), records.HighestLeagueRank(),
                                   records.GoalsMade(),        records.GoalsTaken(),       records.ChallengesLost(),
                                   records.LeagueGamesLost(),  records.ChallengesWon(),    records.LeagueGamesWon(),
                                   records.InjuriesReceived(), records.AchievementsCompleted()};
    for (std::int32_t i = 0; i < 11; ++i) EXPECT_EQ(counts[i], i + 1);
    EXPECT_EQ(records.MissionsCompleted(), -1);
    // An absent win equals an explicit 0 to 0, so the two cannot be told apart.
    EXPECT_EQ(BigWinDataContainer(nullptr), BigWinDataContainer(0, 0));
}

}  // namespace
}  // namespace client_data::team::containers::test
