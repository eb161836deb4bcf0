/*
 * Shows a day's reward by mapping the pack's kind to one of four card views and then applying the
 * day's state. Boosters, training and match cards go through ShowOnly, while cash and coins switch
 * the views themselves because their view has a different type and set-up. The state then drives
 * the filter, the button, the day text and the opacity.
 */
#include "game/views/packs/login_reward_item.h"

#include "game/framework/utilities/enums/inventory_type.h"
#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::packs {

using game::toolkit::basics::Show;

namespace {

using cards::InventoryCardType;

}  // namespace

void LoginRewardItem::ShowOnly(const engine::Handle<cards::InventoryCardBase>& shown) const {
    // Compares the addresses of the handles, not what they refer to. `shown` must therefore be one
    // of these three members; a copy of a handle would match none and hide all three.
    for (const auto* card : {&boosterCard, &trainingCard, &matchCard}) Show(*card, card == &shown);
    if (cards::CurrencyInventoryCard* currency = currencyCard.Get()) currency->Object().SetActive(false);
}

void LoginRewardItem::Setup(const client_data::inventory::CardPackDataContainer& pack, DailyLoginRewardState state,
                            DailyLoginRewardState prevState, std::int32_t claimDay) {
    // Stays null for currencies and for kinds without a view here. In the latter case the card
    // views keep their visibility, but the state is still applied.
    const engine::Handle<cards::InventoryCardBase>* shown = nullptr;
    const InventoryCardType kind = framework::utilities::enums::VKDExtensions::GetInventoryType(pack);
    switch (kind) {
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
        // `shown` is left null on purpose of the check below: ShowOnly would hide the currency
        // view again.
        case InventoryCardType::CASH:
        case InventoryCardType::COINS: {
            for (const auto* card : {&boosterCard, &trainingCard, &matchCard}) Show(*card, false);
            if (cards::CurrencyInventoryCard* currency = currencyCard.Get()) {
                currency->Object().SetActive(true);
                const bool isCash = kind == InventoryCardType::CASH;
                currency->Setup(isCash ? cards::GameCurrencyType::CASH : cards::GameCurrencyType::COIN,
                                isCash ? pack.Cash().Min : pack.Coins().Min, false);
            }
            break;
        }
        default:
            break;
    }
    if (shown != nullptr) {
        ShowOnly(*shown);
        if (cards::InventoryCardBase* view = shown->Get()) view->Setup(pack);
    }

    if (DailyLoginRewardFilter* filter = stateFilter.Get()) filter->SetValue(state);

    engine::Button* button = cardButton.Get();
    // A claimable day is finished here; the day text and the opacity are set for the other states
    // only.
    if (state == DailyLoginRewardState::CLAIMABLE) {
        if (button != nullptr) button->SetInteractable(true);
        return;
    }
    if (engine::TextLabel* text = dayText.Get()) {
        // An upcoming day is tomorrow when the day before it is claimed or claimable. For day 4, a
        // claimable day 3 gives the tomorrow term, while an upcoming day 3 gives the day term with
        // 4 inserted.
        const bool tomorrow = state == DailyLoginRewardState::UPCOMING &&
                              (prevState == DailyLoginRewardState::CLAIMED ||
                               prevState == DailyLoginRewardState::CLAIMABLE);
        text->SetText(tomorrow ? shell::localization::LocalizationManager::Term(TOMORROW_TERM)
                               : toolkit::basics::StringExtensions::InsertParameters(
                                     shell::localization::LocalizationManager::Term(DAY_TERM), claimDay));
    }
    if (button != nullptr) button->SetInteractable(false);
    if (engine::GroupVisibility* group = groupAlpha.Get()) {
        // Writing 1 for the unclaimed states lifts the fade if the item showed a claimed day
        // before.
        group->SetOpacity(state == DailyLoginRewardState::CLAIMED ? FADED_ALPHA : 1.0F);
    }
}

}  // namespace game::views::packs
