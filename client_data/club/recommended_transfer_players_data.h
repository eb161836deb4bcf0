#pragma once
// RecommendedTransferPlayersData: the auctions recommended for one team,
// players for the places where its automatic line-up is weakest. One entry
// per team in TransferManager::RecommendedAuctions(), made with the limit
// in force then (a zero limit is refused), bound to the auction map.
//
// - Fill: the filter built from the squad (the line-up runs on shallow
//   copies, never on cached records), one filter search of the club service
//   through the alias step; the answered auctions go to the auction map.
// - Merge: a new answer comes first, the auctions listed before follow
//   unless the new answer names them. An auction whose held record is
//   finished, or that left the auction map, is not merged back, so a drop
//   is never undone by the next store.
// - Membership: only what a fill answered; a listed auction stored finished
//   leaves; the map's offers never add one.
// - Validity: fewer than the limit, never valid (fetched again on each
//   read); else until the moment fewer than the limit of the listed
//   auctions still run, on the server clock; 10 seconds after an unreadable
//   auction.
// - GetItemsAsync: at most the limit of running auctions, in list order.
//
// The class name stays "RecommendedTransferPlayersData": the configured data
// expirations look records up by it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/club/player_transfer_auction_data.h"
#include "network/config/club/club_document.h"
#include "network/core/enums/player.h"
#include "network/messages/club/transfer.h"

namespace client_data::club {

using TransferFilterRequest = ::Message::Services::Club::TransferFilterRequest;
using SidedPlayingPosition = ::Enum::Services::Player::SidedPlayingPosition;

class RecommendedTransferPlayersData final : public AuctionGroupBase {
public:
    using FilterResult = std::pair<RequestStatus, std::shared_ptr<TransferFilterRequest>>;
    using AuctionsRequest = network::core::requests::RequestMany<std::shared_ptr<PlayerTransferAuctionResponse>>;

    // A zero limit raises ArgumentError.
    RecommendedTransferPlayersData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> ownerId,
                                   std::uint32_t limit);

    std::uint32_t Limit() const noexcept { return limit_; }

    // At most Limit running auctions; a failed finished-check answers its
    // status and no list.
    Task<ItemsResult> GetItemsAsync(bool safe, bool getBulk) override;

    // The search for team `owner`'s weakest line-up places. Nobody placed: FAIL.
    static Task<FilterResult> CreateFilterAsync(std::string owner);
    static std::shared_ptr<TransferFilterRequest> CreateFilter(const std::shared_ptr<const ::Config::ClubConfig>& config,
                                                               std::int32_t skill,
                                                               std::vector<SidedPlayingPosition> playingPositions);
    // Unsent; its send builds the filter and searches.
    static std::shared_ptr<AuctionsRequest> CreateGetRequest(std::string owner);

protected:
    OwnerResponsePtr OnCacheResponse(const OwnerResponsePtr& oldResponse, const OwnerResponsePtr& newResponse) override;
    Task<ConditionData> CreateUpdatedConditionData(OwnerResponsePtr response) override;
    bool DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) override;

private:
    struct Bodies;
    friend struct Bodies;

    std::shared_ptr<RecommendedTransferPlayersData> Self();

    const std::uint32_t limit_;
};

}  // namespace client_data::club
