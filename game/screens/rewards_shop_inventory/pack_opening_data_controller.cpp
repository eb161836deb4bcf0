/*
 * Fetches or takes over a pack's card list, turns it into two sets of pooled views and steps
 * through them as the player taps. LoadContent picks the source of the cards, and both the
 * asynchronous and the direct paths meet in SetupPackAndCards, which prepares the big views for
 * the stack and the small ones for the summary. From then on OnClicked drives the state:
 * inventoryCards_ shrinks by one per turned card, and when it is empty the popup finishes or moves
 * to the summary. The pools lend the views out, so the controller keeps only handles to them and
 * returns them in ExitAnimation and SceneDisabled.
 */
#include "game/screens/rewards_shop_inventory/pack_opening_data_controller.h"

#include <limits>
#include <memory>
#include <utility>

#include "engine/layout/layout_rect.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/screens/rewards_shop_inventory/pack_opening_requests.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/popups/popup_panel.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/top_bar/top_bar_data_controller.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/views/cards/inventory_card_base.h"
#include "game/views/cards/inventory_card_object_pools.h"
#include "game/views/flying_cards/flying_cards_manager.h"
#include "game/views/packs/card_pack_front.h"
#include "game/views/packs/pack_opening_cards.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::rewards {

using game::toolkit::basics::Show;
using game::toolkit::basics::SetText;

namespace {

using framework::core::identifiers::DataContextIdentifiers;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using shell::popups::GenericPopupDialogManager;
using shell::popups::GenericTransitionOption;
using shell::top_bar::TopBarDataController;
using views::cards::InventoryCardType;
using views::packs::PackOpeningCard;
using Keys = DataContextIdentifiers::PackOpening;

// Replaces this popup by the error popup of the two terms (the popup translates them).
void ReplaceByError(const char* title, const char* text) {
    if (const auto popups = GenericPopupDialogManager::Instance()) {
        popups->OpenErrorPopup(title, text, GenericTransitionOption::CLOSE_SINGLE);
    }
}

// Null views are dropped here, so the result can be shorter than the input; the order of the rest
// is kept, and OnClicked relies on that order.
std::vector<engine::Handle<PackOpeningDataController::CardView>> HandlesOf(const std::vector<PackOpeningDataController::CardView*>& views) {
    std::vector<engine::Handle<PackOpeningDataController::CardView>> handles;
    for (PackOpeningDataController::CardView* view : views) {
        if (view != nullptr) handles.emplace_back(*view);
    }
    return handles;
}

// Views destroyed since the handles were taken are left out. The raw pointers are meant for
// immediate use, so callers ask again instead of keeping them.
std::vector<PackOpeningDataController::CardView*> Live(const std::vector<engine::Handle<PackOpeningDataController::CardView>>& handles) {
    std::vector<PackOpeningDataController::CardView*> views;
    for (const auto& handle : handles) {
        if (PackOpeningDataController::CardView* view = handle.Get()) views.push_back(view);
    }
    return views;
}

// Cash and coins count up on the top bar once their card is tapped.
void UnlockCounterOf(const PackOpeningDataController::CardView& view) {
    const auto topBar = TopBarDataController::Instance();
    if (!topBar) return;
    // LoadContent has locked all counters. A card of another kind unlocks nothing here, and what
    // is still locked at the end is released by SceneDisabled.
    if (view.DetailedInventoryCardType == InventoryCardType::CASH) topBar->UnlockCash();
    if (view.DetailedInventoryCardType == InventoryCardType::COINS) topBar->UnlockCoins();
}

}  // namespace

// Needs the template and the container handles to be set already, which is why the scene builder
// activates the root last. The IsDefined check keeps a second wake from replacing a pool whose
// fronts may be in use.
void PackOpeningDataController::OnWake() {
    engine::SceneObject* front = cardPackFrontTemplate.Get();
    if (front != nullptr && !cardPackFrontObjectPool_.IsDefined()) {
        cardPackFrontObjectPool_ = toolkit::pools::ObjectPool(front, cardStackContainer.Get(), 0);
    }
}

std::vector<PackOpeningDataController::CardView*> PackOpeningDataController::InventoryCards() const { return Live(inventoryCards_); }
std::vector<PackOpeningDataController::CardView*> PackOpeningDataController::SummaryCards() const { return Live(summaryCards_); }

// Resets what the previous showing left, then takes one of three ways: given cards with NO_PACK
// need no request, given cards without it need only the pack's information, and no cards means the
// pack has to be opened. NO_PACK alone does not skip the opening request.
void PackOpeningDataController::LoadContent() {
    // Each load gets its own number, which the callbacks carry along. If load 2 starts while load
    // 1 is waiting, the answer to 1 finds loadNumber_ at 2 and is dropped.
    const std::uint64_t load = ++loadNumber_;
    if (shell::pages::ContentPageRoot* pages = contentPages.Get()) pages->SetToStartPage();
    if (const auto topBar = TopBarDataController::Instance()) topBar->LockAll();
    SetText(descriptionText, "");
    // ContinueButtonPressed hides this button, so a reused popup has to show it again.
    if (auto* button = continueButton.Get()) button->Object().SetActive(true);
    SetCloseButtonShown(false);
    // With both lists empty and the front flag false, a tap made while a request is running
    // returns early in OnClicked.
    inventoryCards_.clear();
    summaryCards_.clear();
    showingPackFront_ = false;

    const auto& context = *DataContext();
    // Both flags are reset before the lookup so that an absent key does not leave the value of the
    // previous load in force.
    noPack_ = false;
    context.TryGet(Keys::NO_PACK(), noPack_);
    closeAllPopups_ = false;
    context.TryGet(Keys::CLOSE_ALL_POPUPS(), closeAllPopups_);
    CardList cards;
    context.TryGet(Keys::ALREADY_OPENED_ITEMS(), cards);
    const auto requests = PackOpeningRequests::Current();
    const engine::Handle<PackOpeningDataController> self(*this);

    if (!cards.empty()) {
        if (noPack_) {
            // An empty container is enough, because with noPack_ set SetupPackAndCards returns
            // before it reads the pack.
            SetupPackAndCards(cards, CardPackDataContainer());
            return;
        }
        DataRequest(
            requests->RequestGetCardPackInformation,
            [self, load, cards](CardPackDataContainer pack) {
                // The controller may be gone when the answer comes, so the handle is checked first
                // and the load number after it.
                PackOpeningDataController* live = self.Get();
                if (live == nullptr || live->loadNumber_ != load) return;
                live->SetupPackAndCards(cards, pack);
            },
            {}, context.ID());
        return;
    }
    UnhandledDataRequest(
        requests->RequestOpenCardPack,
        [self, load](RequestStatus status, CardList opened, CardPackDataContainer pack) {
            if (PackOpeningDataController* live = self.Get()) live->Opened(load, std::move(status), std::move(opened), std::move(pack));
        },
        context.ID());
}

void PackOpeningDataController::Opened(std::uint64_t load, RequestStatus status, CardList cards,
                                       CardPackDataContainer pack) {
    if (loadNumber_ != load) return;
    // InsufficientSpace is passed as an exception because it gets its own popup below; for other
    // statuses a false result ends the opening here.
    if (!framework::core::status_policy::HandleRequestStatus(status, {RequestStatusCode::InsufficientSpace})) return;
    if (status.Code() == RequestStatusCode::InsufficientSpace) {
        ReplaceByError(NOT_ENOUGH_SPACE_TITLE_TERM, NOT_ENOUGH_SPACE_TEXT_TERM);
        return;
    }
    if (cards.empty()) {
        if (shell::popups::PopupPanel* panel = popupPanel.Get()) panel->CloseButtonPressed();
        return;
    }
    SetupPackAndCards(cards, pack);
}

void PackOpeningDataController::SetupPackAndCards(const CardList& cardList, const CardPackDataContainer& cardPack) {
    if (cardList.empty()) {
        ReplaceByError(ERROR_TITLE_TERM, ERROR_TEXT_TERM);
        return;
    }
    if (const auto topBar = TopBarDataController::Instance()) topBar->RefreshInventoryLimit();

    // Both sets are built from the same list: the small views wait on the summary page while the
    // big ones are revealed one by one.
    if (auto* pools = smallCardObjectPools.Get()) summaryCards_ = HandlesOf(pools->SetupAndGet(cardList));
    views::cards::InventoryCardBase::Settings settings;
    settings.OnClickedCallback = [](CardView& view, const client_data::inventory::InventoryRequests::Card&) {
        UnlockCounterOf(view);
    };
    if (auto* pools = bigCardObjectPools.Get()) inventoryCards_ = HandlesOf(pools->SetupAndGet(cardList, settings));
    // Moving each view to index 0 in turn reverses the stack: A, B, C end up as C, B, A. The first
    // card to be revealed is thus the last sibling, in front of those still to come.
    for (CardView* view : InventoryCards()) view->Object().SetIndexInParent(0);
    // All big views start hidden; ShowFirstCard activates them singly as they reach the head of
    // the list.
    for (CardView* view : InventoryCards()) view->Object().SetActive(false);
    SetText(descriptionText, "");

    if (noPack_) {
        showingPackFront_ = false;
        ShowFirstCard();
        return;
    }
    // Hands the front of an earlier opening back before a new one is taken, so two fronts never
    // lie on the stack together.
    cardPackFrontObjectPool_.ResetPooledObjects();
    engine::SceneObject* front = nullptr;
    if (cardPackFrontObjectPool_.IsDefined()) front = cardPackFrontObjectPool_.GetPooledObject();
    auto* packFront = front != nullptr ? front->GetComponent<views::packs::CardPackFront>() : nullptr;
    // An empty handle is stored when there is no front, so that OnClicked cannot reach the one
    // from an earlier opening.
    packFrontInstance_ = packFront != nullptr ? engine::Handle<views::packs::CardPackFront>(*packFront)
                                              : engine::Handle<views::packs::CardPackFront>();
    if (packFront != nullptr) {
        packFront->SetupDesign(cardPack);
        // The records before stacking: a pack of five shows 5.
        if (engine::TextLabel* amount = packFront->CardAmountText()) {
            amount->SetText(std::to_string(cardList.size()));
        }
        if (auto* card = front->GetComponent<PackOpeningCard>()) card->ResetTrigger();
    }
    // Set even when no front could be made; the first tap then simply reveals the first card.
    showingPackFront_ = true;
    // The front shares its parent with the big cards, so it asks for the last sibling place to
    // cover them.
    if (front != nullptr) front->SetIndexInParent(std::numeric_limits<std::size_t>::max());
}

// Only activates the view. It stays at the head of the list until a tap turns it, so the head is
// the card on display.
void PackOpeningDataController::ShowFirstCard() {
    if (inventoryCards_.empty()) return;
    if (CardView* first = inventoryCards_.front().Get()) first->Object().SetActive(true);
}

// One accepted tap is one step. With two views and a pack front, tap 1 opens the front and shows
// card 1, tap 2 turns card 1 and shows card 2, and tap 3 turns card 2 and goes to the summary.
// Under NO_PACK there is no front, so two taps are enough and the second one calls Finish.
void PackOpeningDataController::OnClicked() {
    if (showingPackFront_) {
        views::packs::CardPackFront* front = packFrontInstance_.Get();
        if (auto* card = front != nullptr ? front->Object().GetComponent<PackOpeningCard>() : nullptr) {
            card->OnClick();
        }
    } else {
        // Covers taps before the cards have arrived and taps after the last one, so Finish is not
        // run again.
        if (inventoryCards_.empty()) return;
        CardView* first = inventoryCards_.front().Get();
        auto* card = first != nullptr ? first->Object().GetComponent<PackOpeningCard>() : nullptr;
        // A card already turned, or a player card still fading its front in.
        if (card != nullptr && !card->OnClick()) return;
        // The stack's tap area lies over the cards: its tap is the shown card's click.
        if (first != nullptr) UnlockCounterOf(*first);
        // Removed only after the card accepted the tap; a refused tap leaves the list as it was
        // and the card can be tapped again.
        inventoryCards_.erase(inventoryCards_.begin());
    }
    showingPackFront_ = false;
    if (!inventoryCards_.empty()) {
        ShowFirstCard();
        std::string description;
        const auto translations = shell::references::TranslationReferenceManager::Instance();
        if (CardView* first = inventoryCards_.front().Get(); first != nullptr && translations) {
            description = translations->GetDescriptionString(first->DetailedInventoryCardType);
        }
        // Written even when no description was found, so the text of the previous card does not
        // stay.
        SetText(descriptionText, std::move(description));
        return;
    }
    if (noPack_) {
        Finish();
        return;
    }
    if (shell::pages::ContentPageRoot* pages = contentPages.Get()) pages->GoToPage(SUMMARY_PAGE);
    // Hidden since LoadContent, so the button cannot cut the reveal short.
    SetCloseButtonShown(true);
}

void PackOpeningDataController::ContinueButtonPressed() {
    // Hidden before the animation begins, so a second press cannot start a second exit.
    if (auto* button = continueButton.Get()) button->Object().SetActive(false);
    const engine::Handle<PackOpeningDataController> self(*this);
    AnimationWrapper([self] {
        if (PackOpeningDataController* live = self.Get()) live->ExitAnimation();
    });
}

void PackOpeningDataController::ExitAnimation() {
    const engine::Handle<PackOpeningDataController> self(*this);
    // The completion callback gets copies of the flag and the panel handle instead of the
    // controller, so it can close the popup even if the controller is gone by then.
    const bool closeAll = closeAllPopups_;
    const engine::Handle<shell::popups::PopupPanel> panel = popupPanel;
    views::flying_cards::FlyingCardsManager::AnimateFlyingCards(SummaryCards(), true, true, [closeAll, panel] {
        if (closeAll) {
            if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->CloseAllPopups();
        } else if (shell::popups::PopupPanel* live = panel.Get()) {
            live->CloseButtonPressed();
        }
    });
    // The views are reused by later openings.
    const std::vector<CardView*> summary = SummaryCards();
    if (auto* pools = smallCardObjectPools.Get()) pools->ResetAll();
    for (CardView* view : summary) engine::LayoutRect::On(view->Object()).SetLocalScale({1.0F, 1.0F});
}

// The direct end for NO_PACK. With a pack, ExitAnimation makes the same choice in its completion
// callback.
void PackOpeningDataController::Finish() {
    if (closeAllPopups_) {
        if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->CloseAllPopups();
        return;
    }
    if (shell::popups::PopupPanel* panel = popupPanel.Get()) panel->CloseButtonPressed();
}

void PackOpeningDataController::SetCloseButtonShown(bool shown) {
    shell::popups::PopupPanel* panel = popupPanel.Get();
    if (panel == nullptr) return;
    if (auto* close = panel->CloseButton.Get()) Show(&close->Object(), shown);
}

// Runs however the popup ended, so counters whose cards were never tapped are unlocked too and no
// pooled view stays lent out.
void PackOpeningDataController::SceneDisabled() {
    if (const auto topBar = TopBarDataController::Instance()) topBar->UnlockAll();
    cardPackFrontObjectPool_.ResetPooledObjects();
    if (auto* pools = smallCardObjectPools.Get()) pools->ResetAll();
    if (auto* pools = bigCardObjectPools.Get()) pools->ResetAll();
}

}  // namespace game::screens::rewards
