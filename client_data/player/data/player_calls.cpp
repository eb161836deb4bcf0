/*
 * Holds the steps that player service calls share: get the routing or throw, chain the alias step
 * on a request before it is sent, then pass the answer to the player manager. A caller that stores
 * an answer takes the clear-all generation before its first wait and hands it in at the end. The
 * guard can then tell whether a clear came in between.
 */
#include "client_data/player/data/player_calls.h"

#include <utility>
#include <vector>

#include "client_data/player/data/player_manager.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "network/cache/registry/cache_manager.h"
#include "platform/errors/errors.h"

namespace client_data::player::data::detail {

std::shared_ptr<network::routing::PlayerRouting> Routing() {
    std::shared_ptr<network::routing::PlayerRouting> routing = network::routing::PlayerRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the service");
    return routing;
}

std::shared_ptr<PlayersRequest> WithAliases(std::shared_ptr<PlayersRequest> request) {
    return team::aliases::TeamAliasCollectionData::PlayerDataPlayerResponseThen(std::move(request));
}

void AddOrRefreshPlayers(const Players& players) {
    if (!players) return;
    std::vector<std::shared_ptr<PlayerResponse>> present;
    present.reserve(players->size());
    for (const std::shared_ptr<PlayerResponse>& player : *players) {
        // Absent entries are dropped here, so {A, null, B} reaches the manager as {A, B}.
        if (player) present.push_back(player);
    }
    PlayerManager::Players()->AddOrRefreshData(present);
}

bool StorePlayersUnlessClearedSince(std::uint64_t generation, const Players& players) {
    return network::cache::registry::CacheManager::StoreUnlessClearedSince(generation,
                                                                          [&players] { AddOrRefreshPlayers(players); });
}

}  // namespace client_data::player::data::detail
