#pragma once
// LeaderboardEntryDataContainer: one leaderboard row as the screens show it,
// copied out of a leaderboard entry (it keeps no reference to the entry).
// Two constructors fill it:
// - the challenge row (response, isMyTeam, reward, isOnline): the entry's
//   counts as they are, the given placement reward, no nationality;
// - the league row (leaderboardEntry, nationality, placementCash, isOnline,
//   isMyTeam): errors count as played and drawn games, the placement cash is
//   the reward's value, and the rank difference is the placement change.
// The two take their flags in different orders. An absent entry raises
// ArgumentNullError.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client_data/challenge/rewards/challenge_reward_data.h"
#include "network/core/enums/leaderboard.h"
#include "network/core/enums/player.h"
#include "network/messages/leaderboard/leaderboard_entry_response.h"

namespace client_data::challenge::leaderboards {

class LeaderboardEntryDataContainer {
public:
    using Entry = std::shared_ptr<const ::Message::Services::Leaderboard::LeaderboardEntryResponse>;
    using LeaderboardType = ::Enum::Services::Leaderboard::LeaderboardType;

    // The empty record (a failed read gives it).
    LeaderboardEntryDataContainer() = default;
    LeaderboardEntryDataContainer(const Entry& response, bool isMyTeam,
                                  rewards::ChallengeRewardData reward, bool isOnline);
    LeaderboardEntryDataContainer(const Entry& leaderboardEntry,
                                  ::Enum::Services::Player::Nationality nationality,
                                  std::int32_t placementCash, bool isOnline, bool isMyTeam);

    const std::optional<std::string>& UserGUID() const noexcept { return userGuid_; }
    const std::optional<std::string>& TeamName() const noexcept { return teamName_; }
    bool IsMyTeam() const noexcept { return isMyTeam_; }
    ::Enum::Services::Player::Nationality Nationality() const noexcept { return nationality_; }
    std::int32_t Placement() const noexcept { return placement_; }
    const rewards::ChallengeRewardData& PlacementReward() const noexcept {
        return placementReward_;
    }
    std::int32_t Points() const noexcept { return points_; }
    std::int32_t PlayedGames() const noexcept { return playedGames_; }
    std::int32_t WonMatches() const noexcept { return wonMatches_; }
    std::int32_t LostMatches() const noexcept { return lostMatches_; }
    std::int32_t DrawMatches() const noexcept { return drawMatches_; }
    std::int32_t GamePointsDifference() const noexcept { return gamePointsDifference_; }
    LeaderboardType Type() const noexcept { return type_; }
    bool IsOnline() const noexcept { return isOnline_; }
    std::int32_t LeagueRankDifference() const noexcept { return leagueRankDifference_; }

    friend bool operator==(const LeaderboardEntryDataContainer&,
                           const LeaderboardEntryDataContainer&) = default;

private:
    explicit LeaderboardEntryDataContainer(const Entry& entry);

    std::optional<std::string> userGuid_;
    std::optional<std::string> teamName_;
    bool isMyTeam_ = false;
    ::Enum::Services::Player::Nationality nationality_{};
    std::int32_t placement_ = 0;
    rewards::ChallengeRewardData placementReward_;
    std::int32_t points_ = 0;
    std::int32_t playedGames_ = 0;
    std::int32_t wonMatches_ = 0;
    std::int32_t lostMatches_ = 0;
    std::int32_t drawMatches_ = 0;
    std::int32_t gamePointsDifference_ = 0;
    LeaderboardType type_ = LeaderboardType::CHALLENGE;
    bool isOnline_ = false;
    std::int32_t leagueRankDifference_ = 0;
};

}  // namespace client_data::challenge::leaderboards
