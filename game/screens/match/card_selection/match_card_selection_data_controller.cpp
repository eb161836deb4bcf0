/*
 * Loads the team and the owned match cards together, shows the cards through the object pools, and
 * turns clicks into saves of the whole selection. RefreshCards fills selectedCards_ and
 * cachedMatchCard_ and wires the views' clicks to SelectCard. A click asks for the team, changes
 * selectedCards_ by one card and ends in UpdateCardSelection, which sends the full list. Callbacks
 * that use the controller hold an engine handle and check it, since an answer can arrive after the
 * popup is gone. ClosePopup may send one last selection before it closes.
 */
#include "game/screens/match/card_selection/match_card_selection_data_controller.h"

#include <algorithm>
#include <memory>
#include <string>

#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/match/requests/match_selection_requests.h"
#include "client_data/team/records/team_data_container.h"
#include "client_data/team/requests/team_requests.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/framework/core/requests/request_group.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/views/cards/inventory_card_object_pools.h"
#include "game/views/cards/player_match_cards.h"

namespace game::screens::match::card_selection {
namespace {

using client_data::inventory::InventoryRequests;
using client_data::inventory::MatchCardDataContainer;
using client_data::match::requests::MatchSelectionRequests;
using client_data::team::records::TeamDataContainer;
using client_data::team::requests::TeamRequests;
using framework::core::debug::DebugWrapper;
using network::core::status::RequestStatus;

// Two cards of the same type and rarity give equal keys, so a key says which kind was chosen but
// not which copy.
MatchCardSelectionDataController::MatchCard KeyOf(const MatchCardDataContainer& card) { return {card.GetMatchCardType(), card.Rarity()}; }

// Compares with the record's own Equals, not with the key that DeselectCard searches by.
bool Holds(const std::vector<MatchCardDataContainer>& cards, const MatchCardDataContainer& card) {
    return std::any_of(cards.begin(), cards.end(), [&](const MatchCardDataContainer& held) { return held.Equals(card); });
}

// A free function, so the last save in ClosePopup can close the popup without needing the
// controller to be alive.
void ClosePopupNow() {
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
}

}  // namespace

// poolsMade_ stays true here, so a later load goes straight to Setup without a second Init.
void MatchCardSelectionDataController::TransitionedFrom() {
    if (views::cards::InventoryCardObjectPools* pools = inventoryCardObjectPools.Get()) pools->ResetAll();
}

void MatchCardSelectionDataController::RefreshCards() {
    DebugWrapper::Log("Card Selection - Refreshing cards");
    // Cleared before the requests go out: until a load succeeds there is neither a choice nor a
    // cached card, and ClosePopup then closes without sending anything.
    selectedCards_.clear();
    cachedMatchCard_.reset();
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TeamRequests::RequestGetMyTeam, {});
    group->AddRequest(&InventoryRequests::RequestGetMatchCards, {});
    // This handler gets no status, unlike the one in SelectCard, so it cannot open the error popup
    // itself.
    group->StartHandledRequests([self = engine::Handle<MatchCardSelectionDataController>(*this)](TeamDataContainer team,
                                                                          std::vector<MatchCardDataContainer> cards) {
        MatchCardSelectionDataController* live = self.Get();
        if (live == nullptr) return;
        std::vector<MatchCardDataContainer> current;
        // An empty slot comes as a DEFAULT card and is left out. A team of three slots holding a
        // brick wall and two DEFAULT cards gives one entry in current, and so one key in
        // selectedCards_.
        for (const MatchCardDataContainer& card : team.SelectedMatchCards()) {
            if (card.GetMatchCardType() != ::Enum::Services::InventoryItem::MatchCardType::DEFAULT) current.push_back(card);
        }
        DebugWrapper::Log("Card Selection - " + std::to_string(current.size()) + " selected cards");
        for (const MatchCardDataContainer& card : current) live->selectedCards_.push_back(KeyOf(card));
        // Read before the loop below moves the records out of cards.
        if (!cards.empty()) live->cachedMatchCard_ = KeyOf(cards.front());

        views::cards::InventoryCardObjectPools* pools = live->inventoryCardObjectPools.Get();
        // The selection is already set at this point, so missing pools cost only the display.
        if (pools == nullptr) return;
        // The shell loads a popup's content before its objects wake, so the
        // pools are made here, once, rather than when they wake.
        if (!live->poolsMade_) {
            pools->Init();
            live->poolsMade_ = true;
        }
        std::vector<std::shared_ptr<const MatchCardDataContainer>> shown;
        shown.reserve(cards.size());
        for (MatchCardDataContainer& card : cards) shown.push_back(std::make_shared<const MatchCardDataContainer>(std::move(card)));
        views::cards::InventoryCardBase::Settings settings;
        // Holds its own copy of current, since the views can be set up after this handler has
        // returned. It marks by the selection as it was at this load; later clicks mark their view
        // directly.
        settings.OnSetupCallback = [current](views::cards::InventoryCardBase& view, const views::cards::Card& card) {
            auto* match = dynamic_cast<views::cards::MatchInventoryCard*>(&view);
            const auto* record = dynamic_cast<const MatchCardDataContainer*>(card.get());
            if (match != nullptr && record != nullptr) match->SelectPreviewCard(Holds(current, *record));
        };
        settings.OnClickedCallback = [self](views::cards::InventoryCardBase& view, const views::cards::Card& card) {
            auto* match = dynamic_cast<views::cards::MatchInventoryCard*>(&view);
            const auto* record = dynamic_cast<const MatchCardDataContainer*>(card.get());
            MatchCardSelectionDataController* shownBy = self.Get();
            if (shownBy != nullptr && match != nullptr && record != nullptr) shownBy->SelectCard(*match, *record);
        };
        pools->Setup(shown, settings);
    });
}

// Toggles the card according to the requested team, not to selectedCards_. A held card is taken
// out, a card not held is added if a DEFAULT slot is left, and otherwise nothing changes. With
// slots of wall, boost and DEFAULT a click on a captain adds it; with three filled slots the same
// click does nothing.
void MatchCardSelectionDataController::SelectCard(views::cards::MatchInventoryCard& matchInventoryCard,
                                                  const MatchCardDataContainer& matchCardDataContainer) {
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TeamRequests::RequestGetMyTeam, {});
    // The view goes in as a handle and the card as a copy, because neither reference need outlive
    // the request.
    group->StartRequests([self = engine::Handle<MatchCardSelectionDataController>(*this),
                          view = engine::Handle<views::cards::MatchInventoryCard>(matchInventoryCard),
                          card = matchCardDataContainer](RequestStatus status, TeamDataContainer team) {
        MatchCardSelectionDataController* live = self.Get();
        if (live == nullptr) return;
        // Leaves before any change, so a failed lookup keeps both the list and the mark as they
        // were.
        if (!status.IsSuccess()) {
            live->OpenErrorPopup();
            return;
        }
        const std::vector<MatchCardDataContainer>& selected = team.SelectedMatchCards();
        // Tested before the free slot: with every slot filled, a selected card must still be
        // removable.
        if (Holds(selected, card)) {
            live->DeselectCard(card);
            if (views::cards::MatchInventoryCard* shown = view.Get()) shown->SelectPreviewCard(false);
            return;
        }
        const bool freeSlot = std::any_of(selected.begin(), selected.end(), [](const MatchCardDataContainer& slot) {
            return slot.GetMatchCardType() == ::Enum::Services::InventoryItem::MatchCardType::DEFAULT;
        });
        if (!freeSlot) return;
        // Mark and list change before the save is answered. A refused save does not undo them; the
        // next RefreshCards does, as it rebuilds both from the team.
        if (views::cards::MatchInventoryCard* shown = view.Get()) shown->SelectPreviewCard(true);
        live->selectedCards_.push_back(KeyOf(card));
        live->UpdateCardSelection();
    });
}

// Erases one equal key at most: {wall, wall, boost} without a wall becomes {wall, boost}. A key
// that is not in the list leaves it unchanged, and it is sent all the same.
void MatchCardSelectionDataController::DeselectCard(const MatchCardDataContainer& inventoryMatchCard) {
    const auto found = std::find(selectedCards_.begin(), selectedCards_.end(), KeyOf(inventoryMatchCard));
    if (found != selectedCards_.end()) selectedCards_.erase(found);
    UpdateCardSelection();
}

// Sends the whole list rather than the difference, so callers must change selectedCards_ first.
// The answer never writes to selectedCards_; after a success the team is requested once more just
// for the log.
void MatchCardSelectionDataController::UpdateCardSelection() {
    DebugWrapper::Log("Card Selection - New Selection: " + std::to_string(selectedCards_.size()) + " cards");
    MatchSelectionRequests::RequestSetMatchCardSelections(
        selectedCards_, [self = engine::Handle<MatchCardSelectionDataController>(*this)](RequestStatus status) {
            MatchCardSelectionDataController* live = self.Get();
            if (live == nullptr) return;
            if (!status.IsSuccess()) {
                live->OpenErrorPopup();
                return;
            }
            DebugWrapper::Log("Card Selection - New Selection set Successfully");
            const auto group = live->ActiveRequestGroup();
            group->AddRequest(&TeamRequests::RequestGetMyTeam, {});
            group->StartHandledRequests([](TeamDataContainer team) {
                DebugWrapper::Log("Card Selection - New Selection: " + std::to_string(team.SelectedMatchCards().size()) +
                                  " cards");
            });
        });
}

// Closes at once when something is chosen or when there is no cached card to fall back on.
// Otherwise the popup stays open until the save of the cached card is answered.
void MatchCardSelectionDataController::ClosePopup() {
    if (!selectedCards_.empty() || !cachedMatchCard_) {
        ClosePopupNow();
        return;
    }
    // A match never starts without a card when the user owns one.
    selectedCards_ = {*cachedMatchCard_};
    // The status is ignored on purpose of closing: a refused save must not keep the user in the
    // popup.
    MatchSelectionRequests::RequestSetMatchCardSelections(selectedCards_, [](RequestStatus) { ClosePopupNow(); });
}

void MatchCardSelectionDataController::OpenErrorPopup() const {
    if (const auto popups = shell::popups::GenericPopupDialogManager::Instance()) popups->OpenErrorPopup(ERROR_TITLE, ERROR_TEXT);
}

}  // namespace game::screens::match::card_selection
