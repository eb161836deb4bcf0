#pragma once
// What the reward and season-pass request tests share: the reward-cache
// fixture on the headless loop, every document the bundles fetch served by
// the config service double, the signed-in user with a team in league
// "gold", the user's tracks listed, the game account and the league tracker
// served. Nobody is signed in until SignIn.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/league/cache/league_tracker_data.h"
#include "client_data/rewards/cache/reward_cache_fixture.h"
#include "network/cache/entry/cache_entry.h"
#include "network/config/economy/pack_document.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "network/messages/game_account/game_account.h"
#include "testing/client_data/frame_events.h"
#include "testing/client_data/game_account.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/request_answers.h"
#include "testing/league/tracked_league_makers.h"
#include "testing/player_data/squad.h"
#include "testing/player_data/translation_map.h"
#include "testing/rules/currency_documents.h"

namespace client_data::rewards::requests::test {

using cache::test::RewardTrackConfigDocument;
using network::core::time::ServerTime;
using platform::time::TimeSpan;
using cache::test::TrackPtr;
using test_kit::client_data::CallbackRecorder;
using test_kit::client_data::CallerOf;
using test_kit::client_data::Code;
using test_kit::client_data::HeadlessLoop;
using test_kit::http::Reply;
using SetType = ::Enum::Services::RewardTrack::RewardTrackActivationSetType;
namespace kit = test_kit::reward_data;

inline const std::string GET_GAME_ACCOUNT_PATH = "/api/gameaccount/getgameaccount/";
inline const std::string TRACKER_PATH = "/api/leaguematchmaker/getcurrentleaguetracker";

// A refusal for want of coins, with the amount 25 as a named value.
inline Reply Refusal() { return Reply{.headers = {{"KLD-Status", "703 currency_amount:i:25"}}, .body = R"({"c":[]})"}; }
inline bool HasAmount(const RequestStatus& status) {
    std::int32_t amount = 0;
    return status.TryGetValue("currency_amount", amount) && amount == 25;
}

class RewardRequestsTest : public cache::test::RewardCacheTest {
protected:
    void SetUp() override {
        RewardCacheTest::SetUp();
        ClearOtherDocuments();
        test_kit::player_data::ServeEmptyTranslationMap(service, config);
        test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
        config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(PlayerDocument()));
        config.Answer<::Config::AccountConfig>(test_kit::rules::AccountRounding(2, 1)->ToResponse());
        config.Answer<::Config::TeamConfig>(std::make_shared<::Config::TeamConfigResponse>());
        config.Answer<::Config::PackConfig>(std::make_shared<::Config::PackConfigResponse>());
        config.Answer<::Config::ClubConfig>(std::make_shared<::Config::ClubConfigResponse>());
    }
    void TearDown() override {
        league::LeagueTrackerCurrentData::CurrentLeague(nullptr);
        test_kit::cache::DrainDefaultPool();
        test_kit::client_data::ForgetUsers();
        RewardCacheTest::TearDown();
        test_kit::player_data::EmptyMap(inventory::InventoryManager::Cards());
        test_kit::player_data::EmptyMap(inventory::InventoryManager::CardPacks());
        ClearOtherDocuments();
    }
    static void ClearOtherDocuments() {
        test_kit::player_data::ClearTranslationMap();
        ::Config::PlayerConfig::Clear();
        ::Config::ClubConfig::Clear();
        ::Config::LeagueConfig::Clear();
    }
    static std::shared_ptr<::Config::PlayerConfig> PlayerDocument() {
        auto document = test_kit::player_data::SquadPlayerConfig();
        document->Salary = test_kit::rules::SalaryDocuments().player->Salary;
        return document;
    }

    std::string Me() const { return Id("me"); }

    // The document as the config service sends it, mission and season-pass
    // values included.
    void ServeWholeDocument(const RewardTrackConfigDocument& document) {
        auto answer = std::make_shared<::Config::RewardTrackConfigResponse>();
        answer->Definitions = document->Definitions;
        answer->Mission = document->Mission;
        answer->SeasonPassShared = document->SeasonPassShared;
        config.Answer<::Config::RewardTrackConfig>(answer);
    }

    // The user signs in; the team plays in league "gold", the account has
    // `coins`, the tracker is at season `season`.
    void SignIn(std::int32_t season = 4) {
        callbacks::MyIdentifier::Set(Me());
        test_kit::player_data::ServeSquad(service, Me(), {{}}, false, {}, [](::Message::Services::Team::TeamResponse& team) {
            team.League = std::make_shared<::Message::Services::Team::TeamLeagueData>();
            team.League->CurrentId = "gold";
        });
        auto account = std::make_shared<::Message::Services::GameAccount::GameAccountResponse>();
        account->Identifier = Me();
        account->Timestamp = network::core::time::ServerTime::UtcNow();
        service.Route(GET_GAME_ACCOUNT_PATH + Me(), test_kit::player_data::Answer(std::vector{account}));
        service.Route(TRACKER_PATH, test_kit::player_data::Answer(std::vector{test_kit::league::LeagueTracker(
                                        Id("tracker"), static_cast<std::uint32_t>(season), 3, false)}));
        league::LeagueTrackerCurrentData::CurrentLeague(
            network::cache::entry::MakeEntry<league::LeagueTrackerCurrentData>(Me()));
    }

    // A track record of `owner` (the user by default) on `definition`, with
    // `levels` tracked levels and the unclaimed rewards of the first level.
    // "first" is in set "onb", "pass-1" in "sp", every other in "daily".
    TrackPtr TrackOf(const std::string& name, std::string definition, std::uint32_t count, std::size_t levels,
                     std::vector<std::int32_t> unclaimed = {}, std::string owner = {}) {
        std::string set = definition == "first" ? "onb" : definition == "pass-1" ? "sp" : "daily";
        std::vector<kit::TrackedLevelValues> tracked(levels);
        if (!unclaimed.empty()) tracked[0] = {.unlockedAt = ServerTime::UtcNow(), .unclaimed = std::move(unclaimed)};
        auto record = kit::TrackRecord({.identifier = Id(name),
                                        .definitionId = std::move(definition),
                                        .count = count,
                                        .expirationTime = ServerTime::UtcNow() + TimeSpan::FromDays(3),
                                        .levels = tracked,
                                        .owner = owner.empty() ? Me() : std::move(owner),
                                        .activationSetId = std::move(set)});
        record->Timestamp = ServerTime::UtcNow();
        return record;
    }
    // Serves the list of `owner`'s tracks and each track's own read.
    void ServeOwned(const std::vector<TrackPtr>& tracks, const std::string& owner = {}) {
        service.Route(kit::GetRewardTrackByOwnerPath(owner.empty() ? Me() : owner),
                      test_kit::player_data::Answer(tracks));
        for (const TrackPtr& track : tracks) ServeTrack(track);
    }

    // The lines of the request-tracking events and the one answer of a
    // request, delivered on this thread under `tag`.
    template <class... Values, class Request>
    std::tuple<RequestStatus, Values...> Answer(std::string_view tag, Request request) {
        return test_kit::client_data::TaggedAnswerOf<Values...>(loop, tag, std::move(request));
    }
    template <class... Values, class Request>
    std::pair<std::vector<std::string>, std::tuple<RequestStatus, Values...>> Tracked(Request request) {
        test_kit::client_data::FrameEventRecorder events;
        std::vector<std::string> lines;
        CallbackRecorder<RequestStatus, Values...> recorder;
        request(recorder.Callback());
        EXPECT_TRUE(loop.WaitUntil([&] {
            for (std::string& line : events.Deliver()) lines.push_back(std::move(line));
            return recorder.Count() > 0;
        }));
        loop.Frame();
        for (std::string& line : events.Deliver()) lines.push_back(std::move(line));
        const auto calls = recorder.Calls();
        EXPECT_EQ(calls.size(), 1u);
        if (calls.empty()) return {lines, {}};
        return {lines, calls[0].arguments};
    }

    HeadlessLoop loop;
};

}  // namespace client_data::rewards::requests::test
