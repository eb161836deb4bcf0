#pragma once
// A server on 127.0.0.1 that serves each connection on a thread of its own,
// and the connection's plain byte stream.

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

namespace tools::http_serving {

// The bytes of one connection, as its server reads and writes them.
class ByteStream {
public:
    virtual ~ByteStream() = default;

    // Whether the server is stopping; long waits end then.
    virtual bool Stopping() const = 0;
    virtual bool Write(std::string_view data) = 0;
    // Appends the next bytes that arrive to `buffer`; false at the end of the
    // stream, on an error, when stopping or when nothing came within `idle`.
    virtual bool ReadMore(std::string& buffer, std::chrono::milliseconds idle) = 0;
    // Waits up to `limit` for the peer to send something or leave; true when it did.
    virtual bool Readable(std::chrono::milliseconds limit) const = 0;
};

// One accepted socket, which it does not own, as plain bytes.
class LoopbackConnection final : public ByteStream {
public:
    LoopbackConnection(int fd, const std::atomic<bool>& stopping) noexcept : fd_(fd), stopping_(stopping) {}
    LoopbackConnection(const LoopbackConnection&) = delete;
    LoopbackConnection& operator=(const LoopbackConnection&) = delete;

    int Fd() const noexcept { return fd_; }

    bool Stopping() const override { return stopping_.load(); }
    bool Write(std::string_view data) override;
    bool ReadMore(std::string& buffer, std::chrono::milliseconds idle) override;
    bool Readable(std::chrono::milliseconds limit) const override;

private:
    int fd_;
    const std::atomic<bool>& stopping_;
};

// Listens on 127.0.0.1 and serves every connection on a thread of its own.
// Destroying it stops accepting, shuts the open connections down and waits
// for their threads.
class LoopbackServer {
public:
    // Serves one connection on its thread; the socket is closed after it returns.
    using Serve = std::function<void(LoopbackConnection&)>;
    // Called on the accepting thread for every connection, in order; gives what serves it.
    using Accept = std::function<Serve()>;
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

    // On `port`, or a free one for 0. Connections after the first
    // `maxConnections` are closed at once (and still counted). Raises
    // std::runtime_error "<owner>: cannot listen on 127.0.0.1" (with the port when one was given).
    LoopbackServer(std::string_view owner, Accept accept, std::size_t maxConnections = kNoLimit,
                   std::uint16_t port = 0);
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

// A socket bound to 127.0.0.1 on `port` (a free one for 0), whose port goes
// to `port`; -1 when that fails.
int BindLoopback(std::uint16_t& port);

}  // namespace tools::http_serving
