#include "tools/local_service/calls/dispatcher.h"

#include <charconv>
#include <exception>
#include <optional>
#include <utility>

#include "network/core/message/network_response.h"
#include "network/core/routing/routing.h"
#include "network/core/status/request_status.h"
#include "platform/time/clock.h"
#include "tools/local_service/push/push_outbox.h"
#include "tools/local_service/calls/generic_rules.h"
#include "tools/local_service/world/json_check.h"
#include "tools/local_service/world/records.h"

namespace tools::local_service::calls {
namespace {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCodeExtensions;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// `text` with its %XX escapes decoded; none for a "%" not followed by two hexadecimal digits.
std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size() || HexValue(text[i + 1]) < 0 || HexValue(text[i + 2]) < 0) return std::nullopt;
        out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
        i += 2;
    }
    return out;
}

// Why a request cannot be served: its status and the log line's reason.
struct Refusal {
    RequestStatusCode code;
    std::string reason;
};

std::optional<Refusal> ReadIds(const ServedCall& call, std::string_view rest, std::vector<std::string>& ids) {
    if (call.argument == ArgumentKind::Id) {
        std::optional<std::string> id = PercentDecode(rest);
        if (!id) return Refusal{RequestStatusCode::HttpBadRequest, "the id is not percent-encoded"};
        if (id->empty()) return Refusal{RequestStatusCode::HttpBadRequest, "an empty id"};
        ids.push_back(std::move(*id));
        return std::nullopt;
    }
    // An empty list is sent as the bare path.
    if (rest.empty()) return std::nullopt;
    std::size_t count = 1;
    for (char c : rest) count += c == ',' ? 1 : 0;
    if (count > Dispatcher::MAX_IDS) {
        return Refusal{RequestStatusCode::RequestTooLarge, std::to_string(count) + " ids, more than 300"};
    }
    for (std::size_t start = 0;;) {
        const std::size_t comma = rest.find(',', start);
        std::optional<std::string> id = PercentDecode(rest.substr(start, comma - start));
        if (!id) return Refusal{RequestStatusCode::HttpBadRequest, "an id is not percent-encoded"};
        if (id->empty()) return Refusal{RequestStatusCode::HttpBadRequest, "an empty id"};
        ids.push_back(std::move(*id));
        if (comma == std::string_view::npos) return std::nullopt;
        start = comma + 1;
    }
}

std::optional<Refusal> ReadOptions(const ServedCall& call, std::string_view query, CallOptions& options) {
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        const std::size_t eq = pair.find('=');
        const std::string_view key = pair.substr(0, eq);
        const std::optional<std::string> value =
            PercentDecode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
        if (!value) return Refusal{RequestStatusCode::HttpBadRequest, "the option " + std::string(key) + " is not percent-encoded"};
        for (const OptionDesc& option : call.options) {
            if (option.key != key) continue;
            switch (option.type) {
                case OptionType::Flag: options.SetFlag(key, *value == "true"); break;
                case OptionType::Integer: {
                    std::int32_t number = 0;
                    const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), number);
                    if (error != std::errc() || end != value->data() + value->size()) {
                        return Refusal{RequestStatusCode::HttpBadRequest, "the option " + std::string(key) + " is no number"};
                    }
                    options.SetInteger(key, number);
                    break;
                }
                case OptionType::Text: options.SetText(key, *value); break;
            }
        }
    }
    return std::nullopt;
}

std::optional<Refusal> ReadBody(const ServedCall& call, const std::string& body, std::vector<world::RecordPtr>& requests) {
    if (auto problem = world::JsonProblem(body)) return Refusal{RequestStatusCode::HttpBadRequest, "the body is no JSON: " + *problem};
    std::optional<world::AnyEnvelope> envelope;
    try {
        envelope = call.request->read(body);
    } catch (const std::exception&) {
        return Refusal{RequestStatusCode::HttpBadRequest, "the body is no envelope of " + std::string(call.request->Name())};
    }
    if (!envelope || !envelope->hasContent) {
        return Refusal{RequestStatusCode::HttpBadRequest, "the body is no envelope of " + std::string(call.request->Name())};
    }
    if (!envelope->validVersion) {
        return Refusal{RequestStatusCode::WrongVersion,
                       "the body is of protocol version " + envelope->version.value_or(std::string())};
    }
    if (call.argument == ArgumentKind::Request && envelope->content.size() != 1) {
        return Refusal{RequestStatusCode::HttpBadRequest, "the body holds " + std::to_string(envelope->content.size()) +
                                                              " requests, not one"};
    }
    for (const world::RecordPtr& element : envelope->content) {
        if (!element) return Refusal{RequestStatusCode::HttpBadRequest, "the body holds a null request"};
        if (std::string errors; !element->Validate(errors)) {
            return Refusal{RequestStatusCode::HttpBadRequest, "a request is invalid: " + errors};
        }
    }
    requests = std::move(envelope->content);
    return std::nullopt;
}

// The token of the request's "Authorization", without its scheme.
std::optional<std::string> BearerOf(const http_serving::Request& request) {
    const std::string scheme = std::string(network::core::routing::Routing::AUTH_TYPE) + " ";
    for (const std::string& value : request.Values("Authorization")) {
        if (value.starts_with(scheme)) return value.substr(scheme.size());
    }
    return std::nullopt;
}

}  // namespace

bool CallOptions::Flag(std::string_view key) const {
    const auto found = flags_.find(key);
    return found != flags_.end() && found->second;
}
std::int32_t CallOptions::Integer(std::string_view key) const {
    const auto found = integers_.find(key);
    return found == integers_.end() ? 0 : found->second;
}
std::optional<std::string> CallOptions::Text(std::string_view key) const {
    const auto found = texts_.find(key);
    return found == texts_.end() ? std::nullopt : std::optional<std::string>(found->second);
}

bool RuleAnswer::IsSuccess() const { return RequestStatusCodeExtensions::IsSuccess(code); }

void RuleSet::Add(std::string_view routing, std::string_view call, Rule rule) {
    rules_[std::string(routing) + "." + std::string(call)] = std::move(rule);
}

const Rule* RuleSet::Find(const ServedCall& call) const {
    const auto found = rules_.find(call.FullName());
    return found == rules_.end() ? nullptr : &found->second;
}

Dispatcher::Dispatcher(std::span<const ServedCall> calls, RuleSet rules, world::WorldStore& store,
                       const TokenKeeper& tokens, Log log)
    : named_(std::move(rules)), store_(store), tokens_(tokens), log_(std::move(log)) {
    for (const ServedCall& call : calls) {
        Paths& paths = paths_[std::string(call.path)];
        const bool withIds = call.argument == ArgumentKind::Id || call.argument == ArgumentKind::Ids;
        (withIds ? paths.prefix : paths.exact).push_back(&call);
        if (std::optional<Rule> rule = GenericRule(call, store_)) generic_.emplace(&call, std::move(*rule));
    }
}

std::string Dispatcher::EmptyEnvelope() {
    return "{\"c\":[],\"v\":\"" + network::core::message::NetworkMessageBase::LocalVersion().ToString() + "\"}";
}

Answer Dispatcher::Status(RequestStatusCode code) {
    Answer answer;
    const int value = static_cast<int>(code);
    answer.status = RequestStatusCodeExtensions::IsCustomStatusCode(code) ? 200 : value;
    if (RequestStatusCodeExtensions::IsCustomStatusCode(code)) {
        answer.headers.push_back({"KLD-Status", RequestStatus::Serialize(RequestStatus(code))});
    }
    if (RequestStatusCodeExtensions::IsFail(code)) answer.body = EmptyEnvelope();
    return answer;
}

void Dispatcher::Say(const std::string& line) const {
    if (log_) log_(line);
}

const ServedCall* Dispatcher::RowOf(std::string_view method, std::string_view path) const {
    if (const auto found = paths_.find(path); found != paths_.end()) {
        for (const ServedCall* call : found->second.exact) {
            if (call->method == method) return call;
        }
    }
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return nullptr;
    if (const auto found = paths_.find(path.substr(0, slash)); found != paths_.end()) {
        for (const ServedCall* call : found->second.prefix) {
            if (call->method == method) return call;
        }
    }
    return nullptr;
}

const Rule* Dispatcher::RuleOf(const ServedCall& call) const {
    if (const Rule* rule = named_.Find(call)) return rule;
    const auto found = generic_.find(&call);
    return found == generic_.end() ? nullptr : &found->second;
}

Answer Dispatcher::Dispatch(const http_serving::Request& request) const {
    const std::string_view path = request.Path();
    if (const ServedCall* call = RowOf(request.method, path)) return Serve(*call, request);
    const auto exact = paths_.find(path);
    if (exact != paths_.end()) {
        for (const ServedCall* call : exact->second.prefix) {
            if (call->method == request.method) {
                Say("Local service: " + call->FullName() + ": no id list");
                return Status(RequestStatusCode::HttpBadRequest);
            }
        }
    }
    const std::size_t slash = path.rfind('/');
    const auto prefix = slash == std::string_view::npos ? paths_.end() : paths_.find(path.substr(0, slash));
    if (exact != paths_.end() || (prefix != paths_.end() && !prefix->second.prefix.empty())) {
        Say("Local service: " + std::string(path) + " is not served for " + request.method);
        return Status(RequestStatusCode::HttpMethodNotAllowed);
    }
    Say("Local service: no call at " + request.method + " " + std::string(path));
    return Status(RequestStatusCode::HttpNotFound);
}

Answer Dispatcher::Serve(const ServedCall& call, const http_serving::Request& request) const {
    const std::string name = call.FullName();
    const auto refuse = [&](const Refusal& refusal) {
        Say("Local service: " + name + ": " + refusal.reason);
        return Status(refusal.code);
    };
    const Rule* rule = RuleOf(call);
    if (rule == nullptr) {
        Say("Local service: no rule for " + name);
        return Status(RequestStatusCode::HttpNotImplemented);
    }
    CallContext context{call, store_, std::nullopt, nullptr, {}, {}, {}, platform::time::CurrentClock().UtcNow()};
    const std::string_view path = request.Path();
    if (call.argument == ArgumentKind::Id || call.argument == ArgumentKind::Ids) {
        if (auto refusal = ReadIds(call, path.substr(call.path.size() + 1), context.ids)) return refuse(*refusal);
    }
    const std::size_t question = request.target.find('?');
    if (question != std::string::npos) {
        if (auto refusal = ReadOptions(call, std::string_view(request.target).substr(question + 1), context.options)) {
            return refuse(*refusal);
        }
    }
    if (call.request != nullptr) {
        if (auto refusal = ReadBody(call, request.body, context.requests)) return refuse(*refusal);
    }
    // Before the transaction, so that it ends first: the pushes go out after.
    push::Outbox outbox;
    std::optional<world::Transaction> transaction;
    if (call.token != network::routing::TokenKind::None) {
        const std::optional<std::string> token = BearerOf(request);
        context.account = token ? tokens_.AccountOf(*token, call.token == network::routing::TokenKind::Refresh,
                                                    context.now)
                                : std::nullopt;
        if (context.account && dueWork_ && store_.Exists(*context.account)) dueWork_(*context.account, context.now);
        if (context.account) transaction = store_.Begin(*context.account);
        if (!transaction) {
            return refuse({RequestStatusCode::HttpUnauthorized, token ? "the token names no account" : "no token"});
        }
        context.world = &*transaction;
    }
    RuleAnswer answer;
    Answer written;
    try {
        answer = (*rule)(context);
        if (!answer.IsSuccess()) {
            Say("Local service: " + name + ": answered " + std::string(RequestStatusCodeExtensions::Name(answer.code)));
            return Status(answer.code);
        }
        if (transaction) transaction->Commit(context.now);
        if (call.result == ResultKind::One && answer.records.size() != 1) {
            throw std::logic_error("answered " + std::to_string(answer.records.size()) + " records, not one");
        }
        written = Status(answer.code);
        if (call.result != ResultKind::Status) {
            // An answered record carries the time of its last write.
            for (const world::RecordPtr& record : answer.records) {
                auto* response = dynamic_cast<network::core::message::NetworkResponse*>(record.get());
                const std::optional<std::string> id = record ? world::IdOf(*record) : std::nullopt;
                if (transaction && response && id) {
                    if (auto stamp = transaction->Stamp(record->GetClassDesc(), *id)) response->Timestamp = *stamp;
                }
            }
            written.body = call.response->write(answer.records);
        }
    } catch (const std::exception& error) {
        Say("Local service: " + name + ": " + error.what());
        return Status(RequestStatusCode::HttpInternalServerError);
    }
    outbox.Seal();
    transaction.reset();
    outbox.DeliverTo(publisher_);
    return written;
}

}  // namespace tools::local_service::calls
