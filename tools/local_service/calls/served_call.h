#pragma once
// One row of the served-call table that tools/codegen writes from the routing
// schemas (emitter served_calls): everything the local service needs to read
// a call's request and write its answer as the client's routing class sends
// and reads them.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "network/core/status/request_status_code.h"
#include "network/routing/frame/call_engine.h"
#include "tools/local_service/world/message_class.h"

namespace tools::local_service::calls {

enum class ArgumentKind : std::uint8_t { None, Id, Ids, Request, Requests };
enum class ResultKind : std::uint8_t { Status, One, Many };
enum class OptionType : std::uint8_t { Flag, Integer, Text };

// A query option of a call.
struct OptionDesc {
    std::string_view key;  // "includeseasonrecords"
    OptionType type;
};

struct ServedCall {
    std::string_view routing;  // "TeamRouting"
    std::string_view service;  // "Team"
    std::string_view name;     // "GetTeam"
    std::string_view method;   // "GET"
    // From the service's root, as CallPath builds it ("/api/team/getteam");
    // "/" and the id or ids follow for those argument kinds.
    std::string_view path;
    ArgumentKind argument;
    ResultKind result;
    network::routing::TokenKind token;
    std::span<const network::core::status::RequestStatusCode> expected;
    std::span<const OptionDesc> options;
    const world::MessageClass* request;   // the body's class; null without a body
    const world::MessageClass* response;  // the answer's class; null for a status-only call

    bool Expects(network::core::status::RequestStatusCode code) const {
        return std::find(expected.begin(), expected.end(), code) != expected.end();
    }
    bool HasOption(std::string_view key) const {
        return std::any_of(options.begin(), options.end(), [&](const OptionDesc& o) { return o.key == key; });
    }
    // "<Routing>.<Call>", as log lines name it.
    std::string FullName() const { return std::string(routing) + "." + std::string(name); }
};

}  // namespace tools::local_service::calls
