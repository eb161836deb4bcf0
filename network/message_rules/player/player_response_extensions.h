#pragma once
// Rules of the player record that read the player document, beside the
// record's own members (network/messages/player/player_response.h). They
// take the record first; the document comes in as a one-value Swizzle. An
// absent record, document or section that a rule reads raises
// ArgumentNullError naming it.

#include <memory>

#include "common/swizzle/swizzle.h"
#include "network/config/player/player_document.h"
#include "network/messages/player/player_response.h"

namespace Message::Services::Player::PlayerResponseExtensions {

using PlayerConfigRecord = ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>>;

// Energy plus Resources.EnergyRegenPerDay for each day since the record's
// Timestamp, at most 1 and without a lower bound (a Timestamp ahead gives
// less). The days count on the server clock, read once: the Timestamp is the
// player service's.
double RegeneratedEnergy(const std::shared_ptr<const PlayerResponse>& player, const PlayerConfigRecord& config);

}  // namespace Message::Services::Player::PlayerResponseExtensions
