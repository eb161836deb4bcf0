#pragma once
// Players of the local world at chosen positions. The samples rate every
// position of every player below GOOD, so a squad read from them has no
// playing positions at all; this serves the player document with the main
// position rated GOOD and makes each named player strong at his position
// only (which also clears his traits and status effects), then has the
// client read everything anew.

#include <map>
#include <string>

#include "network/core/enums/player.h"

namespace test_kit::local_service {

class LocalWorld;

void PlacePlayers(LocalWorld& world, const std::map<std::string, ::Enum::Services::Player::PlayingPosition>& positions);

}  // namespace test_kit::local_service
