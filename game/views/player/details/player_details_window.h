#pragma once
// The window the player details popup opens with. Declared here, below the
// popup, because the ability plates open it on one of its windows.

#include <cstdint>

namespace game::views::player {

enum class PlayerDetailsWindow : std::int32_t {
    CONTRACT = 0,
    CONTRACT_EXTEND = 1,
    RECENT_RATINGS = 2,
    LIST_PLAYER = 3,
    PLACE_BID = 4,
    SPECIAL_ABILITY_DETAILS = 5,
    AUCTION_PRICE = 6,
    AUCTION_LENGTH = 7,
    SPECIAL_ABILITY_AMOUNT_REVEAL = 8,
    CONVERT_PLAYER = 9,
};

}  // namespace game::views::player
