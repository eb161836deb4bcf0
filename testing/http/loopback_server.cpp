#include "testing/http/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <utility>

namespace test_kit::http {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPollMs = 10;
constexpr int kBacklog = 128;
constexpr std::size_t kChunk = 16 * 1024;

// A peer that leaves while TLS writes to it must not end the test process.
void IgnoreSigpipe() {
    // The signal setting belongs to the whole process, so it is changed once, and only while it is
    // still the default; a handler installed earlier stays.
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction current {};
        if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            std::signal(SIGPIPE, SIG_IGN);
    });
}

// OpenSSL takes lengths as int. A longer buffer is cut to 2^30 bytes, and the loop in Write sends
// the rest in further calls.
int Clamp(std::size_t size) {
    return static_cast<int>(std::min<std::size_t>(size, 1 << 30));
}

}  // namespace

TlsServerContext::TlsServerContext(const TlsIdentity& identity, std::string_view owner)
    : context_(SSL_CTX_new(TLS_server_method())) {
    if (context_ == nullptr ||
        SSL_CTX_use_certificate_chain_file(context_, identity.certificateFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context_, identity.keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
        // A constructor that throws gets no destructor call, so the context is freed here; freeing
        // null does nothing.
        SSL_CTX_free(context_);
        ERR_clear_error();
        throw std::runtime_error(std::string(owner) + ": cannot load the TLS identity");
    }
}

TlsServerContext::~TlsServerContext() {
    SSL_CTX_free(context_);
}

LoopbackConnection::~LoopbackConnection() {
    if (ssl_ != nullptr) {
        SSL_shutdown(ssl_);
        SSL_free(ssl_);
    }
}

bool LoopbackConnection::StartTls(const TlsServerContext& context) {
    SSL* ssl = SSL_new(context.Get());
    if (ssl == nullptr || SSL_set_fd(ssl, fd_) != 1 || SSL_accept(ssl) != 1) {
        SSL_free(ssl);
        ERR_clear_error();
        return false;
    }
    // Set only after the handshake succeeded: a non-null ssl_ is what switches Write and ReadMore
    // to TLS and makes the destructor end the session.
    ssl_ = ssl;
    return true;
}

bool LoopbackConnection::Write(std::string_view data) {
    while (!data.empty()) {
        long n;
        if (ssl_ != nullptr) {
            n = SSL_write(ssl_, data.data(), Clamp(data.size()));
            if (n <= 0)
                ERR_clear_error();
        } else {
            n = send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
        }
        if (n <= 0)
            return false;
        // A call may take only part of the data, so the loop goes on with what is left.
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Returns after the first successful read, with at most kChunk bytes added. With an idle time of
// zero it returns false without reading.
bool LoopbackConnection::ReadMore(std::string& buffer, std::chrono::milliseconds idle) {
    const Clock::time_point end = Clock::now() + idle;
    while (!Stopping() && Clock::now() < end) {
        // TLS may hold decrypted bytes that the socket no longer shows.
        if (ssl_ == nullptr || SSL_pending(ssl_) == 0) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, kPollMs) <= 0)
                continue;
        }
        char chunk[kChunk];
        long n;
        if (ssl_ != nullptr) {
            n = SSL_read(ssl_, chunk, Clamp(sizeof chunk));
            if (n <= 0)
                ERR_clear_error();
        } else {
            n = recv(fd_, chunk, sizeof chunk, 0);
            if (n < 0 && errno == EINTR)
                continue;
        }
        // Zero is the peer's orderly close, a negative count an error; both end the stream for the
        // caller.
        if (n <= 0)
            return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
    return false;
}

bool LoopbackConnection::Readable(std::chrono::milliseconds limit) const {
    pollfd p{fd_, POLLIN, 0};
    // A hang-up also makes poll return a positive count. Only the socket is asked, not bytes that
    // TLS has already decrypted.
    return poll(&p, 1, static_cast<int>(limit.count())) > 0;
}

int BindLoopback(std::uint16_t& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // The port stays zero, which lets the kernel choose a free one; getsockname then reads the
    // choice back into the same structure.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

LoopbackServer::LoopbackServer(std::string_view owner, Accept accept, std::size_t maxConnections)
    : accept_(std::move(accept)), maxConnections_(maxConnections) {
    IgnoreSigpipe();
    listenFd_ = BindLoopback(port_);
    if (listenFd_ < 0 || listen(listenFd_, kBacklog) != 0) {
        if (listenFd_ >= 0)
            close(listenFd_);
        throw std::runtime_error(std::string(owner) + ": cannot listen on 127.0.0.1");
    }
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    stopping_.store(true);
    // Joined first, so that no socket or thread can be added after the lists are worked through
    // below.
    acceptThread_.join();
    close(listenFd_);
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        // Wakes threads blocked on their sockets. The lock keeps a serving thread from closing a
        // descriptor while it is being shut down here.
        for (int fd : openFds_) shutdown(fd, SHUT_RDWR);
        threads.swap(threads_);
    }
    // Joined without the mutex, because each serving thread needs it to remove its socket before
    // it ends.
    for (std::thread& thread : threads) thread.join();
}

int LoopbackServer::ConnectionsAccepted() const {
    std::lock_guard lock(mutex_);
    return accepted_;
}

void LoopbackServer::AcceptLoop() {
    while (!stopping_.load()) {
        pollfd p{listenFd_, POLLIN, 0};
        if (poll(&p, 1, kPollMs) <= 0)
            continue;
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        {
            std::lock_guard lock(mutex_);
            ++accepted_;
            // Finished threads stay in the list until the destructor, so the limit is on all
            // connections served in the server's life, not on those open at once.
            if (threads_.size() >= maxConnections_) {
                close(fd);
                continue;
            }
        }
        // Called without the mutex held, so the callback may itself ask for ConnectionsAccepted.
        Serve serve = accept_();
        std::lock_guard lock(mutex_);
        openFds_.insert(fd);
        threads_.emplace_back([this, fd, serve = std::move(serve)] {
            {
                // Ends its TLS session before the socket closes.
                LoopbackConnection connection(fd, stopping_);
                serve(connection);
            }
            std::lock_guard lock(mutex_);
            // Erased before the close and under one lock: the kernel may give the same number to
            // the next connection, whose entry must not be the one removed.
            openFds_.erase(fd);
            close(fd);
        });
    }
}

}  // namespace test_kit::http
