#pragma once
// Constants of the game as a whole.

#include <string_view>

namespace common::settings {

struct SilConstants {
    // The game code.
    static constexpr std::string_view GAME_NAME = "ZBM";
};

}  // namespace common::settings
