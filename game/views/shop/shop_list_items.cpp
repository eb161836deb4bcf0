/*
 * Fills the shop's slots from a shop item and a product tile from a platform record. Each slot
 * passes its buy button to ShopItemStyling; the daily slot also swaps the price for the ad object
 * and, in the separate SetupDesign call, shows a card of the pack. Those two daily calls touch
 * different widgets, so either may run first. Stylers, timers, labels and card widgets are tested
 * after Get(), so a slot that lacks one still gets the rest.
 */
#include "game/views/shop/shop_list_items.h"

#include <initializer_list>

#include "engine/device/link_opener.h"
#include "game/framework/utilities/enums/inventory_type.h"
#include "game/services/oauth/oauth_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/views/shop/shop_item_styling.h"
#include "network/messages/vkd_account/account.h"
#include "network/routing/frame/path_text.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::shop {

using game::toolkit::basics::Show;
namespace {

using cards::InventoryCardType;
using client_data::shop::CurrencyType;

void StyleButton(const engine::Handle<toolkit::styling::ButtonStyler>& styler, const ShopItemDataContainer& item) {
    if (toolkit::styling::ButtonStyler* target = styler.Get()) ShopItemStyling::ShopItemUpdate(*target, item);
}

}  // namespace

void ShopListCardBox::SetupShopItem(const ShopItemDataContainer& shopItem) { StyleButton(buyButtonStyler, shopItem); }

void ShopListCurrency::SetupShopItem(const ShopItemDataContainer& shopItem) {
    if (engine::TextLabel* reward = currencyReward.Get()) {
        reward->SetText(shell::text::StringUtilities::GetCurrencyString(shopItem.RewardCurrencyType(),
                                                                         shopItem.RewardValue()));
    }
    toolkit::extensions::VKDExtensions::UpdateImage(shopItem.ShopItemImage(), iconImage.Get(), 0, true, false);
    StyleButton(buyButtonStyler, shopItem);
}

void ShopListDaily::SetupShopItem(const ShopItemDataContainer& shopItem) {
    // Both go back to the priced state first because a slot can be set up again: a coin item after
    // a watch-ad item needs its price back.
    Show(buyButtonText, true);
    Show(adObject, false);
    if (toolkit::timer_display::TimerDisplay* timer = timerDisplay.Get()) ShopItemStyling::ShopItemUpdate(*timer, shopItem);
    StyleButton(buyButtonStyler, shopItem);
    if (shopItem.PurchaseCurrencyType() == CurrencyType::WATCH_AD) {
        Show(buyButtonText, false);
        Show(adObject, true);
    }
}

void ShopListDaily::SetupDesign(const CardPackDataContainer& pack, int priority) {
    // Whatever an earlier pack turned on is hidden first, so at most one card is active
    // afterwards.
    for (const auto* card : {&boosterCard, &trainingCard, &matchCard, &specialAbilityAssignCard,
                             &specialAbilityUpgradeCard}) {
        Show(*card, false);
    }
    Show(packCard, false);

    const engine::Handle<cards::InventoryCardBase>* shown = nullptr;
    switch (framework::utilities::enums::VKDExtensions::GetInventoryType(pack)) {
        case InventoryCardType::ENERGY:
        case InventoryCardType::MORALE:
        case InventoryCardType::HEALING:
            shown = &boosterCard;
            break;
        case InventoryCardType::TRAINING:
            shown = &trainingCard;
            break;
        case InventoryCardType::MATCH:
            shown = &matchCard;
            break;
        case InventoryCardType::SPECIALABILITYUPGRADE:
            shown = &specialAbilityUpgradeCard;
            break;
        case InventoryCardType::SPECIALABILITYASSIGN:
            shown = &specialAbilityAssignCard;
            break;
        case InventoryCardType::PACK:
            // The pack front is a type of its own and needs the priority, so it is filled here and
            // returns while `shown` is still null.
            if (packs::CardPackFront* front = packCard.Get()) {
                front->Object().SetActive(true);
                front->SetupDesign(pack, priority);
            }
            return;
        // `shown` is dereferenced below the switch, so a case has to either set it or return.
        default:
            return;
    }
    if (cards::InventoryCardBase* card = shown->Get()) {
        card->Object().SetActive(true);
        card->Setup(pack);
    }
}

std::string TalvikProduct::StoreAddress(std::string_view gamePath, std::string_view id) {
    // The parts are joined as they are: game path G and id "a/b" give G/store/a%2Fb.
    std::string address(gamePath);
    address += STORE_PATH;
    address += network::routing::EncodePathElement(id);
    return address;
}

void TalvikProduct::Setup(const std::shared_ptr<::Message::Services::VKDAccount::ExternalItemResponse>& externalItem) {
    if (!externalItem) return;
    // Without a type the title and image path become empty, but the link is still set because the
    // id belongs to the item itself.
    const ::Message::Services::VKDAccount::ExternalItemType* type = externalItem->ItemType.get();
    if (engine::TextLabel* label = title.Get()) label->SetText(type != nullptr ? type->Title.value_or("") : "");
    toolkit::extensions::VKDExtensions::UpdateExternalImage(image.Get(),
                                                            type != nullptr ? type->Image.value_or("") : "");
    toolkit::buttons::PressReleasableAnimatedButton* target = button.Get();
    if (target == nullptr) return;
    const std::string address = StoreAddress(services::oauth::OAuthManager::GAME_PATH(), externalItem->Id.value_or(""));
    // The listener replaces the previous product's, and it holds the address by value because it
    // outlives this call.
    toolkit::basics::UiEventExtensions::RefreshListener(target->buttonCallback, [address] {
        engine::CurrentLinkOpener()->OpenUrl(address);
    });
}

}  // namespace game::views::shop
