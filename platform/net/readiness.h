#pragma once
// A readiness wait over many sockets at once, for a server that serves them
// all from one thread.

#include <chrono>
#include <span>

namespace platform::net {

struct Readiness {
    int handle = -1;  // a socket's NativeHandle
    bool readable = false;  // out: bytes, a connection or the end of the stream wait
    bool failed = false;    // out: the socket is in error
};

// Waits until a socket is readable or failed, at most `timeout`, rounded up
// to whole milliseconds and never less than one, so a loop around it never
// spins. True when any is; a failed wait is a SocketError.
bool WaitForReadiness(std::span<Readiness> sockets, std::chrono::microseconds timeout);

}  // namespace platform::net
