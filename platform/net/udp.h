#pragma once
// A blocking UDP socket. One thread receives while others send; Shutdown
// from any thread wakes a blocked receive, which then raises SocketError of
// kind StoppedLocally. Close and destruction must wait until no other thread
// uses the socket.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/net/address.h"
#include "platform/net/socket_error.h"

namespace platform::net {

class UdpSocket {
public:
    UdpSocket();
    ~UdpSocket();
    UdpSocket(UdpSocket&&) noexcept;
    UdpSocket& operator=(UdpSocket&&) noexcept;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // With dualMode an IPv6 socket also carries IPv4 (set before binding).
    void Open(AddressFamily family, bool dualMode = false);
    // Binds the family's any-address at `port` (0 picks a free one).
    void Bind(std::uint16_t port);
    void Bind(const EndPoint& local);
    EndPoint LocalEndPoint() const;

    // Sends the bytes as one datagram.
    void SendTo(std::span<const std::uint8_t> bytes, const EndPoint& remote);
    // Waits for one datagram and gives its exact size, which is larger than
    // the buffer when it did not fit (the rest is lost).
    std::size_t ReceiveFrom(std::span<std::uint8_t> buffer, EndPoint& sender);

    bool WaitReadable(std::chrono::milliseconds timeout) const;

    void Shutdown() noexcept;
    bool IsShutDown() const noexcept;
    void Close() noexcept;
    bool IsOpen() const noexcept;
    int NativeHandle() const noexcept;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::net
