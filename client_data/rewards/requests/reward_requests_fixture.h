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
#include "client_data/rewards/requests/reward_requests.h"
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
#include "testing/player_data/service_texts.h"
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

using test_kit::player_data::GET_GAME_ACCOUNT_PATH;
inline const std::string TRACKER_PATH = "/api/leaguematchmaker/getcurrentleaguetracker";

// A refusal for want of coins, with the amount 25 as a named value.
inline Reply Refusal() { return Reply{.headers = {{"KLD-Status", "703 currency_amount:i:25"}}, .body = R"({"c":[]})"}; }
inline bool HasAmount(const RequestStatus& status) {
    std::int32_t amount = 0;
    return status.TryGetValue("currency_amount", amount) && amount == 25;
}

class RewardRequestsTest : public cache::test::RewardCacheTest {
protected:
    RewardRequestsTest();
    ~RewardRequestsTest() override;
    void SetUp() override;
    void TearDown() override;
    static void ClearOtherDocuments();
    static std::shared_ptr<::Config::PlayerConfig> PlayerDocument();

    std::string Me() const { return Id("me"); }

    // The document as the config service sends it, mission and season-pass
    // values included.
    void ServeWholeDocument(const RewardTrackConfigDocument& document);

    // The user signs in; the team plays in league "gold", the account has
    // `coins`, the tracker is at season `season`.
    void SignIn(std::int32_t season = 4);

    // A track record of `owner` (the user by default) on `definition`, with
    // `levels` tracked levels and the unclaimed rewards of the first level.
    // "first" is in set "onb", "pass-1" in "sp", every other in "daily".
    TrackPtr TrackOf(const std::string& name, std::string definition, std::uint32_t count, std::size_t levels,
                     std::vector<std::int32_t> unclaimed = {}, std::string owner = {});
    // Serves the list of `owner`'s tracks and each track's own read.
    void ServeOwned(const std::vector<TrackPtr>& tracks, const std::string& owner = {});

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
