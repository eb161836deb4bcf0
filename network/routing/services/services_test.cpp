// The frames of the 22 service routings: identity, holders, host choice,
// the registry, and the simulator-master, simulator and event classes.

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/settings/settings.h"
#include "network/core/routing/routing_services.h"
#include "network/routing/services/asset_storage_routing.h"
#include "network/routing/services/challenge_match_maker_routing.h"
#include "network/routing/services/club_routing.h"
#include "network/routing/services/config_routing.h"
#include "network/routing/services/event_routing.h"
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
#include "network/routing/services/routing_services_index.h"
#include "network/routing/services/shop_routing.h"
#include "network/routing/services/simulator_master_routing.h"
#include "network/routing/services/simulator_routing.h"
#include "network/routing/services/social_league_routing.h"
#include "network/routing/services/social_routing.h"
#include "network/routing/services/team_routing.h"
#include "network/routing/services/vkd_account_routing.h"
#include "platform/errors/errors.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/fake_access_token_source.h"
#include "testing/routing/routing_conformance.h"

namespace network::routing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::test_kit::http::Reply;
using ::test_kit::http::ServiceDouble;
using ::test_kit::logging::LogCapture;
using ::test_kit::routing::FakeAccessTokenSource;
using common::logging::LogLevel;
using common::settings::Settings;
using common::settings::SettingsEnvironment;
using core::routing::RoutingServices;

struct Frame {
    std::string className, name, route;
    bool events;
    std::string host;  // of Default()
    friend bool operator==(const Frame&, const Frame&) = default;
};
void PrintTo(const Frame& f, std::ostream* os) { *os << f.className << " " << f.name << " " << f.route << " " << f.events; }

template <class R>
Frame FrameOf() {
    const auto routing = R::Default();
    return {std::string(R::kClassName), std::string(routing->Name()), std::string(routing->Route()),
            routing->HasEvents(), routing->Communication()->CurrentHost()};
}

template <class... R>
std::vector<Frame> Frames() {
    return {FrameOf<R>()...};
}

std::vector<Frame> AllFrames() {
    return Frames<AssetStorageRouting, ChallengeMatchMakerRouting, ClubRouting, ConfigRouting, EventRouting,
                  GameAccountRouting, VKDAccountRouting, InboxRouting, InventoryItemRouting, LeaderboardRouting,
                  LeagueMatchMakerRouting, MatchRouting, MatchStatisticsRouting, PlayerRouting, PushRouting,
                  RewardTrackRouting, ShopRouting, SimulatorRouting, SimulatorMasterRouting, SocialRouting,
                  SocialLeagueRouting, TeamRouting>();
}

// As the service Parts give them, in registry order.
std::vector<Frame> ExpectedFrames(const std::string& host) {
    const struct {
        const char* name;
        bool events;
    } rows[] = {
        {"AssetStorage", false}, {"ChallengeMatchMaker", true}, {"Club", true},         {"Config", false},
        {"Event", false},        {"GameAccount", false},        {"VKDAccount", false},  {"Inbox", false},
        {"InventoryItem", false}, {"Leaderboard", false},       {"LeagueMatchMaker", true}, {"Match", true},
        {"MatchStatistics", false}, {"Player", true},           {"Push", true},         {"RewardTrack", false},
        {"Shop", false},         {"Simulator", false},          {"SimulatorMaster", false}, {"Social", true},
        {"SocialLeague", false}, {"Team", false},
    };
    std::vector<Frame> out;
    for (const auto& r : rows) {
        std::string route = "api/";
        for (const char* c = r.name; *c; ++c) route.push_back(static_cast<char>(std::tolower(*c)));
        out.push_back({std::string(r.name) + "Routing", r.name, route, r.events, host});
    }
    return out;
}

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogCapture::Instance().Clear();
        // Each test runs in its own process, so the addresses are read after this.
        setenv("KLD_PROD_CLUSTER_URI", production.Url("/").c_str(), 1);
        setenv("KLD_TEST_CLUSTER_URI", test.Url("/").c_str(), 1);
        token = FakeAccessTokenSource::Bind({RequestStatus::SUCCESS, "tok", "t1"});
    }
    void TearDown() override { token->Unbind(); }

    ServiceDouble production;
    ServiceDouble test;
    std::shared_ptr<FakeAccessTokenSource> token;
};

TEST_F(ServicesTest, FramesAsTheirPartsGiveThem) {
    EXPECT_THAT(AllFrames(), ElementsAreArray(ExpectedFrames(production.Url("/"))));
    const auto info = LogCapture::Instance().At(LogLevel::INFORMATION);
    for (const Frame& f : ExpectedFrames(production.Url("/"))) {
        EXPECT_THAT(info, Contains("Default " + f.className + " Host: " + production.Url("/")));
    }
}

TEST(ServiceHolders, OwnedTypeCodes) {
    const struct {
        std::string_view code, expected;
    } codes[] = {
        {ClubRouting::PlayerTransferBid::OWNED_TYPE, "UyPN"},
        {ClubRouting::PlayerTransferAuction::OWNER_TARGET_TYPE_BIDS, "UyPN"},
        {ClubRouting::PlayerTransferLoan::OWNED_TYPE, "1IiF"},
        {SocialRouting::Friend::OWNED_TYPE, "jgoy"},
        {SocialRouting::FriendRequest::OWNED_TYPE, "AreZ"},
        {SocialRouting::FriendMatchRequest::OWNED_TYPE, "3Ee1"},
        {InventoryItemRouting::Card::OWNED_TYPE, "_XJL"},
        {InventoryItemRouting::Pack::OWNED_TYPE, "0KjC"},
        {PlayerRouting::Player::OWNED_TYPE, "WmFS"},
        {PlayerRouting::PlayerScout::OWNED_TYPE, "YqNp"},
        {LeagueMatchMakerRouting::TrackedVoidLeague::OWNED_TYPE, "-3xD"},
        {RewardTrackRouting::RewardTrack::OWNED_TYPE, "fAg6"},
        {RewardTrackRouting::RewardSpinner::OWNED_TYPE, "JD98"},
        {SocialLeagueRouting::SocialGroupInvite::OWNED_TYPE, "GOJU"},
    };
    for (const auto& c : codes) EXPECT_EQ(c.code, c.expected);
    // The holders without constants.
    EXPECT_TRUE(std::is_empty_v<ClubRouting::Club>);
    EXPECT_TRUE(std::is_empty_v<SocialRouting::Chat>);
    EXPECT_TRUE(std::is_empty_v<SocialRouting::ChatMessage>);
    EXPECT_TRUE(std::is_empty_v<InventoryItemRouting::MatchCardEffect>);
    EXPECT_TRUE(std::is_empty_v<InventoryItemRouting::TrainingCardEffect>);
    EXPECT_TRUE(std::is_empty_v<InventoryItemRouting::PackOpening>);
    EXPECT_TRUE(std::is_empty_v<ChallengeMatchMakerRouting::ChallengeTracker>);
    EXPECT_TRUE(std::is_empty_v<ChallengeMatchMakerRouting::ChallengeUser>);
}

TEST_F(ServicesTest, AChangeOfEnvironmentInstallsNewDefaults) {
    production.SetDefault(Reply{});
    test.SetDefault(Reply{});
    const auto before = EventRouting::Default();
    EXPECT_EQ(before, EventRouting::Default());
    const auto earlier = SimulatorMasterRouting::Default()->PingClusterMaster();
    AllFrames();
    LogCapture::Instance().Clear();
    Settings::SetEnvironment(SettingsEnvironment::TEST);
    EXPECT_NE(EventRouting::Default(), before);
    EXPECT_EQ(before->Communication()->CurrentHost(), production.Url("/"));
    EXPECT_THAT(AllFrames(), ElementsAreArray(ExpectedFrames(test.Url("/"))));
    const auto info = LogCapture::Instance().At(LogLevel::INFORMATION);
    for (const Frame& f : ExpectedFrames(test.Url("/"))) {
        EXPECT_THAT(info, Contains("Default " + f.className + " Host: " + test.Url("/")));
    }
    // A request made before the change still reaches the old host.
    EXPECT_EQ(earlier->SendUnwrapCodeAsync().Get().Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(production.RequestCount(), 1u);
    EXPECT_EQ(test.RequestCount(), 0u);
}

TEST_F(ServicesTest, TheDebugHostComesFirst) {
    core::routing::Routing::IsDebug = true;
    core::transport::ServiceCommunication::UseInternalHost = true;
    EXPECT_EQ(PlayerRouting::Default()->Communication()->CurrentHost(), "http://localhost:5000/");
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::INFORMATION),
                Contains("Default PlayerRouting Host: http://localhost:5000/"));
}

TEST_F(ServicesTest, TheDebugHostIsASetting) {
    setenv("KLD_ROUTING_DEBUG_URI", "http://debug.example:8080/", 1);
    core::routing::Routing::IsDebug = true;
    EXPECT_EQ(TeamRouting::Default()->Communication()->CurrentHost(), "http://debug.example:8080/");
}

TEST_F(ServicesTest, InternalHostsAreNamedAfterTheService) {
    setenv("KLD_SIMULATORMASTER_INTERNAL_URI", "http://simmaster.svc:81/", 1);
    core::transport::ServiceCommunication::UseInternalHost = true;
    EXPECT_EQ(MatchStatisticsRouting::Default()->Communication()->CurrentHost(), "http://matchstatistics/");
    EXPECT_EQ(VKDAccountRouting::Default()->Communication()->CurrentHost(), "http://vkdaccount/");
    EXPECT_EQ(SimulatorMasterRouting::Default()->Communication()->CurrentHost(), "http://simmaster.svc:81/");
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::INFORMATION),
                Contains("Default MatchStatisticsRouting Host: http://matchstatistics/"));
}

TEST_F(ServicesTest, RegistryHoldsTheDefaults) {
    RegisterRoutingServices();
    RegisterRoutingServices();  // idempotent
    std::vector<std::string> names;
    for (const auto& routing : RoutingServices::GetAllServices()) names.emplace_back(routing->Name());
    EXPECT_THAT(names, ElementsAreArray(RoutingServices::SERVICE_NAMES));
    std::vector<std::string> events;
    for (const auto& routing : RoutingServices::GetEventServices()) events.emplace_back(routing->Name());
    EXPECT_THAT(events, ElementsAre("ChallengeMatchMaker", "Club", "LeagueMatchMaker", "Match", "Player", "Push",
                                    "Social"));
    std::shared_ptr<core::routing::Routing> found;
    ASSERT_TRUE(RoutingServices::GetServiceByName("Simulator", found));
    EXPECT_EQ(found, SimulatorRouting::Default());
    ASSERT_TRUE(RoutingServices::GetServiceByName("SimulatorMaster", found));
    EXPECT_EQ(found, SimulatorMasterRouting::Default());
    ASSERT_TRUE(RoutingServices::GetServiceByName("Event", found));
    EXPECT_EQ(found, EventRouting::Default());
    EXPECT_FALSE(RoutingServices::GetServiceByName("simulator", found));
    EXPECT_FALSE(RoutingServices::GetServiceByName("SimulatorRouting", found));
}

// ---- simulator master, simulator, event ----------------------------------------------

TEST_F(ServicesTest, PingClusterMasterSendsWithoutAToken) {
    production.Route("/api/simulatormaster/pingclustermaster", Reply{.status = 200, .body = "ignored"});
    token->SetAnswer({RequestStatusCode::HttpUnauthorized, std::nullopt, std::nullopt});
    const auto routing = SimulatorMasterRouting::Default();
    EXPECT_EQ(routing->PingClusterMaster()->SendUnwrapCodeAsync().Get().Code(), RequestStatusCode::HttpOK);
    token->SetConstantTags("c1;c2");
    EXPECT_EQ(routing->PingClusterMaster()->SendUnwrapCodeAsync().Get().Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(token->tokenCalls, 0);
    const auto requests = production.Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(r.target, "/api/simulatormaster/pingclustermaster");
        EXPECT_FALSE(r.Has("Authorization"));
    }
    EXPECT_FALSE(requests[0].Has("KLD-AB-Tags"));
    EXPECT_THAT(requests[1].Values("KLD-AB-Tags"), ElementsAre("c1;c2"));
    EXPECT_THAT(SimulatorMasterRouting::CALL_NAMES, ElementsAre("PingClusterMaster"));
    EXPECT_THAT(SimulatorRouting::CALL_NAMES, IsEmpty());
    EXPECT_THAT(EventRouting::CALL_NAMES, IsEmpty());
}

TEST_F(ServicesTest, PingClusterMasterAnswered503) {
    production.Route("/api/simulatormaster/pingclustermaster", Reply{.status = 503});
    EXPECT_EQ(SimulatorMasterRouting::Default()->PingClusterMaster()->SendUnwrapCodeAsync().Get().Code(),
              RequestStatusCode::HttpServiceUnavailable);
    const auto& log = LogCapture::Instance();
    EXPECT_THAT(log.At(LogLevel::ERROR),
                Contains(::testing::StartsWith("Unsuccessful status code " +
                                               std::string(core::status::RequestStatusCodeExtensions::Name(
                                                   RequestStatusCode::HttpServiceUnavailable)))));
    EXPECT_THAT(log.At(LogLevel::WARNING),
                ElementsAre("Error while communicating with the 'SimulatorMaster' service (Request result "
                            "UNSUCCESSFUL_RESPONSE_STATUS, Status code " +
                            std::string(core::status::RequestStatusCodeExtensions::Name(
                                RequestStatusCode::HttpServiceUnavailable)) +
                            "):\nBad result"));
}

TEST_F(ServicesTest, EventCallsFailOnServicesWithoutEvents) {
    const auto simulator = SimulatorRouting::Default();
    try {
        simulator->CollectEvents()->SendUnwrapAsync().Get();
        FAIL() << "no error";
    } catch (const platform::errors::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "The Simulator service does not use event handling");
    }
    EXPECT_THROW(EventRouting::Default()->CollectEvents()->SendUnwrapAsync().Get(),
                 platform::errors::InvalidOperationError);
    EXPECT_EQ(token->tokenCalls, 0);
    EXPECT_EQ(production.RequestCount(), 0u);
}

TEST(SimulatorMasterConformance, Rows) {
    using test_kit::routing::Invoke;
    using test_kit::routing::ResultKind;
    test_kit::routing::CheckRoutingConformance<SimulatorMasterRouting>({
        {"PingClusterMaster",
         Invoke<SimulatorMasterRouting>([](const SimulatorMasterRouting& r) { return r.PingClusterMaster(); }), "GET",
         "/api/simulatormaster/pingclustermaster", std::nullopt, TokenKind::None, ResultKind::Status},
    });
    test_kit::routing::CheckRoutingConformance<SimulatorRouting>({});
    test_kit::routing::CheckRoutingConformance<EventRouting>({});
}

// A row of PingClusterMaster with one column changed.
void CheckPingRow(std::string target, TokenKind token, test_kit::routing::ResultKind result) {
    test_kit::routing::CheckRoutingConformance<SimulatorMasterRouting>({
        {"PingClusterMaster",
         test_kit::routing::Invoke<SimulatorMasterRouting>(
             [](const SimulatorMasterRouting& r) { return r.PingClusterMaster(); }),
         "GET", std::move(target), std::nullopt, token, result},
    });
}

// The failure messages `run` reports, kept from the test.
std::vector<std::string> FailuresOf(const std::function<void()>& run) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        run();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i) messages.emplace_back(results.GetTestPartResult(i).message());
    return messages;
}

TEST(ConformanceRunner, RowsThatDisagreeFail) {
    using ::testing::HasSubstr;
    using test_kit::routing::ResultKind;
    const std::string target = "/api/simulatormaster/pingclustermaster";
    EXPECT_THAT(FailuresOf([] { CheckPingRow("/api/simulatormaster/pingclustermaster", TokenKind::None,
                                             ResultKind::Status); }),
                IsEmpty());
    EXPECT_THAT(FailuresOf([] { test_kit::routing::CheckRoutingConformance<SimulatorMasterRouting>({}); }),
                ElementsAre(HasSubstr("declaration order")));
    // A row's path also disagrees with the one the stand-ins derive from the call's name.
    EXPECT_THAT(FailuresOf([] { CheckPingRow("/api/simulatormaster/ping", TokenKind::None, ResultKind::Status); }),
                ElementsAre(HasSubstr("is not under /api/simulatormaster/pingclustermaster"),
                            HasSubstr("/api/simulatormaster/ping")));
    EXPECT_THAT(FailuresOf([&] { CheckPingRow(target, TokenKind::Bearer, ResultKind::Status); }),
                Contains(HasSubstr("Authorization")));
    EXPECT_THAT(FailuresOf([&] { CheckPingRow(target, TokenKind::None, ResultKind::One); }),
                Contains(HasSubstr("count")));
}

TEST(ServiceFrames, ExcludeFromLocalDebugIsOnlyStored) {
    EXPECT_FALSE(ShopRouting::ExcludeFromLocalDebug);
    ShopRouting::ExcludeFromLocalDebug = true;
    EXPECT_TRUE(ShopRouting::ExcludeFromLocalDebug);
    EXPECT_FALSE(ClubRouting::ExcludeFromLocalDebug);
}

}  // namespace
}  // namespace network::routing
