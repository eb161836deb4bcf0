#pragma once
// The shop's list items: a card box with its buy button, a currency pack,
// and a daily deal that shows the one card of its pack; and the tile of a
// product of the maker's account platform, which opens the product's store
// page.
//
// Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "client_data/inventory/records/card_pack_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/styling/styler.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/cards/inventory_card_base.h"
#include "game/views/packs/card_boxes.h"
#include "game/views/packs/card_pack_front.h"
#include "game/views/shop/shop_list_item.h"

namespace Message::Services::VKDAccount {
class ExternalItemResponse;
}

namespace game::views::shop {

using client_data::inventory::CardPackDataContainer;
using client_data::shop::ShopItemDataContainer;
using ShopBuyButton = toolkit::buttons::GenericRoundedPressReleasableAnimatedButton;

class ShopListCardBox final : public engine::CopyableComponent<ShopListCardBox>, public IShopListItem {
public:
    // Scene data.
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<ShopBuyButton> buyButton;
    engine::Handle<toolkit::styling::ButtonStyler> buyButtonStyler;
    engine::Handle<engine::TextLabel> buyButtonText;
    engine::Handle<packs::CardBoxVariant> cardBox;

    engine::TextLabel* NameText() const noexcept { return nameText.Get(); }
    // The screen sets the box's design.
    packs::CardBoxVariant* CardBox() const noexcept { return cardBox.Get(); }

    ShopBuyButton* BuyButton() const override { return buyButton.Get(); }
    void SetupShopItem(const ShopItemDataContainer& shopItem) override;
};

class ShopListCurrency final : public engine::CopyableComponent<ShopListCurrency>, public IShopListItem {
public:
    // Scene data.
    engine::Handle<ShopBuyButton> buyButton;
    engine::Handle<toolkit::styling::ButtonStyler> buyButtonStyler;
    engine::Handle<engine::TextLabel> buyButtonText;
    engine::Handle<engine::TextLabel> currencyReward;
    engine::Handle<engine::Image> iconImage;

    ShopBuyButton* BuyButton() const override { return buyButton.Get(); }
    void SetupShopItem(const ShopItemDataContainer& shopItem) override;
};

class ShopListDaily final : public engine::CopyableComponent<ShopListDaily>, public IShopListItem {
public:
    // Scene data; the timer is optional.
    engine::Handle<ShopBuyButton> buyButton;
    engine::Handle<toolkit::styling::ButtonStyler> buyButtonStyler;
    engine::Handle<engine::TextLabel> buyButtonText;
    // Shown in place of the price for items paid by watching an ad.
    engine::Handle<engine::SceneObject> adObject;
    engine::Handle<toolkit::timer_display::TimerDisplay> timerDisplay;
    engine::Handle<packs::CardPackFront> packCard;
    engine::Handle<cards::InventoryCardBase> boosterCard;
    engine::Handle<cards::InventoryCardBase> matchCard;
    engine::Handle<cards::InventoryCardBase> trainingCard;
    engine::Handle<cards::InventoryCardBase> specialAbilityAssignCard;
    engine::Handle<cards::InventoryCardBase> specialAbilityUpgradeCard;

    ShopBuyButton* BuyButton() const override { return buyButton.Get(); }
    void SetupShopItem(const ShopItemDataContainer& shopItem) override;
    // Shows the one card widget of the pack's kind (none for the kinds
    // without one); `priority` loads a pack front's pictures.
    void SetupDesign(const CardPackDataContainer& pack, int priority);
};

class TalvikProduct final : public engine::CopyableComponent<TalvikProduct> {
public:
    static constexpr std::string_view STORE_PATH = "/store/";

    // Scene data.
    engine::Handle<engine::Image> image;
    engine::Handle<engine::TextLabel> title;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> button;

    // The product's store page: the platform's game address, "/store/" and
    // the id as one encoded path segment (an id from the platform must not
    // reach another page through "/", "?" or "#").
    static std::string StoreAddress(std::string_view gamePath, std::string_view id);

    void Setup(const std::shared_ptr<::Message::Services::VKDAccount::ExternalItemResponse>& externalItem);
};

}  // namespace game::views::shop
