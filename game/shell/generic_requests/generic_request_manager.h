#pragma once
// GenericRequestManager: requests that many screens send the same way, as a
// SceneSingleton of the base scene's managers: the signed-in team's jersey
// and emblem, signing a loaned player, and the confirmation and sending of a
// bid or a buy-now on a transfer auction.
//
// Every answer reaches the caller on the main thread and only while the
// manager lives; the central status policy runs in any case. A screen that
// may be gone by then keeps a checked handle in its callback.
//
// The auction forms confirm the coin price (GenericPopupDialogManager's
// currency confirmation, which spends up to 10 coins without asking), send
// the request and put its status through the policy's form with an instant
// cash exchange, which sends the same request again after an exchange. When
// the status passes, the callback runs, then the market's answer code:
// SUCCESS nothing more; an ended auction or a bid overtaken meanwhile gets
// its own error popup, any other code the default one, and each is logged
// ("Bid failed: " / "Buy now failed: " with the code's name).
//
// Main thread only, like every manager.

#include <cstdint>
#include <functional>
#include <string>

#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "client_data/transfer/containers/transfer_player_data_container.h"
#include "game/framework/core/singleton/scene_singleton.h"
#include "network/core/enums/club.h"

namespace game::shell::generic_requests {

class GenericRequestManager final
    : public framework::core::singleton::SceneSingleton<GenericRequestManager> {
public:
    using TeamJerseyDataContainer = client_data::team::containers::TeamJerseyDataContainer;
    using TeamEmblemDataContainer = client_data::team::containers::TeamEmblemDataContainer;
    using TransferPlayerDataContainer = client_data::transfer::TransferPlayerDataContainer;
    using TransferBidAuctionResponseCode = ::Enum::Services::Club::TransferBidAuctionResponseCode;

    static constexpr const char* PLACE_BID_TITLE = "transfer/place_bid";
    static constexpr const char* CONFIRM_BID_TEXT = "transfer/confirm_bid";
    static constexpr const char* BID_REFUND_TEXT = "transfer/bid_refund";
    static constexpr const char* BUY_NOW_TITLE = "transfer/express_buy";
    static constexpr const char* AUCTION_ENDED_HEADER = "transfer/auction_ended_header";
    static constexpr const char* AUCTION_ENDED_DESCRIPTION = "transfer/auction_ended_description";
    static constexpr const char* AUCTION_OUTBID_HEADER = "transfer/auction_outbid_header";
    static constexpr const char* AUCTION_OUTBID_DESCRIPTION = "transfer/auction_outbid_description";
    static constexpr const char* BID_FAILED_LOG = "Bid failed: ";
    static constexpr const char* BUY_NOW_FAILED_LOG = "Buy now failed: ";

    // The signed-in team's jersey, emblem, or both in one request group;
    // each calls back only when the policy accepts the status.
    void RequestGetTeamJersey(std::function<void(TeamJerseyDataContainer)> callback);
    void RequestGetTeamEmblem(std::function<void(TeamEmblemDataContainer)> callback);
    void RequestGetTeamJerseyAndEmblem(
        std::function<void(TeamJerseyDataContainer, TeamEmblemDataContainer)> callback);
    // Signs the loan; only the policy hears of the answer.
    void RequestSignPlayerLoan(std::string loanGUID);

    // Bids the cash price of option `bidIndex` of the auction's next-bid
    // options, at the auction's next bid index, for its next-bid coin
    // price. An index outside the options opens nothing (a WARNING).
    void OpenAuctionBidPopup(const TransferPlayerDataContainer& auction, std::int32_t bidIndex,
                             std::function<void()> callback);
    // Buys the auction at once for its buy-now coin price.
    void OpenAuctionBuyNowPopup(const TransferPlayerDataContainer& auction, std::function<void()> callback);

protected:
    void Initiated() override {}

private:
    void PlaceAuctionBid(std::string auctionGUID, std::uint32_t bidIndex, std::int64_t cashPrice,
                         std::function<void()> callback);
    void BuyNow(std::string auctionGUID, std::function<void()> callback);
    // The code's log line and error popup; nothing for SUCCESS.
    static void HandleResponseCode(TransferBidAuctionResponseCode code, const char* logPrefix);
};

}  // namespace game::shell::generic_requests
