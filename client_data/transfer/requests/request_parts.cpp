/*
 * Gives request bodies a checked club routing and a two-stage refresh. The refresh works under the
 * caller's cache generation: it refreshes the player first, waits for his record, and only then
 * knows which owner's squad to refresh. The generation has to be read before the call that led to
 * the refresh, or a logout in between goes unnoticed.
 */
#include "client_data/transfer/requests/request_parts.h"

#include <utility>

#include "client_data/player/data/player_manager.h"
#include "client_data/team/data/team_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "platform/errors/errors.h"

namespace client_data::transfer::parts {

using network::cache::registry::CacheManager;
using network::core::status::RequestStatus;

std::shared_ptr<network::routing::ClubRouting> ClubService() {
    std::shared_ptr<network::routing::ClubRouting> routing = network::routing::ClubRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the club service");
    return routing;
}

platform::async::Task<> RefreshPlayerAndSquad(std::uint64_t generation, std::optional<std::string> playerId) {
    std::shared_ptr<player::data::PlayerData> player;
    if (!playerId || !player::data::PlayerManager::Players()->TryGet(*playerId, player) || !player) co_return;
    // A refused store means the caches were cleared, so the owner is not read at all.
    if (!CacheManager::StoreUnlessClearedSince(generation, [&player] { player->RefreshCache(); })) co_return;
    using Owner = std::pair<RequestStatus, std::optional<std::string>>;
    platform::async::Task<Owner> ownerReading = player->GetResponseFieldAsync(
        [](const player::data::PlayerData::ResponsePtr& response) -> std::optional<std::string> {
            return response ? response->Owner : std::nullopt;
        });
    const Owner owner = co_await ownerReading;
    std::shared_ptr<team::data::TeamData> team;
    if (owner.first.IsSuccess() && owner.second && !owner.second->empty() &&
        team::data::TeamManager::Teams()->TryGet(*owner.second, team) && team) {
        // The generation is tested again because a logout can fall during the wait for the owner.
        CacheManager::StoreUnlessClearedSince(generation, [&team] { team->Players()->RefreshCache(); });
    }
}

}  // namespace client_data::transfer::parts
