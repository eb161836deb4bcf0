#pragma once
// TransferManager: the process-wide maps of the transfer market, each made
// once on first use with the map's default creator and kept for the process.
// Every transfer record the client holds lives in one of them, whatever
// brought it; a map offers each stored record to the groups bound to it.

#include <cstdint>
#include <memory>

#include "client_data/club/player_transfer_auction_data.h"
#include "client_data/club/recommended_transfer_players_data.h"
#include "client_data/club/scout_data.h"
#include "client_data/transfer/loans/player_loan_data.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/cache/owner_group/cache_instances.h"

namespace client_data::club {

class TransferManager {
public:
    using AuctionMap = network::cache::map::DynamicDataMap<PlayerTransferAuctionData, PlayerTransferAuctionResponse>;
    // The extra argument of GetOrCreate is the limit.
    using RecommendedAuctionMap =
        network::cache::map::DynamicDataMap<RecommendedTransferPlayersData, AuctionGroupBase::OwnerResponse, std::uint32_t>;
    using ScoutMap = network::cache::map::DynamicDataMap<ScoutData, PlayerScoutResponse>;
    using ScoutResultMap = network::cache::map::DynamicDataMap<ScoutResultData, ScoutablePlayerResponse>;
    using SignedScoutResultMap = network::cache::map::DynamicDataMap<SignedScoutResultData, SignedScoutResultResponse>;

    TransferManager() = delete;

    // Keyed by auction id.
    static const std::shared_ptr<AuctionMap>& Auctions();
    // Keyed by owner team id.
    static const std::shared_ptr<RecommendedAuctionMap>& RecommendedAuctions();
    // Keyed by scout id.
    static const std::shared_ptr<ScoutMap>& Scouts();
    // Keyed by the scouted player's id.
    static const std::shared_ptr<ScoutResultMap>& ScoutResults();
    // Keyed by signed result id.
    static const std::shared_ptr<SignedScoutResultMap>& SignedScoutResults();
    // Keyed by loan id; the loan library's map (the team records need it below this one).
    static const std::shared_ptr<transfer::loans::PlayerLoanMap>& PlayerLoans();
};

}  // namespace client_data::club

KLD_CACHE_ID_MAP(extern, ::client_data::club::PlayerTransferAuctionData, ::client_data::club::PlayerTransferAuctionResponse);
KLD_CACHE_ID_MAP(extern, ::client_data::club::ScoutData, ::client_data::club::PlayerScoutResponse);
KLD_CACHE_ID_MAP(extern, ::client_data::club::ScoutResultData, ::client_data::club::ScoutablePlayerResponse);
KLD_CACHE_ID_MAP(extern, ::client_data::club::SignedScoutResultData, ::client_data::club::SignedScoutResultResponse);
KLD_CACHE_ID_MAP(extern, ::client_data::club::RecommendedTransferPlayersData, ::client_data::club::AuctionGroupBase::OwnerResponse, std::uint32_t);
