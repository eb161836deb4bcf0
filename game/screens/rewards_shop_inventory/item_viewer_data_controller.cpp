/*
 * Shows either a stack of one card, which can be sold in part or whole, or a shop pack whose
 * button runs an action supplied by the opener. LoadContent copies the context into members and
 * calls RefreshContent, which resets the popup and sets up one of the two modes. Request callbacks
 * hold a handle and a number taken when they were made: setupNumber_ stands for one set-up,
 * loadNumber_ for one opening, and an answer with an old number must not touch the present
 * content. A sale runs from Sell to Sold, which closes the popup or sets it up again.
 */
#include "game/screens/rewards_shop_inventory/item_viewer_data_controller.h"

#include <memory>
#include <utility>
#include <vector>

#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/screens/rewards_shop_inventory/item_viewer_requests.h"
#include "game/services/shop/shop_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/views/cards/inventory_card_base.h"
#include "game/views/packs/card_pack_front.h"
#include "platform/text/format.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::rewards {

using game::toolkit::basics::Show;

namespace {

using Context = framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using shell::localization::LocalizationManager;
using shell::text::StringUtilities;
using toolkit::basics::StringExtensions;
using toolkit::basics::UiEventExtensions;
using Keys = DataContextIdentifiers::ItemViewer;
using GameCurrencyType = StringUtilities::GameCurrencyType;

// The view of a single card's type; none for a type no view shows.
engine::Handle<views::cards::InventoryCardBase> ViewOf(ItemViewerDataController& controller, InventoryCardType type) {
    switch (type) {
        // The three booster kinds share one view.
        case InventoryCardType::ENERGY:
        case InventoryCardType::MORALE:
        case InventoryCardType::HEALING:
            return controller.boosterCard;
        case InventoryCardType::TRAINING:
            return controller.trainingCard;
        case InventoryCardType::MATCH:
            return controller.matchCard;
        case InventoryCardType::SPECIALABILITYUPGRADE:
            return controller.specialAbilityUpgradeCard;
        case InventoryCardType::SPECIALABILITYASSIGN:
            return controller.specialAbilityAssignCard;
        default:
            return {};
    }
}

}  // namespace

// Opens the popup in pack mode. The single-card keys are left out, as LoadContent has defaults for
// them. An item without a pack ID gives an empty ID, and without a transition manager nothing
// opens.
void ItemViewerDataController::OpenShopPack(const client_data::shop::ShopItemDataContainer& item) {
    const auto transitions = shell::scenes::TransitionManager::Instance();
    if (!transitions) return;
    auto context = std::make_shared<Context>(item.PackId().value_or(""));
    context->Add(Keys::USE_SINGLE_CARD(), false);
    // The item is captured by value, because the button can be pressed long after this call has
    // returned.
    context->Add(Keys::MULTICARD_BUTTON_PRESS_ACTION(),
                 std::function<void()>([item] { services::shop::ShopManager::BuyShopItem(item); }));
    context->Add(Keys::MULTICARD_BUTTON_TEXT(), StringUtilities::GetCurrencyString(item));
    transitions->OpenPopup(SceneType::ITEM_VIEWER, std::move(context));
}

void ItemViewerDataController::LoadContent() {
    // Marks a new opening, so that a sale still running from the one before can be told apart in
    // Sold.
    ++loadNumber_;
    const auto& context = *DataContext();
    // Here and below, each member gets its default before the lookup. Otherwise a key missing from
    // this context could leave the value of an earlier opening in place.
    useSingleCard_ = false;
    context.TryGet(Keys::USE_SINGLE_CARD(), useSingleCard_);
    singleCardType_ = InventoryCardType::ENERGY;
    context.TryGet(Keys::SINGLE_CARD_TYPE(), singleCardType_);
    currentSingleCardAmount_ = 0;
    context.TryGet(Keys::SINGLE_CARD_AMOUNT(), currentSingleCardAmount_);
    onMulticardButtonPressed_ = nullptr;
    context.TryGet(Keys::MULTICARD_BUTTON_PRESS_ACTION(), onMulticardButtonPressed_);
    multicardButtonText_.clear();
    context.TryGet(Keys::MULTICARD_BUTTON_TEXT(), multicardButtonText_);
    RefreshContent(context.ID());
}

// Also called from Sold for the cards left over. The mode, card type and amount come from the
// members, so they must be up to date before the call.
void ItemViewerDataController::RefreshContent(const std::string& itemGUID) {
    // From here on, answers meant for the previous set-up no longer match and leave the views
    // alone.
    ++setupNumber_;
    itemGUID_ = itemGUID;
    Show(cardPackFront, !useSingleCard_);
    // Hides every card view first; SetupSingleCard then shows the one it needs, so a change of
    // card type cannot leave two visible.
    for (const auto* view : {&boosterCard, &trainingCard, &matchCard, &specialAbilityAssignCard,
                             &specialAbilityUpgradeCard}) {
        Show(*view, false);
    }
    Show(RoleExplanationContainer, false);
    Show(sellCardContainer, false);
    if (useSingleCard_) {
        SetupSingleCard(itemGUID);
    } else {
        SetupMultiCard(itemGUID);
    }
}

void ItemViewerDataController::SetupMultiCard(const std::string& itemGUID) {
    const auto requests = ItemViewerRequests::Current();
    const engine::Handle<ItemViewerDataController> self(*this);
    const std::uint64_t setup = setupNumber_;
    DataRequest(
        requests->RequestGetCardPackInformation,
        [self, setup](client_data::inventory::CardPackDataContainer pack) {
            ItemViewerDataController* live = self.Get();
            if (live == nullptr || live->setupNumber_ != setup) return;
            if (auto* front = live->cardPackFront.Get()) front->SetupDesign(pack);
        },
        {}, itemGUID);
    if (auto* button = sellButton.Get()) {
        // Takes the place of the listener from an earlier set-up, which may have been the one that
        // calls Sell. The action is read at the time of the press, not captured here.
        UiEventExtensions::RefreshListener(button->buttonCallback, [self] {
            ItemViewerDataController* live = self.Get();
            if (live == nullptr || !live->onMulticardButtonPressed_) return;
            // A copy: the action may reload this popup.
            const std::function<void()> action = live->onMulticardButtonPressed_;
            action();
        });
    }
    if (auto* text = sellText.Get()) text->SetText(multicardButtonText_);
}

void ItemViewerDataController::SetupSingleCard(const std::string& itemGUID) {
    const engine::Handle<views::cards::InventoryCardBase> view = ViewOf(*this, singleCardType_);
    if (view.Get() == nullptr) {
        // The empty popup: nothing of an earlier opening stays on its button.
        if (auto* button = sellButton.Get()) {
            UiEventExtensions::RefreshListener(button->buttonCallback, nullptr);
            button->SetTextOnAllChildren("");
        }
        return;
    }
    if (singleCardType_ == InventoryCardType::TRAINING) Show(RoleExplanationContainer, true);
    // With a single card there is no amount to choose, so the slider's container stays hidden.
    Show(sellCardContainer, currentSingleCardAmount_ > 1);
    Show(view, true);

    if (auto* slider = sellCardSlider.Get()) {
        // The old listener goes before the range changes, so it cannot react to values in between.
        // A new one is attached when the sell value arrives.
        UiEventExtensions::RefreshListener(slider->OnValueChanged(), nullptr);
        slider->SetWholeNumbers(true);
        // The slider runs from one card to the whole stack in whole steps: a stack of 3 offers 1,
        // 2 and 3.
        slider->SetMinValue(1.0F);
        slider->SetMaxValue(static_cast<float>(currentSingleCardAmount_));
        slider->SetValue(1.0F);
    }
    // Labels the button at once with the sell value known so far; the answer below writes the
    // label again.
    SellAmountChanged(1.0F);

    const auto requests = ItemViewerRequests::Current();
    const engine::Handle<ItemViewerDataController> self(*this);
    const std::uint64_t setup = setupNumber_;
    UnhandledDataRequest(requests->RequestGetItemSellValue, [self, setup](RequestStatus, std::int64_t value) {
        ItemViewerDataController* live = self.Get();
        if (live == nullptr) return;
        // One value for every card: kept even from a failed or an earlier set-up's answer.
        live->singleCardSellValue_ = value;
        // The value is kept either way, but the slider and the label belong to the current set-up.
        if (live->setupNumber_ != setup) return;
        engine::Slider* slider = live->sellCardSlider.Get();
        if (slider != nullptr) {
            UiEventExtensions::RefreshListener(slider->OnValueChanged(), [self](float amount) {
                if (ItemViewerDataController* owner = self.Get()) owner->SellAmountChanged(amount);
            });
        }
        // The slider may have been moved while the request ran, so its present value is used and
        // not 1.
        live->SellAmountChanged(slider != nullptr ? slider->Value() : 1.0F);
    });

    DataRequest(
        requests->RequestGetCard,
        [self, setup, view](client_data::inventory::InventoryRequests::Card card) {
            ItemViewerDataController* live = self.Get();
            if (live == nullptr || live->setupNumber_ != setup) return;
            if (auto* shown = view.Get()) shown->Setup(card, live->currentSingleCardAmount_);
        },
        {}, itemGUID);

    if (auto* button = sellButton.Get()) {
        UiEventExtensions::RefreshListener(button->buttonCallback, [self] {
            if (ItemViewerDataController* live = self.Get()) live->Sell();
        });
    }
}

void ItemViewerDataController::SellAmountChanged(float newAmount) {
    std::string label;
    // The exact comparison holds because the slider is set to whole numbers and the other callers
    // pass 1.0F or the slider's value.
    if (newAmount == 1.0F) {
        label = StringExtensions::InsertParameters(
            LocalizationManager::Term(SELL_SINGULAR_TERM),
            StringUtilities::GetCurrencyString(GameCurrencyType::CASH, singleCardSellValue_));
    } else {
        // Multiplied as double, since a float holds every whole number only up to 16,777,216. A
        // value of 250 for 3 cards gives 750.
        const auto cash = static_cast<std::int64_t>(static_cast<double>(singleCardSellValue_) * newAmount);
        label = StringExtensions::InsertParameters(
            LocalizationManager::Term(SELL_PLURAL_TERM),
            std::vector<std::string>{platform::text::ToText(newAmount),
                                     StringUtilities::GetCurrencyString(GameCurrencyType::CASH, cash)});
    }
    if (auto* button = sellButton.Get()) button->SetTextOnAllChildren(label);
}

void ItemViewerDataController::Sell() {
    // A second press before the answer would sell the same stack again.
    if (saleRunning_) return;
    const engine::Slider* slider = sellCardSlider.Get();
    // Without a slider one card is sold. A stack of one gives the same, as its slider runs from 1
    // to 1.
    const auto amount = static_cast<std::int32_t>(slider != nullptr ? slider->Value() : 1.0F);
    // Set before the request goes out, so that an answer arriving during the call can clear it
    // again.
    saleRunning_ = true;
    const auto requests = ItemViewerRequests::Current();
    const engine::Handle<ItemViewerDataController> self(*this);
    // The opening's number, not the set-up's: it tells Sold whether the amount it reduces still
    // belongs to this sale.
    const std::uint64_t load = loadNumber_;
    UnhandledDataRequest(
        requests->RequestSellItem,
        [self, load, amount](RequestStatus status, std::string remainingGUID) {
            ItemViewerDataController* live = self.Get();
            if (live == nullptr) return;
            // Cleared before the status is looked at, so a failed sale can be tried again. The
            // amount is unchanged then.
            live->saleRunning_ = false;
            if (!status.IsSuccess()) {
                if (const auto popups = shell::popups::GenericPopupDialogManager::Instance()) {
                    popups->OpenErrorPopup(ERROR_TITLE_TERM, ERROR_TEXT_TERM,
                                           shell::popups::GenericTransitionOption::CLOSE_ALL);
                }
                return;
            }
            live->Sold(load, amount, remainingGUID);
        },
        itemGUID_, amount);
}

void ItemViewerDataController::Sold(std::uint64_t load, std::int32_t amount, const std::string& remainingGUID) {
    // Triggered even if the popup has been opened anew since, because the cards are sold either
    // way and the inventory screen reloads on this event.
    if (const auto events = framework::core::app_events::EventManager::Instance()) events->OnCardSold.Trigger();
    // Opened again on another item since: that load's state stays.
    if (load != loadNumber_) return;
    currentSingleCardAmount_ -= amount;
    // The whole stack is sold, so there is nothing left to show.
    if (currentSingleCardAmount_ < 1) {
        if (const auto transitions = shell::scenes::TransitionManager::Instance())
            transitions->ClosePopup(SceneType::ITEM_VIEWER);
        return;
    }
    // After selling 2 of 5, the popup is set up again for the remaining GUID with 3 cards, and the
    // slider then ends at 3.
    RefreshContent(remainingGUID);
}

}  // namespace game::screens::rewards
