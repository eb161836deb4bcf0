#pragma once
// A colour as four floats from 0 to 1, alpha straight (not premultiplied).

#include <cstdint>

namespace engine {

struct Color {
    float r = 1.0F;
    float g = 1.0F;
    float b = 1.0F;
    float a = 1.0F;

    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) noexcept {
        return {float(r) / 255.0F, float(g) / 255.0F, float(b) / 255.0F, float(a) / 255.0F};
    }
    constexpr Color WithAlpha(float alpha) const noexcept { return {r, g, b, alpha}; }

    // Channel by channel.
    friend constexpr Color operator*(const Color& x, const Color& y) noexcept {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr bool operator==(const Color&, const Color&) noexcept = default;
};

// Two colours from a top edge down to a bottom edge.
struct VerticalGradient {
    Color top;
    Color bottom;

    friend constexpr bool operator==(const VerticalGradient&, const VerticalGradient&) noexcept = default;
};

}  // namespace engine
