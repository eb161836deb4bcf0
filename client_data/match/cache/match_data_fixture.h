#pragma once
// The fixture of the match record tests: the headless loop with its manual
// clock (the server clock three hours ahead), the loopback match service
// through the real match routing, match records as the service sends them
// with this run's ids, and recording match-finish listeners taken off the
// list afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/match/cache/match_data.h"
#include "client_data/match/cache/match_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/core/time/server_time.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/match_finish.h"
#include "testing/logging/log_capture.h"
#include "testing/match_data/match_makers.h"
#include "testing/match_data/match_service.h"
#include "testing/player_data/cached_data_fixture.h"

namespace client_data::match::cache::test {

using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::client_data::FinishLog;
using test_kit::client_data::RecordingFinishListener;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using MatchState = MatchData::MatchState;
using MatchType = MatchData::MatchType;

class MatchDataTest : public test_kit::player_data::CachedDataTest {
protected:
    void TearDown() override {
        for (const auto& listener : listeners_) MatchData::MatchFinishManager::Instance().RemoveListener(listener);
        callbacks::MyIdentifier::Clear();
        CachedDataTest::TearDown();
    }

    platform::time::ManualClock& Clock() { return loop.Clock(); }

    // Frames the loop until `task` has ended; its value.
    template <class T>
    T Wait(platform::async::Task<T> task) {
        EXPECT_TRUE(loop.WaitUntil([&] { return task.IsCompleted(); }));
        return task.Get();
    }

    // Match `name` of this run in `state`, starting `startFromNow` on the
    // server clock, between this run's teams "home" and "away", stamped now.
    std::shared_ptr<MatchResponse> Record(std::string_view name, MatchState state,
                                          TimeSpan startFromNow = TimeSpan::FromMinutes(1)) {
        auto match = test_kit::match_data::MatchRecord(Id(name), state, ServerTime::UtcNow() + startFromNow);
        test_kit::match_data::SetSides(*match, Id("home"), Id("away"));
        match->Timestamp = ServerTime::UtcNow();
        return match;
    }
    // An empty entry of match `name`.
    std::shared_ptr<MatchData> Entry(std::string_view name) {
        return network::cache::entry::MakeEntry<MatchData>(Id(name));
    }
    void Serve(const test_kit::match_data::MatchList& matches) { test_kit::match_data::ServeMatches(service, matches); }
    // Reads of match `name` alone so far.
    std::size_t Reads(std::string_view name) const { return Calls(test_kit::match_data::GetMatchPath({Id(name)})); }

    // A recording listener joined to the match-finish list now.
    std::shared_ptr<RecordingFinishListener> Listen(std::string name, bool done = false,
                                                    RecordingFinishListener::Effect effect = {}) {
        auto listener = std::make_shared<RecordingFinishListener>(std::move(name), finishes, done, std::move(effect));
        MatchData::MatchFinishManager::Instance().AddListener(listener);
        listeners_.push_back(listener);
        return listener;
    }

    static std::size_t Lines(LogLevel level, std::string_view part) {
        const auto lines = LogCapture::Instance().At(level);
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
    }

    test_kit::client_data::HeadlessLoop loop;
    std::shared_ptr<FinishLog> finishes = std::make_shared<FinishLog>();

private:
    std::vector<std::shared_ptr<RecordingFinishListener>> listeners_;
};

// The match list tests: records between this run's teams, the lists' routes
// and what a list holds.
class MatchListTest : public MatchDataTest {
protected:
    // Match `name` of this run between teams `home` and `away` of this run.
    std::shared_ptr<MatchResponse> Between(std::string_view name, std::string_view home, std::string_view away,
                                           MatchState state, TimeSpan startFromNow,
                                           MatchType type = MatchType::LEAGUE) {
        auto match = Record(name, state, startFromNow);
        match->Type = type;
        test_kit::match_data::SetSides(*match, Id(home), Id(away));
        return match;
    }
    void ServeList(std::string_view owner, const std::vector<test_kit::match_data::MatchList>& answers) {
        test_kit::match_data::ServeUnfinished(service, Id(owner), answers);
    }
    std::size_t ListReads(std::string_view owner) const {
        return Calls(test_kit::match_data::UnfinishedMatchesPath(Id(owner)));
    }
    // The ids of the list's owned matches, in order; none when it holds no valid list.
    template <class List>
    static std::vector<std::string> Owned(const std::shared_ptr<List>& list) {
        std::vector<std::string> ids;
        std::shared_ptr<typename List::OwnerResponse> held;
        if (!list->TryGetCachedResponse(held) || !held || !held->owned) return ids;
        for (const auto& entry : *held->owned) ids.push_back(entry->GetIdentifier().value_or(std::string()));
        return ids;
    }
    template <class List>
    static bool Cached(const std::shared_ptr<List>& list) {
        std::shared_ptr<typename List::OwnerResponse> held;
        return list->TryGetCachedResponse(held);
    }
    // This run's ids of `names`.
    std::vector<std::string> Ids(const std::vector<std::string_view>& names) const {
        std::vector<std::string> ids;
        for (std::string_view name : names) ids.push_back(Id(name));
        return ids;
    }
    // Stores `match` into its entry of the match map, as a single read would.
    static void Store(const std::shared_ptr<MatchResponse>& match) {
        MatchManager::Matches()->GetOrCreate(*match->Identifier)->SetCache(match);
    }
    // A copy of `match` in `state`, stamped now.
    static std::shared_ptr<MatchResponse> Moved(const std::shared_ptr<MatchResponse>& match, MatchState state) {
        auto again = std::make_shared<MatchResponse>(*match);
        again->State = state;
        again->Timestamp = ServerTime::UtcNow();
        return again;
    }
};

}  // namespace client_data::match::cache::test
