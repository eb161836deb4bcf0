#include "testing/http/service_double.h"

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
#include <charconv>
#include <csignal>
#include <stdexcept>
#include <utility>

namespace testing::http {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kMaxHead = 64 * 1024;
constexpr std::size_t kMaxBody = 16 * 1024 * 1024;
constexpr std::size_t kMaxConnections = 512;
constexpr int kPollMs = 10;

void IgnoreSigpipe() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction current {};
        if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) std::signal(SIGPIPE, SIG_IGN);
    });
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Lower(x) == Lower(y);
           });
}
std::string_view Trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string_view Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 404: return "Not Found";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

}  // namespace

std::vector<std::string> RecordedRequest::Values(std::string_view name) const {
    std::vector<std::string> values;
    for (const Header& header : headers) {
        if (SameName(header.name, name)) values.push_back(header.value);
    }
    return values;
}

struct ServiceDouble::Tls {
    SSL_CTX* context = nullptr;
    ~Tls() { SSL_CTX_free(context); }
};

class ServiceDouble::Stream {
public:
    explicit Stream(int fd) : fd_(fd) {}
    virtual ~Stream() = default;
    virtual bool Handshake() { return true; }
    virtual bool Buffered() const { return false; }
    // >0 bytes, 0 at the end, <0 on error.
    virtual long Read(char* data, std::size_t size) = 0;
    virtual bool Write(std::string_view data) = 0;
    int Fd() const { return fd_; }

protected:
    int fd_;
};

class ServiceDouble::PlainStream final : public Stream {
public:
    using Stream::Stream;
    long Read(char* data, std::size_t size) override {
        for (;;) {
            const ssize_t n = recv(fd_, data, size, 0);
            if (n < 0 && errno == EINTR) continue;
            return n;
        }
    }
    bool Write(std::string_view data) override {
        while (!data.empty()) {
            const ssize_t n = send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            data.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }
};

class ServiceDouble::TlsStream final : public Stream {
public:
    TlsStream(int fd, SSL_CTX* context) : Stream(fd), ssl_(SSL_new(context)) {}
    ~TlsStream() override {
        if (ssl_ != nullptr && handshaken_) SSL_shutdown(ssl_);
        SSL_free(ssl_);
    }
    bool Handshake() override {
        if (ssl_ == nullptr || SSL_set_fd(ssl_, fd_) != 1) return false;
        handshaken_ = SSL_accept(ssl_) == 1;
        if (!handshaken_) ERR_clear_error();
        return handshaken_;
    }
    bool Buffered() const override { return SSL_pending(ssl_) > 0; }
    long Read(char* data, std::size_t size) override {
        const int n = SSL_read(ssl_, data, static_cast<int>(std::min<std::size_t>(size, 1 << 30)));
        if (n > 0) return n;
        const int error = SSL_get_error(ssl_, n);
        ERR_clear_error();
        return error == SSL_ERROR_ZERO_RETURN ? 0 : -1;
    }
    bool Write(std::string_view data) override {
        while (!data.empty()) {
            const int n = SSL_write(ssl_, data.data(), static_cast<int>(std::min<std::size_t>(data.size(), 1 << 30)));
            if (n <= 0) {
                ERR_clear_error();
                return false;
            }
            data.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

private:
    SSL* ssl_;
    bool handshaken_ = false;
};

ServiceDouble::ServiceDouble() { Start(); }

ServiceDouble::ServiceDouble(const TlsIdentity& tls) : tls_(std::make_unique<Tls>()) {
    tls_->context = SSL_CTX_new(TLS_server_method());
    if (tls_->context == nullptr ||
        SSL_CTX_use_certificate_chain_file(tls_->context, tls.certificateFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(tls_->context, tls.keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
        ERR_clear_error();
        throw std::runtime_error("service double: cannot load the TLS identity");
    }
    Start();
}

void ServiceDouble::Start() {
    IgnoreSigpipe();
    default_.status = 404;
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error("service double: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listenFd_, 128) != 0 ||
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(listenFd_);
        throw std::runtime_error("service double: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

ServiceDouble::~ServiceDouble() {
    stopping_.store(true);
    acceptThread_.join();
    close(listenFd_);
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        for (int fd : openFds_) shutdown(fd, SHUT_RDWR);
        threads.swap(connectionThreads_);
    }
    for (std::thread& thread : threads) thread.join();
}

std::string ServiceDouble::Url(std::string_view path) const {
    std::string url = tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:";
    url += std::to_string(port_);
    url += path;
    return url;
}

void ServiceDouble::Route(const std::string& path, Reply reply) { Route(path, std::vector<Reply>{std::move(reply)}); }

void ServiceDouble::Route(const std::string& path, std::vector<Reply> replies) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::deque<Reply>(std::make_move_iterator(replies.begin()), std::make_move_iterator(replies.end()));
}

void ServiceDouble::SetDefault(Reply reply) {
    std::lock_guard lock(mutex_);
    default_ = std::move(reply);
}

void ServiceDouble::Release(int count) { releases_.fetch_add(count); }

std::vector<RecordedRequest> ServiceDouble::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}
std::size_t ServiceDouble::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}
int ServiceDouble::InFlight() const {
    std::lock_guard lock(mutex_);
    return inFlight_;
}
int ServiceDouble::MaxInFlight() const {
    std::lock_guard lock(mutex_);
    return maxInFlight_;
}
int ServiceDouble::ConnectionsAccepted() const {
    std::lock_guard lock(mutex_);
    return connections_;
}

bool ServiceDouble::WaitForRequests(std::size_t count) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWaitLimit, [&] { return requests_.size() >= count; });
}
bool ServiceDouble::WaitForInFlight(int count) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWaitLimit, [&] { return inFlight_ == count; });
}

void ServiceDouble::ChangeInFlight(int delta) {
    {
        std::lock_guard lock(mutex_);
        inFlight_ += delta;
        maxInFlight_ = std::max(maxInFlight_, inFlight_);
    }
    changed_.notify_all();
}

Reply ServiceDouble::NextReply(const std::string& path) {
    std::lock_guard lock(mutex_);
    const auto it = routes_.find(path);
    if (it == routes_.end() || it->second.empty()) return default_;
    Reply reply = it->second.front();
    if (it->second.size() > 1) it->second.pop_front();
    return reply;
}

void ServiceDouble::AcceptLoop() {
    while (!stopping_.load()) {
        pollfd p{listenFd_, POLLIN, 0};
        if (poll(&p, 1, kPollMs) <= 0) continue;
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        std::lock_guard lock(mutex_);
        ++connections_;
        if (connectionThreads_.size() >= kMaxConnections) {
            close(fd);
            continue;
        }
        openFds_.insert(fd);
        connectionThreads_.emplace_back([this, fd] { Serve(fd); });
    }
}

bool ServiceDouble::Hold(Stream& stream, HoldMode mode, std::chrono::milliseconds delay) {
    const Clock::time_point end = Clock::now() + (mode == HoldMode::Delay ? delay : std::chrono::milliseconds(kMaxHold));
    for (;;) {
        if (stopping_.load()) return false;
        if (mode == HoldMode::UntilRelease) {
            int available = releases_.load();
            while (available > 0 && !releases_.compare_exchange_weak(available, available - 1)) {
            }
            if (available > 0) return true;
        }
        const Clock::time_point now = Clock::now();
        if (now >= end) return mode == HoldMode::Delay;
        // The client sends nothing while it waits for an answer: anything
        // readable means it gave up and closed.
        pollfd p{stream.Fd(), POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        if (poll(&p, 1, static_cast<int>(std::min<long long>(kPollMs, left + 1))) > 0) return false;
    }
}

void ServiceDouble::Serve(int fd) {
    std::unique_ptr<Stream> stream;
    if (tls_) {
        stream = std::make_unique<TlsStream>(fd, tls_->context);
    } else {
        stream = std::make_unique<PlainStream>(fd);
    }
    // Reads more into `buffer`; false at the end, on error, when idle too long or when stopping.
    std::string buffer;
    const auto readMore = [&] {
        const Clock::time_point end = Clock::now() + kMaxHold;
        while (!stopping_.load() && Clock::now() < end) {
            if (!stream->Buffered()) {
                pollfd p{fd, POLLIN, 0};
                if (poll(&p, 1, kPollMs) <= 0) continue;
            }
            char chunk[16 * 1024];
            const long n = stream->Read(chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer.append(chunk, static_cast<std::size_t>(n));
            return true;
        }
        return false;
    };

    bool open = stream->Handshake();
    while (open) {
        std::size_t headEnd;
        while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
            if (buffer.size() > kMaxHead || !readMore()) {
                open = false;
                break;
            }
        }
        if (!open) break;

        RecordedRequest request;
        std::string_view head(buffer.data(), headEnd);
        const std::size_t lineEnd = head.find("\r\n");
        const std::string_view requestLine = head.substr(0, lineEnd);
        const std::size_t sp1 = requestLine.find(' ');
        const std::size_t sp2 = requestLine.rfind(' ');
        if (sp1 == std::string_view::npos || sp2 == sp1) break;
        request.method = requestLine.substr(0, sp1);
        request.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
        bool closeAfter = requestLine.substr(sp2 + 1) != "HTTP/1.1";
        std::size_t contentLength = 0;
        bool chunked = false;
        for (std::size_t pos = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2; pos < head.size();) {
            std::size_t next = head.find("\r\n", pos);
            if (next == std::string_view::npos) next = head.size();
            const std::string_view line = head.substr(pos, next - pos);
            pos = next + 2;
            const std::size_t colon = line.find(':');
            if (colon == std::string_view::npos) continue;
            Header header{std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))};
            if (SameName(header.name, "Content-Length") &&
                std::from_chars(header.value.data(), header.value.data() + header.value.size(), contentLength).ec !=
                    std::errc{}) {
                contentLength = kMaxBody + 1;
            }
            if (SameName(header.name, "Transfer-Encoding")) chunked = true;
            if (SameName(header.name, "Connection") && SameName(header.value, "close")) closeAfter = true;
            request.headers.push_back(std::move(header));
        }
        if (chunked || contentLength > kMaxBody) {
            stream->Write("HTTP/1.1 501 Not Implemented\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            break;
        }
        const std::size_t total = headEnd + 4 + contentLength;
        while (open && buffer.size() < total) open = readMore();
        if (!open) break;
        request.body = buffer.substr(headEnd + 4, contentLength);
        buffer.erase(0, total);

        const std::string path = request.target.substr(0, request.target.find('?'));
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(std::move(request));
        }
        ChangeInFlight(+1);

        const Reply reply = NextReply(path);
        bool answer = true;
        if (reply.hang) {
            answer = Hold(*stream, HoldMode::Never);
        } else {
            if (reply.delay.count() > 0) answer = Hold(*stream, HoldMode::Delay, reply.delay);
            if (answer && reply.hold) answer = Hold(*stream, HoldMode::UntilRelease);
        }
        answer = answer && !reply.closeWithoutAnswer;

        std::string out;
        if (answer) {
            out = "HTTP/1.1 " + std::to_string(reply.status) + " " + std::string(Reason(reply.status)) + "\r\n";
            bool sized = false;
            for (const Header& header : reply.headers) {
                out += header.name + ": " + header.value + "\r\n";
                sized = sized || SameName(header.name, "Content-Length") || SameName(header.name, "Transfer-Encoding");
            }
            if (!sized) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
            out += "\r\n";
            out += reply.body;
        }
        // Out of flight before the answer can reach the client, so that the
        // client's next request never meets this one still counted.
        ChangeInFlight(-1);
        if (!answer || !stream->Write(out) || closeAfter) break;
    }
    stream.reset();
    std::lock_guard lock(mutex_);
    openFds_.erase(fd);
    close(fd);
}

RefusingPort::RefusingPort() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd_ >= 0) close(fd_);
        throw std::runtime_error("refusing port: cannot bind 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() { close(fd_); }

std::string RefusingPort::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

}  // namespace testing::http
