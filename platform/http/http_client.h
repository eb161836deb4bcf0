#pragma once
// An HTTP/1.1 client on libcurl's multi interface. One network thread per
// client drives every exchange; completions are handed to an executor (the
// default pool), never run on the network thread. Connections are kept alive
// and reused, at most `maxConnectionsPerHost` to one host when set; server
// certificates are always verified against the system's trusted roots
// (chain and host name). Redirects are not followed: a 3xx is the answer.
// SIGPIPE is ignored once a client exists, unless the
// process handles it itself.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/async/cancellation.h"
#include "platform/async/executor.h"
#include "platform/async/task.h"
#include "platform/http/http_message.h"
#include "platform/time/time_span.h"

namespace platform::http {

// The defaults are libcurl's own: no connection limit and no time-out (but
// libcurl's 300 s for connecting).
struct HttpClientSettings {
    std::size_t maxConnectionsPerHost = 0;  // 0: no limit
    // At most this many exchanges go on at once (0: no limit); later ones wait
    // their turn in the order they were sent, and their time-outs start when
    // their turn comes.
    std::size_t maxExchangesInFlight = 0;
    // Whole exchange / connection set-up (TLS included); zero or less: the default.
    time::TimeSpan totalTimeout;
    time::TimeSpan connectTimeout;
    // Tests only: a PEM file of further trusted roots, used beside the system's.
    std::string extraCaFile;
    // Sent with every request, before its own headers; a request header of the
    // same name replaces the default.
    HttpHeaders defaultHeaders;
    // Where completions run; null means DefaultThreadPool() at completion time.
    async::Executor* completionExecutor = nullptr;
};

class HttpClient {
public:
    explicit HttpClient(HttpClientSettings settings = {});
    // Aborts what is pending (see Abort) and joins the network thread.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Sends one request and completes with its outcome once the whole answer
    // has arrived (or there will be none). A request whose method, url or
    // headers cannot go on the wire (no absolute http/https url, line breaks in
    // a header) faults the task with ArgumentError; nothing else faults it.
    async::Task<HttpResult> SendAsync(HttpRequest request, async::CancellationToken token = {});

    // Ends every pending exchange with Aborted and every later one at once;
    // returns once none of them is on the wire any more.
    void Abort();

private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
};

}  // namespace platform::http
