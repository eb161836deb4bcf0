#pragma once
// RewardManager: the process-wide maps of reward tracks, reward spinners and
// owners' track lists (made on first use, with the maps' default creators,
// and kept for the life of the process), the signed-in user's track list,
// and the display records of spinners the user holds no record of.

#include <memory>
#include <string>
#include <vector>

#include "client_data/rewards/cache/owned_reward_track_data.h"
#include "client_data/rewards/cache/reward_spinner_data.h"
#include "client_data/rewards/cache/reward_track_data.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/cache/owner_group/cache_instances.h"

namespace client_data::rewards::cache {

class RewardManager {
public:
    using TrackMap = network::cache::map::DynamicDataMap<RewardTrackData, RewardTrackResponse>;
    using SpinnerMap = network::cache::map::DynamicDataMap<RewardSpinnerData, RewardSpinnerResponse>;
    using OwnedTrackMap = network::cache::map::DynamicDataMap<OwnedRewardTrackData, OwnedRewardTrackData::OwnerResponse>;
    using SpinnerDefinitions = std::vector<std::shared_ptr<const ::Config::RewardSpinnerDefinition>>;
    using SpinnerRecords = std::vector<records::RewardSpinnerDataContainer>;

    RewardManager() = delete;

    // Keyed by track id.
    static const std::shared_ptr<TrackMap>& RewardTracks();
    // Keyed by spinner id.
    static const std::shared_ptr<SpinnerMap>& RewardSpinners();
    // Keyed by owner id.
    static const std::shared_ptr<OwnedTrackMap>& OwnedRewardTracks();
    // The signed-in user's list, made when missing; null while nobody is signed in.
    static std::shared_ptr<OwnedRewardTrackData> MyRewardTracks();

    // The display records of the document's spinner definitions whose ids are
    // listed, in the document's order (unknown ids dropped), at the signed-in
    // user's current league with a streak of 0. The league's failure (401
    // while nobody is signed in) answers with no records.
    static Read<SpinnerRecords> GetUntrackedRewardSpinnerDataContainerAsync(SpinnerConfigs config,
                                                                            std::vector<std::string> definitionIds);
    static Read<SpinnerRecords> GetUntrackedRewardSpinnerDataContainerAsync(SpinnerConfigs config,
                                                                            SpinnerDefinitions definitions);
};

}  // namespace client_data::rewards::cache

KLD_CACHE_ID_MAP(extern, ::client_data::rewards::cache::RewardTrackData, ::client_data::rewards::cache::RewardTrackResponse);
KLD_CACHE_ID_MAP(extern, ::client_data::rewards::cache::RewardSpinnerData, ::client_data::rewards::cache::RewardSpinnerResponse);
KLD_CACHE_ID_MAP(extern, ::client_data::rewards::cache::OwnedRewardTrackData, ::client_data::rewards::cache::OwnedRewardTrackData::OwnerResponse);
