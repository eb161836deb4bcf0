#pragma once
// Base64 of byte arrays: the standard alphabet ("+", "/", "=" padding, no
// line breaks) and the URL-safe one ("-", "_", padding optional).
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

// The URL-safe form, without padding unless `padded`.
void AppendBase64Url(std::string& out, std::span<const std::uint8_t> bytes, bool padded = false);
std::string EncodeBase64Url(std::span<const std::uint8_t> bytes, bool padded = false);

// The bytes of a URL-safe Base64 text. Padding is optional, but when present
// it must complete the last group; "+" and "/" of the standard alphabet are
// read too, so texts written in either alphabet decode. White space and any
// other character, or a length that leaves a lone character, is a
// FormatError.
std::vector<std::uint8_t> DecodeBase64Url(std::string_view text);

}  // namespace platform::text
