/*
 * Turns 16 strong random bytes into UUID text, fixing six bits for version and variant and leaving
 * 122 random.
 */
#include "common/random/uuid.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/random/strong_random.h"

namespace common::random {

std::string NewUuid() {
    std::array<std::byte, 16> bytes;
    detail::FillStrongRandom(bytes);
    bytes[6] = (bytes[6] & std::byte{0x0F}) | std::byte{0x40};  // version 4
    bytes[8] = (bytes[8] & std::byte{0x3F}) | std::byte{0x80};  // variant 10xx

    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23; with 32
        // digits they make 36 characters.
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        const auto value = std::to_integer<std::uint8_t>(bytes[i]);
        text.push_back(kDigits[value >> 4]);
        text.push_back(kDigits[value & 0x0F]);
    }
    return text;
}

}  // namespace common::random
