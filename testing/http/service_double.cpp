/*
 * Answers HTTP requests in tests with replies scripted per path, and records what was asked. Each
 * connection runs Serve on its own thread, which reads a request, takes the next reply for its
 * path, waits if the reply says so, writes the answer and goes on to the next request. The routes,
 * the records and the counters are shared with the test's thread under one mutex. A condition
 * variable wakes the test when the counts it waits for change.
 */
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
// Counts every connection over the double's life, as LoopbackServer does: the 513th is closed at
// once, even if the earlier ones have ended.
constexpr std::size_t kMaxConnections = 512;
constexpr std::chrono::milliseconds kPoll{10};

using tools::http_serving::AnswerText;
using tools::http_serving::RequestReader;

}  // namespace

ServiceDouble::ServiceDouble() { Start(); }

ServiceDouble::ServiceDouble(const TlsIdentity& tls)
    : tls_(std::make_unique<TlsServerContext>(tls, "service double")) {
    // The TLS context exists before this, since a connection may be served as soon as the server
    // is up.
    Start();
}

void ServiceDouble::Start() {
    // Set without the lock, which works because no serving thread exists yet.
    default_.status = 404;
    server_ = std::make_unique<LoopbackServer>(
        "service double",
        [this] { return [this](LoopbackConnection& connection) { Serve(connection); }; },
        kMaxConnections);
}

// Ends and joins the serving threads first, while the mutex, routes and counters that they use
// still exist.
ServiceDouble::~ServiceDouble() { server_.reset(); }

std::string ServiceDouble::Url(std::string_view path) const {
    std::string url = tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:";
    url += std::to_string(Port());
    url += path;
    return url;
}

void ServiceDouble::Route(const std::string& path, Reply reply) { Route(path, std::vector<Reply>{std::move(reply)}); }

// Replaces whatever was left of the path's earlier script. An empty list makes the path fall back
// to the default reply.
void ServiceDouble::Route(const std::string& path, std::vector<Reply> replies) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::deque<Reply>(std::make_move_iterator(replies.begin()), std::make_move_iterator(replies.end()));
}

void ServiceDouble::SetDefault(Reply reply) {
    std::lock_guard lock(mutex_);
    default_ = std::move(reply);
}

void ServiceDouble::Release(int count) { releases_.Release(count); }

void ServiceDouble::Reset() {
    std::lock_guard lock(mutex_);
    routes_.clear();
    default_ = Reply{.status = 404};
    requests_.clear();
    // Requests still being served stay counted, so the new peak starts from them and not from
    // zero.
    maxInFlight_ = inFlight_;
    // Releases are taken and held answers counted under the lock: what
    // exceeds their count no answer of this test can use, and would let
    // the next test's held answers go.
    releases_.KeepAtMost(holding_);
}

void ServiceDouble::SetRecording(bool on) {
    std::lock_guard lock(mutex_);
    // With recording off, requests are still answered and counted in flight, but they add nothing
    // to what RequestCount, Bodies and WaitForRequests see.
    recording_ = on;
}

std::vector<RecordedRequest> ServiceDouble::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}
std::size_t ServiceDouble::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}
std::size_t ServiceDouble::RequestCount(std::string_view target) const {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const RecordedRequest& request : requests_) count += request.target == target ? 1 : 0;
    return count;
}
std::vector<std::string> ServiceDouble::Bodies(std::string_view target) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> bodies;
    for (const RecordedRequest& request : requests_) {
        if (request.target == target) bodies.push_back(request.body);
    }
    return bodies;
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

// Returns false when the time limit passes first. The predicate is checked before waiting, so a
// count already reached returns at once.
bool ServiceDouble::WaitForRequests(std::size_t count) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWaitLimit, [&] { return requests_.size() >= count; });
}
bool ServiceDouble::WaitForInFlight(int count) const {
    std::unique_lock lock(mutex_);
    // Waits for exactly this number, so a count of 0 waits until no request is being served.
    return changed_.wait_for(lock, kWaitLimit, [&] { return inFlight_ == count; });
}
bool ServiceDouble::WaitForSurplus(std::size_t count) const {
    // Counts surplus writes, not bytes. Reset leaves this count alone, so a test that shares the
    // double compares with the value it started from.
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

// The last reply of a script is never removed and repeats: with 503 then 200 scripted, the first
// request gets 503 and all later ones 200.
Reply ServiceDouble::NextReply(const std::string& path) {
    std::lock_guard lock(mutex_);
    const auto it = routes_.find(path);
    const bool routed = it != routes_.end() && !it->second.empty();
    Reply reply = routed ? it->second.front() : default_;
    if (routed && it->second.size() > 1) it->second.pop_front();
    // Counted in the same locked step as the choice of reply, so that Reset sees an answer as
    // holding even before its wait begins. A hanging reply takes no release and is left out.
    if (reply.hold && !reply.hang) ++holding_;
    return reply;
}

// Taking the permit and lowering the count happen under one lock, so Reset never sees one without
// the other.
bool ServiceDouble::TakeRelease() {
    std::lock_guard lock(mutex_);
    if (!releases_.TryTake()) return false;
    --holding_;
    return true;
}

void ServiceDouble::StopHolding() {
    std::lock_guard lock(mutex_);
    --holding_;
}

bool ServiceDouble::Hold(const ByteStream& connection, HoldMode mode, std::chrono::milliseconds delay) {
    // Without a delay to keep, the wait is still bounded by kMaxHold, so a forgotten release
    // cannot block the thread for good.
    const Clock::time_point end = Clock::now() + (mode == HoldMode::Delay ? delay : std::chrono::milliseconds(kMaxHold));
    for (;;) {
        if (connection.Stopping()) return false;
        if (mode == HoldMode::UntilRelease && TakeRelease()) return true;
        const Clock::time_point now = Clock::now();
        // Running out of time is success for a delay only; a missing release, or a hang, ends with
        // no answer.
        if (now >= end) return mode == HoldMode::Delay;
        // The client sends nothing while it waits for an answer: anything
        // readable means it gave up and closed.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
        // The cast drops fractions, so the added millisecond keeps the last wait from being zero:
        // 0.4 ms left becomes 0, then 1. With 250 ms left, kPoll's 10 ms is the smaller.
        if (connection.Readable(std::min(kPoll, left + std::chrono::milliseconds(1)))) return false;
    }
}

void ServiceDouble::Serve(LoopbackConnection& plain) {
    TlsStream connection(plain);
    if (tls_ && !connection.StartTls(*tls_)) return;
    RequestReader reader(connection, kMaxHold);
    for (;;) {
        RecordedRequest request;
        const RequestReader::Outcome outcome = reader.Next(request);
        if (outcome == RequestReader::Outcome::Unsupported) connection.Write(tools::http_serving::kNotImplemented);
        if (outcome != RequestReader::Outcome::Request) break;

        // Both values are taken out here because the request is moved into the records below.
        const std::string path(request.Path());
        bool closeAfter = request.CloseAfter();
        // The reply is taken before the request shows as recorded or in
        // flight: a test that sends its next request once it sees this one
        // must not have that one take this one's reply.
        const Reply reply = NextReply(path);
        {
            std::lock_guard lock(mutex_);
            if (recording_) requests_.push_back(std::move(request));
        }
        // Also wakes WaitForRequests: recording the request above does not notify by itself.
        ChangeInFlight(+1);

        bool answer = true;
        if (reply.hang) {
            // This mode never gives true, so the connection ends without an answer once the client
            // leaves, the server stops or kMaxHold passes.
            answer = Hold(connection, HoldMode::Never);
        } else {
            if (reply.delay.count() > 0) answer = Hold(connection, HoldMode::Delay, reply.delay);
            if (reply.hold) {
                // Counted as holding since NextReply: a release taken counts it out, else this does.
                if (answer) answer = Hold(connection, HoldMode::UntilRelease);
                if (!answer) StopHolding();
            }
        }
        answer = answer && !reply.closeWithoutAnswer;

        std::string out;
        if (answer && reply.raw) {
            out = *reply.raw;
            // A raw reply goes out unchanged and ends the connection, so its surplus, if it has
            // one, is not sent.
            closeAfter = true;
        } else if (answer) {
            out = AnswerText(reply.status, reply.headers, reply.body);
        }
        // Out of flight before the answer can reach the client, so that the
        // client's next request never meets this one still counted.
        ChangeInFlight(-1);
        // Leaving the loop returns from Serve, after which the server closes the socket.
        if (!answer || !connection.Write(out) || closeAfter) break;
        if (!reply.surplus.empty()) {
            // Waits whatever the client does meanwhile: the fault is the service's.
            const Clock::time_point at = Clock::now() + reply.surplusAfter;
            while (!connection.Stopping() && Clock::now() < at) std::this_thread::sleep_for(kPoll);
            // The wait above goes in steps of kPoll: a surplusAfter of 25 ms is met after three
            // sleeps, at about 30 ms.
            if (!connection.Write(reply.surplus)) break;
            {
                std::lock_guard lock(mutex_);
                ++surplusWritten_;
            }
            changed_.notify_all();
        }
    }
}

// The socket is bound but never listens, so connections to the port are refused, while the binding
// keeps the number from being given to another socket.
RefusingPort::RefusingPort() {
    fd_ = BindLoopback(port_);
    if (fd_ < 0) throw std::runtime_error("refusing port: cannot bind 127.0.0.1");
}

RefusingPort::~RefusingPort() { close(fd_); }

std::string RefusingPort::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

}  // namespace test_kit::http
