#pragma once
// Type ids and call ids of the match protocol are 24-bit numbers, each with a
// four-character tag: the id in base 64, least significant digit first, with
// the digits 0-9, A-Z, a-z, '-' and '_'. The generated classes check their
// constants against this rule at compile time.

#include <array>
#include <cstdint>
#include <string_view>

namespace KLDMatchProtocol {

inline constexpr std::string_view kIdentifierDigits =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";
inline constexpr std::uint32_t kIdentifierLimit = 1u << 24;

// The tag of an id; an id of more than 24 bits loses its high bits.
constexpr std::array<char, 4> IdentifierTag(std::uint32_t id) noexcept {
    std::array<char, 4> tag{};
    for (std::size_t i = 0; i < tag.size(); ++i)
        tag[i] = kIdentifierDigits[(id >> (6 * i)) & 63];
    return tag;
}

constexpr bool IsIdentifierTag(std::uint32_t id, std::string_view tag) noexcept {
    const std::array<char, 4> expected = IdentifierTag(id);
    return id < kIdentifierLimit && tag == std::string_view(expected.data(), expected.size());
}

}  // namespace KLDMatchProtocol
