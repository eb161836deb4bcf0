/*
 * Fills a leaderboard row by delegation: each public constructor passes the entry through Present,
 * lets the private constructor copy the fields both kinds of row share, then sets its own fields
 * in the body. That order matters for the league row, which overwrites two counts the shared part
 * has already copied.
 */
#include "client_data/challenge/leaderboards/leaderboard_entry_data_container.h"

#include <utility>

#include "common/extensions/saturating.h"
#include "platform/errors/errors.h"

namespace client_data::challenge::leaderboards {

namespace {

// Returns the reference it was given, so the null check fits in an initializer list and runs
// before the private constructor dereferences the entry.
const LeaderboardEntryDataContainer::Entry& Present(
    const LeaderboardEntryDataContainer::Entry& entry, const char* name) {
    if (!entry)
        throw platform::errors::MakeArgumentNullError(name);
    return entry;
}

}  // namespace

// Precondition: entry is not null, as nothing is checked here. Members not listed keep the
// defaults from their declarations.
LeaderboardEntryDataContainer::LeaderboardEntryDataContainer(const Entry& entry)
    : userGuid_(entry->Identifier),
      teamName_(entry->TeamName),
      placement_(entry->Placement()),
      points_(entry->Points),
      playedGames_(entry->PlayedGames),
      wonMatches_(entry->Wins),
      lostMatches_(entry->Losses),
      drawMatches_(entry->Draws),
      gamePointsDifference_(entry->GamePointsDifference) {}

LeaderboardEntryDataContainer::LeaderboardEntryDataContainer(const Entry& response, bool isMyTeam,
                                                             rewards::ChallengeRewardData reward,
                                                             bool isOnline)
    : LeaderboardEntryDataContainer(Present(response, "response")) {
    isMyTeam_ = isMyTeam;
    placementReward_ = std::move(reward);
    type_ = LeaderboardType::CHALLENGE;
    isOnline_ = isOnline;
}

LeaderboardEntryDataContainer::LeaderboardEntryDataContainer(
    const Entry& leaderboardEntry, ::Enum::Services::Player::Nationality nationality,
    std::int32_t placementCash, bool isOnline, bool isMyTeam)
    : LeaderboardEntryDataContainer(Present(leaderboardEntry, "leaderboardEntry")) {
    isMyTeam_ = isMyTeam;
    nationality_ = nationality;
    placementReward_ =
        rewards::ChallengeRewardData{rewards::ChallengeRewardType::DEFAULT, placementCash, {}};
    // An error counts as a played and drawn game in a league table.
    // Service counts: the sums saturate rather than overflow.
    playedGames_ = common::extensions::SaturateCast<std::int32_t>(
        std::int64_t{leaderboardEntry->PlayedGames} + leaderboardEntry->Errors);
    // Draws grow by the same amount as played games: 7 played, 2 drawn and 1 error become 8 and 3.
    // Widening the first operand makes the addition 64-bit.
    drawMatches_ = common::extensions::SaturateCast<std::int32_t>(
        std::int64_t{leaderboardEntry->Draws} + leaderboardEntry->Errors);
    type_ = LeaderboardType::LEAGUE;
    isOnline_ = isOnline;
    leagueRankDifference_ = leaderboardEntry->PlacementChange();
}

}  // namespace client_data::challenge::leaderboards
