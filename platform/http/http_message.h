#pragma once
// Values of one HTTP exchange: the request to send and the answer received.
// Header lines keep their order and their repeats; an answer's header line is
// one value as it came (never split on commas, which status texts contain).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::http {

struct HttpHeader {
    std::string name;
    std::string value;
    friend bool operator==(const HttpHeader&, const HttpHeader&) = default;
};
using HttpHeaders = std::vector<HttpHeader>;

// Every value of the header `name` (compared case-insensitively), in order.
std::vector<std::string_view> HeaderValues(const HttpHeaders& headers, std::string_view name);
// The first value of `name`, or nullopt.
std::optional<std::string_view> FirstHeaderValue(const HttpHeaders& headers, std::string_view name);

struct HttpRequest {
    std::string method = "GET";
    std::string url;  // absolute, http or https
    HttpHeaders headers{};
    std::optional<std::string> body{};  // none sends no body
};

struct HttpResponse {
    int status = 0;
    HttpHeaders headers{};
    std::string body{};
};

enum class HttpOutcome {
    Completed,         // an answer arrived, whatever its status
    Canceled,          // the caller's token was cancelled
    TimedOut,          // the connect or the total time-out ran out
    Aborted,           // the client was aborted (reset) while the exchange was pending
    ConnectionFailed,  // no answer: connection, name resolution, TLS or protocol failure
};

struct HttpResult {
    HttpOutcome outcome = HttpOutcome::ConnectionFailed;
    std::optional<HttpResponse> response;  // present exactly for Completed
    std::string error;                     // why there is no answer, for log lines
    // The request back when the exchange ended while it waited for its turn
    // (HttpClientSettings::maxExchangesInFlight): nothing of it went out, so it
    // may be sent again.
    std::optional<HttpRequest> unsent;
};

// "OK", "NotFound", "ServiceUnavailable": the reason phrase of a registered
// status code without blanks; empty for any other code.
std::string_view HttpStatusName(int status) noexcept;

}  // namespace platform::http
