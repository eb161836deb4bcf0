/*
 * Checks the Guid's text form, its equality and hash, and its 96 bits on the stream. The state
 * without bytes runs through these tests: it must print, compare and hash as twelve zeros, and
 * writing it turns it into stored zeros.
 */
#include "network/link/protocol/guid.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "network/link/serialization/stream.h"
#include "network/link/serialization/word_bytes.h"

namespace KLDMatchProtocol {
namespace {

using Bytes = Guid::Bytes;

struct TextCase {
    std::string name;
    std::string text;
    Bytes bytes;
    std::string toString;
};

TEST(GuidTest, FromTextTakesHexPairsFromTheEnd) {
    const std::string zeros(24, '0');
    // Byte 0 is listed first, so the expected arrays read in the reverse of the text; bytes left
    // out of a list are zero.
    const TextCase cases[] = {
        {"24 digits in lower case", "0123456789abcdef01234567",
         {0x67, 0x45, 0x23, 0x01, 0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01},
         "0123456789abcdef01234567"},
        {"upper case comes back in lower case", "0123456789ABCDEF01234567",
         {0x67, 0x45, 0x23, 0x01, 0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01},
         "0123456789abcdef01234567"},
        {"short: padded with leading zeros", "0a1b", {0x1B, 0x0A}, zeros.substr(0, 20) + "0a1b"},
        {"odd length: the leading unpaired character is lost", "ABC", {0xBC},
         zeros.substr(0, 22) + "bc"},
        {"non-hex characters count as 0", "zz1g", {0x10, 0x00}, zeros.substr(0, 22) + "10"},
        {"a single character", "F", {}, zeros},
        {"empty", "", {}, zeros},
        {"longer than 24: only the last 24 count", "ffff" + std::string("000000000000000000000001"),
         {0x01}, zeros.substr(0, 23) + "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Guid guid(c.text);
        // Even empty text yields twelve stored zeros, unlike a default Guid.
        ASSERT_TRUE(guid.bytes.has_value());
        EXPECT_EQ(*guid.bytes, c.bytes);
        EXPECT_EQ(guid.ToString(), c.toString);
        const Guid converted = c.text;  // the implicit conversion
        EXPECT_EQ(converted, guid);
    }
}

TEST(GuidTest, AbsentBytesEqualAndHashLikeTwelveZeros) {
    const Guid absent;
    const Guid zero("000000000000000000000000");
    const Guid one("1");
    const Guid other("01");
    EXPECT_FALSE(absent.bytes.has_value());
    EXPECT_EQ(absent.ToString(), std::string(24, '0'));
    EXPECT_EQ(absent, Guid());
    EXPECT_EQ(absent, zero);
    EXPECT_TRUE(absent.Equals(zero));
    EXPECT_EQ(absent.GetHashCode(), zero.GetHashCode());
    EXPECT_EQ(std::hash<Guid>()(absent), std::hash<Guid>()(zero));
    EXPECT_EQ(one, zero);  // a single character gives no pair
    EXPECT_NE(other, zero);
    // The template overload matches a string exactly and wins over converting it to a Guid, so a
    // text that == would convert and find equal is unequal here.
    EXPECT_FALSE(zero.Equals(std::string(24, '0')));  // a text is no Guid
    EXPECT_FALSE(zero.Equals(0));

    // Three distinct values: absent and zero are one, "ab" and "AB" both give 0xAB, and "01" is
    // the third.
    const std::unordered_set<Guid> set{absent, zero, other, Guid("ab"), Guid("AB")};
    EXPECT_EQ(set.size(), 3u);
}

TEST(GuidTest, WireFormIsTwelveBytesWithoutPaddingAndAnAbsentOneKeepsItsZeros) {
    std::vector<std::uint32_t> words(8);
    network::link::serialization::StreamWriter writer(words);
    std::uint32_t bit = 1;
    ASSERT_TRUE(writer.SerializeBits(bit, 1));  // no alignment before the bytes
    Guid absent;
    ASSERT_TRUE(absent.Serialize(writer));
    ASSERT_TRUE(absent.bytes.has_value());
    EXPECT_EQ(*absent.bytes, Bytes{});
    Guid guid("0c0b0a090807060504030201");
    ASSERT_TRUE(guid.Serialize(writer));
    // Of 256 bits, 1 + 96 + 96 = 193 are used and 63 remain; padding before either Guid would
    // leave fewer.
    EXPECT_EQ(writer.GetBitsLeft(), 8u * 32 - 1 - 96 - 96);
    writer.Flush();

    // 193 bits round up to 25 bytes, or 200 bits, so after both Guids 7 bits remain, too few for a
    // third.
    network::link::serialization::StreamReader reader(words, 32, 25);
    ASSERT_TRUE(reader.SerializeBits(bit, 1));
    // Starts with other bytes to show that reading replaces them.
    Guid first("ff");
    Guid second;
    ASSERT_TRUE(first.Serialize(reader));
    ASSERT_TRUE(second.Serialize(reader));
    EXPECT_EQ(*first.bytes, Bytes{});
    EXPECT_EQ(*second.bytes, (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    Guid cut("ff");
    EXPECT_FALSE(cut.Serialize(reader));  // nothing left
    // The failed read must not have touched the old bytes.
    EXPECT_EQ(cut, Guid("ff"));
}

}  // namespace
}  // namespace KLDMatchProtocol
