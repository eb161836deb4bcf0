/*
 * Fetches one team's players and decides which stored responses belong to that team's cached list.
 * The group base is given the fetch function and the shared player map, and calls back into the
 * filter.
 */
#include "client_data/player/data/owned_player_data.h"

#include <memory>
#include <utility>
#include <vector>

#include "client_data/player/data/player_calls.h"
#include "client_data/player/data/player_manager.h"

namespace client_data::player::data {

namespace {

std::shared_ptr<detail::PlayersRequest> FetchOwnedPlayers(const std::vector<std::string>& ownerIds) {
    // The request names a single owner, the first id; at() throws std::out_of_range on an empty
    // list.
    auto owner = std::make_shared<std::vector<std::string>>(1, ownerIds.at(0));
    return detail::WithAliases(detail::Routing()->GetPlayerByOwner(std::move(owner), true, false));
}

}  // namespace

OwnedPlayerData::OwnedPlayerData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> ownerId)
    : Base(c, std::move(ownerId), GroupComm::Of(&FetchOwnedPlayers), PlayerManager::Players()) {}

bool OwnedPlayerData::DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) {
    (void)data;
    (void)alreadyOwned;
    // A null response or one without an Owner gives false.
    return response && response->Owner && *response->Owner == Key();
}

}  // namespace client_data::player::data

KLD_CACHE_OWNER_GROUP(, ::client_data::player::data::PlayerData, ::client_data::player::data::PlayerResponse);
