#pragma once
// OwnedPlayerData: the cached list of the players one team owns, keyed by the
// team id, over PlayerManager::Players(). Its fetch asks the player service
// for the owner's players (season records included, the aliases applied),
// files them in the map and keeps them in the service's order. It takes up a
// player whose newly stored record names this team and drops one whose record
// names another owner.

#include <optional>
#include <string>

#include "client_data/player/data/player_data.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/cache/owner_group/owner_group.h"

namespace client_data::player::data {

class OwnedPlayerData final : public network::cache::owner_group::DynamicDataOwnerGroup<PlayerData, PlayerResponse> {
    using Base = network::cache::owner_group::DynamicDataOwnerGroup<PlayerData, PlayerResponse>;

public:
    OwnedPlayerData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> ownerId);

protected:
    // The response's Owner is this group's owner id.
    bool DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) override;
};

}  // namespace client_data::player::data

KLD_CACHE_OWNER_GROUP(extern, ::client_data::player::data::PlayerData, ::client_data::player::data::PlayerResponse);
