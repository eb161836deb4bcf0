/*
 * Picks random ports from 10000 up to just below the kernel's ephemeral range and opens loopback
 * TCP listeners or UDP sockets on them. Both openers draw a port, try it and move on when the
 * attempt throws a socket error; after 64 failed draws they let the kernel choose. The draws share
 * one generator behind a mutex, so threads can call in parallel.
 */
#include "tools/simulator_host/listen_port.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <random>

#include "platform/net/address.h"
#include "platform/net/socket_error.h"

namespace tools::simulator_host {

namespace {

using platform::net::AddressFamily;
using platform::net::EndPoint;
using platform::net::IpAddress;

constexpr int kLowestPort = 10000;
constexpr int kAttempts = 64;

// The first port of the kernel's ephemeral range (Linux's default where unreadable).
int EphemeralRangeStart() {
    // The file holds two numbers, and the first is the start of the range.
    std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range");
    int low = 0;
    if (range >> low && low > kLowestPort) return low;
    return 32768;
}

}  // namespace

std::uint16_t PickReusablePort() {
    const int end = EphemeralRangeStart();
    if (end <= kLowestPort) return 0;
    static std::mutex mutex;
    static std::mt19937 draw{std::random_device{}()};
    // Both bounds are inclusive, hence the minus one: a range starting at 32768 gives 10000 to
    // 32767.
    std::uniform_int_distribution<int> pick(kLowestPort, end - 1);
    std::lock_guard lock(mutex);
    return static_cast<std::uint16_t>(pick(draw));
}

std::uint16_t OpenOnReusablePort(platform::net::TcpListener& listener) {
    const IpAddress loopback = IpAddress::Loopback(AddressFamily::InterNetwork);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::uint16_t port = PickReusablePort();
        if (port == 0) break;
        try {
            listener.Open(EndPoint{loopback, port});
            return port;
        } catch (const platform::net::SocketError&) {
            // Held by someone else: try another.
        }
    }
    // This call is outside the try, so a failure here reaches the caller.
    listener.Open(EndPoint{loopback, 0});
    return listener.LocalEndPoint().port;
}

std::uint16_t BindOnReusablePort(platform::net::UdpSocket& socket) {
    const IpAddress loopback = IpAddress::Loopback(AddressFamily::InterNetwork);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::uint16_t port = PickReusablePort();
        if (port == 0) break;
        try {
            socket.Bind(EndPoint{loopback, port});
            return port;
        } catch (const platform::net::SocketError&) {
        }
    }
    socket.Bind(EndPoint{loopback, 0});
    // The bind asked for port 0, so the actual number has to be read back from the socket.
    return socket.LocalEndPoint().port;
}

}  // namespace tools::simulator_host
