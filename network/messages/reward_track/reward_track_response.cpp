/*
 * Records unlocked rewards on a level and tells whether a track has some waiting: AddReward fills
 * a level's UnlockedRewards, and HasReward looks for a level where that list is not empty. Both
 * treat an absent list as an empty one.
 */
#include "network/messages/reward_track/reward_track_response.h"

#include <algorithm>
#include <vector>

#include "network/messages/hand_written_desc.h"
#include "platform/time/date_time.h"

namespace Message::Services::RewardTrack {

bool RewardTrackResponse::HasReward() const {
    if (!Levels)
        return false;
    // The search ends at the first match, and an empty Levels array gives false.
    return std::any_of(Levels->begin(), Levels->end(), [](const auto& level) {
        return level && level->UnlockedRewards && !level->UnlockedRewards->empty();
    });
}

const ::common::reflection::ClassDesc& RewardTrackResponse::Desc() {
    return ::network::messages::HandWrittenDesc<RewardTrackResponse, RewardTrackResponseBase>(
        "RewardTrackResponse");
}

void RewardTrackTrackedLevel::AddReward(std::int32_t rewardDefinitionIndex) {
    if (!UnlockedRewards)
        UnlockedRewards = std::make_shared<std::vector<std::int32_t>>();
    // The search before appending keeps repeats out: adding 3, 7 and 3 to an empty list leaves 3,
    // 7.
    if (std::find(UnlockedRewards->begin(), UnlockedRewards->end(), rewardDefinitionIndex) ==
        UnlockedRewards->end()) {
        UnlockedRewards->push_back(rewardDefinitionIndex);
    }
    // A stamp, not a comparison: the local clock, as the services stamp it.
    UnlockedAt = ::platform::time::DateTime::UtcNow();
}

const ::common::reflection::ClassDesc& RewardTrackTrackedLevel::Desc() {
    return ::network::messages::HandWrittenDesc<RewardTrackTrackedLevel,
                                                RewardTrackTrackedLevelBase>(
        "RewardTrackTrackedLevel");
}

}  // namespace Message::Services::RewardTrack
