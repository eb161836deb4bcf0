#pragma once
// Bit packing over a caller's buffer of 32-bit words. The n-th bit written is
// bit n mod 32 of word n / 32; turned into bytes little-endian (word_bytes.h),
// the image is a plain least-significant-bit-first stream of bytes.
//
// The buffer is owned by the caller and shared, never copied; it must outlive
// the writer or reader. Neither is thread-safe. Failures are results (false),
// never exceptions; only misuse at construction throws.

#include <cstdint>
#include <span>

namespace network::link::serialization {

class BitWriter {
public:
    // Writes into the first bufferByteSize / 4 words (rounded down).
    // bufferByteSize beyond the buffer is an ArgumentOutOfRangeError.
    BitWriter(std::span<std::uint32_t> buffer, std::uint32_t bufferByteSize);
    explicit BitWriter(std::span<std::uint32_t> buffer);

    // The low numBits (at most 32) bits of data. Fails, changing nothing,
    // when they do not fit in the words left.
    bool SerializeBits(std::uint32_t data, std::uint32_t numBits) noexcept {
        if (numBits > 32 || wordIndex_ >= maxElementCount_ || BitPosition() + numBits > BitLimit())
            return false;
        Put(data & ((std::uint64_t{1} << numBits) - 1), numBits);
        return true;
    }

    // The bytes in order, four at a time while four or more remain. Fails,
    // changing nothing, when they do not all fit.
    bool SerializeBytes(std::span<const std::uint8_t> data) noexcept;

    // Pads with zero bits to the next byte boundary; stores nothing, even when
    // a word becomes full (the next write or Flush stores it).
    void ByteAlign() noexcept { numBits_ = (numBits_ + 7) / 8 * 8; }

    // Stores the pending bits by OR into their word, so the part of the buffer
    // being written must have been zeroed.
    void Flush() noexcept {
        if (numBits_ != 0)
            StoreWord();
    }

    // Bytes touched so far, a partial byte counting whole.
    std::uint32_t GetBufferPosition() const noexcept { return wordIndex_ * 4 + (numBits_ + 7) / 8; }
    // Bits that can still be written.
    std::uint64_t GetBitsLeft() const noexcept { return BitLimit() - BitPosition(); }

    std::span<std::uint32_t> GetBuffer() const noexcept { return buffer_; }
    std::uint32_t GetBufferByteSize() const noexcept { return bufferByteSize_; }

    // Starts again at bit 0; the words keep what they hold.
    void ClearBuffer() noexcept {
        scratchBuffer_ = 0;
        numBits_ = 0;
        wordIndex_ = 0;
    }

private:
    std::uint64_t BitPosition() const noexcept { return std::uint64_t{wordIndex_} * 32 + numBits_; }
    std::uint64_t BitLimit() const noexcept { return std::uint64_t{maxElementCount_} * 32; }
    // Checked by the caller: the bits fit, and value has no others.
    void Put(std::uint64_t value, std::uint32_t numBits) noexcept {
        scratchBuffer_ |= value << numBits_;
        numBits_ += numBits;
        if (numBits_ >= 32) {
            StoreWord();
            if (numBits_ >= 32)
                StoreWord();  // after ByteAlign left a full word pending
        }
    }
    void StoreWord() noexcept {
        buffer_[wordIndex_++] |= static_cast<std::uint32_t>(scratchBuffer_);
        scratchBuffer_ >>= 32;
        numBits_ = numBits_ >= 32 ? numBits_ - 32 : 0;
    }

    std::uint64_t scratchBuffer_ = 0;  // pending bits, lowest first
    std::uint32_t numBits_ = 0;        // bits pending in the scratch (up to 32 between calls)
    std::uint32_t wordIndex_ = 0;      // next word to store
    std::uint32_t maxElementCount_;
    std::uint32_t bufferByteSize_;
    std::span<std::uint32_t> buffer_;
};

class BitReader {
public:
    // Reads up to the capacity: the first bufferByteSize / 4 words (rounded
    // down). Reading past the valid data returns whatever the words hold.
    BitReader(std::span<const std::uint32_t> buffer, std::uint32_t bufferByteSize);
    // Reads only the first validByteCount bytes (at most bufferByteSize):
    // every read that would end past them fails and skips stop at them, so
    // stale words of a reused buffer are never read as data.
    BitReader(std::span<const std::uint32_t> buffer, std::uint32_t bufferByteSize,
              std::uint32_t validByteCount);

    // The next numBits (at most 32) bits. Fails, changing nothing, when they
    // are not all there.
    bool ReadBits(std::uint32_t& data, std::uint32_t numBits) noexcept {
        if (numBits > 32 || BitPosition() + numBits > bitLimit_)
            return false;
        data = Take(numBits);
        return true;
    }
    // At most 8 bits.
    bool ReadBits(std::uint8_t& data, std::uint32_t numBits) noexcept {
        std::uint32_t value = 0;
        if (numBits > 8 || !ReadBits(value, numBits))
            return false;
        data = static_cast<std::uint8_t>(value);
        return true;
    }

    // Fills data, four bytes at a time while four or more remain; the run may
    // start at any bit. Fails, changing nothing, when the bytes are not all there.
    bool ReadBytes(std::span<std::uint8_t> data) noexcept;

    // Drops what is left of the current byte.
    void ByteAlign() noexcept {
        const std::uint32_t partial = numBits_ % 8;
        scratchBuffer_ >>= partial;
        numBits_ -= partial;
    }

    // Move on by exactly that many bits, stopping at the end of what may be read.
    void SkipBits(std::uint32_t numBits) noexcept { SeekBits(BitPosition() + numBits); }
    void SkipBytes(std::uint32_t numBytes) noexcept {
        SeekBits(BitPosition() + std::uint64_t{numBytes} * 8);
    }

    // Bytes consumed, a partially read byte counting as consumed.
    std::uint32_t GetBufferPosition() const noexcept { return wordIndex_ * 4 - numBits_ / 8; }
    // Whole bytes that can still be read after the current byte.
    std::uint32_t GetBytesLeft() const noexcept {
        return static_cast<std::uint32_t>((bitLimit_ - (BitPosition() + 7) / 8 * 8) / 8);
    }
    std::uint64_t GetBitsLeft() const noexcept { return bitLimit_ - BitPosition(); }

    std::span<const std::uint32_t> GetBuffer() const noexcept { return buffer_; }
    std::uint32_t GetBufferByteSize() const noexcept { return bufferByteSize_; }
    // The bytes that may be read: validByteCount, or the capacity.
    std::uint32_t GetValidByteSize() const noexcept {
        return static_cast<std::uint32_t>(bitLimit_ / 8);
    }

    // Starts again at bit 0.
    void ClearBuffer() noexcept {
        scratchBuffer_ = 0;
        numBits_ = 0;
        wordIndex_ = 0;
    }

private:
    std::uint64_t BitPosition() const noexcept { return std::uint64_t{wordIndex_} * 32 - numBits_; }
    // Checked by the caller: the bits are there.
    std::uint32_t Take(std::uint32_t numBits) noexcept {
        if (numBits_ < numBits) {
            scratchBuffer_ |= std::uint64_t{buffer_[wordIndex_++]} << numBits_;
            numBits_ += 32;
        }
        const auto data =
            static_cast<std::uint32_t>(scratchBuffer_ & ((std::uint64_t{1} << numBits) - 1));
        scratchBuffer_ >>= numBits;
        numBits_ -= numBits;
        return data;
    }
    void SeekBits(std::uint64_t position) noexcept;

    std::uint64_t scratchBuffer_ = 0;  // unread bits of the loaded words, lowest first
    std::uint32_t numBits_ = 0;        // unread bits in the scratch
    std::uint32_t wordIndex_ = 0;      // next word to load
    std::uint32_t maxElementCount_;
    std::uint32_t bufferByteSize_;
    std::uint64_t bitLimit_;  // bits that may be read, whole words of the capacity at most
    std::span<const std::uint32_t> buffer_;
};

}  // namespace network::link::serialization
