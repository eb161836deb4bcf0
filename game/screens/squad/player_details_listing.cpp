// The transfer windows of the player-details popup: the listing on the
// transfer market and the two value windows, the asking price and the
// auction length, each a scale of lines on a snap; and the bid window.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "client_data/player/containers/contract_data_container.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "client_data/transfer/containers/transfer_player_data_container.h"
#include "client_data/transfer/requests/transfer_requests.h"
#include "client_data/user/requests/user_requests.h"
#include "client_data/values/value_converter.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_system.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/screens/squad/player_details_data_controller.h"
#include "game/screens/squad/squad_steps.h"
#include "game/services/network/network_manager.h"
#include "game/shell/generic_requests/generic_request_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/handle_parts.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/scroll_selection_line/scroll_selection_line.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/views/player/info/player_info_views.h"
#include "game/views/transfer/contract_preview.h"

namespace game::screens::squad {
namespace {

using steps::ClosePopup;
using client_data::player::requests::PlayerRequests;
using client_data::transfer::TransferRequests;
using framework::core::identifiers::DataContextIdentifiers;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using shell::localization::LocalizationManager;
using shell::text::StringUtilities;
using toolkit::basics::SetText;
using toolkit::basics::StringExtensions;
using toolkit::basics::UiEventExtensions;
using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;
using PlayerTraitType = ::Enum::Services::Player::PlayerTraitType;
using TransferAuctionType = ::Enum::Services::Club::TransferAuctionType;
using Window = PlayerDetailsDataController::PlayerDetailsWindow;
using Me = engine::Handle<PlayerDetailsDataController>;
using Values = PlayerDetailsDataController::Values;

// The loop index runs from 0 to 41 but is divided by 40, so the quotient reaches 1 at index 40 and
// would pass it at index 41. Changing one constant without the other moves the point where the
// scale meets the maximum.
constexpr int kPriceStepCount = 42;
constexpr float kPriceStepDivisor = 40.0F;

std::string Hours(std::int64_t hours) {
    return StringExtensions::InsertParameters(LocalizationManager::Term("team/duration_hours"), hours);
}
std::string Cash(std::int64_t cash) { return StringUtilities::GetCurrencyString(GameCurrencyType::CASH, cash); }
// The earliest of the steps nearest `value`; `value` itself without steps.
std::int64_t NearestStep(const Values& steps, std::int64_t value) {
    // Without steps the loop never runs and the input comes back unchanged. A `best` of -1 means
    // that no step was measured yet, which a real difference can't be, since the smaller number is
    // always taken from the larger.
    std::int64_t nearest = value;
    std::int64_t best = -1;
    for (const std::int64_t step : steps) {
        const std::int64_t difference = step > value ? step - value : value - step;
        // A tie keeps the step found first: for steps 100 and 200 and a value of 150 both
        // differences are 50, so 100 stays.
        if (best >= 0 && difference >= best) continue;
        best = difference;
        nearest = step;
    }
    return nearest;
}

}  // namespace

Values PlayerDetailsDataController::GetAuctionPriceSteps(const Listing& listing) {
    return GetAuctionPriceSteps(listing.MinListingPrice(), listing.MaxListingPrice());
}

Values PlayerDetailsDataController::GetAuctionPriceSteps(std::int64_t minListingPrice, std::int64_t maxListingPrice) {
    // The interpolation stays in float on purpose. Whole numbers above 16,777,216 are not all
    // exact there, so a large bound may come out slightly rounded, and a switch to double would
    // change some of the steps.
    const auto min = static_cast<float>(minListingPrice);
    const auto max = static_cast<float>(maxListingPrice);
    Values steps;
    steps.reserve(kPriceStepCount);
    for (int i = 0; i < kPriceStepCount; ++i) {
        // The clamp holds index 41 at the maximum instead of running past it. For prices from 1000
        // to 5000, index 10 gives t = 0.25 and the step 2000, index 20 gives 3000, and indexes 40
        // and 41 both give 5000.
        const float t = std::min(static_cast<float>(i) / kPriceStepDivisor, 1.0F);
        const float value = min + (max - min) * t;
        // The cast cuts the fraction off rather than rounding: from 101 to 200, index 1 lies near
        // 103.5 and becomes 103. With equal bounds the 42 steps all have the same value.
        steps.push_back(static_cast<std::int64_t>(value));
    }
    return steps;
}

Values PlayerDetailsDataController::GetAuctionDurationSteps(const Values& options, const Listing& listing) {
    return GetAuctionDurationSteps(options, listing.CurrentContract().DurationDaysLeft());
}

Values PlayerDetailsDataController::GetAuctionDurationSteps(const Values& options, std::int32_t contractDaysLeft) {
    // The days are widened to 64 bits before the multiplication, so a large day count can't
    // overflow 32 bits.
    const auto contractHours = static_cast<float>(std::int64_t{contractDaysLeft} * 24);
    // The last option is taken as the longest, so the options have to arrive in ascending order.
    // Otherwise a longer option earlier in the list would be dropped.
    const float longest = options.empty() ? 0.0F : static_cast<float>(options.back());
    const auto limit = static_cast<std::int64_t>(std::min(contractHours, longest));
    Values steps;
    for (const std::int64_t option : options) {
        // An option equal to the limit is kept. With options 12, 24, 48 and 72 and two days left,
        // the limit is min(48, 72) = 48 and the result is 12, 24, 48. With no days left the limit
        // is 0, so no positive length remains and callers must cope with an empty list.
        if (option <= limit) steps.push_back(option);
    }
    return steps;
}

void PlayerDetailsDataController::SetupScrollSnapLines(const Values& values, std::int64_t selectedValue,
                                                       toolkit::scroll::ScrollSnap* scrollSnap,
                                                       toolkit::pools::ObjectPool& bigLineObjectPool,
                                                       toolkit::pools::ObjectPool& smallLineObjectPool,
                                                       const std::function<void(std::int64_t)>& modifiedCallback,
                                                       ValueFormat valueFormat) {
    using toolkit::scroll_selection_line::ScrollSelectionLine;
    // Calling an empty std::function throws, so the default is filled in before the loop uses it.
    if (!valueFormat) valueFormat = [](std::int64_t value) { return std::to_string(value); };
    // The asking price and the auction length share this scale and its pools, so the lines of the
    // earlier scale are given back before new ones are taken.
    bigLineObjectPool.ResetPooledObjects();
    smallLineObjectPool.ResetPooledObjects();
    const std::size_t count = values.size();
    ScrollSelectionLine* chosen = nullptr;
    std::int64_t chosenValue = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::int64_t value = values[i];
        // With 42 values the big lines are at indexes 0, 5, 10 and so on up to 35, then at 41.
        // Index 40 is a multiple of five but 40 + 3 is not below 42, which keeps a big line from
        // standing right beside the last one. A single value gets a big line through the second
        // condition.
        const bool big = (i % 5 == 0 && i + 3 < count) || i + 1 == count;
        auto* line = (big ? bigLineObjectPool : smallLineObjectPool).GetPooledObject<ScrollSelectionLine>();
        // A value whose line can't be taken from the pool is left out of the scale, and the
        // remaining values still get theirs.
        if (line == nullptr) continue;
        line->SetValueText(valueFormat(value));
        // The first line obtained serves as the fallback, and each later match replaces it. Among
        // equal values the last one therefore wins: a selected maximum price matches indexes 40
        // and 41 and ends on 41, the big line.
        if (chosen == nullptr || value == selectedValue) {
            if (scrollSnap != nullptr) {
                // The snap reads the line's place: the lines taken so far are laid out first.
                engine::RebuildNow(engine::LayoutRect::On(scrollSnap->Object()));
                scrollSnap->SetTarget(engine::LayoutRect::On(line->Object()));
                scrollSnap->SnapToTarget(false);
            }
            chosen = line;
            chosenValue = value;
        }
        // Lines come from a pool and may have been active in an earlier scale, so each starts
        // inactive, and the chosen one is activated once the loop has settled on it.
        line->SetActiveInstant(false);
        // The listener outlives this call, so it holds its own copies of the callback and of the
        // value. Refreshing it ties a reused line to the value it shows now.
        UiEventExtensions::RefreshListener(line->OnHighlighted, [modifiedCallback, value] {
            if (modifiedCallback) modifiedCallback(value);
        });
    }
    // Without values or lines the callback is not called, so the caller's text and stored choice
    // stay as they were.
    if (chosen == nullptr) return;
    chosen->SetActiveInstant(true);
    // The callback hears the value actually stood on. If `selectedValue` is not among the values,
    // that is the value of the first line, and a caller that stores what it hears has its earlier
    // choice replaced.
    if (modifiedCallback) modifiedCallback(chosenValue);
}

// ---- the listing window ----------------------------------------------------------

void PlayerDetailsDataController::RefreshListPlayer(const Player& player, const Jersey& jersey) {
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TransferRequests::RequestGetTransferHoursOptions, {});
    // Not tolerated in the group, so that a missing contract reaches the
    // callback as the combined status.
    group->AddRequest(&PlayerRequests::RequestGetContractTransferListing, {}, id);
    // The answer may arrive after the controller is gone, hence the handle that is checked first.
    // The player and jersey are captured by value because the references passed in may not last
    // that long. The results come in the order in which the requests were added.
    group->StartRequests([self = Me(*this), player, jersey](RequestStatus status, Values options, Listing listing) {
        PlayerDetailsDataController* live = self.Get();
        if (live == nullptr) return;
        // NotFound is named here so that it gets through to the next check, where a player without
        // a contract listing closes the popup. Other failures end at this line.
        if (!framework::core::status_policy::HandleRequestStatus(status, {RequestStatusCode::NotFound})) return;
        if (status.Code() == RequestStatusCode::NotFound) {
            ClosePopup();
            return;
        }
        live->ShowListPlayer(player, jersey, options, listing);
    });
}

void PlayerDetailsDataController::ShowListPlayer(const Player& player, const Jersey& jersey, const Values& options,
                                                 const Listing& listing) {
    const Values durations = GetAuctionDurationSteps(options, listing);
    bool reset = false;
    if (DataContext() && DataContext()->TryGet(DataContextIdentifiers::PlayerDetails::RESET_LIST_PLAYER(), reset) &&
        reset) {
        // The default price need not lie on the scale, and the price window finds the stored price
        // by exact comparison. Moving it to the nearest step lets that window open on its line
        // instead of falling back to the first one.
        currentAuctionPrice = NearestStep(GetAuctionPriceSteps(listing), listing.DefaultListingPrice());
        // No length to offer: nothing is listed with 0 hours.
        currentAuctionDuration = durations.empty() ? 0 : durations.front();
        expressBuyEnabled = false;
    }
    auto* quickDeal = quickDealToggle.Get();
    auto* bidding = biddingToggle.Get();
    // Without a reset this brings back the listing type chosen before the user went to a value
    // window, since the field outlives the reload.
    if (auto* shown = expressBuyEnabled ? quickDeal : bidding) shown->Set(true, false);
    const Me self(*this);
    if (quickDeal != nullptr) {
        UiEventExtensions::RefreshListener(quickDeal->toggleCallback, [self](bool on) {
            // Changing the type may switch one toggle off and the other on. Both listeners act on
            // "on" alone, so the order of the two events doesn't matter.
            if (PlayerDetailsDataController* live = self.Get(); live != nullptr && on) live->expressBuyEnabled = true;
        });
    }
    if (bidding != nullptr) {
        UiEventExtensions::RefreshListener(bidding->toggleCallback, [self](bool on) {
            if (PlayerDetailsDataController* live = self.Get(); live != nullptr && on) live->expressBuyEnabled = false;
        });
    }
    SetText(askingPriceText, Cash(currentAuctionPrice));
    // The dash and the disabled button go together: both follow from an empty list of lengths,
    // whatever duration is still stored.
    SetText(auctionLengthText, durations.empty() ? std::string("-") : Hours(currentAuctionDuration));
    if (Button* button = listButton.Get()) button->SetEnabled(!durations.empty());
    // The name is kept in a field because the confirmation in `ListPlayer` has no player data at
    // hand.
    playerName = player.LastName();
    if (auto* header = listPlayerHeader.Get()) header->Setup(player, jersey, PlayerTraitType::SALARY);
    const auto& contract = listing.CurrentContract();
    // The order of the parameters is fixed by the term: the days left on the contract first, then
    // its transfer value as cash.
    SetText(transferInformationText,
            StringExtensions::InsertParameters(
                LocalizationManager::Term("transfer/transfer_information"),
                std::vector<std::string>{std::to_string(contract.DurationDaysLeft()),
                                         toolkit::extensions::VKDExtensions::ToCash(contract.TransferValue())}));
}

void PlayerDetailsDataController::ListPlayer() {
    shell::popups::GenericPopupSettings::ButtonOption yes;
    yes.Text = "general/yes";
    // Accepting does not close the confirmation here. It stays open during the request, and
    // `CreateAuction` closes it together with the popup beneath once the listing succeeds.
    yes.Callback = [self = Me(*this)] {
        if (PlayerDetailsDataController* live = self.Get()) live->CreateAuction();
    };
    shell::popups::GenericPopupSettings::ButtonOption no;
    no.Text = "general/no";
    no.Callback = [] { ClosePopup(); };
    if (const auto popups = shell::popups::GenericPopupDialogManager::Instance()) {
        popups->OpenGenericPopup(
            "transfer/confirm_listing_header",
            StringExtensions::InsertParameters(LocalizationManager::Term("transfer/confirm_listing_description"),
                                               playerName),
            {std::move(yes), std::move(no)});
    }
}

void PlayerDetailsDataController::CreateAuction() {
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    // The disabled list button is not the only guard: a duration of 0, which the listing window
    // stores when no length is offered, also stops here, as do a missing player id and a listing
    // already under way.
    if (listing_ || id.empty() || currentAuctionDuration <= 0) return;
    listing_ = true;
    TransferRequests::RequestCreatePlayerAuction(
        id, expressBuyEnabled ? TransferAuctionType::BUY_NOW : TransferAuctionType::BID,
        static_cast<std::uint32_t>(currentAuctionPrice), static_cast<std::uint32_t>(currentAuctionDuration),
        [self = Me(*this)](RequestStatus status, TransferRequests::TransferCreateAuctionResponseCode code,
                           client_data::transfer::TransferPlayerDataContainer) {
            PlayerDetailsDataController* live = self.Get();
            // The flag is cleared before the status is looked at, so that a failed attempt doesn't
            // block the next one.
            if (live != nullptr) live->listing_ = false;
            // Two results are checked in turn: whether the request itself went through, then the
            // market's answer code. Both checks run even when the controller is gone, so a failure
            // is still handled.
            if (!framework::core::status_policy::HandleRequestStatus(status, {})) return;
            if (!services::network::NetworkManager::HandleTransferCreateAuctionResponseCode(code)) return;
            // The confirmation, then this popup; nothing to close once it is gone.
            if (live == nullptr) return;
            ClosePopup();
            ClosePopup();
        });
}

// ---- the value windows ------------------------------------------------------------

void PlayerDetailsDataController::SetupValueWindow(const Player& player, const Jersey& jersey, const char* header,
                                                   const char* information, const char* buttonText) {
    if (auto* widget = valuePlayerHeader.Get()) widget->Setup(player, jersey, PlayerTraitType::SALARY);
    SetText(valueHeaderText, LocalizationManager::Term(header));
    SetText(valueInformationText, LocalizationManager::Term(information));
    Button* button = setValueButton.Get();
    if (button == nullptr) return;
    button->SetTextOnAllChildren(LocalizationManager::Term(buttonText));
    // The button stores nothing. The scale's callback has already written the value to its field,
    // so going back to the listing window is enough.
    UiEventExtensions::RefreshListener(button->buttonCallback, [self = Me(*this)] {
        if (PlayerDetailsDataController* live = self.Get()) live->ChangeWindow(Window::LIST_PLAYER);
    });
}

void PlayerDetailsDataController::RefreshListPlayerPrice(const Player& player, const Jersey& jersey) {
    // The header and texts don't depend on the listing, so they are set before the request and
    // stand there while the scale is still loading.
    SetupValueWindow(player, jersey, "transfer/asking_price", "transfer/auction_price_info", "transfer/set_price");
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    const auto group = ActiveRequestGroup();
    group->AddRequest(&PlayerRequests::RequestGetContractTransferListing, {}, id);
    group->StartHandledRequests([self = Me(*this)](Listing listing) {
        PlayerDetailsDataController* live = self.Get();
        if (live == nullptr) return;
        // The scale calls the callback once while it is being built, which fills the value text at
        // once. The steps are computed from the listing again just as in the listing window, so a
        // price stored there is found by equality as long as the bounds are unchanged.
        SetupScrollSnapLines(GetAuctionPriceSteps(listing), live->currentAuctionPrice, live->valueScrollSnap.Get(),
                             live->bigLinePool, live->smallLinePool, [self](std::int64_t value) {
                                 PlayerDetailsDataController* chosen = self.Get();
                                 if (chosen == nullptr) return;
                                 SetText(chosen->valueText, Cash(value));
                                 // The choice is stored each time the scale reports a value,
                                 // without waiting for the button.
                                 chosen->currentAuctionPrice = value;
                             });
    });
}

void PlayerDetailsDataController::RefreshListPlayerLength(const Player& player, const Jersey& jersey) {
    SetupValueWindow(player, jersey, "transfer/auction length", "transfer/auction_length_info", "transfer/set_length");
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TransferRequests::RequestGetTransferHoursOptions, {});
    group->AddRequest(&PlayerRequests::RequestGetContractTransferListing, {}, id);
    group->StartRequests([self = Me(*this)](RequestStatus status, Values options, Listing listing) {
        PlayerDetailsDataController* live = self.Get();
        if (live == nullptr) return;
        // No status is excepted here, unlike in the listing window, so a missing contract is
        // handled like other failures and the scale is not built.
        if (!framework::core::status_policy::HandleRequestStatus(status, {})) return;
        const Values durations = GetAuctionDurationSteps(options, listing);
        // No length to offer: the scale stays empty and says so.
        if (durations.empty()) SetText(live->valueText, "-");
        // This is called with an empty list too: it then clears the lines of the previous scale
        // and returns before the callback, which leaves the dash and the stored duration alone.
        SetupScrollSnapLines(durations, live->currentAuctionDuration, live->valueScrollSnap.Get(), live->bigLinePool,
                             live->smallLinePool, [self](std::int64_t value) {
                                 PlayerDetailsDataController* chosen = self.Get();
                                 if (chosen == nullptr) return;
                                 SetText(chosen->valueText, Hours(value));
                                 chosen->currentAuctionDuration = value;
                             });
    });
}

// ---- the bid window ---------------------------------------------------------------

void PlayerDetailsDataController::RefreshPlaceBid(const Player& player, const Jersey& jersey) {
    using Auction = client_data::transfer::TransferPlayerDataContainer;
    if (auto* header = placeBidHeader.Get()) header->Setup(player, jersey, PlayerTraitType::SALARY);
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TransferRequests::RequestGetTransferPlayerData, {}, id);
    group->AddRequest(&TransferRequests::RequestGetConfigDefaultTransferContractLength, {});
    group->StartHandledRequests([self = Me(*this)](Auction auction, std::int32_t defaultTransferContractLength) {
        PlayerDetailsDataController* live = self.Get();
        if (live == nullptr) return;
        // An auction of another type has one fixed price and no options to choose from, so the
        // toggles are removed and the price is shown directly. This path never goes through
        // `ToggleBidAmount`, so it has to fetch the cash balance itself.
        if (auction.Auction().Type() != TransferAuctionType::BID) {
            if (auto* group = live->bidToggleGroup.Get()) group->ClearToggles();
            live->bidTogglePool.ResetPooledObjects();
            live->DataRequest(
                &client_data::user::UserRequests::RequestGetMyCash,
                [self, auction, defaultTransferContractLength](std::int64_t cash) {
                    PlayerDetailsDataController* shown = self.Get();
                    if (shown == nullptr) return;
                    SetText(shown->bidPriceText, StringUtilities::GetCurrencyString(auction.CurrencyType(), auction.Price()));
                    // The preview gets the balance that would remain after paying, not the current
                    // one: 1000 in cash and a price of 300 pass 700.
                    const auto texts = views::transfer::SetupContractPreview(auction, cash - auction.Price(),
                                                                             defaultTransferContractLength,
                                                                             shown->contractPreviewPool);
                    SetText(shown->refundInformationText,
                            texts.contractText + ". " + LocalizationManager::Term("transfer/bid_refund"));
                    SetText(shown->contractInfoText, texts.warning.value_or(std::string()));
                    toolkit::basics::Show(shown->contractInfoText, texts.warning.has_value());
                    if (Button* button = shown->placeBidButton.Get()) {
                        // The bid action belongs to auctions of type BID, so a listener left on
                        // the button is removed here.
                        UiEventExtensions::RefreshListener(button->buttonCallback, nullptr);
                    }
                },
                {});
            return;
        }
        auto* group = live->bidToggleGroup.Get();
        // The group lets go of its toggles before they return to the pool, so it doesn't hold on
        // to ones that are about to be reused.
        if (group != nullptr) group->ClearToggles();
        live->bidTogglePool.ResetPooledObjects();
        const auto& prices = auction.Auction().NextBidCashPrices();
        // The price list may be missing. Then no toggle is made, and the selection of option 0
        // below leads to `ShowBidNoOption`.
        for (std::size_t j = 0; prices && j < prices->size(); ++j) {
            auto* toggle = live->bidTogglePool.GetPooledObject<toolkit::toggles::PressReleasableAnimatedToggle>();
            if (toggle == nullptr) continue;
            const int percent = client_data::values::ValueConverter::ToIntRange100Round((*prices)[j].IncreaseAmount());
            toolkit::buttons::SetTextOnAllChildren(toggle->Object(), "+" + std::to_string(percent) + "%");
            // The index is copied into the listener because `j` moves on. A toggle being switched
            // off is ignored, so a change of option starts one selection and not two.
            UiEventExtensions::RefreshListener(toggle->toggleCallback, [self, index = static_cast<int>(j)](bool on) {
                if (PlayerDetailsDataController* chosen = self.Get(); chosen != nullptr && on) {
                    chosen->ToggleBidAmount(index);
                }
            });
            if (group != nullptr) group->Register(*toggle);
            toggle->Set(j == 0, false);
        }
        // The first option is selected explicitly so that its price, balance and preview are
        // loaded. The call sends its own requests and doesn't reuse the auction received here.
        live->ToggleBidAmount(0);
        // The button shows what placing the bid costs in coins, which is separate from the bid
        // price written by `ToggleBidAmount`.
        SetText(live->placeBidButtonText,
                StringUtilities::GetCurrencyString(GameCurrencyType::COIN, auction.Auction().NextBidCoinPrice()));
    });
}

void PlayerDetailsDataController::ToggleBidAmount(int bidOptionIndex) {
    using Auction = client_data::transfer::TransferPlayerDataContainer;
    // The index has to be stored before the requests start, because the answer is compared with
    // it. If option 1 and then option 2 are tapped, the field holds 2, and the answer for 1 is
    // dropped even if it arrives last.
    currentBidIndex = bidOptionIndex;
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    const auto group = ActiveRequestGroup();
    group->AddRequest(&client_data::user::UserRequests::RequestGetMyCash, {});
    group->AddRequest(&TransferRequests::RequestGetTransferPlayerData, {}, id);
    group->AddRequest(&TransferRequests::RequestGetConfigDefaultTransferContractLength, {});
    group->StartHandledRequests([self = Me(*this), bidOptionIndex](std::int64_t cash, Auction auction,
                                                                     std::int32_t defaultTransferContractLength) {
        PlayerDetailsDataController* live = self.Get();
        // A later selection is on its way: its answer writes.
        if (live == nullptr || live->currentBidIndex != bidOptionIndex) return;
        const auto& prices = auction.Auction().NextBidCashPrices();
        // The auction was fetched anew, so the option tapped may no longer exist in it. A missing
        // list, a negative index and an index past the end are treated alike.
        if (!prices || bidOptionIndex < 0 || static_cast<std::size_t>(bidOptionIndex) >= prices->size()) {
            live->ShowBidNoOption();
            return;
        }
        const std::int64_t bidPrice = (*prices)[static_cast<std::size_t>(bidOptionIndex)].CashPrice();
        SetText(live->bidPriceText, StringUtilities::GetCurrencyString(auction.CurrencyType(), bidPrice));
        SetText(live->remainingBalanceText,
                StringExtensions::InsertParameters(LocalizationManager::Term("transfer/remaining_balance"),
                                                   Cash(cash - bidPrice)));
        const auto texts = views::transfer::SetupContractPreview(auction, cash - bidPrice, defaultTransferContractLength,
                                                                 live->contractPreviewPool);
        SetText(live->refundInformationText,
                texts.contractText + ". " + LocalizationManager::Term("transfer/bid_refund"));
        // The warning is optional. Its label is emptied and hidden when there is none, so the
        // warning of an earlier option doesn't linger.
        SetText(live->contractInfoText, texts.warning.value_or(std::string()));
        toolkit::basics::Show(live->contractInfoText, texts.warning.has_value());
        Button* button = live->placeBidButton.Get();
        if (button == nullptr) return;
        // The listener is replaced with each answer, so the popup opens with the auction data
        // received last. The selected index is read when the button is pressed, not when the
        // listener is made.
        UiEventExtensions::RefreshListener(button->buttonCallback, [self, auction] {
            PlayerDetailsDataController* shown = self.Get();
            const auto requests = shell::generic_requests::GenericRequestManager::Instance();
            if (shown == nullptr || !requests) return;
            // The callback captures nothing of this controller, so the move to the transfer
            // facility still works if the popup's controller has gone by then.
            requests->OpenAuctionBidPopup(auction, shown->currentBidIndex, [] {
                if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
                    transitions->TransitionToScene(framework::core::scene_type::SceneType::TRANSFER_FACILITY);
                }
            });
        });
    });
}

// What an earlier option left behind is cleared, so that no price, balance or contract preview is
// shown for a bid that can't be chosen.
void PlayerDetailsDataController::ShowBidNoOption() {
    if (auto* group = bidToggleGroup.Get()) group->ClearToggles();
    bidTogglePool.ResetPooledObjects();
    contractPreviewPool.ResetPooledObjects();
    SetText(bidPriceText, "");
    SetText(remainingBalanceText, "");
    SetText(contractInfoText, "");
    toolkit::basics::Show(contractInfoText, false);
    // Without its listener the button can't open the bid popup with the auction of an earlier
    // answer.
    if (Button* button = placeBidButton.Get()) UiEventExtensions::RefreshListener(button->buttonCallback, nullptr);
}

}  // namespace game::screens::squad
