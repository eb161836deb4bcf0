/*
 * Sends one request message through a client and turns the transport outcome into a response, a
 * substitute status or no value. A message is marked as sent before anything goes out, and an
 * aborted send may move on to a replacement client.
 */
#include "network/core/transport/http_client_utils.h"

#include "common/logging/logger.h"
#include "platform/errors/errors.h"

namespace network::core::transport {

using common::logging::Logger;
using platform::http::HttpOutcome;
using platform::http::HttpResponse;

platform::async::Task<std::optional<HttpResponse>> HttpClientUtils::SendWithExceptionHandlingAsync(
    std::shared_ptr<platform::http::HttpClient> client, std::shared_ptr<HttpRequestMessage> request,
    std::optional<platform::async::CancellationTokenSource> cancellationTokenSource,
    std::optional<std::string> resolvedUri, ClientSource replacement) {
    if (!client) throw platform::errors::MakeArgumentNullError("client");
    if (!request) {
        Logger::LogError("HttpClient SendAsync failed: Request is null");
        co_return HttpResponse{.status = 400};
    }
    // The mark comes before the URI is replaced, so a message that is refused with 409 is left
    // unchanged.
    if (!request->TryMarkSent()) {
        Logger::LogError("HttpClient SendAsync failed: Request message was already sent by the HttpClient instance");
        co_return HttpResponse{.status = 409};
    }
    if (resolvedUri) request->requestUri = std::move(resolvedUri);
    platform::http::HttpRequest wire{
        .method = request->method,
        .url = request->requestUri.value_or(std::string()),
        .headers = request->headers,
        .body = request->body,
    };
    const platform::async::CancellationToken token =
        cancellationTokenSource ? cancellationTokenSource->Token() : platform::async::CancellationToken();
    platform::http::HttpResult result = co_await client->SendAsync(std::move(wire), token);
    // A retry needs the request handed back in `unsent`; without it the abort stands, as there is
    // nothing left to send again.
    while (result.outcome == HttpOutcome::Aborted && result.unsent && replacement != nullptr) {
        std::shared_ptr<platform::http::HttpClient> next = replacement();
        // With no client, or the same one again, the loop stops and the outcome stays Aborted,
        // which becomes 408 below.
        if (!next || next == client) break;
        client = std::move(next);
        result = co_await client->SendAsync(std::move(*result.unsent), token);
    }
    switch (result.outcome) {
        case HttpOutcome::Completed:
            co_return std::move(result.response);
        case HttpOutcome::Canceled:
        case HttpOutcome::TimedOut:
        case HttpOutcome::Aborted:
            co_return HttpResponse{.status = 408};
        // A failed connection has no status to report, so the caller gets an empty optional and
        // must check for it.
        case HttpOutcome::ConnectionFailed:
            break;
    }
    co_return std::nullopt;
}

}  // namespace network::core::transport
