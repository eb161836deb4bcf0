#pragma once
// The answers of a pack opening as the inventory-item service sends them,
// and the path of the opening call.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/messages/inventory_item/cards.h"
#include "network/messages/inventory_item/packs.h"

namespace test_kit::inventory {

using PackOpenResponse = ::Message::Services::InventoryItem::PackOpenResponse;

inline const std::string OPEN_PACK_PATH = "/api/inventoryitem/openpack/";

// What opening pack `packId` gave: the cards, cash, coins and player ids.
inline std::shared_ptr<PackOpenResponse> PackOpen(
    std::string packId, std::vector<std::shared_ptr<::Message::Services::InventoryItem::CardResponse>> cards,
    std::uint32_t cash, std::uint32_t coins, std::vector<std::string> players) {
    auto open = std::make_shared<PackOpenResponse>();
    open->Identifier = std::move(packId);
    open->AddedCash = cash;
    open->AddedCoins = coins;
    if (!cards.empty()) {
        open->OpenedCards =
            std::make_shared<std::vector<std::shared_ptr<::Message::Services::InventoryItem::CardResponse>>>(
                std::move(cards));
    }
    if (!players.empty()) {
        open->OpenedPlayers = std::make_shared<std::vector<std::optional<std::string>>>(players.begin(), players.end());
    }
    return open;
}

}  // namespace test_kit::inventory
