#include "network/core/routing/routing.h"

#include <functional>
#include <utility>

#include "common/logging/logger.h"
#include "common/reflection/enum_desc.h"
#include "network/core/transport/service_send.h"
#include "platform/errors/errors.h"
#include "platform/text/case.h"
#include "platform/text/format.h"

namespace network::core::routing {

using common::logging::Logger;
using platform::async::Task;
using status::RequestStatus;
using status::RequestStatusCode;
using transport::ServiceSend;

const transport::ServiceCommunication& Routing::Call::Transport() const {
    if (!communication) {
        throw platform::errors::InvalidOperationError("The " + name + " routing has no communication");
    }
    return *communication;
}

void Routing::Call::RequireEvents() const {
    if (!hasEvents) {
        throw platform::errors::InvalidOperationError("The " + name + " service does not use event handling");
    }
}

Task<TokenAndTags> Routing::Call::Token() const {
    if (!tokenSource) throw platform::errors::InvalidOperationError("The routing has no token source");
    return tokenSource();
}

namespace {

using EventListResponse = Routing::EventListResponse;
using EventResult = Routing::EventResponses::Result;
using EventOutcome = transport::SendOutcome<ServiceSend::Envelope<EventListResponse>>;

// An answer that cannot be used: 705, unless the exchange already failed,
// whose status says more.
RequestStatus Unusable(const RequestStatus& status) {
    return status.IsFail() ? status : RequestStatus(RequestStatusCode::BadResponse);
}

bool IsDefaultPort(std::string_view scheme, std::string_view port) {
    if (scheme == "http" || scheme == "ws") return port == "80";
    if (scheme == "https" || scheme == "wss") return port == "443";
    return false;
}

// The form in which equal addresses agree: scheme and host in lower case, no
// user information, no default port, "/" for an empty path, no fragment.
std::string CanonicalAddress(std::string_view uri) {
    const std::size_t colon = uri.find(':');
    const std::string scheme = platform::text::ToLowerInvariant(uri.substr(0, colon));
    std::string_view rest = colon == std::string_view::npos ? std::string_view() : uri.substr(colon + 1);
    rest = rest.substr(0, rest.find('#'));
    if (!rest.starts_with("//")) return scheme + ":" + std::string(rest);
    rest.remove_prefix(2);
    const std::size_t authorityEnd = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view pathAndQuery = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    const std::size_t bracket = authority.rfind(']');
    std::size_t portColon = authority.rfind(':');
    if (bracket != std::string_view::npos && portColon != std::string_view::npos && portColon < bracket) {
        portColon = std::string_view::npos;
    }
    const std::string_view host = authority.substr(0, portColon);
    const std::string_view port =
        portColon == std::string_view::npos ? std::string_view() : authority.substr(portColon + 1);
    std::string canonical = scheme + "://" + platform::text::ToLowerInvariant(host);
    if (!port.empty() && !IsDefaultPort(scheme, port)) canonical.append(":").append(port);
    if (pathAndQuery.empty() || pathAndQuery.front() == '?') canonical.push_back('/');
    canonical.append(pathAndQuery);
    return canonical;
}

void LogUnusable(std::string_view name, Routing::SendResult result, const RequestStatus& code,
                 const std::optional<std::string>& responseText, std::string_view message) {
    const std::string resultName = transport::SendResultName(result);
    if (responseText) {
        Logger::LogWarning(
            "Error while communicating with the '{0}' service (Request result {1}, Status code {2}, Response {3}):\n{4}",
            name, resultName, status::RequestStatusCodeExtensions::Name(code.Code()), *responseText, message);
    } else {
        Logger::LogWarning("Error while communicating with the '{0}' service (Request result {1}, Status code {2}):\n{3}",
                           name, resultName, status::RequestStatusCodeExtensions::Name(code.Code()), message);
    }
}

Task<TokenAndTags> BoundAccessToken() {
    // The binding is looked up when a call asks, so routings made before the
    // cache binds its source still reach it.
    std::shared_ptr<IAccessTokenSource> source = AccessTokenSource::Bound();
    co_return co_await source->GetAccessTokenAndTagsAsync();
}

Task<TokenAndTags> FixedAccessToken(std::string token) {
    std::shared_ptr<IAccessTokenSource> source = AccessTokenSource::Bound();
    auto [status, tags] = co_await source->GetAnswerAbTagsAsync();
    co_return TokenAndTags{std::move(status), std::move(token), std::move(tags)};
}

}  // namespace

namespace {

// The outcome of both event calls.
EventResult ReadEvents(std::string_view name, std::string_view rpc, EventOutcome outcome) {
    const auto responseText = [&] { return outcome.value ? outcome.value->ToString() : std::string(); };
    if (outcome.result != Routing::SendResult::RESPONSE_WITH_CONTENT) {
        LogUnusable(name, outcome.result, outcome.status, responseText(), "Bad result");
        return {Unusable(outcome.status), nullptr};
    }
    message::NetworkMessage<EventListResponse>::ContentArray content;
    if (!outcome.value || !outcome.value->TryGetContent(content)) {
        LogUnusable(name, outcome.result, outcome.status, responseText(), "Bad content");
        return {RequestStatusCode::BadResponse, nullptr};
    }
    for (const auto& element : *content) {
        if (!element) {
            Logger::LogError("Rpc '{0}': Response element is null", rpc);
            return {RequestStatusCode::BadResponse, nullptr};
        }
        std::string errors;
        if (!element->Validate(errors)) Logger::LogError("Rpc '{0}': Response element is invalid: {1}", rpc, errors);
    }
    return {outcome.status, std::move(content)};
}

}  // namespace

void Routing::LogErrorFor(std::string_view name, SendResult result, const RequestStatus& code,
                          const std::optional<std::string>& responseText, std::string_view message) {
    LogUnusable(name, result, code, responseText, message);
}

Routing::TokenSource Routing::DefaultTokenSource() { return [] { return BoundAccessToken(); }; }

Routing::TokenSource Routing::FixedTokenSource(std::string fixedToken) {
    return [token = std::move(fixedToken)] { return FixedAccessToken(token); };
}

Routing::Routing() : tokenSource_(DefaultTokenSource()) {}
Routing::Routing(TokenSource tokenSource) : tokenSource_(std::move(tokenSource)) {}
Routing::Routing(std::shared_ptr<const transport::ServiceCommunication> communication)
    : communication_(std::move(communication)), tokenSource_(DefaultTokenSource()) {}
Routing::Routing(std::shared_ptr<const transport::ServiceCommunication> communication, TokenSource tokenSource)
    : communication_(std::move(communication)), tokenSource_(std::move(tokenSource)) {}
Routing::Routing(std::shared_ptr<const transport::ServiceCommunication> communication, std::string fixedToken)
    : communication_(std::move(communication)), tokenSource_(FixedTokenSource(std::move(fixedToken))) {}

bool Routing::Equals(const Routing* other) const noexcept {
    if (other == nullptr || !communication_ || !other->communication_) return false;
    try {
        return CanonicalAddress(communication_->CurrentHost()) == CanonicalAddress(other->communication_->CurrentHost());
    } catch (...) {
        return false;  // out of memory only
    }
}

std::size_t Routing::GetHashCode() const noexcept {
    if (!communication_) return 0;
    try {
        return std::hash<std::string>{}(CanonicalAddress(communication_->CurrentHost()));
    } catch (...) {
        return 0;
    }
}

std::shared_ptr<const Routing::Call> Routing::MakeCall() const {
    return std::make_shared<const Call>(
        Call{communication_, tokenSource_, std::string(Name()), std::string(Route()), HasEvents()});
}

std::shared_ptr<requests::Request<>> Routing::ResetService() const {
    struct Send {
        static Task<RequestStatus> Run(std::shared_ptr<const Call> call) {
            const transport::ServiceCommunication& transport = call->Transport();
            TokenAndTags token = co_await call->Token();
            if (token.status.IsFail()) co_return token.status;
            const auto [result, status] = co_await ServiceSend::SendSimpleWithoutResponseAsync(
                transport, "POST", call->route + "/resetservice", std::move(token.token), false, std::nullopt,
                true, AUTH_TYPE, std::nullopt);
            if (result == SendResult::RESPONSE_WITHOUT_CONTENT) co_return status;
            LogErrorFor(call->name, result, status, std::nullopt, "Bad result");
            co_return Unusable(status);
        }
    };
    return std::make_shared<requests::Request<>>([call = MakeCall()] { return Send::Run(call); });
}

std::shared_ptr<Routing::EventResponses> Routing::CollectEvents() const {
    struct Send {
        static Task<EventResult> Run(std::shared_ptr<const Call> call) {
            call->RequireEvents();
            const transport::ServiceCommunication& transport = call->Transport();
            TokenAndTags token = co_await call->Token();
            if (token.status.IsFail()) co_return EventResult{token.status, nullptr};
            EventOutcome outcome = co_await ServiceSend::SendSimpleWithResponseAsync<EventListResponse>(
                transport, "POST", call->route + "/event/collect", std::move(token.token), false, std::nullopt, true,
                true, AUTH_TYPE, std::nullopt);
            co_return ReadEvents(call->name, "CollectEvents", std::move(outcome));
        }
    };
    return std::make_shared<EventResponses>([call = MakeCall()] { return Send::Run(call); });
}

std::shared_ptr<Routing::EventResponses> Routing::TriggerEvents(std::shared_ptr<EventListRequest> request) const {
    struct Send {
        static Task<EventResult> Run(std::shared_ptr<const Call> call, std::shared_ptr<EventListRequest> request) {
            call->RequireEvents();
            const transport::ServiceCommunication& transport = call->Transport();
            if (!request) {
                Logger::LogError("Rpc 'TriggerEvents': Request is null");
                co_return EventResult{RequestStatusCode::HttpBadRequest, nullptr};
            }
            if (std::string errors; !request->Validate(errors)) {
                Logger::LogError("Rpc 'TriggerEvents': Request is invalid: {0}", errors);
            }
            TokenAndTags token = co_await call->Token();
            if (token.status.IsFail()) co_return EventResult{token.status, nullptr};
            const auto body = std::make_shared<message::NetworkMessage<EventListRequest>>(std::move(request));
            EventOutcome outcome =
                co_await ServiceSend::SendRequestWithResponseAsync<EventListRequest, EventListResponse>(
                    transport, "POST", call->route + "/event/trigger", body, std::move(token.token), true,
                    std::nullopt, true, true, true, AUTH_TYPE, std::nullopt);
            co_return ReadEvents(call->name, "TriggerEvents", std::move(outcome));
        }
    };
    return std::make_shared<EventResponses>(
        [call = MakeCall(), request = std::move(request)] { return Send::Run(call, request); });
}

}  // namespace network::core::routing
