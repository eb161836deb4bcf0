#include "network/message_rules/player/player_contract_extensions.h"

#include "network/config/player/contract.h"
#include "network/message_rules/player/rule_inputs.h"

namespace Message::Services::Player::PlayerContractExtensions {

using rule_inputs::Document;
using rule_inputs::Need;

float GetRefundAmount(const std::shared_ptr<const PlayerContract>& contract, const PlayerConfigRecord& config) {
    const PlayerContract& c = Need(contract, "contract");
    const float rate = static_cast<float>(Need(Document(config).Contract, "Contract").ReleaseRefundRate);
    return c.GetCostLeft() * rate;
}

std::uint32_t GetReleaseCost(const std::shared_ptr<const PlayerContract>&, const PlayerConfigRecord& config) {
    return Need(Document(config).Contract, "Contract").JuniorReleaseCost;
}

}  // namespace Message::Services::Player::PlayerContractExtensions
