/*
 * Chooses between two gradients by looking only at the item's start colour; the pack is read just
 * as the fallback.
 */
#include "game/screens/rewards_shop_inventory/shop_gradient.h"

#include "platform/text/case.h"

namespace game::screens::rewards {

// Hands back a reference, so both containers must outlive its use.
const client_data::values::RotatedGradient& OfferGradient(const client_data::shop::ShopItemDataContainer& item,
                                                          const client_data::inventory::CardPackDataContainer& pack) {
    const auto& start = item.BackgroundGradient().ColorStart();
    // An empty colour reads as white too.
    if (!start || start->empty() || platform::text::ToLowerInvariant(*start) == "ffffff") return pack.BackgroundGradient();
    return item.BackgroundGradient();
}

}  // namespace game::screens::rewards
