#pragma once
// Inside the socket layer only: Asio's types and ours, and the one I/O
// context every blocking socket belongs to (nothing runs it; blocking calls
// need none).

#include <poll.h>

#include <asio.hpp>

#include "platform/net/address.h"
#include "platform/net/socket_error.h"

namespace platform::net::detail {

asio::io_context& SyncContext();

asio::ip::address ToAsio(const IpAddress& address);
IpAddress FromAsio(const asio::ip::address& address);

template <class Protocol>
typename Protocol::endpoint ToAsio(const EndPoint& endPoint) {
    return typename Protocol::endpoint(ToAsio(endPoint.address), endPoint.port);
}
template <class AsioEndPoint>
EndPoint FromAsio(const AsioEndPoint& endPoint) {
    return EndPoint{FromAsio(endPoint.address()), endPoint.port()};
}

// Throws the SocketError of a failed call.
inline void ThrowIf(const asio::error_code& code) {
    if (code)
        throw SocketError::FromCode(code);
}

// Whether `handle` is readable within `timeout` (a negative one waits without end).
bool PollReadable(int handle, std::chrono::milliseconds timeout);
// poll(), again after an interruption; a failure is a SocketError.
int Poll(pollfd* entries, std::size_t count, int timeoutMs);

}  // namespace platform::net::detail
