#pragma once
// The send procedure that every generated routing call runs, compiled once
// (call_engine.cpp) over a constant description of the call, its argument
// (path or body) and the typed parts it needs, reached through plain
// functions; a call instantiates only the thin typed wrappers below. The
// steps, in order: the argument check, the token, the timing node "Send" +
// the call's name, the id limit, the request, the exchange and the reading of
// the answer. Failures it detects itself are statuses with an ERROR line
// "Rpc '<name>': ..."; unusable answers are warnings through the routing's
// LogError texts. Nothing is caught: an exception of the token source, the
// transport or a validation fails the task after the timing node is closed.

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
using core::message::NetworkMessageBase;
using core::message::NetworkMessageContent;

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

// The typed parts of a body: the requests, an array of one message class.
struct BodyOps {
    std::size_t (*count)(const void* list);
    const NetworkMessageContent* (*at)(const void* list, std::size_t i);
    // The envelope of the whole array, made when the request is built.
    std::shared_ptr<const NetworkMessageBase> (*envelope)(std::shared_ptr<void> list);
    bool (*holdsSecrets)();
};

// A body without its type; none (no ops) for a call without body.
struct AnyBody {
    bool single = false;
    std::shared_ptr<void> list;
    const BodyOps* ops = nullptr;
};

template <class T>
struct BodyOf {
    using List = std::vector<std::shared_ptr<T>>;
    static std::size_t Count(const void* list) { return static_cast<const List*>(list)->size(); }
    static const NetworkMessageContent* At(const void* list, std::size_t i) {
        return (*static_cast<const List*>(list))[i].get();
    }
    static std::shared_ptr<const NetworkMessageBase> Envelope(std::shared_ptr<void> list) {
        return std::make_shared<core::message::NetworkMessage<T>>(std::static_pointer_cast<List>(std::move(list)));
    }
    static constexpr BodyOps kOps{&Count, &At, &Envelope, &core::transport::ServiceSend::HoldsSecrets<T>};
};

// The typed parts of an answer with content: its envelope's reader and text,
// and its content (the only element, or the array) with the elements to check.
struct ResponseOps {
    bool single;
    core::transport::EnvelopeReader reader;
    std::string (*text)(const NetworkMessageBase& envelope);
    // False, leaving `content` none, when the envelope has no such content.
    bool (*content)(const NetworkMessageBase& envelope, std::shared_ptr<void>& content);
    std::size_t (*count)(const void* content);
    const NetworkMessageContent* (*at)(const void* content, std::size_t i);
};

// What a send gives before it is typed: the status and the content (none for
// a status-only call and for a failure).
struct AnyValue {
    RequestStatus status;
    std::shared_ptr<void> content;
};

// The procedure; `response` is none for a status-only call.
platform::async::Task<AnyValue> Send(CallPtr call, const CallDesc& desc, PathArg arg, AnyBody body,
                                     std::string options, const ResponseOps* response);

// The result kinds.
struct StatusOnly {
    using Value = RequestStatus;
    using Request = core::requests::Request<>;
    static constexpr const ResponseOps* kResponse = nullptr;
    static Value From(AnyValue sent) { return std::move(sent.status); }
};

template <class R>
struct One {
    using Response = R;
    using Value = std::pair<RequestStatus, std::shared_ptr<R>>;
    using Request = core::requests::Request<std::shared_ptr<R>>;
    using Envelope = core::message::NetworkMessage<R>;
    static Value From(AnyValue sent) {
        return {std::move(sent.status), std::static_pointer_cast<R>(std::move(sent.content))};
    }

    static std::string Text(const NetworkMessageBase& envelope) { return static_cast<const Envelope&>(envelope).ToString(); }
    static bool Content(const NetworkMessageBase& envelope, std::shared_ptr<void>& content) {
        std::shared_ptr<R> element;
        const bool found = static_cast<const Envelope&>(envelope).TryGetContent(element);
        content = std::move(element);
        return found;
    }
    static std::size_t Count(const void*) { return 1; }
    static const NetworkMessageContent* At(const void* content, std::size_t) { return static_cast<const R*>(content); }
    static constexpr ResponseOps kOps{true, core::transport::ServiceSend::ReaderOf<R>(), &Text, &Content, &Count, &At};
    static constexpr const ResponseOps* kResponse = &kOps;
};

template <class R>
struct Many {
    using Response = R;
    using Value = std::pair<RequestStatus, Array<std::shared_ptr<R>>>;
    using Request = core::requests::RequestMany<std::shared_ptr<R>>;
    using Envelope = core::message::NetworkMessage<R>;
    using List = std::vector<std::shared_ptr<R>>;
    static Value From(AnyValue sent) {
        return {std::move(sent.status), std::static_pointer_cast<List>(std::move(sent.content))};
    }

    static bool Content(const NetworkMessageBase& envelope, std::shared_ptr<void>& content) {
        Array<std::shared_ptr<R>> list;
        const bool found = static_cast<const Envelope&>(envelope).TryGetContent(list);
        content = std::move(list);
        return found;
    }
    static std::size_t Count(const void* content) { return static_cast<const List*>(content)->size(); }
    static const NetworkMessageContent* At(const void* content, std::size_t i) {
        return (*static_cast<const List*>(content))[i].get();
    }
    static constexpr ResponseOps kOps{false, core::transport::ServiceSend::ReaderOf<R>(), &One<R>::Text, &Content,
                                      &Count, &At};
    static constexpr const ResponseOps* kResponse = &kOps;
};

// A call without body (ids, id or no argument).
template <class Result>
platform::async::Task<typename Result::Value> SendPath(CallPtr call, const CallDesc& desc, PathArg arg,
                                                       std::string options) {
    return platform::async::Then<typename Result::Value>(
        Send(std::move(call), desc, std::move(arg), AnyBody{}, std::move(options), Result::kResponse), &Result::From);
}

// A call with the requests in an envelope.
template <class Result, class T>
platform::async::Task<typename Result::Value> SendBody(CallPtr call, const CallDesc& desc, BodyArg<T> arg,
                                                       std::string options) {
    AnyBody body{arg.single, std::move(arg.list), &BodyOf<T>::kOps};
    return platform::async::Then<typename Result::Value>(
        Send(std::move(call), desc, PathArg::None(), std::move(body), std::move(options), Result::kResponse),
        &Result::From);
}

// The deferred request of a call: `send` runs when the request is sent.
template <class Result, class F>
std::shared_ptr<typename Result::Request> Defer(F send) {
    return std::make_shared<typename Result::Request>(std::move(send));
}

}  // namespace engine
}  // namespace network::routing
