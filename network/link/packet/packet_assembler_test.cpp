/*
 * Exercises PacketAssembler on streams built in memory. Append encodes packets into a byte vector,
 * and Assemble feeds that vector in chosen slices, drains Next after each one and returns the
 * units as copies that can be compared. The tests rest on one idea: the units must depend on the
 * bytes alone, not on how the reads cut them. Others cover the length limits, the early header,
 * the feeding rule and Reset.
 */
#include "network/link/packet/packet_assembler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/errors/errors.h"

namespace network::link::packet {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Verdict = PacketAssembler::Verdict;

// A unit with its body copied out of the assembler.
struct Taken {
    Verdict verdict;
    Packet header;
    Bytes body;
    // Lets whole vectors of units be compared at once, header fields and body bytes included.
    bool operator==(const Taken&) const = default;
};

// A header announcing `length`, then the body.
void Append(Bytes& stream, std::uint8_t type, std::uint16_t seqNo, const Bytes& body,
            std::uint32_t length) {
    // The length is a parameter of its own, so a header can announce a size that its body does not
    // have. The client id is 7 in every packet here, which is why the expected headers repeat it.
    const auto header = EncodeHeader({type, 7, length, seqNo});
    stream.insert(stream.end(), header.begin(), header.end());
    stream.insert(stream.end(), body.begin(), body.end());
}

void Append(Bytes& stream, std::uint8_t type, std::uint16_t seqNo, const Bytes& body) {
    // The 9 is the header, which the length field counts too: a body of 3 bytes announces 12.
    Append(stream, type, seqNo, body, static_cast<std::uint32_t>(body.size() + 9));
}

// Feeds the reads in order and takes every unit but the headers, checking
// that each complete packet was announced by its header, and only it.
std::vector<Taken> Assemble(PacketAssembler& assembler,
                            const std::vector<std::span<const std::uint8_t>>& reads) {
    std::vector<Taken> units;
    // Kept outside the loop over reads, because a header may come out in one read and its body in
    // a later one.
    std::optional<Packet> announced;
    for (const auto& read : reads) {
        assembler.Feed(read);
        // Draining to NeedMore is what permits the next Feed, which throws while bytes are left.
        for (auto unit = assembler.Next(); unit.verdict != Verdict::NeedMore;
             unit = assembler.Next()) {
            if (unit.verdict == Verdict::Header) {
                EXPECT_FALSE(announced.has_value());
                EXPECT_TRUE(unit.body.empty());
                announced = unit.header;
                continue;
            }
            // This works both ways: a Complete without an earlier Header fails, and so does any
            // other verdict that follows one.
            EXPECT_EQ(announced.has_value(), unit.verdict == Verdict::Complete);
            if (announced) {
                EXPECT_EQ(*announced, unit.header);
            }
            announced.reset();
            // The body must be copied here, since its view ends with the next call of Next.
            units.push_back({unit.verdict, unit.header, {unit.body.begin(), unit.body.end()}});
        }
    }
    return units;
}

std::vector<Taken> Assemble(const std::vector<std::span<const std::uint8_t>>& reads) {
    PacketAssembler assembler;
    return Assemble(assembler, reads);
}

// Identify, keep-alive, an empty body and a long message, in one stream.
Bytes SampleStream() {
    Bytes stream;
    // The body is the id "abc" as a 32-bit little-endian count and its bytes, 7 in all, so the
    // packet's length is 16.
    Append(stream, Packet::TYPE_IDENTIFY, 1, {3, 0, 0, 0, 'a', 'b', 'c'});
    Append(stream, Packet::TYPE_KEEP_ALIVE, 2, {0, 1, 0, 1});
    Append(stream, Packet::TYPE_MESSAGE, 3, {});
    Bytes message(300);
    // The values wrap at 256, so the last byte, at index 299, is 43.
    for (std::size_t i = 0; i < message.size(); ++i) message[i] = static_cast<std::uint8_t>(i);
    Append(stream, Packet::TYPE_MESSAGE, 4, message);
    return stream;
}

TEST(PacketAssemblerTest, SeveralPacketsInOneRead) {
    const Bytes stream = SampleStream();
    const auto units = Assemble({stream});
    ASSERT_EQ(units.size(), 4u);
    EXPECT_EQ(
        units[0],
        (Taken{Verdict::Complete, {Packet::TYPE_IDENTIFY, 7, 16, 1}, {3, 0, 0, 0, 'a', 'b', 'c'}}));
    EXPECT_EQ(units[1],
              (Taken{Verdict::Complete, {Packet::TYPE_KEEP_ALIVE, 7, 13, 2}, {0, 1, 0, 1}}));
    // A length of 9 comes out as EmptyBody and never as Complete, so the receiver sees a message
    // without a body as a case of its own.
    EXPECT_EQ(units[2], (Taken{Verdict::EmptyBody, {Packet::TYPE_MESSAGE, 7, 9, 3}, {}}));
    EXPECT_EQ(units[3].header.length, 309u);
    EXPECT_EQ(units[3].body.size(), 300u);
    EXPECT_EQ(units[3].body[299], 299 % 256);
}

TEST(PacketAssemblerTest, SplitAtEveryByteBoundary) {
    const Bytes stream = SampleStream();
    const auto whole = Assemble({stream});
    const std::span<const std::uint8_t> all(stream);
    PacketAssembler reused;  // one assembler across all splits: nothing stays behind
    // Both ends are included, so the first or the second read is empty once; an empty read must
    // yield nothing and disturb nothing. The stream has 16 + 13 + 9 + 309 = 347 bytes, which makes
    // 348 splits.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        EXPECT_EQ(Assemble(reused, {all.first(cut), all.subspan(cut)}), whole) << "cut at " << cut;
    }
    std::vector<std::span<const std::uint8_t>> bytes;
    // With one byte per read, each body longer than one byte has to be gathered in the assembler's
    // own buffer.
    for (std::size_t i = 0; i < stream.size(); ++i) bytes.push_back(all.subspan(i, 1));
    EXPECT_EQ(Assemble(bytes), whole);
}

TEST(PacketAssemblerTest, LengthVerdicts) {
    struct Case {
        std::uint32_t length;
        Verdict verdict;
    };
    // The lengths sit on both sides of each limit: 8, 9 and 10 around the header's size, and the
    // cap with the cap plus one.
    const Case cases[] = {
        {0, Verdict::LengthTooShort},
        {8, Verdict::LengthTooShort},
        {9, Verdict::EmptyBody},
        {10, Verdict::Complete},
        {Constants::SEND_BUFFER_BYTE_SIZE, Verdict::Complete},
        {Constants::SEND_BUFFER_BYTE_SIZE + 1, Verdict::LengthTooLarge},
        {0xFFFFFFFF, Verdict::LengthTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        Bytes stream;
        // Only a Complete case gets real body bytes: length 10 brings 1 and the cap brings 262135.
        // The others are judged by the header alone.
        const std::size_t bodySize = c.verdict == Verdict::Complete ? c.length - 9 : 0;
        Append(stream, Packet::TYPE_MESSAGE, 1, Bytes(bodySize, 0x5A), c.length);
        Append(stream, Packet::TYPE_KEEP_ALIVE, 2, {0, 1, 0, 1});  // what follows
        PacketAssembler assembler;
        const auto units = Assemble(assembler, {stream});
        ASSERT_FALSE(units.empty());
        EXPECT_EQ(units[0].verdict, c.verdict);
        EXPECT_EQ(units[0].header.length, c.length);
        EXPECT_EQ(units[0].body.size(), bodySize);
        if (c.verdict == Verdict::LengthTooLarge) {
            // Nothing more is read, until a reset.
            EXPECT_EQ(units.size(), 1u);
            // The last 13 bytes are the whole keep-alive packet, a 9-byte header and 4 bytes of
            // body.
            const Bytes next(stream.end() - 13, stream.end());
            // The feed must not throw either, as a refused assembler still takes its input and
            // drops it.
            EXPECT_TRUE(Assemble(assembler, {next}).empty());
            assembler.Reset();
            EXPECT_EQ(Assemble(assembler, {next}).size(), 1u);
        } else {
            // After a short or empty packet, parsing goes on right behind its 9 bytes, so the
            // keep-alive is found intact.
            ASSERT_EQ(units.size(), 2u);
            EXPECT_EQ(units[1].header.seq_no, 2);
        }
    }
}

// The header comes out once its 9 bytes are in, before any of its body.
TEST(PacketAssemblerTest, AHeaderIsAnnouncedBeforeItsBody) {
    Bytes stream;
    Append(stream, Packet::TYPE_MESSAGE, 1, {'a', 'b', 'c'});
    PacketAssembler assembler;
    assembler.Feed(std::span(stream).first(9));
    const auto header = assembler.Next();
    EXPECT_EQ(header.verdict, Verdict::Header);
    EXPECT_EQ(header.header, (Packet{Packet::TYPE_MESSAGE, 7, 12, 1}));
    // The header is reported once; asking again with no body bytes fed gives NeedMore, not a
    // second Header.
    EXPECT_EQ(assembler.Next().verdict, Verdict::NeedMore);
    assembler.Feed(std::span(stream).subspan(9));
    const auto complete = assembler.Next();
    EXPECT_EQ(complete.verdict, Verdict::Complete);
    EXPECT_EQ(Bytes(complete.body.begin(), complete.body.end()), (Bytes{'a', 'b', 'c'}));
    EXPECT_EQ(assembler.Next().verdict, Verdict::NeedMore);
}

TEST(PacketAssemblerTest, FeedingBeforeTheBytesAreTakenIsRefused) {
    const Bytes stream = SampleStream();
    PacketAssembler assembler;
    assembler.Feed(stream);
    ASSERT_EQ(assembler.Next().verdict, Verdict::Header);
    ASSERT_EQ(assembler.Next().verdict, Verdict::Complete);
    // Only the first 16 bytes have been taken, so the rest of the stream is still waiting and must
    // not be overwritten.
    EXPECT_THROW(assembler.Feed(stream), platform::errors::InvalidOperationError);
}

TEST(PacketAssemblerTest, ResetDropsAPartialPacket) {
    const Bytes stream = SampleStream();
    PacketAssembler assembler;
    // 12 bytes are the identify header and 3 of its 7 body bytes, so the assembler holds both a
    // decoded header and part of a body.
    assembler.Feed(std::span(stream).first(12));
    EXPECT_EQ(assembler.Next().verdict, Verdict::Header);
    EXPECT_EQ(assembler.Next().verdict, Verdict::NeedMore);
    assembler.Reset();
    // Anything left from the partial packet would shift the new stream, so equality with a fresh
    // assembler's units shows that all of it was dropped.
    EXPECT_EQ(Assemble(assembler, {stream}), Assemble({stream}));
}

}  // namespace
}  // namespace network::link::packet
