/*
 * Turns cup results into fixed-size bracket records and reads a team's placement back out of them.
 * The matchup constructors delegate down to the one that fills both sides, then add the looked-up
 * emblems and names, and last the result. The bracket constructors likewise end in one that pads
 * or cuts the rounds, checks the cup and copies the fee, the entrant limit and the rewards.
 * Placement lookup then walks from the final outwards to the quarter-finals, relying on the rounds
 * and reward amounts stored at construction.
 */
#include "client_data/challenge/records/challenge_bracket_data_container.h"

#include <algorithm>
#include <utility>

#include "network/config/challenge/challenge_extensions.h"
#include "network/messages/match/report_classes.h"
#include "network/messages/player/record_counting.h"
#include "platform/errors/errors.h"

namespace client_data::challenge::records {

using ::Message::Services::Player::IPlayerRecordCollectionExtensions;

// Both sides count as occupied here, even when an id is absent; only the lobby slot constructor
// can mark a side as free.
ChallengeBracketMatchupDataContainer::ChallengeBracketMatchupDataContainer(
    std::optional<std::string> firstId, std::optional<std::string> secondId, const TeamData& teams)
    : ChallengeBracketMatchupDataContainer(true, true, {std::move(firstId), {}, {}},
                                           {std::move(secondId), {}, {}}) {
    LookUpTeams(teams);
}

ChallengeBracketMatchupDataContainer::ChallengeBracketMatchupDataContainer(
    std::optional<std::string> firstId, std::optional<std::string> secondId,
    std::int32_t firstGoals, std::int32_t secondGoals, std::optional<std::string> winnerId,
    const TeamData& teams)
    : ChallengeBracketMatchupDataContainer(std::move(firstId), std::move(secondId), teams) {
    // The delegated constructor has already left an open match with 0 goals, and a delegating
    // constructor cannot initialise members itself, so the result is assigned here.
    isFinished_ = true;
    winnerGuid_ = std::move(winnerId);
    first_.gamePoints = firstGoals;
    second_.gamePoints = secondGoals;
}

// Goals are counted once from each side's view, with the reports swapped for the second count, so
// the argument order decides whose goals land on which side.
ChallengeBracketMatchupDataContainer::ChallengeBracketMatchupDataContainer(
    const ::Message::Services::Match::ProcessedMatchReportTeam& first,
    const ::Message::Services::Match::ProcessedMatchReportTeam& second,
    std::optional<std::string> winnerId, const TeamData& teams)
    : ChallengeBracketMatchupDataContainer(
          first.Identifier, second.Identifier,
          IPlayerRecordCollectionExtensions::CountGamePointsVs(first, second),
          IPlayerRecordCollectionExtensions::CountGamePointsVs(second, first), std::move(winnerId),
          teams) {}

// The constructor the other non-default ones end in. The match stays open and without a winner, as
// the member defaults say.
ChallengeBracketMatchupDataContainer::ChallengeBracketMatchupDataContainer(
    bool firstOccupied, bool secondOccupied, ChallengeBracketTeam first,
    ChallengeBracketTeam second)
    : first_{firstOccupied, std::move(first.Identifier), std::move(first.Emblem),
             std::move(first.Name), 0},
      second_{secondOccupied, std::move(second.Identifier), std::move(second.Emblem),
              std::move(second.Name), 0} {}

void ChallengeBracketMatchupDataContainer::LookUpTeams(const TeamData& teams) {
    for (const ChallengeBracketTeam& team : teams) {
        // The first side is tested before the second, so if both carried the same id only the
        // first would be filled. Entrants that match neither side are passed over.
        Side* side = team.Identifier == first_.guid    ? &first_
                     : team.Identifier == second_.guid ? &second_
                                                       : nullptr;
        if (side == nullptr)
            continue;
        side->emblem = team.Emblem;
        side->name = team.Name;
    }
}

namespace {

using MatchupList = ChallengeBracketDataContainer::MatchupList;

// A copy of the round with exactly `count` matchups.
MatchupList Sized(const std::optional<MatchupList>& round, std::size_t count) {
    // With a count of 4, a round of 3 matchups is copied and gains one empty matchup, a round of 5
    // keeps its first 4, and a missing round becomes 4 empty ones. The copy never exceeds the
    // count, so the resize can only add.
    MatchupList sized;
    if (round)
        sized.assign(round->begin(),
                     round->begin() + static_cast<std::ptrdiff_t>(std::min(count, round->size())));
    sized.resize(count);
    return sized;
}

const std::optional<MatchupList>& Round(const std::vector<std::optional<MatchupList>>& bracket,
                                        std::size_t index) {
    // The function returns a reference, so the absent round needs an object that outlives the
    // call; a local or temporary one would dangle.
    static const std::optional<MatchupList> missing;
    return index < bracket.size() ? bracket[index] : missing;
}

ChallengeBracketMatchupDataContainer FirstOf(const std::optional<MatchupList>& round) {
    return round && !round->empty() ? round->front() : ChallengeBracketMatchupDataContainer{};
}

// An absent id never equals a string, so the empty matchups used as padding hold no team.
bool Holds(const ChallengeBracketMatchupDataContainer& matchup, const std::string& teamId) {
    return matchup.FirstTeamGUID() == teamId || matchup.SecondTeamGUID() == teamId;
}

}  // namespace

// Rounds after the third are ignored, and a bracket shorter than three rounds is completed with
// empty matchups.
ChallengeBracketDataContainer::ChallengeBracketDataContainer(
    const std::vector<std::optional<MatchupList>>& bracket,
    const std::shared_ptr<const ::Config::CupChallenge>& cup,
    const std::vector<rewards::ChallengeRewardData>& rewards, std::int32_t playerCount,
    platform::time::DateTime nextRoundStartTime)
    : ChallengeBracketDataContainer(Round(bracket, 0), Round(bracket, 1),
                                    FirstOf(Round(bracket, 2)), cup, rewards, playerCount,
                                    nextRoundStartTime) {}

ChallengeBracketDataContainer::ChallengeBracketDataContainer(
    const std::optional<MatchupList>& quarterFinals,
    const std::shared_ptr<const ::Config::CupChallenge>& cup,
    const std::vector<rewards::ChallengeRewardData>& rewards, std::int32_t playerCount,
    platform::time::DateTime nextRoundStartTime)
    : ChallengeBracketDataContainer(quarterFinals, std::nullopt, Matchup{}, cup, rewards,
                                    playerCount, nextRoundStartTime) {}

ChallengeBracketDataContainer::ChallengeBracketDataContainer(
    const std::optional<MatchupList>& quarterFinals, const std::optional<MatchupList>& semiFinals,
    Matchup final, const std::shared_ptr<const ::Config::CupChallenge>& cup,
    const std::vector<rewards::ChallengeRewardData>& rewards, std::int32_t playerCount,
    platform::time::DateTime timerEndTime)
    : quarterFinals_(Sized(quarterFinals, QuarterFinalCount)),
      semiFinals_(Sized(semiFinals, SemiFinalCount)),
      final_(std::move(final)),
      playerCount_(playerCount),
      timerEndTime_(timerEndTime) {
    // Every bracket constructor that takes a cup passes through here, so this one check covers
    // them all. It has to come before the first read of the cup below.
    if (!cup)
        throw platform::errors::MakeArgumentNullError("cup");
    // The fee is configured unsigned; the record carries its bit pattern.
    entryFeeCoins_ = static_cast<std::int32_t>(cup->ParticipationCostCoins);
    maxPlayerCount_ = ::Config::ChallengeExtensions::Participants(cup);
    // Only the first reward's type is kept, and it is reported for every placement, whereas the
    // amounts are kept one by one.
    if (!rewards.empty())
        rewardType_ = rewards.front().Type;
    rewardAmounts_.reserve(rewards.size());
    for (const auto& reward : rewards) rewardAmounts_.push_back(reward.Value);
}

ChallengeBracketPlacement ChallengeBracketDataContainer::GetRewardsAndPlacement(
    const std::string& teamId) const {
    // Placements count from 1 and the amounts from 0. With the amounts 500 and 200, placement 2
    // reads index 1 and gives 200, while placement 3 reads index 2, past the end, and gives 0.
    const auto placed = [this](std::int32_t placement) {
        const auto index = static_cast<std::size_t>(placement - 1);
        return ChallengeBracketPlacement{placement, rewardType_,
                                         index < rewardAmounts_.size() ? rewardAmounts_[index] : 0};
    };
    const auto holds = [&teamId](const Matchup& matchup) { return Holds(matchup, teamId); };
    // The order of these tests matters, because a team that advanced also sits in the earlier
    // rounds and would otherwise get the lower placement. While the final has no winner, both
    // finalists are reported as 2nd.
    if (final_.WinnerGUID() == teamId)
        return placed(1);
    if (Holds(final_, teamId))
        return placed(2);
    if (std::ranges::any_of(semiFinals_, holds))
        return placed(3);
    if (std::ranges::any_of(quarterFinals_, holds))
        return placed(4);
    return {0, rewardType_, 0};
}

}  // namespace client_data::challenge::records
