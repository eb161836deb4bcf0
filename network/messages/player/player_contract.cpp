/*
 * Computes a contract's remaining time, remaining cost, refunds and release answer from its stored
 * start, end, type, cost and listing texts. The first constructor stores an end instead of a
 * duration, so Duration() recovers the length by subtraction, and a later change of either date
 * shifts the results built on it. Nothing is cached: the time-based methods read server time on
 * each call. CanRelease relies on the listing checks, which count an empty text as no listing.
 */
#include "network/messages/player/player_contract.h"

#include <algorithm>
#include <cmath>

#include "common/logging/logger.h"
#include "network/core/time/server_time.h"

namespace Message::Services::Player {

namespace {

using ::Enum::Services::Player::PlayerContractType;
using ::network::core::time::ServerTime;

bool NotEmpty(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

PlayerContract::PlayerContract(std::optional<std::string> owner, PlayerContractType type, DateTime startTime,
                               TimeSpan duration, std::int32_t cost) {
    Owner = std::move(owner);
    ContractType = type;
    StartTime = startTime;
    EndTime = startTime + duration;
    Cost = cost;
    IsRetiring = false;
}

PlayerContract::PlayerContract(std::optional<std::string> owner, PlayerContractType type, TimeSpan duration,
                               std::int32_t cost)
    : PlayerContract(std::move(owner), type, DateTime::UtcNow(), duration, cost) {}

std::int32_t PlayerContract::DurationDays() const {
    // nearbyint under the default rounding mode takes a half to the even neighbour.
    return static_cast<std::int32_t>(std::nearbyint(Duration().TotalDays()));
}

PlayerContract::TimeSpan PlayerContract::GetDurationLeft() const {
    return Duration() - (ServerTime::UtcNow() - StartTime);
}

std::int32_t PlayerContract::GetDurationDaysLeft() const {
    // The time passed is not rounded, only the duration is: 10 days less 3.2 give 6.8, so 6, and
    // 10 less 10.5 give -0.5, so 0. A result of 0 therefore does not tell whether the contract has
    // ended.
    return static_cast<std::int32_t>(
        std::trunc(static_cast<double>(DurationDays()) - (ServerTime::UtcNow() - StartTime).TotalDays()));
}

bool PlayerContract::HasExpired() const { return ServerTime::UtcNow() >= EndTime; }

bool PlayerContract::HasTransferRefund() const { return ContractType == PlayerContractType::PAID; }

bool PlayerContract::HasReleaseRefund() const { return ContractType == PlayerContractType::PAID; }

bool PlayerContract::HasReleaseCost() const { return ContractType == PlayerContractType::JUNIOR; }

float PlayerContract::GetCostLeft() const {
    const TimeSpan duration = Duration();
    // Also keeps the division below away from an empty or reversed period.
    if (duration.Ticks() <= 0 || Cost == 0) return 0.0f;
    const double left = (duration - (ServerTime::UtcNow() - StartTime)).TotalDays();
    // Past the end the ratio stops at 0. With Cost 100 over 10 days, 4 days in leaves 0.6 and so
    // 60.
    const double ratio = std::max(left / duration.TotalDays(), 0.0);
    return static_cast<float>(Cost) * static_cast<float>(ratio);
}

bool PlayerContract::HasTransferListing() const { return HasTransferAuctionListing() || HasTransferLoanListing(); }

bool PlayerContract::HasTransferAuctionListing() const { return NotEmpty(TransferAuction); }

bool PlayerContract::HasTransferLoanListing() const {
    // A contract that is itself a loan is not counted here, so without an auction CanRelease
    // reports it as loaned, not as listed.
    return NotEmpty(TransferLoan) && ContractType != PlayerContractType::LOAN;
}

bool PlayerContract::CanRelease(bool logWarning, std::string_view playerId) const {
    using ::common::logging::Logger;
    if (HasTransferListing()) {
        if (logWarning) Logger::LogWarning("Cannot release contract for player '{0}', player is part of transfer", playerId);
        return false;
    }
    if (ContractType == PlayerContractType::LOAN) {
        if (logWarning) Logger::LogWarning("Cannot release contract for player '{0}', player is loaned", playerId);
        return false;
    }
    return ContractType != PlayerContractType::PERPETUAL;
}

const ::common::reflection::ClassDesc& PlayerContract::Desc() {
    static const ::common::reflection::ClassDesc& desc = *new ::common::reflection::ClassDesc(
        ::common::reflection::ClassBuilder<PlayerContract>("PlayerContract").DataContract().Base<PlayerContractBase>().Build());
    return desc;
}

}  // namespace Message::Services::Player
