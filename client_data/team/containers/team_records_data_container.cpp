/*
 * Turns the stored team records, whose counters are unsigned, into the signed values of the
 * containers. The records constructor hands the nested win to the win container, and both return
 * early on a null pointer, so the zero defaults from the header remain.
 */
#include "client_data/team/containers/team_records_data_container.h"

#include "network/messages/team/team_records.h"

namespace client_data::team::containers {

namespace {
// Values above the signed maximum wrap to negative ones: 0xFFFFFFFF becomes -1.
std::int32_t Signed(std::uint32_t value) { return static_cast<std::int32_t>(value); }
}  // namespace

BigWinDataContainer::BigWinDataContainer(const std::shared_ptr<const ::Message::Services::Team::BigWin>& bigWin) {
    if (!bigWin) return;
    winnerScore_ = Signed(bigWin->GamePointsWinner);
    loserScore_ = Signed(bigWin->GamePointsLoser);
}

std::string BigWinDataContainer::ToString() const {
    // The winner's score comes first; the default container gives "0-0".
    return std::to_string(winnerScore_) + "-" + std::to_string(loserScore_);
}

TeamRecordsDataContainer::TeamRecordsDataContainer(
    const std::shared_ptr<const ::Message::Services::Team::TeamRecords>& records) {
    if (!records) return;
    // The nested win may be null even when the records exist; it then stays 0 to 0 while the other
    // counters are still copied.
    biggestWin_ = BigWinDataContainer(records->BiggestWin);
    biggestCrowd_ = Signed(records->BiggestCrowd);
    biggestWinStreak_ = Signed(records->BiggestWinStreak);
    highestLeagueRank_ = Signed(records->HighestLeagueRank);
    goalsMade_ = Signed(records->GoalsScored);
    goalsTaken_ = Signed(records->GoalsConceded);
    challengesLost_ = Signed(records->ChallengesLost);
    leagueGamesLost_ = Signed(records->LeagueGamesLost);
    challengesWon_ = Signed(records->ChallengesWon);
    leagueGamesWon_ = Signed(records->LeagueGamesWon);
    injuriesReceived_ = Signed(records->InjuriesReceived);
    achievementsCompleted_ = Signed(records->AchievementsCompleted);
    missionsCompleted_ = Signed(records->MissionsCompleted);
}

}  // namespace client_data::team::containers
