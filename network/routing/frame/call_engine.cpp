#include "network/routing/frame/call_engine.h"

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "common/logging/logger.h"
#include "network/routing/frame/path_text.h"

namespace network::routing::engine {

using common::logging::Logger;
using core::routing::AccessTokenSource;
using core::transport::AnyEnvelope;
using core::transport::SendOutcome;
using core::transport::ServiceCommunication;
using core::transport::ServiceSend;

namespace {

// More ids than this are refused before anything is sent.
constexpr std::size_t kMaxIds = 300;

// The credential of one send.
struct Credential {
    std::optional<RequestStatus> failed;  // ends the call with this status
    std::optional<std::string> token;
    std::optional<std::string> tags;
};

AnyValue Fail(RequestStatus status) { return {std::move(status), nullptr}; }

void LogRpc(const CallDesc& desc, std::string_view text) { Logger::LogError("Rpc '{0}': {1}", desc.name, text); }

std::optional<RequestStatus> CheckPathArg(const CallDesc& desc, const PathArg& arg) {
    switch (arg.kind) {
        case PathArg::Kind::None: return std::nullopt;
        case PathArg::Kind::Id:
            if (arg.id) return std::nullopt;
            LogRpc(desc, "Request is null");
            return RequestStatus(RequestStatusCode::HttpBadRequest);
        case PathArg::Kind::Ids:
            if (!arg.ids) {
                LogRpc(desc, "Request list is null");
                return RequestStatus(RequestStatusCode::HttpBadRequest);
            }
            for (const auto& id : *arg.ids) {
                if (!id) {
                    LogRpc(desc, "Request element is null");
                    return RequestStatus(RequestStatusCode::HttpBadRequest);
                }
            }
            return std::nullopt;
    }
    return std::nullopt;
}

bool CheckRequest(const CallDesc& desc, const core::message::NetworkMessageContent* request, bool single) {
    if (!request) {
        LogRpc(desc, single ? "Request is null" : "Request element is null");
        return false;
    }
    if (std::string errors; !request->Validate(errors)) {
        LogRpc(desc, (single ? "Request is invalid: " : "Request element is invalid: ") + errors);
    }
    return true;
}

bool CheckResponse(const CallDesc& desc, const core::message::NetworkMessageContent* response, bool single) {
    if (!response) {
        LogRpc(desc, "Response element is null");
        return false;
    }
    if (std::string errors; !response->Validate(errors)) {
        LogRpc(desc, (single ? "Response is invalid: " : "Response element is invalid: ") + errors);
    }
    return true;
}

platform::async::Task<Credential> ObtainCredential(CallPtr call, const CallDesc& desc) {
    switch (desc.token) {
        case TokenKind::Bearer: {
            core::routing::TokenAndTags token = co_await call->Token();
            if (token.status.IsFail()) co_return Credential{std::move(token.status), std::nullopt, std::nullopt};
            co_return Credential{std::nullopt, std::move(token.token), std::move(token.abTags)};
        }
        case TokenKind::None:
            co_return Credential{std::nullopt, std::nullopt, AccessTokenSource::Bound()->GetConstantTags()};
        case TokenKind::Refresh: {
            const auto source = AccessTokenSource::Bound();
            std::optional<std::string> refresh = source->GetCachedRefreshToken();
            if (!refresh) co_return Credential{RequestStatus(RequestStatusCode::Unauthorized), std::nullopt, std::nullopt};
            co_return Credential{std::nullopt, std::move(refresh), source->GetConstantTags()};
        }
    }
    co_return Credential{};
}

common::diagnostics::StopwatchHierarchyHandleDisposable OpenTimingNode(const CallDesc& desc) {
    std::string name = "Send";
    name.append(desc.name);
    return common::diagnostics::StopwatchHierarchy::Current()->NewDisposable(name);
}

std::optional<RequestStatus> CheckIdLimit(const CallDesc& desc, const PathArg& arg) {
    if (arg.kind != PathArg::Kind::Ids || arg.ids->size() <= kMaxIds) return std::nullopt;
    LogRpc(desc, "Request too large: a maximum of 300 ids are allowed");
    return RequestStatus(RequestStatusCode::RequestTooLarge);
}

std::string BuildPath(const Call& call, const CallDesc& desc, const PathArg& arg, std::string_view options) {
    std::string path = call.route;
    path.append(desc.path);
    if (arg.kind == PathArg::Kind::Id) {
        path.append(EncodePathElement(*arg.id));
    } else if (arg.kind == PathArg::Kind::Ids) {
        bool first = true;
        for (const auto& id : *arg.ids) {
            if (!first) path.push_back(',');
            first = false;
            path.append(EncodePathElement(*id));
        }
    }
    path.append(options);
    return path;
}

core::transport::ServiceSend::Codes ExpectedCodes(const CallDesc& desc) {
    if (desc.expected.empty()) return std::nullopt;
    return std::vector<RequestStatusCode>(desc.expected.begin(), desc.expected.end());
}

RequestStatus Unusable(const RequestStatus& status) {
    return status.IsFail() ? status : RequestStatus(RequestStatusCode::BadResponse);
}

void LogUnusable(const Call& call, ServiceCommunication::SendResult result, const RequestStatus& status,
                 const std::string& envelopeText, std::string_view message) {
    Routing::LogErrorFor(call.name, result, status, envelopeText, message);
}

RequestStatus ReadStatusOnly(const Call& call, const core::transport::SendStatus& sent) {
    if (sent.result == ServiceCommunication::SendResult::RESPONSE_WITHOUT_CONTENT) return sent.status;
    Routing::LogErrorFor(call.name, sent.result, sent.status, std::nullopt, "Bad result");
    return Unusable(sent.status);
}

std::optional<RequestStatus> CheckBody(const CallDesc& desc, const AnyBody& body) {
    if (!body.list) {
        LogRpc(desc, "Request list is null");
        return RequestStatus(RequestStatusCode::HttpBadRequest);
    }
    // One pass: invalid elements before an absent one are logged too.
    for (std::size_t i = 0; i < body.ops->count(body.list.get()); ++i) {
        if (!CheckRequest(desc, body.ops->at(body.list.get(), i), body.single)) {
            return RequestStatus(RequestStatusCode::HttpBadRequest);
        }
    }
    return std::nullopt;
}

// The content of an answer with content, its elements checked. The routing's
// warning "Bad result" or "Bad content" when there is none.
AnyValue ReadAnswer(const Call& call, const CallDesc& desc, const ResponseOps& ops, SendOutcome<AnyEnvelope> outcome) {
    const auto text = [&] { return outcome.value ? ops.text(*outcome.value) : std::string(); };
    if (outcome.result != ServiceCommunication::SendResult::RESPONSE_WITH_CONTENT) {
        LogUnusable(call, outcome.result, outcome.status, text(), "Bad result");
        return Fail(Unusable(outcome.status));
    }
    std::shared_ptr<void> content;
    if (!outcome.value || !ops.content(*outcome.value, content)) {
        LogUnusable(call, outcome.result, outcome.status, text(), "Bad content");
        return Fail(Unusable(outcome.status));
    }
    // A single element is present; an absent one in an array fails the call.
    for (std::size_t i = 0; i < ops.count(content.get()); ++i) {
        if (!CheckResponse(desc, ops.at(content.get(), i), ops.single)) return Fail(RequestStatusCode::BadResponse);
    }
    return {std::move(outcome.status), std::move(content)};
}

}  // namespace

platform::async::Task<AnyValue> Send(CallPtr call, const CallDesc& desc, PathArg arg, AnyBody body,
                                     std::string options, const ResponseOps* response) {
    if (auto failed = body.ops ? CheckBody(desc, body) : CheckPathArg(desc, arg)) co_return Fail(std::move(*failed));
    Credential credential = co_await ObtainCredential(call, desc);
    if (credential.failed) co_return Fail(std::move(*credential.failed));
    const auto node = OpenTimingNode(desc);
    if (auto failed = CheckIdLimit(desc, arg)) co_return Fail(std::move(*failed));
    std::string path = BuildPath(*call, desc, arg, options);
    const auto& transport = call->Transport();
    std::shared_ptr<core::transport::HttpRequestMessage> request;
    if (body.ops) {
        request = ServiceSend::CreateRequestWithEnvelope(
            transport, std::string(desc.method), std::move(path), body.ops->envelope(std::move(body.list)),
            body.ops->holdsSecrets(), std::move(credential.token), Routing::AUTH_TYPE, std::move(credential.tags),
            desc.logRequestContent);
    } else {
        request = transport.CreateRequestWithoutBody(std::string(desc.method), std::move(path),
                                                     std::move(credential.token), Routing::AUTH_TYPE,
                                                     std::move(credential.tags));
    }
    if (!response) {
        const core::transport::SendStatus sent = co_await ServiceSend::SendWithoutResponseAsync(
            transport, std::move(request), true, ExpectedCodes(desc), desc.logResponseContent, std::nullopt);
        co_return AnyValue{ReadStatusOnly(*call, sent), nullptr};
    }
    SendOutcome<AnyEnvelope> outcome = co_await ServiceSend::SendWithEnvelopeAsync(
        transport, std::move(request), true, ExpectedCodes(desc), desc.logResponseContent,
        desc.validateResponseVersion, std::nullopt, response->reader);
    co_return ReadAnswer(*call, desc, *response, std::move(outcome));
}

}  // namespace network::routing::engine
