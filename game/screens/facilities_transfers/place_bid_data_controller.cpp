/*
 * Fills the screen for placing a bid on a transfer auction, or for buying at a set price, with the
 * price, the contract preview and, for bids, the balance left. Loading fetches the auction first
 * and then branches on its type. A bid auction builds a row of raise options and selects the
 * first; each selection requests cash, auction and contract length again before it draws. The
 * selected index is the state shared between these steps, and it decides which answer may still
 * write. Answers arrive later, so callbacks hold a handle to the controller and check it before
 * use.
 */
#include "game/screens/facilities_transfers/place_bid_data_controller.h"

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "client_data/transfer/containers/transfer_player_data_container.h"
#include "client_data/transfer/requests/transfer_requests.h"
#include "client_data/user/requests/user_requests.h"
#include "client_data/values/value_converter.h"
#include "engine/widgets/text_label.h"
#include "game/shell/generic_requests/generic_request_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/localization/localized_term_text.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/handle_parts.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/toggles/toggle_buttons.h"
#include "game/views/transfer/contract_preview.h"

namespace game::screens::facilities_transfers {
namespace {

using client_data::transfer::TransferRequests;
using client_data::user::UserRequests;
using shell::localization::LocalizationManager;
using shell::text::StringUtilities;
using toolkit::basics::SetText;
using toolkit::basics::UiEventExtensions;
using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;
using TransferAuctionType = ::Enum::Services::Club::TransferAuctionType;
using Me = engine::Handle<PlaceBidDataController>;
using Auction = PlaceBidDataController::Auction;

std::string Cash(std::int64_t cash) { return StringUtilities::GetCurrencyString(GameCurrencyType::CASH, cash); }

}  // namespace

// The pool is built only when a template is set. Without one the member keeps its default state,
// and the preview code below still uses it.
void PlaceBidDataController::OnWake() {
    if (contractPreviewTemplate) {
        contractPreviewPool_ = toolkit::pools::ObjectPool(contractPreviewTemplate.Get(), contractPreviewContainer.Get());
    }
}

// Without a data context the auction is requested with an empty id. The group's callback receives
// its answers in the order the requests were added, so its parameters must keep that order.
void PlaceBidDataController::LoadContent() {
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TransferRequests::RequestGetAuction, {}, id);
    group->AddRequest(&TransferRequests::RequestGetConfigDefaultTransferContractLength, {});
    group->StartHandledRequests([self = Me(*this)](Auction auction, std::int32_t defaultTransferContractLength) {
        PlaceBidDataController* live = self.Get();
        if (live == nullptr) return;
        if (auction.Auction().Type() == TransferAuctionType::BID) {
            live->ShowBidOptions(auction);
            return;
        }
        // Cash is needed here only for a direct purchase; the bid path requests its own on each
        // selection. This second request takes time too, so the handle is checked again when it
        // answers.
        live->DataRequest(
            &UserRequests::RequestGetMyCash,
            [self, auction, defaultTransferContractLength](std::int64_t cash) {
                if (PlaceBidDataController* shown = self.Get()) shown->ShowBuyNow(auction, cash, defaultTransferContractLength);
            },
            {});
    });
}

// The balance handed to the preview is what remains after paying: cash of 1000 and a price of 300
// give 700. It isn't clamped, so a price above the cash gives a negative number.
void PlaceBidDataController::ShowBuyNow(const Auction& auction, std::int64_t cash,
                                        std::int32_t defaultTransferContractLength) {
    SetText(priceText, StringUtilities::GetCurrencyString(auction.CurrencyType(), auction.Price()));
    SetupContractPreview(auction, cash - auction.Price(), defaultTransferContractLength);
    if (auto* button = placeBidButton.Get()) UiEventExtensions::RefreshListener(button->buttonCallback, nullptr);
}

// Builds one option for each next bid price and then selects index 0, matching the option marked
// as selected. With no prices the row stays empty, and the selection ends in ShowNoOption once its
// answers arrive.
void PlaceBidDataController::ShowBidOptions(const Auction& auction) {
    if (auto* row = bidOptions.Get()) {
        row->options.clear();
        const auto& prices = auction.Auction().NextBidCashPrices();
        for (std::size_t j = 0; prices && j < prices->size(); ++j) {
            const int percent = client_data::values::ValueConverter::ToIntRange100Round((*prices)[j].IncreaseAmount());
            // The option's value must be stored as an int. The listener reads it with
            // any_cast<int>, which yields null for another type such as size_t, and the selection
            // would then be ignored. A converted raise of 5 gets the label "+5%".
            row->options.push_back({static_cast<int>(j), "+" + std::to_string(percent) + "%", std::nullopt, j == 0});
        }
        row->Setup();
        UiEventExtensions::RefreshListener(row->OnSelectionChanged, [self = Me(*this)](toolkit::toggles::ToggleBase::Option option) {
            const int* index = std::any_cast<int>(&option.value);
            if (PlaceBidDataController* live = self.Get(); live != nullptr && index != nullptr) {
                live->ToggleBidAmount(*index);
            }
        });
    }
    ToggleBidAmount(0);
    if (auto* label = placeBidLabel.Get()) {
        label->SetSuffix(" " + StringUtilities::GetCurrencyString(GameCurrencyType::COIN, auction.Auction().NextBidCoinPrice()));
    }
}

// The index is stored before the requests start. If option 0 is followed by option 2 while the
// first answers are pending, those find 2 instead of 0 and return without drawing.
void PlaceBidDataController::ToggleBidAmount(int bidOptionIndex) {
    currentBidIndex = bidOptionIndex;
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    const auto group = ActiveRequestGroup();
    group->AddRequest(&UserRequests::RequestGetMyCash, {});
    group->AddRequest(&TransferRequests::RequestGetAuction, {}, id);
    group->AddRequest(&TransferRequests::RequestGetConfigDefaultTransferContractLength, {});
    group->StartHandledRequests([self = Me(*this), bidOptionIndex](std::int64_t cash, Auction auction,
                                                                     std::int32_t defaultTransferContractLength) {
        PlaceBidDataController* live = self.Get();
        // A later selection is on its way: its answer writes.
        if (live == nullptr || live->currentBidIndex != bidOptionIndex) return;
        live->ShowBid(auction, cash, defaultTransferContractLength);
    });
}

void PlaceBidDataController::ShowBid(const Auction& auction, std::int64_t cash,
                                     std::int32_t defaultTransferContractLength) {
    const auto& prices = auction.Auction().NextBidCashPrices();
    // The auction was fetched again, so its prices may be fewer than the options on screen. An
    // index of 2 with two prices left would read past the end; the screen is cleared instead.
    if (!prices || currentBidIndex < 0 || static_cast<std::size_t>(currentBidIndex) >= prices->size()) {
        ShowNoOption();
        return;
    }
    const std::int64_t bidPrice = (*prices)[static_cast<std::size_t>(currentBidIndex)].CashPrice();
    SetText(priceText, StringUtilities::GetCurrencyString(auction.CurrencyType(), bidPrice));
    SetText(remainingBalanceAmountText, Cash(cash - bidPrice));
    SetText(remainingBalanceLabel, toolkit::basics::StringExtensions::InsertParameters(
                                       LocalizationManager::Term("transfer/remaining_balance"), std::string_view()));
    SetupContractPreview(auction, cash - bidPrice, defaultTransferContractLength);
    auto* button = placeBidButton.Get();
    if (button == nullptr) return;
    // The listener keeps its own copy of the auction, since the reference is valid only during
    // this call. The bid index is read at the press, and the transfer facility opens through the
    // callback given to the bid popup.
    UiEventExtensions::RefreshListener(button->buttonCallback, [self = Me(*this), auction] {
        PlaceBidDataController* live = self.Get();
        const auto requests = shell::generic_requests::GenericRequestManager::Instance();
        if (live == nullptr || !requests) return;
        requests->OpenAuctionBidPopup(auction, live->currentBidIndex, [] {
            if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
                transitions->TransitionToScene(framework::core::scene_type::SceneType::TRANSFER_FACILITY);
            }
        });
    });
}

// Clears what an earlier selection may have drawn, including the pooled preview entries, so that
// no price or contract of a bid that can't be placed stays visible.
void PlaceBidDataController::ShowNoOption() {
    if (auto* row = bidOptions.Get()) {
        row->options.clear();
        row->Setup();
    }
    SetText(priceText, "");
    SetText(remainingBalanceAmountText, "");
    SetText(remainingBalanceLabel, "");
    SetText(contractInfoText, "");
    contractPreviewPool_.ResetPooledObjects();
    if (auto* button = placeBidButton.Get()) UiEventExtensions::RefreshListener(button->buttonCallback, nullptr);
}

// Serves both the purchase and the bid, which differ only in the balance they pass. A warning goes
// on a line of its own: "A" with the warning "B" becomes "A." followed by "B".
void PlaceBidDataController::SetupContractPreview(const Auction& auction, std::int64_t remainingBalance,
                                                  std::int32_t defaultTransferContractLength) {
    const views::transfer::ContractPreviewTexts texts =
        views::transfer::SetupContractPreview(auction, remainingBalance, defaultTransferContractLength, contractPreviewPool_);
    SetText(contractInfoText, texts.warning ? texts.contractText + ".\n" + *texts.warning : texts.contractText);
}

}  // namespace game::screens::facilities_transfers
