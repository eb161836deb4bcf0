#pragma once
// The player record's rules that read the player configuration, as
// companions of the record (the message library reads no document). Later
// rules of this namespace build on these two.

#include <memory>

#include "network/config/player/player_document.h"
#include "network/messages/player/player_response.h"
#include "network/rules/skill/playing_position_comforts.h"

namespace Message::Services::Player::PlayerResponseExtensions {

// The profile average of the main position over the skills' current values;
// a main position without a profile (DEFAULT) raises the profile error.
double CurrentRoleAverageSkill(const PlayerResponse& player, const ::Config::PlayerConfig& playerConfig);

// The record's comforts, made on the first call from the document, the main
// position and the skills array, and kept in the record: concurrent first
// calls all get the one object. The main position is the record's at that
// first call; the skills array is read as it is at each calculation.
std::shared_ptr<::network::rules::PlayingPositionComforts> PlayingPositionComforts(
    const PlayerResponse& player, std::shared_ptr<const ::Config::PlayerConfig> playerConfig);

}  // namespace Message::Services::Player::PlayerResponseExtensions
