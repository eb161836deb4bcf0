/*
 * Derives answers from one player's stored fields: the display name, the contract list and the
 * status effects in force. Both status-effect queries share one first-match search, so they agree
 * on absent arrays and elements. The comforts object is the only field written here from a const
 * method, and its lock guards it.
 */
#include "network/messages/player/player_response.h"

namespace Message::Services::Player {

std::string PlayerResponse::FullName() const {
    return FirstName.value_or("") + " " + LastName.value_or("");
}

std::shared_ptr<::network::rules::PlayingPositionComforts> PlayerResponse::PlayingPositionComfortsSlot(
    const std::function<std::shared_ptr<::network::rules::PlayingPositionComforts>()>& make) const {
    std::lock_guard lock(comforts_.lock);
    // `make` runs with the lock held, so it must not call this method on the same record: the
    // mutex is not recursive.
    if (!comforts_.value) comforts_.value = make();
    return comforts_.value;
}

bool PlayerResponse::IsAcademyPlayer() const {
    return Contract && Contract->ContractType == ::Enum::Services::Player::PlayerContractType::JUNIOR;
}

bool PlayerResponse::HasStatusEffect(::Enum::Services::Player::PlayerStatusEffect statusEffect) const {
    std::shared_ptr<StatusEffectData> found;
    return TryGetFirstStatusEffect(statusEffect, found);
}

bool PlayerResponse::TryGetFirstStatusEffect(::Enum::Services::Player::PlayerStatusEffect type,
                                             std::shared_ptr<StatusEffectData>& statusEffect) const {
    // Cleared first, so a failed search never leaves the caller's earlier pointer in place.
    statusEffect = nullptr;
    if (!StatusEffects) return false;
    for (const auto& effect : *StatusEffects) {
        if (effect && effect->Type == type) {
            statusEffect = effect;
            return true;
        }
    }
    return false;
}

::common::reflection::Array<std::shared_ptr<PlayerContract>> PlayerResponse::GetAllContracts() const {
    // This shares the record's own array, while the path below builds a new one.
    if (!Contract) return ContractHistory;
    auto all = std::make_shared<std::vector<std::shared_ptr<PlayerContract>>>();
    all->reserve(1 + (ContractHistory ? ContractHistory->size() : 0));
    all->push_back(Contract);
    if (ContractHistory) all->insert(all->end(), ContractHistory->begin(), ContractHistory->end());
    return all;
}

const ::common::reflection::ClassDesc& PlayerResponse::Desc() {
    // Never deleted, so the reference stays valid during static destruction.
    static const ::common::reflection::ClassDesc& desc = *new ::common::reflection::ClassDesc(
        ::common::reflection::ClassBuilder<PlayerResponse>("PlayerResponse").DataContract().Base<PlayerResponseBase>().Build());
    return desc;
}

}  // namespace Message::Services::Player
