#pragma once
// One serialization routine serves both directions: a message's Serialize is
// written once over a Stream, which is either a StreamWriter (values are
// written) or a StreamReader (values are read back into the message).
//
// StreamWriter and StreamReader are the only streams (the base cannot be
// made otherwise), so a routine may rely on the type it reports.

#include <cstdint>
#include <span>

#include "network/link/serialization/bit_packing.h"

namespace network::link::serialization {

enum class StreamType : std::int32_t { Reader = 0, Writer = 1 };

class Stream {
public:
    virtual ~Stream() = default;

    StreamType Type() const noexcept { return streamType_; }
    bool IsReading() const noexcept { return streamType_ == StreamType::Reader; }
    bool IsWriting() const noexcept { return streamType_ == StreamType::Writer; }

    // Writes data's low numBits bits, or reads numBits bits into data.
    virtual bool SerializeBits(std::uint32_t& data, std::uint32_t numBits) = 0;
    // Writes the bytes, or fills them.
    virtual bool SerializeBytes(std::span<std::uint8_t> data) = 0;
    virtual void ByteAlign() = 0;
    virtual void ClearBuffer() = 0;
    virtual std::uint32_t GetBufferPosition() const = 0;

protected:
    Stream(const Stream&) = default;
    Stream& operator=(const Stream&) = default;

private:
    explicit Stream(StreamType type) noexcept : streamType_(type) {}
    friend class StreamWriter;
    friend class StreamReader;

    StreamType streamType_;
};

class StreamWriter final : public Stream {
public:
    StreamWriter(std::span<std::uint32_t> buffer, std::uint32_t bufferByteSize)
        : Stream(StreamType::Writer), writer_(buffer, bufferByteSize) {}
    explicit StreamWriter(std::span<std::uint32_t> buffer)
        : Stream(StreamType::Writer), writer_(buffer) {}

    bool SerializeBits(std::uint32_t& data, std::uint32_t numBits) override {
        return writer_.SerializeBits(data, numBits);
    }
    bool SerializeBytes(std::span<std::uint8_t> data) override {
        return writer_.SerializeBytes(data);
    }
    void ByteAlign() override { writer_.ByteAlign(); }
    void ClearBuffer() override { writer_.ClearBuffer(); }
    std::uint32_t GetBufferPosition() const override { return writer_.GetBufferPosition(); }

    void Flush() noexcept { writer_.Flush(); }
    std::uint64_t GetBitsLeft() const noexcept { return writer_.GetBitsLeft(); }
    std::span<std::uint32_t> GetBuffer() const noexcept { return writer_.GetBuffer(); }
    std::uint32_t GetBufferByteSize() const noexcept { return writer_.GetBufferByteSize(); }

private:
    BitWriter writer_;
};

// Over received bytes, always the limited form (with validByteCount): the
// reader then knows how many bytes arrived and reads none past them.
class StreamReader final : public Stream {
public:
    StreamReader(std::span<const std::uint32_t> buffer, std::uint32_t bufferByteSize)
        : Stream(StreamType::Reader), reader_(buffer, bufferByteSize) {}
    StreamReader(std::span<const std::uint32_t> buffer, std::uint32_t bufferByteSize,
                 std::uint32_t validByteCount)
        : Stream(StreamType::Reader), reader_(buffer, bufferByteSize, validByteCount) {}

    bool SerializeBits(std::uint32_t& data, std::uint32_t numBits) override {
        return reader_.ReadBits(data, numBits);
    }
    bool SerializeBytes(std::span<std::uint8_t> data) override { return reader_.ReadBytes(data); }
    void ByteAlign() override { reader_.ByteAlign(); }
    void ClearBuffer() override { reader_.ClearBuffer(); }
    std::uint32_t GetBufferPosition() const override { return reader_.GetBufferPosition(); }

    void SkipBits(std::uint32_t numBits) noexcept { reader_.SkipBits(numBits); }
    void SkipBytes(std::uint32_t numBytes) noexcept { reader_.SkipBytes(numBytes); }
    std::uint32_t GetBytesLeft() const noexcept { return reader_.GetBytesLeft(); }
    std::uint64_t GetBitsLeft() const noexcept { return reader_.GetBitsLeft(); }
    std::span<const std::uint32_t> GetBuffer() const noexcept { return reader_.GetBuffer(); }
    std::uint32_t GetBufferByteSize() const noexcept { return reader_.GetBufferByteSize(); }
    std::uint32_t GetValidByteSize() const noexcept { return reader_.GetValidByteSize(); }

private:
    BitReader reader_;
};

}  // namespace network::link::serialization
