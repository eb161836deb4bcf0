#pragma once
// What the manager-level screen shows: the user's manager-level track, the
// offer to abort a mission and the colour tiers of the configuration. An
// immutable value.

#include <utility>

#include "client_data/rewards/progress/manager_level_records.h"
#include "client_data/rewards/records/reward_track_data_container.h"
#include "client_data/user/data/data_containers.h"

namespace client_data::rewards::records {

class ManagerLevelTrackDataContainer {
public:
    ManagerLevelTrackDataContainer() = default;
    // The tiers of the document's manager-level track; an absent document,
    // definitions section or track raises ArgumentNullError.
    ManagerLevelTrackDataContainer(const progress::RewardTrackConfigRecord& config,
                                   RewardTrackDataContainer rewardTrack,
                                   user::RewardTrackAbortDataContainer abortMissionData)
        : reward_track_(std::move(rewardTrack)),
          abort_mission_data_(std::move(abortMissionData)),
          config_(config) {}

    const RewardTrackDataContainer& RewardTrack() const noexcept { return reward_track_; }
    const user::RewardTrackAbortDataContainer& AbortMissionData() const noexcept { return abort_mission_data_; }
    const progress::ManagerLevelConfigDataContainer& Config() const noexcept { return config_; }

private:
    RewardTrackDataContainer reward_track_;
    user::RewardTrackAbortDataContainer abort_mission_data_;
    progress::ManagerLevelConfigDataContainer config_;
};

}  // namespace client_data::rewards::records
