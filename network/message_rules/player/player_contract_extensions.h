#pragma once
// Rules of a player contract that read the player document, beside the
// contract's own members (network/messages/player/player_contract.h). They
// take the contract first; the document comes in as a one-value Swizzle. An
// absent contract, document or section that a rule reads raises
// ArgumentNullError naming it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/swizzle/swizzle.h"
#include "network/config/player/player_document.h"
#include "network/messages/player/player_contract.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace Message::Services::Player::PlayerContractExtensions {

using PlayerConfigRecord = ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>>;

// GetCostLeft() x Contract.ReleaseRefundRate, both in single precision.
float GetRefundAmount(const std::shared_ptr<const PlayerContract>& contract, const PlayerConfigRecord& config);

// Contract.JuniorReleaseCost, whatever the contract (callers ask
// HasReleaseCost first); the contract itself is not read.
std::uint32_t GetReleaseCost(const std::shared_ptr<const PlayerContract>& contract, const PlayerConfigRecord& config);

// A new contract as PlayerContract(owner, type, startTime, duration, cost)
// makes it, then the retirement roll: for the ages age to age +
// durationSeasons - 1 in order, each at least PlayerExtensions::
// MinRetirementAge(Aging), a roll with the chance of Aging.RetirementChance
// at that age (single precision); the first success sets IsRetiring. No
// draw and no read of the document for 0 seasons or ages below the minimum.
std::shared_ptr<PlayerContract> Create(const PlayerConfigRecord& config, std::optional<std::string> owner,
                                       ::Enum::Services::Player::PlayerContractType type,
                                       ::platform::time::DateTime startTime, ::platform::time::TimeSpan duration,
                                       std::int32_t cost, std::int32_t age, std::uint32_t durationSeasons);
// The same starting now on the machine's UTC clock, as the contract's own
// constructor does.
std::shared_ptr<PlayerContract> Create(const PlayerConfigRecord& config, std::optional<std::string> owner,
                                       ::Enum::Services::Player::PlayerContractType type,
                                       ::platform::time::TimeSpan duration, std::int32_t cost, std::int32_t age,
                                       std::uint32_t durationSeasons);

}  // namespace Message::Services::Player::PlayerContractExtensions
