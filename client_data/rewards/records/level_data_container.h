#pragma once
// One level of a reward track with its rewards, and the final level of a
// track that resets with the time of its next reset. Immutable values; the
// reward list is shared by copies.

#include <cstdint>
#include <memory>
#include <vector>

#include "client_data/rewards/records/reward_data_container.h"
#include "network/core/enums/reward_track.h"
#include "platform/time/date_time.h"

namespace Config {
class RewardTrackLevel;
}
namespace Message::Services::RewardTrack {
class RewardTrackResponse;
}

namespace client_data::rewards::records {

class LevelDataContainer {
public:
    using PassColor = ::Enum::Services::RewardTrack::SeasonPassColorType;
    template <class T>
    using TryGetDataContainerWithId = RewardDataContainer::TryGetDataContainerWithId<T>;

    // No rewards, not reached, tier 0.
    LevelDataContainer() = default;
    // Level `levelNumber` (1-based) of `track`: a reward is claimable when the
    // tracked level lists its index as unlocked and unclaimed. An absent
    // definition or track raises ArgumentNullError, a level number outside the
    // track's tracked levels IndexOutOfRangeError.
    LevelDataContainer(const AccountConfigRecord& config,
                       const std::shared_ptr<const ::Config::RewardTrackLevel>& levelDefinition,
                       const std::shared_ptr<const ::Message::Services::RewardTrack::RewardTrackResponse>& track,
                       std::int32_t countAtLevel, std::int32_t levelNumber, bool unlocked, double salaryCashMult,
                       bool boughtPass,
                       const TryGetDataContainerWithId<RewardDataContainer::CardPackDataContainer>& getPack,
                       const TryGetDataContainerWithId<RewardSpinnerDataContainer>& getSpinner,
                       const TryGetDataContainerWithId<RewardDataContainer::TeamTrophyDataContainer>& getTrophy);

    // In definition order.
    const std::vector<RewardDataContainer>& Rewards() const noexcept;
    PassColor InnerColorType() const noexcept { return inner_color_type_; }
    PassColor OuterColorType() const noexcept { return outer_color_type_; }
    // The level is reached.
    bool Unlocked() const noexcept { return unlocked_; }
    // The 1-based level number.
    std::int32_t Tier() const noexcept { return tier_; }
    // The progress count that the level needs.
    std::int32_t CountAtLevel() const noexcept { return count_at_level_; }

private:
    std::shared_ptr<const std::vector<RewardDataContainer>> rewards_;
    PassColor inner_color_type_ = PassColor::NONE;
    PassColor outer_color_type_ = PassColor::NONE;
    bool unlocked_ = false;
    std::int32_t tier_ = 0;
    std::int32_t count_at_level_ = 0;
};

class ResettingLevelDataContainer {
public:
    ResettingLevelDataContainer() = default;
    // NextResetTime is the end of the level's current reset period (periods
    // of its IntervalMinutes anchored at the track's expiry, on the server
    // clock), or the smallest date-time when the level does not reset. An
    // absent definition or track raises ArgumentNullError.
    ResettingLevelDataContainer(LevelDataContainer level,
                                const std::shared_ptr<const ::Config::RewardTrackLevel>& levelDefinition,
                                const std::shared_ptr<const ::Message::Services::RewardTrack::RewardTrackResponse>& track);

    const LevelDataContainer& Level() const noexcept { return level_; }
    // Server clock.
    platform::time::DateTime NextResetTime() const noexcept { return next_reset_time_; }

private:
    LevelDataContainer level_;
    platform::time::DateTime next_reset_time_ = platform::time::DateTime::MinValue();
};

}  // namespace client_data::rewards::records
