#include "network/link/serialization/serialization.h"

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/text/utf.h"

namespace network::link::serialization {
namespace {

// The only streams are the two final classes, so the type tells which.
std::uint64_t BitsLeft(const Stream& stream) noexcept {
    return stream.IsWriting() ? static_cast<const StreamWriter&>(stream).GetBitsLeft()
                              : static_cast<const StreamReader&>(stream).GetBitsLeft();
}

std::span<std::uint8_t> BytesOf(std::string& text) noexcept {
    return {reinterpret_cast<std::uint8_t*>(text.data()), text.size()};
}

// The text with each malformed byte replaced by U+FFFD; well-formed text is
// kept as it is, without a copy.
void RepairUtf8(std::string& text) {
    const std::string_view view = text;
    std::size_t pos = 0;
    char32_t cp = 0;
    std::size_t good = 0;  // end of the well-formed prefix
    while (platform::text::NextCodePoint(view, pos, cp)) {
        if (cp == U'\uFFFD' && pos - good == 1)
            break;  // a malformed byte (U+FFFD itself takes 3)
        good = pos;
    }
    if (good == text.size())
        return;
    // One allocation: each malformed byte takes three.
    std::string repaired;
    repaired.reserve(good + 3 * (text.size() - good));
    repaired.append(view.substr(0, good));
    pos = good;
    while (platform::text::NextCodePoint(view, pos, cp)) platform::text::AppendUtf8(repaired, cp);
    text = std::move(repaired);
}

}  // namespace

bool Serialization::SerializeHalves(Stream& stream, std::uint64_t& value) {
    if (BitsLeft(stream) < 64)
        return false;
    auto low = static_cast<std::uint32_t>(value);
    auto high = static_cast<std::uint32_t>(value >> 32);
    stream.SerializeBits(low, 32);
    stream.SerializeBits(high, 32);
    if (stream.IsReading())
        value = std::uint64_t{high} << 32 | low;
    return true;
}

bool Serialization::SerializeString(Stream& stream, std::string& value) {
    if (stream.IsWriting()) {
        if (value.size() > UINT32_MAX)
            return false;
        auto count = static_cast<std::uint32_t>(value.size());
        // All or nothing: the count, then the padding to the next byte (the
        // limit is whole bytes, so the bits left say how much) and the bytes.
        const std::uint64_t left = BitsLeft(stream);
        const std::uint64_t needed = count == 0 ? 32 : 32 + left % 8 + std::uint64_t{count} * 8;
        if (left < needed)
            return false;
        stream.SerializeBits(count, 32);
        if (count == 0)
            return true;
        stream.ByteAlign();
        return stream.SerializeBytes(BytesOf(value));
    }
    std::uint32_t count = 0;
    if (!stream.SerializeBits(count, 32))
        return false;
    if (count == 0)
        return true;
    auto& reader = static_cast<StreamReader&>(stream);
    if (count > reader.GetBytesLeft())
        return false;
    reader.ByteAlign();
    std::string text(count, '\0');
    if (!reader.SerializeBytes(BytesOf(text)))
        return false;
    RepairUtf8(text);
    value = std::move(text);
    return true;
}

}  // namespace network::link::serialization
