#include "platform/net/address.h"

#include <algorithm>

#include "platform/net/asio_glue.h"

#include <cerrno>

namespace platform::net {

std::optional<IpAddress> IpAddress::Parse(std::string_view text) {
    asio::error_code code;
    const auto address = asio::ip::make_address(std::string(text), code);
    if (code)
        return std::nullopt;
    return detail::FromAsio(address);
}

IpAddress IpAddress::Any(AddressFamily family) {
    return family == AddressFamily::InterNetwork ? V4({}) : V6({});
}

IpAddress IpAddress::Loopback(AddressFamily family) {
    return family == AddressFamily::InterNetwork ? V4({127, 0, 0, 1})
                                                 : V6({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
}

IpAddress IpAddress::V4(const std::array<std::uint8_t, 4>& bytes) {
    IpAddress address;
    address.family_ = AddressFamily::InterNetwork;
    std::copy(bytes.begin(), bytes.end(), address.bytes_.begin());
    return address;
}

IpAddress IpAddress::V6(const std::array<std::uint8_t, 16>& bytes, std::uint32_t scopeId) {
    IpAddress address;
    address.family_ = AddressFamily::InterNetworkV6;
    address.bytes_ = bytes;
    address.scopeId_ = scopeId;
    return address;
}

bool IpAddress::IsLoopback() const noexcept {
    return detail::ToAsio(*this).is_loopback();
}

std::string IpAddress::ToString() const {
    return detail::ToAsio(*this).to_string();
}

bool IsLoopbackHost(std::string_view host) {
    constexpr std::string_view localhost = "localhost";
    if (host.size() == localhost.size() &&
        std::equal(host.begin(), host.end(), localhost.begin(),
                   [](char a, char b) { return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b; })) {
        return true;
    }
    const std::optional<IpAddress> address = IpAddress::Parse(host);
    return address && address->IsLoopback();
}

std::string EndPoint::ToString() const {
    const std::string host = address.ToString();
    const std::string port = std::to_string(this->port);
    return address.Family() == AddressFamily::InterNetworkV6 ? "[" + host + "]:" + port : host + ":" + port;
}

namespace detail {

asio::io_context& SyncContext() {
    static asio::io_context context;
    return context;
}

asio::ip::address ToAsio(const IpAddress& address) {
    const auto& bytes = address.Bytes();
    if (address.Family() == AddressFamily::InterNetwork)
        return asio::ip::address_v4(asio::ip::address_v4::bytes_type{bytes[0], bytes[1], bytes[2], bytes[3]});
    asio::ip::address_v6::bytes_type v6{};
    std::copy(bytes.begin(), bytes.end(), v6.begin());
    return asio::ip::address_v6(v6, address.ScopeId());
}

IpAddress FromAsio(const asio::ip::address& address) {
    if (address.is_v4()) {
        const auto bytes = address.to_v4().to_bytes();
        return IpAddress::V4({bytes[0], bytes[1], bytes[2], bytes[3]});
    }
    const auto v6 = address.to_v6();
    const auto bytes = v6.to_bytes();
    std::array<std::uint8_t, 16> copy{};
    std::copy(bytes.begin(), bytes.end(), copy.begin());
    return IpAddress::V6(copy, static_cast<std::uint32_t>(v6.scope_id()));
}

bool PollReadable(int handle, std::chrono::milliseconds timeout) {
    pollfd entry{handle, POLLIN, 0};
    const int wait = timeout.count() < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(timeout.count(), INT32_MAX));
    return Poll(&entry, 1, wait) > 0;
}

int Poll(pollfd* entries, std::size_t count, int timeoutMs) {
    for (;;) {
        const int ready = ::poll(entries, count, timeoutMs);
        if (ready >= 0)
            return ready;
        if (errno != EINTR)
            throw SocketError::FromCode(std::error_code(errno, std::system_category()));
    }
}

}  // namespace detail

}  // namespace platform::net
