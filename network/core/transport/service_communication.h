#pragma once
// The HTTP transport to the services. An instance stands for one service base
// address; all instances share one HTTP client (replaced by ResetHttpClient),
// one limit of two exchanges in flight and one certificate policy (standard
// verification; it cannot be switched off).

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/core/status/request_status.h"
#include "network/core/transport/http_client_utils.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/http/http_client.h"
#include "platform/http/http_message.h"

namespace network::core::transport {

class ServiceCommunication {
public:
    // The transport outcome beside the status of every call.
    enum class SendResult : std::int32_t {
        INVALID_VERSION = 0,
        UNSUCCESSFUL_RESPONSE_STATUS = 1,
        RESPONSE_WITHOUT_CONTENT = 2,
        INVALID_RESPONSE_BODY = 3,
        RESPONSE_WITH_CONTENT = 4,
    };

    static constexpr int HOST_CONNECTION_LIMIT = 4;
    static constexpr std::string_view HEADER_VERSION = "KLD-Version";
    static constexpr std::string_view HEADER_SENDER = "KLD-Sender";
    static constexpr std::string_view HEADER_AB_TAGS = "KLD-AB-Tags";
    static constexpr std::string_view HEADER_IS_SERVICE = "KLD-Is-Service";
    static constexpr std::string_view HEADER_STATUS = "KLD-Status";
    static constexpr std::string_view HEADER_DIAGNOSE = "KLD-Diagnose";
    static constexpr std::string_view HEADER_STOPWATCH = "KLD-Stopwatch";
    static constexpr std::string_view HEADER_GAME = "KLD-Game";
    // Total and connect time-out of the shared client; both end an exchange with 408.
    static constexpr platform::time::TimeSpan TOTAL_TIMEOUT{100 * platform::time::TimeSpan::kTicksPerSecond};
    static constexpr platform::time::TimeSpan CONNECT_TIMEOUT{15 * platform::time::TimeSpan::kTicksPerSecond};

    // A services' setting: address each service by its in-cluster host.
    static inline std::atomic<bool> UseInternalHost{false};

    // The outcome of one exchange: the result, the status, the answer (none
    // without one), the body text (only for RESPONSE_WITH_CONTENT, then moved
    // out of the answer) and the full address of the request.
    struct ExchangeResult {
        SendResult result = SendResult::RESPONSE_WITHOUT_CONTENT;
        status::RequestStatus status;
        std::optional<platform::http::HttpResponse> response;
        std::optional<std::string> body;
        std::string target;
    };

    // `uri` must be an absolute address (ArgumentError otherwise).
    explicit ServiceCommunication(std::string uri);

    const std::string& CurrentHost() const noexcept { return currentHost_; }

    // Replaces the shared client: exchanges pending on the old one end with
    // 408; later ones use the new one.
    static void ResetHttpClient();

    // The platform settings the next ResetHttpClient builds the client with:
    // the time-outs (TOTAL_TIMEOUT, CONNECT_TIMEOUT unless changed) and, in
    // tests, a further trusted CA file. The reset sets the connection limit and
    // the default headers itself.
    static platform::http::HttpClientSettings HttpSettings();
    static void SetHttpSettings(platform::http::HttpClientSettings settings);

    // A request with the protocol headers; `requestUri` is resolved against
    // CurrentHost when sent (none: CurrentHost itself). An auth header (token)
    // adds "Authorization: <authType> <token>"; given A/B tags add "KLD-AB-Tags".
    std::shared_ptr<HttpRequestMessage> CreateRequestWithoutBody(std::string method,
                                                                 std::optional<std::string> requestUri,
                                                                 std::optional<std::string> authHeader,
                                                                 std::string_view authType,
                                                                 std::optional<std::string> abTags) const;

private:
    friend class ServiceCommunicationTestPeer;
    friend class ServiceSend;  // the public send operations (service_send.h)

    // The exchange under every send operation: resolves the address, sends
    // inside the timing section "SendAsync" (the client waits for one of the
    // two turns in flight), derives the status and reads the body only for a
    // success that wants it.
    // Errors other than the transport's outcomes fault the task, after the
    // turn and the timing section were released.
    platform::async::Task<ExchangeResult> SendAsync(
        std::shared_ptr<HttpRequestMessage> request, bool readResponse, bool expectSuccess,
        std::optional<std::vector<status::RequestStatusCode>> expectedStatusCodes, bool logResponseContent,
        std::optional<platform::async::CancellationTokenSource> cancellationTokenSource) const;

    // No answer: 0. Else the first readable "KLD-Status" value, else the HTTP status.
    static status::RequestStatus GetRequestStatusFromResponse(
        const std::optional<platform::http::HttpResponse>& response);
    // True without an answer or without "KLD-Version"; otherwise every value
    // must read as a version equal to the local one.
    static bool ValidVersion(const std::optional<platform::http::HttpResponse>& response);

    static std::shared_ptr<platform::http::HttpClient> Client();

    std::string currentHost_;
};

}  // namespace network::core::transport
