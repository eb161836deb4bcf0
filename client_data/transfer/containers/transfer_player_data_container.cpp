/*
 * Turns server responses for auctions, bids and scouted players into read-only values for the
 * client, filling in prices and fees from the club, league and facility config. The outer
 * constructors take an auction or a scout result, record which kind it is, and reduce both to one
 * end time and one price. For an auction, the inner part also builds the bid list and works out
 * the cost of the next bid. Bid order matters throughout: the front entry is taken as the current
 * highest bid, both for the price and for the queries about bidders.
 */
#include "client_data/transfer/containers/transfer_player_data_container.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/facilities/values/facility_config_values.h"
#include "common/extensions/saturating.h"
#include "network/config/club/transfer_values.h"
#include "network/config/league/league_extensions.h"
#include "network/core/time/server_time.h"
#include "network/messages/player/marketplace.h"
#include "platform/errors/errors.h"

namespace client_data::transfer {

namespace {

using player::containers::detail::Required;
using player::containers::detail::TextOf;
using common::extensions::SaturateCast;
using common::extensions::TruncateSaturate;

// Each step down the config passes through Required with its own path, so a gap is reported at the
// level where it occurs. The result refers into the club document and must not outlive it.
const ::Config::TransferAuctionValues& AuctionValues(const ClubDocument& club) {
    return Required(Required(Required(club, "ClubConfig").TransferFacility, "ClubConfig.TransferFacility").Auction,
                    "ClubConfig.TransferFacility.Auction");
}

// The fee of the bid numbered `bidNumber` (from 1): one increase per bid,
// exact in 64 bits and held at the maximum beyond.
std::int64_t CoinFee(std::uint32_t increase, std::uint64_t bidNumber) noexcept {
    constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // Dividing the limit instead of multiplying first detects overflow before it can wrap. The
    // zero test must come first, because it keeps the division from dividing by zero; a zero
    // increase then yields a fee of 0.
    if (increase != 0 && bidNumber > max / increase) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(std::uint64_t{increase} * bidNumber);
}

// The static list lives until program exit, so callers may hold a reference to it. UserLastBid
// needs that to choose between two lists without copying either.
const std::vector<BidDataContainer>& NoBids() {
    static const std::vector<BidDataContainer> none;
    return none;
}

}  // namespace

// ---- bid ----

BidDataContainer::BidDataContainer(const ClubConfigs& config, const PlayerTransferBidResponse& response)
    : guid_(TextOf(response.Identifier)),
      auctionGuid_(TextOf(response.Owner)),
      userId_(TextOf(response.UserId)),
      time_(network::core::time::ServerTime::ToLocalUtc(response.Time)),
      bidIndex_(response.BidIndex),
      bidCashAmount_(response.BidAmount),
      bidCoinAmount_(CoinFee(AuctionValues(config.Value1()).BidIncreaseCoinCost, std::uint64_t{response.BidIndex} + 1)),
      isBuyNow_(response.IsBuyNow) {}

// Keeps the order of the responses, which later code depends on. A null array counts as no bids,
// while each entry inside an array has to be present.
std::vector<BidDataContainer> BidDataContainer::CreateMany(
    const ClubConfigs& config, const common::reflection::Array<std::shared_ptr<PlayerTransferBidResponse>>& responses) {
    std::vector<BidDataContainer> bids;
    if (!responses) return bids;
    bids.reserve(responses->size());
    for (const auto& response : *responses) bids.emplace_back(config, Required(response, "response.BidHistory"));
    return bids;
}

// ---- auction part ----

TransferPlayerDataContainer::AuctionDataContainer::AuctionDataContainer(const AuctionConfigs& config,
                                                                        const PlayerTransferAuctionResponse& response,
                                                                        std::uint32_t facilityLevel) {
    const auto& player = Required(response.Player, "response.Player");
    const ::Config::TransferAuctionValues& auction = AuctionValues(config.Value2());

    startingPrice_ = response.StartingPrice;
    // The user's identifier is captured once here, so the ownership and bidder queries answer for
    // the user known at construction.
    userGuid_ = callbacks::MyIdentifier::Value();
    guid_ = response.Identifier;
    ownerGuid_ = TextOf(player.Owner);
    type_ = response.Type;
    finished_ = response.Finished;
    creationTime_ = response.CreationTime;
    endTimeExtensions_ = response.EndTimeExtensions;
    // The list is const behind a shared pointer, so copies of this container and callers of
    // BidHistory share one list that none of them changes through it.
    bidHistory_ = std::make_shared<const std::vector<BidDataContainer>>(
        BidDataContainer::CreateMany(ClubConfigs(config.Value2()), response.BidHistory));

    // Levels count from 1 and the lookup from 0, so level 3 reads index 2. Widening to signed 64
    // bits before subtracting makes level 0 give -1 rather than wrap to a huge unsigned number.
    const double buyNowCost = facilities::GetFacilityConfigValue(
                                  config, facilities::FacilityConfigValue::TRANSFER_BUY_NOW_COIN_COST,
                                  SaturateCast<std::int32_t>(std::int64_t{facilityLevel} - 1))
                                  .Value();
    // Rounds to a whole number before converting, so a computed 99.9999 becomes 100 and not 99.
    buyNowCoinPrice_ = TruncateSaturate<std::int64_t>(std::nearbyint(buyNowCost));

    const bool hasBid = !bidHistory_->empty();
    // The first bid builds on the starting price, and later ones on the front bid. The choice of
    // increase options below follows the same test, so base and options must change together.
    const double base = hasBid ? static_cast<double>(bidHistory_->front().BidCashAmount()) : static_cast<double>(startingPrice_);
    const auto& increases = hasBid ? Required(auction.BidIncreaseCashPercentOptions, "Auction.BidIncreaseCashPercentOptions")
                                   : Required(auction.StartIncreaseCashPercentOptions, "Auction.StartIncreaseCashPercentOptions");
    // The next bid's number is the count so far plus one: with two bids and an increase of 5, the
    // fee is 15. This matches the fee BidDataContainer computes from a bid index of 2.
    nextBidCoinPrice_ = CoinFee(auction.BidIncreaseCoinCost, std::uint64_t{bidHistory_->size()} + 1);
    auto options = std::make_shared<std::vector<BidOption>>();
    options->reserve(increases.size());
    // Increases are fractions, not whole percents: 0.25 on a base of 15 gives 18.75. Unlike the
    // buy-now price, the result is cut down, here to 18.
    for (const double increase : increases) options->emplace_back(TruncateSaturate<std::int64_t>((1 + increase) * base), increase);
    nextBidCashPrices_ = std::move(options);
}

// Substitutes an empty list when none was built, as in the default auction part of a scout result,
// so callers can dereference the result without a null check.
BidList TransferPlayerDataContainer::AuctionDataContainer::BidHistory() const {
    return bidHistory_ ? bidHistory_ : std::make_shared<const std::vector<BidDataContainer>>();
}

// Indexes start at 0, so the count of bids is also the next free index.
std::uint32_t TransferPlayerDataContainer::AuctionDataContainer::NextBidIndex() const {
    return bidHistory_ ? SaturateCast<std::uint32_t>(bidHistory_->size()) : 0;
}

bool TransferPlayerDataContainer::AuctionDataContainer::HasBidder() const { return bidHistory_ && !bidHistory_->empty(); }

// Without bids this returns a default container; call HasBidder first to tell that apart from a
// real bid.
BidDataContainer TransferPlayerDataContainer::AuctionDataContainer::HighestBidder() const {
    return HasBidder() ? bidHistory_->front() : BidDataContainer();
}

bool TransferPlayerDataContainer::AuctionDataContainer::IsUserHighestBidder() const {
    return userGuid_.has_value() && HighestBidder().UserId() == *userGuid_;
}

bool TransferPlayerDataContainer::AuctionDataContainer::IsUserAuction() const {
    return userGuid_.has_value() && ownerGuid_ == *userGuid_;
}

// Searches from the front and stops at the first match, so with several bids by the user, the one
// nearest the front wins. An unknown user or no match gives a default container.
BidDataContainer TransferPlayerDataContainer::AuctionDataContainer::UserLastBid() const {
    if (!userGuid_) return {};
    const std::vector<BidDataContainer>& bids = bidHistory_ ? *bidHistory_ : NoBids();
    const auto found =
        std::find_if(bids.begin(), bids.end(), [this](const BidDataContainer& bid) { return bid.UserId() == *userGuid_; });
    return found == bids.end() ? BidDataContainer() : *found;
}

// ---- scout part ----

TransferPlayerDataContainer::ScoutDataContainer::ScoutDataContainer(const LeagueConfigs& config,
                                                                    const ScoutablePlayerResponse& response) {
    const auto& reservation = Required(response.Reservation, "response.Reservation");
    const ::Config::LeagueConfig& league = Required(config.Value1(), "LeagueConfig");
    // The rule holds the divisor at 1 or more.
    contractDurationSeasons_ = reservation.ContractDurationDays / ::Config::LeagueExtensions::SeasonIntervalRounds(league.Seasons);
}

// ---- player on offer ----

TransferPlayerDataContainer::TransferPlayerDataContainer(const TransferAuctionConfigs& config,
                                                         const PlayerTransferAuctionResponse& response,
                                                         std::uint32_t facilityLevel)
    : playerDetails_(TransferDetailsConfigs(config), Required(response.Player, "response.Player")),
      type_(TransferPlayerType::AUCTION),
      auction_(AuctionConfigs(config), response, facilityLevel),
      endTime_(response.EndTime),
      price_(response.BidHistory && !response.BidHistory->empty()
                 ? std::int64_t{Required(response.BidHistory->front(), "response.BidHistory").BidAmount}
                 : std::int64_t{response.StartingPrice}) {}

// For a signed scout result the signing time serves as the end time. The auction and scout parts
// keep their defaults.
TransferPlayerDataContainer::TransferPlayerDataContainer(const TransferDetailsConfigs& config,
                                                         const SignedScoutResultResponse& response)
    : playerDetails_(config, Required(response.PlayerSnapshot, "response.PlayerSnapshot")),
      type_(TransferPlayerType::SCOUT_RESULT),
      endTime_(response.SignTime),
      price_(response.Cost) {}

// The end time and price read Reservation directly, relying on the scout part having passed it
// through Required. Members initialise in declaration order, so scout_ has to stay declared before
// endTime_ and price_.
TransferPlayerDataContainer::TransferPlayerDataContainer(const LeagueConfigs& config,
                                                         const ScoutablePlayerResponse& scoutableResponse,
                                                         TransferPlayerDetailsDataContainer details)
    : playerDetails_(std::move(details)),
      type_(TransferPlayerType::SCOUT_RESULT),
      scout_(config, scoutableResponse),
      endTime_(scoutableResponse.Reservation->ReservationEndtime),
      price_(scoutableResponse.Reservation->ContractCostCoins) {}

// An auction can end early through its finished flag; otherwise only the clock decides. The
// comparison is strict, so at exactly the end time the offer is still open.
bool TransferPlayerDataContainer::HasEnded() const {
    if (type_ == TransferPlayerType::AUCTION && auction_.Finished()) return true;
    return endTime_ < network::core::time::ServerTime::UtcNow();
}

}  // namespace client_data::transfer
