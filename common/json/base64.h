#pragma once
// Base64 of byte arrays (RFC 4648 alphabet, "=" padding, no line breaks): the
// JSON form of a byte-array member.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace common::json {

void AppendBase64(std::string& out, std::span<const std::uint8_t> bytes);
std::string EncodeBase64(std::span<const std::uint8_t> bytes);

// The bytes of a Base64 text. Blanks, tabs and line breaks are skipped; the
// rest must be whole groups of four characters with at most two "=" at the
// end, else FormatError.
std::vector<std::uint8_t> DecodeBase64(std::string_view text);

}  // namespace common::json
