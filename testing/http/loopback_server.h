#pragma once
// The socket plumbing of the loopback test services: a server on 127.0.0.1
// that serves each connection on a thread of its own, the connection's byte
// stream (plain, or TLS after a server handshake) and a TLS server context.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct ssl_ctx_st;
struct ssl_st;

namespace test_kit::http {

// A certificate chain and its key, PEM files, for the TLS variant.
struct TlsIdentity {
    std::string certificateFile;
    std::string keyFile;
};

// A server-side TLS context holding one identity.
class TlsServerContext {
public:
    // Raises std::runtime_error "<owner>: cannot load the TLS identity".
    TlsServerContext(const TlsIdentity& identity, std::string_view owner);
    ~TlsServerContext();
    TlsServerContext(const TlsServerContext&) = delete;
    TlsServerContext& operator=(const TlsServerContext&) = delete;

    ssl_ctx_st* Get() const noexcept { return context_; }

private:
    ssl_ctx_st* context_ = nullptr;
};

// One accepted socket, which it does not own: plain bytes until StartTls
// succeeds, TLS after it (ended when the object goes).
class LoopbackConnection {
public:
    LoopbackConnection(int fd, const std::atomic<bool>& stopping) noexcept
        : fd_(fd), stopping_(stopping) {}
    ~LoopbackConnection();
    LoopbackConnection(const LoopbackConnection&) = delete;
    LoopbackConnection& operator=(const LoopbackConnection&) = delete;

    // Whether the server is stopping; long waits end then.
    bool Stopping() const noexcept { return stopping_.load(); }

    // The server side of a TLS handshake; false when it fails.
    bool StartTls(const TlsServerContext& context);
    bool Tls() const noexcept { return ssl_ != nullptr; }

    bool Write(std::string_view data);
    // Appends the next bytes that arrive to `buffer`; false at the end of the
    // stream, on an error, when stopping or when nothing came within `idle`.
    bool ReadMore(std::string& buffer, std::chrono::milliseconds idle);
    // Waits up to `limit` for the peer to send something or leave; true when it did.
    bool Readable(std::chrono::milliseconds limit) const;

private:
    int fd_;
    const std::atomic<bool>& stopping_;
    ssl_st* ssl_ = nullptr;
};

// Listens on 127.0.0.1 on a free port and serves every connection on a thread
// of its own. Destroying it stops accepting, shuts the open connections down
// and waits for their threads.
class LoopbackServer {
public:
    // Serves one connection on its thread; the socket is closed after it returns.
    using Serve = std::function<void(LoopbackConnection&)>;
    // Called on the accepting thread for every connection, in order; gives what serves it.
    using Accept = std::function<Serve()>;

    // Connections after the first `maxConnections` are closed at once (and
    // still counted). Raises std::runtime_error "<owner>: cannot listen on 127.0.0.1".
    LoopbackServer(std::string_view owner, Accept accept,
                   std::size_t maxConnections = std::numeric_limits<std::size_t>::max());
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::uint16_t Port() const noexcept { return port_; }
    int ConnectionsAccepted() const;

private:
    void AcceptLoop();

    const Accept accept_;
    const std::size_t maxConnections_;
    int listenFd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};

    mutable std::mutex mutex_;
    int accepted_ = 0;                  // guarded by mutex_
    std::set<int> openFds_;             // guarded by mutex_
    std::vector<std::thread> threads_;  // guarded by mutex_
    std::thread acceptThread_;
};

// Permits that a test adds with Release and waiting answers take one at a time.
class ReleaseCount {
public:
    void Release(int count) { available_.fetch_add(count); }
    // Takes one when there is one.
    bool TryTake() {
        int available = available_.load();
        while (available > 0 && !available_.compare_exchange_weak(available, available - 1)) {
        }
        return available > 0;
    }

private:
    std::atomic<int> available_{0};
};

// A socket bound to 127.0.0.1 on a free port, which goes to `port`; -1 when
// that fails.
int BindLoopback(std::uint16_t& port);

}  // namespace test_kit::http
