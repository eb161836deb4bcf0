// Every row of every routing class's conformance table, sent through its
// routing class to the local service with a fresh account signed in and its
// id as the rows' sample ids: a success reads as the call's class with no
// routing error, a failure is one the call expects or bad input the service
// refuses (400, 403, 704), and only the calls listed below still lack a rule.
// The account's world is the seeded one: the reads keyed by it find records.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "common/logging/logger.h"
#include "network/core/status/request_status_code.h"
#include "network/core/transport/service_communication.h"
#include "testing/local_service/local_world.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/conformance_rows.h"

namespace tools::local_service {
namespace {

using network::core::status::RequestStatusCode;
using network::core::status::RequestStatusCodeExtensions;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::routing::SampleIds;

// The calls that answer 501 until a later rule serves them.
const std::set<std::string> kWithoutRule = {};

// The reads keyed by the account, which find the seeded world's records.
const std::set<std::string> kSeededReads = {
    "GameAccountRouting.GetGameAccount", "GameAccountRouting.QueryCurrencyTransactions",
    "InboxRouting.GetInboxMessageByUser", "PlayerRouting.GetPlayerByOwner",
    "PlayerRouting.GetRecruitableAcademyPlayerListsByOwner", "PlayerRouting.GetScoutsByOwner",
    "PlayerRouting.GetScoutResultsByOwner", "TeamRouting.GetTeam", "TeamRouting.GetTeamAlias",
    "MatchRouting.GetUnfinishedMatches", "ClubRouting.GetClub", "ClubRouting.GetPlayerAuctionByBidder",
    "SocialRouting.GetFriendByUser", "SocialLeagueRouting.GetSocialGroupByUser", "InventoryItemRouting.GetCardByOwner",
    "InventoryItemRouting.GetPackByOwner", "RewardTrackRouting.GetRewardTrackByOwner",
    "RewardTrackRouting.GetManagerLevelProgress", "ShopRouting.GetShop",
};

class LocalConformance : public ::testing::Test {
protected:
    template <class R>
    void Check(const std::vector<test_kit::routing::ConformanceRow<R>>& rows) {
        const R routing(std::make_shared<const network::core::transport::ServiceCommunication>(world.Service().Url()));
        for (const auto& row : rows) {
            const std::string name = std::string(R::kClassName) + "." + row.call;
            SCOPED_TRACE(name);
            LogCapture::Instance().Clear();
            // The send blocks; the loop's worker and pump run here meanwhile.
            test_kit::routing::Sent sent;
            std::atomic<bool> done{false};
            std::thread sender([&] {
                sent = row.invoke(routing)();
                done = true;
            });
            world.Loop().WaitUntil([&] { return done.load(); });
            sender.join();
            const RequestStatusCode code = sent.status.Code();
            const int value = static_cast<int>(code);
            if (code == RequestStatusCode::HttpNotImplemented) {
                EXPECT_TRUE(kWithoutRule.count(name)) << name << " has no rule";
                withoutRule.insert(name);
                continue;
            }
            EXPECT_FALSE(kWithoutRule.count(name)) << name << " is served now: take it off the list";
            EXPECT_NE(value, 404);
            EXPECT_NE(value, 405);
            EXPECT_FALSE(value >= 500 && value < 600) << value;
            if (kSeededReads.count(name)) {
                EXPECT_TRUE(RequestStatusCodeExtensions::IsSuccess(code)) << RequestStatusCodeExtensions::Name(code);
                EXPECT_GT(sent.count, 0) << name << " finds nothing of the seeded world";
                seededRead.insert(name);
            }
            if (RequestStatusCodeExtensions::IsSuccess(code)) {
                EXPECT_EQ(sent.count >= 0, row.result != test_kit::routing::ResultKind::Status) << sent.count;
                for (const std::string& line : LogCapture::Instance().AtLeast(LogLevel::WARNING)) {
                    EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("Bad result")));
                    EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("Bad content")));
                    EXPECT_THAT(line, ::testing::Not(::testing::StartsWith("Rpc '")));
                }
                continue;
            }
            const bool expected = std::find(row.expected.begin(), row.expected.end(), code) != row.expected.end();
            EXPECT_TRUE(expected || value == 400 || value == 403 || value == 704)
                << RequestStatusCodeExtensions::Name(code);
        }
    }

    test_kit::local_service::LocalWorld world;
    std::set<std::string> withoutRule;
    std::set<std::string> seededRead;
};

TEST_F(LocalConformance, EveryRowOfEveryRoutingClass) {
    using namespace test_kit::routing;
    const SampleIds ids = SampleIds::AllAs(world.Account());
    Check(ConfigRoutingRows(ids));
    // The account's deletion goes last: every later call of the account answers 401.
    auto gameAccountRows = GameAccountRoutingRows(ids);
    const auto deletion = std::find_if(gameAccountRows.begin(), gameAccountRows.end(),
                                       [](const auto& row) { return row.call == "UserRequestDeleteAccounts"; });
    ASSERT_NE(deletion, gameAccountRows.end());
    const std::vector<std::decay_t<decltype(*deletion)>> deletionRows = {*deletion};
    gameAccountRows.erase(deletion);
    Check(gameAccountRows);
    Check(VKDAccountRoutingRows(ids));
    Check(AssetStorageRoutingRows(ids));
    Check(PushRoutingRows(ids));
    Check(InboxRoutingRows(ids));
    Check(PlayerRoutingRows(ids));
    Check(TeamRoutingRows(ids));
    Check(MatchRoutingRows(ids));
    Check(MatchStatisticsRoutingRows(ids));
    Check(ClubRoutingRows(ids));
    Check(SocialRoutingRows(ids));
    Check(SocialLeagueRoutingRows(ids));
    Check(InventoryItemRoutingRows(ids));
    Check(RewardTrackRoutingRows(ids));
    Check(ShopRoutingRows(ids));
    Check(ChallengeMatchMakerRoutingRows(ids));
    Check(LeagueMatchMakerRoutingRows(ids));
    Check(LeaderboardRoutingRows(ids));
    Check(deletionRows);
    // Every call listed still answers 501, and every seeded read was sent.
    EXPECT_EQ(withoutRule, kWithoutRule);
    EXPECT_EQ(seededRead, kSeededReads);
}

}  // namespace
}  // namespace tools::local_service
