/*
 * Implements the checked construction, bulk byte copies and seeking of a writer and a reader that
 * pack bits into 32-bit words, lowest bits first. The bulk copies check the space once, up front,
 * then move whole words and finish with single bytes. A copy that does not fit returns false and
 * leaves the position where it was.
 */
#include "network/link/serialization/bit_packing.h"

#include <algorithm>

#include "platform/errors/errors.h"

namespace network::link::serialization {
namespace {

// Counts whole words, so a size of 10 bytes needs 2 words and its last 2 bytes are not used.
void CheckCapacity(std::size_t words, std::uint32_t bufferByteSize) {
    if (bufferByteSize / 4 > words)
        throw platform::errors::MakeArgumentOutOfRangeError("bufferByteSize",
                                                            "The buffer holds fewer words.");
}

// The largest count accepted is 1073741823 words, or 4294967292 bytes. One word more would wrap to
// 0 in 32 bits.
std::uint32_t WholeByteSize(std::size_t words) {
    if (words > UINT32_MAX / 4)
        throw platform::errors::MakeArgumentOutOfRangeError(
            "buffer", "The buffer has more than 4294967295 bytes.");
    return static_cast<std::uint32_t>(words * 4);
}

}  // namespace

BitWriter::BitWriter(std::span<std::uint32_t> buffer, std::uint32_t bufferByteSize)
    : maxElementCount_(bufferByteSize / 4), bufferByteSize_(bufferByteSize), buffer_(buffer) {
    CheckCapacity(buffer.size(), bufferByteSize);
}

BitWriter::BitWriter(std::span<std::uint32_t> buffer)
    : BitWriter(buffer, WholeByteSize(buffer.size())) {}

bool BitWriter::SerializeBytes(std::span<const std::uint8_t> data) noexcept {
    // Computed in 64 bits, as 536870912 bytes are already 2^32 bits.
    if (BitPosition() + std::uint64_t{data.size()} * 8 > BitLimit())
        return false;
    // On a copy, which the word stores cannot alias, so its fields stay in registers.
    BitWriter local = *this;
    std::size_t i = 0;
    for (; data.size() - i >= 4; i += 4) {
        // The bytes 1, 2, 3, 4 become 0x04030201, the same on any host.
        const std::uint32_t word = std::uint32_t{data[i]} | std::uint32_t{data[i + 1]} << 8 |
                                   std::uint32_t{data[i + 2]} << 16 |
                                   std::uint32_t{data[i + 3]} << 24;
        local.Put(word, 32);
    }
    // The 0 to 3 bytes left over: 7 bytes go in as one word and three of these.
    for (; i < data.size(); ++i) local.Put(data[i], 8);
    *this = local;
    return true;
}

BitReader::BitReader(std::span<const std::uint32_t> buffer, std::uint32_t bufferByteSize)
    : BitReader(buffer, bufferByteSize, bufferByteSize) {}

// Reading ends at the valid bytes or at the last whole word, whichever comes first: 9 valid bytes
// of 16 give 72 bits, but 10 of 10 give 64.
BitReader::BitReader(std::span<const std::uint32_t> buffer, std::uint32_t bufferByteSize,
                     std::uint32_t validByteCount)
    : maxElementCount_(bufferByteSize / 4),
      bufferByteSize_(bufferByteSize),
      bitLimit_(std::min(std::uint64_t{validByteCount} * 8, std::uint64_t{maxElementCount_} * 32)),
      buffer_(buffer) {
    CheckCapacity(buffer.size(), bufferByteSize);
    if (validByteCount > bufferByteSize)
        throw platform::errors::MakeArgumentOutOfRangeError("validByteCount",
                                                            "More valid bytes than the capacity.");
}

bool BitReader::ReadBytes(std::span<std::uint8_t> data) noexcept {
    // Checked before the first store, so on failure data is untouched as well.
    if (BitPosition() + std::uint64_t{data.size()} * 8 > bitLimit_)
        return false;
    // On a copy, which the byte stores cannot alias, so its fields stay in registers.
    BitReader local = *this;
    std::size_t i = 0;
    for (; data.size() - i >= 4; i += 4) {
        const std::uint32_t word = local.Take(32);
        data[i] = static_cast<std::uint8_t>(word);
        data[i + 1] = static_cast<std::uint8_t>(word >> 8);
        data[i + 2] = static_cast<std::uint8_t>(word >> 16);
        data[i + 3] = static_cast<std::uint8_t>(word >> 24);
    }
    for (; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(local.Take(8));
    *this = local;
    return true;
}

void BitReader::SeekBits(std::uint64_t position) noexcept {
    // A position past the end is moved to the end and not reported.
    position = std::min(position, bitLimit_);
    wordIndex_ = static_cast<std::uint32_t>(position / 32);
    scratchBuffer_ = 0;
    numBits_ = 0;
    // Position 72 is word 2, offset 8: the word is loaded without its low 8 bits, 24 bits remain
    // and the next word is 3. At offset 0 nothing is loaded, since at the end of the buffer there
    // may be no such word.
    if (const auto offset = static_cast<std::uint32_t>(position % 32); offset != 0) {
        scratchBuffer_ = buffer_[wordIndex_++] >> offset;
        numBits_ = 32 - offset;
    }
}

}  // namespace network::link::serialization
