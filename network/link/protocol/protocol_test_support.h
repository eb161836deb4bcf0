#pragma once
// For the protocol's tests: a message's wire image and bit count, reading
// one back from bytes, and the bits at a position of an image.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "network/link/rpc/message_base.h"
#include "network/link/serialization/stream.h"
#include "network/link/serialization/word_bytes.h"

namespace KLDMatchProtocol::protocol_test {

using Bytes = std::vector<std::uint8_t>;

struct Image {
    bool ok = false;
    std::uint64_t bits = 0;  // written
    Bytes bytes;             // the whole bytes touched
};

inline Image Encode(MessageBase& message, std::uint32_t capacity = 1 << 16) {
    std::vector<std::uint32_t> words(capacity / 4);
    network::link::serialization::StreamWriter writer(words, capacity);
    Image image;
    image.ok = message.Serialize(writer);
    image.bits = std::uint64_t{capacity} * 8 - writer.GetBitsLeft();
    image.bytes.resize(writer.GetBufferPosition());
    writer.Flush();
    network::link::serialization::CopyWordsToBytes(words, image.bytes);
    return image;
}

struct Read {
    bool ok = false;
    std::uint64_t bits = 0;  // consumed
};

// Reads the message from exactly these bytes.
inline Read Decode(MessageBase& message, std::span<const std::uint8_t> bytes) {
    network::link::serialization::ReceiveBuffer buffer;
    auto reader = buffer.Load(bytes);
    Read read;
    read.ok = message.Serialize(reader);
    read.bits = std::uint64_t{bytes.size()} * 8 - reader.GetBitsLeft();
    return read;
}

// `count` bits (at most 32) from bit `from` of the image, least significant first.
inline std::uint32_t BitsAt(const Bytes& bytes, std::uint64_t from, std::uint32_t count) {
    std::uint32_t value = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t bit = from + i;
        if (bytes.at(bit / 8) >> (bit % 8) & 1)
            value |= 1u << i;
    }
    return value;
}

inline Bytes BytesOfBits(const Bytes& bytes, std::uint64_t from, std::size_t count) {
    Bytes out;
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(static_cast<std::uint8_t>(BitsAt(bytes, from + 8 * i, 8)));
    return out;
}

// A wire image built bit by bit, least significant first, without the
// streams under test.
class BitImage {
public:
    BitImage& Put(std::uint32_t value, std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i, ++bits_) {
            if (bits_ % 8 == 0)
                bytes_.push_back(0);
            if (value >> i & 1)
                bytes_.back() = static_cast<std::uint8_t>(bytes_.back() | 1u << (bits_ % 8));
        }
        return *this;
    }
    BitImage& Align() {
        bits_ = (bits_ + 7) / 8 * 8;
        return *this;
    }
    BitImage& PutBytes(std::span<const std::uint8_t> bytes) {
        for (const std::uint8_t b : bytes) Put(b, 8);
        return *this;
    }
    BitImage& PutText(std::string_view text) {
        Put(static_cast<std::uint32_t>(text.size()), 32);
        if (!text.empty())
            Align().PutBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        return *this;
    }

    const Bytes& bytes() const { return bytes_; }
    std::uint64_t bits() const { return bits_; }

private:
    Bytes bytes_;
    std::uint64_t bits_ = 0;
};

}  // namespace KLDMatchProtocol::protocol_test
