#pragma once
// The JSON body codec of the transport and the public send operations built
// on the exchange of ServiceCommunication.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "common/logging/logger.h"
#include "common/reflection/class_desc.h"
#include "network/core/message/network_message.h"
#include "network/core/status/request_status.h"
#include "network/core/transport/http_client_utils.h"
#include "network/core/transport/service_communication.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"

namespace network::core::transport {

// A request body: UTF-8 JSON text.
struct JsonContent {
    static constexpr std::string_view MEDIA_TYPE = "application/json";
    static constexpr std::string_view CONTENT_TYPE = "application/json; charset=utf-8";

    std::string text;

    // Makes it the request's body, with its "Content-Type".
    void AttachTo(HttpRequestMessage& request) &&;
};

// Writes bodies with the JSON writer and reads them with the JSON reader,
// each inside a timing section of the calling flow. The four texts are kept
// for callers and not read. Stateless otherwise; usable from any thread.
class CustomSerializer {
public:
    std::optional<std::string> RootElement;
    std::optional<std::string> Namespace;
    std::optional<std::string> DateFormat;
    std::string ContentType = std::string(JsonContent::MEDIA_TYPE);

    template <class T>
    JsonContent Serialize(const T& obj) const {
        const auto section =
            common::diagnostics::StopwatchHierarchy::Current()->NewDisposable("Serialize");
        return JsonContent{common::json::Serializer::Serialize(obj)};
    }

    // What the reader gives for T (a described class gives std::shared_ptr<T>);
    // none for "null" or an empty text. Errors of the reader reach the caller.
    template <class T>
    auto Deserialize(std::string_view stringContent) const {
        const auto section =
            common::diagnostics::StopwatchHierarchy::Current()->NewDisposable("Deserialize");
        return common::json::Deserializer::Deserialize<T>(stringContent);
    }
};

// The codec of the service transport.
inline const CustomSerializer SERIALIZER{};

// What a send gives: the transport outcome, the status and, for the
// operations that read a body, the object (none unless the result is
// RESPONSE_WITH_CONTENT). Callers test `result` before they use `value`: a
// body that reads as none is INVALID_RESPONSE_BODY with a success status.
struct SendStatus {
    ServiceCommunication::SendResult result;
    status::RequestStatus status;
};
template <class V>
struct SendOutcome {
    ServiceCommunication::SendResult result;
    status::RequestStatus status;
    V value{};
};

// An envelope of any content class, as the sends compiled once give it.
using AnyEnvelope = std::shared_ptr<message::NetworkMessageBase>;

// How SendWithEnvelopeAsync reads an envelope of one content class: its
// reader (none for a body that reads as none or that the reader refuses) and
// whether the content may carry a credential. ServiceSend::ReaderOf makes one.
struct EnvelopeReader {
    AnyEnvelope (*read)(const std::string& body);
    bool (*holdsSecrets)();
};

// "INVALID_VERSION", ..., "RESPONSE_WITH_CONTENT"; the number for any other value.
std::string SendResultName(ServiceCommunication::SendResult result);

// The public send operations of ServiceCommunication, each on a given
// transport (used only until the operation first suspends). Failures of the
// transport or the service come back as results and statuses (a body the
// JSON reader refuses too); errors that the exchange propagates and errors of
// the JSON writer fault the task.
class ServiceSend {
public:
    using SendResult = ServiceCommunication::SendResult;
    using Codes = std::optional<std::vector<status::RequestStatusCode>>;
    using CancellationSource = std::optional<platform::async::CancellationTokenSource>;
    template <class T>
    using Envelope = std::shared_ptr<message::NetworkMessage<T>>;
    // What SERIALIZER reads for T: std::shared_ptr<T> for a described class, a list or array for
    // those.
    template <class T>
    using Read = decltype(SERIALIZER.Deserialize<T>(std::string_view()));

    // The request of CreateRequestWithoutBody with the envelope's JSON as its
    // body; logs "Creating request body: " and the JSON at DEBUG, or the
    // logger's placeholder without writing the JSON for the log when
    // `logRequestContent` is off or TRequest holds secrets.
    template <class TRequest>
    static std::shared_ptr<HttpRequestMessage> CreateRequestWithBody(
        const ServiceCommunication& transport, std::string method,
        std::optional<std::string> requestUri, const Envelope<TRequest>& body,
        std::optional<std::string> authHeader, std::string_view authType,
        std::optional<std::string> abTags, bool logRequestContent) {
        return CreateRequestWithEnvelope(transport, std::move(method), std::move(requestUri), body,
                                         HoldsSecrets<TRequest>(), std::move(authHeader), authType,
                                         std::move(abTags), logRequestContent);
    }
    // The same for an envelope of any content class; `holdsSecrets` tells
    // whether its content may carry a credential.
    static std::shared_ptr<HttpRequestMessage> CreateRequestWithEnvelope(
        const ServiceCommunication& transport, std::string method,
        std::optional<std::string> requestUri,
        const std::shared_ptr<const message::NetworkMessageBase>& body, bool holdsSecrets,
        std::optional<std::string> authHeader, std::string_view authType,
        std::optional<std::string> abTags, bool logRequestContent);

    // The exchange reading the body as an envelope of TResponse; its content is
    // not logged when TResponse holds secrets. An envelope
    // whose answer carries another "KLD-Version" gives (INVALID_VERSION, 426)
    // when `validateResponseVersion` is set (logged at WARNING); a body that
    // reads as none, or that the reader cannot read, gives INVALID_RESPONSE_BODY
    // (logged at ERROR).
    template <class TResponse>
    static platform::async::Task<SendOutcome<Envelope<TResponse>>> SendWithResponseAsync(
        const ServiceCommunication& transport, std::shared_ptr<HttpRequestMessage> request,
        bool expectSuccess, Codes expectedStatusCodes, bool logResponseContent,
        bool validateResponseVersion, CancellationSource cancellationTokenSource) {
        return platform::async::Then<SendOutcome<Envelope<TResponse>>>(
            SendWithEnvelopeAsync(transport, std::move(request), expectSuccess,
                                  std::move(expectedStatusCodes), logResponseContent,
                                  validateResponseVersion, std::move(cancellationTokenSource),
                                  ReaderOf<TResponse>()),
            &Typed<TResponse>);
    }
    // The same for an envelope of any content class, read by `reader`;
    // compiled once.
    static platform::async::Task<SendOutcome<AnyEnvelope>> SendWithEnvelopeAsync(
        const ServiceCommunication& transport, std::shared_ptr<HttpRequestMessage> request,
        bool expectSuccess, Codes expectedStatusCodes, bool logResponseContent,
        bool validateResponseVersion, CancellationSource cancellationTokenSource,
        EnvelopeReader reader);
    // The reader of envelopes of TResponse.
    template <class TResponse>
    static constexpr EnvelopeReader ReaderOf() {
        return {&ReadEnvelope<TResponse>, &HoldsSecrets<TResponse>};
    }

    // The exchange without reading a body: a success gives RESPONSE_WITHOUT_CONTENT.
    static platform::async::Task<SendStatus> SendWithoutResponseAsync(
        const ServiceCommunication& transport, std::shared_ptr<HttpRequestMessage> request,
        bool expectSuccess, Codes expectedStatusCodes, bool logResponseContent,
        CancellationSource cancellationTokenSource);

    // The exchange reading the body as T itself (no envelope, no version
    // check). Any result but RESPONSE_WITH_CONTENT logs "Invalid result {0}.
    // Raw response body: {1}" at ERROR with the result's name and the
    // answer's body (the placeholder when `logResponseContent` is off). The
    // content is never logged when T, or T's element class, holds secrets.
    template <class T>
    static platform::async::Task<SendOutcome<Read<T>>> SendCustomWithResponseAsync(
        const ServiceCommunication& transport, std::shared_ptr<HttpRequestMessage> request,
        bool expectSuccess, Codes expectedStatusCodes, bool logResponseContent,
        CancellationSource cancellationTokenSource) {
        logResponseContent = logResponseContent && !HoldsSecrets<T>();
        ServiceCommunication::ExchangeResult exchange = co_await transport.SendAsync(
            std::move(request), true, expectSuccess, std::move(expectedStatusCodes),
            logResponseContent, std::move(cancellationTokenSource));
        if (exchange.result != SendResult::RESPONSE_WITH_CONTENT) {
            LogInvalidResult(exchange, logResponseContent);
            co_return {exchange.result, exchange.status, {}};
        }
        Read<T> value = ReadBody<T>(*exchange.body);
        const SendStatus checked = CheckEnvelope(exchange, value != nullptr, false);
        co_return {checked.result, checked.status, std::move(value)};
    }

    // The exchange with its body text, present only for RESPONSE_WITH_CONTENT.
    static platform::async::Task<SendOutcome<std::optional<std::string>>>
    SendCustomWithTextResponseAsync(const ServiceCommunication& transport,
                                    std::shared_ptr<HttpRequestMessage> request, bool expectSuccess,
                                    Codes expectedStatusCodes, bool logResponseContent,
                                    CancellationSource cancellationTokenSource);

    // A request without body (the token as auth header), then SendWithResponseAsync.
    template <class TResponse>
    static platform::async::Task<SendOutcome<Envelope<TResponse>>> SendSimpleWithResponseAsync(
        const ServiceCommunication& transport, std::string method,
        std::optional<std::string> requestUri, std::optional<std::string> token, bool expectSuccess,
        Codes expectedStatusCodes, bool logResponseContent, bool validateResponseVersion,
        std::string_view authType, std::optional<std::string> abTags) {
        return SendWithResponseAsync<TResponse>(
            transport,
            transport.CreateRequestWithoutBody(std::move(method), std::move(requestUri),
                                               std::move(token), authType, std::move(abTags)),
            expectSuccess, std::move(expectedStatusCodes), logResponseContent,
            validateResponseVersion, std::nullopt);
    }

    // A request without body, then SendWithoutResponseAsync.
    static platform::async::Task<SendStatus> SendSimpleWithoutResponseAsync(
        const ServiceCommunication& transport, std::string method,
        std::optional<std::string> requestUri, std::optional<std::string> token, bool expectSuccess,
        Codes expectedStatusCodes, bool logResponseContent, std::string_view authType,
        std::optional<std::string> abTags);

    // A request with the envelope as body, then SendWithResponseAsync.
    template <class TRequest, class TResponse>
    static platform::async::Task<SendOutcome<Envelope<TResponse>>> SendRequestWithResponseAsync(
        const ServiceCommunication& transport, std::string method,
        std::optional<std::string> requestUri, const Envelope<TRequest>& body,
        std::optional<std::string> token, bool expectSuccess, Codes expectedStatusCodes,
        bool logRequestContent, bool logResponseContent, bool validateResponseVersion,
        std::string_view authType, std::optional<std::string> abTags) {
        return SendWithResponseAsync<TResponse>(
            transport,
            CreateRequestWithBody<TRequest>(transport, std::move(method), std::move(requestUri),
                                            body, std::move(token), authType, std::move(abTags),
                                            logRequestContent),
            expectSuccess, std::move(expectedStatusCodes), logResponseContent,
            validateResponseVersion, std::nullopt);
    }

    // A request with the envelope as body, then SendWithoutResponseAsync.
    template <class TRequest>
    static platform::async::Task<SendStatus> SendRequestWithoutResponseAsync(
        const ServiceCommunication& transport, std::string method,
        std::optional<std::string> requestUri, const Envelope<TRequest>& body,
        std::optional<std::string> token, bool expectSuccess, Codes expectedStatusCodes,
        bool logRequestContent, bool logResponseContent, std::string_view authType,
        std::optional<std::string> abTags) {
        return SendWithoutResponseAsync(
            transport,
            CreateRequestWithBody<TRequest>(transport, std::move(method), std::move(requestUri),
                                            body, std::move(token), authType, std::move(abTags),
                                            logRequestContent),
            expectSuccess, std::move(expectedStatusCodes), logResponseContent, std::nullopt);
    }

    // Whether a body of declared type T (a described class, a pointer to one,
    // or a list or array of them) may carry a credential.
    template <class T>
    static bool HoldsSecrets() {
        if constexpr (std::is_base_of_v<common::reflection::Described, T>)
            return common::reflection::HoldsSecrets(T::Desc());
        else
            return common::reflection::HoldsSecrets(common::reflection::TypeOf<T>());
    }

private:
    template <class T>
    static AnyEnvelope ReadEnvelope(const std::string& body) {
        return ReadBody<message::NetworkMessage<T>>(body);
    }
    template <class T>
    static SendOutcome<Envelope<T>> Typed(SendOutcome<AnyEnvelope> outcome) {
        return {outcome.result, std::move(outcome.status),
                std::static_pointer_cast<message::NetworkMessage<T>>(std::move(outcome.value))};
    }

    // The body read by SERIALIZER; none when it reads as none or the reader
    // refuses it (a page that is no JSON): an unusable answer, never
    // a fault.
    template <class T>
    static Read<T> ReadBody(const std::string& body) {
        try {
            return SERIALIZER.Deserialize<T>(body);
        } catch (const platform::errors::Error&) {
            return Read<T>{};
        }
    }

    // The outcome of a read body: RESPONSE_WITH_CONTENT with the exchange's
    // status, (INVALID_VERSION, 426) for a rejected version, or
    // INVALID_RESPONSE_BODY with the exchange's status when nothing was read;
    // logs the latter two.
    static SendStatus CheckEnvelope(const ServiceCommunication::ExchangeResult& exchange, bool read,
                                    bool validateResponseVersion);
    static void LogInvalidResult(const ServiceCommunication::ExchangeResult& exchange,
                                 bool logResponseContent);
};

}  // namespace network::core::transport
