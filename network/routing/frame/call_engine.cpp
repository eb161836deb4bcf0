#include "network/routing/frame/call_engine.h"

#include "common/logging/logger.h"
#include "network/routing/frame/path_text.h"

namespace network::routing::engine {

using common::logging::Logger;
using core::routing::AccessTokenSource;
using core::transport::ServiceCommunication;

namespace {

// More ids than this are refused before anything is sent.
constexpr std::size_t kMaxIds = 300;

}  // namespace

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

}  // namespace network::routing::engine
