#include "network/link/serialization/serialization.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "network/link/serialization/word_bytes.h"

namespace network::link::serialization {
namespace {

using Bytes = std::vector<std::uint8_t>;

static_assert(Serialization::BitsRequired(0) == 0 && Serialization::BitsRequired(1) == 1);
static_assert(Serialization::BitsRequired(255) == 8 && Serialization::BitsRequired(256) == 9);
static_assert(Serialization::BitsRequired(4294967295u) == 32);
static_assert(Serialization::BITS_REQUIRED(0, 65535) == 16 &&
              Serialization::BITS_REQUIRED(0, 4294967295u) == 32);
static_assert(Serialization::BITS_REQUIRED(-32768, 32767) == 16 &&
              Serialization::SIZE_OF_IN_BITS(3) == 24);

enum class Side : std::int32_t { Home = 1, Away = 300, Odd = -2, Huge = 40000 };

// Writes through one call, reads back through the same call into a fresh value.
struct RoundTripCase {
    std::string_view name;
    Bytes bytes;
    // Writes the case's value, or reads one back and says whether it is the value.
    std::function<bool(Stream&)> serialize;
};

// Each routine over its full range.
bool Full(Stream& s, bool& v) {
    return Serialization::SerializeBool(s, v);
}
bool Full(Stream& s, std::int8_t& v) {
    return Serialization::SerializeInt8(s, v);
}
bool Full(Stream& s, std::int16_t& v) {
    return Serialization::SerializeInt16(s, v);
}
bool Full(Stream& s, std::int32_t& v) {
    return Serialization::SerializeInt32(s, v);
}
bool Full(Stream& s, std::int64_t& v) {
    return Serialization::SerializeInt64(s, v);
}
bool Full(Stream& s, std::uint8_t& v) {
    return Serialization::SerializeUInt8(s, v);
}
bool Full(Stream& s, std::uint16_t& v) {
    return Serialization::SerializeUInt16(s, v);
}
bool Full(Stream& s, std::uint32_t& v) {
    return Serialization::SerializeUInt32(s, v);
}
bool Full(Stream& s, std::uint64_t& v) {
    return Serialization::SerializeUInt64(s, v);
}
bool Full(Stream& s, float& v) {
    return Serialization::SerializeFloat(s, v);
}
bool Full(Stream& s, double& v) {
    return Serialization::SerializeDouble(s, v);
}
bool Full(Stream& s, std::string& v) {
    return Serialization::SerializeString(s, v);
}
bool Full(Stream& s, Side& v) {
    return Serialization::SerializeEnum(s, v);
}

// Floats compare by bit pattern, so -0 and NaN payloads count.
template <class T>
auto Pattern(const T& v) {
    if constexpr (std::is_same_v<T, float>)
        return std::bit_cast<std::uint32_t>(v);
    else if constexpr (std::is_same_v<T, double>)
        return std::bit_cast<std::uint64_t>(v);
    else
        return v;
}

template <class T>
std::function<bool(Stream&)> Of(T value) {
    return [value](Stream& stream) {
        T v = stream.IsWriting() ? value : T{};
        return Full(stream, v) && Pattern(v) == Pattern(value);
    };
}

Bytes Written(const std::function<bool(Stream&)>& serialize, bool* ok) {
    std::vector<std::uint32_t> buffer(8, 0);
    StreamWriter writer(buffer);
    *ok = serialize(writer);
    Bytes bytes(writer.GetBufferPosition());
    writer.Flush();
    CopyWordsToBytes(buffer, bytes);
    return bytes;
}

TEST(SerializationTest, RoundTripsAndWireBytes) {
    const RoundTripCase cases[] = {
        {"bool true", {0x01}, Of(true)},
        {"bool false", {0x00}, Of(false)},
        {"uint8", {0xFF}, Of<std::uint8_t>(255)},
        {"uint16", {0xEF, 0xBE}, Of<std::uint16_t>(0xBEEF)},
        {"uint32", {0x78, 0x56, 0x34, 0x12}, Of<std::uint32_t>(0x12345678)},
        {"uint32 in 3 bits",
         {0x05},
         [](Stream& s) {
             std::uint32_t v = s.IsWriting() ? 5 : 0;
             return Serialization::SerializeUInt32(s, v, 0, 5) && v == 5;
         }},
        {"int8 takes 32 bits", {0x80, 0xFF, 0xFF, 0xFF}, Of<std::int8_t>(-128)},
        {"int16", {0xFE, 0xFF, 0xFF, 0xFF}, Of<std::int16_t>(-2)},
        {"int32 min", {0x00, 0x00, 0x00, 0x80}, Of<std::int32_t>(INT32_MIN)},
        {"int64, low half first",
         {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01},
         Of<std::int64_t>(0x0102030405060708)},
        {"int64 -1", Bytes(8, 0xFF), Of<std::int64_t>(-1)},
        {"uint64 max", Bytes(8, 0xFF), Of<std::uint64_t>(UINT64_MAX)},
        {"float -0", {0x00, 0x00, 0x00, 0x80}, Of(-0.0f)},
        {"float NaN payload", {0x01, 0x00, 0xC0, 0x7F}, Of(std::bit_cast<float>(0x7FC00001u))},
        {"double 1", {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, Of(1.0)},
        {"enum", {0x2C, 0x01, 0x00, 0x00}, Of(Side::Away)},
        {"negative enum", {0xFE, 0xFF, 0xFF, 0xFF}, Of(Side::Odd)},
        {"text, counted in UTF-8 bytes",
         {0x09, 0, 0, 0, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80},
         Of<std::string>("\u00E9\u20AC\U0001F600")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        const Bytes bytes = Written(c.serialize, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(bytes, c.bytes);
        ReceiveBuffer received;
        StreamReader reader = received.Load(bytes);
        EXPECT_TRUE(c.serialize(reader));
    }
}

StreamReader ReaderOver(ReceiveBuffer& buffer, const Bytes& bytes) {
    return buffer.Load(bytes);
}

TEST(SerializationTest, ReadingCutsToTheFieldsWidth) {
    ReceiveBuffer buffer;
    const Bytes wire{0x80, 0x01, 0x00, 0x00, 0x45, 0x23, 0x01, 0x00};
    StreamReader reader = ReaderOver(buffer, wire);
    std::int8_t small = 0;
    ASSERT_TRUE(Serialization::SerializeInt8(reader, small));
    EXPECT_EQ(small, -128);
    Side side{};
    ASSERT_TRUE(Serialization::SerializeEnum(reader, side));
    EXPECT_EQ(static_cast<std::int32_t>(side), 0x2345);
}

TEST(SerializationTest, AnEnumValueBeyond16BitsWritesNothing) {
    std::vector<std::uint32_t> words(2, 0);
    StreamWriter writer(words);
    Side side = Side::Huge;
    EXPECT_FALSE(Serialization::SerializeEnum(writer, side));
    EXPECT_EQ(writer.GetBufferPosition(), 0u);
    side = Side::Home;
    EXPECT_FALSE(Serialization::SerializeEnum(writer, side, 2, 10));
    EXPECT_EQ(writer.GetBufferPosition(), 0u);
}

TEST(SerializationTest, MalformedUtf8ReadsAsReplacementCharacters) {
    const std::string malformed =
        "a\xFF"
        "b\xC3";  // a lone byte of a two-byte sequence at the end
    std::string text = malformed;
    bool ok = false;
    const Bytes bytes =
        Written([&text](Stream& s) { return Serialization::SerializeString(s, text); }, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(bytes.size(), 4 + malformed.size());

    ReceiveBuffer buffer;
    StreamReader reader = buffer.Load(bytes);
    std::string read;
    ASSERT_TRUE(Serialization::SerializeString(reader, read));
    EXPECT_EQ(read, "a\uFFFDb\uFFFD");
    EXPECT_EQ(reader.GetBufferPosition(), bytes.size());

    // U+FFFD itself is well-formed and stays one character.
    text = "\uFFFD\xE2\x82";
    const Bytes replaced =
        Written([&text](Stream& s) { return Serialization::SerializeString(s, text); }, &ok);
    StreamReader again = buffer.Load(replaced);
    ASSERT_TRUE(Serialization::SerializeString(again, read));
    EXPECT_EQ(read, "\uFFFD\uFFFD\uFFFD");
}

TEST(SerializationTest, AFailedReadLeavesTheValue) {
    ReceiveBuffer buffer;
    const Bytes wire{0x01, 0x02, 0x03};
    StreamReader reader = buffer.Load(wire);
    std::uint32_t u32 = 7;
    EXPECT_FALSE(Serialization::SerializeUInt32(reader, u32));
    EXPECT_EQ(u32, 7u);
    std::int64_t i64 = 7;
    EXPECT_FALSE(Serialization::SerializeInt64(reader, i64));
    EXPECT_EQ(i64, 7);
    double d = 7;
    EXPECT_FALSE(Serialization::SerializeDouble(reader, d));
    EXPECT_EQ(d, 7);
    EXPECT_EQ(reader.GetBufferPosition(), 0u);
}

}  // namespace
}  // namespace network::link::serialization
