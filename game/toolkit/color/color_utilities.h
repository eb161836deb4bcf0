#pragma once
// Colours as the configuration and the messages carry them (hexadecimal
// texts) and as widgets draw them (four floats from 0 to 1); readable text on
// coloured backgrounds, and limits for colours too dark or too bright.
//
// A hex colour text is RRGGBB or RRGGBBAA, two hexadecimal digits per
// channel in either case. A text that is too short or holds another
// character where a digit is read is a programming error (colours come from
// configuration): it raises ArgumentOutOfRangeError or FormatError, in the
// order the channels are read, and nothing here catches it.
//
// Main thread; no state.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/widgets/color.h"

namespace client_data::values {
class RotatedGradient;
}

namespace game::toolkit::color {

using Color = engine::Color;

namespace detail {

[[noreturn]] void ThrowHexTooShort();
[[noreturn]] void ThrowNotHexDigit();

struct Rgba32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
};

constexpr unsigned HexDigit(char c) {
    if (c >= '0' && c <= '9') return unsigned(c - '0');
    if (c >= 'A' && c <= 'F') return unsigned(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return unsigned(c - 'a' + 10);
    ThrowNotHexDigit();
}

// The byte in the two characters from `at`.
constexpr std::uint8_t HexByte(std::string_view text, std::size_t at) {
    if (text.size() < at + 2) ThrowHexTooShort();
    return std::uint8_t(HexDigit(text[at]) * 16 + HexDigit(text[at + 1]));
}

// Every "0x", then every "#", removed; alpha read only from a cleaned text of
// exactly eight characters. A missing or empty text is opaque white.
constexpr Rgba32 ParseHex(std::string_view hex) {
    if (hex.empty()) return {};
    // Removing each "0x" and then each "#" is one left-to-right pass that
    // skips both: a "#" never belongs to a "0x".
    char kept[8] = {};
    std::size_t size = 0;
    for (std::size_t i = 0; i < hex.size(); ++i) {
        if (hex[i] == '0' && i + 1 < hex.size() && hex[i + 1] == 'x') {
            ++i;
        } else if (hex[i] != '#') {
            if (size < sizeof kept) kept[size] = hex[i];
            ++size;
        }
    }
    const std::string_view reading(kept, size < sizeof kept ? size : sizeof kept);
    Rgba32 bytes;
    bytes.r = HexByte(reading, 0);
    bytes.g = HexByte(reading, 2);
    bytes.b = HexByte(reading, 4);
    if (size == 8) bytes.a = HexByte(reading, 6);
    return bytes;
}

}  // namespace detail

struct ColorUtilities {
    // Above this distance from the default text colour a background takes
    // the default text colour; otherwise white.
    static constexpr int textContrastThreshold = 336;

    // The colour of a hex text, with "#" and "0x" removed first; opaque white
    // for an empty text. `modifiedAlpha`, when given, replaces the alpha.
    static constexpr Color HexToColor(std::string_view hex, std::optional<float> modifiedAlpha = std::nullopt) {
        if (hex.empty()) return Color{};
        const detail::Rgba32 bytes = detail::ParseHex(hex);
        Color color = Color::FromBytes(bytes.r, bytes.g, bytes.b, bytes.a);
        if (modifiedAlpha) color.a = *modifiedAlpha;
        return color;
    }

    // RRGGBB in upper case; each channel limited to 0..1 and cut toward zero
    // (0.5 gives 7F), NaN as 0. Alpha is not written.
    static std::string ColorToHex(const Color& color);

    // The redmean distance of two colour texts (read as HexToColor reads
    // them), 0 to 764.
    static int CompareColors(std::string_view color1, std::string_view color2);

    // The dark default text colour, 061B26.
    static constexpr Color GetDefaultTextColor() { return HexToColor("061B26"); }

    // The default text colour when the background is far enough from it
    // (above textContrastThreshold), otherwise opaque white.
    static Color GetTextColorBasedOnBackground(const Color& backgroundColor);
    // The same on the colour half-way between the gradient's two ends.
    static Color GetTextColorBasedOnBackground(const client_data::values::RotatedGradient& gradient);

    // The parsed colour, or opaque white when its luminance is below 0.3.
    static Color HexToColorWithDarknessLimit(std::string_view hex, std::optional<float> modifiedAlpha = std::nullopt);
    // The parsed colour, or opaque CCCCCC when its luminance is above 0.875.
    static Color HexToColorWitBrightnessLimit(std::string_view hex, std::optional<float> modifiedAlpha = std::nullopt);

    // The RRGGBB text (no prefix accepted) moved toward white by `amount`
    // (0 to 1) or toward black by a negative amount (to -1); an amount
    // beyond one in size goes all the way. An empty text gives "".
    static std::string GetBrightenedOrDarkenedColorHex(std::string_view colorHex, float amount);
};

}  // namespace game::toolkit::color
