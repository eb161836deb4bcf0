#pragma once
// The local service's dispatcher: a request of any routing call, answered as
// the service would answer it.
//
// It finds the call's row by method and path, reads the id or ids
// (comma-separated, percent-decoded), the options by their types and the body
// through the call's request class; takes the account from the bearer
// token's "sub", or the refresh token's for refresh calls; and runs the
// call's rule (a named one, else the generic rule of its shape) in a
// transaction on the account's world, stamped with the service clock
// (platform::time::CurrentClock). The answer's status goes as the transport
// reads it: below 600 as the HTTP status, 600 and up as 200 with "KLD-Status";
// a success's records through the call's response class, a failure's body the
// empty envelope.
//
// Bad input gets a status and a log line, never a crash:
//   unknown path 404; known path, other method 405; a body that is not the
//   call's request class or fails its validation, an empty id, a missing id
//   list 400; more than 300 ids 413; a body of another protocol version 426;
//   no token, or a token naming no account 401; a rule that raises 500 and
//   "Local service: <Routing>.<Call>: <what>", nothing committed. A call
//   without a rule answers 501 and logs "Local service: no rule for <Routing>.<Call>".
// No line holds a token or a body.

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/http_serving/http_exchange.h"
#include "tools/local_service/calls/rules.h"
#include "tools/local_service/calls/served_call.h"
#include "tools/local_service/calls/tokens.h"
#include "tools/local_service/push/push_server.h"
#include "tools/local_service/world/world_store.h"

namespace tools::local_service::calls {

struct Answer {
    int status = 200;
    std::vector<http_serving::Header> headers;  // "KLD-Status" for the service's own codes
    std::string body;
};

class Dispatcher {
public:
    using Log = std::function<void(const std::string&)>;
    static constexpr std::size_t MAX_IDS = 300;

    // `calls`, `store` and `tokens` outlive the dispatcher; `log` may be empty.
    Dispatcher(std::span<const ServedCall> calls, RuleSet rules, world::WorldStore& store, const TokenKeeper& tokens,
               Log log);

    Answer Dispatch(const http_serving::Request& request) const;

    // Runs before each request of an account, outside its transaction: the
    // account's timed work that has fallen due by the request's time.
    using DueWork = std::function<void(const std::string& account, platform::time::DateTime now)>;
    void RunDueWorkWith(DueWork dueWork) { dueWork_ = std::move(dueWork); }
    // Where the pushes a rule queued go once its transaction has committed
    // and ended (null: dropped). Set before the first request.
    void PublishPushesWith(push::PushPublisher* publisher) { publisher_ = publisher; }

    // The row a method and path (without query) reach; null when none does.
    const ServedCall* RowOf(std::string_view method, std::string_view path) const;
    // The rule a call runs: its named rule, else its shape's; null without one.
    const Rule* RuleOf(const ServedCall& call) const;

    // An answer of `code` with the empty envelope (a failure) or no body.
    static Answer Status(RequestStatusCode code);
    static std::string EmptyEnvelope();

private:
    struct Paths {
        std::vector<const ServedCall*> exact;   // none, request and requests calls at the path
        std::vector<const ServedCall*> prefix;  // id and ids calls at the path + "/"
    };

    Answer Serve(const ServedCall& call, const http_serving::Request& request) const;
    void Say(const std::string& line) const;

    std::map<std::string, Paths, std::less<>> paths_;
    RuleSet named_;
    std::map<const ServedCall*, Rule> generic_;
    world::WorldStore& store_;
    const TokenKeeper& tokens_;
    Log log_;
    DueWork dueWork_;
    push::PushPublisher* publisher_ = nullptr;
};

}  // namespace tools::local_service::calls
