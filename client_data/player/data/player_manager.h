#pragma once
// PlayerManager: the process-wide maps of the player data, made on first use
// and kept for the life of the process.

#include <memory>

#include "client_data/player/data/player_data.h"
#include "client_data/player/data/recruitable_academy_player_lists.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/cache/owner_group/cache_instances.h"

namespace client_data::player::data {

class PlayerManager {
public:
    using PlayerMap = network::cache::map::DynamicDataMap<PlayerData, PlayerResponse>;
    using RecruitListMap =
        network::cache::map::DynamicDataKeyMap<RecruitableAcademyPlayerListData, RecruitableAcademyPlayerListStringResponse,
                                               RecruitableAcademyPlayerListRequest, RecruitableAcademyPlayerListKey>;

    PlayerManager() = delete;

    // Every player record of the process, keyed by player id.
    static const std::shared_ptr<PlayerMap>& Players();
    // Every academy recruit list of the process, keyed by owner and list index.
    static const std::shared_ptr<RecruitListMap>& RecruitableAcademyPlayerLists();
};

}  // namespace client_data::player::data

KLD_CACHE_ID_MAP(extern, ::client_data::player::data::PlayerData, ::client_data::player::data::PlayerResponse);
KLD_CACHE_KEY_MAP(extern, ::client_data::player::data::RecruitableAcademyPlayerListData, ::client_data::player::data::RecruitableAcademyPlayerListStringResponse, ::client_data::player::data::RecruitableAcademyPlayerListRequest, ::client_data::player::data::RecruitableAcademyPlayerListKey);
