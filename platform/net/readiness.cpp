#include "platform/net/readiness.h"

#include <vector>

#include "platform/net/asio_glue.h"

namespace platform::net {

bool WaitForReadiness(std::span<Readiness> sockets, std::chrono::microseconds timeout) {
    std::vector<pollfd> entries(sockets.size());
    for (std::size_t i = 0; i < sockets.size(); ++i)
        entries[i] = pollfd{sockets[i].handle, POLLIN, 0};
    const std::int64_t milliseconds = std::max<std::int64_t>(1, (timeout.count() + 999) / 1000);
    const int ready = detail::Poll(entries.data(), entries.size(), static_cast<int>(std::min<std::int64_t>(milliseconds, INT32_MAX)));
    for (std::size_t i = 0; i < sockets.size(); ++i) {
        // A hang-up reads as the end of the stream, which the reader sees.
        sockets[i].readable = (entries[i].revents & (POLLIN | POLLHUP)) != 0;
        sockets[i].failed = (entries[i].revents & (POLLERR | POLLNVAL)) != 0;
    }
    return ready > 0;
}

}  // namespace platform::net
