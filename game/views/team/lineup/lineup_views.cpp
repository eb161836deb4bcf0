/*
 * Turns a formation slot into a sided playing position once, then looks that position up in the
 * two lists the caller passes. It keeps no state, so the same lists and slot give the same glow
 * wherever it is asked.
 */
#include "game/views/team/lineup/lineup_views.h"

#include <algorithm>

#include "network/rules/positions/player_utils.h"

namespace game::views::team::lineup {

SlotGlowColor PositionFit(const std::vector<::Enum::Services::Player::SidedPlayingPosition>& available,
                          const std::vector<::Enum::Services::Player::SidedPlayingPosition>& suboptimal,
                          ::Enum::Services::Player::FormationSlot slot) {
    const auto position = network::rules::PlayerUtils::ToSidedPlayingPosition(slot);
    const auto holds = [position](const auto& positions) {
        return std::find(positions.begin(), positions.end(), position) != positions.end();
    };
    // The available list is asked first, so a position found in both lists gives GOOD, not
    // MEDIOCRE.
    if (holds(available)) return SlotGlowColor::GOOD;
    if (holds(suboptimal)) return SlotGlowColor::MEDIOCRE;
    return SlotGlowColor::WRONG;
}

}  // namespace game::views::team::lineup
