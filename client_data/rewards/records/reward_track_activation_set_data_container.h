#pragma once
// One activation set of the reward-track configuration with the user's
// tracks in it, as the missions list shows it. The track list starts empty
// and is filled by the gathering of the user's tracks; copies share it.

#include <memory>
#include <string>
#include <vector>

#include "client_data/rewards/records/reward_track_data_container.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/core/enums/reward_track.h"

namespace Config {
class RewardTrackActivationSet;
}

namespace client_data::rewards::records {

class RewardTrackActivationSetDataContainer {
public:
    using Configs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TranslationMapDataResult>,
                                             std::shared_ptr<const ::Config::RewardTrackConfig>>;
    using SetType = ::Enum::Services::RewardTrack::RewardTrackActivationSetType;
    using Tracks = std::shared_ptr<std::vector<RewardTrackDataContainer>>;

    // No name, no tracks.
    RewardTrackActivationSetDataContainer() = default;
    // The reward-track document is not read. An absent set raises
    // ArgumentNullError.
    RewardTrackActivationSetDataContainer(const Configs& config,
                                          const std::shared_ptr<const ::Config::RewardTrackActivationSet>& activationSet);

    const std::string& TranslatedName() const noexcept { return translated_name_; }
    // DurationDays is above 0.
    bool HasExpirationTime() const noexcept { return has_expiration_time_; }
    // Only DEFAULT sets.
    bool CanRefresh() const noexcept { return can_refresh_; }
    // The user's tracks of this set, to be filled by the caller.
    const Tracks& RewardTracks() const noexcept { return reward_tracks_; }
    const std::string& ActivationSetId() const noexcept { return activation_set_id_; }
    SetType ActivationSetType() const noexcept { return activation_set_type_; }

    // The latest ExpirationTime of the tracks (device clock); the smallest
    // date-time without tracks.
    platform::time::DateTime ExpirationTime() const;

private:
    std::string translated_name_;
    bool has_expiration_time_ = false;
    bool can_refresh_ = false;
    Tracks reward_tracks_ = std::make_shared<std::vector<RewardTrackDataContainer>>();
    std::string activation_set_id_;
    SetType activation_set_type_ = SetType::DEFAULT;
};

}  // namespace client_data::rewards::records
