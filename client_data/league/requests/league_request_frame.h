#pragma once
// What the league request bodies share: the runner under the request's tag
// and the signed-in user's ladder.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "client_data/league/cache/league_tracker_data.h"
#include "client_data/league/records/league_data_container.h"
#include "client_data/runner/tracked_task.h"
#include "network/core/status/request_status.h"
#include "platform/async/task.h"

namespace client_data::league::detail {

template <class T>
using Read = platform::async::Task<std::pair<network::core::status::RequestStatus, T>>;

// The runner of every body: no custom id, the tag as the request's name.
template <class Callback, class Body>
void Run(Callback callback, std::string_view tag, bool isDiscrete, Body body) {
    (void)runner::TrackedTask::Run(std::move(callback), std::move(body), isDiscrete, {}, std::string(tag));
}
template <class Callback, class Settings, class Body>
void Run(Callback callback, std::string_view tag, bool isDiscrete, Settings settings, Body body) {
    (void)runner::TrackedTask::Run(std::move(callback), std::move(settings), std::move(body), isDiscrete, {},
                                   std::string(tag));
}

// The tracker's ladder, highest first; no tracker answers 401.
inline Read<Ladder> ReadLadder(LeagueConfigRecord config, bool includeOnboarding) {
    return ReadCurrentLadder(std::move(config), includeOnboarding);
}

// The tracker's season (with `season`) or round; no tracker answers 401 and 0.
Read<std::int32_t> ReadTracker(bool season);

}  // namespace client_data::league::detail
