#pragma once
// A user's manager-level progress, as the requests that gate their records
// by the manager level and the social screens read it.

#include <memory>
#include <utility>

#include "client_data/rewards/cache/owned_reward_track_data.h"
#include "client_data/rewards/cache/reward_configs.h"
#include "client_data/rewards/cache/reward_manager.h"
#include "client_data/rewards/progress/manager_level_records.h"
#include "platform/errors/errors.h"

namespace client_data::rewards::cache {

// The manager-level track of `tracks`' owner, then its progress; the first
// failing read's status with the empty record.
inline Read<progress::ManagerLevelProgressDataContainer> GetManagerLevelProgressAsync(
    std::shared_ptr<OwnedRewardTrackData> tracks, RewardTrackRecord config) {
    using Result = std::pair<RequestStatus, progress::ManagerLevelProgressDataContainer>;
    if (!tracks) throw platform::errors::MakeArgumentNullError("tracks");
    Read<OwnedRewardTrackData::Track> finding = tracks->GetManagerLevelAsync(config);
    const std::pair<RequestStatus, OwnedRewardTrackData::Track> track = co_await finding;
    if (!track.first.IsSuccess()) co_return Result(track.first, {});
    if (!track.second) throw platform::errors::InvalidOperationError("The manager-level track is missing");
    Read<progress::ManagerLevelProgressDataContainer> measuring =
        track.second->GetManagerLevelProgressDataContainerAsync(std::move(config));
    co_return co_await measuring;
}

// The same for the signed-in user. Raises while nobody is signed in.
inline Read<progress::ManagerLevelProgressDataContainer> GetMyManagerLevelProgressAsync(RewardTrackRecord config) {
    std::shared_ptr<OwnedRewardTrackData> tracks = RewardManager::MyRewardTracks();
    if (!tracks) throw platform::errors::InvalidOperationError("Nobody's reward tracks are loaded");
    Read<progress::ManagerLevelProgressDataContainer> reading =
        GetManagerLevelProgressAsync(std::move(tracks), std::move(config));
    co_return co_await reading;
}

}  // namespace client_data::rewards::cache
