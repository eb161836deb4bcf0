#pragma once
// The colours of a shop offer: the item's own background gradient, unless
// its start colour is missing or white ("ffffff" in any letter case); then
// the pack's background gradient.
//
// No state.

#include "client_data/inventory/records/card_pack_data_container.h"
#include "client_data/shop/records/shop_item_data_container.h"
#include "client_data/values/display_records.h"

namespace game::screens::rewards {

const client_data::values::RotatedGradient& OfferGradient(const client_data::shop::ShopItemDataContainer& item,
                                                          const client_data::inventory::CardPackDataContainer& pack);

}  // namespace game::screens::rewards
