#pragma once
// What the player data's service calls share (internal to this library): the
// player routing, the alias step on player answers and the store of players.

#include <cstdint>
#include <memory>

#include "client_data/player/data/player_data.h"
#include "common/reflection/type_info.h"
#include "network/core/requests/request_many.h"
#include "network/routing/services/player_routing.h"

namespace client_data::player::data::detail {

using PlayersRequest = network::core::requests::RequestMany<std::shared_ptr<PlayerResponse>>;
using Players = common::reflection::Array<std::shared_ptr<PlayerResponse>>;

// PlayerRouting::Default(); InvalidOperationError while no host is set.
std::shared_ptr<network::routing::PlayerRouting> Routing();
// `request` with the current alias collection's player step chained.
std::shared_ptr<PlayersRequest> WithAliases(std::shared_ptr<PlayersRequest> request);
// Adds or refreshes the present players in PlayerManager::Players().
void AddOrRefreshPlayers(const Players& players);
// The same through the store guard of `generation`; whether it stored.
bool StorePlayersUnlessClearedSince(std::uint64_t generation, const Players& players);

}  // namespace client_data::player::data::detail
