#pragma once
// The "\u" step that the JSON text decoders share (the serializer's and the
// reader's); each keeps its own rules for the other escapes.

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

// Appends the content of a quoted text by the reader's escape rules
// (json_tokenizer.h): \n \r \t \b \f, \u or \U and four hexadecimal
// digits, a backslash before anything else gives that character.
void AppendTextContent(std::string_view s, std::string& out);

}  // namespace common::json
