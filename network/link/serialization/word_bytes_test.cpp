#include "network/link/serialization/word_bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/errors/errors.h"

namespace network::link::serialization {
namespace {

TEST(WordBytesTest, WordsAreLittleEndianWhateverTheHost) {
    const std::vector<std::uint8_t> bytes{1, 2, 3, 4, 5, 6};
    std::array<std::uint32_t, 2> words{0xFFFFFFFF, 0xFFFFFFFF};
    CopyBytesToWords(bytes, words);
    EXPECT_EQ(words, (std::array<std::uint32_t, 2>{0x04030201, 0x00000605}));

    std::vector<std::uint8_t> back(7, 0xEE);
    CopyWordsToBytes(words, std::span(back).first(6));
    EXPECT_EQ(back, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 0xEE}));
}

TEST(WordBytesTest, TooFewWordsAreRefused) {
    std::array<std::uint32_t, 1> words{};
    std::array<std::uint8_t, 5> bytes{};
    EXPECT_THROW(CopyBytesToWords(bytes, words), platform::errors::ArgumentOutOfRangeError);
    EXPECT_THROW(CopyWordsToBytes(words, bytes), platform::errors::ArgumentOutOfRangeError);
}

// A reused buffer: a shorter load after a longer one reads nothing of the longer one.
TEST(WordBytesTest, AReloadedBufferReadsOnlyTheNewBytes) {
    ReceiveBuffer buffer;
    const std::vector<std::uint8_t> longer(12, 0xAB);
    (void)buffer.Load(longer);
    const std::vector<std::uint8_t> shorter{0x01, 0x02, 0x03};
    StreamReader reader = buffer.Load(shorter);
    EXPECT_EQ(reader.GetValidByteSize(), 3u);
    std::uint32_t value = 0;
    EXPECT_FALSE(reader.SerializeBits(value, 32));
    ASSERT_TRUE(reader.SerializeBits(value, 24));
    EXPECT_EQ(value, 0x030201u);
    EXPECT_EQ(reader.GetBuffer()[0], 0x00030201u);  // the last partial word is zero-padded
}

}  // namespace
}  // namespace network::link::serialization
