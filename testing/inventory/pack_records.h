#pragma once
// Pack records as the inventory-item service sends them, their currency
// resources, and the paths of their reads.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "network/core/enums/game_account.h"
#include "network/core/messages/shared.h"
#include "network/messages/inventory_item/packs.h"
#include "testing/player_data/service_texts.h"

namespace test_kit::inventory {

using PackResponse = ::Message::Services::InventoryItem::PackResponse;
using PackList = std::vector<std::shared_ptr<PackResponse>>;
using PackResources = ::Message::Services::InventoryItem::PackResources;

inline const std::string GET_PACK_PATH = "/api/inventoryitem/getpack/";

// The pack reads of `ids` in one call.
std::string GetPackPath(const std::vector<std::string>& ids);

// A pack with a design named by the keys "<id>/name" and "<id>/description"
// and nothing in it.
std::shared_ptr<PackResponse> Pack(std::string id);

// `amount` of `type`, under one condition when `conditioned`.
std::shared_ptr<PackResources> Resource(
    ::Enum::Services::GameAccount::PaymentCurrencyType type, std::uint32_t amount,
    bool conditioned = false);

void AddResource(PackResponse& pack, std::shared_ptr<PackResources> resource);

}  // namespace test_kit::inventory
