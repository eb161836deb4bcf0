#pragma once
// The contract records the contract screens and the boardroom show: the
// current contract (or any past one), the renewal offer with its options, and
// the price range of a transfer listing. Plain values, built once.
//
// Money from doubles (salaries, refunds, listing prices) saturates at the
// 64-bit limits and NaN gives 0.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client_data/player/containers/container_configs.h"
#include "common/swizzle/swizzle.h"
#include "network/config/club/club_document.h"
#include "network/config/player/contract.h"
#include "network/core/enums/player.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_response.h"
#include "platform/time/date_time.h"

namespace client_data::player::containers {

using PlayerContractType = ::Enum::Services::Player::PlayerContractType;
using PlayerContract = ::Message::Services::Player::PlayerContract;
using PlayerResponse = ::Message::Services::Player::PlayerResponse;
using ClubDocument = std::shared_ptr<const ::Config::ClubConfig>;
// What a contract record reads: the refund rate, release cost and renewal
// threshold, the season's rounds and the academy's extra days.
using ContractConfigs = common::swizzle::Swizzle<PlayerDocument, LeagueDocument, ClubDocument>;
using ContractOptionConfigs = common::swizzle::Swizzle<LeagueDocument, PlayerDocument>;

class PlayerContractDataContainer {
public:
    PlayerContractDataContainer() = default;
    // Absent documents or sections that are read raise ArgumentNullError, as
    // does an absent contract. A JUNIOR contract runs on for the configured
    // post-academy days: its end and days left include them. A contract of
    // no positive length has no salary.
    PlayerContractDataContainer(const ContractConfigs& config, const std::shared_ptr<const PlayerContract>& contract);
    // Of the player's current contract.
    PlayerContractDataContainer(const ContractConfigs& config, const PlayerResponse& response);

    PlayerContractType ContractType() const noexcept { return contractType_; }
    std::int64_t Cost() const noexcept { return cost_; }
    std::int64_t DailySalary() const noexcept { return dailySalary_; }
    std::int64_t SeasonalSalary() const noexcept { return seasonalSalary_; }
    // Device clock.
    platform::time::DateTime EndTime() const noexcept { return endTime_; }
    platform::time::DateTime StartTime() const noexcept { return startTime_; }
    std::int32_t DurationDaysLeft() const noexcept { return durationDaysLeft_; }
    // Negative for a release that costs.
    std::int64_t ReleaseValue() const noexcept { return releaseValue_; }
    std::int64_t TransferValue() const noexcept { return transferValue_; }
    const std::string& AuctionGUID() const noexcept { return auctionGuid_; }
    bool HasAuction() const noexcept { return hasAuction_; }
    bool IsExpired() const noexcept { return isExpired_; }
    bool IsRetiring() const noexcept { return isRetiring_; }
    // Owned by the team signed in when the record was built.
    bool IsMyContract() const noexcept { return isMyContract_; }
    bool CanExtend() const noexcept { return canExtend_; }
    const std::string& OwnerGUID() const noexcept { return ownerGuid_; }

    // A transferable contract type that is not listed already.
    bool CanListPlayer() const;

private:
    PlayerContractType contractType_ = PlayerContractType::FREE;
    std::int64_t cost_ = 0;
    std::int64_t dailySalary_ = 0;
    std::int64_t seasonalSalary_ = 0;
    platform::time::DateTime endTime_;
    platform::time::DateTime startTime_;
    std::int32_t durationDaysLeft_ = 0;
    std::int64_t releaseValue_ = 0;
    std::int64_t transferValue_ = 0;
    std::string auctionGuid_;
    bool hasAuction_ = false;
    bool isExpired_ = false;
    bool isRetiring_ = false;
    bool isMyContract_ = false;
    bool canExtend_ = false;
    std::string ownerGuid_;
};

// One renewal length on offer.
class PlayerContractExtendOptionDataContainer {
public:
    PlayerContractExtendOptionDataContainer() = default;
    // The option's cost for `dailySalary` over its seasons; the default is
    // the configured default length.
    PlayerContractExtendOptionDataContainer(const ContractOptionConfigs& config,
                                            const std::shared_ptr<const ::Config::PlayerContractSeasonValues>& values,
                                            std::int32_t dailySalary);
    PlayerContractExtendOptionDataContainer(std::int32_t seasons, std::int64_t cost, double costModifier, bool isDefault)
        : seasons_(seasons), cost_(cost), costModifier_(costModifier), isDefault_(isDefault) {}

    std::int32_t Seasons() const noexcept { return seasons_; }
    std::int64_t Cost() const noexcept { return cost_; }
    double CostModifier() const noexcept { return costModifier_; }
    bool IsDefault() const noexcept { return isDefault_; }

private:
    std::int32_t seasons_ = 0;
    std::int64_t cost_ = 0;
    double costModifier_ = 0;
    bool isDefault_ = false;
};

// One option per configured renewal length (PlayerConfig.Contract, absent:
// ArgumentNullError), in configured order; empty without lengths.
std::shared_ptr<const std::vector<PlayerContractExtendOptionDataContainer>> CreateContractExtendOptions(
    const ContractOptionConfigs& config, std::int32_t dailySalary);

class PlayerContractExtendDataContainer {
public:
    using Options = std::shared_ptr<const std::vector<PlayerContractExtendOptionDataContainer>>;

    PlayerContractExtendDataContainer() = default;
    // Of the player's current contract (absent: ArgumentNullError), one
    // option per configured renewal length in order.
    PlayerContractExtendDataContainer(const ContractConfigs& config, const PlayerResponse& response);

    const PlayerContractDataContainer& CurrentContract() const noexcept { return currentContract_; }
    const Options& ExtendOptions() const noexcept { return extendOptions_; }
    std::int64_t ExtendDailySalary() const noexcept { return extendDailySalary_; }
    // Server time: the start of the unbroken run of contracts with the
    // current owner, walking the history from its newest entry.
    platform::time::DateTime JoinDate() const noexcept { return joinDate_; }

private:
    PlayerContractDataContainer currentContract_;
    Options extendOptions_;
    std::int64_t extendDailySalary_ = 0;
    platform::time::DateTime joinDate_;
};

class PlayerContractTransferListingDataContainer {
public:
    PlayerContractTransferListingDataContainer() = default;
    // The auction's default start bid times the player's value, and that
    // times the start-bid range's ends, each rounded half to even.
    PlayerContractTransferListingDataContainer(const ContractConfigs& config, const PlayerResponse& response);

    const PlayerContractDataContainer& CurrentContract() const noexcept { return currentContract_; }
    std::int64_t MinListingPrice() const noexcept { return minListingPrice_; }
    std::int64_t MaxListingPrice() const noexcept { return maxListingPrice_; }
    std::int64_t DefaultListingPrice() const noexcept { return defaultListingPrice_; }

private:
    PlayerContractDataContainer currentContract_;
    std::int64_t minListingPrice_ = 0;
    std::int64_t maxListingPrice_ = 0;
    std::int64_t defaultListingPrice_ = 0;
};

}  // namespace client_data::player::containers
