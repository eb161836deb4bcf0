#pragma once
// Words and their wire bytes, always little-endian (word k is bytes 4k to
// 4k + 3, lowest first) whatever the host's order.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "network/link/serialization/stream.h"

namespace network::link::serialization {

constexpr std::size_t WordsForBytes(std::size_t byteCount) noexcept {
    return (byteCount + 3) / 4;
}

// The first bytes.size() bytes of the words' image. Words too few for them
// are an ArgumentOutOfRangeError.
void CopyWordsToBytes(std::span<const std::uint32_t> words, std::span<std::uint8_t> bytes);

// The bytes as the first words; the rest of a last partial word is zero.
// Words too few for them are an ArgumentOutOfRangeError.
void CopyBytesToWords(std::span<const std::uint8_t> bytes, std::span<std::uint32_t> words);

// A reused word buffer for received bytes. Load copies them in and gives a
// reader limited to exactly them; the buffer grows only when more bytes
// arrive than ever before. A reader is valid until the next Load.
class ReceiveBuffer {
public:
    ReceiveBuffer() = default;
    explicit ReceiveBuffer(std::size_t byteCapacity) : words_(WordsForBytes(byteCapacity)) {}

    // More than 4294967292 bytes is an ArgumentOutOfRangeError.
    StreamReader Load(std::span<const std::uint8_t> bytes);

private:
    std::vector<std::uint32_t> words_;
};

}  // namespace network::link::serialization
