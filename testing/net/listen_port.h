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

}  // namespace test_kit::net
