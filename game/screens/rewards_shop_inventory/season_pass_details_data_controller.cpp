/*
 * Fills and runs a popup that shows one of several windows, chosen by a value in the data context.
 * LoadContent hides all windows, requests the season pass config, then shows the chosen window and
 * passes control to its set-up method, in some cases after further requests. Answers arrive later
 * through callbacks that hold a handle to the controller, and those started by a load mostly also
 * carry its loadNumber_, so an answer to an earlier load is dropped. Set-up stores what later
 * clicks need: the wheel's segments and claim reference, or the card views. Most paths end in
 * ClosePopup, and SceneDisabled resets the state kept per display.
 */
#include "game/screens/rewards_shop_inventory/season_pass_details_data_controller.h"

#include <limits>
#include <memory>
#include <utility>

#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/screens/rewards_shop_inventory/pack_opening_requests.h"
#include "game/screens/rewards_shop_inventory/season_pass_requests.h"
#include "game/services/shop/shop_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/shell/top_bar/top_bar_data_controller.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/styling/color_table_extensions.h"
#include "game/views/cards/inventory_card_base.h"
#include "game/views/cards/inventory_card_object_pools.h"
#include "game/views/flying_cards/flying_cards_manager.h"
#include "game/views/season_pass/season_pass_views.h"
#include "game/views/spin_wheel/daily_spin.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::rewards {

using game::toolkit::basics::SetText;

namespace {

using client_data::rewards::records::ClaimReferenceDataContainer;
using client_data::rewards::records::RewardContentDataContainer;
using client_data::rewards::records::RewardSpinnerDataContainer;
using client_data::rewards::records::SeasonPassColorType;
using client_data::rewards::records::SeasonPassRewardSummaryDataContainer;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using shell::localization::LocalizationManager;
using shell::popups::GenericPopupDialogManager;
using shell::popups::GenericTransitionOption;
using shell::text::StringUtilities;
using shell::top_bar::TopBarDataController;
using toolkit::basics::UiEventExtensions;
using toolkit::styling::ImageExtensions;
using toolkit::styling::TextWidgetExtensions;
using views::cards::InventoryCardType;
using Window = SeasonPassDetailsDataController::SeasonPassDetailsWindow;
using Keys = DataContextIdentifiers::SeasonPassDetails;
using Handler = framework::core::events::Handler<>;

// DisableWindows and EnableWindow walk this list, so a new window has to be added both here and in
// WindowContainer. One that is missing from either is neither shown nor hidden by them.
constexpr Window kWindows[] = {Window::TIER_UNLOCKED, Window::SKIP_TIER_PROMPT, Window::SEASON_PASS_SUMMARY,
                               Window::BONUS_WHEEL, Window::REWARD_CLAIM};

// Replaces this popup by the error popup of the two terms.
void ReplaceByError(const char* title, const char* text) {
    if (const auto popups = GenericPopupDialogManager::Instance()) {
        popups->OpenErrorPopup(title, text, GenericTransitionOption::CLOSE_SINGLE);
    }
}

void UnlockTopBar() {
    if (const auto topBar = TopBarDataController::Instance()) topBar->UnlockAll();
}

// Cash and coins count up on the top bar once their card is tapped.
void UnlockCounterOf(const SeasonPassDetailsDataController::CardView& view) {
    const auto topBar = TopBarDataController::Instance();
    if (!topBar) return;
    // Just the counter that belongs to the tapped card is released. A card of another type leaves
    // both as they are.
    if (view.DetailedInventoryCardType == InventoryCardType::CASH) topBar->UnlockCash();
    if (view.DetailedInventoryCardType == InventoryCardType::COINS) topBar->UnlockCoins();
}

}  // namespace

void SeasonPassDetailsDataController::OnWake() {
    // The pool is built from the template once; a later wake keeps the existing pool and its rows.
    // Without a template the pool stays undefined, and the summary window then shows its texts and
    // colors but no rows.
    if (summaryTemplate.Get() != nullptr && !seasonPassRewardSummaryObjectPool.IsDefined()) {
        seasonPassRewardSummaryObjectPool = toolkit::pools::ObjectPool(summaryTemplate.Get(), summaryRoot.Get());
    }
}

// Gives null for a container that is not set in the scene as well as for a value outside the
// cases, so callers test the result before using it.
engine::SceneObject* SeasonPassDetailsDataController::WindowContainer(Window window) const {
    switch (window) {
        case Window::TIER_UNLOCKED: return tierUnlockedWindowContainer.Get();
        case Window::SKIP_TIER_PROMPT: return tierSkipWindowContainer.Get();
        case Window::SEASON_PASS_SUMMARY: return rewardSummaryWindowContainer.Get();
        case Window::BONUS_WHEEL: return rewardWheelWindowContainer.Get();
        case Window::REWARD_CLAIM: return rewardClaimWindowContainer.Get();
    }
    return nullptr;
}

bool SeasonPassDetailsDataController::IsWindowShown(Window window) const {
    const engine::SceneObject* container = WindowContainer(window);
    // A window without a container counts as not shown.
    return container != nullptr && container->IsActiveSelf();
}

void SeasonPassDetailsDataController::DisableWindows() {
    for (const Window window : kWindows) {
        if (engine::SceneObject* container = WindowContainer(window)) container->SetActive(false);
    }
}

// One pass both shows the wanted window and hides the others, so at most one container is active
// afterwards, whatever was active before.
void SeasonPassDetailsDataController::EnableWindow(Window window) {
    for (const Window other : kWindows) {
        if (engine::SceneObject* container = WindowContainer(other)) container->SetActive(other == window);
    }
}

// Resolves the stored handles in their stored order and leaves out views that no longer exist, so
// the result can be shorter than inventoryCards. The raw pointers are meant for immediate use;
// what has to outlive the call should keep the handles.
std::vector<SeasonPassDetailsDataController::CardView*> SeasonPassDetailsDataController::InventoryCards() const {
    std::vector<CardView*> views;
    for (const auto& handle : inventoryCards) {
        if (CardView* view = handle.Get()) views.push_back(view);
    }
    return views;
}

void SeasonPassDetailsDataController::ClosePopup() {
    // Only this popup: one opened above it meanwhile stays.
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->ClosePopup(SceneType::SEASON_PASS_DETAILS);
    }
}

void SeasonPassDetailsDataController::LoadContent() {
    // Each load takes a new number, and the callbacks compare it with the current one. If load 1
    // is still waiting when load 2 begins, the answer to load 1 finds 2 in loadNumber_ and returns
    // without touching the new window.
    const std::uint64_t load = ++loadNumber_;
    const auto& context = *DataContext();
    Window window{};
    if (!context.TryGet(Keys::WINDOW(), window)) {
        framework::core::debug::DebugWrapper::LogError(MISSING_WINDOW_ERROR);
        ClosePopup();
        return;
    }
    // Nothing is shown from here until the config arrives, so the window of an earlier display
    // does not stay visible while the request runs.
    DisableWindows();
    // Callbacks capture this handle instead of the bare pointer: the controller may be gone when
    // an answer arrives, and Get() then yields null.
    const engine::Handle<SeasonPassDetailsDataController> self(*this);
    DataRequest(
        SeasonPassScreenRequests::Current()->RequestGetSeasonPassConfig,
        [self, load, window](Config config) {
            SeasonPassDetailsDataController* live = self.Get();
            if (live == nullptr || live->loadNumber_ != load) return;
            // The window is made active before its set-up runs. Set-ups that need a further answer
            // therefore fill a window that is already visible.
            live->EnableWindow(window);
            switch (window) {
                case Window::TIER_UNLOCKED: live->SetupTierUnlockedWindow(config); break;
                case Window::SKIP_TIER_PROMPT: live->SetupTierSkipWindow(config); break;
                case Window::SEASON_PASS_SUMMARY: {
                    const auto requests = SeasonPassScreenRequests::Current();
                    // The summary needs two answers, the reward rows and the shop item with the
                    // price. Grouping them gives one callback with both, its parameters in the
                    // order in which the requests were added.
                    const auto group = live->ActiveRequestGroup();
                    group->AddRequest(requests->RequestCreateRewardSummaryFromSeasonPass, {});
                    group->AddRequest(requests->RequestGetShopSeasonPass, {});
                    group->StartHandledRequests(
                        [self, load, config](SeasonPassRewardSummaryDataContainer summary, ShopItem item) {
                            SeasonPassDetailsDataController* owner = self.Get();
                            if (owner == nullptr || owner->loadNumber_ != load) return;
                            // A summary without rewards becomes an empty list, so the window still
                            // gets its price and colors, just no rows.
                            owner->SetupSeasonPassRewardSummaryWindow(
                                config, summary.RewardSummaries().value_or(Summaries()), item);
                        });
                    break;
                }
                case Window::BONUS_WHEEL: {
                    ClaimReferenceDataContainer claimRef;
                    // The reference names the reward whose wheel is shown. It is read from the
                    // live controller's context, since this code runs after LoadContent has
                    // returned.
                    if (!live->DataContext()->TryGet(Keys::CLAIM_REF(), claimRef)) {
                        framework::core::debug::DebugWrapper::LogError(MISSING_CLAIM_REFERENCE_ERROR);
                        live->ClosePopup();
                        break;
                    }
                    live->DataRequest(
                        SeasonPassScreenRequests::Current()->RequestGetRewardByClaimReference,
                        [self, load, config](RewardDataContainer reward) {
                            SeasonPassDetailsDataController* owner = self.Get();
                            if (owner == nullptr || owner->loadNumber_ != load) return;
                            owner->SetupBonusWheelWindow(config, reward);
                        },
                        {}, claimRef);
                    break;
                }
                // This window uses nothing from the config, yet it is set up only after the config
                // has arrived, like the others.
                case Window::REWARD_CLAIM: live->SetupClaimRewardWindow(); break;
            }
        },
        {});
}

void SeasonPassDetailsDataController::SceneDisabled() {
    // Clearing the flag here is what allows another purchase attempt the next time the popup is
    // displayed.
    triedToPurchasePremium = false;
    // A purchase that never completed must not close a later popup.
    StopWaitingForPurchase();
    // The card views go back to their pools before the handles to them are dropped, so the next
    // claim starts with an empty list.
    if (auto* pools = bigCardObjectPools.Get()) pools->ResetAll();
    inventoryCards.clear();
}

// ---- tier unlocked and tier skip ----

void SeasonPassDetailsDataController::SetupTierUnlockedWindow(const Config& config) {
    TextWidgetExtensions::Apply(tierUnlockedText.Get(), SeasonPassColorType::PRIMARY, config, false);
    ImageExtensions::Apply(tierUnlockedBackgroundGradient.Get(), SeasonPassColorType::SECONDARY, config, false);
    const auto events = framework::core::app_events::EventManager::Instance();
    if (!events) return;
    const engine::Handle<SeasonPassDetailsDataController> self(*this);
    // The close is scheduled with a delay of 2.25 and then goes through CheckNotInTransition, so
    // it does not cut into a running scene change. The handle is resolved only at the very end,
    // because the controller can disappear during the wait.
    events->InvokeLocalAction(
        [self] {
            const auto transitions = shell::scenes::TransitionManager::Instance();
            if (!transitions) return;
            transitions->CheckNotInTransition([self] {
                if (SeasonPassDetailsDataController* live = self.Get()) live->ClosePopup();
            });
        },
        AUTO_CLOSE_TIER_UNLOCKED_POPUP_DELAY);
}

void SeasonPassDetailsDataController::SetupTierSkipWindow(const Config& config) {
    TextWidgetExtensions::Apply(tierSkipHeaderText.Get(), SeasonPassColorType::SECONDARY, config, false);
    TextWidgetExtensions::Apply(tierSkipInfoText.Get(), SeasonPassColorType::SECONDARY, config, false);
    ImageExtensions::Apply(tierSkipBackgroundGradient.Get(), SeasonPassColorType::PRIMARY, config, false);
    ImageExtensions::Apply(confirmSkipTierButtonImage.Get(), SeasonPassColorType::PRIMARY, config, false, true);
    // The price on the button comes from the config, the same for whichever tier is skipped.
    SetText(confirmSkipTierButtonText,
            StringUtilities::GetCurrencyString(StringUtilities::GameCurrencyType::COIN, config.LevelSkipCoinCost()));
}

// Sends the skip request and closes the popup only when the status is accepted. On a refused
// status the popup stays open, and the retry callback calls this method again from the start, so a
// second refusal is handled just like the first.
void SeasonPassDetailsDataController::PurchaseSkipTier() {
    const engine::Handle<SeasonPassDetailsDataController> self(*this);
    SeasonPassScreenRequests::Current()->RequestSkipSeasonPassLevel([self](RequestStatus status) {
        // After an instant exchange covers the coins, the skip is sent again.
        const bool accepted = framework::core::status_policy::HandleRequestStatus(
            status,
            [self] {
                if (SeasonPassDetailsDataController* live = self.Get()) live->PurchaseSkipTier();
            },
            {});
        if (!accepted) return;
        if (SeasonPassDetailsDataController* live = self.Get()) live->ClosePopup();
    });
}

// ---- summary and premium ----

void SeasonPassDetailsDataController::SetupSeasonPassRewardSummaryWindow(const Config& config,
                                                                         const Summaries& summaries,
                                                                         const ShopItem& shopItem) {
    // The price text is formatted from the shop item itself, while the tier skip price is a coin
    // amount from the config.
    SetText(buySeasonPassButtonText, StringUtilities::GetCurrencyString(shopItem));
    if (auto* emblem = seasonPassEmblem.Get()) emblem->Setup(config);
    TextWidgetExtensions::Apply(rewardSummaryHeaderText.Get(), SeasonPassColorType::TERTIARY, config, false);
    ImageExtensions::Apply(rewardSummaryBackgroundGradient.Get(), SeasonPassColorType::SECONDARY, config, false);
    ImageExtensions::Apply(buySeasonPassBigButtonGradient.Get(), SeasonPassColorType::PRIMARY, config, false);
    ImageExtensions::Apply(buySeasonPassButtonImage.Get(), SeasonPassColorType::PRIMARY, config, false, true);
    TextWidgetExtensions::Apply(buySeasonPassBigButtonText.Get(), SeasonPassColorType::SECONDARY, config, false);
    TextWidgetExtensions::Apply(buySeasonPassButtonText.Get(), SeasonPassColorType::SECONDARY, config, false);
    ImageExtensions::Apply(closeButtonImage.Get(), SeasonPassColorType::SECONDARY, config, false, true);
    if (!seasonPassRewardSummaryObjectPool.IsDefined()) return;
    // Rows from an earlier fill return to the pool first. Without this, a second display with 4
    // summaries would show them below the 4 old ones.
    seasonPassRewardSummaryObjectPool.ResetPooledObjects();
    for (const auto& summary : summaries) {
        auto* row = seasonPassRewardSummaryObjectPool.GetPooledObject<views::season_pass::SeasonPassRewardSummaryObject>();
        if (row != nullptr) row->Setup(summary, config);
    }
    // The layout is refreshed last, once all rows are in place and have their content.
    TriggerHierarchyRefresh();
}

// Asks for the current shop item first and buys it when the answer arrives. Success is not
// reported here: the popup waits for OnShopRefreshFinished, which calls PremiumPurchaseFinished.
void SeasonPassDetailsDataController::PurchaseSeasonPassPremium() {
    if (triedToPurchasePremium) return;
    // Set before the request is sent, so a second tap while the answer is still pending is turned
    // away by the check above. The flag stays set until SceneDisabled, even if no purchase
    // follows.
    triedToPurchasePremium = true;
    const engine::Handle<SeasonPassDetailsDataController> self(*this);
    DataRequest(
        SeasonPassScreenRequests::Current()->RequestGetShopSeasonPass,
        [self](ShopItem item) {
            SeasonPassDetailsDataController* live = self.Get();
            if (live == nullptr || item.ShopItemID().empty()) return;
            if (const auto events = framework::core::app_events::EventManager::Instance()) {
                // Removing the handler before adding it keeps it at one subscription however often
                // this runs. Both happen before BuyShopItem, so a refresh raised during the
                // purchase call is already heard.
                events->OnShopRefreshFinished.Unsubscribe(Handler::Of(*live, &SeasonPassDetailsDataController::PremiumPurchaseFinished));
                events->OnShopRefreshFinished.Subscribe(Handler::Of(*live, &SeasonPassDetailsDataController::PremiumPurchaseFinished));
            }
            services::shop::ShopManager::BuyShopItem(item);
        },
        {});
}

void SeasonPassDetailsDataController::StopWaitingForPurchase() {
    if (const auto events = framework::core::app_events::EventManager::Instance()) {
        // The handler is built from the same object and method as in the subscription, which is
        // how the two are matched. SceneDisabled calls this even when no purchase was started.
        events->OnShopRefreshFinished.Unsubscribe(Handler::Of(*this, &SeasonPassDetailsDataController::PremiumPurchaseFinished));
    }
}

void SeasonPassDetailsDataController::PremiumPurchaseFinished() {
    // The wait ends before the popup closes, so further shop refreshes do not reach this handler
    // again.
    StopWaitingForPurchase();
    ClosePopup();
}

// ---- bonus wheel ----

void SeasonPassDetailsDataController::SetupBonusWheelWindow(const Config& config,
                                                            const RewardDataContainer& spinnerReward) {
    RewardSpinnerDataContainer wheel;
    // A reward that carries no spinner has nothing to show, so the popup closes before any widget
    // is changed.
    if (!spinnerReward.TryGetSpinner(wheel)) {
        ClosePopup();
        return;
    }
    // The loop goes over pointers to the handles, and each is resolved at its turn.
    for (const auto* text : {&rewardWheelHeaderText, &rewardWheelInfoText, &spinRewardWheelButtonText, &youWonText,
                             &winningsAmountText}) {
        TextWidgetExtensions::Apply(text->Get(), SeasonPassColorType::SECONDARY, config, false);
    }
    ImageExtensions::Apply(rewardWheelBackgroundGradient.Get(), SeasonPassColorType::PRIMARY, config, false);
    ImageExtensions::Apply(spinRewardWheelButtonImage.Get(), SeasonPassColorType::PRIMARY, config, false, true);
    if (auto* spinner = rewardSpinner.Get()) spinner->Setup(wheel);
    // The segments are kept for Spin, which checks the server's index against them and reads the
    // prize from them. The claim reference stored next to them is what Spin sends, so this set-up
    // has to run before a spin.
    wheelSegments_ = wheel.Segments();
    spinnerClaimReference_ = spinnerReward.ClaimReference();
    // Clears the amount left by an earlier wheel; BonusWheelSpinFinished writes the new one.
    SetText(winningsAmountText, "");
    if (auto* button = spinRewardWheelButton.Get()) {
        // Label, enabled state and listener are all set again, because after an earlier spin
        // OfferClose has turned this same button into a close button.
        button->SetTextOnAllChildren(LocalizationManager::Term(SPIN_TERM));
        button->SetEnabled(true);
        UiEventExtensions::RefreshListener(button->buttonCallback, [self = engine::Handle<SeasonPassDetailsDataController>(*this)] {
            if (SeasonPassDetailsDataController* live = self.Get()) live->Spin();
        });
    }
}

// Claims the reward first and turns the wheel afterwards, since the segment to stop on comes with
// the answer. The top bar is locked before the claim so that its counters do not give away the
// prize while the wheel turns; from then on each way out has to unlock it again.
void SeasonPassDetailsDataController::Spin() {
    if (const auto topBar = TopBarDataController::Instance()) topBar->LockAll();
    const engine::Handle<SeasonPassDetailsDataController> self(*this);
    const std::uint64_t load = loadNumber_;
    UnhandledDataRequest(
        SeasonPassScreenRequests::Current()->RequestClaimSpecificReward,
        [self, load](RequestStatus status, RewardContentDataContainer content) {
            if (!framework::core::status_policy::HandleRequestStatus(status, {})) {
                // The counters must not stay frozen; the button stays for another try.
                UnlockTopBar();
                return;
            }
            SeasonPassDetailsDataController* live = self.Get();
            if (live == nullptr || live->loadNumber_ != load) {
                // The top bar is shared with other screens, so it is released even when this
                // controller is gone or shows a newer load.
                UnlockTopBar();
                return;
            }
            if (auto* button = live->spinRewardWheelButton.Get()) button->SetEnabled(false);
            const std::int32_t index = content.SpinnerSegmentIndex();
            auto* spinner = live->rewardSpinner.Get();
            // A wheel never stops on a segment it does not have.
            if (index < 0 || static_cast<std::size_t>(index) >= live->wheelSegments_.size() || spinner == nullptr) {
                UnlockTopBar();
                live->OfferClose();
                return;
            }
            // A copy, because the callback runs only when the wheel has stopped, and a new set-up
            // may have replaced wheelSegments_ by then.
            const Segment segment = live->wheelSegments_[static_cast<std::size_t>(index)];
            spinner->Spin(index, [self, segment] {
                if (SeasonPassDetailsDataController* owner = self.Get()) {
                    owner->BonusWheelSpinFinished(segment);
                } else {
                    // Without a controller there is no text or button to update, but the lock
                    // taken in Spin still has to be released.
                    UnlockTopBar();
                }
            });
        },
        spinnerClaimReference_);
}

// Reached both after a finished spin and when the wheel cannot spin. Enabling is needed because
// Spin disabled the button once the claim was accepted; replacing the listener keeps a tap from
// claiming again.
void SeasonPassDetailsDataController::OfferClose() {
    auto* button = spinRewardWheelButton.Get();
    if (button == nullptr) return;
    button->SetTextOnAllChildren(LocalizationManager::Term(CLOSE_TERM));
    button->SetEnabled(true);
    UiEventExtensions::RefreshListener(button->buttonCallback, [self = engine::Handle<SeasonPassDetailsDataController>(*this)] {
        if (SeasonPassDetailsDataController* live = self.Get()) live->ClosePopup();
    });
}

void SeasonPassDetailsDataController::BonusWheelSpinFinished(const Segment& reward) {
    UnlockTopBar();
    OfferClose();
    // The amount is written before the trigger is set, so the reward animation starts with the
    // text already in place.
    SetText(winningsAmountText, StringUtilities::GetCurrencyString(reward.RewardType(), reward.RewardAmount()));
    if (engine::Animator* animator = spinRewardWheelAnimator.Get()) animator->SetTrigger(rewardAnimationTrigger);
}

// ---- reward claim ----

void SeasonPassDetailsDataController::SetupClaimRewardWindow() {
    const std::uint64_t load = loadNumber_;
    const auto& context = *DataContext();
    // Both values start out empty and false and the results of TryGet are not tested: a context
    // without these entries simply leads to opening the pack.
    CardList cards;
    context.TryGet(DataContextIdentifiers::PackOpening::ALREADY_OPENED_ITEMS(), cards);
    bool noPack = false;
    context.TryGet(DataContextIdentifiers::PackOpening::NO_PACK(), noPack);
    const auto requests = PackOpeningRequests::Current();
    const engine::Handle<SeasonPassDetailsDataController> self(*this);
    if (!cards.empty()) {
        if (noPack) {
            SetupPackAndCards(cards);
            return;
        }
        // The pack's information itself is not shown.
        DataRequest(
            requests->RequestGetCardPackInformation,
            [self, load, cards](client_data::inventory::CardPackDataContainer) {
                SeasonPassDetailsDataController* live = self.Get();
                if (live == nullptr || live->loadNumber_ != load) return;
                live->SetupPackAndCards(cards);
            },
            {}, context.ID());
        return;
    }
    UnhandledDataRequest(
        requests->RequestOpenCardPack,
        [self, load](RequestStatus status, CardList opened, client_data::inventory::CardPackDataContainer) {
            SeasonPassDetailsDataController* live = self.Get();
            // Naming InsufficientSpace here lets that status pass as handled by the caller, so
            // that the branch below can show its own popup about selling cards. Other failures end
            // at this return.
            if (!framework::core::status_policy::HandleRequestStatus(status, {RequestStatusCode::InsufficientSpace})) {
                return;
            }
            if (status.Code() == RequestStatusCode::InsufficientSpace) {
                ReplaceByError(NOT_ENOUGH_SPACE_TITLE_TERM, NOT_ENOUGH_SPACE_TEXT_TERM);
                return;
            }
            if (live == nullptr || live->loadNumber_ != load) return;
            // An accepted opening that yields no cards closes the popup quietly, so the error
            // popup for an empty list in SetupPackAndCards is not reached from here.
            if (opened.empty()) {
                live->ClosePopup();
                return;
            }
            live->SetupPackAndCards(opened);
        },
        context.ID());
}

void SeasonPassDetailsDataController::SetupPackAndCards(const CardList& cardList) {
    if (cardList.empty()) {
        ReplaceByError(ERROR_TITLE_TERM, ERROR_TEXT_TERM);
        return;
    }
    // The claimed cards change how full the inventory is, so the limit on the top bar is brought
    // up to date before they are shown.
    if (const auto topBar = TopBarDataController::Instance()) topBar->RefreshInventoryLimit();
    inventoryCards.clear();
    if (auto* pools = bigCardObjectPools.Get()) {
        views::cards::InventoryCardBase::Settings settings;
        // The callback works on the clicked view alone and captures nothing from this controller,
        // so it does not depend on how long the controller lives.
        settings.OnClickedCallback = [](CardView& view, const client_data::inventory::InventoryRequests::Card&) {
            UnlockCounterOf(view);
        };
        for (CardView* view : pools->SetupAndGet(cardList, settings)) {
            if (view != nullptr) inventoryCards.emplace_back(*view);
        }
    }
    // Each view is moved to index 0 and pushes the earlier ones back. For cards A, B and C the
    // order becomes A, then B A, then C B A; A comes last among its siblings and is drawn over the
    // others. The list inventoryCards itself keeps the order A, B, C.
    for (CardView* view : InventoryCards()) {
        if (auto* animator = view->Object().GetComponent<engine::Animator>()) animator->SetEnabled(false);
        // Reversed, so that the first card is drawn on top.
        view->Object().SetIndexInParent(0);
    }
    // The text describes the type of the first card, the one on top. It is written even when it
    // stayed empty, so the description of an earlier claim does not remain.
    std::string description;
    const auto translations = shell::references::TranslationReferenceManager::Instance();
    if (!inventoryCards.empty() && translations) {
        if (CardView* first = inventoryCards.front().Get()) {
            description = translations->GetDescriptionString(first->DetailedInventoryCardType);
        }
    }
    SetText(cardDescriptionText, std::move(description));

    const engine::Handle<SeasonPassDetailsDataController> self(*this);
    AnimationWrapper([self] {
        SeasonPassDetailsDataController* live = self.Get();
        if (live == nullptr) return;
        // The flag stays on until ClaimClicked turns it off.
        if (engine::Animator* animator = live->claimEffectAnimator.Get()) animator->SetBool(FLASH_FLAG, true);
    });
    if (engine::Button* button = clickAnywhereButton.Get()) {
        UiEventExtensions::RefreshListener(button->OnClick(), [self] {
            if (SeasonPassDetailsDataController* live = self.Get()) live->ClaimClicked();
        });
    }
}

void SeasonPassDetailsDataController::ClaimClicked() {
    if (engine::Animator* animator = claimEffectAnimator.Get()) animator->SetBool(FLASH_FLAG, false);
    // The listener is removed at the first click, so a second click before the popup is gone does
    // not send the cards flying twice.
    if (engine::Button* button = clickAnywhereButton.Get()) UiEventExtensions::RefreshListener(button->OnClick(), nullptr);
    // Copies fly, read from the views before the popup hides them.
    views::flying_cards::FlyingCardsManager::AnimateFlyingCards(InventoryCards(), true, false, nullptr);
    // Closing comes last because SceneDisabled resets the card pools and empties inventoryCards,
    // after which there would be no views left to read.
    ClosePopup();
}

}  // namespace game::screens::rewards
