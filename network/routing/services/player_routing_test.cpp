// The player service's routing: every call's row, the option texts, and the
// player classes' own validation reaching the call's log.

#include "network/routing/services/player_routing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/serializer.h"
#include "common/logging/logger.h"
#include "network/messages/player/creation.h"
#include "network/core/status/request_status_code.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/fake_access_token_source.h"
#include "testing/routing/conformance_rows.h"
#include "testing/routing/routing_conformance.h"
#include "testing/routing/routing_fixture.h"
#include "testing/routing/routing_samples.h"

namespace network::routing {
namespace {

namespace P = ::Message::Services::Player;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::test_kit::logging::LogCapture;
using ::test_kit::routing::Envelope;
using ::test_kit::routing::Ids;
using ::test_kit::routing::Made;
using ::test_kit::routing::RpcErrors;
using common::logging::LogLevel;
using IdArray = engine::IdArray;

std::shared_ptr<P::RenewPlayerRequest> Renew(std::string player) {
    return Made<P::RenewPlayerRequest>([&](auto& m) {
        m.Identifier = std::move(player);
        m.DurationSeasons = 2;
    });
}

std::shared_ptr<P::PlayerScoutCreateRequest> Scout(bool withPositions) {
    return Made<P::PlayerScoutCreateRequest>([&](auto& m) {
        m.Owner = "team";
        m.Region = Made<P::NationalityRegionSettings>([](auto& r) { r.Identifier = "north"; });
        if (withPositions) {
            m.PlayingPositions = std::make_shared<std::vector<::Enum::Services::Player::SidedPlayingPosition>>(
                1, ::Enum::Services::Player::SidedPlayingPosition::CENTER_FORWARD);
        }
    });
}

class PlayerRoutingTest : public ::test_kit::routing::RoutingTest {
protected:
    const std::shared_ptr<PlayerRouting> routing = std::make_shared<PlayerRouting>(communication);
};

// ---- the calls' rows ------------------------------------------------------

TEST(PlayerRoutingConformance, EveryRow) {
    test_kit::routing::CheckRoutingConformance<PlayerRouting>(
        test_kit::routing::PlayerRoutingRows(test_kit::routing::SampleIds::AsGiven()));
}

TEST_F(PlayerRoutingTest, OptionTextsOverTheFlags) {
    service.SetDefault(Envelope("[]"));
    const struct {
        bool seasonRecords, noModifications;
        const char *player, *byOwner;
    } cases[] = {
        {false, false, "", ""},
        {true, false, "?includeseasonrecords=true", "?includeseasonrecords=true"},
        {false, true, "", "?nomodifications=true"},
        {true, true, "?includeseasonrecords=true", "?includeseasonrecords=true&nomodifications=true"},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        routing->GetPlayer(Ids({"a", "b"}), c.seasonRecords)->SendUnwrapAsync().Get();
        routing->GetPlayerByOwner(Ids({"o"}), c.seasonRecords, c.noModifications)->SendUnwrapAsync().Get();
        expected.push_back(std::string("GET /api/player/getplayer/a,b") + c.player);
        expected.push_back(std::string("GET /api/player/getplayerbyowner/o") + c.byOwner);
    }
    // The flags default to off.
    routing->GetPlayer(std::optional<std::string>("a"))->SendUnwrapAsync().Get();
    routing->GetPlayerByOwner(std::optional<std::string>("o"))->SendUnwrapAsync().Get();
    expected.push_back("GET /api/player/getplayer/a");
    expected.push_back("GET /api/player/getplayerbyowner/o");
    EXPECT_EQ(Targets(), expected);
}

TEST_F(PlayerRoutingTest, EmptyIdsAreSentAsAnEmptyLastSegment) {
    service.SetDefault(Envelope("[]"));
    EXPECT_EQ(routing->ReleasePlayerContract("")->SendUnwrapCodeAsync().Get().Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(routing->ReleasePlayerContracts(Ids({}))->SendUnwrapCodeAsync().Get().Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(routing->GetScoutResults(Ids({}))->SendUnwrapAsync().Get().first.Code(), RequestStatusCode::HttpOK);
    EXPECT_THAT(Targets(), ElementsAre("POST /api/player/releaseplayercontract/",
                                       "POST /api/player/releaseplayercontracts/", "GET /api/player/getscoutresults/"));
    EXPECT_THAT(RpcErrors(), IsEmpty());
}

// ---- the player classes' own validation --------------------------------------

TEST_F(PlayerRoutingTest, ValidationTextsReachTheLogAndChangeNothingElse) {
    struct Case {
        const char* what;
        std::string route;
        std::string answer;
        // Sends and gives the status and the first result's count (-1: none).
        std::function<std::pair<RequestStatus, int>()> send;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"a scout without playing positions", "/api/player/sendscout",
         R"([{"id":"s1","region":{"identifier":"north"},"playingpositions":[1],"scoutedplayers":2}])",
         [&] {
             const auto [status, scouts] = routing->SendScout(Scout(false))->SendUnwrapAsync().Get();
             return std::pair{status, scouts ? static_cast<int>(scouts->size()) : -1};
         },
         "Rpc 'SendScout': Request element is invalid: PlayerScoutCreateRequest: 'this.PlayingPositions' is less than "
         "minimum of 1, or is null"},
        {"a signed scout result without a snapshot", "/api/player/getsignedscoutresults/g1",
         R"([{"id":"g1","cost":40}])",
         [&] {
             const auto [status, results] = routing->GetSignedScoutResults(Ids({"g1"}))->SendUnwrapAsync().Get();
             EXPECT_TRUE(results && results->size() == 1 && results->at(0)->Cost == 40u &&
                         results->at(0)->PlayerSnapshot == nullptr);
             return std::pair{status, results ? static_cast<int>(results->size()) : -1};
         },
         "Rpc 'GetSignedScoutResults': Response element is invalid: SignedScoutResultResponse: 'this.PlayerSnapshot' "
         "is null"},
        {"an academy list without players", "/api/player/getrecruitableacademyplayerlist",
         R"([{"id":"o1","listindex":3}])",
         [&] {
             const auto request = Made<P::RecruitableAcademyPlayerListRequest>([](auto& m) {
                 m.Identifier = "o1";
                 m.ListIndex = 3;
             });
             const auto [status, lists] = routing->GetRecruitableAcademyPlayerList(request)->SendUnwrapAsync().Get();
             EXPECT_TRUE(lists && lists->size() == 1 && lists->at(0)->ListIndex == 3u && lists->at(0)->Players == nullptr);
             return std::pair{status, lists ? static_cast<int>(lists->size()) : -1};
         },
         "Rpc 'GetRecruitableAcademyPlayerList': Response element is invalid: RecruitableAcademyPlayerListResponse: "
         "'this.Players' is less than minimum of 1, or is null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture::Instance().Clear();
        service.Route(c.route, Envelope(c.answer));
        const std::size_t sent = service.RequestCount();
        const auto [status, count] = c.send();
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(service.RequestCount(), sent + 1);
        EXPECT_THAT(RpcErrors(), ElementsAre(c.error));
        EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING), IsEmpty());
    }
    // The invalid scout went out as its own writer writes it.
    const auto requests = service.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_NE(requests[0].body.find("{\"c\":[" + common::json::Serializer::Serialize(Scout(false)) + "]"),
              std::string::npos)
        << requests[0].body;
}

TEST_F(PlayerRoutingTest, TheRequestsOfTheContractAndAcademyCallsAlwaysValidate) {
    service.SetDefault(Envelope(R"([{"id":"p1"}])"));
    routing->RenewPlayerContract(Made<P::RenewPlayerRequest>())->SendUnwrapAsync().Get();
    routing->SignAcademyRecruitPlayer(Made<P::AcademyRecruitSignRequest>())->SendUnwrapAsync().Get();
    routing->ClaimSpecialAbility(Made<P::SpecialAbilitySlotRequest>())->SendUnwrapAsync().Get();
    routing->GetRecruitableAcademyPlayerList(Made<P::RecruitableAcademyPlayerListRequest>())->SendUnwrapAsync().Get();
    EXPECT_EQ(service.RequestCount(), 4u);
    for (const auto& line : RpcErrors()) {
        EXPECT_THAT(line, ::testing::Not(::testing::AnyOf(::testing::HasSubstr("Request is invalid"),
                                                           ::testing::HasSubstr("Request element is invalid"))));
    }
}

// ---- lists and tokens -------------------------------------------------------

TEST_F(PlayerRoutingTest, RenewalListsHaveNoLimit) {
    service.Route("/api/player/renewplayercontracts", Envelope("[]"));
    auto requests = std::make_shared<std::vector<std::shared_ptr<P::RenewPlayerRequest>>>();
    for (int i = 0; i < 301; ++i) requests->push_back(Renew("p" + std::to_string(i)));
    const auto [status, players] = routing->RenewPlayerContracts(requests)->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
    ASSERT_NE(players, nullptr);
    EXPECT_THAT(RpcErrors(), IsEmpty());
    const auto sent = service.Requests();
    ASSERT_EQ(sent.size(), 1u);
    std::size_t renewals = 0;
    for (std::size_t at = sent[0].body.find("\"durationseasons\":2"); at != std::string::npos;
         at = sent[0].body.find("\"durationseasons\":2", at + 1)) {
        ++renewals;
    }
    EXPECT_EQ(renewals, 301u);
    EXPECT_NE(sent[0].body.find("\"id\":\"p300\""), std::string::npos);
}

TEST_F(PlayerRoutingTest, TheMarketplaceSendsWithNobodySignedIn) {
    token->SetAnswer({RequestStatusCode::HttpUnauthorized, std::nullopt, std::nullopt});
    service.Route("/api/player/getmarketplaceplayers", Envelope(R"([{"id":"m1"},{"id":"m2"}])"));
    const auto [status, entries] = routing->GetMarketplacePlayers()->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(entries->size(), 2u);
    EXPECT_EQ(token->tokenCalls, 0);
    ASSERT_EQ(service.RequestCount(), 1u);
    EXPECT_FALSE(service.Requests()[0].Has("Authorization"));
    // Every other call needs the signed-in user's token.
    EXPECT_EQ(routing->GetPlayer(Ids({"a"}))->SendUnwrapAsync().Get().first.Code(), RequestStatusCode::HttpUnauthorized);
    EXPECT_EQ(service.RequestCount(), 1u);
}

}  // namespace
}  // namespace network::routing
