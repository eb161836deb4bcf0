#pragma once
// The plain white the challenge views reset their texts and icons to.

#include "engine/widgets/color.h"

namespace game::views::challenge {

inline constexpr engine::Color WHITE{1.0F, 1.0F, 1.0F, 1.0F};

}  // namespace game::views::challenge
