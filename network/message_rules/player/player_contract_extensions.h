#pragma once
// Rules of a player contract that read the player document, beside the
// contract's own members (network/messages/player/player_contract.h). They
// take the contract first; the document comes in as a one-value Swizzle. An
// absent contract, document or section that a rule reads raises
// ArgumentNullError naming it.

#include <cstdint>
#include <memory>

#include "common/swizzle/swizzle.h"
#include "network/config/player/player_document.h"
#include "network/messages/player/player_contract.h"

namespace Message::Services::Player::PlayerContractExtensions {

using PlayerConfigRecord = ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>>;

// GetCostLeft() x Contract.ReleaseRefundRate, both in single precision.
float GetRefundAmount(const std::shared_ptr<const PlayerContract>& contract, const PlayerConfigRecord& config);

// Contract.JuniorReleaseCost, whatever the contract (callers ask
// HasReleaseCost first); the contract itself is not read.
std::uint32_t GetReleaseCost(const std::shared_ptr<const PlayerContract>& contract, const PlayerConfigRecord& config);

}  // namespace Message::Services::Player::PlayerContractExtensions
