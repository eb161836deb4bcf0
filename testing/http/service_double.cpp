#include "testing/http/service_double.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <thread>
#include <utility>

namespace test_kit::http {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kMaxHead = 64 * 1024;
constexpr std::size_t kMaxBody = 16 * 1024 * 1024;
constexpr std::size_t kMaxConnections = 512;
constexpr std::chrono::milliseconds kPoll{10};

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

ServiceDouble::ServiceDouble() { Start(); }

ServiceDouble::ServiceDouble(const TlsIdentity& tls)
    : tls_(std::make_unique<TlsServerContext>(tls, "service double")) {
    Start();
}

void ServiceDouble::Start() {
    default_.status = 404;
    server_ = std::make_unique<LoopbackServer>(
        "service double",
        [this] { return [this](LoopbackConnection& connection) { Serve(connection); }; },
        kMaxConnections);
}

ServiceDouble::~ServiceDouble() { server_.reset(); }

std::string ServiceDouble::Url(std::string_view path) const {
    std::string url = tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:";
    url += std::to_string(Port());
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

void ServiceDouble::Release(int count) { releases_.Release(count); }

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
int ServiceDouble::ConnectionsAccepted() const { return server_->ConnectionsAccepted(); }
std::size_t ServiceDouble::SurplusWritten() const {
    std::lock_guard lock(mutex_);
    return surplusWritten_;
}

bool ServiceDouble::WaitForRequests(std::size_t count) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWaitLimit, [&] { return requests_.size() >= count; });
}
bool ServiceDouble::WaitForInFlight(int count) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWaitLimit, [&] { return inFlight_ == count; });
}
bool ServiceDouble::WaitForSurplus(std::size_t count) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWaitLimit, [&] { return surplusWritten_ >= count; });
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

bool ServiceDouble::Hold(LoopbackConnection& connection, HoldMode mode, std::chrono::milliseconds delay) {
    const Clock::time_point end = Clock::now() + (mode == HoldMode::Delay ? delay : std::chrono::milliseconds(kMaxHold));
    for (;;) {
        if (connection.Stopping()) return false;
        if (mode == HoldMode::UntilRelease && releases_.TryTake()) return true;
        const Clock::time_point now = Clock::now();
        if (now >= end) return mode == HoldMode::Delay;
        // The client sends nothing while it waits for an answer: anything
        // readable means it gave up and closed.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
        if (connection.Readable(std::min(kPoll, left + std::chrono::milliseconds(1)))) return false;
    }
}

void ServiceDouble::Serve(LoopbackConnection& connection) {
    // Reads more into `buffer`; false at the end, on error, when idle too long or when stopping.
    std::string buffer;
    const auto readMore = [&] { return connection.ReadMore(buffer, kMaxHold); };

    bool open = !tls_ || connection.StartTls(*tls_);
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
            connection.Write("HTTP/1.1 501 Not Implemented\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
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
            answer = Hold(connection, HoldMode::Never);
        } else {
            if (reply.delay.count() > 0) answer = Hold(connection, HoldMode::Delay, reply.delay);
            if (answer && reply.hold) answer = Hold(connection, HoldMode::UntilRelease);
        }
        answer = answer && !reply.closeWithoutAnswer;

        std::string out;
        if (answer && reply.raw) {
            out = *reply.raw;
            closeAfter = true;
        } else if (answer) {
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
        if (!answer || !connection.Write(out) || closeAfter) break;
        if (!reply.surplus.empty()) {
            // Waits whatever the client does meanwhile: the fault is the service's.
            const Clock::time_point at = Clock::now() + reply.surplusAfter;
            while (!connection.Stopping() && Clock::now() < at) std::this_thread::sleep_for(kPoll);
            if (!connection.Write(reply.surplus)) break;
            {
                std::lock_guard lock(mutex_);
                ++surplusWritten_;
            }
            changed_.notify_all();
        }
    }
}

RefusingPort::RefusingPort() {
    fd_ = BindLoopback(port_);
    if (fd_ < 0) throw std::runtime_error("refusing port: cannot bind 127.0.0.1");
}

RefusingPort::~RefusingPort() { close(fd_); }

std::string RefusingPort::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

}  // namespace test_kit::http
