/*
 * Does the run-time half of the colour work: writing hex text, measuring distance, picking a
 * readable text colour and limiting or shifting brightness. Hex input goes through the header's
 * parsers, whose failures leave through the two throwing functions here. The text colour choice
 * turns the background into hex with ColorToHex and then measures it with CompareColors, so it
 * sees whole bytes and no alpha.
 */
#include "game/toolkit/color/color_utilities.h"

#include <cmath>

#include "client_data/values/display_records.h"
#include "platform/errors/errors.h"

namespace game::toolkit::color {

namespace detail {

// Not being constexpr, this turns a bad constant text into a compile error; at run time it throws.
void ThrowHexTooShort() {
    throw platform::errors::MakeArgumentOutOfRangeError(
        "length", "Index and length must refer to a location within the string.");
}

void ThrowNotHexDigit() { throw platform::errors::FormatError("Input string was not in a correct format."); }

}  // namespace detail

namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

void AppendHexByte(std::string& out, unsigned byte) {
    out.push_back(HEX_DIGITS[byte >> 4]);
    out.push_back(HEX_DIGITS[byte & 0xF]);
}

unsigned ChannelToByte(float channel) {
    // Both limits are tested before the cast, since converting a float outside the target's range
    // is undefined.
    if (!(channel > 0.0F)) return 0;  // NaN too
    if (channel >= 1.0F) return 255;
    return static_cast<unsigned>(channel * 255.0F);
}

// The weights add up to 1, so white gives 1 and black 0; alpha plays no part.
float Luminance(const Color& color) { return 0.299F * color.r + 0.587F * color.g + 0.114F * color.b; }

}  // namespace

std::string ColorUtilities::ColorToHex(const Color& color) {
    std::string hex;
    hex.reserve(6);
    AppendHexByte(hex, ChannelToByte(color.r));
    AppendHexByte(hex, ChannelToByte(color.g));
    AppendHexByte(hex, ChannelToByte(color.b));
    return hex;
}

int ColorUtilities::CompareColors(std::string_view color1, std::string_view color2) {
    // On the bytes themselves: bytes / 255 read back through floats could
    // lose one.
    const detail::Rgba32 c1 = detail::ParseHex(color1);
    const detail::Rgba32 c2 = detail::ParseHex(color2);
    const int mean = (c1.r + c2.r) / 2;
    const int dr = c1.r - c2.r;
    const int dg = c1.g - c2.g;
    const int db = c1.b - c2.b;
    // White against black: mean 127, so 162308 + 260100 + 162562 = 584970, whose root 764.8 is cut
    // to 764. The squares make the order of the two colours irrelevant.
    const int sum = dr * dr * (512 + mean) / 256 + 4 * dg * dg + db * db * (767 - mean) / 256;
    return static_cast<int>(std::sqrt(static_cast<double>(sum)));
}

Color ColorUtilities::GetTextColorBasedOnBackground(const Color& backgroundColor) {
    static const std::string defaultText = ColorToHex(GetDefaultTextColor());
    if (CompareColors(ColorToHex(backgroundColor), defaultText) > textContrastThreshold) {
        return GetDefaultTextColor();
    }
    return Color{};
}

Color ColorUtilities::GetTextColorBasedOnBackground(const client_data::values::RotatedGradient& gradient) {
    const Color start = HexToColor(gradient.ColorStart().value_or(""));
    const Color end = HexToColor(gradient.ColorEnd().value_or(""));
    const Color middle{(start.r + end.r) / 2, (start.g + end.g) / 2, (start.b + end.b) / 2, (start.a + end.a) / 2};
    return GetTextColorBasedOnBackground(middle);
}

Color ColorUtilities::HexToColorWithDarknessLimit(std::string_view hex, std::optional<float> modifiedAlpha) {
    const Color color = HexToColor(hex, modifiedAlpha);
    // The replacement is opaque white even when modifiedAlpha was given.
    return Luminance(color) < 0.3F ? Color{} : color;
}

Color ColorUtilities::HexToColorWitBrightnessLimit(std::string_view hex, std::optional<float> modifiedAlpha) {
    const Color color = HexToColor(hex, modifiedAlpha);
    return Luminance(color) > 0.875F ? HexToColor("CCCCCC") : color;
}

std::string ColorUtilities::GetBrightenedOrDarkenedColorHex(std::string_view colorHex, float amount) {
    if (colorHex.empty()) return {};
    // All three channels are read before any output, and this direct read strips no prefix: a
    // leading # fails as a digit.
    const unsigned channels[] = {detail::HexByte(colorHex, 0), detail::HexByte(colorHex, 2),
                                 detail::HexByte(colorHex, 4)};
    const int target = amount >= 0.0F ? 255 : 0;
    // Past one (or NaN) the channel would leave the byte's range.
    float share = std::fabs(amount);
    if (!(share <= 1.0F)) share = std::isnan(share) ? 0.0F : 1.0F;
    std::string hex;
    hex.reserve(6);
    for (const unsigned x : channels) {
        // In single precision, halves to even (the default rounding mode).
        const float step = share * static_cast<float>(target - static_cast<int>(x));
        // The step is signed and never longer than the way to the target, so the sum stays a byte:
        // 16 at -0.5 gives 16 - 8 = 8.
        AppendHexByte(hex, static_cast<unsigned>(static_cast<int>(x) + static_cast<int>(std::nearbyint(step))));
    }
    return hex;
}

}  // namespace game::toolkit::color
