#pragma once
// The match-finish list as the match record cache raises it: finished
// records, a broadcast under the cache lock standing in for the match
// record's store hook (the only caller the list has), and a listener that
// records what it hears.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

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

// Adds and removes `changes` listeners made by `make(i)`, one after the
// other, some of them under the cache lock as a record adds itself from its
// store hook (running `underCacheLock` there), for tests that broadcast
// meanwhile on other threads.
inline void ChurnListeners(int changes,
                           const std::function<std::shared_ptr<::client_data::match::finish::IMatchFinishListener>(int)>& make,
                           const std::function<void()>& underCacheLock = {}) {
    auto& manager = ::client_data::match::finish::MatchFinishManager::Instance();
    network::cache::registry::CacheLock cacheLock;
    for (int i = 0; i < changes; ++i) {
        const auto listener = make(i);
        if (i % 3 == 0) {
            network::cache::registry::CacheLockGuard guard(cacheLock);
            if (underCacheLock) underCacheLock();
            manager.AddListener(listener);
        } else {
            manager.AddListener(listener);
        }
        if (i % 4 == 0) {
            network::cache::registry::CacheLockGuard guard(cacheLock);
            manager.RemoveListener(listener);
        } else {
            manager.RemoveListener(listener);
        }
    }
}

// What recording listeners heard, in order: (listener name, record). Any thread.
class FinishLog {
public:
    using Entry = std::pair<std::string, ::client_data::match::finish::MatchFinishEvent>;

    void Add(std::string name, ::client_data::match::finish::MatchFinishEvent record) {
        std::lock_guard lock(mutex_);
        heard_.emplace_back(std::move(name), std::move(record));
    }
    std::vector<Entry> Heard() const {
        std::lock_guard lock(mutex_);
        return heard_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Entry> heard_;
};

// Records each finish into `log`, then runs `effect` (which may raise, or
// touch caches under the cache lock the broadcast holds) and answers `done`.
class RecordingFinishListener final : public ::client_data::match::finish::IMatchFinishListener {
public:
    using Effect = std::function<void(const ::client_data::match::finish::MatchFinishEvent&)>;

    RecordingFinishListener(std::string name, std::shared_ptr<FinishLog> log, bool done = false, Effect effect = {})
        : name_(std::move(name)), log_(std::move(log)), done_(done), effect_(std::move(effect)) {}

    bool OnEvent(const ::client_data::match::finish::MatchFinishEvent& record) override {
        log_->Add(name_, record);
        if (effect_) effect_(record);
        return done_;
    }

private:
    std::string name_;
    std::shared_ptr<FinishLog> log_;
    bool done_;
    Effect effect_;
};

}  // namespace test_kit::client_data
