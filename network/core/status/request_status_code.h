#pragma once
// Status codes of remote operations and the tests on bare codes. Codes below
// 600 are HTTP status codes with their HTTP meaning; 600 and above are our own.
// Several names may share one code.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/reflection/enum_desc.h"

namespace network::core::status {

enum class RequestStatusCode : std::int16_t {
    CriticalConnectionError = 0,  // no answer was received
    HttpContinue = 100,
    HttpSwitchingProtocols = 101,
    HttpOK = 200,
    OK = 200,
    HttpCreated = 201,
    Created = 201,
    HttpAccepted = 202,
    HttpNonAuthoritativeInformation = 203,
    HttpNoContent = 204,
    NoContent = 204,
    HttpResetContent = 205,
    HttpPartialContent = 206,
    PartialContent = 206,
    HttpAmbiguous = 300,
    HttpMultipleChoices = 300,
    HttpMoved = 301,
    HttpMovedPermanently = 301,
    HttpFound = 302,
    HttpRedirect = 302,
    HttpRedirectMethod = 303,
    HttpSeeOther = 303,
    HttpNotModified = 304,
    HttpUseProxy = 305,
    HttpUnused = 306,
    HttpRedirectKeepVerb = 307,
    HttpTemporaryRedirect = 307,
    HttpBadRequest = 400,
    BadRequest = 400,  // also a missing request object or element
    HttpUnauthorized = 401,
    Unauthorized = 401,
    HttpPaymentRequired = 402,
    HttpForbidden = 403,
    Forbidden = 403,
    HttpNotFound = 404,
    HttpMethodNotAllowed = 405,
    HttpNotAcceptable = 406,
    HttpProxyAuthenticationRequired = 407,
    HttpRequestTimeout = 408,  // also when the client abandons a request
    HttpConflict = 409,
    HttpGone = 410,
    HttpLengthRequired = 411,
    HttpPreconditionFailed = 412,
    HttpRequestEntityTooLarge = 413,
    RequestTooLarge = 413,  // too many identifiers in one call
    HttpRequestUriTooLong = 414,
    HttpUnsupportedMediaType = 415,
    HttpRequestedRangeNotSatisfiable = 416,
    HttpExpectationFailed = 417,
    HttpUpgradeRequired = 426,
    WrongVersion = 426,  // the answer belongs to another protocol version
    HttpInternalServerError = 500,
    HttpNotImplemented = 501,
    HttpBadGateway = 502,
    HttpServiceUnavailable = 503,
    UnderMaintenance = 503,
    HttpGatewayTimeout = 504,
    HttpVersionNotSupported = 505,
    NoChange = 604,  // a success that changed nothing
    InsufficientSpace = 701,
    InsufficientCash = 702,
    InsufficientCoins = 703,
    NotFound = 704,  // our own, distinct from 404
    BadResponse = 705,  // an answer arrived but could not be used
    AlreadyExists = 706,
    NoEffect = 707,
    IsOnboarding = 708,
    RegexViolation = 710,
    StringLengthViolation = 711,
    ProfanityFilterViolation = 712,
    TooManyPlayersInTeam = 720,
    TooFewPlayersInTeam = 721,
    Fail = 800,  // generic server error
    DatabaseError = 901,
    InvalidData = 902,
    InternalCommunicationFailed = 903,
};

// Ranges and tests on bare codes. Range ends are exclusive.
struct RequestStatusCodeExtensions {
    static constexpr std::int16_t STATUS_CODE_SUCCESS_HTTP_START = 200;
    static constexpr std::int16_t STATUS_CODE_SUCCESS_HTTP_END = 300;
    static constexpr std::int16_t STATUS_CODE_CUSTOM_START = 600;
    static constexpr std::int16_t STATUS_CODE_SUCCESS_CUSTOM_START = 600;
    static constexpr std::int16_t STATUS_CODE_SUCCESS_CUSTOM_END = 700;
    static constexpr std::int16_t STATUS_CODE_CLIENT_ERROR_CUSTOM_START = 700;
    static constexpr std::int16_t STATUS_CODE_CLIENT_ERROR_CUSTOM_END = 800;
    static constexpr std::int16_t STATUS_CODE_SERVER_ERROR_CUSTOM_START = 800;
    static constexpr std::int16_t STATUS_CODE_SERVER_ERROR_CUSTOM_END = 900;
    static constexpr std::int16_t STATUS_CODE_CRITICAL_CUSTOM_START = 900;
    static constexpr std::int16_t STATUS_CODE_CRITICAL_CUSTOM_END = 1000;

    // 200-299 or 600-699, compared unsigned so that negative codes fail.
    static constexpr bool IsSuccess(RequestStatusCode code) noexcept {
        const auto c = static_cast<std::uint16_t>(code);
        return (c >= STATUS_CODE_SUCCESS_HTTP_START && c < STATUS_CODE_SUCCESS_HTTP_END) ||
               (c >= STATUS_CODE_SUCCESS_CUSTOM_START && c < STATUS_CODE_SUCCESS_CUSTOM_END);
    }
    static constexpr bool IsFail(RequestStatusCode code) noexcept { return !IsSuccess(code); }
    // 900-999.
    static constexpr bool IsCritical(RequestStatusCode code) noexcept {
        const auto c = static_cast<std::int16_t>(code);
        return c >= STATUS_CODE_CRITICAL_CUSTOM_START && c < STATUS_CODE_CRITICAL_CUSTOM_END;
    }
    static constexpr bool IsHttpStatusCode(RequestStatusCode code) noexcept {
        return static_cast<std::int16_t>(code) < STATUS_CODE_CUSTOM_START;
    }
    static constexpr bool IsCustomStatusCode(RequestStatusCode code) noexcept {
        return !IsHttpStatusCode(code);
    }

    // The HTTP status number taken as a code, unchanged (truncated to 16 bits).
    static constexpr RequestStatusCode FromHttp(int httpStatus) noexcept {
        return static_cast<RequestStatusCode>(static_cast<std::int16_t>(httpStatus));
    }
    // Our own codes mapped to their HTTP class: 6xx -> 200, 7xx -> 400, 800 and above -> 500.
    static constexpr int ToHttp(RequestStatusCode code) noexcept {
        const int c = static_cast<std::int16_t>(code);
        if (c < STATUS_CODE_SUCCESS_CUSTOM_START) return c;
        if (c < STATUS_CODE_SUCCESS_CUSTOM_END) return 200;
        if (c < STATUS_CODE_CLIENT_ERROR_CUSTOM_END) return 400;
        return 500;
    }

    // a when a fails; else b when b fails; else a.
    static constexpr RequestStatusCode Combine(RequestStatusCode a, RequestStatusCode b) noexcept {
        if (IsFail(a)) return a;
        if (IsFail(b)) return b;
        return a;
    }
    // The first failing code in order, else the first code; CriticalConnectionError for no codes
    // (an absent array is an empty span).
    static RequestStatusCode Combine(std::span<const RequestStatusCode> statusCodes) noexcept;

    // Decimal text of the code, "-" before a negative one.
    static std::string Serialize(RequestStatusCode code);
    // The code's name (the first declared where two share a value), or its
    // decimal text for a code without one; what log lines and texts show.
    static std::string Name(RequestStatusCode code);
    // The text, trimmed, as a signed 16-bit decimal integer with an optional leading sign; false
    // with code 0 otherwise. Never throws.
    static bool TryDeserialize(std::string_view str, RequestStatusCode& code) noexcept;
};

}  // namespace network::core::status

template <>
struct common::reflection::EnumTraits<network::core::status::RequestStatusCode> {
    // Every name of the table, ascending by value; names that share a code in declaration order.
    static const EnumDesc& Desc();
};
