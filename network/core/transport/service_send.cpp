/*
 * Builds requests with JSON bodies and turns what an exchange gives into the outcome callers see.
 * A body goes out as JSON text written by SERIALIZER and attached to a request; an answer comes
 * back from ServiceCommunication::SendAsync as an ExchangeResult. The envelope path runs the
 * supplied reader on the body and lets CheckEnvelope settle the final result and status. The code
 * keeps no state of its own, and requests, codes and cancellation sources are moved along to the
 * exchange, so a request object serves one send.
 */
#include "network/core/transport/service_send.h"

#include <utility>

#include "platform/text/number_text.h"

namespace network::core::transport {

using common::logging::Logger;
using SendResult = ServiceCommunication::SendResult;

// Runs on an rvalue because it gives its text away. The header is appended, not replaced, so the
// request should not carry a Content-Type yet.
void JsonContent::AttachTo(HttpRequestMessage& request) && {
    request.headers.push_back({"Content-Type", std::string(CONTENT_TYPE)});
    request.body = std::move(text);
}

std::string SendResultName(SendResult result) {
    switch (result) {
        case SendResult::INVALID_VERSION:
            return "INVALID_VERSION";
        case SendResult::UNSUCCESSFUL_RESPONSE_STATUS:
            return "UNSUCCESSFUL_RESPONSE_STATUS";
        case SendResult::RESPONSE_WITHOUT_CONTENT:
            return "RESPONSE_WITHOUT_CONTENT";
        case SendResult::INVALID_RESPONSE_BODY:
            return "INVALID_RESPONSE_BODY";
        case SendResult::RESPONSE_WITH_CONTENT:
            return "RESPONSE_WITH_CONTENT";
    }
    // Reached by a value without a case above, for example one cast from an integer: 99 gives
    // "99". Leaving out a default label lets compilers warn about an enumerator that has no case.
    return platform::text::FormatInteger(static_cast<std::int32_t>(result));
}

// Tests readability before the version, so an unreadable body from another version counts as
// INVALID_RESPONSE_BODY, not INVALID_VERSION.
SendStatus ServiceSend::CheckEnvelope(const ServiceCommunication::ExchangeResult& exchange,
                                      bool read, bool validateResponseVersion) {
    if (!read) {
        Logger::LogError("Could not deserialize response from " + exchange.target);
        return {SendResult::INVALID_RESPONSE_BODY, exchange.status};
    }
    if (validateResponseVersion && !ServiceCommunication::ValidVersion(exchange.response)) {
        Logger::LogWarning("Rejecting outdated version response");
        // Replaces the status of the exchange: an answer that came with 200 leaves here as
        // WrongVersion, so a caller looking at the status alone does not take it for a success.
        return {SendResult::INVALID_VERSION,
                status::RequestStatus(status::RequestStatusCode::WrongVersion)};
    }
    return {SendResult::RESPONSE_WITH_CONTENT, exchange.status};
}

void ServiceSend::LogInvalidResult(const ServiceCommunication::ExchangeResult& exchange,
                                   bool logResponseContent) {
    // The exchange keeps the answer of a result without content, body included.
    const std::string_view body =
        exchange.response ? std::string_view(exchange.response->body) : std::string_view();
    // The lambda captures a view and copies the body when it is called. The view points into the
    // exchange, which outlives this call; without a response it is empty.
    Logger::LogError(
        "Invalid result {0}. Raw response body: {1}", SendResultName(exchange.result),
        Logger::GetLogContentIfEnabled([body] { return std::string(body); }, logResponseContent));
}

std::shared_ptr<HttpRequestMessage> ServiceSend::CreateRequestWithEnvelope(
    const ServiceCommunication& transport, std::string method, std::optional<std::string> requestUri,
    const std::shared_ptr<const message::NetworkMessageBase>& body, bool holdsSecrets,
    std::optional<std::string> authHeader, std::string_view authType,
    std::optional<std::string> abTags, bool logRequestContent) {
    // Both conditions must hold before the JSON is written for the log. The text that is sent gets
    // written separately below, so a logged request serializes its envelope twice and an unlogged
    // one once.
    if (logRequestContent && !holdsSecrets) {
        Logger::LogDebug("Creating request body: {0}", SERIALIZER.Serialize(body).text);
    } else {
        Logger::LogDebug("Creating request body: {0}", Logger::LOG_CONTENT_DISABLED_MESSAGE);
    }
    auto request = transport.CreateRequestWithoutBody(std::move(method), std::move(requestUri),
                                                      std::move(authHeader), authType, std::move(abTags));
    SERIALIZER.Serialize(body).AttachTo(*request);
    return request;
}

platform::async::Task<SendOutcome<AnyEnvelope>> ServiceSend::SendWithEnvelopeAsync(
    const ServiceCommunication& transport, std::shared_ptr<HttpRequestMessage> request,
    bool expectSuccess, Codes expectedStatusCodes, bool logResponseContent,
    bool validateResponseVersion, CancellationSource cancellationTokenSource, EnvelopeReader reader) {
    // Secrecy is settled before the exchange starts, because the exchange itself logs the content
    // it returns. The first flag asks it to read the body.
    ServiceCommunication::ExchangeResult exchange = co_await transport.SendAsync(
        std::move(request), true, expectSuccess, std::move(expectedStatusCodes),
        logResponseContent && !reader.holdsSecrets(), std::move(cancellationTokenSource));
    // Leaves before the body is dereferenced below; the exchange has a body just for
    // RESPONSE_WITH_CONTENT.
    if (exchange.result != SendResult::RESPONSE_WITH_CONTENT) co_return {exchange.result, exchange.status, {}};
    AnyEnvelope envelope = reader.read(*exchange.body);
    const SendStatus checked = CheckEnvelope(exchange, envelope != nullptr, validateResponseVersion);
    // A rejected version was still read successfully. Dropping the envelope keeps the rule that a
    // value comes with RESPONSE_WITH_CONTENT and no other result.
    if (checked.result != SendResult::RESPONSE_WITH_CONTENT) envelope = nullptr;
    co_return {checked.result, checked.status, std::move(envelope)};
}

platform::async::Task<SendStatus> ServiceSend::SendWithoutResponseAsync(
    const ServiceCommunication& transport, std::shared_ptr<HttpRequestMessage> request,
    bool expectSuccess, Codes expectedStatusCodes, bool logResponseContent,
    CancellationSource cancellationTokenSource) {
    const ServiceCommunication::ExchangeResult exchange = co_await transport.SendAsync(
        std::move(request), false, expectSuccess, std::move(expectedStatusCodes),
        logResponseContent, std::move(cancellationTokenSource));
    co_return {exchange.result, exchange.status};
}

platform::async::Task<SendOutcome<std::optional<std::string>>>
ServiceSend::SendCustomWithTextResponseAsync(const ServiceCommunication& transport,
                                             std::shared_ptr<HttpRequestMessage> request,
                                             bool expectSuccess, Codes expectedStatusCodes,
                                             bool logResponseContent,
                                             CancellationSource cancellationTokenSource) {
    // The text is handed on unparsed and without CheckEnvelope, so neither malformed JSON nor
    // another version changes the result here.
    ServiceCommunication::ExchangeResult exchange = co_await transport.SendAsync(
        std::move(request), true, expectSuccess, std::move(expectedStatusCodes), logResponseContent,
        std::move(cancellationTokenSource));
    co_return {exchange.result, exchange.status, std::move(exchange.body)};
}

// Not a coroutine itself: the request is built during the call, and the task of the inner send is
// returned as it is. The closing nullopt means that this form offers no cancellation.
platform::async::Task<SendStatus> ServiceSend::SendSimpleWithoutResponseAsync(
    const ServiceCommunication& transport, std::string method,
    std::optional<std::string> requestUri, std::optional<std::string> token, bool expectSuccess,
    Codes expectedStatusCodes, bool logResponseContent, std::string_view authType,
    std::optional<std::string> abTags) {
    return SendWithoutResponseAsync(
        transport,
        transport.CreateRequestWithoutBody(std::move(method), std::move(requestUri),
                                           std::move(token), authType, std::move(abTags)),
        expectSuccess, std::move(expectedStatusCodes), logResponseContent, std::nullopt);
}

}  // namespace network::core::transport
