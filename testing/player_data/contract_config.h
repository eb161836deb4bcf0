#pragma once
// The contract settings of the player document that offer renewals.

#include <cstdint>
#include <memory>
#include <vector>

#include "network/config/player/contract.h"

namespace test_kit::player_data {

// Renewals of 1 or 2 seasons, 2 by default, each option's cost modifier
// `costModifier`.
inline std::shared_ptr<::Config::PlayerContractValues> RenewableContract(double costModifier = 0) {
    auto contract = std::make_shared<::Config::PlayerContractValues>();
    contract->RenewContractDurationSeasonsDefault = 2;
    contract->RenewContractDurations =
        std::make_shared<std::vector<std::shared_ptr<::Config::PlayerContractSeasonValues>>>();
    for (const std::uint32_t seasons : {1u, 2u}) {
        auto option = std::make_shared<::Config::PlayerContractSeasonValues>();
        option->DurationSeasons = seasons;
        option->ContractCostModifier = costModifier;
        contract->RenewContractDurations->push_back(std::move(option));
    }
    return contract;
}

}  // namespace test_kit::player_data
