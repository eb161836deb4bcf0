#pragma once
// The 12-byte player id of the match protocol. Its text form (24 lower-case
// hex digits, byte 11 first) is the player id everywhere else in the client.
//
// From text, hex-digit pairs are taken from the end: byte 0 is the last two
// characters (the first of them the high nibble), byte 1 the two before, and
// so on for at most 12 pairs. A leading unpaired character and everything
// before the last 24 characters are ignored; a character that is no hex digit
// counts as 0. A default Guid has no bytes: it is written as 12 zero bytes
// (which it then keeps), equals the all-zero Guid and hashes like it.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "network/link/serialization/stream.h"

namespace KLDMatchProtocol {

class Guid {
public:
    static constexpr std::size_t GUID_BYTES = 12;
    using Bytes = std::array<std::uint8_t, GUID_BYTES>;

    Guid() = default;
    // From text; implicit, as a text is a player id.
    Guid(std::string_view text);
    template <class Text>
    requires(std::convertible_to<const Text&, std::string_view> &&
             !std::same_as<Text, std::string_view>)
    Guid(const Text& text) : Guid(std::string_view(text)) {}

    // 96 bits, byte 0 first, with no padding before them.
    bool Serialize(network::link::serialization::Stream& stream);

    std::string ToString() const;

    bool Equals(const Guid& other) const noexcept;
    // Anything that is not a Guid is never equal.
    template <class T>
    requires(!std::same_as<T, Guid>)
    constexpr bool Equals(const T&) const noexcept {
        return false;
    }
    std::size_t GetHashCode() const noexcept;

    friend bool operator==(const Guid& a, const Guid& b) noexcept { return a.Equals(b); }

    std::optional<Bytes> bytes;
};

}  // namespace KLDMatchProtocol

template <>
struct std::hash<KLDMatchProtocol::Guid> {
    std::size_t operator()(const KLDMatchProtocol::Guid& value) const noexcept {
        return value.GetHashCode();
    }
};
