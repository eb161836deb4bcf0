#pragma once
// PlayerTransferAuctionData: one cached auction, keyed by the auction id,
// kept in TransferManager::Auctions() for the life of the process whatever
// brought it (a search, a group fill, a bid or buy-now answer, a push, a load
// by id). Logout clears its record, not the entry.
//
// - Fetch: GetPlayerAuction for the ids through the alias step; one comm
//   shared by every auction.
// - Validity: no expiry of its own; a configured "PlayerTransferAuctionData"
//   expiry applies.
// - Store hook: a record that turns finished (the held one running, the new
//   one finished) clears the squads of the seller and of the latest bidder
//   and the player's record; nothing is fetched. A first record stored
//   finished, or a finished one stored again, clears nothing. A record
//   without its player snapshot skips the seller and the player.
//   Lock order, the contract of the hook: it runs under the auction entry's
//   lock and then takes, one after another and briefly, the team map (looked
//   up, never created), that team's player group (cleared), seller then
//   latest bidder, the player map (looked up) and the player entry
//   (cleared). It waits for nothing, fetches nothing and takes no other lock
//   (no callback queue, event or assigned-training list). Today all of these
//   are the one re-entrant cache lock.
// - PlaceBid and BuyNow store the answered auction only with SUCCESS, through
//   the store guard and the timestamp rule, filed through the map so that
//   the groups bound to it see the answer; the caller gets the call's status
//   and the server's code either way (NONE without an answer). The client
//   checks no amount, balance, ownership or bid index.
//
// The two groups list a club's auctions: those it listed (the snapshot's
// Owner is the club) and those it bid on (a bid's UserId is the club). Both
// ignore Finished, so a finished auction stays listed. The club record makes
// both for its club.
//
// The class name stays "PlayerTransferAuctionData": the configured data
// expirations look records up by it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/transfer/containers/transfer_player_data_container.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/cache/owner_group/owner_group.h"
#include "network/core/enums/club.h"
#include "network/core/status/request_status.h"
#include "network/messages/club/transfer.h"
#include "platform/async/task.h"

namespace client_data::club {

using network::core::status::RequestStatus;
using platform::async::Task;
using PlayerTransferAuctionResponse = ::Message::Services::Club::PlayerTransferAuctionResponse;
using PlayerTransferBidResponse = ::Message::Services::Club::PlayerTransferBidResponse;
using TransferAuctionType = ::Enum::Services::Club::TransferAuctionType;
using TransferBidAuctionResponseCode = ::Enum::Services::Club::TransferBidAuctionResponseCode;
using transfer::TransferAuctionConfigs;
using transfer::TransferPlayerDataContainer;

class PlayerTransferAuctionData final
    : public network::cache::dynamic_data::DynamicDataId<PlayerTransferAuctionResponse> {
    using Base = network::cache::dynamic_data::DynamicDataId<PlayerTransferAuctionResponse>;

public:
    template <class T>
    using Read = Task<std::pair<RequestStatus, T>>;
    using BidAnswer = std::pair<RequestStatus, TransferBidAuctionResponseCode>;
    using Bid = std::shared_ptr<PlayerTransferBidResponse>;

    PlayerTransferAuctionData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier,
                              bool requestImmediately = false);

    // For the signed-in team (FAIL, NONE while nobody is signed in). Reads
    // the auction first; a failed read sends nothing: (its status, NONE).
    Task<BidAnswer> PlaceBid(std::uint32_t expectedBidIndex, std::uint32_t bidAmount);
    // For the signed-in team, without reading the auction first. On SUCCESS
    // it also reloads the user's squad and the bought player's record.
    Task<BidAnswer> BuyNow();

    // The screen record, shown as far as the viewer's own transfer facility
    // allows: 403 while it is locked (or absent); the default record with any
    // failing status.
    Read<TransferPlayerDataContainer> GetPlayerTransferAuctionDataContainerAsync(TransferAuctionConfigs config);
    // One entry after another; the first failure answers its status and an
    // empty list, and the later entries are never asked.
    static Read<std::vector<TransferPlayerDataContainer>> GetManyPlayerTransferAuctionDataContainersAsync(
        TransferAuctionConfigs config, std::vector<std::shared_ptr<PlayerTransferAuctionData>> entries);

    // The record's values, after a read that may load it; with a failing
    // read or without a record: false, BID, none, null.
    Read<bool> GetFinishedAsync();
    Read<TransferAuctionType> GetTypeAsync();
    Read<std::optional<std::string>> GetPlayerIdentifierAsync();
    // The newest bid (element 0 of the history); null for none.
    Read<Bid> GetLatestBidAsync();
    // The newest bid of team `userId` (exact text); null for none.
    Read<Bid> GetLatestBidByUserAsync(std::string userId);

protected:
    std::shared_ptr<PlayerTransferAuctionResponse> OnCacheResponse(
        const std::shared_ptr<PlayerTransferAuctionResponse>& oldResponse,
        const std::shared_ptr<PlayerTransferAuctionResponse>& newResponse) override;
    GetResponseByRequestData DefaultComm() const override;

private:
    struct Bodies;
    friend struct Bodies;

    std::shared_ptr<PlayerTransferAuctionData> Self();
};

using AuctionGroupBase =
    network::cache::owner_group::DynamicDataOwnerGroup<PlayerTransferAuctionData, PlayerTransferAuctionResponse>;

// The auctions club `ownerId` listed.
class OwnerPlayerTransferAuctionData final : public AuctionGroupBase {
public:
    OwnerPlayerTransferAuctionData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> ownerId);

protected:
    bool DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) override;
};

// The auctions club `ownerId` bid on.
class BidderPlayerTransferAuctionData final : public AuctionGroupBase {
public:
    BidderPlayerTransferAuctionData(const network::cache::entry::EntryConstruction& c,
                                    std::optional<std::string> ownerId);

protected:
    bool DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) override;
};

}  // namespace client_data::club

KLD_CACHE_ID_DATA(extern, ::client_data::club::PlayerTransferAuctionResponse);
KLD_CACHE_OWNER_GROUP(extern, ::client_data::club::PlayerTransferAuctionData, ::client_data::club::PlayerTransferAuctionResponse);
