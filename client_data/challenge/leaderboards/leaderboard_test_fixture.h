#pragma once
// The fixture of the leaderboard tests: the data-area fixture with the user
// signed in, a concrete leaderboard and entry class of each entry-count
// flag, the leaderboard service's two calls and the leaderboard document.
//
// The signed-in user's entries stay on the process-wide match-finish list
// while registered: the fixture takes every entry of its leaderboards off it
// afterwards, so a repeated test starts as the first run did.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/challenge/leaderboards/leaderboard_data.h"
#include "client_data/match/finish/match_finish_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/config/league/leaderboard_document.h"
#include "testing/client_data/match_finish.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/records/leaderboard_makers.h"

namespace client_data::challenge::leaderboards {

inline const std::string GET_LEADERBOARD_PATH = "/api/leaderboard/getleaderboard";
inline const std::string GET_LEADERBOARD_ENTRY_PATH = "/api/leaderboard/getleaderboardentry";

template <bool Skip>
class TestLeaderboard;

template <bool Skip>
class Entry final : public TypedLeaderboardEntryData<Entry<Skip>> {
    using Base = TypedLeaderboardEntryData<Entry<Skip>>;

public:
    Entry(const network::cache::entry::EntryConstruction& c, std::optional<std::string> userId)
        : Base(c, std::move(userId)) {}
    Entry(const network::cache::entry::EntryConstruction& c, std::optional<std::string> userId,
          const std::shared_ptr<EntryLeaderboardData<Entry>>& leaderboard)
        : Base(c, std::move(userId), leaderboard) {}

    LeaderboardType Type() const override { return LeaderboardType::CHALLENGE; }
    bool SkipEntryCountValidation() const override { return Skip; }
};

template <bool Skip>
using EntryLeaderboard = EntryLeaderboardData<Entry<Skip>>;
using EntryData =
    network::cache::dynamic_data::DynamicData<LeaderboardEntryResponse, std::string, std::string>;

template <bool Skip>
class TestLeaderboard final : public TypedLeaderboardData<TestLeaderboard<Skip>, Entry<Skip>> {
    using Base = TypedLeaderboardData<TestLeaderboard<Skip>, Entry<Skip>>;

public:
    TestLeaderboard(const network::cache::entry::EntryConstruction& c, LeaderboardKey key,
                    std::optional<std::string> sortFieldId)
        : Base(c, std::move(key), std::move(sortFieldId)) {}

    bool IsAffectedByMatch(const match::finish::MatchFinishEvent& match) override {
        return affected ? affected(match) : true;
    }
    void ClearCache() override {
        if (onClear)
            onClear();
        Base::ClearCache();
    }

    std::function<bool(const match::finish::MatchFinishEvent&)> affected;
    std::function<void()> onClear;
};

class LeaderboardTest : public test_kit::player_data::CachedDataTest {
protected:
    void SetUp() override {
        CachedDataTest::SetUp();
        ::Config::LeaderboardConfig::Clear();
        callbacks::MyIdentifier::Set(Me());
    }
    void TearDown() override {
        auto& finishes = match::finish::MatchFinishManager::Instance();
        for (const auto& entries : madeEntries_) entries(finishes);
        madeEntries_.clear();
        callbacks::MyIdentifier::Clear();
        CachedDataTest::TearDown();
        ::Config::LeaderboardConfig::Clear();
    }

    std::string Me() const { return Id("me"); }
    // Row n of the top lists made by Rows(T()).
    std::string T(std::size_t n = 0) const {
        return n == 0 ? Id("t") : Id("t") + std::to_string(n);
    }

    template <bool Skip>
    std::shared_ptr<TestLeaderboard<Skip>> LeaderboardOf(
        const std::string& name, std::optional<std::string> sortFieldId = std::nullopt) {
        auto leaderboard = network::cache::entry::MakeEntry<TestLeaderboard<Skip>>(
            LeaderboardKey::Challenge(Id(name)), std::move(sortFieldId));
        TakeEntriesOffAfterwards(leaderboard);
        return leaderboard;
    }
    // Takes the entries of `leaderboard` off the match-finish list when the
    // test ends.
    template <class TLeaderboard>
    void TakeEntriesOffAfterwards(const std::shared_ptr<TLeaderboard>& leaderboard) {
        madeEntries_.push_back([entries = leaderboard->SpecificEntries()](
                                   match::finish::MatchFinishManager& finishes) {
            for (const auto& entry : entries->GetAll()) {
                for (int i = 0; i < 2; ++i) finishes.RemoveListener(entry);
            }
        });
    }
    std::shared_ptr<TestLeaderboard<false>> Leaderboard(
        const std::string& name, std::optional<std::string> sortFieldId = std::nullopt) {
        return LeaderboardOf<false>(name, std::move(sortFieldId));
    }

    // Answers every top-list request with these rows, as leaderboard `name`.
    void ServeTop(const test_kit::records::LeaderboardRows& rows, std::uint32_t total,
                  const std::string& name = "top") {
        service.Route(GET_LEADERBOARD_PATH,
                      test_kit::player_data::Answer(std::vector{test_kit::records::TopListOf(
                          Id(name), 0, LeaderboardType::CHALLENGE, rows, total)}));
    }
    // The leaderboard document: a squared estimate with a fifth of the
    // entries below the list counted as pointless.
    void ServeLeaderboardConfig() {
        auto document = std::make_shared<::Config::LeaderboardConfigResponse>();
        document->PlacementEstimation = std::make_shared<::Config::PlacementEstimationValues>();
        document->PlacementEstimation->PlacementByPointsExponent = 2;
        document->PlacementEstimation->NoPointsPart = 0.2;
        document->Changelog = std::make_shared<::Config::ChangelogValues>();
        config.Answer<::Config::LeaderboardConfig>(document);
    }

    std::vector<test_kit::http::RecordedRequest> RequestsTo(const std::string& path) const {
        std::vector<test_kit::http::RecordedRequest> found;
        for (const auto& request : service.Requests()) {
            if (request.Path() == path)
                found.push_back(request);
        }
        return found;
    }
    std::vector<test_kit::http::RecordedRequest> TopRequests() const {
        return RequestsTo(GET_LEADERBOARD_PATH);
    }
    std::vector<test_kit::http::RecordedRequest> EntryRequests() const {
        return RequestsTo(GET_LEADERBOARD_ENTRY_PATH);
    }
    std::size_t EntryCalls() const { return EntryRequests().size(); }

    // How many entries of `leaderboard` listen for finished matches: a
    // finish that changes nothing asks each of them once.
    template <bool Skip>
    static std::size_t ListenerCount(TestLeaderboard<Skip>& leaderboard) {
        std::size_t asked = 0;
        auto affected = std::move(leaderboard.affected);
        leaderboard.affected = [&asked](const match::finish::MatchFinishEvent&) {
            ++asked;
            return false;
        };
        test_kit::client_data::RaiseMatchFinish(test_kit::client_data::FinishedMatch("probe"));
        leaderboard.affected = std::move(affected);
        return asked;
    }
    template <class T>
    static bool Cached(const T& entry) {
        typename T::ResponsePtr held;
        return entry.TryGetCachedResponse(held);
    }

private:
    std::vector<std::function<void(match::finish::MatchFinishManager&)>> madeEntries_;
};

}  // namespace client_data::challenge::leaderboards
