#pragma once
// The stored record of one player with the rules that need no configuration;
// the role averages, comfort positions and regenerated energy read the player
// configuration and live above the messages.

#include <memory>
#include <string>

#include "network/messages/player/academy.h"
#include "network/messages/player/analysis.h"
#include "network/messages/player/formation_status.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_record.h"
#include "network/messages/player/player_records.h"
#include "network/messages/player/record_parts.h"
#include "network/messages/player/skill.h"
#include "network/messages/player/special_ability_data.h"

namespace Message::Services::Player {

class PlayerResponse : public PlayerResponseBase {
public:
    PlayerResponse() = default;

    // First and last name with one blank between; a missing part is empty.
    std::string FullName() const;
    bool HasContract() const { return Contract != nullptr; }
    bool IsAcademyPlayer() const;
    // An absent array holds nothing; an absent element matches no type.
    bool HasStatusEffect(::Enum::Services::Player::PlayerStatusEffect statusEffect) const;
    bool TryGetFirstStatusEffect(::Enum::Services::Player::PlayerStatusEffect type,
                                 std::shared_ptr<StatusEffectData>& statusEffect) const;
    // The current contract first, then the history; without a contract the
    // history array itself (which may be absent).
    ::common::reflection::Array<std::shared_ptr<PlayerContract>> GetAllContracts() const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Player
