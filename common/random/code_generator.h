#pragma once
// Short codes of digits and upper-case letters made from 64-bit numbers, for
// promotional codes: five bits per character, lowest bits first, at most 13
// characters.

#include <cstdint>
#include <string>
#include <string_view>

namespace common::random {

class UniqueCodeGeneratorBase {
public:
    // Digits, then A to Y without I, O, S and Z.
    static constexpr std::string_view CODE_CHARS = "0123456789ABCDEFGHJKLMNPQRTUVWXY";
    static constexpr int CODE_CHAR_BIT_SIZE = 5;
    static constexpr int CODE_CHAR_NUM_MAX = 13;

protected:
    // min(max(numChars, 0), 13) characters; character i is
    // CODE_CHARS[(code >> 5 * i) & 31].
    static std::string GenerateCode(std::uint64_t code, int numChars);

private:
    static int GetPromoCodeCharIndex(std::uint64_t code, int charIndex, int charBits);
};

class UniqueCodeGenerator : public UniqueCodeGeneratorBase {
public:
    using UniqueCodeGeneratorBase::GenerateCode;
};

// Codes of fresh numbers from the kernel's strong random source (getrandom),
// read as little-endian 64-bit numbers. The source needs no handle, so there
// is nothing to release.
class RandomCryptoCodeGenerator : public UniqueCodeGeneratorBase {
public:
    std::string GenerateCode(int numChars);
};

}  // namespace common::random
