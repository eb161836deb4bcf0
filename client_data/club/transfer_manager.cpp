/*
 * Each accessor except the loan one hands out a reference to a single shared map, built on the
 * first call; the language initialises a local static once even when several threads arrive
 * together. The loan accessor owns nothing and forwards to the loan library's map. The macro lines
 * at the end repeat the type arguments of the header's extern lines with the first argument left
 * empty, so the two lists have to change together.
 */
#include "client_data/club/transfer_manager.h"

namespace client_data::club {

const std::shared_ptr<TransferManager::AuctionMap>& TransferManager::Auctions() {
    // Never destroyed: entries and groups refer to the map for the life of the process.
    static const auto* const auctions = new std::shared_ptr<AuctionMap>(std::make_shared<AuctionMap>());
    // The reference is to the one shared pointer, which is const, so a caller can fill the map but
    // cannot put another in its place.
    return *auctions;
}

const std::shared_ptr<TransferManager::RecommendedAuctionMap>& TransferManager::RecommendedAuctions() {
    static const auto* const recommended =
        new std::shared_ptr<RecommendedAuctionMap>(std::make_shared<RecommendedAuctionMap>());
    return *recommended;
}

const std::shared_ptr<TransferManager::ScoutMap>& TransferManager::Scouts() {
    static const auto* const scouts = new std::shared_ptr<ScoutMap>(std::make_shared<ScoutMap>());
    return *scouts;
}

const std::shared_ptr<TransferManager::ScoutResultMap>& TransferManager::ScoutResults() {
    static const auto* const results = new std::shared_ptr<ScoutResultMap>(std::make_shared<ScoutResultMap>());
    return *results;
}

const std::shared_ptr<TransferManager::SignedScoutResultMap>& TransferManager::SignedScoutResults() {
    static const auto* const signings = new std::shared_ptr<SignedScoutResultMap>(std::make_shared<SignedScoutResultMap>());
    return *signings;
}

// No second map is made here, so loans stored through the library and through this accessor meet
// in the same place.
const std::shared_ptr<transfer::loans::PlayerLoanMap>& TransferManager::PlayerLoans() {
    return transfer::loans::PlayerLoans();
}

}  // namespace client_data::club

KLD_CACHE_ID_MAP(, ::client_data::club::PlayerTransferAuctionData, ::client_data::club::PlayerTransferAuctionResponse);
KLD_CACHE_ID_MAP(, ::client_data::club::ScoutData, ::client_data::club::PlayerScoutResponse);
KLD_CACHE_ID_MAP(, ::client_data::club::ScoutResultData, ::client_data::club::ScoutablePlayerResponse);
KLD_CACHE_ID_MAP(, ::client_data::club::SignedScoutResultData, ::client_data::club::SignedScoutResultResponse);
// The trailing integer type is the extra argument of RecommendedAuctionMap and has to match that
// alias.
KLD_CACHE_ID_MAP(, ::client_data::club::RecommendedTransferPlayersData, ::client_data::club::AuctionGroupBase::OwnerResponse, std::uint32_t);
