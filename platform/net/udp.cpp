/*
 * Sends and receives single datagrams over an Asio UDP socket and blocks the caller meanwhile.
 * Open must come before Bind and the other socket calls. Shutdown sets a flag under the mutex and
 * then wakes a blocked receive, which reads the flag to tell a stop from a failure. Sends and
 * receives do not take the mutex, so Shutdown never has to wait for them.
 */
#include "platform/net/udp.h"

#include <sys/socket.h>

#include <atomic>
#include <mutex>

#include "platform/net/asio_glue.h"

namespace platform::net {

struct UdpSocket::Impl {
    asio::ip::udp::socket socket{detail::SyncContext()};
    std::mutex mutex;  // the socket's opening and closing against Shutdown
    std::atomic<bool> shutDown{false};
    // Kept from Open, because Bind with only a port must choose the any-address of the same
    // family.
    AddressFamily family = AddressFamily::InterNetwork;

    [[noreturn]] void Fail(const std::error_code& code) const {
        if (shutDown.load())
            throw SocketError::StoppedLocally();
        throw SocketError::FromCode(code);
    }
};

UdpSocket::UdpSocket() : impl_(std::make_unique<Impl>()) {}
UdpSocket::~UdpSocket() {
    // Null after a move, when no socket is left to close.
    if (impl_)
        Close();
}
UdpSocket::UdpSocket(UdpSocket&&) noexcept = default;
UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
    if (this != &other) {
        if (impl_)
            Close();
        impl_ = std::move(other.impl_);
    }
    return *this;
}

void UdpSocket::Open(AddressFamily family, bool dualMode) {
    std::lock_guard lock(impl_->mutex);
    // The flag is not cleared again, so a socket shut down before its opening cannot be opened
    // afterwards.
    if (impl_->shutDown.load())
        throw SocketError::StoppedLocally();
    auto& socket = impl_->socket;
    asio::error_code code;
    socket.open(family == AddressFamily::InterNetwork ? asio::ip::udp::v4() : asio::ip::udp::v6(), code);
    detail::ThrowIf(code);
    impl_->family = family;
    if (family == AddressFamily::InterNetworkV6) {
        socket.set_option(asio::ip::v6_only(!dualMode), code);
        if (code) {
            // A code of its own, so that closing does not overwrite the error thrown next.
            asio::error_code ignored;
            socket.close(ignored);
            detail::ThrowIf(code);
        }
    }
}

void UdpSocket::Bind(std::uint16_t port) {
    Bind(EndPoint{IpAddress::Any(impl_->family), port});
}

void UdpSocket::Bind(const EndPoint& local) {
    asio::error_code code;
    impl_->socket.bind(detail::ToAsio<asio::ip::udp>(local), code);
    detail::ThrowIf(code);
}

EndPoint UdpSocket::LocalEndPoint() const {
    asio::error_code code;
    const auto endpoint = impl_->socket.local_endpoint(code);
    detail::ThrowIf(code);
    return detail::FromAsio(endpoint);
}

void UdpSocket::SendTo(std::span<const std::uint8_t> bytes, const EndPoint& remote) {
    asio::error_code code;
    impl_->socket.send_to(asio::buffer(bytes.data(), bytes.size()), detail::ToAsio<asio::ip::udp>(remote), 0,
                          code);
    if (code)
        impl_->Fail(code);
}

// A datagram of 9 bytes read into a buffer of 8 returns 9 with only the first 8 stored, so the
// caller must compare the result with the buffer's size before using it as a length.
std::size_t UdpSocket::ReceiveFrom(std::span<std::uint8_t> buffer, EndPoint& sender) {
    asio::ip::udp::endpoint from;
    asio::error_code code;
    // With MSG_TRUNC the call gives the datagram's own size, even past the buffer.
    const std::size_t size =
        impl_->socket.receive_from(asio::buffer(buffer.data(), buffer.size()), from, MSG_TRUNC, code);
    if (code)
        impl_->Fail(code);
    // An empty datagram gives 0 too. Without a shutdown it is returned as a datagram with its
    // sender; after one, 0 counts as the stop and the sender stays untouched.
    if (size == 0 && impl_->shutDown.load())
        throw SocketError::StoppedLocally();  // what a shutdown wakes a receive with
    sender = detail::FromAsio(from);
    return size;
}

bool UdpSocket::WaitReadable(std::chrono::milliseconds timeout) const {
    return detail::PollReadable(impl_->socket.native_handle(), timeout);
}

void UdpSocket::Shutdown() noexcept {
    std::lock_guard lock(impl_->mutex);
    impl_->shutDown.store(true);
    // Refused on an unconnected socket, yet it wakes a blocked receive.
    if (impl_->socket.is_open())
        ::shutdown(impl_->socket.native_handle(), SHUT_RDWR);
}

bool UdpSocket::IsShutDown() const noexcept {
    return impl_->shutDown.load();
}

void UdpSocket::Close() noexcept {
    // Shutdown takes the same lock, so it cannot act on a handle that is being released.
    std::lock_guard lock(impl_->mutex);
    asio::error_code code;
    impl_->socket.close(code);
}

bool UdpSocket::IsOpen() const noexcept {
    return impl_->socket.is_open();
}

int UdpSocket::NativeHandle() const noexcept {
    return impl_->socket.is_open() ? impl_->socket.native_handle() : -1;
}

}  // namespace platform::net
