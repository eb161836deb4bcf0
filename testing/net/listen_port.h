#pragma once
// Loopback listeners that tests close and open again on the same port.
//
// A port the kernel handed out (bind to 0) comes from its ephemeral range,
// which outgoing connections draw from too: once closed, any connection of
// any process may take it before the test binds it again ("Address already
// in use"). Ports below that range are never taken implicitly, so a test that
// holds on to such a port finds it free again.

#include <cstdint>

#include "platform/net/tcp.h"

namespace test_kit::net {

// Opens `listener` on 127.0.0.1 at a free port below the ephemeral range
// (chosen at random, so parallel test processes rarely meet), or at a port
// the kernel picks where none is free. Answers the port.
std::uint16_t OpenOnReusablePort(platform::net::TcpListener& listener);

// A server that binds UDP on the port its TCP listener got from the kernel
// now and then finds that port held for UDP by another process; made again,
// it gets another port. Answers the first server `make()` made that started,
// or the last one tried.
template <class Make>
auto MakeStartedServer(Make make) {
    constexpr int kTries = 16;
    auto server = make();
    for (int attempt = 1; attempt < kTries && !server->IsStarted(); ++attempt) {
        server.reset();
        server = make();
    }
    return server;
}

}  // namespace test_kit::net
