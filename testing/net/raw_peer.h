#pragma once
// The far end of a connection, scripted byte by byte: a TCP listener and a
// UDP socket on the loopback address of one family, each on a free port.
// It accepts one connection at a time and reads exactly what the client
// sent, writes raw bytes (whole, split or malformed packets), sends
// datagrams from its own port or from another, and closes. Every wait has
// a deadline; a missed one throws, which fails the test. It can also play
// the client of a server: connect, then read and write the same way.
// One test thread drives it.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/net/address.h"
#include "platform/net/tcp.h"
#include "platform/net/udp.h"

namespace test_kit::net {

inline constexpr std::chrono::milliseconds kPeerDeadline{10000};

struct Datagram {
    std::vector<std::uint8_t> bytes;
    platform::net::EndPoint sender;
};

class RawPeer {
public:
    explicit RawPeer(platform::net::AddressFamily family = platform::net::AddressFamily::InterNetwork);

    // Whether this machine has the IPv6 loopback address.
    static bool HasIpv6Loopback();

    std::string Host() const { return address_.ToString(); }
    int TcpPort() const { return tcpPort_; }
    int UdpPort() const { return udpPort_; }
    platform::net::EndPoint UdpEndPoint() const { return {address_, static_cast<std::uint16_t>(udpPort_)}; }

    // As a client of a server: connects to its TCP end point (an earlier
    // connection is closed); the UDP socket is then the client's.
    void ConnectTo(const platform::net::EndPoint& server, std::chrono::milliseconds deadline = kPeerDeadline);

    // Takes the next connection (an earlier one is closed).
    void Accept(std::chrono::milliseconds deadline = kPeerDeadline);
    bool HasConnection() const { return connection_.IsOpen(); }
    // Whether a connection waits to be accepted, now.
    bool ConnectionPending() const { return listener_.WaitReadable(std::chrono::milliseconds(0)); }
    // The accepted connection itself (its options, its client's end point).
    platform::net::TcpConnection& Connection() { return connection_; }
    platform::net::EndPoint ClientEndPoint() const { return connection_.RemoteEndPoint(); }

    // Exactly `count` bytes of the connection.
    std::vector<std::uint8_t> Read(std::size_t count, std::chrono::milliseconds deadline = kPeerDeadline);
    void Write(std::span<const std::uint8_t> bytes);
    // True once the client ended or reset the connection; false at the deadline.
    bool WaitForEnd(std::chrono::milliseconds deadline = kPeerDeadline);
    void CloseConnection();

    // The next datagram to the peer's UDP port.
    Datagram Receive(std::chrono::milliseconds deadline = kPeerDeadline);
    // One that has arrived already, if any.
    std::optional<Datagram> TryReceive();
    void SendDatagram(std::span<const std::uint8_t> bytes, const platform::net::EndPoint& to);
    // The same, from a socket on another port.
    void SendDatagramFromOtherPort(std::span<const std::uint8_t> bytes, const platform::net::EndPoint& to);

private:
    platform::net::IpAddress address_;
    platform::net::TcpListener listener_;
    platform::net::UdpSocket udp_;
    platform::net::UdpSocket otherUdp_;
    platform::net::TcpConnection connection_;
    int tcpPort_ = 0;
    int udpPort_ = 0;
};

}  // namespace test_kit::net
