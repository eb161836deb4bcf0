#pragma once
// UTF-8 text measured and cut in UTF-16 code units, the unit the protocol and
// the screens count in. Malformed bytes count as one unit each (they read as
// U+FFFD); a cut never splits a code point or a surrogate pair.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::text {

// Number of UTF-16 code units the text takes (code points above U+FFFF count 2).
std::size_t Utf16Length(std::string_view utf8);

// The longest leading part that fits in `units` UTF-16 code units. A code point
// that would be cut (the second half of a pair past the limit) is left out.
std::string_view Utf16Prefix(std::string_view utf8, std::size_t units);

// The code points whose UTF-16 units lie wholly in [start, start + length).
// Bounds past the end are clamped; a pair cut by either bound is left out.
std::string_view Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length);

// Appends the UTF-8 form of `cp`; surrogates and values above U+10FFFF are
// written as U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);

// Decodes the code point at `pos` and moves `pos` past it. Returns false at the
// end. A malformed or truncated sequence yields U+FFFD and advances one byte.
bool NextCodePoint(std::string_view s, std::size_t& pos, char32_t& cp);

// Whether every byte belongs to a well-formed sequence (no overlong form,
// surrogate or value past U+10FFFF).
bool IsValidUtf8(std::string_view text);

// The text with every malformed or truncated sequence replaced by U+FFFD, one
// per byte as NextCodePoint reads it; valid text comes back unchanged.
std::string ToValidUtf8(std::string_view text);

}  // namespace platform::text
