#pragma once
// The contract settings of the player document that offer renewals.

#include <cstdint>
#include <memory>
#include <vector>

#include "network/config/player/contract.h"

namespace test_kit::player_data {

// Renewals of 1 or 2 seasons, 2 by default, each option's cost modifier
// `costModifier`.
std::shared_ptr<::Config::PlayerContractValues> RenewableContract(double costModifier = 0);

}  // namespace test_kit::player_data
