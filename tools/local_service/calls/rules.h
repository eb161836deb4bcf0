#pragma once
// The rules of the local service: what a call does with its account's world.
// The dispatcher reads the request into a CallContext; the rule answers a
// status and the records to write through the call's response class. A rule
// works inside the request's transaction: its changes are committed when it
// answers a success, and dropped when it answers a failure or raises.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/core/status/request_status_code.h"
#include "platform/time/date_time.h"
#include "tools/local_service/calls/served_call.h"
#include "tools/local_service/world/world_store.h"

namespace tools::local_service::calls {

using network::core::status::RequestStatusCode;

// The query options of a request, as the call's row types them.
class CallOptions {
public:
    void SetFlag(std::string_view key, bool value) { flags_[std::string(key)] = value; }
    void SetInteger(std::string_view key, std::int32_t value) { integers_[std::string(key)] = value; }
    void SetText(std::string_view key, std::string value) { texts_[std::string(key)] = std::move(value); }

    // false, 0 and none when the request did not give the option.
    bool Flag(std::string_view key) const;
    std::int32_t Integer(std::string_view key) const;
    std::optional<std::string> Text(std::string_view key) const;

private:
    std::map<std::string, bool, std::less<>> flags_;
    std::map<std::string, std::int32_t, std::less<>> integers_;
    std::map<std::string, std::string, std::less<>> texts_;
};

struct CallContext {
    const ServedCall& call;
    world::WorldStore& store;
    // The account of the request's token; none for calls without a token.
    std::optional<std::string> account;
    // The account's world; null without an account.
    world::Transaction* world = nullptr;
    // The id (one) or ids (percent-decoded, in order) of the path.
    std::vector<std::string> ids;
    // The body's requests, each of the call's request class and valid.
    std::vector<world::RecordPtr> requests;
    CallOptions options;
    // The service clock's time of the request (platform::time::CurrentClock).
    platform::time::DateTime now;
};

struct RuleAnswer {
    RequestStatusCode code = RequestStatusCode::HttpOK;
    // The content of a success: one record for a call of one result, any for many.
    std::vector<world::RecordPtr> records;

    static RuleAnswer Fail(RequestStatusCode code) { return RuleAnswer{code, {}}; }
    bool IsSuccess() const;
};

using Rule = std::function<RuleAnswer(CallContext&)>;

// Named rules, by "<Routing>.<Call>".
class RuleSet {
public:
    // Replaces a rule of the same call.
    void Add(std::string_view routing, std::string_view call, Rule rule);
    const Rule* Find(const ServedCall& call) const;

private:
    std::map<std::string, Rule, std::less<>> rules_;
};

}  // namespace tools::local_service::calls
