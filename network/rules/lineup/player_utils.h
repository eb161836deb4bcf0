#pragma once
// The line-up part of PlayerUtils: the automatic line-up of a squad's
// records, and the position an upgrade should aim at.

#include <map>
#include <memory>
#include <vector>

#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "network/core/enums/player.h"
#include "network/core/enums/team.h"
#include "network/messages/player/player_response.h"
#include "network/rules/lineup/player_formation_utils.h"

namespace network::rules::PlayerUtils {

using AutopickedSlots =
    std::map<::Enum::Services::Player::FormationSlot,
             std::vector<std::shared_ptr<::Message::Services::Player::PlayerResponse>>>;

// The records placed per slot by the line-up over `slots` with no bench, so
// every player not placed is listed under NONE; empty when a slot stays
// unfilled. `playerFormationData` gets the new player data, one per record in
// order, rated by PositionModifiedSkill (the transfer recommendations read
// their ratings). The team document is not read.
AutopickedSlots GetAutopickedPlayerFormationSlots(
    const std::shared_ptr<const ::Config::PlayerConfig>& playerConfig,
    const std::shared_ptr<const ::Config::TeamConfig>& teamConfig,
    const std::vector<std::shared_ptr<::Message::Services::Player::PlayerResponse>>& playersInTeam,
    const std::vector<::Enum::Services::Player::FormationSlot>& slots,
    std::vector<PlayerFormationUtils::LineupPlayer>& playerFormationData);

// The sided position of a slot drawn uniformly (one PickRandom) from the slots
// of the positions of interest that the formation has, each once in order of
// interest, or from all slots of interest when it has none of them. No slot
// of interest at all raises IndexOutOfRangeError. The squad and the documents
// are not read.
::Enum::Services::Player::SidedPlayingPosition GetUpgradablePosition(
    const std::shared_ptr<const ::Config::PlayerConfig>& playerConfig,
    const std::shared_ptr<const ::Config::TeamConfig>& teamConfig, ::Enum::Services::Team::TeamFormation formation,
    const std::vector<std::shared_ptr<::Message::Services::Player::PlayerResponse>>& playersInTeam,
    const std::vector<::Enum::Services::Player::PlayingPosition>& playingPositionsOfInterest);

}  // namespace network::rules::PlayerUtils
