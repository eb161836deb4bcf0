#pragma once
// What the reload tests share: the headless loop, the sign-in services with
// "A" signed in, and ways to run a step on the loop's worker and wait for it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/session/reload/session_reload_steps.h"
#include "network/cache/token/token_data.h"
#include "network/core/requests/request_base.h"
#include "network/core/requests/request_group.h"
#include "platform/async/run.h"
#include "platform/async/task.h"
#include "testing/client_data/headless_loop.h"
#include "testing/logging/log_capture.h"
#include "network/config/card/card_document.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/club/club_document.h"
#include "network/config/economy/pack_document.h"
#include "network/config/economy/shop_document.h"
#include "network/config/economy/ticket_document.h"
#include "network/config/league/leaderboard_document.h"
#include "network/config/league/league_document.h"
#include "network/config/match/match_document.h"
#include "network/config/match/match_maker_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/platform/client_document.h"
#include "network/config/platform/inbox_document.h"
#include "network/config/platform/public_document.h"
#include "network/config/platform/translation_document.h"
#include "network/config/player/player_document.h"
#include "network/config/region/region_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/social/social_document.h"
#include "network/config/team/team_document.h"
#include "testing/session/sign_in_makers.h"
#include "testing/session/sign_in_services.h"

namespace client_data::session::test {

using platform::async::Task;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;

template <class... Documents>
inline std::vector<std::string> PathsOf() {
    return {test_kit::config::ConfigServiceDouble::PathOf(Documents::DOCUMENT_NAME, Documents::SERVICE)...};
}

// The twenty documents the reload requests, in its order.
inline std::vector<std::string> RequestedDocuments() {
    using namespace ::Config;
    return PathsOf<AccountConfig, CardConfig, ChallengeConfig, ClientConfig, ClubConfig, PublicConfig, InboxConfig,
                   LeaderboardConfig, LeagueConfig, MatchConfig, MatchMakerConfig, PackConfig, PlayerConfig,
                   RewardTrackConfig, ShopConfig, SocialConfig, TeamConfig, TicketConfig, TranslationConfig,
                   RegionConfig>();
}

// The member paths of the user-data group for A, in its order.
inline const std::vector<std::string> kNewAccountMembers = {
    "/api/vkdaccount/getvkdaccountbygameaccount/A",
    "/api/club/getclub/A",
    "/api/team/getteam/A",
    "/api/socialleague/getsocialgroupuser/A",
    "/api/social/getfriendbyuser/A",
    "/api/inventoryitem/getcardbyowner/A",
    "/api/inventoryitem/getpackbyowner/A",
    "/api/rewardtrack/getrewardtrackbyowner/A",
    "/api/player/getscoutsbyowner/A",
    "/api/club/getplayerauctionbybidder/A",
    "/api/club/getplayerauctionbyowner/A",
    "/api/social/getfriendmatchrequestbyuser/A",
    "/api/leaguematchmaker/getcurrentleaguetracker",
};
inline const std::vector<std::string> kSetUpAccountMembers = {
    "/api/shop/getshop/A",
    "/api/inbox/getinboxmessagebyuser/A",
    "/api/player/getplayerbyowner/A",
    "/api/challengematchmaker/getchallengetrackersbyuser/A",
};

class ReloadTest : public ::testing::Test {
protected:
    ReloadTest() {
        LogCapture::Instance().Clear();
        // Signed in as a session start leaves it: the refresh token stored, then the id.
        network::cache::token::TokenData::MyToken()->RefreshToken->TrySetCache(test_kit::session::RefreshToken("A"));
        callbacks::MyIdentifier::Set(std::string("A"));
    }

    // Runs `work` on the loop's worker, as a request body would, and waits for its task.
    template <class F>
    auto Await(F work) {
        auto task = platform::async::Run(std::move(work));
        EXPECT_TRUE(loop.WaitUntil([&] { return task.IsCompleted(); }));
        return task;
    }
    // Builds a group on the worker.
    std::shared_ptr<network::core::requests::RequestGroup> Build(
        std::function<std::shared_ptr<network::core::requests::RequestGroup>()> make) {
        std::shared_ptr<network::core::requests::RequestGroup> group;
        loop.OnWorkerThread([&] { group = make(); });
        return group;
    }
    // Sends `request` on the worker and waits until it ended.
    void Send(const std::shared_ptr<network::core::requests::RequestBase>& request) {
        (void)Await([request] { return request->SendAsync(); });
    }
    // The cluster's request paths from `from` on (queries left out).
    std::vector<std::string> PathsFrom(std::size_t from) const {
        const std::vector<std::string> paths = services.Paths();
        return {paths.begin() + static_cast<std::ptrdiff_t>(std::min(from, paths.size())), paths.end()};
    }

    test_kit::client_data::HeadlessLoop loop{test_kit::session::kStart};
    test_kit::session::SignInServices services{test_kit::session::kStart};
};

}  // namespace client_data::session::test
