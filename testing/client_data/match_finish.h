#pragma once
// The match-finish list as the match record cache raises it: finished
// records, and a broadcast under the cache lock standing in for the match
// record's store hook (the only caller the list has).

#include <memory>
#include <string>
#include <utility>

#include "client_data/match/finish/match_finish_manager.h"
#include "network/cache/registry/cache_lock.h"
#include "network/core/enums/match.h"

namespace test_kit::client_data {

// A record of match `id` of `type` that has reached its result.
inline ::client_data::match::finish::MatchFinishEvent FinishedMatch(
    std::string id, Enum::Services::Match::MatchType type = Enum::Services::Match::MatchType::LEAGUE) {
    auto record = std::make_shared<Message::Services::Match::MatchResponse>();
    record->Identifier = std::move(id);
    record->Type = type;
    record->State = Enum::Services::Match::MatchState::RECEIVED_RESULT;
    return record;
}

inline void RaiseMatchFinish(const ::client_data::match::finish::MatchFinishEvent& record) {
    network::cache::registry::CacheLock cacheLock;
    network::cache::registry::CacheLockGuard guard(cacheLock);
    ::client_data::match::finish::MatchFinishManager::Instance().CallEventForAllListeners(record);
}

}  // namespace test_kit::client_data
