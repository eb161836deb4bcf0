#include "network/core/location/location_services.h"

#include <cstdlib>
#include <exception>
#include <mutex>
#include <utility>

#include "common/json/serializer.h"
#include "common/logging/logger.h"
#include "network/core/transport/service_communication.h"
#include "network/core/transport/service_send.h"
#include "platform/async/cancellation.h"
#include "platform/text/white_space.h"
#include "platform/time/time_span.h"

namespace network::core::location {
namespace {

using network::core::requests::Request;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::core::transport::HttpRequestMessage;
using network::core::transport::JsonContent;
using network::core::transport::ServiceCommunication;
using network::core::transport::ServiceSend;
using platform::async::CancellationTokenSource;
using platform::async::Task;
using platform::time::TimeSpan;

using AddressResult = std::pair<RequestStatus, std::optional<std::string>>;
using GeoResult = std::pair<RequestStatus, std::shared_ptr<LocationServices::GeoInfoResponse>>;

constexpr TimeSpan kPublicIpTimeout{3000 * TimeSpan::kTicksPerMillisecond};
constexpr TimeSpan kGeoTimeout{5000 * TimeSpan::kTicksPerMillisecond};

std::optional<std::string> Variable(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

// "https://<host>:443/", or with the port the host names.
std::string BaseAddress(std::string_view setting, std::string_view fallback) {
    const std::optional<std::string> configured = Variable(setting);
    const std::string_view trimmed = configured ? platform::text::TrimAsciiWhiteSpace(*configured) : std::string_view();
    const std::string host(trimmed.empty() ? fallback : trimmed);
    const std::size_t colon = host.rfind(':');
    const bool hasPort = colon != std::string::npos && host.find(']', colon) == std::string::npos;
    return "https://" + host + (hasPort ? "" : ":443") + "/";
}

struct State {
    ServiceCommunication ipify{BaseAddress(LocationServices::HOST_SETTING, "api.ipify.org")};
    ServiceCommunication ipifyGeo{BaseAddress(LocationServices::GEO_HOST_SETTING, "geo.ipify.org")};
    std::mutex keyLock;
    std::optional<std::string> key;

    State() {
        if (const auto variable = Variable(LocationServices::API_KEY_VARIABLE)) {
            if (const std::string_view trimmed = platform::text::TrimAsciiWhiteSpace(*variable); !trimmed.empty()) key = std::string(trimmed);
        }
    }
};

// Made on first use and never destroyed, like the other process-wide
// objects: lookups on other threads may still run while the process exits.
State& TheState() {
    static State* const state = new State();
    return *state;
}

Task<AddressResult> LookUpPublicIpAddress();
Task<GeoResult> LookUpGeoInfo(std::optional<std::string> ipAddress);

// No error leaves a lookup: one from the exchange or from reading the answer
// (a malformed geo answer) is logged and reported as an unusable answer.
template <class Result>
Result Unusable(std::exception_ptr error) {
    common::logging::Logger::LogException(error, "location lookup");
    return Result{RequestStatusCode::BadResponse, {}};
}

Task<AddressResult> SendGetPublicIpAddressAsync() {
    try {
        co_return co_await LookUpPublicIpAddress();
    } catch (...) {
        co_return Unusable<AddressResult>(std::current_exception());
    }
}

Task<GeoResult> SendGetGeoInfoAsync(std::optional<std::string> ipAddress) {
    try {
        co_return co_await LookUpGeoInfo(std::move(ipAddress));
    } catch (...) {
        co_return Unusable<GeoResult>(std::current_exception());
    }
}

Task<AddressResult> LookUpPublicIpAddress() {
    State& state = TheState();
    auto request = std::make_shared<HttpRequestMessage>("GET", std::string());
    auto outcome = co_await ServiceSend::SendCustomWithTextResponseAsync(
        state.ipify, std::move(request), true, std::nullopt, true, CancellationTokenSource(kPublicIpTimeout));
    if (outcome.status.IsFail()) co_return AddressResult{outcome.status, std::nullopt};
    // A blank answer names no address either.
    const std::string_view address = outcome.value ? platform::text::TrimAsciiWhiteSpace(*outcome.value) : std::string_view();
    if (outcome.result != ServiceCommunication::SendResult::RESPONSE_WITH_CONTENT || address.empty()) {
        co_return AddressResult{RequestStatusCode::BadResponse, std::nullopt};
    }
    co_return AddressResult{outcome.status, std::string(address)};
}

Task<GeoResult> LookUpGeoInfo(std::optional<std::string> ipAddress) {
    if (!ipAddress || ipAddress->empty()) co_return GeoResult{RequestStatusCode::HttpBadRequest, nullptr};
    const std::optional<std::string> key = LocationServices::IpifyGeoApiKey();
    if (!key || key->empty()) {
        common::logging::Logger::LogWarning("Cannot send a geo info request without first setting LocationServices.IpifyGeoApiKey");
        co_return GeoResult{RequestStatusCode::HttpUnauthorized, nullptr};
    }
    auto request = std::make_shared<HttpRequestMessage>("GET", std::string("api/v1"));
    std::string body = "{\"apiKey\":\"";
    common::json::Serializer::EncodeJSONString(*key, body);
    body += "\",\"ipAddress\":\"";
    common::json::Serializer::EncodeJSONString(*ipAddress, body);
    body += "\"}";
    JsonContent{std::move(body)}.AttachTo(*request);
    auto outcome = co_await ServiceSend::SendCustomWithResponseAsync<LocationServices::GeoInfoResponse>(
        TheState().ipifyGeo, std::move(request), true, std::nullopt, true, CancellationTokenSource(kGeoTimeout));
    if (outcome.status.IsFail()) co_return GeoResult{outcome.status, nullptr};
    if (outcome.result == ServiceCommunication::SendResult::RESPONSE_WITH_CONTENT && outcome.value &&
        outcome.value->Location) {
        co_return GeoResult{outcome.status, std::move(outcome.value)};
    }
    co_return GeoResult{RequestStatusCode::BadResponse, nullptr};
}

}  // namespace

std::shared_ptr<Request<std::optional<std::string>>> LocationServices::GetPublicIpAddress() {
    TheState();
    return std::make_shared<Request<std::optional<std::string>>>([] { return SendGetPublicIpAddressAsync(); });
}

std::shared_ptr<Request<std::shared_ptr<LocationServices::GeoInfoResponse>>> LocationServices::GetGeoInfo(
    std::optional<std::string> ipAddress) {
    TheState();
    return std::make_shared<Request<std::shared_ptr<GeoInfoResponse>>>(
        [ipAddress = std::move(ipAddress)] { return SendGetGeoInfoAsync(ipAddress); });
}

std::optional<std::string> LocationServices::IpifyGeoApiKey() {
    State& state = TheState();
    std::lock_guard guard(state.keyLock);
    return state.key;
}

void LocationServices::SetIpifyGeoApiKey(std::optional<std::string> key) {
    State& state = TheState();
    std::lock_guard guard(state.keyLock);
    state.key = std::move(key);
}

}  // namespace network::core::location
