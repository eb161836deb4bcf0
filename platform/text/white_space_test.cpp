#include "platform/text/white_space.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace platform::text {
namespace {

TEST(UnicodeWhiteSpaceTest, SeparatorsAndTheWhiteControls) {
    for (char32_t cp : {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2000, 0x2005, 0x200A,
                        0x2028, 0x2029, 0x202F, 0x205F, 0x3000}) {
        EXPECT_TRUE(IsUnicodeWhiteSpace(cp)) << std::hex << std::uint32_t{cp};
    }
    // Neighbours of the ranges, other controls, and zero-width or formatting characters.
    for (char32_t cp : {0x00, 0x08, 0x0E, 0x1F, 0x21, 0x84, 0x86, 0x9F, 0xA1, 0x180E, 0x1FFF, 0x200B,
                        0x2027, 0x202A, 0x2060, 0x3001, 0xFEFF, 0x1F600}) {
        EXPECT_FALSE(IsUnicodeWhiteSpace(cp)) << std::hex << std::uint32_t{cp};
    }
}

TEST(AsciiWhiteSpaceTest, TrimsTheSixAtBothEndsOnly) {
    const struct {
        std::string_view text;
        std::string_view trimmed;
    } cases[] = {
        {"", ""},
        {" \t\n\v\f\r", ""},
        {" a b ", "a b"},
        {"\r\n12\t", "12"},
        {"x", "x"},
        {"\x1f" "a\x85", "\x1f" "a\x85"},  // other controls and non-ASCII bytes stay
        {"\xC2\xA0" "a", "\xC2\xA0" "a"},  // so does U+00A0
    };
    for (const auto& c : cases) EXPECT_EQ(TrimAsciiWhiteSpace(c.text), c.trimmed) << c.text;
}

TEST(UnicodeWhiteSpaceTest, TrimsAtBothEndsOnly) {
    const struct {
        std::string_view text;
        std::string_view trimmed;
    } cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"\xC2\xA0\xE2\x80\x83 a b\xE3\x80\x80", "a b"},  // U+00A0, U+2003, U+3000
        {"\xC2\x85x\xE2\x80\xA8", "x"},                    // U+0085, U+2028
        {" \xE2\x80\x8B ", "\xE2\x80\x8B"},               // U+200B is not white space
        {" \xFF ", "\xFF"},                                  // nor is a malformed byte
        {"\x1f" "a", "\x1f" "a"},
    };
    for (const auto& c : cases) EXPECT_EQ(TrimUnicodeWhiteSpace(c.text), c.trimmed) << c.text;
}

}  // namespace
}  // namespace platform::text
