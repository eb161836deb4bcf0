/*
 * Blocking TCP over Asio sockets, with direct connect and poll calls where a connect needs a
 * timeout. Each connection or listener owns an Impl with its socket, a mutex and a shutDown flag.
 * Shutdown sets the flag and then shuts the handle down, so a call that it wakes finds the flag
 * and raises StoppedLocally instead of the system's error. The mutex covers opening, closing and
 * Shutdown; reads, writes and accepts run without it, since holding it while blocked would keep
 * Shutdown out. Nothing clears the flag.
 */
#include "platform/net/tcp.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <mutex>

#include "platform/net/asio_glue.h"

namespace platform::net {

namespace {

// Puts an errno value in the standard category, whose codes compare equal to std::errc conditions.
std::error_code SystemCode(int value) {
    return {value, std::system_category()};
}

// Waits for a non-blocking connect to end: 0 when it did, else the error.
int WaitForConnect(int handle, std::chrono::milliseconds timeout) {
    // One fixed deadline, so that waits repeated after signals do not add up to more than the
    // timeout.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Tested before each poll: a timeout of zero or less gives ETIMEDOUT without polling, and
        // a rest below one millisecond truncates to 0 and counts as expired.
        if (left.count() <= 0)
            return ETIMEDOUT;
        pollfd entry{handle, POLLOUT, 0};
        // poll takes an int, so a longer rest is cut to INT32_MAX milliseconds, nearly 25 days,
        // and the loop then waits again.
        const int ready = ::poll(&entry, 1, static_cast<int>(std::min<std::int64_t>(left.count(), INT32_MAX)));
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (ready == 0)
            continue;  // the deadline is checked above
        // Readiness only says that the attempt has ended. SO_ERROR says how: 0 when connected,
        // else an errno value such as ECONNREFUSED.
        int error = 0;
        socklen_t size = sizeof(error);
        if (::getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
            return errno;
        return error;
    }
}

}  // namespace

// Kept behind a pointer because a mutex and an atomic cannot move. A moved-from connection holds
// null here and may only be destroyed or assigned to, as the other methods use the pointer
// unchecked.
struct TcpConnection::Impl {
    asio::ip::tcp::socket socket{detail::SyncContext()};
    std::mutex mutex;  // the socket's opening and closing against Shutdown
    std::atomic<bool> shutDown{false};

    // A failed call's error; StoppedLocally once shut down, since a shutdown
    // is what woke it.
    [[noreturn]] void Fail(const std::error_code& code) const {
        if (shutDown.load())
            throw SocketError::StoppedLocally();
        throw SocketError::FromCode(code);
    }
};

TcpConnection::TcpConnection() : impl_(std::make_unique<Impl>()) {}
TcpConnection::~TcpConnection() {
    if (impl_)
        Close();
}
TcpConnection::TcpConnection(TcpConnection&&) noexcept = default;
TcpConnection& TcpConnection::operator=(TcpConnection&& other) noexcept {
    if (this != &other) {
        if (impl_)
            Close();
        // The flag travels with the socket: a stopped connection stays stopped after a move, and
        // assigning a fresh one makes this object usable again.
        impl_ = std::move(other.impl_);
    }
    return *this;
}

void TcpConnection::Connect(const EndPoint& remote, std::chrono::milliseconds timeout) {
    auto& socket = impl_->socket;
    const auto endpoint = detail::ToAsio<asio::ip::tcp>(remote);
    asio::error_code code;
    {
        std::lock_guard lock(impl_->mutex);
        // Check and opening are one step under the lock. A Shutdown either came first and is
        // caught here, or it comes later and finds an open socket to shut down.
        if (impl_->shutDown.load())
            throw SocketError::StoppedLocally();
        if (socket.is_open())
            socket.close(code);
        socket.open(endpoint.protocol(), code);
        detail::ThrowIf(code);
        // Makes the connect call return at once with EINPROGRESS, so that the wait for its end can
        // be bounded. The lock is released before that wait, which lets Shutdown in.
        socket.native_non_blocking(true, code);
        detail::ThrowIf(code);
    }
    const int handle = socket.native_handle();
    int error = 0;
    if (::connect(handle, endpoint.data(), static_cast<socklen_t>(endpoint.size())) != 0) {
        error = errno;
        // After EINTR the attempt goes on in the kernel just as after EINPROGRESS, so both wait
        // for its end instead of calling connect again.
        if (error == EINPROGRESS || error == EINTR)
            error = WaitForConnect(handle, timeout);
    }
    // Only a connection that is kept goes back to blocking mode.
    if (error == 0 && !impl_->shutDown.load())
        socket.native_non_blocking(false, code);
    // The flag counts even without an error: a Shutdown may come just after the connect succeeded,
    // and the connection is then given up.
    if (error != 0 || code || impl_->shutDown.load()) {
        const bool stopped = impl_->shutDown.load();
        Close();
        if (stopped)
            throw SocketError::StoppedLocally();
        // When connecting failed, that error is the one reported; otherwise the code is from the
        // switch back to blocking mode.
        throw SocketError::FromCode(error != 0 ? SystemCode(error) : code);
    }
}

void TcpConnection::SetNoDelay(bool noDelay) {
    asio::error_code code;
    impl_->socket.set_option(asio::ip::tcp::no_delay(noDelay), code);
    detail::ThrowIf(code);
}

bool TcpConnection::NoDelay() const {
    asio::ip::tcp::no_delay option;
    asio::error_code code;
    impl_->socket.get_option(option, code);
    detail::ThrowIf(code);
    return option.value();
}

EndPoint TcpConnection::LocalEndPoint() const {
    asio::error_code code;
    const auto endpoint = impl_->socket.local_endpoint(code);
    detail::ThrowIf(code);
    return detail::FromAsio(endpoint);
}

EndPoint TcpConnection::RemoteEndPoint() const {
    asio::error_code code;
    const auto endpoint = impl_->socket.remote_endpoint(code);
    detail::ThrowIf(code);
    return detail::FromAsio(endpoint);
}

std::size_t TcpConnection::ReadSome(std::span<std::uint8_t> buffer) {
    // A read into no room could only give 0, which callers take for the end of the stream.
    if (buffer.empty())
        throw errors::MakeArgumentError("A read needs room for at least one byte.", "buffer");
    asio::error_code code;
    const std::size_t count = impl_->socket.read_some(asio::buffer(buffer.data(), buffer.size()), code);
    // A local shutdown ends the stream as well, so eof alone does not tell who ended it; the flag
    // does.
    if (code == asio::error::eof) {
        if (impl_->shutDown.load())
            throw SocketError::StoppedLocally();
        return 0;
    }
    if (code)
        impl_->Fail(code);
    return count;
}

void TcpConnection::ReadExactly(std::span<std::uint8_t> buffer) {
    asio::error_code code;
    // Repeats reads until the buffer is full. If the stream ends after 3 of 8 bytes, those 3 are
    // in the buffer but the error does not give their count. An empty buffer returns at once.
    asio::read(impl_->socket, asio::buffer(buffer.data(), buffer.size()), code);
    if (code)
        impl_->Fail(code);
}

void TcpConnection::WriteAll(std::span<const std::uint8_t> bytes) {
    asio::error_code code;
    // Repeats partial sends until everything is handed over. After an error the caller does not
    // learn how much went out.
    asio::write(impl_->socket, asio::buffer(bytes.data(), bytes.size()), code);
    if (code)
        impl_->Fail(code);
}

bool TcpConnection::WaitReadable(std::chrono::milliseconds timeout) const {
    return detail::PollReadable(impl_->socket.native_handle(), timeout);
}

void TcpConnection::Shutdown() noexcept {
    std::lock_guard lock(impl_->mutex);
    // Set before the handle is shut down, because the woken thread tests it straight away and
    // would otherwise report a plain end or error.
    impl_->shutDown.store(true);
    if (impl_->socket.is_open())
        ::shutdown(impl_->socket.native_handle(), SHUT_RDWR);  // also ends a connect in progress
}

bool TcpConnection::IsShutDown() const noexcept {
    return impl_->shutDown.load();
}

void TcpConnection::Close() noexcept {
    // Keeps Shutdown from using a handle number that was just released and may already belong to
    // another file.
    std::lock_guard lock(impl_->mutex);
    asio::error_code code;
    impl_->socket.close(code);
}

bool TcpConnection::IsOpen() const noexcept {
    return impl_->socket.is_open();
}

int TcpConnection::NativeHandle() const noexcept {
    return impl_->socket.is_open() ? impl_->socket.native_handle() : -1;
}

struct TcpListener::Impl {
    asio::ip::tcp::acceptor acceptor{detail::SyncContext()};
    std::mutex mutex;
    std::atomic<bool> shutDown{false};
};

TcpListener::TcpListener() : impl_(std::make_unique<Impl>()) {}
TcpListener::~TcpListener() {
    Close();
}

void TcpListener::Open(const EndPoint& local, bool dualMode, int backlog) {
    auto& acceptor = impl_->acceptor;
    const auto endpoint = detail::ToAsio<asio::ip::tcp>(local);
    // Held through the whole set-up, so Shutdown meets the acceptor either closed or already
    // listening.
    std::lock_guard lock(impl_->mutex);
    asio::error_code code;
    // Stands outside the try: opening an acceptor that is already open fails here and leaves the
    // running listener as it was.
    acceptor.open(endpoint.protocol(), code);
    detail::ThrowIf(code);
    try {
        // Before binding: afterwards the option is refused.
        if (local.address.Family() == AddressFamily::InterNetworkV6) {
            acceptor.set_option(asio::ip::v6_only(!dualMode), code);
            detail::ThrowIf(code);
        }
        // The accepted connections keep the option, so that a later listener
        // takes the port again at once. A given port needs it before binding;
        // a free one only once it listens: before that, the system could hand
        // the same free port to two sockets with the option, and the second
        // would then fail to listen.
        const bool givenPort = local.port != 0;
        if (givenPort) {
            acceptor.set_option(asio::socket_base::reuse_address(true), code);
            detail::ThrowIf(code);
        }
        acceptor.bind(endpoint, code);
        detail::ThrowIf(code);
        acceptor.listen(backlog, code);
        detail::ThrowIf(code);
        if (!givenPort) {
            acceptor.set_option(asio::socket_base::reuse_address(true), code);
            detail::ThrowIf(code);
        }
    } catch (...) {
        // Closes the acceptor directly, since Close would lock the mutex that this thread already
        // holds. Reusing the code loses nothing: the exception in flight carries the error.
        acceptor.close(code);
        throw;
    }
}

EndPoint TcpListener::LocalEndPoint() const {
    asio::error_code code;
    const auto endpoint = impl_->acceptor.local_endpoint(code);
    detail::ThrowIf(code);
    return detail::FromAsio(endpoint);
}

TcpConnection TcpListener::Accept() {
    // Has an Impl and a flag of its own, so a later Shutdown of the listener does not mark it as
    // stopped.
    TcpConnection connection;
    asio::error_code code;
    impl_->acceptor.accept(connection.impl_->socket, code);
    if (code) {
        if (impl_->shutDown.load())
            throw SocketError::StoppedLocally();
        throw SocketError::FromCode(code);
    }
    return connection;
}

std::optional<TcpConnection> TcpListener::TryAccept() {
    asio::error_code code;
    impl_->acceptor.non_blocking(true, code);
    detail::ThrowIf(code);
    TcpConnection connection;
    impl_->acceptor.accept(connection.impl_->socket, code);
    // Nothing waiting is an ordinary answer here and gives an empty optional.
    if (code == asio::error::would_block || code == asio::error::try_again)
        return std::nullopt;
    if (code) {
        if (impl_->shutDown.load())
            throw SocketError::StoppedLocally();
        throw SocketError::FromCode(code);
    }
    return connection;
}

bool TcpListener::WaitReadable(std::chrono::milliseconds timeout) const {
    return detail::PollReadable(impl_->acceptor.native_handle(), timeout);
}

void TcpListener::Shutdown() noexcept {
    std::lock_guard lock(impl_->mutex);
    impl_->shutDown.store(true);
    if (impl_->acceptor.is_open())
        ::shutdown(impl_->acceptor.native_handle(), SHUT_RDWR);  // wakes a blocked accept
}

void TcpListener::Close() noexcept {
    std::lock_guard lock(impl_->mutex);
    asio::error_code code;
    impl_->acceptor.close(code);
}

bool TcpListener::IsOpen() const noexcept {
    return impl_->acceptor.is_open();
}

int TcpListener::NativeHandle() const noexcept {
    return impl_->acceptor.is_open() ? impl_->acceptor.native_handle() : -1;
}

}  // namespace platform::net
