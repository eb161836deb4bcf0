#pragma once
// Blocking TCP sockets: a connection and a listener.
//
// One thread reads a connection while others write it; Shutdown may come
// from any thread at any time and wakes a blocked connect, read or accept,
// which then raise SocketError of kind StoppedLocally (on this platform a
// close does not wake a blocked call; a shutdown does). Close and
// destruction must wait until no other thread uses the socket.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/net/address.h"
#include "platform/net/socket_error.h"

namespace platform::net {

class TcpConnection {
public:
    TcpConnection();
    ~TcpConnection();
    TcpConnection(TcpConnection&&) noexcept;
    TcpConnection& operator=(TcpConnection&&) noexcept;
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // Opens a socket of the remote's family and connects it, giving up after
    // `timeout` ("Connection timed out"). A Shutdown before or during the
    // connect ends it at once as StoppedLocally. Every failure is a SocketError.
    void Connect(const EndPoint& remote, std::chrono::milliseconds timeout);

    void SetNoDelay(bool noDelay);
    bool NoDelay() const;
    EndPoint LocalEndPoint() const;
    EndPoint RemoteEndPoint() const;

    // What arrived, at most buffer.size() bytes, after waiting for at least
    // one; 0 when the peer ended the stream.
    std::size_t ReadSome(std::span<std::uint8_t> buffer);
    // Exactly buffer.size() bytes; the stream ending first is EndOfStream.
    void ReadExactly(std::span<std::uint8_t> buffer);
    void WriteAll(std::span<const std::uint8_t> bytes);

    // Whether bytes (or the end of the stream) can be read, waiting at most `timeout`.
    bool WaitReadable(std::chrono::milliseconds timeout) const;

    // Ends both directions and marks the connection as stopped locally. Any
    // thread; errors are ignored; later calls do nothing.
    void Shutdown() noexcept;
    bool IsShutDown() const noexcept;
    // Releases the socket; errors are ignored.
    void Close() noexcept;
    bool IsOpen() const noexcept;
    int NativeHandle() const noexcept;

private:
    friend class TcpListener;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class TcpListener {
public:
    TcpListener();
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // Binds `local` (port 0 picks a free one) and listens. With dualMode an
    // IPv6 listener also takes IPv4 connections.
    void Open(const EndPoint& local, bool dualMode = false, int backlog = 64);
    EndPoint LocalEndPoint() const;

    // The next connection; blocks until one comes (see WaitReadable).
    TcpConnection Accept();
    // The next connection if one waits, without blocking.
    std::optional<TcpConnection> TryAccept();
    bool WaitReadable(std::chrono::milliseconds timeout) const;

    void Shutdown() noexcept;
    void Close() noexcept;
    bool IsOpen() const noexcept;
    int NativeHandle() const noexcept;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::net
