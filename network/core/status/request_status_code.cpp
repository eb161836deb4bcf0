#include "network/core/status/request_status_code.h"

#include "platform/text/number_text.h"

namespace network::core::status {
namespace {

using common::reflection::EnumDesc;
using common::reflection::EnumMember;

constexpr EnumMember kMembers[] = {
    {"CriticalConnectionError", 0},
    {"HttpContinue", 100},
    {"HttpSwitchingProtocols", 101},
    {"HttpOK", 200},
    {"OK", 200},
    {"HttpCreated", 201},
    {"Created", 201},
    {"HttpAccepted", 202},
    {"HttpNonAuthoritativeInformation", 203},
    {"HttpNoContent", 204},
    {"NoContent", 204},
    {"HttpResetContent", 205},
    {"HttpPartialContent", 206},
    {"PartialContent", 206},
    {"HttpAmbiguous", 300},
    {"HttpMultipleChoices", 300},
    {"HttpMoved", 301},
    {"HttpMovedPermanently", 301},
    {"HttpFound", 302},
    {"HttpRedirect", 302},
    {"HttpRedirectMethod", 303},
    {"HttpSeeOther", 303},
    {"HttpNotModified", 304},
    {"HttpUseProxy", 305},
    {"HttpUnused", 306},
    {"HttpRedirectKeepVerb", 307},
    {"HttpTemporaryRedirect", 307},
    {"HttpBadRequest", 400},
    {"BadRequest", 400},
    {"HttpUnauthorized", 401},
    {"Unauthorized", 401},
    {"HttpPaymentRequired", 402},
    {"HttpForbidden", 403},
    {"Forbidden", 403},
    {"HttpNotFound", 404},
    {"HttpMethodNotAllowed", 405},
    {"HttpNotAcceptable", 406},
    {"HttpProxyAuthenticationRequired", 407},
    {"HttpRequestTimeout", 408},
    {"HttpConflict", 409},
    {"HttpGone", 410},
    {"HttpLengthRequired", 411},
    {"HttpPreconditionFailed", 412},
    {"HttpRequestEntityTooLarge", 413},
    {"RequestTooLarge", 413},
    {"HttpRequestUriTooLong", 414},
    {"HttpUnsupportedMediaType", 415},
    {"HttpRequestedRangeNotSatisfiable", 416},
    {"HttpExpectationFailed", 417},
    {"HttpUpgradeRequired", 426},
    {"WrongVersion", 426},
    {"HttpInternalServerError", 500},
    {"HttpNotImplemented", 501},
    {"HttpBadGateway", 502},
    {"HttpServiceUnavailable", 503},
    {"UnderMaintenance", 503},
    {"HttpGatewayTimeout", 504},
    {"HttpVersionNotSupported", 505},
    {"NoChange", 604},
    {"InsufficientSpace", 701},
    {"InsufficientCash", 702},
    {"InsufficientCoins", 703},
    {"NotFound", 704},
    {"BadResponse", 705},
    {"AlreadyExists", 706},
    {"NoEffect", 707},
    {"IsOnboarding", 708},
    {"RegexViolation", 710},
    {"StringLengthViolation", 711},
    {"ProfanityFilterViolation", 712},
    {"TooManyPlayersInTeam", 720},
    {"TooFewPlayersInTeam", 721},
    {"Fail", 800},
    {"DatabaseError", 901},
    {"InvalidData", 902},
    {"InternalCommunicationFailed", 903},
};

constexpr EnumDesc kDesc{"RequestStatusCode", kMembers};

}  // namespace

RequestStatusCode RequestStatusCodeExtensions::Combine(std::span<const RequestStatusCode> statusCodes) noexcept {
    if (statusCodes.empty()) return RequestStatusCode::CriticalConnectionError;
    for (const auto code : statusCodes) {
        if (IsFail(code)) return code;
    }
    return statusCodes.front();
}

std::string RequestStatusCodeExtensions::Serialize(RequestStatusCode code) {
    return platform::text::FormatInteger(static_cast<std::int16_t>(code));
}

std::string RequestStatusCodeExtensions::Name(RequestStatusCode code) {
    const auto* member = common::reflection::EnumTraits<RequestStatusCode>::Desc().FindByValue(
        static_cast<std::int16_t>(code));
    return member ? std::string(member->name) : Serialize(code);
}

bool RequestStatusCodeExtensions::TryDeserialize(std::string_view str, RequestStatusCode& code) noexcept {
    // The reader skips surrounding white space itself.
    const auto value = platform::text::ParseNumber<std::int16_t>(str);
    code = static_cast<RequestStatusCode>(value.value_or(0));
    return value.has_value();
}

}  // namespace network::core::status

const common::reflection::EnumDesc&
common::reflection::EnumTraits<network::core::status::RequestStatusCode>::Desc() {
    return network::core::status::kDesc;
}
