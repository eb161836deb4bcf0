/*
 * Exercises bit packing from three sides: fixed wire images with hand-written bytes, random
 * sequences compared with an independent packer, and failures at the edges of the buffer or of the
 * valid bytes. Most tests write through a StreamWriter, copy the words out as bytes and read them
 * back through a StreamReader, with the typed Serialization routines on top where a value has its
 * own layout. Each writer starts on zeroed words, because storing a word ORs into it. The failure
 * tests also compare state before and after, since a refused read or write must consume and store
 * nothing.
 */
#include "network/link/serialization/bit_packing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "network/link/serialization/serialization.h"
#include "network/link/serialization/stream.h"
#include "network/link/serialization/word_bytes.h"
#include "testing/allocations/allocation_counter.h"

namespace network::link::serialization {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The bytes a writer of `words` words produced: position, flush, copy out.
Bytes Written(const std::function<void(StreamWriter&)>& write, std::size_t words = 8) {
    std::vector<std::uint32_t> buffer(words, 0);
    StreamWriter writer(buffer);
    write(writer);
    // The position has to be taken before Flush. Flush stores the pending bits as a whole word and
    // moves on to the next one, so after 5 written bytes the position would go from 5 to 8 and the
    // image would gain three bytes.
    Bytes bytes(writer.GetBufferPosition());
    writer.Flush();
    CopyWordsToBytes(buffer, bytes);
    return bytes;
}

void Bits(Stream& stream, std::uint32_t value, std::uint32_t numBits) {
    // The value parameter is a local copy because the stream takes its argument by reference,
    // which lets callers pass literals. A failed ASSERT leaves only this helper; the calling test
    // goes on.
    ASSERT_TRUE(stream.SerializeBits(value, numBits)) << numBits << " bits";
}

std::uint32_t ReadBits(StreamReader& reader, std::uint32_t numBits) {
    // A failed read leaves its target untouched, so this start value would show up in the caller's
    // comparison. EXPECT is used because ASSERT cannot return from a function that has a result.
    std::uint32_t value = 0xDEADBEEF;
    EXPECT_TRUE(reader.SerializeBits(value, numBits)) << numBits << " bits";
    return value;
}

struct WireCase {
    std::string_view name;
    std::function<void(StreamWriter&)> write;
    Bytes bytes;
    std::function<void(StreamReader&)> read;  // reads the bytes back and checks the values
};

// Each case goes both ways: the written bytes must equal the listed ones, and the reader must get
// the values back from them.
TEST(BitPackingTest, WireImage) {
    const WireCase cases[] = {
        {"1, 7 and 24 bits",
         [](StreamWriter& w) { Bits(w, 1, 1), Bits(w, 0x55, 7), Bits(w, 0xABCDEF, 24); },
         {0xAB, 0xEF, 0xCD, 0xAB},
         [](StreamReader& r) {
             // The single 1 takes bit 0 and 0x55 moves up by one to 0xAA, which together make the
             // first byte 0xAB. The 24 bits then fill the word exactly, low byte first.
             EXPECT_EQ(ReadBits(r, 1), 1u);
             EXPECT_EQ(ReadBits(r, 7), 0x55u);
             EXPECT_EQ(ReadBits(r, 24), 0xABCDEFu);
         }},
        {"bits above the width are dropped",
         [](StreamWriter& w) { Bits(w, 0xFFFFFFF0, 4), Bits(w, 0xFFFFFF03, 4); },
         {0x30},
         [](StreamReader& r) { EXPECT_EQ(ReadBits(r, 8), 0x30u); }},
        {"32 bits at offset 0",
         [](StreamWriter& w) { Bits(w, 0x12345678, 32); },
         {0x78, 0x56, 0x34, 0x12},
         [](StreamReader& r) { EXPECT_EQ(ReadBits(r, 32), 0x12345678u); }},
        {"32 bits straddling a word",
         [](StreamWriter& w) { Bits(w, 0xF, 4), Bits(w, 0x12345678, 32); },
         {0x8F, 0x67, 0x45, 0x23, 0x01},
         [](StreamReader& r) {
             // The 32-bit value starts at bit 4, so 28 of its bits end the first word and its top
             // 4 bits, 0x1, open the second. The reader has to join both words for one value.
             EXPECT_EQ(ReadBits(r, 4), 0xFu);
             EXPECT_EQ(ReadBits(r, 32), 0x12345678u);
         }},
        {"ByteAlign at a byte boundary",
         [](StreamWriter& w) { Bits(w, 0xAA, 8), w.ByteAlign(), Bits(w, 0xBB, 8); },
         {0xAA, 0xBB},
         [](StreamReader& r) {
             EXPECT_EQ(ReadBits(r, 8), 0xAAu);
             r.ByteAlign();
             EXPECT_EQ(ReadBits(r, 8), 0xBBu);
         }},
        {"ByteAlign to 32 pending bits",
         [](StreamWriter& w) { Bits(w, 0x1FFFFFF, 25), w.ByteAlign(), Bits(w, 0xCC, 8); },
         {0xFF, 0xFF, 0xFF, 0x01, 0xCC},
         [](StreamReader& r) {
             // 25 bits leave 7 unread in the loaded word. ByteAlign drops them, so the next read
             // must load the second word.
             EXPECT_EQ(ReadBits(r, 25), 0x1FFFFFFu);
             r.ByteAlign();
             EXPECT_EQ(ReadBits(r, 8), 0xCCu);
         }},
        {"signed 8 bits of -1",
         [](StreamWriter& w) {
             // Narrow signed values are widened to 32 bits before they are written, so the sign
             // bits fill three more bytes.
             std::int8_t v = -1;
             ASSERT_TRUE(Serialization::SerializeInt8(w, v));
         },
         {0xFF, 0xFF, 0xFF, 0xFF},
         [](StreamReader& r) {
             std::int8_t v = 0;
             ASSERT_TRUE(Serialization::SerializeInt8(r, v));
             EXPECT_EQ(v, -1);
         }},
        {"empty text: the count only",
         [](StreamWriter& w) {
             // 3 bits and a 32-bit count make 35 bits, hence 5 bytes. Padding is added only when
             // text follows.
             Bits(w, 1, 3);
             std::string text;
             ASSERT_TRUE(Serialization::SerializeString(w, text));
         },
         {0x01, 0x00, 0x00, 0x00, 0x00},
         [](StreamReader& r) {
             EXPECT_EQ(ReadBits(r, 3), 1u);
             // A count of 0 returns before the target is assigned, so the old content must
             // survive.
             std::string text = "kept";
             ASSERT_TRUE(Serialization::SerializeString(r, text));
             EXPECT_EQ(text, "kept");
         }},
        {"short text after 5 bits",
         [](StreamWriter& w) {
             // The count 3 moved up by 5 bits is 0x60, and with 0x13 it gives 0x73. Value and
             // count end at bit 37, and 3 bits of padding bring the text to byte 5.
             Bits(w, 0x13, 5);
             std::string text = "abc";
             ASSERT_TRUE(Serialization::SerializeString(w, text));
         },
         {0x73, 0x00, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63},
         [](StreamReader& r) {
             EXPECT_EQ(ReadBits(r, 5), 0x13u);
             std::string text;
             ASSERT_TRUE(Serialization::SerializeString(r, text));
             EXPECT_EQ(text, "abc");
         }},
        {"byte run 3 bits into a word",
         [](StreamWriter& w) {
             // Every byte is split 3 bits off the boundary: 0x11 becomes 0x88, plus the leading 5
             // is 0x8D. Five bytes cover both a group of four and a single one left over.
             Bits(w, 5, 3);
             std::array<std::uint8_t, 5> run{0x11, 0x22, 0x33, 0x44, 0x55};
             ASSERT_TRUE(w.SerializeBytes(run));
         },
         {0x8D, 0x10, 0x99, 0x21, 0xAA, 0x02},
         [](StreamReader& r) {
             EXPECT_EQ(ReadBits(r, 3), 5u);
             std::array<std::uint8_t, 5> run{};
             ASSERT_TRUE(r.SerializeBytes(run));
             EXPECT_EQ(run, (std::array<std::uint8_t, 5>{0x11, 0x22, 0x33, 0x44, 0x55}));
         }},
        {"SkipBytes then a read",
         [](StreamWriter& w) {
             std::array<std::uint8_t, 5> run{1, 2, 3, 4, 5};
             ASSERT_TRUE(w.SerializeBytes(run));
             Bits(w, 0xDEADBEEF, 32);
         },
         {0x01, 0x02, 0x03, 0x04, 0x05, 0xEF, 0xBE, 0xAD, 0xDE},
         [](StreamReader& r) {
             // The skip ends 8 bits into the second word, so the following 32-bit read also
             // crosses into the third.
             r.SkipBytes(5);
             EXPECT_EQ(ReadBits(r, 32), 0xDEADBEEFu);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = Written(c.write);
        EXPECT_EQ(bytes, c.bytes);
        ReceiveBuffer received;
        StreamReader reader = received.Load(bytes);
        c.read(reader);
        // The reader must have used the whole image; a partly read last byte counts as consumed.
        EXPECT_EQ(reader.GetBufferPosition(), bytes.size());
    }
}

TEST(BitPackingTest, AFullWordIsStoredAtOnceAndAlignmentStoresNothing) {
    std::array<std::uint32_t, 2> buffer{};
    BitWriter writer(buffer);
    ASSERT_TRUE(writer.SerializeBits(0x12345678, 32));
    EXPECT_EQ(buffer[0], 0x12345678u);

    // ClearBuffer resets only the writer's position, so the words must be zeroed separately or the
    // next store would OR into the old value.
    buffer = {};
    writer.ClearBuffer();
    ASSERT_TRUE(writer.SerializeBits(0x1FFFFFF, 25));
    writer.ByteAlign();
    // The position counts pending bits: 25 bits padded to 32 are 4 bytes, although the word itself
    // is still unwritten.
    EXPECT_EQ(writer.GetBufferPosition(), 4u);
    EXPECT_EQ(buffer[0], 0u);
    ASSERT_TRUE(writer.SerializeBits(0xCC, 8));
    // This write pushes out the full pending word and leaves its own 8 bits waiting in the scratch
    // until Flush.
    EXPECT_EQ(buffer[0], 0x01FFFFFFu);
    EXPECT_EQ(buffer[1], 0u);
    writer.Flush();
    EXPECT_EQ(buffer[1], 0xCCu);
}

// A second packer, byte-wise and LSB first, against which random sequences are checked.
class OraclePacker {
public:
    void Put(std::uint32_t value, std::uint32_t numBits) {
        for (std::uint32_t i = 0; i < numBits; ++i, ++bit_) {
            // The position is never more than one byte past the end, so adding a single zero byte
            // is enough whenever a new byte begins.
            if (bit_ / 8 == bytes_.size())
                bytes_.push_back(0);
            if (value >> i & 1)
                bytes_[bit_ / 8] |= static_cast<std::uint8_t>(1u << bit_ % 8);
        }
    }
    // Moves the position only. The bits passed over already exist as zeros in the last byte.
    void Align() { bit_ = (bit_ + 7) / 8 * 8; }
    const Bytes& Image() const { return bytes_; }

private:
    Bytes bytes_;
    std::size_t bit_ = 0;
};

TEST(BitPackingTest, RandomSequencesMatchAByteWisePacker) {
    // The fixed seed makes every run produce the same sequences, so a reported sequence number can
    // be reproduced.
    std::mt19937 engine(20240611);
    const auto random = [&engine] { return static_cast<std::uint32_t>(engine()); };
    enum class Op { Bits, Bytes, Align };
    // Bits uses width and value, Bytes uses run, and Align uses none of them.
    struct Step {
        Op op;
        std::uint32_t width;
        std::uint32_t value;
        Bytes run;
    };
    for (int sequence = 0; sequence < 50; ++sequence) {
        std::vector<Step> steps;
        for (int i = 0; i < 200; ++i) {
            // Of 16 outcomes, 13 are bit groups, 2 are byte runs and 1 is an alignment, so runs
            // mostly start off a byte boundary.
            const std::uint32_t pick = random() % 16;
            if (pick < 13) {
                // Widths are 1 to 32. Values are masked to their width so that they compare equal
                // when read back; 32 is handled apart because shifting a 32-bit 1 by 32 is
                // undefined.
                const std::uint32_t width = random() % 32 + 1;
                steps.push_back(
                    {Op::Bits, width, width == 32 ? random() : random() & ((1u << width) - 1), {}});
            } else if (pick < 15) {
                // Lengths 0 to 8 cover the empty run, runs shorter than four bytes, and one or two
                // groups of four.
                Bytes run(random() % 9);
                for (auto& b : run) b = static_cast<std::uint8_t>(random());
                steps.push_back({Op::Bytes, 0, 0, run});
            } else {
                steps.push_back({Op::Align, 0, 0, {}});
            }
        }
        OraclePacker oracle;
        // Large enough for any sequence: 200 steps of at most 64 bits are 12,800 bits, against
        // 32,768 here.
        std::vector<std::uint32_t> buffer(1024, 0);
        StreamWriter writer(buffer);
        for (const auto& s : steps) {
            switch (s.op) {
                case Op::Bits:
                    oracle.Put(s.value, s.width);
                    Bits(writer, s.value, s.width);
                    break;
                case Op::Bytes: {
                    for (auto b : s.run) oracle.Put(b, 8);
                    Bytes run = s.run;
                    ASSERT_TRUE(writer.SerializeBytes(run));
                    break;
                }
                case Op::Align:
                    oracle.Align();
                    writer.ByteAlign();
                    break;
            }
        }
        Bytes written(writer.GetBufferPosition());
        writer.Flush();
        CopyWordsToBytes(buffer, written);
        // The oracle's image ends at its last bit; an alignment at the very end adds a zero byte.
        written.resize(oracle.Image().size());
        ASSERT_EQ(written, oracle.Image()) << "sequence " << sequence;

        ReceiveBuffer received;
        StreamReader reader = received.Load(oracle.Image());
        // The reader must replay the same steps in the same order, alignments included, because
        // the stream carries no widths or markers.
        for (const auto& s : steps) {
            switch (s.op) {
                case Op::Bits:
                    ASSERT_EQ(ReadBits(reader, s.width), s.value);
                    break;
                case Op::Bytes: {
                    Bytes run(s.run.size());
                    ASSERT_TRUE(reader.SerializeBytes(run));
                    ASSERT_EQ(run, s.run);
                    break;
                }
                case Op::Align:
                    reader.ByteAlign();
                    break;
            }
        }
    }
}

// What a failed write must leave alone.
struct WriterState {
    // The position counts whole bytes, so 3 and 4 written bits look alike in it; bitsLeft tells
    // them apart.
    std::uint32_t position;
    std::uint64_t bitsLeft;
    std::vector<std::uint32_t> words;
    bool operator==(const WriterState&) const = default;
};

WriterState StateOf(const StreamWriter& writer) {
    const auto words = writer.GetBuffer();
    // The words are copied, since the writer's span would show later changes in both snapshots.
    return {writer.GetBufferPosition(), writer.GetBitsLeft(), {words.begin(), words.end()}};
}

TEST(BitPackingTest, AFailedWriteLeavesTheWriterUnchanged) {
    struct Case {
        std::string_view name;
        std::uint32_t filled;  // bits written before, of 96
        std::function<bool(StreamWriter&)> write;
    };
    const Case cases[] = {
        {"unsigned above max", 3,
         [](StreamWriter& w) {
             // 6 would fit the 3 bits that the range 0 to 5 takes, so only the range check can
             // refuse it.
             std::uint32_t v = 6;
             return Serialization::SerializeUInt32(w, v, 0, 5);
         }},
        {"unsigned range not starting at 0", 3,
         [](StreamWriter& w) {
             // 3 lies inside the range, yet the call fails because the minimum is above 0.
             std::uint16_t v = 3;
             return Serialization::SerializeUInt16(w, v, 1, 5);
         }},
        {"signed below min", 3,
         [](StreamWriter& w) {
             std::int16_t v = -6;
             return Serialization::SerializeInt16(w, v, -5, 5);
         }},
        {"64 bits above max", 3,
         [](StreamWriter& w) {
             std::int64_t v = 1LL << 40;
             return Serialization::SerializeInt64(w, v, 0, 1LL << 39);
         }},
        {"more than 32 bits", 3,
         [](StreamWriter& w) {
             std::uint32_t v = 1;
             return w.SerializeBits(v, 33);
         }},
        {"a bit into a full buffer", 96,
         [](StreamWriter& w) {
             std::uint32_t v = 1;
             return w.SerializeBits(v, 1);
         }},
        {"32 bits with 31 left", 65,
         [](StreamWriter& w) {
             std::uint32_t v = 1;
             return w.SerializeBits(v, 32);
         }},
        {"a 4-byte run with 31 bits left", 65,
         [](StreamWriter& w) {
             std::array<std::uint8_t, 4> run{1, 2, 3, 4};
             return w.SerializeBytes(run);
         }},
        {"64 bits with 63 left", 33,
         [](StreamWriter& w) {
             // The low half alone would fit in 63 bits. The room for both halves is checked first,
             // so no half is left behind.
             std::uint64_t v = 1;
             return Serialization::SerializeUInt64(w, v);
         }},
        {"a text whose count fits but not its padding and byte", 57,
         [](StreamWriter& w) {
             // 39 bits are left. The count takes 32, the padding 7 and the byte 8, 47 in all, so
             // even the count must not be written.
             std::string text = "a";
             return Serialization::SerializeString(w, text);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> buffer(3, 0);
        StreamWriter writer(buffer);
        // Fills in groups of up to 32 bits, for example 65 as 32, 32 and 1.
        for (std::uint32_t left = c.filled; left > 0; left -= std::min(left, 32u))
            Bits(writer, 0xFFFFFFFF, std::min(left, 32u));
        const WriterState before = StateOf(writer);
        EXPECT_FALSE(c.write(writer));
        EXPECT_EQ(StateOf(writer), before);
    }
}

TEST(BitPackingTest, ReadsPastTheLastWordFail) {
    const std::array<std::uint32_t, 2> buffer{0xFFFFFFFF, 0x12345678};
    StreamReader reader(buffer, 8);
    EXPECT_EQ(ReadBits(reader, 32), 0xFFFFFFFFu);
    EXPECT_EQ(ReadBits(reader, 31), 0x12345678u);
    std::uint32_t value = 7;
    // One bit remains of 64. The refused 2-bit read must leave both the value and that bit, which
    // the next read then takes.
    EXPECT_FALSE(reader.SerializeBits(value, 2));
    EXPECT_EQ(value, 7u);
    EXPECT_EQ(ReadBits(reader, 1), 0u);
    EXPECT_FALSE(reader.SerializeBits(value, 1));
    EXPECT_FALSE(reader.SerializeBits(value, 33));

    // A skip past the end leaves the reader at the end.
    reader.ClearBuffer();
    reader.SkipBytes(100);
    EXPECT_EQ(reader.GetBufferPosition(), 8u);
    EXPECT_FALSE(reader.SerializeBits(value, 1));
}

TEST(BitPackingTest, ATextCountBeyondTheBytesLeftFailsBeforeAllocating) {
    std::array<std::uint32_t, 4> buffer{};
    StreamWriter writer(buffer);
    std::uint32_t count = 13;  // 12 bytes follow the count
    // A full 32-bit write is stored at once, so the reader below sees the count without a Flush.
    Bits(writer, count, 32);

    StreamReader reader(buffer, 16);
    std::string text;
    // Taken after the reader and the text exist, so only allocations from the call itself can
    // change the count.
    const auto allocations = test_kit::allocations::AllocationCount();
    EXPECT_FALSE(Serialization::SerializeString(reader, text));
    EXPECT_EQ(test_kit::allocations::AllocationCount(), allocations);
    EXPECT_TRUE(text.empty());
}

// A reader over 8 valid bytes of a buffer whose later words hold stale data.
class LimitedReaderTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kValid = 8;
    // The first two words hold the bytes 1 to 8 in stream order; the last two lie within the
    // capacity but beyond the valid bytes.
    const std::array<std::uint32_t, 4> buffer_{0x04030201, 0x08070605, 0xAAAAAAAA, 0xBBBBBBBB};
    StreamReader Reader() const { return StreamReader(buffer_, 16, kValid); }
};

TEST_F(LimitedReaderTest, EveryWidthFailsAcrossTheLimitAndReadsUpToIt) {
    for (std::uint32_t width = 1; width <= 32; ++width) {
        SCOPED_TRACE(width);
        StreamReader reader = Reader();
        // Leaves width - 1 bits, one too few. The words go on past the limit, so only the limit
        // can make this read fail.
        reader.SkipBits(kValid * 8 - width + 1);
        std::uint32_t value = 0;
        const std::uint64_t left = reader.GetBitsLeft();
        EXPECT_FALSE(reader.SerializeBits(value, width));
        EXPECT_EQ(reader.GetBitsLeft(), left);

        reader.ClearBuffer();
        reader.SkipBits(kValid * 8 - width);
        ASSERT_TRUE(reader.SerializeBits(value, width));
        // The last bits before the limit are the top bits of the second word: for width 8 the
        // shift is 24 and the result 0x08.
        EXPECT_EQ(value, 0x08070605u >> (32 - width));
        EXPECT_FALSE(reader.SerializeBits(value, 1));
    }
}

TEST_F(LimitedReaderTest, ByteRunsAndTextsFailAcrossTheLimit) {
    StreamReader reader = Reader();
    std::array<std::uint8_t, 9> tooMany{};
    EXPECT_FALSE(reader.SerializeBytes(tooMany));
    std::array<std::uint8_t, 8> all{};
    // Succeeds only if the refused 9-byte read consumed nothing, since this needs all 8 valid
    // bytes.
    EXPECT_TRUE(reader.SerializeBytes(all));
    EXPECT_EQ(all, (std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));

    // A text of 3 bytes: cut by the limit, then whole.
    const std::array<std::uint32_t, 4> text{3, 0x00636261, 0xAAAAAAAA, 0xBBBBBBBB};
    std::string value;
    // 6 valid bytes leave 2 after the count, fewer than the 3 it announces; 7 leave exactly
    // enough.
    StreamReader cut(text, 16, 6);
    EXPECT_FALSE(Serialization::SerializeString(cut, value));
    StreamReader whole(text, 16, 7);
    EXPECT_TRUE(Serialization::SerializeString(whole, value));
    EXPECT_EQ(value, "abc");
}

TEST_F(LimitedReaderTest, SkipsStopAtTheLimit) {
    StreamReader reader = Reader();
    reader.SkipBits(13);
    reader.SkipBytes(1000);
    EXPECT_EQ(reader.GetBufferPosition(), kValid);
    EXPECT_EQ(reader.GetBitsLeft(), 0u);
    std::uint32_t value = 0;
    EXPECT_FALSE(reader.SerializeBits(value, 1));

    // Where the capacity-only reader goes on into stale words.
    StreamReader unlimited(buffer_, 16);
    // The same 8 bytes are now skipped with the full 16 readable, so the next read returns the
    // third word.
    unlimited.SkipBytes(kValid);
    EXPECT_EQ(ReadBits(unlimited, 32), 0xAAAAAAAAu);
}

}  // namespace
}  // namespace network::link::serialization
