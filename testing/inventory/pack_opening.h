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
std::shared_ptr<PackOpenResponse> PackOpen(
    std::string packId, std::vector<std::shared_ptr<::Message::Services::InventoryItem::CardResponse>> cards,
    std::uint32_t cash, std::uint32_t coins, std::vector<std::string> players);

}  // namespace test_kit::inventory
