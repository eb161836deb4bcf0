/*
 * Builds requests with the protocol headers, sends them through one HTTP client shared by the
 * whole process, and turns each outcome into a result, a status and possibly a body. The client is
 * built on first use, or by a reset, from stored settings; both ways run the same Reset and share
 * one once-flag. A send resolves its address first, awaits the exchange inside a timing section,
 * and then works only on its own locals. The client, its settings and the connection limit are
 * guarded by one lock, which is held only for short steps and not across an exchange.
 */
#include "network/core/transport/service_communication.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "common/logging/logger.h"
#include "network/core/message/network_message.h"
#include "platform/errors/errors.h"
#include "platform/http/uri.h"
#include "platform/text/case.h"
#include "platform/text/number_text.h"

namespace network::core::transport {

using common::diagnostics::StopwatchHierarchy;
using common::logging::Logger;
using message::NetworkMessageBase;
using platform::http::HttpClient;
using platform::http::HttpClientSettings;
using platform::http::HttpResponse;
using status::RequestStatus;
using status::RequestStatusCode;

namespace {

struct Shared {
    std::mutex clientLock;
    std::shared_ptr<HttpClient> client;     // guarded by clientLock
    HttpClientSettings settings = [] {      // guarded by clientLock
        HttpClientSettings s;
        s.totalTimeout = ServiceCommunication::TOTAL_TIMEOUT;
        s.connectTimeout = ServiceCommunication::CONNECT_TIMEOUT;
        return s;
    }();
    // Starts at the platform default, so the first Reset logs that default as the previous limit;
    // later ones log 4.
    std::size_t connectionLimit = HttpClientSettings{}.maxConnectionsPerHost;  // guarded by clientLock
    // Used by both Client and ResetHttpClient, so whichever comes first builds the first client
    // and the other does not build it again.
    std::once_flag initialized;
};

// The exchanges in flight through all instances. The client holds the ones
// beyond it, so the next starts on the network thread as soon as one ends.
constexpr std::size_t kExchangesInFlight = 2;

// Made on first use and kept to the end of the process.
Shared& State() {
    static Shared* const shared = new Shared();
    return *shared;
}

// Aborts the current client, if there is one, and puts a new one in its place under a single hold
// of the lock. A thread calling Client meanwhile waits and gets the new client, not the aborted
// one or null.
void Reset() {
    Shared& shared = State();
    std::shared_ptr<HttpClient> old;
    std::size_t previousLimit = 0;
    {
        std::lock_guard lock(shared.clientLock);
        old = std::move(shared.client);
        if (old) old->Abort();
        previousLimit = std::exchange(shared.connectionLimit, ServiceCommunication::HOST_CONNECTION_LIMIT);
        // Works on a copy, so the stored settings stay as the caller set them. The limits and
        // default headers are written over the copy and win over anything given to
        // SetHttpSettings.
        HttpClientSettings settings = shared.settings;
        settings.maxConnectionsPerHost = shared.connectionLimit;
        settings.maxExchangesInFlight = kExchangesInFlight;
        settings.defaultHeaders = {{"Connection", "keep-Alive"}, {"Accept", "application/json"}};
        shared.client = std::make_shared<HttpClient>(std::move(settings));
    }
    // The old client goes when the last exchange on it has ended.
    old.reset();
    Logger::LogInfo("Connection limit was {0}", previousLimit);
    Logger::LogInfo("Connection limit is {0}", static_cast<std::size_t>(ServiceCommunication::HOST_CONNECTION_LIMIT));
}

// Text for the error log: "ERROR" without an answer, the status name if it has one, otherwise the
// bare number.
std::string HttpStatusText(const std::optional<HttpResponse>& response) {
    if (!response) return "ERROR";
    const std::string_view name = platform::http::HttpStatusName(response->status);
    return name.empty() ? platform::text::FormatInteger(response->status) : std::string(name);
}

}  // namespace

ServiceCommunication::ServiceCommunication(std::string uri) : currentHost_(std::move(uri)) {
    // Checks the member, because the parameter has already been moved from.
    if (!platform::http::IsAbsoluteUri(currentHost_)) {
        throw platform::errors::MakeArgumentError("The service address must be absolute.", "uri");
    }
}

// The flag tells whether this call built the first client. If it did, a second Reset would abort
// that new client for nothing; if a client was already there, call_once does nothing and Reset has
// to run here.
void ServiceCommunication::ResetHttpClient() {
    bool first = false;
    std::call_once(State().initialized, [&first] {
        Reset();
        first = true;
    });
    if (!first) Reset();
}

std::shared_ptr<HttpClient> ServiceCommunication::Client() {
    Shared& shared = State();
    // Must come before the lock is taken: Reset locks the same non-recursive mutex. The returned
    // pointer is shared ownership, so a caller can finish with a client that a reset has since
    // replaced.
    std::call_once(shared.initialized, Reset);
    std::lock_guard lock(shared.clientLock);
    return shared.client;
}

HttpClientSettings ServiceCommunication::HttpSettings() {
    Shared& shared = State();
    std::lock_guard lock(shared.clientLock);
    return shared.settings;
}

// Leaves an existing client untouched. Settings stored before the first use of the client need no
// explicit reset, since that first use builds from them.
void ServiceCommunication::SetHttpSettings(HttpClientSettings settings) {
    Shared& shared = State();
    std::lock_guard lock(shared.clientLock);
    shared.settings = std::move(settings);
}

std::shared_ptr<HttpRequestMessage> ServiceCommunication::CreateRequestWithoutBody(
    std::string method, std::optional<std::string> requestUri, std::optional<std::string> authHeader,
    std::string_view authType, std::optional<std::string> abTags) const {
    auto request = std::make_shared<HttpRequestMessage>(std::move(method), std::move(requestUri));
    auto& headers = request->headers;
    headers.reserve(8);  // every header below, and a body's content type
    headers.push_back({std::string(HEADER_VERSION), NetworkMessageBase::LocalVersion().ToString()});
    // Without a sender the header still goes out, with an empty value.
    headers.push_back({std::string(HEADER_SENDER), NetworkMessageBase::LocalSender().value_or(std::string())});
    headers.push_back({std::string(HEADER_GAME), "ZBM"});
    if (NetworkMessageBase::LocalIsService()) headers.push_back({std::string(HEADER_IS_SERVICE), "True"});
    if (StopwatchHierarchy::Current()->Enabled()) headers.push_back({std::string(HEADER_DIAGNOSE), "True"});
    // Presence decides here and for the token, not content: an empty string still adds its header.
    if (abTags) headers.push_back({std::string(HEADER_AB_TAGS), std::move(*abTags)});
    if (authHeader) headers.push_back({"Authorization", std::string(authType) + " " + *authHeader});
    return request;
}

// Failure with expectSuccess gives UNSUCCESSFUL_RESPONSE_STATUS. Failure without it, or
// readResponse false, gives RESPONSE_WITHOUT_CONTENT; the rest gives RESPONSE_WITH_CONTENT.
// INVALID_VERSION and INVALID_RESPONSE_BODY are not produced here.
platform::async::Task<ServiceCommunication::ExchangeResult> ServiceCommunication::SendAsync(
    std::shared_ptr<HttpRequestMessage> request, bool readResponse, bool expectSuccess,
    std::optional<std::vector<RequestStatusCode>> expectedStatusCodes, bool logResponseContent,
    std::optional<platform::async::CancellationTokenSource> cancellationTokenSource) const {
    // 1-2: the address, resolved before the first suspension (this instance is
    // not used after it). Service addresses carry no credentials: user
    // information is neither sent nor logged. The request itself is written
    // only once it is marked sent.
    std::string target = platform::http::WithoutUserInfo(
        request && request->requestUri ? *platform::http::ResolveUri(currentHost_, *request->requestUri)
                                       : currentHost_);
    // A null request gets this far: it is logged with an empty method and the base address, and
    // the send below answers it with 400.
    Logger::LogInfo("Sending {0} request to {1}", request ? request->method : std::string(), target);

    // 3-7: one of the two turns in flight (the client's limit), held only
    // while the answer is awaited; a request still waiting when the client is
    // reset waits on the new one.
    std::optional<HttpResponse> response;
    {
        // Kept in a local so that the section opened before the suspension and the timing read
        // after it belong to the same tree. The section is declared later and so closes before
        // this reference is dropped.
        const std::shared_ptr<StopwatchHierarchy> tree = StopwatchHierarchy::Current();
        const auto section = tree->NewDisposable("SendAsync");
        // The target is passed as a copy, because the log lines and the result still need it
        // afterwards.
        response = co_await HttpClientUtils::SendWithExceptionHandlingAsync(
            Client(), request, std::move(cancellationTokenSource), target, &ServiceCommunication::Client);
        if (response) {
            // The service's own timing goes under the open section.
            if (const auto stopwatch = platform::http::FirstHeaderValue(response->headers, HEADER_STOPWATCH)) {
                tree->Deserialize(*stopwatch);
            }
        }
    }

    // 8-12.
    ExchangeResult result;
    result.status = GetRequestStatusFromResponse(response);
    result.target = std::move(target);
    if (expectSuccess && result.status.IsFail()) {
        const RequestStatusCode code = result.status.Code();
        // The expected codes only silence the ERROR line; the result is the same for an expected
        // failure as for any other.
        const bool expected = expectedStatusCodes && std::find(expectedStatusCodes->begin(),
                                                               expectedStatusCodes->end(),
                                                               code) != expectedStatusCodes->end();
        if (!expected) {
            Logger::LogError("Unsuccessful status code {0} ({1} from {2})",
                             status::RequestStatusCodeExtensions::Name(code), HttpStatusText(response), result.target);
        }
        result.result = SendResult::UNSUCCESSFUL_RESPONSE_STATUS;
        // Moved only now, after the log line above has read the HTTP status from it.
        result.response = std::move(response);
        co_return result;
    }
    if (expectSuccess) {
        Logger::LogInfo("Received successful response from {0} ", result.target);
    } else {
        Logger::LogInfo("Received response from {0}, disregarding default success state handling", result.target);
    }
    // A failed status reaches this point only when expectSuccess is false.
    if (result.status.IsFail() || !readResponse) {
        Logger::LogInfo("Returning response without content");
        result.result = SendResult::RESPONSE_WITHOUT_CONTENT;
        result.response = std::move(response);
        co_return result;
    }
    std::string body = response ? std::move(response->body) : std::string();
    // Formatted into the logger's own text: neither the body nor the notice is copied.
    Logger::LogDebug("Returning response with content {0}",
                     logResponseContent ? std::string_view(body) : Logger::LOG_CONTENT_DISABLED_MESSAGE);
    result.result = SendResult::RESPONSE_WITH_CONTENT;
    result.body = std::move(body);
    result.response = std::move(response);
    co_return result;
}

// A readable status header outranks the HTTP status, even on an HTTP 200. If the first such header
// cannot be read and a second one can, the second counts. The bare 400, 408 and 409 answers of the
// send helper fall through to the HTTP mapping.
RequestStatus ServiceCommunication::GetRequestStatusFromResponse(const std::optional<HttpResponse>& response) {
    if (!response) return RequestStatus(RequestStatusCode::CriticalConnectionError);
    // Read where they are: every answer passes here.
    for (const platform::http::HttpHeader& header : response->headers) {
        if (!platform::text::EqualsIgnoreCase(header.name, HEADER_STATUS)) continue;
        // A fresh status for each header, so a failed read leaves nothing behind for the next.
        if (RequestStatus status; RequestStatus::TryDeserialize(header.value, status)) return status;
    }
    return RequestStatus(status::RequestStatusCodeExtensions::FromHttp(response->status));
}

bool ServiceCommunication::ValidVersion(const std::optional<HttpResponse>& response) {
    if (!response) return true;
    const platform::version::Version& local = NetworkMessageBase::LocalVersion();
    // With local version 1.2.0, a single "1.2.0" passes, while "1.2.0" together with "1.3.0"
    // fails, as does a value that cannot be parsed. Other headers count as passing, so an answer
    // without the version header is valid.
    return std::all_of(response->headers.begin(), response->headers.end(),
                       [&local](const platform::http::HttpHeader& header) {
                           if (!platform::text::EqualsIgnoreCase(header.name, HEADER_VERSION)) return true;
                           const auto version = platform::version::Version::TryParse(header.value);
                           return version && *version == local;
                       });
}

}  // namespace network::core::transport
