#pragma once
// Small helpers the social rules share: the one request of a body, a stored
// record by id, the bot answers' delays.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/time/date_time.h"
#include "platform/time/time_span.h"
#include "tools/local_service/calls/rules.h"
#include "tools/local_service/rules/transfer/bot_draws.h"
#include "tools/local_service/world/world_store.h"

namespace tools::local_service::rules::social {

template <class T>
const T& RequestAt(const calls::CallContext& context, std::size_t at = 0) {
    return static_cast<const T&>(*context.requests.at(at));
}

template <class Record>
std::shared_ptr<Record> Find(const world::Transaction& world, const std::optional<std::string>& id) {
    if (!id) return nullptr;
    return std::dynamic_pointer_cast<Record>(world.Find(Record::Desc(), *id));
}

// Whether `id` names a team of the world other than the account's: a bot user.
inline bool IsBot(const world::Transaction& world, const std::optional<std::string>& id) {
    return id && *id != world.Account() &&
           world.Find(::Message::Services::Team::TeamResponse::Desc(), *id) != nullptr;
}

// A bot's answer to `what` comes 5 to 60 seconds after `from`.
inline platform::time::DateTime BotAnswerTime(const world::Transaction& world, const std::string& what,
                                              platform::time::DateTime from) {
    const double draw = BotDraw(world, what + "/delay");
    return from + platform::time::TimeSpan::FromTicks(static_cast<std::int64_t>((5.0 + 55.0 * draw) *
                                                                                 platform::time::TimeSpan::kTicksPerSecond));
}

// Most bot answers are yes.
inline bool BotSaysYes(const world::Transaction& world, const std::string& what) {
    return BotDraw(world, what + "/answer") < 0.8;
}

inline calls::RuleAnswer Fail(calls::RequestStatusCode code) { return calls::RuleAnswer::Fail(code); }
inline calls::RuleAnswer Forbidden() { return Fail(calls::RequestStatusCode::HttpForbidden); }

}  // namespace tools::local_service::rules::social
