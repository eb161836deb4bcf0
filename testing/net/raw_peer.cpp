/*
 * Plays one end of a link over real loopback sockets, so that a test decides each byte and each
 * close. The constructor leaves the listener and both UDP sockets bound; a stream exists only
 * after Accept or ConnectTo, and Read, Write and WaitForEnd work on that one connection. Time
 * limits are turned into a fixed end time wherever a wait may repeat, so data trickling in cannot
 * stretch them.
 */
#include "testing/net/raw_peer.h"

#include <stdexcept>

namespace test_kit::net {

using platform::net::AddressFamily;
using platform::net::EndPoint;
using platform::net::IpAddress;
using Clock = std::chrono::steady_clock;

namespace {

// Clamped at zero, so a wait begun after the end becomes a plain poll and never gets a negative
// time.
std::chrono::milliseconds Left(Clock::time_point end) {
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()));
}

}  // namespace

RawPeer::RawPeer(AddressFamily family) : address_(IpAddress::Loopback(family)) {
    // Port 0 lets the system pick a free port, which is why the real number is read back after
    // opening.
    listener_.Open(EndPoint{address_, 0});
    tcpPort_ = listener_.LocalEndPoint().port;
    udp_.Open(family);
    udp_.Bind(EndPoint{address_, 0});
    udpPort_ = udp_.LocalEndPoint().port;
    otherUdp_.Open(family);
    // udp_ still holds its port here, so this socket surely gets a different one.
    otherUdp_.Bind(EndPoint{address_, 0});
}

bool RawPeer::HasIpv6Loopback() {
    try {
        platform::net::UdpSocket probe;
        probe.Open(AddressFamily::InterNetworkV6);
        probe.Bind(EndPoint{IpAddress::Loopback(AddressFamily::InterNetworkV6), 0});
        return true;
    } catch (const platform::net::SocketError&) {
        return false;
    }
}

void RawPeer::ConnectTo(const EndPoint& server, std::chrono::milliseconds deadline) {
    connection_ = platform::net::TcpConnection();
    connection_.Connect(server, deadline);
}

void RawPeer::Accept(std::chrono::milliseconds deadline) {
    // Dropped before the wait, so after a missed deadline no earlier connection is left to be
    // mistaken for the new one.
    connection_.Close();
    if (!listener_.WaitReadable(deadline))
        throw std::runtime_error("RawPeer: no connection came before the deadline");
    connection_ = listener_.Accept();
}

std::vector<std::uint8_t> RawPeer::Read(std::size_t count, std::chrono::milliseconds deadline) {
    std::vector<std::uint8_t> bytes(count);
    const auto end = Clock::now() + deadline;
    std::size_t have = 0;
    while (have < count) {
        if (!connection_.WaitReadable(Left(end)))
            throw std::runtime_error("RawPeer: " + std::to_string(count - have) +
                                     " bytes still missing at the deadline");
        // TCP may deliver the bytes in pieces: with 9 wanted and 4 read, the next read fills from
        // offset 4 and can take at most 5, leaving later bytes in the stream.
        const std::size_t got = connection_.ReadSome(std::span(bytes).subspan(have));
        if (got == 0)
            throw std::runtime_error("RawPeer: the client ended the stream with " + std::to_string(count - have) +
                                     " bytes still missing");
        have += got;
    }
    return bytes;
}

void RawPeer::Write(std::span<const std::uint8_t> bytes) {
    connection_.WriteAll(bytes);
}

bool RawPeer::WaitForEnd(std::chrono::milliseconds deadline) {
    const auto end = Clock::now() + deadline;
    // Bytes still arriving before the end are read and thrown away.
    std::uint8_t scratch[4096];
    try {
        while (connection_.WaitReadable(Left(end)))
            if (connection_.ReadSome(scratch) == 0)
                return true;
    } catch (const platform::net::SocketError&) {
        return true;  // reset
    }
    return false;
}

void RawPeer::CloseConnection() {
    connection_.Shutdown();
    connection_.Close();
}

Datagram RawPeer::Receive(std::chrono::milliseconds deadline) {
    if (!udp_.WaitReadable(deadline))
        throw std::runtime_error("RawPeer: no datagram came before the deadline");
    Datagram datagram;
    // Larger than any UDP payload, so no datagram is cut short; the second resize trims to the
    // size received.
    datagram.bytes.resize(65536);
    datagram.bytes.resize(udp_.ReceiveFrom(datagram.bytes, datagram.sender));
    return datagram;
}

std::optional<Datagram> RawPeer::TryReceive() {
    if (!udp_.WaitReadable(std::chrono::milliseconds(0)))
        return std::nullopt;
    return Receive();
}

void RawPeer::SendDatagram(std::span<const std::uint8_t> bytes, const EndPoint& to) {
    udp_.SendTo(bytes, to);
}

void RawPeer::SendDatagramFromOtherPort(std::span<const std::uint8_t> bytes, const EndPoint& to) {
    otherUdp_.SendTo(bytes, to);
}

}  // namespace test_kit::net
