#pragma once
// Loopback listeners that are closed and opened again on the same port: the
// test servers and the local simulator host.
//
// A port the kernel handed out (bind to 0) comes from its ephemeral range,
// which outgoing connections draw from too: once closed, any connection of
// any process may take it before it is bound again ("Address already in
// use"). Ports below that range are never taken implicitly, so a server that
// holds on to such a port finds it free again.

#include <cstdint>

#include "platform/net/tcp.h"
#include "platform/net/udp.h"

namespace tools::simulator_host {

// Opens `listener` on 127.0.0.1 at a free port below the ephemeral range
// (chosen at random, so parallel processes rarely meet), or at a port
// the kernel picks where none is free. Answers the port.
std::uint16_t OpenOnReusablePort(platform::net::TcpListener& listener);
// Binds `socket` (opened for IPv4) to 127.0.0.1 the same way. Kernel-picked
// UDP ports would sit in the range that TCP connections draw from, where a
// client binds UDP on its connection's own port.
std::uint16_t BindOnReusablePort(platform::net::UdpSocket& socket);
// A port below the ephemeral range, at random; 0 where there is no such range.
std::uint16_t PickReusablePort();

// A server binds UDP on its TCP port, so one made on a picked port now and
// then finds either held by another process; made again, it gets another.
// `make(port)` is given a port below the ephemeral range (see above), so the
// server's UDP socket never holds a port a client's connection may get.
// Answers the first server that started, or the last one tried.
template <class Make>
auto MakeStartedServer(Make make) {
    constexpr int kTries = 16;
    auto server = make(PickReusablePort());
    for (int attempt = 1; attempt < kTries && !server->IsStarted(); ++attempt) {
        server.reset();
        server = make(PickReusablePort());
    }
    return server;
}

}  // namespace tools::simulator_host
