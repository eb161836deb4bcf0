#pragma once
// IShopListItem: what every slot of a shop group offers the shop screen, the
// buy button it binds to the purchase and the set-up with one shop item.

#include "client_data/shop/records/shop_item_data_container.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"

namespace game::views::shop {

class IShopListItem {
public:
    virtual ~IShopListItem() = default;
    virtual toolkit::buttons::GenericRoundedPressReleasableAnimatedButton* BuyButton() const = 0;
    virtual void SetupShopItem(const client_data::shop::ShopItemDataContainer& shopItem) = 0;
};

}  // namespace game::views::shop
