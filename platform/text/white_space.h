#pragma once
// White-space tests: the runtime's Unicode one, over code points, and the
// ASCII one (space, tab, line feed, vertical tab, form feed, carriage return)
// that number and header texts allow around their values.

#include <string_view>

namespace platform::text {

// The separators (Zs, Zl, Zp) and the controls U+0009 to U+000D and U+0085.
bool IsUnicodeWhiteSpace(char32_t cp);

// `s` (UTF-8) without the Unicode white space at either end; a malformed
// sequence is not white space.
std::string_view TrimUnicodeWhiteSpace(std::string_view s);

constexpr bool IsAsciiWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// `s` without the ASCII white space at either end.
constexpr std::string_view TrimAsciiWhiteSpace(std::string_view s) {
    while (!s.empty() && IsAsciiWhiteSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsAsciiWhiteSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

}  // namespace platform::text
