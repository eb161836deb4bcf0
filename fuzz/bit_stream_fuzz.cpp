// A short script of reads over received bytes with a limited reader: the
// first byte gives the number of steps (up to 32), the next bytes the steps,
// the rest the data. Each step is checked against a second reader that reads
// the data bit by bit: the same success, the same values, the same position.
// Nothing may be read past the data, and a read may allocate only in
// proportion to the bytes it consumed (a text's count must never size an
// allocation by itself).

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "fuzz/allocation_meter.h"
#include "network/link/serialization/serialization.h"
#include "network/link/serialization/word_bytes.h"
#include "platform/text/utf.h"

namespace {

using network::link::serialization::ReceiveBuffer;
using network::link::serialization::Serialization;
using network::link::serialization::StreamReader;

void Require(bool condition) {
    if (!condition)
        std::abort();
}

// Runs one read, and checks what it allocated against what it consumed:
// a decoded text may take three bytes for each malformed one, and grows.
template <class Read>
bool Metered(StreamReader& reader, Read read) {
    const std::uint64_t before = reader.GetBitsLeft();
    const fuzz::AllocationMeter meter;
    const bool ok = read();
    const std::uint64_t consumed =
        before >= reader.GetBitsLeft() ? (before - reader.GetBitsLeft() + 7) / 8 : 0;
    Require(meter.Requested() <= 8 * consumed + 32);
    return ok;
}

// Reads the data LSB first, one bit at a time.
class Oracle {
public:
    explicit Oracle(std::span<const std::uint8_t> data) : data_(data) {}

    bool Bits(std::uint64_t& value, std::uint32_t numBits) {
        if (bit_ + numBits > data_.size() * 8)
            return false;
        value = 0;
        for (std::uint32_t i = 0; i < numBits; ++i, ++bit_)
            value |= std::uint64_t{static_cast<std::uint8_t>(data_[bit_ / 8] >> (bit_ % 8)) & 1u}
                     << i;
        return true;
    }
    void Align() { bit_ = (bit_ + 7) / 8 * 8; }
    void Skip(std::uint64_t numBits) {
        bit_ = std::min<std::uint64_t>(bit_ + numBits, data_.size() * 8);
    }
    void Clear() { bit_ = 0; }
    std::uint64_t Left() const { return data_.size() * 8 - bit_; }
    std::uint64_t Position() const { return bit_; }

private:
    std::span<const std::uint8_t> data_;
    std::uint64_t bit_ = 0;
};

bool WellFormed(std::string_view text) {
    std::size_t pos = 0;
    std::size_t before = 0;
    char32_t cp = 0;
    while (platform::text::NextCodePoint(text, pos, cp)) {
        if (cp == U'\uFFFD' && pos - before == 1)
            return false;
        before = pos;
    }
    return true;
}

// A value of `numBits` bits through one routine, against the oracle's bits.
template <class T, class Routine>
void ValueStep(StreamReader& reader, Oracle& oracle, std::uint32_t numBits, Routine routine) {
    T value{};
    const bool ok = Metered(reader, [&] { return routine(reader, value); });
    std::uint64_t expected = 0;
    const bool fits = oracle.Bits(expected, numBits);
    Require(ok == fits);
    if (!fits)
        return;
    if constexpr (std::is_same_v<T, float>) {
        Require(std::bit_cast<std::uint32_t>(value) == expected);
    } else if constexpr (std::is_same_v<T, double>) {
        Require(std::bit_cast<std::uint64_t>(value) == expected);
    } else if constexpr (std::is_same_v<T, bool>) {
        Require(value == (expected != 0));
    } else {
        // Signed narrow values are the low bits of their 32.
        Require(static_cast<std::uint64_t>(value) ==
                static_cast<std::uint64_t>(static_cast<T>(expected)));
    }
}

void BytesStep(StreamReader& reader, Oracle& oracle, std::uint32_t count) {
    std::array<std::uint8_t, 32> run{};
    const bool ok =
        Metered(reader, [&] { return reader.SerializeBytes(std::span(run).first(count)); });
    Require(ok == (oracle.Left() >= std::uint64_t{count} * 8));
    if (!ok)
        return;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint64_t expected = 0;
        oracle.Bits(expected, 8);
        Require(run[i] == expected);
    }
}

void TextStep(StreamReader& reader, Oracle& oracle) {
    std::string text = "unset";
    const bool ok = Metered(reader, [&] { return Serialization::SerializeString(reader, text); });
    std::uint64_t count = 0;
    if (!oracle.Bits(count, 32))
        return Require(!ok && text == "unset");
    if (count == 0)
        return Require(ok && text == "unset");
    if (count > oracle.Left() / 8)
        return Require(!ok && text == "unset");
    oracle.Align();
    std::string raw;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t byte = 0;
        oracle.Bits(byte, 8);
        raw.push_back(static_cast<char>(byte));
    }
    Require(ok && WellFormed(text));
    if (WellFormed(raw))
        Require(text == raw);
}

void Step(std::uint8_t step, StreamReader& reader, Oracle& oracle) {
    const std::uint32_t arg = step / 8;
    switch (step % 8) {
        case 0:  // 1 to 32 bits
            ValueStep<std::uint32_t>(
                reader, oracle, arg + 1,
                [&](StreamReader& r, std::uint32_t& v) { return r.SerializeBits(v, arg + 1); });
            break;
        case 1:
            if (arg % 3 == 0)
                ValueStep<bool>(reader, oracle, 1, &Serialization::SerializeBool);
            else if (arg % 3 == 1)
                ValueStep<std::uint16_t>(reader, oracle, 16, [](StreamReader& r, std::uint16_t& v) {
                    return Serialization::SerializeUInt16(r, v);
                });
            else
                ValueStep<std::int8_t>(reader, oracle, 32, [](StreamReader& r, std::int8_t& v) {
                    return Serialization::SerializeInt8(r, v);
                });
            break;
        case 2:
            BytesStep(reader, oracle, arg);
            break;
        case 3:
            TextStep(reader, oracle);
            break;
        case 4:
            reader.SkipBits(arg * 7);
            oracle.Skip(arg * 7);
            break;
        case 5:
            reader.SkipBytes(arg);
            oracle.Skip(std::uint64_t{arg} * 8);
            break;
        case 6:
            if (arg % 3 == 0)
                ValueStep<std::uint64_t>(reader, oracle, 64, [](StreamReader& r, std::uint64_t& v) {
                    return Serialization::SerializeUInt64(r, v);
                });
            else if (arg % 3 == 1)
                ValueStep<std::int64_t>(reader, oracle, 64, [](StreamReader& r, std::int64_t& v) {
                    return Serialization::SerializeInt64(r, v);
                });
            else
                ValueStep<double>(reader, oracle, 64, &Serialization::SerializeDouble);
            break;
        case 7:
            if (arg % 3 == 0) {
                ValueStep<float>(reader, oracle, 32, &Serialization::SerializeFloat);
            } else if (arg % 3 == 1) {
                reader.ByteAlign();
                oracle.Align();
            } else {
                reader.ClearBuffer();
                oracle.Clear();
            }
            break;
    }
    Require(reader.GetBitsLeft() == oracle.Left());
    Require(reader.GetBufferPosition() == (oracle.Position() + 7) / 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t steps = std::min<std::size_t>(data[0] % 33, size - 1);
    const std::span<const std::uint8_t> script(data + 1, steps);
    const std::span<const std::uint8_t> bytes(data + 1 + steps, size - 1 - steps);
    ReceiveBuffer buffer;
    StreamReader reader = buffer.Load(bytes);
    Oracle oracle(bytes);
    for (const std::uint8_t step : script) Step(step, reader, oracle);
    return 0;
}
