#pragma once
// The request object of the transport and its exception-handling send, which
// turns every transport outcome into an answer or none.

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/http/http_client.h"
#include "platform/http/http_message.h"

namespace network::core::transport {

// One HTTP request before it is sent: the address may be relative until the
// transport resolves it. A message is sent at most once.
class HttpRequestMessage {
public:
    HttpRequestMessage(std::string method, std::optional<std::string> requestUri)
        : method(std::move(method)), requestUri(std::move(requestUri)) {}

    std::string method;
    std::optional<std::string> requestUri;
    platform::http::HttpHeaders headers;
    std::optional<std::string> body;

    // Marks the message as sent; false when it already was.
    bool TryMarkSent() noexcept { return !sent_.exchange(true); }

private:
    std::atomic<bool> sent_{false};
};

struct HttpClientUtils {
    // Sends `request` with `client` and yields the whole answer, or:
    // - no request: an answer of status 400 only (logged at ERROR);
    // - a request sent before: an answer of status 409 only (logged at ERROR);
    // - cancelled through the source, timed out, or the client reset: an answer of status 408 only;
    // - no answer (connection, name, TLS or protocol failure): none.
    // A request that cannot go on the wire faults the task (ArgumentError).
    // `resolvedUri`, when given, becomes the request's address once the
    // request is marked sent (never before, so a second send leaves it alone).
    // `replacement`, when given, yields the client that replaced `client`: a
    // request still waiting for its turn when `client` was reset goes out
    // through that one instead.
    using ClientSource = std::shared_ptr<platform::http::HttpClient> (*)();
    static platform::async::Task<std::optional<platform::http::HttpResponse>> SendWithExceptionHandlingAsync(
        std::shared_ptr<platform::http::HttpClient> client, std::shared_ptr<HttpRequestMessage> request,
        std::optional<platform::async::CancellationTokenSource> cancellationTokenSource,
        std::optional<std::string> resolvedUri = std::nullopt, ClientSource replacement = nullptr);
};

}  // namespace network::core::transport
