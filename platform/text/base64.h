#pragma once
// Base64 of byte arrays (RFC 4648 alphabet, "=" padding, no line breaks).
// Stateless; safe from any thread.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

void AppendBase64(std::string& out, std::span<const std::uint8_t> bytes);
std::string EncodeBase64(std::span<const std::uint8_t> bytes);

// What DecodeBase64 does with blanks, tabs and line breaks in the text.
enum class Base64WhiteSpace {
    kSkipped,   // dropped wherever they stand
    kRejected,  // invalid characters like any other
};

// The bytes of a Base64 text. Apart from the white space `white_space` lets
// through, the text must be whole groups of four characters with at most two
// "=" at the end, else FormatError.
std::vector<std::uint8_t> DecodeBase64(std::string_view text,
                                       Base64WhiteSpace white_space = Base64WhiteSpace::kSkipped);

}  // namespace platform::text
