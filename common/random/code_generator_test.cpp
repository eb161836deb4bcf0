/*
 * Checks the character table, the codes of fixed numbers with their length limits, and the shape
 * of random codes, whose text cannot be predicted.
 */
#include "common/random/code_generator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace common::random {
namespace {

TEST(UniqueCodeGenerator, CodeCharacters) {
    const auto& chars = UniqueCodeGeneratorBase::CODE_CHARS;
    ASSERT_EQ(chars.size(), 32u);
    EXPECT_EQ(chars[10], 'A');
    EXPECT_EQ(chars[17], 'H');
    EXPECT_EQ(chars[18], 'J');
    EXPECT_EQ(chars[31], 'Y');
    for (char banned : {'I', 'O', 'S', 'Z'}) EXPECT_EQ(chars.find(banned), std::string::npos) << banned;
}

TEST(UniqueCodeGenerator, CodesOfNumbers) {
    struct Case {
        std::uint64_t code;
        int num_chars;
        std::string expected;
    };
    // The sum 10 + (17 << 5) is 554: its low five bits are 10, 'A', the next five are 17, 'H', and
    // the third character comes from zero bits, '0'.
    for (const Case& c : {
             Case{0, 4, "0000"},
             Case{31, 2, "Y0"},
             Case{32, 2, "01"},  // lowest five bits first
             Case{10 + (17 << 5), 3, "AH0"},
             Case{12345, 0, ""},
             Case{12345, -1, ""},
             Case{0, 20, "0000000000000"},  // at most 13 characters
             // The thirteenth character has only the top four bits.
             Case{~std::uint64_t{0}, 13, "YYYYYYYYYYYYF"},
             Case{~std::uint64_t{0}, 14, "YYYYYYYYYYYYF"},
         }) {
        EXPECT_EQ(UniqueCodeGenerator::GenerateCode(c.code, c.num_chars), c.expected) << c.code << "/" << c.num_chars;
    }
}

TEST(RandomCryptoCodeGenerator, FreshCodesOfTheRequestedLength) {
    RandomCryptoCodeGenerator generator;
    const std::string a = generator.GenerateCode(13);
    const std::string b = generator.GenerateCode(13);
    ASSERT_EQ(a.size(), 13u);
    // Thirteen characters carry all 64 bits, so two independent codes match by chance about once
    // in 2^64 runs; a shorter length would make this check less certain.
    EXPECT_NE(a, b);
    for (char c : a + b) EXPECT_NE(UniqueCodeGeneratorBase::CODE_CHARS.find(c), std::string::npos) << c;
    EXPECT_EQ(generator.GenerateCode(5).size(), 5u);
    EXPECT_EQ(generator.GenerateCode(-2), "");
}

}  // namespace
}  // namespace common::random
