#pragma once
// The "\u" step that the JSON text decoders share (the serializer's and the
// tokenizer's); each keeps its own rules for the other escapes.

#include <cstddef>
#include <string>
#include <string_view>

namespace common::json {

// Reads the four hexadecimal digits (either case) at `pos` as a UTF-16 unit and
// appends its UTF-8 form. A high surrogate joins a low one escaped right after
// it ("\u", or also "\U" when `upper_letter`); a lone surrogate becomes U+FFFD.
// Returns the position after what was read, or npos, appending nothing, when
// there are not four digits at `pos`.
std::size_t AppendUnitEscape(std::string_view s, std::size_t pos, bool upper_letter,
                             std::string& out);

}  // namespace common::json
