// The onboarding league matches with their local team aliases, stored at the
// loopback team service (the kit's one double behind the default routings).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/core/message/network_message.h"
#include "network/message_rules/game_account/onboarding_data_extensions.h"
#include "platform/errors/errors.h"
#include "testing/config/config_service_double.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/default_routing_service.h"
#include "testing/routing/fake_access_token_source.h"

namespace Message::Services::GameAccount {
namespace {

namespace OnboardingExt = OnboardingDataExtensions;
using ::Enum::Services::Player::Nationality;
using ::Message::Services::Team::TeamAlias;
using ::Message::Services::Team::TeamAliasSetRequest;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using RequestStatus = network::core::status::RequestStatus;
using Text = std::optional<std::string>;

constexpr const char* kAliasPath = "/api/team/setteamalias";

std::shared_ptr<::Config::OnboardingLeagueMatchValues> Match(const char* opponent, bool teamAlias,
                                                             bool nationalityAlias, Text suffix = std::nullopt) {
    auto match = std::make_shared<::Config::OnboardingLeagueMatchValues>();
    match->Opponent = opponent;
    match->PackReward = "pack";
    match->LocalTeamAlias = teamAlias;
    match->LocalNationalityAlias = nationalityAlias;
    match->LocalTeamAliasSuffix = std::move(suffix);
    return match;
}

OnboardingExt::AccountConfigRecord Config(std::vector<std::shared_ptr<::Config::OnboardingLeagueMatchValues>> matches) {
    auto account = std::make_shared<::Config::AccountConfig>();
    account->Onboarding = std::make_shared<::Config::OnboardingValues>();
    account->Onboarding->LeagueMatches =
        std::make_shared<std::vector<std::shared_ptr<::Config::OnboardingLeagueMatchValues>>>(std::move(matches));
    return OnboardingExt::AccountConfigRecord(std::shared_ptr<const ::Config::AccountConfig>(account));
}

// Three matches: a team alias with a suffix, a nationality alias, and neither.
OnboardingExt::AccountConfigRecord ThreeMatches() {
    return Config({Match("bot1", true, false, " United"), Match("bot2", false, true), Match("bot3", false, false)});
}

class OnboardingSetupTest : public ::testing::Test {
public:
    OnboardingSetupTest() {
        service.Route(kAliasPath, Reply{.body = test_kit::config::ConfigServiceDouble::EnvelopeOf(
                                            std::vector{std::make_shared<Team::TeamAliasCollectionResponse>()})});
        LogCapture::Instance().Clear();
    }
    ~OnboardingSetupTest() override { token->Unbind(); }

    // A lookup answering `status`, Riverton and Wales, counting its calls.
    OnboardingExt::GetLocationInfo Location(RequestStatus status = RequestStatus::SUCCESS) {
        return [this, status] {
            ++lookups;
            return platform::async::Task<OnboardingExt::LocationInfo>::FromResult(
                OnboardingExt::LocationInfo{status, std::string("Riverton"), Nationality::WALES});
        };
    }

    RequestStatus Setup(const OnboardingExt::AccountConfigRecord& config, OnboardingExt::GetLocationInfo location) {
        return OnboardingExt::SetupLeagueMatchesAndAliases(data, config, "u1", std::move(location)).Get();
    }

    // The opponents of the record's entries, checking that each entry is new.
    std::vector<Text> Opponents() const {
        std::vector<Text> opponents;
        EXPECT_TRUE(data->LeagueMatches);
        if (!data->LeagueMatches) return opponents;
        for (const auto& entry : *data->LeagueMatches) {
            EXPECT_TRUE(entry);
            if (!entry) continue;
            EXPECT_EQ(entry->Match, std::nullopt);
            EXPECT_FALSE(entry->RewardAchieved || entry->RewardClaimed);
            opponents.push_back(entry->Opponent);
        }
        return opponents;
    }

    // The alias requests received, by team.
    std::vector<std::shared_ptr<TeamAliasSetRequest>> Sent() const {
        std::vector<std::shared_ptr<TeamAliasSetRequest>> sent;
        for (const auto& request : service.Requests()) {
            EXPECT_EQ(request.target, kAliasPath);
            const auto envelope =
                common::json::Deserializer::Deserialize<network::core::message::NetworkMessage<TeamAliasSetRequest>>(
                    request.body);
            std::shared_ptr<TeamAliasSetRequest> content;
            EXPECT_TRUE(envelope && envelope->TryGetContent(content) && content && content->Alias) << request.body;
            if (content && content->Alias) sent.push_back(content);
        }
        std::sort(sent.begin(), sent.end(), [](const auto& a, const auto& b) { return a->Alias->TeamId < b->Alias->TeamId; });
        return sent;
    }

protected:
    // The double that the default routings of the whole test program address.
    test_kit::http::ServiceDouble& service = test_kit::routing::DefaultRoutingService();
    std::shared_ptr<test_kit::routing::FakeAccessTokenSource> token = test_kit::routing::FakeAccessTokenSource::Bind();
    std::shared_ptr<OnboardingData> data = std::make_shared<OnboardingData>();
    int lookups = 0;
};

const std::vector<Text> kThreeOpponents{"bot1", "bot2", "bot3"};

TEST_F(OnboardingSetupTest, WithoutAliasFlagsNoLookupAndNothingSent) {
    data->LeagueMatches = std::make_shared<std::vector<std::shared_ptr<OnboardingLeagueMatchData>>>(
        std::vector{std::make_shared<OnboardingLeagueMatchData>()});
    EXPECT_TRUE(Setup(Config({Match("bot1", false, false, " United"), Match("bot2", false, false)}), Location())
                    .IsSuccess());
    EXPECT_EQ(lookups, 0);
    EXPECT_EQ(Opponents(), (std::vector<Text>{"bot1", "bot2"}));
    EXPECT_EQ(service.RequestCount(), 0u);

    EXPECT_TRUE(Setup(Config({}), Location()).IsSuccess());
    EXPECT_EQ(Opponents(), std::vector<Text>{});
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(OnboardingSetupTest, AFailedLookupStoresNoAlias) {
    EXPECT_TRUE(Setup(ThreeMatches(), Location(RequestStatus::FAIL)).IsSuccess());
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(Opponents(), kThreeOpponents);
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(OnboardingSetupTest, AFoundPlaceGivesEveryMatchItsAlias) {
    EXPECT_TRUE(Setup(ThreeMatches(), Location()).IsSuccess());
    EXPECT_EQ(Opponents(), kThreeOpponents);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    struct Expected {
        const char* team;
        bool nameAlias;
        const char* name;
        bool nationalityAlias;
    } expected[] = {{"bot1", true, "Riverton United", false}, {"bot2", false, "Riverton", true}, {"bot3", false, "Riverton", false}};
    for (std::size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(expected[i].team);
        EXPECT_EQ(sent[i]->UserId, Text("u1"));
        const TeamAlias& alias = *sent[i]->Alias;
        EXPECT_EQ(alias.TeamId, Text(expected[i].team));
        EXPECT_EQ(alias.TeamNameAlias, expected[i].nameAlias);
        EXPECT_EQ(alias.TeamName, Text(expected[i].name));
        EXPECT_EQ(alias.NationalityAlias, expected[i].nationalityAlias);
        EXPECT_EQ(alias.Nationality, Nationality::WALES);
    }
    EXPECT_TRUE(LogCapture::Instance().At(LogLevel::WARNING).empty());
}

TEST_F(OnboardingSetupTest, AFailedGroupIsLoggedAndStillSucceeds) {
    service.Route(kAliasPath, Reply{.status = 500});
    EXPECT_TRUE(Setup(ThreeMatches(), Location()).IsSuccess());
    EXPECT_EQ(Opponents(), kThreeOpponents);
    EXPECT_EQ(service.RequestCount(), 3u);
    EXPECT_TRUE(LogCapture::Instance().AnyContains("Failed to save team alias for team with id 'u1'"));
    const auto warnings = LogCapture::Instance().At(LogLevel::WARNING);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "Failed to save team alias for team with id 'u1'"), 1);
}

TEST_F(OnboardingSetupTest, AThrowingLookupEndsWithItsErrorAndKeepsTheSlots) {
    const auto throwing = []() -> platform::async::Task<OnboardingExt::LocationInfo> {
        throw platform::errors::InvalidOperationError("no location service");
    };
    EXPECT_THROW(Setup(ThreeMatches(), throwing), platform::errors::InvalidOperationError);
    ASSERT_TRUE(data->LeagueMatches);
    EXPECT_EQ(data->LeagueMatches->size(), 3u);
    EXPECT_EQ(std::count(data->LeagueMatches->begin(), data->LeagueMatches->end(), nullptr), 3);
    EXPECT_EQ(service.RequestCount(), 0u);
}

}  // namespace
}  // namespace Message::Services::GameAccount
