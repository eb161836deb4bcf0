// The one action a card record performs on itself: using a booster on a
// player or on the user's team, and what a use changes in the player and
// card maps.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "client_data/inventory/cache/card_data.h"
#include "client_data/inventory/cache/inventory_item_routing.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/team/data/team_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/messages/inventory_item/card_use.h"

namespace client_data::inventory {

namespace {

using network::cache::registry::CacheManager;
using platform::async::Task;
using UseResponse = ::Message::Services::InventoryItem::BoosterCardUseResponse;

// The affected players' ids as the player map keys them; an absent id
// cannot name an entry and is left out.
std::vector<std::string> AffectedIds(const std::shared_ptr<UseResponse>& answer) {
    std::vector<std::string> ids;
    if (!answer || !answer->AffectedPlayers) return ids;
    for (const std::optional<std::string>& id : *answer->AffectedPlayers) {
        if (id) ids.push_back(*id);
    }
    return ids;
}

Task<RequestStatus> UseOn(std::string cardId, std::string targetId) {
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    auto request = std::make_shared<::Message::Services::InventoryItem::BoosterCardUseRequest>();
    request->Identifier = cardId;
    request->TargetId = std::move(targetId);
    const auto sending = detail::InventoryItemRouting()->UseBoosterCard(std::move(request));
    Task<std::pair<RequestStatus, std::shared_ptr<UseResponse>>> sent = sending->SendUnwrapAsync();
    const std::pair<RequestStatus, std::shared_ptr<UseResponse>> answer = co_await sent;
    if (answer.first.IsFail()) co_return answer.first;

    const std::vector<std::string> affected = AffectedIds(answer.second);
    // A logout since the call was built leaves the players and the card alone.
    CacheManager::StoreUnlessClearedSince(generation, [&affected, &cardId] {
        const auto& players = player::data::PlayerManager::Players();
        player::data::PlayerManager::PlayerMap::EntryList held;
        players->TryGetMany(held, affected);
        for (const auto& player : held) player->ClearCache();
        players->GetOrCreateManyImmediatelyDetached(affected);
        InventoryManager::Cards()->TryRemove(std::vector<std::string>{cardId});
    });
    co_return answer.first;
}

}  // namespace

Task<RequestStatus> CardData::UseTargetBoosterCard(std::string targetId) {
    const std::optional<std::string> id = GetIdentifier();
    if (!id) return Task<RequestStatus>::FromResult(RequestStatus::FAIL);
    return UseOn(*id, std::move(targetId));
}

Task<RequestStatus> CardData::UseTeamBoosterCard() {
    const std::shared_ptr<team::data::TeamData> team = team::data::TeamManager::MyTeam();
    const std::optional<std::string> teamId = team ? team->GetIdentifier() : std::nullopt;
    if (!teamId) return Task<RequestStatus>::FromResult(RequestStatus::FAIL);
    return UseTargetBoosterCard(*teamId);
}

}  // namespace client_data::inventory
