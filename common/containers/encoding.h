#pragma once
// Base64 text of ASCII text and back (RFC 4648 alphabet, "=" padding, no line
// breaks). Stateless; safe from any thread.

#include <string>
#include <string_view>

namespace common::containers {

struct Encoding {
    // Base64 of the text's ASCII bytes. Every UTF-16 unit outside 7-bit ASCII
    // becomes "?" (a code point above U+FFFF gives "??", as it takes two
    // units); the account service expects exactly this form for passwords.
    static std::string EncodeBase64(std::string_view source);

    // Pads `source` with "=" to a multiple of four, decodes it, reads the
    // bytes as ASCII (a byte above 127 becomes "?") and trims "{", "}", line
    // feed, carriage return, space and tab from both ends. Text that is not
    // valid Base64 then raises FormatError.
    static std::string DecodeBase64(std::string_view source);
};

}  // namespace common::containers
