/*
 * Holds the two process-wide maps of the player data behind accessors that make them on the first
 * call. Later calls return the same pointer, so its users share one set of entries. The macros at
 * the end pair with their extern uses in the header.
 */
#include "client_data/player/data/player_manager.h"

namespace client_data::player::data {

// Never destroyed: entries and groups refer to the maps for the life of the process.
const std::shared_ptr<PlayerManager::PlayerMap>& PlayerManager::Players() {
    // Initialisation of a local static runs once, even when threads race for the first call.
    static const auto* const players = new std::shared_ptr<PlayerMap>(std::make_shared<PlayerMap>());
    return *players;
}

const std::shared_ptr<PlayerManager::RecruitListMap>& PlayerManager::RecruitableAcademyPlayerLists() {
    static const auto* const lists = new std::shared_ptr<RecruitListMap>(std::make_shared<RecruitListMap>());
    return *lists;
}

}  // namespace client_data::player::data

KLD_CACHE_ID_MAP(, ::client_data::player::data::PlayerData, ::client_data::player::data::PlayerResponse);
KLD_CACHE_KEY_MAP(, ::client_data::player::data::RecruitableAcademyPlayerListData, ::client_data::player::data::RecruitableAcademyPlayerListStringResponse, ::client_data::player::data::RecruitableAcademyPlayerListRequest, ::client_data::player::data::RecruitableAcademyPlayerListKey);
