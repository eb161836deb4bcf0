// The served-call table: its rows are every routing class's calls, in order,
// with what the routing class sends; the feature routing's rows show each
// argument, result and token kind.

#include "tools/local_service/calls/served_calls.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "network/routing/frame/call_path.h"
#include "network/routing/services/asset_storage_routing.h"
#include "network/routing/services/challenge_match_maker_routing.h"
#include "network/routing/services/club_routing.h"
#include "network/routing/services/config_routing.h"
#include "network/routing/services/event_routing.h"
#include "network/routing/services/feature/feature_messages.h"
#include "network/routing/services/feature/feature_routing.h"
#include "network/routing/services/game_account_routing.h"
#include "network/routing/services/inbox_routing.h"
#include "network/routing/services/inventory_item_routing.h"
#include "network/routing/services/leaderboard_routing.h"
#include "network/routing/services/league_match_maker_routing.h"
#include "network/routing/services/match_routing.h"
#include "network/routing/services/match_statistics_routing.h"
#include "network/routing/services/player_routing.h"
#include "network/routing/services/push_routing.h"
#include "network/routing/services/reward_track_routing.h"
#include "network/routing/services/shop_routing.h"
#include "network/routing/services/simulator_master_routing.h"
#include "network/routing/services/simulator_routing.h"
#include "network/routing/services/social_league_routing.h"
#include "network/routing/services/social_routing.h"
#include "network/routing/services/team_routing.h"
#include "network/routing/services/vkd_account_routing.h"
#include "tools/local_service/calls/feature/feature_served_calls.h"

namespace tools::local_service::calls {
namespace {

using namespace network::routing;
using Code = network::core::status::RequestStatusCode;

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

template <class R>
void CheckRows(std::span<const ServedCall> rows, std::vector<std::string>& all) {
    SCOPED_TRACE(std::string(R::kClassName));
    std::vector<std::string> names;
    for (const ServedCall& row : rows) {
        names.emplace_back(row.name);
        all.push_back(row.FullName());
        EXPECT_EQ(row.routing, R::kClassName);
        EXPECT_EQ(row.service, R::kName);
        EXPECT_EQ(row.path, CallPath<R>(row.name));
    }
    EXPECT_EQ(names, std::vector<std::string>(R::CALL_NAMES.begin(), R::CALL_NAMES.end()));
}

TEST(ServedCallsTest, TheRowsAreEveryRoutingClassesCallsInOrder) {
    std::vector<std::string> all;
    CheckRows<AssetStorageRouting>(AssetStorageRoutingCalls(), all);
    CheckRows<ChallengeMatchMakerRouting>(ChallengeMatchMakerRoutingCalls(), all);
    CheckRows<ClubRouting>(ClubRoutingCalls(), all);
    CheckRows<ConfigRouting>(ConfigRoutingCalls(), all);
    CheckRows<EventRouting>(EventRoutingCalls(), all);
    CheckRows<GameAccountRouting>(GameAccountRoutingCalls(), all);
    CheckRows<VKDAccountRouting>(VKDAccountRoutingCalls(), all);
    CheckRows<InboxRouting>(InboxRoutingCalls(), all);
    CheckRows<InventoryItemRouting>(InventoryItemRoutingCalls(), all);
    CheckRows<LeaderboardRouting>(LeaderboardRoutingCalls(), all);
    CheckRows<LeagueMatchMakerRouting>(LeagueMatchMakerRoutingCalls(), all);
    CheckRows<MatchRouting>(MatchRoutingCalls(), all);
    CheckRows<MatchStatisticsRouting>(MatchStatisticsRoutingCalls(), all);
    CheckRows<PlayerRouting>(PlayerRoutingCalls(), all);
    CheckRows<PushRouting>(PushRoutingCalls(), all);
    CheckRows<RewardTrackRouting>(RewardTrackRoutingCalls(), all);
    CheckRows<ShopRouting>(ShopRoutingCalls(), all);
    CheckRows<SimulatorRouting>(SimulatorRoutingCalls(), all);
    CheckRows<SimulatorMasterRouting>(SimulatorMasterRoutingCalls(), all);
    CheckRows<SocialRouting>(SocialRoutingCalls(), all);
    CheckRows<SocialLeagueRouting>(SocialLeagueRoutingCalls(), all);
    CheckRows<TeamRouting>(TeamRoutingCalls(), all);
    // The index holds the same rows, schema by schema.
    std::vector<std::string> indexed;
    for (const ServedCall& row : ServedCalls()) indexed.push_back(row.FullName());
    std::sort(all.begin(), all.end());
    std::sort(indexed.begin(), indexed.end());
    EXPECT_EQ(indexed, all);
}

TEST(ServedCallsTest, ARowHoldsEachKindOfTheFeatureRouting) {
    using Feature::Routing::SampleRequest;
    using Feature::Routing::SampleResponse;
    struct Case {
        std::string call;
        std::string method;
        ArgumentKind argument;
        ResultKind result;
        TokenKind token;
        std::vector<Code> expected;
        std::vector<std::pair<std::string, OptionType>> options;
        bool request;
        std::string response;  // empty: none
    };
    const std::vector<Case> cases = {
        {"GetMany", "GET", ArgumentKind::Ids, ResultKind::Many, TokenKind::Bearer, {},
         {{"includedetails", OptionType::Flag}, {"withhistory", OptionType::Flag}, {"limit", OptionType::Integer},
          {"search", OptionType::Text}}, false, "SampleResponse"},
        {"DeleteIds", "DELETE", ArgumentKind::Ids, ResultKind::Status, TokenKind::Bearer,
         {Code::HttpNotFound, Code::HttpConflict, Code::OK}, {}, false, ""},
        {"GetById", "GET", ArgumentKind::Id, ResultKind::One, TokenKind::Bearer, {}, {{"version", OptionType::Text}},
         false, "SampleResponse"},
        {"SetMany", "PATCH", ArgumentKind::Requests, ResultKind::Many, TokenKind::Bearer, {}, {}, true, "SampleResponse"},
        {"PostOne", "POST", ArgumentKind::Request, ResultKind::One, TokenKind::None, {}, {}, true, "SampleResponse"},
        {"RefreshOne", "POST", ArgumentKind::Request, ResultKind::One, TokenKind::Refresh, {}, {}, true, "SampleResponse"},
        {"Touch", "POST", ArgumentKind::None, ResultKind::Status, TokenKind::Bearer, {}, {}, false, ""},
        {"GetBase", "GET", ArgumentKind::None, ResultKind::One, TokenKind::Bearer, {}, {}, false, "NetworkResponse"},
        {"GetSecret", "GET", ArgumentKind::Id, ResultKind::One, TokenKind::None, {}, {}, false, "SecretResponse"},
    };
    const auto rows = FeatureRoutingCalls();
    ASSERT_EQ(rows.size(), FeatureRouting::CALL_NAMES.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const ServedCall& r) { return r.name == c.call; });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(row->method, c.method);
        EXPECT_EQ(row->path, "/api/feature/" + Lower(c.call));
        EXPECT_EQ(row->argument, c.argument);
        EXPECT_EQ(row->result, c.result);
        EXPECT_EQ(row->token, c.token);
        EXPECT_EQ(std::vector<Code>(row->expected.begin(), row->expected.end()), c.expected);
        std::vector<std::pair<std::string, OptionType>> options;
        for (const OptionDesc& option : row->options) options.emplace_back(option.key, option.type);
        EXPECT_EQ(options, c.options);
        if (c.request) {
            ASSERT_NE(row->request, nullptr);
            EXPECT_EQ(&row->request->desc(), &SampleRequest::Desc());
        } else {
            EXPECT_EQ(row->request, nullptr);
        }
        if (c.response.empty()) {
            EXPECT_EQ(row->response, nullptr);
        } else {
            ASSERT_NE(row->response, nullptr);
            EXPECT_EQ(row->response->Name(), c.response);
        }
    }
}

TEST(ServedCallsTest, AResponseClassWritesAndReadsItsEnvelopeAsTheClientDoes) {
    using Feature::Routing::SampleResponse;
    const ServedCall& row = FeatureRoutingCalls()[0];
    auto sample = std::make_shared<SampleResponse>();
    sample->Identifier = "a";
    sample->Name = "first";
    const std::vector<world::RecordPtr> records = {sample};
    const std::string text = row.response->write(records);
    EXPECT_THAT(text, ::testing::StartsWith(R"({"c":[{"ts":")"));
    EXPECT_THAT(text, ::testing::EndsWith(R"(],"v":"1.2.0"})"));
    const std::optional<world::AnyEnvelope> read = row.response->read(text);
    ASSERT_TRUE(read && read->hasContent && read->content.size() == 1);
    EXPECT_EQ(std::dynamic_pointer_cast<SampleResponse>(read->content[0])->Name, "first");
    // Another class's record is refused.
    const std::vector<world::RecordPtr> wrong = {std::make_shared<Feature::Routing::SecretResponse>()};
    EXPECT_THROW(row.response->write(wrong), std::invalid_argument);
}

}  // namespace
}  // namespace tools::local_service::calls
