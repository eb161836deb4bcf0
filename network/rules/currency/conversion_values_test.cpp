// The values a conversion needs, fetched from the config-service double and
// the loopback team service (the kit's one double behind the default
// routings).

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/config/league/league_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/rules/currency/game_account_utils.h"
#include "testing/config/config_service_double.h"
#include "testing/config/config_user.h"
#include "testing/http/service_double.h"
#include "testing/routing/default_routing_service.h"
#include "testing/routing/fake_access_token_source.h"

namespace network::rules {
namespace {

using ::Config::AccountConfig;
using ::Config::LeagueConfig;
using ::Config::PlayerConfig;
using test_kit::config::ConfigServiceDouble;
using test_kit::http::Reply;
using Code = core::status::RequestStatusCode;

// The ids of Ids() joined by a comma in the same order. The double is routed and queried by this
// path alone, without the query string, so a change to the ids has to be made in both places.
constexpr const char* kTeamPath = "/api/team/getteam/u1,u2";

class ConversionValuesTest : public ::testing::Test {
public:
    // Runs after the members at the end of the class are initialised, so the doubles, the user and
    // the token are ready. Each document carries its own identifier, which lets the tests see that
    // the right one landed in each slot.
    ConversionValuesTest() {
        auto league = std::make_shared<::Config::LeagueConfigResponse>();
        league->Identifier = "league";
        config.Answer<LeagueConfig>(league);
        auto player = std::make_shared<::Config::PlayerConfigResponse>();
        player->Identifier = "player";
        config.Answer<PlayerConfig>(player);
        auto account = std::make_shared<::Config::AccountConfigResponse>();
        account->Identifier = "account";
        config.Answer<AccountConfig>(account);
        std::vector<std::shared_ptr<::Message::Services::Team::TeamResponse>> teams;
        for (const char* id : {"u1", "u2"}) {
            auto team = std::make_shared<::Message::Services::Team::TeamResponse>();
            team->Identifier = id;
            teams.push_back(team);
        }
        // The service double is shared by the whole test program, so the route is set anew for
        // every test. This also undoes the failing reply that one of the tests below puts on the
        // same path.
        cluster.Route(kTeamPath, Reply{.body = ConfigServiceDouble::EnvelopeOf(teams)});
    }
    // The configuration classes are cleared through static calls, so what they hold is not tied to
    // this fixture and could reach the next test. The token source is unbound for the same reason.
    ~ConversionValuesTest() override {
        token->Unbind();
        LeagueConfig::Clear();
        PlayerConfig::Clear();
        AccountConfig::Clear();
    }

    static ::common::reflection::Array<std::optional<std::string>> Ids() {
        return std::make_shared<std::vector<std::optional<std::string>>>(
            std::vector<std::optional<std::string>>{"u1", "u2"});
    }

protected:
    // The double that the default routings of the whole test program address.
    test_kit::http::ServiceDouble& cluster = test_kit::routing::DefaultRoutingService();
    ConfigServiceDouble config;
    std::unique_ptr<test_kit::config::ConfigUser> user = test_kit::config::ConfigUser::SignedIn("tok", "t1");
    std::shared_ptr<test_kit::routing::FakeAccessTokenSource> token = test_kit::routing::FakeAccessTokenSource::Bind();
};

TEST_F(ConversionValuesTest, DocumentsInOrderAndTheTeams) {
    const auto [status, documents, teams] = GameAccountUtils::GetValuesForConversion(Ids()).Get();
    EXPECT_TRUE(status.IsSuccess());
    // Stops the test before the dereferences that follow, should one of the documents be null.
    ASSERT_TRUE(documents.Value1() && documents.Value2() && documents.Value3());
    EXPECT_EQ(documents.Value1()->Identifier, "league");
    EXPECT_EQ(documents.Value2()->Identifier, "player");
    EXPECT_EQ(documents.Value3()->Identifier, "account");
    ASSERT_TRUE(teams);
    ASSERT_EQ(teams->size(), 2u);
    EXPECT_EQ((*teams)[1]->Identifier, "u2");
    const auto sent = test_kit::routing::RequestsAt(cluster, kTeamPath);
    // Both teams come from a single request. This count, and the empty one in the next test, hold
    // only while requests of earlier tests stay out of the record.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].target.find("nomodifications=true"), std::string::npos) << sent[0].target;
}

TEST_F(ConversionValuesTest, AFailingDocumentSendsNoTeamRequest) {
    // Comes before the failing reply is set, so that the fetch can't be served from a player
    // document already held.
    PlayerConfig::Clear();
    config.Reply<PlayerConfig>(Reply{.status = 503});
    const auto [status, documents, teams] = GameAccountUtils::GetValuesForConversion(Ids()).Get();
    EXPECT_EQ(status.Code(), Code::HttpServiceUnavailable);
    // The league and account documents were still answered normally, but the result is all or
    // nothing: one failure leaves all three empty.
    EXPECT_FALSE(documents.Value1() || documents.Value2() || documents.Value3());
    EXPECT_EQ(teams, nullptr);
    // The team request waits for the documents, so a failure there ends the work before it is
    // sent.
    EXPECT_TRUE(test_kit::routing::RequestsAt(cluster, kTeamPath).empty());
}

TEST_F(ConversionValuesTest, AFailingTeamRequestGivesItsStatus) {
    // Replaces the constructor's reply on this path; the three documents still succeed.
    cluster.Route(kTeamPath, Reply{.status = 401});
    const auto [status, documents, teams] = GameAccountUtils::GetValuesForConversion(Ids()).Get();
    EXPECT_EQ(status.Code(), Code::HttpUnauthorized);
    // Documents that did arrive are dropped as well, so a caller can rely on the status alone.
    EXPECT_FALSE(documents.Value1() || documents.Value2() || documents.Value3());
    EXPECT_EQ(teams, nullptr);
}

}  // namespace
}  // namespace network::rules
