// Reads any bytes as a hex colour and as a localised text with a parameter
// (the bytes after the first NUL): a colour text gives a colour with every
// channel in 0..1 or one of the two stated errors, and filling a placeholder
// gives a text that only the placeholder's replacement changed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "platform/errors/errors.h"

namespace {

using game::toolkit::color::Color;
using game::toolkit::color::ColorUtilities;

bool InUnitRange(float channel) { return channel >= 0.0F && channel <= 1.0F; }

void CheckColor(std::string_view text) {
    try {
        const Color color = ColorUtilities::HexToColor(text);
        if (!InUnitRange(color.r) || !InUnitRange(color.g) || !InUnitRange(color.b) || !InUnitRange(color.a)) {
            std::abort();
        }
        if (ColorUtilities::ColorToHex(color).size() != 6) std::abort();
        const int distance = ColorUtilities::CompareColors(text, "061B26");
        if (distance < 0 || distance > 764) std::abort();
    } catch (const platform::errors::ArgumentOutOfRangeError&) {
    } catch (const platform::errors::FormatError&) {
    }
    try {
        if (ColorUtilities::GetBrightenedOrDarkenedColorHex(text, 0.5F).size() != (text.empty() ? 0U : 6U)) {
            std::abort();
        }
    } catch (const platform::errors::ArgumentOutOfRangeError&) {
    } catch (const platform::errors::FormatError&) {
    }
}

void CheckPlaceholder(std::string_view text, std::string_view parameter) {
    const std::string filled = game::toolkit::basics::StringExtensions::InsertParameters(text, parameter);
    const std::size_t open = text.find("{[");
    const std::size_t close = open == std::string_view::npos ? open : text.find("]}", open + 2);
    if (close == std::string_view::npos) {
        if (filled != text) std::abort();
        return;
    }
    const std::string_view before = text.substr(0, open);
    const std::string_view after = text.substr(close + 2);
    if (filled.size() != before.size() + parameter.size() + after.size()) std::abort();
    if (std::string_view(filled).substr(0, open) != before) std::abort();
    if (std::string_view(filled).substr(open, parameter.size()) != parameter) std::abort();
    if (std::string_view(filled).substr(open + parameter.size()) != after) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckColor(bytes);
    const std::size_t split = bytes.find('\0');
    const std::string_view text = bytes.substr(0, split);
    const std::string_view parameter = split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1);
    CheckPlaceholder(text, parameter);
    return 0;
}
