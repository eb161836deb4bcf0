#pragma once
// The stored record of one player with the rules that need no configuration;
// the role averages, comfort positions and regenerated energy read the player
// configuration and live above the messages.

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "network/messages/player/academy.h"
#include "network/messages/player/analysis.h"
#include "network/messages/player/formation_status.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_record.h"
#include "network/messages/player/player_records.h"
#include "network/messages/player/record_parts.h"
#include "network/messages/player/skill.h"
#include "network/messages/player/ability_slot_data.h"

namespace network::rules {
class PlayingPositionComforts;
}  // namespace network::rules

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

    // The comforts object of the rules that read the player configuration
    // (PlayerResponseExtensions::PlayingPositionComforts): made by `make` on
    // the first call and kept, under a small lock because cached records are
    // read by many request bodies at once. A throwing `make` keeps nothing.
    // Not part of the wire form; a copied record starts without one.
    std::shared_ptr<::network::rules::PlayingPositionComforts> PlayingPositionComfortsSlot(
        const std::function<std::shared_ptr<::network::rules::PlayingPositionComforts>()>& make) const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }

private:
    struct ComfortsSlot {
        ComfortsSlot() = default;
        ComfortsSlot(const ComfortsSlot&) {}
        ComfortsSlot& operator=(const ComfortsSlot&) { return *this; }

        std::mutex lock;
        std::shared_ptr<::network::rules::PlayingPositionComforts> value;
    };
    mutable ComfortsSlot comforts_;
};

}  // namespace Message::Services::Player
