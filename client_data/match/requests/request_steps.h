#pragma once
// The steps every match request body shares: the tracked runner under the
// request's tag, a failure answered with its code alone, a required
// document or record, and the first match of a list.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "client_data/match/cache/match_manager.h"
#include "client_data/match/cache/unfinished_matches_data.h"
#include "client_data/runner/request_steps.h"
#include "client_data/runner/tracked_task.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"
#include "network/core/status/request_status_code.h"

namespace client_data::match::requests::steps {

// Not discrete, no custom id.
template <class Callback, class Body>
void Run(Callback callback, std::string_view tag, Body body) {
    (void)runner::TrackedTask::Run(std::move(callback), std::move(body), false, {}, std::string(tag));
}
template <class Callback, class Settings, class Body>
void Run(Callback callback, std::string_view tag, Settings settings, Body body) {
    (void)runner::TrackedTask::Run(std::move(callback), std::move(settings), std::move(body), false, {},
                                   std::string(tag));
}

// The discrete flag as given (the Async forms), no custom id.
template <class Callback, class Body>
void Run(Callback callback, std::string_view tag, bool isDiscrete, Body body) {
    (void)runner::TrackedTask::Run(std::move(callback), std::move(body), isDiscrete, {}, std::string(tag));
}

// A failure answers its code alone (the status's named values dropped).
using runner::steps::Check;

using platform::errors::Need;

// The match's entry of the process-wide map, made empty when missing.
inline std::shared_ptr<cache::MatchData> MatchOf(const std::optional<std::string>& matchGUID) {
    return cache::MatchManager::Matches()->GetOrCreate(matchGUID);
}

// The earliest unfinished match of a list; 401 and none for no list (nobody
// signed in).
inline platform::async::Task<cache::UnfinishedMatchesData::FirstResult> FirstOf(
    std::shared_ptr<cache::UnfinishedMatchesData> list) {
    using First = cache::UnfinishedMatchesData::FirstResult;
    if (!list) {
        co_return First(network::core::status::RequestStatus::FromCode(
                            network::core::status::RequestStatusCode::HttpUnauthorized),
                        nullptr);
    }
    platform::async::Task<First> reading = list->GetFirstResponseAsync();
    First first = co_await reading;
    co_return first;
}

}  // namespace client_data::match::requests::steps
