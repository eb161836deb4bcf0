#pragma once
// Rules of the player record that read the player document, beside the
// record's own members (network/messages/player/player_response.h) and the
// two rules the shared game rules read (network/rules/skill/
// player_response_extensions.h: CurrentRoleAverageSkill and
// PlayingPositionComforts), on which the position rules build. They
// take the record first; the document comes in as a one-value Swizzle. An
// absent record, document or section that a rule reads raises
// ArgumentNullError naming it.

#include <memory>
#include <utility>
#include <vector>

#include "common/swizzle/swizzle.h"
#include "network/config/player/player_document.h"
#include "network/core/enums/player.h"
#include "network/messages/player/player_response.h"

namespace Message::Services::Player::PlayerResponseExtensions {

using PlayerConfigRecord = ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>>;

// Energy plus Resources.EnergyRegenPerDay for each day since the record's
// Timestamp, at most 1 and without a lower bound (a Timestamp ahead gives
// less). The days count on the server clock, read once: the Timestamp is the
// player service's.
double RegeneratedEnergy(const std::shared_ptr<const PlayerResponse>& player, const PlayerConfigRecord& config);

// The profile average of `position` over the skills' current values; a
// position without a profile (DEFAULT) raises "No skill map exists for
// position {0}!".
double RoleAverageSkill(const std::shared_ptr<const PlayerResponse>& player, const PlayerConfigRecord& config,
                        ::Enum::Services::Player::PlayingPosition position);

// (low, high): the main position's profile average over each skill's lowest
// possible maximum, and over its highest possible maximum under the ceiling
// Skills.GeneratingSkill.SkillRange.Max truncated toward zero (saturated).
// Skills whose maxima are all known give equal ends.
std::pair<double, double> PotentialRoleAverageSkillRange(const std::shared_ptr<const PlayerResponse>& player,
                                                         const PlayerConfigRecord& config);

// The positions whose comfort is `level`, in the order of the record's
// comforts (main position first, then by falling average); the comforts are
// made on the first call and kept by the record.
std::vector<::Enum::Services::Player::PlayingPosition> GetPlayingPositions(
    const std::shared_ptr<const PlayerResponse>& player, const PlayerConfigRecord& config,
    ::Enum::Services::Player::ComfortLevel level);
// Those positions, each turned into its sided forms for PreferredSide.
std::vector<::Enum::Services::Player::SidedPlayingPosition> GetSidedPlayingPositions(
    const std::shared_ptr<const PlayerResponse>& player, const PlayerConfigRecord& config,
    ::Enum::Services::Player::ComfortLevel level);

}  // namespace Message::Services::Player::PlayerResponseExtensions
