/*
 * Creates player contracts and works out what ending one costs or returns, with the rates taken
 * from the player document. Both Create() overloads build the contract first and then let
 * RollRetirement() decide by chance whether the player retires during it. The two amount functions
 * only read and change nothing.
 */
#include "network/message_rules/player/player_contract_extensions.h"

#include <utility>

#include "common/random/random_generator.h"
#include "network/config/player/contract.h"
#include "network/config/player/resources.h"
#include "network/config/values/shared_extensions.h"
#include "network/message_rules/player/player_extensions.h"
#include "network/message_rules/player/rule_inputs.h"

namespace Message::Services::Player::PlayerContractExtensions {

using rule_inputs::Document;
using rule_inputs::Need;

namespace {

// Rolls once for each season the contract covers, starting at the current age, and stops at the
// first hit. At age 34 with 3 seasons and a minimum of 35, it rolls for 35 and 36; at a chance of
// 0.5 each, that marks 75 of 100 such contracts. The flag is only ever set here, never cleared.
void RollRetirement(PlayerContract& contract, const PlayerConfigRecord& config, std::int32_t age,
                    std::uint32_t durationSeasons) {
    // Leaves before the document is read, so a contract of no seasons needs no Aging section.
    if (durationSeasons == 0) return;
    const auto& aging = Document(config).Aging;
    const ::Config::ConfigSegmentedLinear& chance = Need(Need(aging, "Aging").RetirementChance, "Aging.RetirementChance");
    const std::int64_t minimum = ::Config::PlayerExtensions::MinRetirementAge(aging);
    // 64 bits: age + i never wraps.
    for (std::int64_t a = age; a < std::int64_t{age} + durationSeasons; ++a) {
        // Ages below the minimum are skipped without a roll, even if the curve gives them a chance
        // above 0.
        if (a < minimum) continue;
        const float atAge = ::Config::SharedExtensions::Evaluate(chance, static_cast<float>(a));
        if (::common::random::RandomGenerator::Roll(atAge)) {
            contract.IsRetiring = true;
            return;
        }
    }
}

}  // namespace

// The refund is a share of the cost still open: 1000 left at a rate of 0.5 gives 500.
float GetRefundAmount(const std::shared_ptr<const PlayerContract>& contract, const PlayerConfigRecord& config) {
    const PlayerContract& c = Need(contract, "contract");
    const float rate = static_cast<float>(Need(Document(config).Contract, "Contract").ReleaseRefundRate);
    return c.GetCostLeft() * rate;
}

// A flat cost from the document; the contract is not looked at, so its remaining time and cost
// make no difference.
std::uint32_t GetReleaseCost(const std::shared_ptr<const PlayerContract>&, const PlayerConfigRecord& config) {
    return Need(Document(config).Contract, "Contract").JuniorReleaseCost;
}

std::shared_ptr<PlayerContract> Create(const PlayerConfigRecord& config, std::optional<std::string> owner,
                                       ::Enum::Services::Player::PlayerContractType type,
                                       ::platform::time::DateTime startTime, ::platform::time::TimeSpan duration,
                                       std::int32_t cost, std::int32_t age, std::uint32_t durationSeasons) {
    auto contract = std::make_shared<PlayerContract>(std::move(owner), type, startTime, duration, cost);
    RollRetirement(*contract, config, age, durationSeasons);
    return contract;
}

// Same as above without a start time, which is left to the PlayerContract constructor.
std::shared_ptr<PlayerContract> Create(const PlayerConfigRecord& config, std::optional<std::string> owner,
                                       ::Enum::Services::Player::PlayerContractType type,
                                       ::platform::time::TimeSpan duration, std::int32_t cost, std::int32_t age,
                                       std::uint32_t durationSeasons) {
    auto contract = std::make_shared<PlayerContract>(std::move(owner), type, duration, cost);
    RollRetirement(*contract, config, age, durationSeasons);
    return contract;
}

}  // namespace Message::Services::Player::PlayerContractExtensions
