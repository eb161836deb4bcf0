/*
 * Builds a new contract section on each call, so a test may change the one it gets without
 * touching another's.
 */
#include "testing/player_data/contract_config.h"

namespace test_kit::player_data {

std::shared_ptr<::Config::PlayerContractValues> RenewableContract(double costModifier) {
    auto contract = std::make_shared<::Config::PlayerContractValues>();
    contract->RenewContractDurationSeasonsDefault = 2;
    contract->RenewContractDurations =
        std::make_shared<std::vector<std::shared_ptr<::Config::PlayerContractSeasonValues>>>();
    // Both lengths share one modifier, so choosing 1 or 2 seasons makes no difference to it.
    for (const std::uint32_t seasons : {1u, 2u}) {
        auto option = std::make_shared<::Config::PlayerContractSeasonValues>();
        option->DurationSeasons = seasons;
        option->ContractCostModifier = costModifier;
        contract->RenewContractDurations->push_back(std::move(option));
    }
    return contract;
}

}  // namespace test_kit::player_data
