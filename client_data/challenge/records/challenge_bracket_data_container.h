#pragma once
// The cup bracket as the bracket screen shows it: four quarter-final
// matchups, two semi-finals and the final, with the entry fee, the entrants,
// the rewards per placement and the end of the current countdown.
//
// Both records are immutable values: every member is filled in a
// constructor (the lists are copied, then padded or cut), so they may be
// copied between threads.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/challenge/rewards/challenge_reward_data.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "network/config/challenge/challenge_definitions.h"
#include "platform/time/date_time.h"

namespace Message::Services::Match {
class ProcessedMatchReportTeam;
}

namespace client_data::challenge::records {

// One entrant of a cup as the bracket builder lists it, in entry order.
struct ChallengeBracketTeam {
    std::optional<std::string> Identifier;
    team::containers::TeamEmblemDataContainer Emblem;
    std::optional<std::string> Name;
};

// One slot of the bracket. The default record is the empty matchup: not
// finished, no team in either slot, no ids, empty emblems, no names, 0 goals.
class ChallengeBracketMatchupDataContainer {
public:
    using TeamData = std::vector<ChallengeBracketTeam>;
    using Emblem = team::containers::TeamEmblemDataContainer;

    ChallengeBracketMatchupDataContainer() = default;
    // An open match between two entrants; emblems and names looked up.
    ChallengeBracketMatchupDataContainer(std::optional<std::string> firstId,
                                         std::optional<std::string> secondId,
                                         const TeamData& teams);
    // A finished match with its goals and winner; emblems and names looked up.
    ChallengeBracketMatchupDataContainer(std::optional<std::string> firstId,
                                         std::optional<std::string> secondId,
                                         std::int32_t firstGoals, std::int32_t secondGoals,
                                         std::optional<std::string> winnerId,
                                         const TeamData& teams);
    // A finished match from the two team reports of its match report: goals
    // are counted from the records of both sides.
    ChallengeBracketMatchupDataContainer(
        const ::Message::Services::Match::ProcessedMatchReportTeam& first,
        const ::Message::Services::Match::ProcessedMatchReportTeam& second,
        std::optional<std::string> winnerId, const TeamData& teams);
    // A lobby slot: ids, emblems and names as passed (an unoccupied side
    // passes the empty team).
    ChallengeBracketMatchupDataContainer(bool firstOccupied, bool secondOccupied,
                                         ChallengeBracketTeam first, ChallengeBracketTeam second);

    bool IsFinished() const { return isFinished_; }
    const std::optional<std::string>& WinnerGUID() const { return winnerGuid_; }
    bool FirstTeamOccupied() const { return first_.occupied; }
    const std::optional<std::string>& FirstTeamGUID() const { return first_.guid; }
    const Emblem& FirstTeamEmblem() const { return first_.emblem; }
    const std::optional<std::string>& FirstTeamName() const { return first_.name; }
    std::int32_t FirstTeamGamePoints() const { return first_.gamePoints; }
    bool SecondTeamOccupied() const { return second_.occupied; }
    const std::optional<std::string>& SecondTeamGUID() const { return second_.guid; }
    const Emblem& SecondTeamEmblem() const { return second_.emblem; }
    const std::optional<std::string>& SecondTeamName() const { return second_.name; }
    std::int32_t SecondTeamGamePoints() const { return second_.gamePoints; }

    friend bool operator==(const ChallengeBracketMatchupDataContainer&,
                           const ChallengeBracketMatchupDataContainer&) = default;

private:
    struct Side {
        bool occupied = false;
        std::optional<std::string> guid;
        Emblem emblem;
        std::optional<std::string> name;
        std::int32_t gamePoints = 0;

        friend bool operator==(const Side&, const Side&) = default;
    };

    // Every triple in order; a later one with the same id overwrites.
    void LookUpTeams(const TeamData& teams);

    bool isFinished_ = false;
    std::optional<std::string> winnerGuid_;
    Side first_;
    Side second_;
};

// A team's result in a bracket.
struct ChallengeBracketPlacement {
    std::int32_t Placement = 0;  // 0 when the team is not in the bracket
    rewards::ChallengeRewardType RewardType = rewards::ChallengeRewardType::DEFAULT;
    std::int32_t Amount = 0;

    friend bool operator==(const ChallengeBracketPlacement&,
                           const ChallengeBracketPlacement&) = default;
};

class ChallengeBracketDataContainer {
public:
    using Matchup = ChallengeBracketMatchupDataContainer;
    using MatchupList = std::vector<Matchup>;

    static constexpr std::size_t QuarterFinalCount = 4;
    static constexpr std::size_t SemiFinalCount = 2;

    // The empty bracket (a challenge without one gives it).
    ChallengeBracketDataContainer() = default;
    // The bracket's rounds in order (quarter-finals, semi-finals, final); a
    // missing round counts as empty, the final is the first matchup of the
    // third round. The next round's start is the timer's end.
    // `cup` absent raises ArgumentNullError.
    ChallengeBracketDataContainer(const std::vector<std::optional<MatchupList>>& bracket,
                                  const std::shared_ptr<const ::Config::CupChallenge>& cup,
                                  const std::vector<rewards::ChallengeRewardData>& rewards,
                                  std::int32_t playerCount,
                                  platform::time::DateTime nextRoundStartTime);
    // The quarter-finals only: no semi-finals, the empty final.
    ChallengeBracketDataContainer(const std::optional<MatchupList>& quarterFinals,
                                  const std::shared_ptr<const ::Config::CupChallenge>& cup,
                                  const std::vector<rewards::ChallengeRewardData>& rewards,
                                  std::int32_t playerCount,
                                  platform::time::DateTime nextRoundStartTime);
    // Missing lists count as empty; the copies are padded with empty
    // matchups or cut to 4 quarter-finals and 2 semi-finals.
    ChallengeBracketDataContainer(const std::optional<MatchupList>& quarterFinals,
                                  const std::optional<MatchupList>& semiFinals, Matchup final,
                                  const std::shared_ptr<const ::Config::CupChallenge>& cup,
                                  const std::vector<rewards::ChallengeRewardData>& rewards,
                                  std::int32_t playerCount, platform::time::DateTime timerEndTime);

    const MatchupList& QuarterFinalBracket() const { return quarterFinals_; }
    const MatchupList& SemiFinalBracket() const { return semiFinals_; }
    const Matchup& FinalBracket() const { return final_; }
    std::int32_t EntryFeeCoins() const { return entryFeeCoins_; }
    std::int32_t PlayerCount() const { return playerCount_; }
    std::int32_t MaxPlayerCount() const { return maxPlayerCount_; }
    // The type of the first reward; DEFAULT without rewards.
    rewards::ChallengeRewardType RewardType() const { return rewardType_; }
    // Element k is the amount of placement k + 1.
    const std::vector<std::int32_t>& RewardAmounts() const { return rewardAmounts_; }
    // The minimum date and time when there is no countdown.
    platform::time::DateTime TimerEndTime() const { return timerEndTime_; }

    // Tested in order: the final's winner is 1st, a finalist 2nd, a
    // semi-finalist 3rd, a quarter-finalist 4th, anyone else 0; the amount is
    // that placement's reward, 0 when the rewards are too short.
    ChallengeBracketPlacement GetRewardsAndPlacement(const std::string& teamId) const;

private:
    MatchupList quarterFinals_;
    MatchupList semiFinals_;
    Matchup final_;
    std::int32_t entryFeeCoins_ = 0;
    std::int32_t playerCount_ = 0;
    std::int32_t maxPlayerCount_ = 0;
    rewards::ChallengeRewardType rewardType_ = rewards::ChallengeRewardType::DEFAULT;
    std::vector<std::int32_t> rewardAmounts_;
    platform::time::DateTime timerEndTime_ = platform::time::DateTime::MinValue();
};

}  // namespace client_data::challenge::records
