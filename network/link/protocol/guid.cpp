/*
 * Converts a Guid between text, bytes and the serialization stream, and compares and hashes it.
 * Text runs from byte 11 to byte 0 while the stream starts with byte 0, so the constructor and
 * ToString both reverse the order.
 */
#include "network/link/protocol/guid.h"

namespace KLDMatchProtocol {
namespace {

constexpr std::uint8_t NibbleOf(char c) noexcept {
    if (c >= '0' && c <= '9')
        return static_cast<std::uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<std::uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint8_t>(c - 'A' + 10);
    return 0;
}

constexpr Guid::Bytes kZero{};

}  // namespace

Guid::Guid(std::string_view text) : bytes(Bytes{}) {
    const std::size_t n = text.size();
    // The test 2 * i + 2 <= n keeps both unsigned indexes from wrapping. From "0a1b", i = 0 gives
    // byte 0 = 0x1B and i = 1 gives byte 1 = 0x0A.
    for (std::size_t i = 0; i < GUID_BYTES && 2 * i + 2 <= n; ++i) {
        const char high = text[n - 2 - 2 * i];
        const char low = text[n - 1 - 2 * i];
        (*bytes)[i] = static_cast<std::uint8_t>(NibbleOf(high) << 4 | NibbleOf(low));
    }
}

bool Guid::Serialize(network::link::serialization::Stream& stream) {
    if (stream.IsWriting()) {
        if (!bytes)
            bytes.emplace();
        return stream.SerializeBytes(*bytes);
    }
    // Read into a local, so a failed read leaves the earlier bytes in place.
    Bytes read{};
    if (!stream.SerializeBytes(read))
        return false;
    bytes = read;
    return true;
}

std::string Guid::ToString() const {
    static constexpr char kHex[] = "0123456789abcdef";
    const Bytes& value = bytes ? *bytes : kZero;
    std::string text;
    text.reserve(2 * GUID_BYTES);
    // Compares before decrementing, so the body sees 11 down to 0 although i is unsigned.
    for (std::size_t i = GUID_BYTES; i-- > 0;) {
        text.push_back(kHex[value[i] >> 4]);
        text.push_back(kHex[value[i] & 0xF]);
    }
    return text;
}

bool Guid::Equals(const Guid& other) const noexcept {
    return (bytes ? *bytes : kZero) == (other.bytes ? *other.bytes : kZero);
}

// Uses the same zeros for absent bytes as Equals, so Guids that compare equal hash alike.
std::size_t Guid::GetHashCode() const noexcept {
    // FNV-1a over the 12 bytes.
    const Bytes& value = bytes ? *bytes : kZero;
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint8_t b : value) {
        hash ^= b;
        hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
}

}  // namespace KLDMatchProtocol
