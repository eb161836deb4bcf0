/*
 * Pins the wire form of link packets: the nine-byte header, the identify, identify-answer and
 * keep-alive bodies, and the names printed for enumeration values. Expected datagrams are spelled
 * out byte by byte, so a change in field order, width or byte order fails here even if writing and
 * reading still agree with each other. Bodies then go back through a ReceiveBuffer and a
 * StreamReader, and a body that is too short must leave the caller's variable untouched.
 */
#include "network/link/packet/packet.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "network/link/packet/enums.h"
#include "network/link/serialization/word_bytes.h"
#include "platform/errors/errors.h"

namespace network::link::packet {
namespace {

using Bytes = std::vector<std::uint8_t>;
using serialization::ReceiveBuffer;
using serialization::StreamReader;
using serialization::StreamWriter;

// Checked at compile time, so a changed fragment size stops the build.
static_assert(Constants::GetUdpMaxFragmentSize() == 567);

// Joins header and body as they are. The length field is not computed here, so the caller must
// already have counted the header in it, as in 16 = 9 + 4 + 3 for the identify body of "abc".
Bytes PacketBytes(const Packet& header, std::span<const std::uint8_t> body) {
    const auto head = EncodeHeader(header);
    Bytes bytes(head.begin(), head.end());
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

TEST(PacketTest, AHeaderTakesExactlyNineBytes) {
    // Three words (12 bytes) are the fewest that hold nine bytes.
    std::array<std::uint32_t, 3> words{};
    StreamWriter writer(words);
    // The fields take 1 + 2 + 4 + 2 bytes; all-ones values show a field that is written too
    // narrow.
    Packet header{Packet::TYPE_MESSAGE, 0xFFFF, 0xFFFFFFFF, 0xFFFF};
    ASSERT_TRUE(header.SerializeHeader(writer));
    EXPECT_EQ(writer.GetBufferPosition(), Packet::GetHeaderSize());
    EXPECT_EQ(EncodeHeader(header),
              (std::array<std::uint8_t, 9>{2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

// The identify exchange of a client with id "abc" whose previous client id is 0.
TEST(PacketTest, TheIdentifyExchangeByteForByte) {
    struct Case {
        std::string_view name;
        Packet header;
        Bytes body;
        Bytes wire;
    };
    const auto keepAlive = CreateKeepAliveBuffer();
    const auto answerBody = CreateIdentifyAnswerBody(7);
    const Case cases[] = {
        {"identify",
         {Packet::TYPE_IDENTIFY, 0, 16, 1},
         CreateIdentifyBody("abc"),
         {0x01, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x03, 0x00, 0x00, 0x00, 0x61, 0x62,
          0x63}},
        {"keep-alive",
         {Packet::TYPE_KEEP_ALIVE, 0, 13, 2},
         {keepAlive.begin(), keepAlive.end()},
         {0x04, 0x00, 0x00, 0x0D, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x01, 0x00, 0x01}},
        {"identify answer",
         {Packet::TYPE_IDENTIFY_RE, 7, 11, 1},
         {answerBody.begin(), answerBody.end()},
         {0x03, 0x07, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x01, 0x00, 0x07, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PacketBytes(c.header, c.body), c.wire);
        // DecodeHeader gets the whole datagram and must ignore the body after the ninth byte.
        EXPECT_EQ(DecodeHeader(c.wire), c.header);
    }

    ReceiveBuffer buffer;
    // The body starts after the 9 header bytes.
    StreamReader identify = buffer.Load(std::span(cases[0].wire).subspan(9));
    std::string id;
    ASSERT_TRUE(ReadIdentifyBody(identify, id));
    EXPECT_EQ(id, "abc");
    StreamReader answer = buffer.Load(std::span(cases[2].wire).subspan(9));
    std::uint16_t clientId = 0;
    ASSERT_TRUE(ReadIdentifyAnswerBody(answer, clientId));
    EXPECT_EQ(clientId, 7);
}

TEST(PacketTest, IdentifyBodiesAreSizedInUtf8Bytes) {
    // Two characters, but 2 + 3 bytes in UTF-8, so the count is 5.
    EXPECT_EQ(CreateIdentifyBody("\u00E9\u20AC"),
              (Bytes{5, 0, 0, 0, 0xC3, 0xA9, 0xE2, 0x82, 0xAC}));
    EXPECT_EQ(CreateIdentifyBody(""), (Bytes{0, 0, 0, 0}));
}

TEST(PacketTest, ShortBodiesDoNotRead) {
    ReceiveBuffer buffer;
    const Bytes cut{0x04, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63};  // a count of 4, 3 bytes
    StreamReader identify = buffer.Load(cut);
    std::string id = "kept";
    EXPECT_FALSE(ReadIdentifyBody(identify, id));
    EXPECT_EQ(id, "kept");

    // One byte of the two that a client id takes.
    const Bytes one{0x07};
    StreamReader answer = buffer.Load(one);
    std::uint16_t clientId = 3;
    EXPECT_FALSE(ReadIdentifyAnswerBody(answer, clientId));
    EXPECT_EQ(clientId, 3);

    EXPECT_THROW(DecodeHeader(std::span(cut).first(8)), platform::errors::ArgumentOutOfRangeError);
}

TEST(PacketTest, EnumerationNames) {
    EXPECT_EQ(ToString(ServerClientEvents::CONNECT), "CONNECT");
    EXPECT_EQ(ToString(ServerClientEvents::DISCONNECT), "DISCONNECT");
    // A value without a name prints as its number.
    EXPECT_EQ(ToString(static_cast<ServerClientEvents>(7)), "7");
    EXPECT_EQ(ToString(Enums::SendResult::FAIL_NOT_CONNECTED), "FAIL_NOT_CONNECTED");
    EXPECT_EQ(ToString(Channel::UNRELIABLE), "UNRELIABLE");
    EXPECT_EQ(ToString(LogType::DEBUG), "DEBUG");
}

}  // namespace
}  // namespace network::link::packet
