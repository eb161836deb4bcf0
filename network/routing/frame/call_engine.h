#pragma once
// The send procedure that every generated routing call runs: one template per
// argument shape (path or body) and result kind over a constant description
// of the call. The steps, in order: the argument check, the token, the timing
// node "Send" + the call's name, the id limit, the request, the exchange and
// the reading of the answer. Failures it detects itself are statuses with an
// ERROR line "Rpc '<name>': ..."; unusable answers are warnings through the
// routing's LogError texts. Nothing is caught: an exception of the token
// source, the transport or a validation fails the task after the timing node
// is closed.

#include <cstddef>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "common/reflection/type_info.h"
#include "network/core/message/network_message.h"
#include "network/core/message/network_message_content.h"
#include "network/core/requests/request.h"
#include "network/core/requests/request_many.h"
#include "network/core/routing/routing.h"
#include "network/core/status/request_status.h"
#include "network/core/status/request_status_code.h"
#include "network/core/transport/service_send.h"
#include "platform/async/task.h"

namespace network::routing {

using core::routing::Routing;
using core::status::RequestStatus;
using core::status::RequestStatusCode;

// Where a call's credential comes from: the routing's token source, none (the
// constant A/B tags only) or the cached refresh token (with the constant tags).
enum class TokenKind : std::uint8_t { Bearer, None, Refresh };

// What varies between the calls of all routings.
struct CallDesc {
    std::string_view name;    // "GetPlayer"
    std::string_view method;  // "GET"
    std::string_view path;    // appended to the route: "/getplayer/"
    TokenKind token = TokenKind::Bearer;
    std::span<const RequestStatusCode> expected{};  // anticipated failure codes; empty: none
    bool logRequestContent = true;
    bool logResponseContent = true;
    bool validateResponseVersion = true;
};

namespace engine {

template <class E>
using Array = common::reflection::Array<E>;
using IdArray = Array<std::optional<std::string>>;
using Call = Routing::Call;
using CallPtr = std::shared_ptr<const Call>;

// The argument of a call without body.
struct PathArg {
    enum class Kind : std::uint8_t { None, Id, Ids };
    Kind kind = Kind::None;
    IdArray ids;
    std::optional<std::string> id;

    static PathArg None() { return {}; }
    static PathArg Id(std::optional<std::string> id) { return {Kind::Id, nullptr, std::move(id)}; }
    static PathArg Ids(IdArray ids) { return {Kind::Ids, std::move(ids), std::nullopt}; }
};

// The argument of a call with body: the content array of the envelope, and
// whether the caller gave one request (its texts differ).
template <class T>
struct BodyArg {
    bool single = false;
    Array<std::shared_ptr<T>> list;

    static BodyArg Requests(Array<std::shared_ptr<T>> requests) { return {false, std::move(requests)}; }
    static BodyArg Request(std::shared_ptr<T> request) {
        return {true, std::make_shared<std::vector<std::shared_ptr<T>>>(1, std::move(request))};
    }
};

// A collection the list overloads take: any range of elements convertible to E.
template <class C, class E>
concept CollectionOf =
    std::ranges::input_range<const C> && std::constructible_from<E, std::ranges::range_reference_t<const C>>;

// A new array holding the elements of `source` as they are now (none for none).
template <class E, class C>
Array<E> CopyOf(const std::shared_ptr<C>& source) {
    if (!source) return nullptr;
    auto copy = std::make_shared<std::vector<E>>();
    for (const auto& element : *source) copy->push_back(E(element));
    return copy;
}

// A one-element array.
template <class E>
Array<E> OneOf(E element) {
    return std::make_shared<std::vector<E>>(1, std::move(element));
}

// The credential of one send.
struct Credential {
    std::optional<RequestStatus> failed;  // ends the call with this status
    std::optional<std::string> token;
    std::optional<std::string> tags;
};

// Non-template steps (call_engine.cpp).
// ERROR "Rpc '<name>': <text>".
void LogRpc(const CallDesc& desc, std::string_view text);
std::optional<RequestStatus> CheckPathArg(const CallDesc& desc, const PathArg& arg);
// False for an absent element (logged); an invalid one is logged.
bool CheckRequest(const CallDesc& desc, const core::message::NetworkMessageContent* request, bool single);
// Bearer: the routing's token source; None: the constant tags; Refresh: the
// cached refresh token (401 without one) and the constant tags.
platform::async::Task<Credential> ObtainCredential(CallPtr call, const CallDesc& desc);
common::diagnostics::StopwatchHierarchyHandleDisposable OpenTimingNode(const CallDesc& desc);
// 413 (logged) for more than 300 ids.
std::optional<RequestStatus> CheckIdLimit(const CallDesc& desc, const PathArg& arg);
std::string BuildPath(const Call& call, const CallDesc& desc, const PathArg& arg, std::string_view options);
core::transport::ServiceSend::Codes ExpectedCodes(const CallDesc& desc);
// The transport's failure status, else 705.
RequestStatus Unusable(const RequestStatus& status);
RequestStatus ReadStatusOnly(const Call& call, const core::transport::SendStatus& sent);
void LogUnusable(const Call& call, core::transport::ServiceCommunication::SendResult result,
                 const RequestStatus& status, const std::string& envelopeText, std::string_view message);
// False (logged) for an absent element; an invalid one is logged.
bool CheckResponse(const CallDesc& desc, const core::message::NetworkMessageContent* response, bool single);

template <class R>
std::string EnvelopeText(const core::transport::ServiceSend::Envelope<R>& envelope) {
    return envelope ? envelope->ToString() : std::string();
}

// The content of an answer with content: the array, or the only present
// element (by the type of `content`). False, with the routing's warning
// "Bad result" or "Bad content", when there is none.
template <class R, class C>
bool ReadContent(const Call& call,
                 const core::transport::SendOutcome<core::transport::ServiceSend::Envelope<R>>& outcome, C& content) {
    if (outcome.result != core::transport::ServiceCommunication::SendResult::RESPONSE_WITH_CONTENT) {
        LogUnusable(call, outcome.result, outcome.status, EnvelopeText<R>(outcome.value), "Bad result");
        return false;
    }
    if (!outcome.value || !outcome.value->TryGetContent(content)) {
        LogUnusable(call, outcome.result, outcome.status, EnvelopeText<R>(outcome.value), "Bad content");
        return false;
    }
    return true;
}

// The result kinds.
struct StatusOnly {
    using Value = RequestStatus;
    using Request = core::requests::Request<>;
    static constexpr bool kStatusOnly = true;
    static Value Fail(RequestStatus status) { return status; }
};

template <class R>
struct One {
    using Response = R;
    using Value = std::pair<RequestStatus, std::shared_ptr<R>>;
    using Request = core::requests::Request<std::shared_ptr<R>>;
    static constexpr bool kStatusOnly = false;
    static Value Fail(RequestStatus status) { return {std::move(status), nullptr}; }

    static Value Read(const Call& call, const CallDesc& desc,
                      core::transport::SendOutcome<core::transport::ServiceSend::Envelope<R>> outcome) {
        std::shared_ptr<R> element;
        if (!ReadContent(call, outcome, element)) return Fail(Unusable(outcome.status));
        CheckResponse(desc, element.get(), true);
        return {std::move(outcome.status), std::move(element)};
    }
};

template <class R>
struct Many {
    using Response = R;
    using Value = std::pair<RequestStatus, Array<std::shared_ptr<R>>>;
    using Request = core::requests::RequestMany<std::shared_ptr<R>>;
    static constexpr bool kStatusOnly = false;
    static Value Fail(RequestStatus status) { return {std::move(status), nullptr}; }

    static Value Read(const Call& call, const CallDesc& desc,
                      core::transport::SendOutcome<core::transport::ServiceSend::Envelope<R>> outcome) {
        Array<std::shared_ptr<R>> content;
        if (!ReadContent(call, outcome, content)) return Fail(Unusable(outcome.status));
        for (const auto& element : *content) {
            if (!CheckResponse(desc, element.get(), false)) return Fail(RequestStatusCode::BadResponse);
        }
        return {std::move(outcome.status), std::move(content)};
    }
};

// A call without body (ids, id or no argument).
template <class Result>
platform::async::Task<typename Result::Value> SendPath(CallPtr call, const CallDesc& desc, PathArg arg,
                                                       std::string options) {
    using core::transport::ServiceSend;
    if (auto failed = CheckPathArg(desc, arg)) co_return Result::Fail(std::move(*failed));
    Credential credential = co_await ObtainCredential(call, desc);
    if (credential.failed) co_return Result::Fail(std::move(*credential.failed));
    const auto node = OpenTimingNode(desc);
    if (auto failed = CheckIdLimit(desc, arg)) co_return Result::Fail(std::move(*failed));
    std::string path = BuildPath(*call, desc, arg, options);
    const auto& transport = call->Transport();
    if constexpr (Result::kStatusOnly) {
        const core::transport::SendStatus sent = co_await ServiceSend::SendSimpleWithoutResponseAsync(
            transport, std::string(desc.method), std::move(path), std::move(credential.token), true,
            ExpectedCodes(desc), desc.logResponseContent, Routing::AUTH_TYPE, std::move(credential.tags));
        co_return ReadStatusOnly(*call, sent);
    } else {
        auto outcome = co_await ServiceSend::SendSimpleWithResponseAsync<typename Result::Response>(
            transport, std::string(desc.method), std::move(path), std::move(credential.token), true,
            ExpectedCodes(desc), desc.logResponseContent, desc.validateResponseVersion, Routing::AUTH_TYPE,
            std::move(credential.tags));
        co_return Result::Read(*call, desc, std::move(outcome));
    }
}

// A call with the requests in an envelope.
template <class Result, class T>
platform::async::Task<typename Result::Value> SendBody(CallPtr call, const CallDesc& desc, BodyArg<T> arg,
                                                       std::string options) {
    using core::transport::ServiceSend;
    if (!arg.list) {
        LogRpc(desc, "Request list is null");
        co_return Result::Fail(RequestStatusCode::HttpBadRequest);
    }
    // One pass: invalid elements before an absent one are logged too.
    for (const auto& request : *arg.list) {
        if (!CheckRequest(desc, request.get(), arg.single)) co_return Result::Fail(RequestStatusCode::HttpBadRequest);
    }
    Credential credential = co_await ObtainCredential(call, desc);
    if (credential.failed) co_return Result::Fail(std::move(*credential.failed));
    const auto node = OpenTimingNode(desc);
    std::string path = BuildPath(*call, desc, PathArg::None(), options);
    const auto body = std::make_shared<core::message::NetworkMessage<T>>(std::move(arg.list));
    const auto& transport = call->Transport();
    if constexpr (Result::kStatusOnly) {
        const core::transport::SendStatus sent = co_await ServiceSend::SendRequestWithoutResponseAsync<T>(
            transport, std::string(desc.method), std::move(path), body, std::move(credential.token), true,
            ExpectedCodes(desc), desc.logRequestContent, desc.logResponseContent, Routing::AUTH_TYPE,
            std::move(credential.tags));
        co_return ReadStatusOnly(*call, sent);
    } else {
        auto outcome = co_await ServiceSend::SendRequestWithResponseAsync<T, typename Result::Response>(
            transport, std::string(desc.method), std::move(path), body, std::move(credential.token), true,
            ExpectedCodes(desc), desc.logRequestContent, desc.logResponseContent, desc.validateResponseVersion,
            Routing::AUTH_TYPE, std::move(credential.tags));
        co_return Result::Read(*call, desc, std::move(outcome));
    }
}

// The deferred request of a call: `send` runs when the request is sent.
template <class Result, class F>
std::shared_ptr<typename Result::Request> Defer(F send) {
    return std::make_shared<typename Result::Request>(std::move(send));
}

}  // namespace engine
}  // namespace network::routing
