#pragma once
// A loopback HTTP/1.1 service for tests: listens on 127.0.0.1 on a free port,
// answers each route as scripted and records every request. Plain or TLS.
// A thread per connection; everything stops when the double is destroyed,
// and a held or hanging answer gives up by itself after kMaxHold.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "testing/http/tls_stream.h"
#include "tools/http_serving/http_exchange.h"

namespace test_kit::http {

using Header = tools::http_serving::Header;

// One scripted answer.
struct Reply {
    int status = 200;
    std::vector<Header> headers{};  // written in order, repeats kept
    std::string body{};             // Content-Length is added unless a header sets it
    std::chrono::milliseconds delay{0};
    bool hold = false;                // waits for Release() before answering
    bool hang = false;                // never answers
    bool closeWithoutAnswer = false;  // closes the connection instead of answering
    // Written as it is instead of an answer, then the connection closes (a cut answer).
    std::optional<std::string> raw{};
    // Written as it is `surplusAfter` after the answer, on the same connection
    // (a faulty service's extra answer); the connection then serves on.
    std::string surplus{};
    std::chrono::milliseconds surplusAfter{0};
};

// A request as read: method, target, headers in order (Values, Has) and body.
using RecordedRequest = tools::http_serving::Request;

class ServiceDouble {
public:
    static constexpr std::chrono::seconds kMaxHold{60};
    // Bound of the Wait functions; a test that reaches it has failed anyway.
    static constexpr std::chrono::seconds kWaitLimit{30};

    ServiceDouble();
    explicit ServiceDouble(const TlsIdentity& tls);
    ~ServiceDouble();
    ServiceDouble(const ServiceDouble&) = delete;
    ServiceDouble& operator=(const ServiceDouble&) = delete;

    std::uint16_t Port() const noexcept { return server_->Port(); }
    // "http://127.0.0.1:<port>" (or https) followed by `path`.
    std::string Url(std::string_view path = "/") const;

    // Answers requests whose path (the target without its query) is `path`;
    // a list is used in turn, its last reply for every later request.
    void Route(const std::string& path, Reply reply);
    void Route(const std::string& path, std::vector<Reply> replies);
    // The answer of unrouted paths; 404 without body unless set.
    void SetDefault(Reply reply);

    // Lets `count` held answers go: each held answer, now or later, takes one.
    void Release(int count = 1);
    // Releases that no held answer has taken yet.
    int UnusedReleases() const { return releases_.Available(); }

    // Forgets the routes, the default answer, the recorded requests and the
    // releases no held answer can still take, for a double that serves a
    // whole test program: the default routings are bound to the first
    // address the process uses. Releases stay for the answers that are held
    // or about to be (a release given just before is theirs).
    void Reset();

    // Off: requests are answered but not kept (a double serving a benchmark
    // would otherwise grow by every request). On by default.
    void SetRecording(bool on);

    std::vector<RecordedRequest> Requests() const;
    std::size_t RequestCount() const;
    // Of the requests whose whole target is `target`: how many, and their bodies in order.
    std::size_t RequestCount(std::string_view target) const;
    std::vector<std::string> Bodies(std::string_view target) const;
    int InFlight() const;       // requests read and not yet answered or given up
    int MaxInFlight() const;    // the most at once so far
    int ConnectionsAccepted() const;
    std::size_t SurplusWritten() const;  // surplus texts written so far

    // Block until at least `count` requests were read / exactly `count` are in
    // flight; false after kWaitLimit.
    bool WaitForRequests(std::size_t count) const;
    bool WaitForInFlight(int count) const;
    bool WaitForSurplus(std::size_t count) const;

private:
    void Start();
    void Serve(LoopbackConnection& plain);
    Reply NextReply(const std::string& path);
    enum class HoldMode { Delay, UntilRelease, Never };
    // Waits as a delayed, held or hanging reply does; false when the client
    // left, the double stops or kMaxHold ran out.
    bool Hold(const ByteStream& connection, HoldMode mode, std::chrono::milliseconds delay = {});
    // A held answer takes a release, or gives up its wait; each counts it out of holding_.
    bool TakeRelease();
    void StopHolding();
    void ChangeInFlight(int delta);

    std::unique_ptr<TlsServerContext> tls_;
    ReleaseCount releases_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, std::deque<Reply>> routes_;
    Reply default_;
    std::vector<RecordedRequest> requests_;
    bool recording_ = true;
    int inFlight_ = 0;
    int maxInFlight_ = 0;
    int holding_ = 0;  // answers whose reply holds, from taking the reply until a release or giving up
    std::size_t surplusWritten_ = 0;

    // Last: it stops, with every connection, before the rest goes.
    std::unique_ptr<LoopbackServer> server_;
};

// A loopback port that refuses every connection while the object lives
// (bound, never listening).
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    std::uint16_t Port() const noexcept { return port_; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(std::string_view path = "/") const;

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

}  // namespace test_kit::http
