#pragma once
// The card view kind of what a card pack gives: of one pack entry, by its
// card type (boosters by their booster type), and of a whole pack, by how it
// shows. What has no kind of its own reads as ENERGY.

#include "client_data/inventory/records/card_pack_data_container.h"
#include "game/framework/utilities/enums/inventory_card_type.h"

namespace game::framework::utilities::enums::VKDExtensions {

using InventoryCardType = screens::club_views::InventoryCardType;

InventoryCardType GetInventoryType(const client_data::inventory::CardPackDataContainer::Card& packEntry);
InventoryCardType GetInventoryType(const client_data::inventory::CardPackDataContainer& pack);

}  // namespace game::framework::utilities::enums::VKDExtensions
