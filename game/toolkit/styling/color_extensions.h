#pragma once
// Whether a gradient counts as dark, for the texts and buttons drawn on it:
// dark when either end colour or the colour half-way between them has a
// luminance (0.299 red + 0.587 green + 0.114 blue, channels 0 to 1) below
// 0.5. Alpha is not read.
//
// No state.

#include "game/toolkit/color/vkd_gradient.h"
#include "engine/widgets/color.h"

namespace client_data::values {
class RotatedGradient;
}

namespace game::toolkit::styling {

struct ColorExtensions {
    static constexpr float DARK_LUMINANCE = 0.5F;

    static float Luminance(const engine::Color& color) noexcept;
    static bool IsDark(const toolkit::color::VKDGradient& gradient) noexcept;
    // A missing colour reads as white; a malformed one raises the colour
    // utilities' error.
    static bool IsDark(const client_data::values::RotatedGradient& gradient);
};

}  // namespace game::toolkit::styling
