/*
 * Builds the contract records by reading the configuration and the player's contract once, in the
 * constructors. The renewal and listing records each build a current-contract record first, so an
 * absent contract or document raises there before their own figures are worked out. Nothing is
 * recomputed later: days left, expiry and ownership stay as they stood at construction.
 */
#include "client_data/player/containers/contract_data_container.h"

#include <cmath>
#include <utility>

#include "client_data/callbacks/my_identifier.h"
#include "common/extensions/saturating.h"
#include "network/config/club/academy_values.h"
#include "network/config/club/transfer_values.h"
#include "network/config/league/league_extensions.h"
#include "network/config/values/curves.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/player/player_contract_extensions.h"
#include "network/message_rules/player/player_extensions.h"
#include "network/rules/club/club_utils.h"
#include "platform/errors/errors.h"
#include "platform/time/time_span.h"

namespace client_data::player::containers {

namespace {

using detail::Required;
using common::extensions::SaturateCast;
using common::extensions::TruncateSaturate;
namespace ContractExtensions = ::Message::Services::Player::PlayerContractExtensions;

// The contract's own money is a whole number; a price from a double is
// rounded half to even.
std::int64_t RoundHalfEvenSaturate(double value) noexcept { return TruncateSaturate<std::int64_t>(std::nearbyint(value)); }

// The club document is read for JUNIOR contracts alone, so for other types this step does not need
// it.
std::uint32_t ExtraDays(const ContractConfigs& config, PlayerContractType type) {
    if (type != PlayerContractType::JUNIOR) return 0;
    const ::Config::ClubConfig& club = Required(config.Value3(), "ClubConfig");
    return Required(club.AcademyFacility, "ClubConfig.AcademyFacility").PostAcademyContractDurationDays;
}

// Checked before the delegated constructor runs, so the error names response.Contract instead of
// the plain contract argument.
const std::shared_ptr<PlayerContract>& CurrentContractOf(const PlayerResponse& response) {
    if (!response.Contract) throw platform::errors::MakeArgumentNullError("response.Contract");
    return response.Contract;
}

}  // namespace

PlayerContractDataContainer::PlayerContractDataContainer(const ContractConfigs& config,
                                                         const std::shared_ptr<const PlayerContract>& contractPtr) {
    const PlayerContract& contract = Required(contractPtr, "contract");
    const ::Config::PlayerConfig& player = Required(config.Value1(), "PlayerConfig");
    const ::Config::LeagueConfig& league = Required(config.Value2(), "LeagueConfig");
    const ContractExtensions::PlayerConfigRecord playerRecord(config.Value1());

    contractType_ = contract.ContractType;
    cost_ = contract.Cost;
    const double days = contract.Duration().TotalDays();
    // A contract that ends at or before its start has no salary (and no division by zero).
    if (days > 0) {
        // Both salaries start from this unrounded rate. A cost of 100 over 8 days is 12.5 a day:
        // the daily salary rounds up to 13, while a season of 10 rounds gives 125, not 130.
        const double daily = static_cast<double>(contract.Cost) / days;
        dailySalary_ = TruncateSaturate<std::int64_t>(std::ceil(daily));
        seasonalSalary_ = TruncateSaturate<std::int64_t>(
            daily * static_cast<double>(::Config::LeagueExtensions::SeasonIntervalRounds(league.Seasons)));
    }
    // The extra days move the end and the days left, but not the length the salary was spread over
    // above.
    const std::uint32_t extraDays = ExtraDays(config, contract.ContractType);
    endTime_ = network::core::time::ServerTime::ToLocalUtc(contract.EndTime +
                                                           platform::time::TimeSpan::FromDays(extraDays));
    startTime_ = network::core::time::ServerTime::ToLocalUtc(contract.StartTime);
    // The sum is made in 64 bits and then clamped, so a large configured extension cannot wrap.
    durationDaysLeft_ = SaturateCast<std::int32_t>(std::int64_t{extraDays} + contract.GetDurationDaysLeft());
    // A release cost takes precedence over a refund; with neither, the value stays 0. The cost is
    // widened to 64 bits before the minus sign, so a narrower unsigned amount cannot wrap when
    // negated.
    if (contract.HasReleaseCost()) {
        releaseValue_ = -std::int64_t{ContractExtensions::GetReleaseCost(contractPtr, playerRecord)};
    } else if (contract.HasReleaseRefund()) {
        releaseValue_ = TruncateSaturate<std::int64_t>(ContractExtensions::GetRefundAmount(contractPtr, playerRecord));
    }
    // Tested apart from the release branch, so one contract can carry both a release value and a
    // transfer value.
    if (contract.HasTransferRefund()) {
        transferValue_ = TruncateSaturate<std::int64_t>(ContractExtensions::GetRefundAmount(contractPtr, playerRecord));
    }
    auctionGuid_ = contract.TransferAuction.value_or(std::string());
    hasAuction_ = contract.HasTransferAuctionListing();
    isExpired_ = contract.HasExpired();
    isRetiring_ = contract.IsRetiring;
    const std::optional<std::string> me = callbacks::MyIdentifier::Value();
    // The has_value test matters: two empty optionals compare equal, so without it an ownerless
    // contract would count as one's own when nobody is signed in.
    isMyContract_ = me.has_value() && contract.Owner == me;
    // Must follow the assignment of durationDaysLeft_, which already includes the extra days. With
    // a threshold of 7, a JUNIOR contract with 3 days left and 10 extra has 13 and cannot be
    // extended yet. cmp_greater_equal compares by value, so a negative count is not turned into a
    // huge unsigned one.
    canExtend_ = std::cmp_greater_equal(Required(player.Contract, "PlayerConfig.Contract").RenewContractThresholdDays,
                                        durationDaysLeft_);
    ownerGuid_ = contract.Owner.value_or(std::string());
}

PlayerContractDataContainer::PlayerContractDataContainer(const ContractConfigs& config, const PlayerResponse& response)
    : PlayerContractDataContainer(config, CurrentContractOf(response)) {}

// Answers from the stored type and auction flag, so a listing made after construction is not seen.
bool PlayerContractDataContainer::CanListPlayer() const {
    return network::rules::ClubUtils::CanTransferContractType(contractType_) && !hasAuction_;
}

PlayerContractExtendOptionDataContainer::PlayerContractExtendOptionDataContainer(
    const ContractOptionConfigs& config, const std::shared_ptr<const ::Config::PlayerContractSeasonValues>& values,
    std::int32_t dailySalary) {
    const ::Config::PlayerContractSeasonValues& option = Required(values, "values");
    // In this bundle the league comes first and the player document second, the reverse of
    // ContractConfigs.
    const ::Config::PlayerConfig& player = Required(config.Value2(), "PlayerConfig");
    seasons_ = SaturateCast<std::int32_t>(option.DurationSeasons);
    cost_ = ::Config::PlayerExtensions::Cost(values, ::Config::PlayerExtensions::LeagueRecord(config.Value1()), dailySalary);
    costModifier_ = option.ContractCostModifier;
    // Matched by length alone: options sharing the default length are all marked, and none is when
    // the default is not among them.
    isDefault_ = option.DurationSeasons ==
                 Required(player.Contract, "PlayerConfig.Contract").RenewContractDurationSeasonsDefault;
}

std::shared_ptr<const std::vector<PlayerContractExtendOptionDataContainer>> CreateContractExtendOptions(
    const ContractOptionConfigs& config, std::int32_t dailySalary) {
    const ::Config::PlayerContractValues& contractValues =
        Required(Required(config.Value2(), "PlayerConfig").Contract, "PlayerConfig.Contract");
    auto options = std::make_shared<std::vector<PlayerContractExtendOptionDataContainer>>();
    if (contractValues.RenewContractDurations) {
        options->reserve(contractValues.RenewContractDurations->size());
        // A null entry raises ArgumentNullError from the option's constructor and abandons the
        // whole list; it is not skipped.
        for (const auto& values : *contractValues.RenewContractDurations) options->emplace_back(config, values, dailySalary);
    }
    return options;
}

PlayerContractExtendDataContainer::PlayerContractExtendDataContainer(const ContractConfigs& config,
                                                                     const PlayerResponse& response)
    : currentContract_(config, response), extendDailySalary_(response.DailySalary) {
    // The three-document bundle is converted here to the league and player pair the options take.
    extendOptions_ = CreateContractExtendOptions(config, response.DailySalary);

    // The newest contracts with the current owner, up to the first of
    // another owner; an absent entry ends the run too.
    const PlayerContract& current = *CurrentContractOf(response);
    // The current start is the fallback when the history is absent, empty or begins with another
    // owner.
    joinDate_ = current.StartTime;
    if (response.ContractHistory) {
        for (const auto& past : *response.ContractHistory) {
            // Stops at the first change of owner, so an earlier spell does not count. If the
            // current owner is A and the history runs A, A, B, A, the join date is the start of
            // the second entry.
            if (!past || past->Owner != current.Owner) break;
            joinDate_ = past->StartTime;
        }
    }
}

PlayerContractTransferListingDataContainer::PlayerContractTransferListingDataContainer(const ContractConfigs& config,
                                                                                       const PlayerResponse& response)
    : currentContract_(config, response) {
    const ::Config::ClubConfig& club = Required(config.Value3(), "ClubConfig");
    const ::Config::TransferAuctionValues& auction =
        Required(Required(club.TransferFacility, "ClubConfig.TransferFacility").Auction, "ClubConfig.TransferFacility.Auction");
    const ::Config::ConfigMinMaxFloat& range = Required(auction.StartBidValueRangeMult, "Auction.StartBidValueRangeMult");
    // Kept unrounded so that the range ends do not inherit a rounding error. With a value of 1001
    // and a multiplier of 0.5 this is 500.5: the default becomes 500, while a Max of 3 gives
    // 1501.5 and so 1502, not 1500.
    const double price = auction.DefaultStartBidValueMult * static_cast<double>(response.PlayerValue);
    defaultListingPrice_ = RoundHalfEvenSaturate(price);
    minListingPrice_ = RoundHalfEvenSaturate(price * range.Min);
    maxListingPrice_ = RoundHalfEvenSaturate(price * range.Max);
}

}  // namespace client_data::player::containers
