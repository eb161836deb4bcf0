/*
 * Rates a gradient's darkness by comparing the weighted brightness of its colours with one
 * threshold.
 */
#include "game/toolkit/styling/color_extensions.h"

#include "client_data/values/display_records.h"

namespace game::toolkit::styling {

using engine::Color;

float ColorExtensions::Luminance(const Color& color) noexcept {
    return 0.299F * color.r + 0.587F * color.g + 0.114F * color.b;
}

bool ColorExtensions::IsDark(const toolkit::color::VKDGradient& gradient) noexcept {
    const Color& a = gradient.Color1;
    const Color& b = gradient.Color2;
    const Color middle{(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2, (a.a + b.a) / 2};
    // The comparison is strict, so exactly 0.5 is not dark. Pure red has 0.299 and makes a
    // red-to-white gradient dark; pure green has 0.587 and does not count as dark.
    return Luminance(a) < DARK_LUMINANCE || Luminance(b) < DARK_LUMINANCE || Luminance(middle) < DARK_LUMINANCE;
}

bool ColorExtensions::IsDark(const client_data::values::RotatedGradient& gradient) {
    return IsDark(toolkit::color::VKDGradient(gradient));
}

}  // namespace game::toolkit::styling
