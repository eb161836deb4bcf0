/*
 * Classifies code points as white space by a fixed table, and trims UTF-8 text in one forward pass
 * that remembers where the first and last non-white code points lie.
 */
#include "platform/text/white_space.h"

#include "platform/text/utf.h"

namespace platform::text {

bool IsUnicodeWhiteSpace(char32_t cp) {
    switch (cp) {
        case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0x85: case 0xA0:
        case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
            return true;
        default:
            return cp >= 0x2000 && cp <= 0x200A;
    }
}

std::string_view TrimUnicodeWhiteSpace(std::string_view s) {
    // A begin equal to the size means that nothing non-white was found yet; empty or all-white
    // text ends that way, with end still 0.
    std::size_t begin = s.size(), end = 0, pos = 0, at = 0;
    char32_t cp = 0;
    while (NextCodePoint(s, pos, cp)) {
        // NextCodePoint writes U+FFFD for a malformed byte, which is not white.
        if (!IsUnicodeWhiteSpace(cp)) {
            if (begin == s.size()) begin = at;
            // Moves on at each non-white code point, so inner blanks stay: " a b " ends with begin
            // 1 and end 4.
            end = pos;
        }
        at = pos;
    }
    return begin < end ? s.substr(begin, end - begin) : std::string_view{};
}

}  // namespace platform::text
