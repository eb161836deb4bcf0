/*
 * Holds plain value copies of the records, so a container stays usable after the message it was
 * built from is gone. Values are set at construction and then read through const accessors; there
 * are no setters, though whole objects can be assigned.
 */
#pragma once
// A team's records as the team screens show them: the biggest win and the
// counters of the team record, as signed values.

#include <cstdint>
#include <memory>
#include <string>

namespace Message::Services::Team {
// Forward declarations are enough here because the constructors take shared pointers by reference;
// only the source file needs the full message types.
class BigWin;
class TeamRecords;
}

namespace client_data::team::containers {

// The score of one match as a pair, winner first. The constructor does not order or check the two
// numbers, so the caller must pass them in that order.
class BigWinDataContainer {
public:
    BigWinDataContainer() = default;
    BigWinDataContainer(std::int32_t winnerScore, std::int32_t loserScore)
        : winnerScore_(winnerScore), loserScore_(loserScore) {}
    // 0 to 0 without a win.
    explicit BigWinDataContainer(const std::shared_ptr<const ::Message::Services::Team::BigWin>& bigWin);

    std::int32_t WinnerScore() const noexcept { return winnerScore_; }
    std::int32_t LoserScore() const noexcept { return loserScore_; }
    // "3-1".
    std::string ToString() const;

    // Compares member by member, so a field added later takes part without further code.
    friend bool operator==(const BigWinDataContainer&, const BigWinDataContainer&) = default;

private:
    // The zeros matter: the constructor that takes a message returns early on null and relies on
    // them.
    std::int32_t winnerScore_ = 0;
    std::int32_t loserScore_ = 0;
};

class TeamRecordsDataContainer {
public:
    TeamRecordsDataContainer() = default;
    // All zero without records; the unsigned counters are kept bit for bit.
    explicit TeamRecordsDataContainer(const std::shared_ptr<const ::Message::Services::Team::TeamRecords>& records);

    // The reference points into this container and must not outlive it.
    const BigWinDataContainer& BiggestWin() const noexcept { return biggestWin_; }
    std::int32_t BiggestCrowd() const noexcept { return biggestCrowd_; }
    std::int32_t BiggestWinStreak() const noexcept { return biggestWinStreak_; }
    std::int32_t HighestLeagueRank() const noexcept { return highestLeagueRank_; }
    // Filled from the message's GoalsScored, as GoalsTaken is from GoalsConceded; the other
    // counters keep the message's names.
    std::int32_t GoalsMade() const noexcept { return goalsMade_; }
    std::int32_t GoalsTaken() const noexcept { return goalsTaken_; }
    std::int32_t ChallengesLost() const noexcept { return challengesLost_; }
    std::int32_t LeagueGamesLost() const noexcept { return leagueGamesLost_; }
    std::int32_t ChallengesWon() const noexcept { return challengesWon_; }
    std::int32_t LeagueGamesWon() const noexcept { return leagueGamesWon_; }
    std::int32_t InjuriesReceived() const noexcept { return injuriesReceived_; }
    std::int32_t AchievementsCompleted() const noexcept { return achievementsCompleted_; }
    std::int32_t MissionsCompleted() const noexcept { return missionsCompleted_; }

    friend bool operator==(const TeamRecordsDataContainer&, const TeamRecordsDataContainer&) = default;

private:
    // Needs no initialiser, since its own default constructor gives 0 to 0.
    BigWinDataContainer biggestWin_;
    std::int32_t biggestCrowd_ = 0;
    std::int32_t biggestWinStreak_ = 0;
    std::int32_t highestLeagueRank_ = 0;
    std::int32_t goalsMade_ = 0;
    std::int32_t goalsTaken_ = 0;
    std::int32_t challengesLost_ = 0;
    std::int32_t leagueGamesLost_ = 0;
    std::int32_t challengesWon_ = 0;
    std::int32_t leagueGamesWon_ = 0;
    std::int32_t injuriesReceived_ = 0;
    std::int32_t achievementsCompleted_ = 0;
    std::int32_t missionsCompleted_ = 0;
};

}  // namespace client_data::team::containers
