#pragma once
// ShopOfferDataController: the special offer popup (SPECIAL_SHOP_OFFER), one
// shop offer shown large with its pack, its price and a buy or claim
// button. The context holds the offer and its pack (the shop's offer rows),
// or an offer id as its ID, or nothing (the current special offer is asked
// for). A free offer is claimed; any other is sold only as an available
// in-app store product, at the store's price, struck through at the price
// it is worth when its value multiplier is above 1. No offer, an offer
// without a pack, a paid offer the store does not sell, or a currency no
// culture formats: the popup closes itself. Other failures go through the
// central status policy and leave the popup as it was.
//
// Main thread only.

#include <string>

#include "client_data/inventory/records/card_pack_data_container.h"
#include "client_data/shop/records/shop_item_data_container.h"
#include "client_data/values/display_records.h"
#include "engine/scene/handle.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/services/shop/shop_manager.h"
#include "game/views/shop/shop_list_offer.h"
#include "game/views/shop/shop_offer_ui_background.h"

namespace game::screens::rewards {

// The colours of an offer: its own background gradient, unless its start
// colour is missing or "ffffff" in any letter case; then the pack's.
client_data::values::RotatedGradient ShopOfferGradient(const client_data::shop::ShopItemDataContainer& offer,
                                                       const client_data::inventory::CardPackDataContainer& pack);

class ShopOfferDataController final : public framework::core::controllers::DataController {
public:
    // The pack priority of the popup's pictures.
    static constexpr int PACK_PRIORITY = 2;
    static constexpr const char* FREE_TERM = "general/free";
    static constexpr const char* CLAIM_TERM = "general/claim";
    static constexpr const char* BUY_NOW_TERM = "shop/buy_now";

    // Scene data.
    engine::Handle<views::shop::ShopListOffer> shopListOffer;
    engine::Handle<engine::TextLabel> previousPriceText;
    engine::Handle<engine::TextLabel> currentPriceText;
    engine::Handle<engine::TextLabel> buyButtonText;
    engine::Handle<engine::Image> closeButtonImage;
    engine::Handle<views::shop::ShopOfferUIBackground> shopOfferUIBackground;

    // The close button's action: closes the popup on top.
    void CloseButtonClicked();

    // The store's price times `multiplier` in single precision, rounded up
    // to a whole amount and formatted in the first culture of the product's
    // currency; empty when no culture uses it.
    static std::string GetMultipliedRealCurrencyString(const services::shop::StoreProduct& product,
                                                       float multiplier);

protected:
    void LoadContent() override;

private:
    void SetupSpecialOffer(const client_data::shop::ShopItemDataContainer& offer);
    void SetupSpecialOffer(const client_data::shop::ShopItemDataContainer& offer,
                           const client_data::inventory::CardPackDataContainer& pack);
    // Whether the price could be shown; false closed the popup.
    bool SetupPrice(const client_data::shop::ShopItemDataContainer& offer);
    void ApplyColors(const client_data::shop::ShopItemDataContainer& offer,
                     const client_data::inventory::CardPackDataContainer& pack);
    static void CloseSelf();
};

}  // namespace game::screens::rewards
