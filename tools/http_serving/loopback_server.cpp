#include "tools/http_serving/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

namespace tools::http_serving {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPollMs = 10;
constexpr int kBacklog = 128;
constexpr std::size_t kChunk = 16 * 1024;

}  // namespace

bool LoopbackConnection::Write(std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool LoopbackConnection::ReadMore(std::string& buffer, std::chrono::milliseconds idle) {
    const Clock::time_point end = Clock::now() + idle;
    while (!Stopping() && Clock::now() < end) {
        if (!Readable(std::chrono::milliseconds(kPollMs))) continue;
        char chunk[kChunk];
        const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
    return false;
}

bool LoopbackConnection::Readable(std::chrono::milliseconds limit) const {
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, static_cast<int>(limit.count())) > 0;
}

int BindLoopback(std::uint16_t& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // A port is taken again at once after an earlier run's connections, also
    // a free one picked here: its accepted sockets keep the option. A free
    // port gets it once it listens (LoopbackServer): before that, the system
    // could hand the same free port to two sockets with the option, and the
    // second would then fail to listen.
    const int one = 1;
    if (port != 0) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

LoopbackServer::LoopbackServer(std::string_view owner, Accept accept, std::size_t maxConnections,
                               std::uint16_t port)
    : accept_(std::move(accept)), maxConnections_(maxConnections), port_(port) {
    listenFd_ = BindLoopback(port_);
    if (listenFd_ < 0 || listen(listenFd_, kBacklog) != 0) {
        if (listenFd_ >= 0) close(listenFd_);
        std::string what = std::string(owner) + ": cannot listen on 127.0.0.1";
        if (port != 0) what += ":" + std::to_string(port);
        throw std::runtime_error(what);
    }
    if (port == 0) {
        const int one = 1;
        setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    }
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    stopping_.store(true);
    acceptThread_.join();
    close(listenFd_);
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        for (int fd : openFds_) shutdown(fd, SHUT_RDWR);
        threads.swap(threads_);
    }
    for (std::thread& thread : threads) thread.join();
}

int LoopbackServer::ConnectionsAccepted() const {
    std::lock_guard lock(mutex_);
    return accepted_;
}

void LoopbackServer::AcceptLoop() {
    while (!stopping_.load()) {
        pollfd p{listenFd_, POLLIN, 0};
        if (poll(&p, 1, kPollMs) <= 0) continue;
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        {
            std::lock_guard lock(mutex_);
            ++accepted_;
            if (threads_.size() >= maxConnections_) {
                close(fd);
                continue;
            }
        }
        Serve serve = accept_();
        std::lock_guard lock(mutex_);
        openFds_.insert(fd);
        threads_.emplace_back([this, fd, serve = std::move(serve)] {
            {
                LoopbackConnection connection(fd, stopping_);
                serve(connection);
            }
            std::lock_guard lock(mutex_);
            openFds_.erase(fd);
            close(fd);
        });
    }
}

}  // namespace tools::http_serving
