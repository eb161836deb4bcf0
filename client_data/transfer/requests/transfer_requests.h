#pragma once
// TransferRequests: the transfer and scouting face of the data layer towards
// the screens. Static requests that answer once, on the main thread, with a
// status first; each runs its body as a tracked task under its own name after
// the documents it needs (a failed fetch answers that failure and runs no
// body). An error in a body (nobody signed in where the user's club or team
// is read, an absent document section) answers FAIL with default results.
// The class keeps no state of its own.
//
// Default results: null lists and records, empty records, 0, NONE, OPEN.
//
// Refusals of a listing, bid, buy-now or loan offer by the club service
// come as a code with the call's success status; only SUCCESS means
// accepted. The client checks no price, duration, balance, limit or
// eligibility before these calls or a loan signing, except that a bid
// amount the message cannot carry is refused with 400.
//
// Stores after a logout: the listing, a sent scout, a finished scout, a
// loan offer and a signing store nothing once a logout's clearing pass began
// since the body started; they still answer the call's status and code (or
// state), with an empty record, and raise no event.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/club/player_transfer_auction_data.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/transfer/loans/player_loan_data.h"
#include "client_data/transfer/containers/scout_data_container.h"
#include "client_data/transfer/containers/transfer_player_data_container.h"
#include "client_data/values/vkd_range.h"
#include "network/core/enums/club.h"
#include "network/core/enums/player.h"
#include "network/core/status/request_status.h"
#include "network/messages/club/transfer.h"
#include "platform/async/task.h"

namespace client_data::transfer {

class TransferRequests {
public:
    using RequestStatus = network::core::status::RequestStatus;
    template <class T>
    using Callback = std::function<void(RequestStatus, T)>;
    template <class T>
    using Read = platform::async::Task<std::pair<RequestStatus, T>>;
    using MarketResult = std::shared_ptr<const TransferMarketDataContainer>;
    // Status, current page (page index + 1), total pages, the result.
    using PagedMarketCallback = std::function<void(RequestStatus, std::int32_t, std::int32_t, MarketResult)>;
    using AuctionGroup = club::AuctionGroupBase;
    using AuctionEntry = std::shared_ptr<club::PlayerTransferAuctionData>;
    using AuctionRecords = std::vector<std::shared_ptr<PlayerTransferAuctionResponse>>;
    using TransferCreateAuctionResponseCode = ::Enum::Services::Club::TransferCreateAuctionResponseCode;
    using TransferBidAuctionResponseCode = ::Enum::Services::Club::TransferBidAuctionResponseCode;
    using CreateAuctionCallback =
        std::function<void(RequestStatus, TransferCreateAuctionResponseCode, TransferPlayerDataContainer)>;
    using HoursOptions = std::vector<std::int64_t>;
    using ScoutList = std::shared_ptr<const std::vector<ScoutDataContainer>>;
    using ScoutRegionList = std::shared_ptr<const std::vector<ScoutRegionDataContainer>>;
    using PlayerRole = ::Enum::Services::Player::Role;
    using SidedPositions = std::vector<SidedPlayingPosition>;
    using TransferLoanState = loans::TransferLoanState;

    TransferRequests() = delete;

    // ---- the market ----

    // One page of the market for the current filter, and the auctions
    // recommended for `ownerGUID`. That team's own transfer facility must be
    // unlocked (else 400, nothing sent); the records are shown as the
    // viewer's facility allows (403 while it is locked).
    static void RequestSearchTransferMarket(std::string ownerGUID, Callback<MarketResult> callback);
    // The same; on delivery, on the main thread, the filter's page numbers
    // as they are then are added, on failures too.
    static void RequestSearchTransferMarket(std::string ownerGUID, PagedMarketCallback callback);
    static void RequestSearchMyTransferMarket(PagedMarketCallback callback);

    // The group's auctions: a failed group read answers its code and a null
    // list, a failed build its code and an empty list.
    static void RequestGetOwnedAuctions(std::shared_ptr<AuctionGroup> group, Callback<TransferPlayerList> callback);
    static void RequestGetAuctionsByOwner(std::string ownerGUID, Callback<TransferPlayerList> callback);
    static void RequestGetMyAuctionsByOwner(Callback<TransferPlayerList> callback);
    // As RequestGetOwnedAuctions, answering a copy; `ownerGUID` is not read.
    static void RequestGetAuctionBids(std::string ownerGUID, std::shared_ptr<AuctionGroup> group,
                                      Callback<TransferPlayerList> callback);
    static void RequestGetAuctionsByBidder(std::string bidderGUID, Callback<TransferPlayerList> callback);
    static void RequestGetMyAuctionsByBidder(Callback<TransferPlayerList> callback);

    // An empty id answers 400 without touching the cache.
    static void RequestGetAuction(std::string auctionGUID, Callback<TransferPlayerDataContainer> callback);
    // The player's auction when he is listed, else the user's scout result of
    // him; NotFound and an empty record for anyone else.
    static void RequestGetTransferPlayerData(std::string playerGUID, Callback<TransferPlayerDataContainer> callback);

    static void RequestCreatePlayerAuction(std::string playerGUID, TransferAuctionType type, std::uint32_t startingPrice,
                                           std::uint32_t durationHours, CreateAuctionCallback callback);
    static void RequestCanListPlayer(std::string playerGUID, Callback<bool> callback);
    // An amount below 0 or above the unsigned 32-bit maximum answers 400
    // with NONE and sends nothing.
    static void RequestPlaceAuctionBid(std::string auctionGUID, std::uint32_t expectedBidIndex, std::int64_t bidAmount,
                                       Callback<TransferBidAuctionResponseCode> callback);
    static void RequestAuctionBuyNow(std::string auctionGUID, Callback<TransferBidAuctionResponseCode> callback);

    // The candidates 8, 16, 24 and 48 hours within the configured durations.
    static void RequestGetTransferHoursOptions(Callback<HoursOptions> callback);
    // The configured durations in whole days, the lower end at least 1.
    static void RequestGetTransferDaysRange(Callback<values::VKDRange> callback);
    static void RequestGetConfigDefaultTransferContractLength(Callback<std::int32_t> callback);

    // ---- the members the market requests share ----

    static Read<TransferPlayerList> GetOwnedAuctions(TransferAuctionConfigs config, std::shared_ptr<AuctionGroup> group);
    // Stores the records (in order), then the entry form over them.
    static Read<TransferPlayerList> GetAuction(TransferAuctionConfigs config, AuctionRecords auctions);
    // The player entries stored under the auctions' own ids are cleared,
    // except those of the user's squad (all when the squad cannot be read).
    static Read<TransferPlayerList> GetAuction(TransferAuctionConfigs config, std::vector<AuctionEntry> auctions);

    // Sorts in place by the key, descending unless `ascending`; not stable.
    template <class TObject, class KeySelector>
    static void SortArray(std::vector<TObject>& objectsToSort, KeySelector keySelector, bool ascending) {
        std::sort(objectsToSort.begin(), objectsToSort.end(), [&](const TObject& a, const TObject& b) {
            return ascending ? keySelector(a) < keySelector(b) : keySelector(b) < keySelector(a);
        });
    }

    // ---- scouting ----

    static void RequestGetMaxActiveScouts(Callback<std::int32_t> callback);
    // One record per configured level (its position the level) for the
    // user's team's nationality, with the nationality read's status; a
    // level without a region for it answers FAIL.
    static void RequestGetScoutingRegions(Callback<ScoutRegionList> callback);
    // The user's scouts, built in parallel; the list read's and the builds'
    // statuses combined.
    static void RequestGetActiveScouts(Callback<ScoutList> callback);
    // NotFound for an id not among them (also when the list cannot be read).
    static void RequestGetActiveScout(std::string scoutGUID, Callback<ScoutDataContainer> callback);
    // Sends a scout for `playingPosition`, or for every sided position of
    // `role` when it is DEFAULT, over the first region of `regionLevel` that
    // holds the user's team's nationality (none: FAIL). 401 signed out,
    // before any task.
    static void RequestSendScout(PlayerRole role, SidedPlayingPosition playingPosition, NationalityRegionLevel regionLevel,
                                 Callback<ScoutDataContainer> callback);
    // Sends exactly these positions and region.
    static void RequestSendScout(SidedPositions playingPositions, std::shared_ptr<NationalityRegionSettings> region,
                                 Callback<ScoutDataContainer> callback);
    static void RequestFinishScout(std::string scoutGUID, Callback<ScoutDataContainer> callback);
    // 400 while it runs; success with a zeroed record; NoEffect (nobody
    // found) with the not-found record; a service failure with its code.
    static void RequestClaimFinishedScout(std::string scoutGUID, Callback<ScoutDataContainer> callback);
    // Claims one after another; answers the not-found records. The first
    // failure ends it with no list; the claims made before it stay.
    static void RequestClaimAllFinishedScouts(Callback<ScoutList> callback);
    // The players reserved for the club, in list order; 400 for an empty id.
    static void RequestGetScoutResults(std::string ownerGUID, Callback<TransferPlayerList> callback);
    static void RequestGetMyScoutResults(Callback<TransferPlayerList> callback);
    // On success the callback is queued, then OnPlayerTransferAuctionChange
    // is raised with an empty list.
    static void RequestSignScoutedPlayer(std::string guid, Callback<player::containers::PlayerDataContainer> callback);
    // The latest signing of the player among the club's signings (HttpOK;
    // of two at the same time the first listed); NotFound and an empty
    // record without one.
    static void RequestGetSignedScoutResultData(std::string ownerGUID, std::string playerGUID,
                                                Callback<TransferPlayerDataContainer> callback);
    static void RequestGetMySignedScoutResultData(std::string playerGUID, Callback<TransferPlayerDataContainer> callback);

    // ---- loans ----

    // Offers one of the user's players on loan in the chat of the user's
    // social group. 401 signed out, before any task; 704 in no group or
    // without a chat, nothing sent. A refusal comes with the call's success
    // status and the server's code and changes no cache. On SUCCESS the
    // player and his owner's cached squad load again, the loan is stored
    // (joining its lender's loans) and OnChatChanged is raised.
    static void RequestOfferPlayerLoan(std::string playerGUID, Callback<TransferCreateAuctionResponseCode> callback);
    // PlayerLoanDataExtensions::SignLoan for the signed-in team, its pair as
    // it is; 401 signed out, before any task.
    static void RequestSignPlayerLoan(std::string loanGUID, Callback<TransferLoanState> callback);
    // The configured maxima, saturated at the int maximum.
    static void RequestGetMaxIncomingLoans(Callback<std::int32_t> callback);
    static void RequestGetMaxOutgoingLoans(Callback<std::int32_t> callback);
    // The user's players on LOAN contracts / the user's loans OPEN or
    // SIGNED. The group and then each record are read in turn; the first
    // failing read answers its status. Signed out, FAIL.
    static void RequestGetCurrentIncomingLoans(Callback<std::int32_t> callback);
    static void RequestGetCurrentOutgoingLoans(Callback<std::int32_t> callback);
};

}  // namespace client_data::transfer
