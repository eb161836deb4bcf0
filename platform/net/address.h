#pragma once
// IP addresses and end points, as plain values (no socket library in sight).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::net {

enum class AddressFamily : std::int32_t { InterNetwork = 0, InterNetworkV6 = 1 };  // IPv4, IPv6

class IpAddress {
public:
    // 0.0.0.0
    IpAddress() = default;

    // An address text ("127.0.0.1", "::1", "fe80::1%2"); nothing for any other text.
    static std::optional<IpAddress> Parse(std::string_view text);
    static IpAddress Any(AddressFamily family);
    static IpAddress Loopback(AddressFamily family);
    static IpAddress V4(const std::array<std::uint8_t, 4>& bytes);
    static IpAddress V6(const std::array<std::uint8_t, 16>& bytes, std::uint32_t scopeId = 0);

    AddressFamily Family() const noexcept { return family_; }
    // 4 bytes for IPv4, 16 for IPv6, network order.
    const std::array<std::uint8_t, 16>& Bytes() const noexcept { return bytes_; }
    std::uint32_t ScopeId() const noexcept { return scopeId_; }
    bool IsLoopback() const noexcept;
    // The usual text form ("127.0.0.1", "::1").
    std::string ToString() const;

    bool operator==(const IpAddress&) const = default;

private:
    AddressFamily family_ = AddressFamily::InterNetwork;
    std::array<std::uint8_t, 16> bytes_{};
    std::uint32_t scopeId_ = 0;
};

// 127.0.0.0/8, ::1 and "localhost" (any case): the hosts the client may
// reach over plain http.
bool IsLoopbackHost(std::string_view host);

struct EndPoint {
    IpAddress address;
    std::uint16_t port = 0;

    // "127.0.0.1:5000", "[::1]:5000".
    std::string ToString() const;
    bool operator==(const EndPoint&) const = default;
};

}  // namespace platform::net
