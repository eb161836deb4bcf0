#pragma once
// The address of one reward: its track, level and place within the level.
// What a claim sends and what a reward look-up takes.

#include <cstdint>
#include <string>
#include <utility>

namespace client_data::rewards::records {

class ClaimReferenceDataContainer {
public:
    ClaimReferenceDataContainer() = default;
    // Both indexes are 0-based.
    ClaimReferenceDataContainer(std::string rewardTrackId, std::int32_t levelIndex, std::int32_t rewardDefinitionIndex)
        : reward_track_id_(std::move(rewardTrackId)),
          level_index_(levelIndex),
          reward_definition_index_(rewardDefinitionIndex) {}

    const std::string& RewardTrackId() const noexcept { return reward_track_id_; }
    std::int32_t LevelIndex() const noexcept { return level_index_; }
    std::int32_t RewardDefinitionIndex() const noexcept { return reward_definition_index_; }

    friend bool operator==(const ClaimReferenceDataContainer&, const ClaimReferenceDataContainer&) = default;

private:
    std::string reward_track_id_;
    std::int32_t level_index_ = 0;
    std::int32_t reward_definition_index_ = 0;
};

}  // namespace client_data::rewards::records
