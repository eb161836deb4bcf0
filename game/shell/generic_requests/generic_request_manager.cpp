/*
 * Sends requests shared by several screens and carries the two auction forms from confirmation to
 * error popup. Plain data requests go through DataRequest or a request group. An auction form
 * moves in steps: the popup's confirm handler calls PlaceAuctionBid or BuyNow, and the answer
 * passes HandleRequestStatus before it reaches HandleResponseCode. The manager stores nothing
 * between these steps; GUID, price and callback travel by value inside the lambdas, beside a
 * ManagerHandle that is tested before the manager is used again.
 */
#include "game/shell/generic_requests/generic_request_manager.h"

#include <memory>
#include <utility>

#include "common/logging/logger.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/framework/core/requests/request_group.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/shell/game_requests/game_requests.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "network/core/enums/enum_extensions.h"

namespace game::shell::generic_requests {

namespace {

using common::logging::Logger;
using framework::core::status_policy::HandleRequestStatus;
using game_requests::GameRequests;
using localization::LocalizationManager;
using network::core::status::RequestStatus;
using popups::GenericPopupDialogManager;
using Code = GenericRequestManager::TransferBidAuctionResponseCode;
using GameCurrencyType = GenericPopupDialogManager::GameCurrencyType;
using ManagerHandle = engine::Handle<GenericRequestManager>;

// Logs a missing popup manager together with the step that wanted it, so a caller only tests the
// handle and leaves.
engine::Handle<GenericPopupDialogManager> Popups(const char* step) {
    auto popups = GenericPopupDialogManager::Instance();
    if (!popups) Logger::LogError("GenericRequestManager - No popup manager for {0}", step);
    return popups;
}

}  // namespace

void GenericRequestManager::RequestGetTeamJersey(std::function<void(TeamJerseyDataContainer)> callback) {
    DataRequest(GameRequests::Current()->RequestGetTeamJersey, std::move(callback), {});
}

void GenericRequestManager::RequestGetTeamEmblem(std::function<void(TeamEmblemDataContainer)> callback) {
    DataRequest(GameRequests::Current()->RequestTeamEmblem, std::move(callback), {});
}

void GenericRequestManager::RequestGetTeamJerseyAndEmblem(
    std::function<void(TeamJerseyDataContainer, TeamEmblemDataContainer)> callback) {
    const auto requests = GameRequests::Current();
    auto group = framework::core::requests::RequestGroup::Create("GenericRequestManager");
    // The jersey is added before the emblem, the same order in which the handler below takes its
    // two results; keep both orders in step.
    group->AddRequest(requests->RequestGetTeamJersey, {});
    group->AddRequest(requests->RequestTeamEmblem, {});
    group->StartHandledRequests([self = ManagerHandle(*this), callback = std::move(callback)](
                                    TeamJerseyDataContainer jersey, TeamEmblemDataContainer emblem) {
        if (self && callback) callback(std::move(jersey), std::move(emblem));
    });
}

void GenericRequestManager::RequestSignPlayerLoan(std::string loanGUID) {
    // The callback argument is empty because no caller waits for the result.
    DataRequest(GameRequests::Current()->RequestSignPlayerLoan, {}, {}, std::move(loanGUID));
}

void GenericRequestManager::OpenAuctionBidPopup(const TransferPlayerDataContainer& auction, std::int32_t bidIndex,
                                                std::function<void()> callback) {
    const auto& record = auction.Auction();
    const auto& options = record.NextBidCashPrices();
    // The null test comes first because the later parts read through `options`. With two options,
    // 0 and 1 pass while 2 and -1 are refused; the caller's callback is then dropped without being
    // run.
    if (!options || bidIndex < 0 || static_cast<std::size_t>(bidIndex) >= options->size()) {
        Logger::LogWarning("GenericRequestManager - Bid index {0} outside the auction's {1} bid options", bidIndex,
                           options ? options->size() : 0);
        return;
    }
    const auto popups = Popups("the bid confirmation");
    if (!popups) return;
    // `bidIndex` only picks the price here. The index sent to the market is the auction's own
    // NextBidIndex, so choosing option 1 on an auction with two bids sends index 2.
    const std::int64_t cashPrice = (*options)[static_cast<std::size_t>(bidIndex)].CashPrice();
    const std::string text =
        toolkit::basics::StringExtensions::InsertParameters(
            LocalizationManager::Term(CONFIRM_BID_TEXT),
            "<b>" + toolkit::extensions::VKDExtensions::ToCash(cashPrice) + "</b>") +
        "\n" + LocalizationManager::Term(BID_REFUND_TEXT);
    // The handler may run long after this method has returned, so it holds copies of the GUID,
    // index and price instead of the `auction` reference.
    popups->OpenCurrencyConfirmPopup(
        GameCurrencyType::COIN, record.NextBidCoinPrice(),
        [self = ManagerHandle(*this), guid = record.GUID().value_or(std::string()), nextBidIndex = record.NextBidIndex(),
         cashPrice, callback = std::move(callback)] {
            if (self) self->PlaceAuctionBid(guid, nextBidIndex, cashPrice, callback);
        },
        PLACE_BID_TITLE, text);
}

void GenericRequestManager::OpenAuctionBuyNowPopup(const TransferPlayerDataContainer& auction,
                                                   std::function<void()> callback) {
    const auto popups = Popups("the buy-now confirmation");
    if (!popups) return;
    const auto& record = auction.Auction();
    // The coin price is what gets confirmed; the cash price appears only as the popup's text and
    // is not sent with the purchase.
    popups->OpenCurrencyConfirmPopup(
        GameCurrencyType::COIN, record.BuyNowCoinPrice(),
        [self = ManagerHandle(*this), guid = record.GUID().value_or(std::string()), callback = std::move(callback)] {
            if (self) self->BuyNow(guid, callback);
        },
        BUY_NOW_TITLE, toolkit::extensions::VKDExtensions::ToCash(auction.Price()));
}

void GenericRequestManager::PlaceAuctionBid(std::string auctionGUID, std::uint32_t bidIndex, std::int64_t cashPrice,
                                            std::function<void()> callback) {
    GameRequests::Current()->RequestPlaceAuctionBid(
        auctionGUID, bidIndex, cashPrice,
        [self = ManagerHandle(*this), auctionGUID, bidIndex, cashPrice, callback](RequestStatus status, Code code) {
            // Repeats the request with the same values and without a new confirmation. The repeat
            // passes through this method again, so its answer gets a retry of its own.
            const auto again = [self, auctionGUID, bidIndex, cashPrice, callback] {
                if (self) self->PlaceAuctionBid(auctionGUID, bidIndex, cashPrice, callback);
            };
            // HandleRequestStatus stands left of the `||` so that the policy sees the status even
            // when the manager is gone. Swapping the two tests would hide such answers from it.
            if (!HandleRequestStatus(status, again, {}) || !self) return;
            // Runs for a refusal by the market too: with FAIL_AUCTION_ENDED the callback comes
            // first and the error popup follows.
            if (callback) callback();
            HandleResponseCode(code, BID_FAILED_LOG);
        });
}

void GenericRequestManager::BuyNow(std::string auctionGUID, std::function<void()> callback) {
    GameRequests::Current()->RequestAuctionBuyNow(
        auctionGUID, [self = ManagerHandle(*this), auctionGUID, callback](RequestStatus status, Code code) {
            const auto again = [self, auctionGUID, callback] {
                if (self) self->BuyNow(auctionGUID, callback);
            };
            // Same order as for a bid: policy first, then the manager's handle, then callback and
            // answer code.
            if (!HandleRequestStatus(status, again, {}) || !self) return;
            if (callback) callback();
            HandleResponseCode(code, BUY_NOW_FAILED_LOG);
        });
}

void GenericRequestManager::HandleResponseCode(Code code, const char* logPrefix) {
    if (code == Code::SUCCESS) return;
    // Logged before the popup manager is looked up, so the refusal leaves its line even when no
    // popup can be shown.
    framework::core::debug::DebugWrapper::Log(logPrefix + network::core::enums::EnumExtensions::MemberName(code));
    const auto popups = Popups("the market's refusal");
    if (!popups) return;
    switch (code) {
        case Code::FAIL_AUCTION_ENDED:
            popups->OpenErrorPopup(AUCTION_ENDED_HEADER, AUCTION_ENDED_DESCRIPTION);
            break;
        case Code::FAIL_BID_INDEX_MISMATCH:
            popups->OpenErrorPopup(AUCTION_OUTBID_HEADER, AUCTION_OUTBID_DESCRIPTION);
            break;
        // Also takes NONE, so an answer without a definite result is shown as an error.
        default:
            popups->OpenDefaultErrorPopup();
            break;
    }
}

}  // namespace game::shell::generic_requests
