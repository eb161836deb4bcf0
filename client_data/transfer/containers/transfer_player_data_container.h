#pragma once
// The records the transfer, scouting, squad and reward screens get for a
// player on offer: an auction (with its bids, next-bid prices and fees) or a
// scout result, one bid, and the result of a market search. Built once from
// server records and documents; the lists are shared by copies and never
// change.
//
// Auction times stay on the server clock; bid times are moved to the device
// clock. An absent document, section or nested record that is read raises
// ArgumentNullError naming it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/transfer/containers/transfer_player_details_data_container.h"
#include "common/swizzle/swizzle.h"
#include "network/core/enums/club.h"
#include "network/core/enums/game_account.h"
#include "network/messages/club/transfer.h"
#include "network/messages/player/scouting.h"
#include "platform/time/date_time.h"

namespace client_data::transfer {

using PlayerTransferAuctionResponse = ::Message::Services::Club::PlayerTransferAuctionResponse;
using PlayerTransferBidResponse = ::Message::Services::Club::PlayerTransferBidResponse;
using SignedScoutResultResponse = ::Message::Services::Player::SignedScoutResultResponse;
using ScoutablePlayerResponse = ::Message::Services::Player::ScoutablePlayerResponse;
using TransferAuctionType = ::Enum::Services::Club::TransferAuctionType;
using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;
using ClubConfigs = common::swizzle::Swizzle<ClubDocument>;
using LeagueConfigs = common::swizzle::Swizzle<LeagueDocument>;
using AuctionConfigs = common::swizzle::Swizzle<TranslationMap, ClubDocument>;
using TransferAuctionConfigs = common::swizzle::Swizzle<TranslationMap, ClubDocument, LeagueDocument, PlayerDocument>;

class BidDataContainer {
public:
    // Every field empty or zero.
    BidDataContainer() = default;
    BidDataContainer(std::string guid, std::string auctionGuid, std::string userId, platform::time::DateTime time,
                     std::uint32_t bidIndex, std::int64_t bidCashAmount, std::uint32_t playerContractSeasons, bool isBuyNow)
        : guid_(std::move(guid)), auctionGuid_(std::move(auctionGuid)), userId_(std::move(userId)), time_(time),
          bidIndex_(bidIndex), bidCashAmount_(bidCashAmount), playerContractSeasons_(playerContractSeasons),
          isBuyNow_(isBuyNow) {}
    // The fee is BidIncreaseCoinCost x (BidIndex + 1), exact (held at the
    // 64-bit maximum); the time moves to the device clock.
    BidDataContainer(const ClubConfigs& config, const PlayerTransferBidResponse& response);

    // In the given order; an absent list gives an empty one.
    static std::vector<BidDataContainer> CreateMany(
        const ClubConfigs& config, const common::reflection::Array<std::shared_ptr<PlayerTransferBidResponse>>& responses);

    const std::string& GUID() const noexcept { return guid_; }
    const std::string& AuctionGUID() const noexcept { return auctionGuid_; }
    const std::string& UserId() const noexcept { return userId_; }
    // Device clock.
    platform::time::DateTime Time() const noexcept { return time_; }
    std::uint32_t BidIndex() const noexcept { return bidIndex_; }
    std::int64_t BidCashAmount() const noexcept { return bidCashAmount_; }
    std::int64_t BidCoinAmount() const noexcept { return bidCoinAmount_; }
    // 0 from a server record.
    std::uint32_t PlayerContractSeasons() const noexcept { return playerContractSeasons_; }
    bool IsBuyNow() const noexcept { return isBuyNow_; }

private:
    std::string guid_;
    std::string auctionGuid_;
    std::string userId_;
    platform::time::DateTime time_;
    std::uint32_t bidIndex_ = 0;
    std::int64_t bidCashAmount_ = 0;
    std::int64_t bidCoinAmount_ = 0;
    std::uint32_t playerContractSeasons_ = 0;
    bool isBuyNow_ = false;
};

using BidList = std::shared_ptr<const std::vector<BidDataContainer>>;

// At namespace level so that a screen parameter can name it without this header.
enum class TransferPlayerType : std::int32_t { AUCTION = 0, SCOUT_RESULT = 1 };

class TransferPlayerDataContainer {
public:
    using TransferPlayerType = transfer::TransferPlayerType;

    class AuctionDataContainer {
    public:
        class BidOption {
        public:
            BidOption() = default;
            BidOption(std::int64_t cashPrice, double increaseAmount) : cashPrice_(cashPrice), increaseAmount_(increaseAmount) {}

            std::int64_t CashPrice() const noexcept { return cashPrice_; }
            double IncreaseAmount() const noexcept { return increaseAmount_; }

        private:
            std::int64_t cashPrice_ = 0;
            double increaseAmount_ = 0;
        };
        using BidOptions = std::shared_ptr<const std::vector<BidOption>>;

        // The auction part of a scout result: every field empty.
        AuctionDataContainer() = default;
        // `facilityLevel` is the viewing user's transfer facility level, whose
        // buy-now cost is read (level 0 has no entry: IndexOutOfRangeError).
        // The viewing user is the one signed in now.
        AuctionDataContainer(const AuctionConfigs& config, const PlayerTransferAuctionResponse& response,
                             std::uint32_t facilityLevel);

        const std::optional<std::string>& GUID() const noexcept { return guid_; }
        const std::string& OwnerGUID() const noexcept { return ownerGuid_; }
        TransferAuctionType Type() const noexcept { return type_; }
        // The configured cost rounded half to even.
        std::int64_t BuyNowCoinPrice() const noexcept { return buyNowCoinPrice_; }
        // Server clock.
        platform::time::DateTime CreationTime() const noexcept { return creationTime_; }
        std::uint32_t EndTimeExtensions() const noexcept { return endTimeExtensions_; }
        // Null for a scout result.
        const BidOptions& NextBidCashPrices() const noexcept { return nextBidCashPrices_; }
        std::int64_t NextBidCoinPrice() const noexcept { return nextBidCoinPrice_; }
        bool Finished() const noexcept { return finished_; }

        // Latest first; a new empty list when the record has none.
        BidList BidHistory() const;
        std::uint32_t NextBidIndex() const;
        bool HasBidder() const;
        // The latest bid; an empty bid without one.
        BidDataContainer HighestBidder() const;
        bool IsUserHighestBidder() const;
        bool IsUserAuction() const;
        // The viewing user's latest bid; an empty bid without one.
        BidDataContainer UserLastBid() const;

    private:
        std::optional<std::string> guid_;
        std::string ownerGuid_;
        TransferAuctionType type_ = TransferAuctionType::BID;
        std::int64_t buyNowCoinPrice_ = 0;
        platform::time::DateTime creationTime_;
        std::uint32_t endTimeExtensions_ = 0;
        BidOptions nextBidCashPrices_;
        std::int64_t nextBidCoinPrice_ = 0;
        BidList bidHistory_;
        bool finished_ = false;
        std::int64_t startingPrice_ = 0;
        std::optional<std::string> userGuid_;
    };

    class ScoutDataContainer {
    public:
        ScoutDataContainer() = default;
        // Reservation.ContractDurationDays in whole seasons, rounded down.
        ScoutDataContainer(const LeagueConfigs& config, const ScoutablePlayerResponse& response);

        std::uint32_t ContractDurationSeasons() const noexcept { return contractDurationSeasons_; }

    private:
        std::uint32_t contractDurationSeasons_ = 0;
    };

    TransferPlayerDataContainer() = default;
    // An auction; EndTime as the server sent it.
    TransferPlayerDataContainer(const TransferAuctionConfigs& config, const PlayerTransferAuctionResponse& response,
                                std::uint32_t facilityLevel);
    // A player already signed: ends at the signing time, priced at its cost.
    TransferPlayerDataContainer(const TransferDetailsConfigs& config, const SignedScoutResultResponse& response);
    // A player reserved for the user: ends with the reservation, priced at
    // its contract cost.
    TransferPlayerDataContainer(const LeagueConfigs& config, const ScoutablePlayerResponse& scoutableResponse,
                                TransferPlayerDetailsDataContainer details);

    const TransferPlayerDetailsDataContainer& PlayerDetails() const noexcept { return playerDetails_; }
    TransferPlayerType Type() const noexcept { return type_; }
    const AuctionDataContainer& Auction() const noexcept { return auction_; }
    const ScoutDataContainer& Scout() const noexcept { return scout_; }
    // Server clock.
    platform::time::DateTime EndTime() const noexcept { return endTime_; }
    std::int64_t Price() const noexcept { return price_; }

    // Past EndTime on the device clock (read on every call), or a finished auction.
    bool HasEnded() const;
    GameCurrencyType CurrencyType() const noexcept {
        return type_ == TransferPlayerType::SCOUT_RESULT ? GameCurrencyType::COIN : GameCurrencyType::CASH;
    }

private:
    TransferPlayerDetailsDataContainer playerDetails_;
    TransferPlayerType type_ = TransferPlayerType::AUCTION;
    AuctionDataContainer auction_;
    ScoutDataContainer scout_;
    platform::time::DateTime endTime_;
    std::int64_t price_ = 0;
};

using TransferPlayerList = std::shared_ptr<const std::vector<TransferPlayerDataContainer>>;

// What a market search answers; held as a shared pointer.
class TransferMarketDataContainer {
public:
    // Note the order: the search's results first.
    TransferMarketDataContainer(TransferPlayerList filterResults, TransferPlayerList recommendedPlayers)
        : recommendedPlayers_(std::move(recommendedPlayers)), filterResults_(std::move(filterResults)) {}

    const TransferPlayerList& RecommendedPlayers() const noexcept { return recommendedPlayers_; }
    const TransferPlayerList& FilterResults() const noexcept { return filterResults_; }

private:
    TransferPlayerList recommendedPlayers_;
    TransferPlayerList filterResults_;
};

}  // namespace client_data::transfer
