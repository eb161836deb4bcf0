#pragma once
// A two-colour gradient with a rotation in degrees, as widgets draw it.
// The default gradient is white to white, unrotated.

#include <string_view>

#include "game/toolkit/color/color_utilities.h"

namespace client_data::values {
class RotatedGradient;
}

namespace game::toolkit::color {

struct VKDGradient {
    Color Color1;
    Color Color2;
    float Rotation = 0.0F;

    constexpr VKDGradient() = default;
    constexpr VKDGradient(const Color& color1, const Color& color2, float rotation = 0.0F)
        : Color1(color1), Color2(color2), Rotation(rotation) {}
    // Two hex colour texts, read by ColorUtilities::HexToColor.
    constexpr VKDGradient(std::string_view color1, std::string_view color2, float rotation = 0.0F)
        : Color1(ColorUtilities::HexToColor(color1)), Color2(ColorUtilities::HexToColor(color2)), Rotation(rotation) {}
    // Start and end colour and rotation of the data layer's gradient (a
    // missing colour reads as white).
    explicit VKDGradient(const client_data::values::RotatedGradient& gradient);

    friend constexpr bool operator==(const VKDGradient&, const VKDGradient&) = default;
};

}  // namespace game::toolkit::color
