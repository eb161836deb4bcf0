/*
 * Checks the UTF-16 measuring and cutting functions and the UTF-8 decoder, encoder and repair
 * functions against literal byte strings. Most tests walk a table of cases, and several share one
 * mixed string whose code points take one to four bytes. The encoder test rebuilds that same
 * string from its code points, which ties encoding and decoding to one expected value.
 */
#include "platform/text/utf.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::text {
namespace {

// "a", "é" (2 bytes), "€" (3 bytes), "😀" (4 bytes, a surrogate pair in UTF-16), "z".
constexpr std::string_view kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";

TEST(Utf16Test, Length) {
    EXPECT_EQ(Utf16Length(""), 0u);
    EXPECT_EQ(Utf16Length("hello"), 5u);
    // The mixed string holds 5 code points in 11 bytes but takes 1 + 1 + 1 + 2 + 1 = 6 units, so a
    // mix-up of the three counts would show.
    EXPECT_EQ(Utf16Length(kMixed), 6u);                 // the emoji counts two
    EXPECT_EQ(Utf16Length("\xF0\x9F\x98\x80\xF0\x9F\x98\x80"), 4u);
    EXPECT_EQ(Utf16Length("\xFF\xC3"), 2u);             // malformed bytes count one each
    EXPECT_EQ(Utf16Length("\xF0\x9F\x98"), 3u);         // truncated pair: three bad bytes
}

// Limits 3 and 4 give the same prefix: the pair occupies units 3 and 4 and fits only from a limit
// of 5 on.
TEST(Utf16Test, PrefixNeverSplitsAPair) {
    const struct {
        std::size_t units;
        std::string_view prefix;
    } cases[] = {
        {0, ""},
        {1, "a"},
        {2, "a\xC3\xA9"},
        {3, "a\xC3\xA9\xE2\x82\xAC"},
        {4, "a\xC3\xA9\xE2\x82\xAC"},  // only the high half of the pair would fit
        {5, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {6, kMixed},
        {100, kMixed},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf16Prefix(kMixed, c.units), c.prefix) << c.units;
}

TEST(Utf16Test, Substring) {
    // Unit offsets in the mixed string are a at 0, é at 1, € at 2, the pair at 3 and 4, and z at
    // 5. In the npos row a plain start + length would wrap round to 1, so the end has to be
    // clamped without that sum.
    const struct {
        std::size_t start, length;
        std::string_view part;
    } cases[] = {
        {0, 6, kMixed},
        {1, 2, "\xC3\xA9\xE2\x82\xAC"},
        {3, 2, "\xF0\x9F\x98\x80"},
        {3, 1, ""},                     // ends inside the pair
        {4, 2, "z"},                    // starts inside the pair
        {4, 1, ""},
        {5, 1, "z"},
        {6, 5, ""},
        {50, 5, ""},
        {2, std::string_view::npos, "\xE2\x82\xAC\xF0\x9F\x98\x80z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf16Substring(kMixed, c.start, c.length), c.part) << c.start << "," << c.length;
}

TEST(Utf8Test, DecodesAndReplacesMalformedSequences) {
    // The literal that ends in A is split because a hex escape takes in every hex digit after it,
    // and A is one.
    const struct {
        std::string_view text;
        std::vector<char32_t> cps;
    } cases[] = {
        {kMixed, {U'a', 0xE9, 0x20AC, 0x1F600, U'z'}},
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},               // overlong '/'
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},   // an encoded surrogate
        {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // above U+10FFFF
        {"\xE2\x82" "A", {0xFFFD, 0xFFFD, U'A'}},     // cut short, then ASCII
        {"\x80", {0xFFFD}},
        {std::string_view("\0", 1), {0}},
    };
    for (const auto& c : cases) {
        std::vector<char32_t> got;
        std::size_t pos = 0;
        char32_t cp;
        while (NextCodePoint(c.text, pos, cp)) got.push_back(cp);
        EXPECT_EQ(got, c.cps);
        // Malformed input must neither stall the loop nor carry the position past the end.
        EXPECT_EQ(pos, c.text.size());
    }
}

TEST(Utf8Test, Encodes) {
    std::string out;
    for (char32_t cp : {U'a', char32_t{0xE9}, char32_t{0x20AC}, char32_t{0x1F600}, U'z'}) AppendUtf8(out, cp);
    EXPECT_EQ(out, kMixed);

    out.clear();
    AppendUtf8(out, 0xD83D);     // lone surrogate
    AppendUtf8(out, 0x110000);   // out of range
    AppendUtf8(out, 0x10FFFF);
    EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD\xF4\x8F\xBF\xBF");
}

TEST(Utf8Test, MalformedBytesBecomeOneReplacementEach) {
    const std::string R = "\xEF\xBF\xBD";
    // Finding U+FFFD in decoded text does not prove it malformed: the third row holds a real one
    // and is valid.
    const struct {
        std::string_view text;
        bool valid;
        std::string repaired;
    } cases[] = {
        {kMixed, true, std::string(kMixed)},
        {"", true, ""},
        {"\xEF\xBF\xBD", true, R},  // a replacement character the text holds
        {std::string_view("a\0b", 3), true, std::string("a\0b", 3)},
        {"\xC0\xAF", false, R + R},
        {"\xED\xA0\x80x", false, R + R + R + "x"},
        {"ok\xF4\x90\x80\x80", false, "ok" + R + R + R + R},
        {"\xE2\x82", false, R + R},  // cut at the end
        {"\xE2\x82" "A\xC3\xA9", false, R + R + "A\xC3\xA9"},
        {"\xFF", false, R},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.repaired;
        const std::string repaired = ToValidUtf8(c.text);
        EXPECT_EQ(repaired, c.repaired);
        EXPECT_TRUE(IsValidUtf8(repaired));
    }
}

}  // namespace
}  // namespace platform::text
