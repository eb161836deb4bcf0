#pragma once
// ItemViewerDataController: the item viewer popup (ITEM_VIEWER), one
// inventory item shown large, in one of two modes.
//
// - Single card: one owned card (booster, training, match or special-ability
//   card) in its view with the stack size; a stack of more than one shows
//   the amount slider. The sell button sells the slider's number of
//   identical cards for cash, without asking: a sale raises OnCardSold and
//   reloads the view with the remaining card the sale answered, or closes
//   the popup after the last card. A failed sale shows the error popup and
//   changes nothing. A card type without a view leaves the popup empty.
// - Multi-card: a pack's front; the one button runs the opener's action
//   (none: nothing) under the opener's text.
//
// The parameters are read at every load; the cash value per card is kept
// from the last answer for the next opening. The card and pack reads go
// through the central status policy; the sell value and the sale do not,
// and always answer. An answer of an earlier set-up fills nothing, and a
// press while a sale runs sells nothing more.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "client_data/shop/records/shop_item_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/framework/utilities/enums/inventory_card_type.h"

namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}
namespace game::views::cards {
class InventoryCardBase;
}
namespace game::views::packs {
class CardPackFront;
}

namespace game::screens::rewards {

using InventoryCardType = ::game::screens::club_views::InventoryCardType;

class ItemViewerDataController final : public framework::core::controllers::DataController {
public:
    static constexpr const char* SELL_SINGULAR_TERM = "inventory/sell_card_singular";
    static constexpr const char* SELL_PLURAL_TERM = "inventory/sell_card_plural";
    static constexpr const char* ERROR_TITLE_TERM = "error/header/something_went_wrong";
    static constexpr const char* ERROR_TEXT_TERM = "error/content/please_try_again";

    // Scene data.
    engine::Handle<views::packs::CardPackFront> cardPackFront;
    engine::Handle<views::cards::InventoryCardBase> boosterCard;
    engine::Handle<views::cards::InventoryCardBase> trainingCard;
    engine::Handle<views::cards::InventoryCardBase> matchCard;
    engine::Handle<views::cards::InventoryCardBase> specialAbilityAssignCard;
    engine::Handle<views::cards::InventoryCardBase> specialAbilityUpgradeCard;
    engine::Handle<engine::SceneObject> RoleExplanationContainer;
    engine::Handle<engine::SceneObject> sellCardContainer;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> sellButton;
    engine::Handle<engine::Slider> sellCardSlider;
    engine::Handle<engine::TextLabel> sellText;

    // Opens the viewer over a shop pack: the pack's front and a button that
    // buys the item (ShopManager::BuyShopItem), showing its price.
    static void OpenShopPack(const client_data::shop::ShopItemDataContainer& item);

    // Shows the item: the pack front in multi-card mode, else the card's view.
    void RefreshContent(const std::string& itemGUID);
    // The slider's change handler: the sell button's label for that many cards.
    void SellAmountChanged(float newAmount);

    bool UseSingleCard() const noexcept { return useSingleCard_; }
    std::int32_t CurrentSingleCardAmount() const noexcept { return currentSingleCardAmount_; }
    std::int64_t SingleCardSellValue() const noexcept { return singleCardSellValue_; }

protected:
    void LoadContent() override;

private:
    void SetupMultiCard(const std::string& itemGUID);
    void SetupSingleCard(const std::string& itemGUID);
    void Sell();
    void Sold(std::uint64_t load, std::int32_t amount, const std::string& remainingGUID);

    bool useSingleCard_ = false;
    std::int32_t currentSingleCardAmount_ = 0;
    InventoryCardType singleCardType_ = InventoryCardType::ENERGY;
    std::function<void()> onMulticardButtonPressed_;
    std::string multicardButtonText_;
    std::int64_t singleCardSellValue_ = 0;

    std::string itemGUID_;
    // Counts loads (a sale's answer belongs to its load) and set-ups (a
    // read's answer belongs to its set-up).
    std::uint64_t loadNumber_ = 0;
    std::uint64_t setupNumber_ = 0;
    bool saleRunning_ = false;
};

}  // namespace game::screens::rewards
