#pragma once
// Values as bit groups over a Stream. Each routine takes the value by
// reference: a writing stream writes it, a reading stream overwrites it (a
// failed read leaves it as it was). Every routine returns whether it
// succeeded; a write that does not fit fails before anything of it is stored.
//
// On the wire: unsigned values take BITS_REQUIRED(min, max) bits and are
// written as they stand (ranges start at 0); signed values of every width
// take 32 bits (two's complement); 64-bit values are two 32-bit halves, low
// half first; floats and doubles are their IEEE 754 bit patterns; a text is a
// 32-bit UTF-8 byte count and, when not empty, padding to the next byte and
// the bytes. Values read are not range-checked.

#include <bit>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "network/link/serialization/stream.h"

namespace network::link::serialization {

class Serialization {
public:
    Serialization() = delete;

    static constexpr std::uint32_t BYTE_SIZE = 8;
    static constexpr std::uint32_t MAX_DATA_SIZE = 4;  // bytes in a word
    static constexpr std::uint32_t MAX_DATA_SIZE_BITS = 32;

    // Significant bits of v: 0 for 0, 1 for 1, 8 for 255, 32 for 4294967295.
    static constexpr std::uint32_t BitsRequired(std::uint32_t v) noexcept {
        return static_cast<std::uint32_t>(std::bit_width(v));
    }
    static constexpr std::uint32_t BITS_REQUIRED(std::int64_t min, std::int64_t max) noexcept {
        return BitsRequired(static_cast<std::uint32_t>(max - min));
    }
    static constexpr std::uint64_t SIZE_OF_IN_BITS(std::uint64_t n) noexcept {
        return n * BYTE_SIZE;
    }

    static bool SerializeBool(Stream& stream, bool& value) {
        std::uint32_t bit = value ? 1 : 0;
        if (!stream.SerializeBits(bit, 1))
            return false;
        if (stream.IsReading())
            value = bit != 0;
        return true;
    }

    static bool SerializeInt8(Stream& stream, std::int8_t& value, std::int8_t min = INT8_MIN,
                              std::int8_t max = INT8_MAX) {
        return SerializeNarrowSigned(stream, value, min, max);
    }
    static bool SerializeInt16(Stream& stream, std::int16_t& value, std::int16_t min = INT16_MIN,
                               std::int16_t max = INT16_MAX) {
        return SerializeNarrowSigned(stream, value, min, max);
    }
    static bool SerializeInt32(Stream& stream, std::int32_t& value, std::int32_t min = INT32_MIN,
                               std::int32_t max = INT32_MAX) {
        if (stream.IsWriting() && (value < min || value > max))
            return false;
        std::uint32_t bits = static_cast<std::uint32_t>(value);
        if (!stream.SerializeBits(bits, 32))
            return false;
        if (stream.IsReading())
            value = static_cast<std::int32_t>(bits);
        return true;
    }

    // A range whose minimum is above 0 fails: the value is written as it
    // stands, so its bits could not hold it.
    static bool SerializeUInt8(Stream& stream, std::uint8_t& value, std::uint8_t min = 0,
                               std::uint8_t max = UINT8_MAX) {
        return SerializeUnsigned(stream, value, min, max);
    }
    static bool SerializeUInt16(Stream& stream, std::uint16_t& value, std::uint16_t min = 0,
                                std::uint16_t max = UINT16_MAX) {
        return SerializeUnsigned(stream, value, min, max);
    }
    static bool SerializeUInt32(Stream& stream, std::uint32_t& value, std::uint32_t min = 0,
                                std::uint32_t max = UINT32_MAX) {
        return SerializeUnsigned(stream, value, min, max);
    }

    static bool SerializeInt64(Stream& stream, std::int64_t& value, std::int64_t min = INT64_MIN,
                               std::int64_t max = INT64_MAX) {
        if (stream.IsWriting() && (value < min || value > max))
            return false;
        std::uint64_t bits = static_cast<std::uint64_t>(value);
        if (!SerializeHalves(stream, bits))
            return false;
        if (stream.IsReading())
            value = static_cast<std::int64_t>(bits);
        return true;
    }
    static bool SerializeUInt64(Stream& stream, std::uint64_t& value, std::uint64_t min = 0,
                                std::uint64_t max = UINT64_MAX) {
        if (stream.IsWriting() && (value < min || value > max))
            return false;
        return SerializeHalves(stream, value);
    }

    static bool SerializeFloat(Stream& stream, float& value) {
        std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
        if (!SerializeUInt32(stream, bits))
            return false;
        if (stream.IsReading())
            value = std::bit_cast<float>(bits);
        return true;
    }
    static bool SerializeDouble(Stream& stream, double& value) {
        std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
        if (!SerializeUInt64(stream, bits))
            return false;
        if (stream.IsReading())
            value = std::bit_cast<double>(bits);
        return true;
    }

    // Reading: a count of 0 leaves value exactly as it was; a count larger
    // than the bytes left fails before anything is allocated; malformed UTF-8
    // reads as U+FFFD, one per malformed byte.
    static bool SerializeString(Stream& stream, std::string& value);

    // As SerializeInt16: a value that does not fit 16 signed bits fails and
    // writes nothing; reading keeps the low 16 bits.
    template <class E>
    requires std::is_enum_v<E>
    static bool SerializeEnum(Stream& stream, E& value, std::int16_t min = INT16_MIN,
                              std::int16_t max = INT16_MAX) {
        using Underlying = std::underlying_type_t<E>;
        std::int16_t number = 0;
        if (stream.IsWriting()) {
            const auto raw = static_cast<Underlying>(value);
            if (!std::in_range<std::int16_t>(raw))
                return false;
            number = static_cast<std::int16_t>(raw);
        }
        if (!SerializeInt16(stream, number, min, max))
            return false;
        if (stream.IsReading())
            value = static_cast<E>(static_cast<Underlying>(number));
        return true;
    }

private:
    template <std::signed_integral S>
    static bool SerializeNarrowSigned(Stream& stream, S& value, S min, S max) {
        if (stream.IsWriting() && (value < min || value > max))
            return false;
        std::int32_t wide = value;
        if (!SerializeInt32(stream, wide, min, max))
            return false;
        if (stream.IsReading())
            value = static_cast<S>(wide);
        return true;
    }

    template <std::unsigned_integral U>
    static bool SerializeUnsigned(Stream& stream, U& value, U min, U max) {
        if (min > 0)
            return false;
        std::uint32_t bits = value;
        if (stream.IsWriting() && (value < min || value > max))
            return false;
        if (!stream.SerializeBits(bits, BITS_REQUIRED(min, max)))
            return false;
        if (stream.IsReading())
            value = static_cast<U>(bits);
        return true;
    }

    static bool SerializeHalves(Stream& stream, std::uint64_t& value);
};

}  // namespace network::link::serialization
