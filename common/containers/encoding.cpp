/*
 * Turns text into Base64 and back by way of 7-bit ASCII, where whatever does not fit becomes a
 * question mark. Encoding reduces the text before the Base64 step; decoding completes the padding,
 * decodes strictly, reduces the bytes and then trims both ends.
 */
#include "common/containers/encoding.h"

#include <cstdint>
#include <span>
#include <vector>

#include "platform/text/base64.h"
#include "platform/text/utf.h"

namespace common::containers {

namespace {

constexpr std::string_view kTrimmed = "{}\n\r \t";

std::string ToAsciiBytes(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    std::size_t pos = 0;
    char32_t cp;
    while (platform::text::NextCodePoint(text, pos, cp)) {
        if (cp < 0x80) {
            bytes.push_back(static_cast<char>(cp));
        } else {
            // One mark per UTF-16 unit: a code point above U+FFFF takes two.
            bytes.append(cp > 0xFFFF ? "??" : "?");
        }
    }
    return bytes;
}

}  // namespace

std::string Encoding::EncodeBase64(std::string_view source) {
    const std::string bytes = ToAsciiBytes(source);
    return platform::text::EncodeBase64(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string Encoding::DecodeBase64(std::string_view source) {
    // Missing "=" are supplied, white space anywhere is invalid.
    std::string padded(source);
    // Length 6 gives (4 - 2) % 4 = 2 signs; the outer remainder turns 4 into 0 for a length that
    // already fits.
    padded.append((4 - padded.size() % 4) % 4, '=');
    const std::vector<std::uint8_t> bytes =
        platform::text::DecodeBase64(padded, platform::text::Base64WhiteSpace::kRejected);

    std::string text;
    text.reserve(bytes.size());
    for (std::uint8_t b : bytes) text.push_back(b > 127 ? '?' : static_cast<char>(b));
    const std::size_t begin = text.find_first_not_of(kTrimmed);
    // Empty text, or text made up of trimmed characters alone.
    if (begin == std::string::npos) return {};
    const std::size_t end = text.find_last_not_of(kTrimmed);
    return text.substr(begin, end - begin + 1);
}

}  // namespace common::containers
