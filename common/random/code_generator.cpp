/*
 * Cuts a 64-bit number into five-bit slices that index a table of 32 characters; the random
 * variant first fills the number from strong random bytes.
 */
#include "common/random/code_generator.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "common/random/strong_random.h"

namespace common::random {

std::string UniqueCodeGeneratorBase::GenerateCode(std::uint64_t code, int numChars) {
    const int n = std::min(std::max(numChars, 0), CODE_CHAR_NUM_MAX);
    std::string text;
    text.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        text.push_back(CODE_CHARS[static_cast<std::size_t>(GetPromoCodeCharIndex(code, i, CODE_CHAR_BIT_SIZE))]);
    }
    return text;
}

// At five bits each, index 12 shifts by 60 and leaves four bits; index 13 would shift by 65,
// undefined for a 64-bit value, so GenerateCode must clamp first.
int UniqueCodeGeneratorBase::GetPromoCodeCharIndex(std::uint64_t code, int charIndex, int charBits) {
    return static_cast<int>((code >> (charIndex * charBits)) & ((std::uint64_t{1} << charBits) - 1));
}

std::string RandomCryptoCodeGenerator::GenerateCode(int numChars) {
    std::array<std::byte, 8> bytes;
    detail::FillStrongRandom(bytes);
    std::uint64_t code = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) code |= std::uint64_t(bytes[i]) << (8 * i);
    return UniqueCodeGeneratorBase::GenerateCode(code, numChars);
}

}  // namespace common::random
