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
    using test_kit::routing::ClassOf;
    using test_kit::routing::ConformanceRow;
    using test_kit::routing::Invoke;
    using test_kit::routing::ResultKind;
    using Row = ConformanceRow<PlayerRouting>;
    using Code = RequestStatusCode;
    const auto call = [](auto make) { return Invoke<PlayerRouting>(make); };
    const auto player = ClassOf<P::PlayerResponse>();
    const auto list = ClassOf<P::RecruitableAcademyPlayerListResponse>();
    const std::vector<Code> contract = {Code::InsufficientCash, Code::InsufficientCoins};
    const std::optional<std::size_t> none;
    const auto B = TokenKind::Bearer;
    const std::vector<Row> rows = {
        // player records
        {"GetPlayer", call([](const PlayerRouting& r) { return r.GetPlayer(Ids({"a", "b"}), true); }), "GET",
         "/api/player/getplayer/a,b?includeseasonrecords=true", none, B, ResultKind::Many, {}, true, true, true,
         nullptr, player},
        {"GetPlayerByOwner",
         call([](const PlayerRouting& r) { return r.GetPlayerByOwner(std::optional<std::string>("o1"), true, true); }),
         "GET", "/api/player/getplayerbyowner/o1?includeseasonrecords=true&nomodifications=true", none, B,
         ResultKind::Many, {}, true, true, true, nullptr, player},
        {"GetPlayerNameAlias",
         call([](const PlayerRouting& r) { return r.GetPlayerNameAlias(Made<P::PlayerNameAliasRequest>()); }), "POST",
         "/api/player/getplayernamealias", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<P::PlayerNameAliasRequest>(), ClassOf<P::PlayerNameAliasResponse>()},
        {"ConvertPlayerToExternal", call([](const PlayerRouting& r) { return r.ConvertPlayerToExternal("p1"); }), "POST",
         "/api/player/convertplayertoexternal/p1", none, B, ResultKind::One, {}, true, true, true, nullptr, player},
        {"GetMarketplacePlayers", call([](const PlayerRouting& r) { return r.GetMarketplacePlayers(); }), "GET",
         "/api/player/getmarketplaceplayers", none, TokenKind::None, ResultKind::Many, {}, true, true, true, nullptr,
         ClassOf<P::PlayerMarketplace>()},
        {"ChangeFormation",
         call([](const PlayerRouting& r) { return r.ChangeFormation(Made<P::PlayerFormationChangeRequest>()); }),
         "PATCH", "/api/player/changeformation", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<P::PlayerFormationChangeRequest>(), player},
        {"RespecPlayingPosition", call([](const PlayerRouting& r) { return r.RespecPlayingPosition("p1"); }), "POST",
         "/api/player/respecplayingposition/p1", none, B, ResultKind::One, {}, true, true, true, nullptr, player},
        {"AddMatchesExternalPlayer", call([](const PlayerRouting& r) { return r.AddMatchesExternalPlayer("p1"); }),
         "POST", "/api/player/addmatchesexternalplayer/p1", none, B, ResultKind::One, contract, true, true, true,
         nullptr, player},
        {"GetSeasonRecordsLeaderboard",
         call([](const PlayerRouting& r) {
             return r.GetSeasonRecordsLeaderboard(Made<P::SeasonRecordsLeaderboardRequest>());
         }),
         "POST", "/api/player/getseasonrecordsleaderboard", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<P::SeasonRecordsLeaderboardRequest>(), player},
        {"DebugRestorePlayerByOwner", call([](const PlayerRouting& r) { return r.DebugRestorePlayerByOwner("o1"); }),
         "POST", "/api/player/debugrestoreplayerbyowner/o1", none, B, ResultKind::Many, {}, true, true, true, nullptr,
         player},
        // contracts, academy and analysis
        {"ReleasePlayerContract", call([](const PlayerRouting& r) { return r.ReleasePlayerContract("p1"); }), "POST",
         "/api/player/releaseplayercontract/p1", none, B, ResultKind::Status, contract},
        {"ReleasePlayerContracts",
         call([](const PlayerRouting& r) {
             return r.ReleasePlayerContracts(std::make_shared<std::list<std::string>>(std::list<std::string>{"p1", "p2"}));
         }),
         "POST", "/api/player/releaseplayercontracts/p1,p2", none, B, ResultKind::Status, contract},
        {"RenewPlayerContract", call([](const PlayerRouting& r) { return r.RenewPlayerContract(Renew("p1")); }), "POST",
         "/api/player/renewplayercontract", 1, B, ResultKind::One, contract, true, true, true,
         ClassOf<P::RenewPlayerRequest>(), player},
        {"RenewPlayerContracts",
         call([](const PlayerRouting& r) {
             auto requests = std::make_shared<std::vector<std::shared_ptr<P::RenewPlayerRequest>>>();
             requests->push_back(Renew("p1"));
             requests->push_back(Renew("p2"));
             return r.RenewPlayerContracts(requests);
         }),
         "POST", "/api/player/renewplayercontracts", 2, B, ResultKind::Many, contract, true, true, true,
         ClassOf<P::RenewPlayerRequest>(), player},
        {"GetRecruitableAcademyPlayerListsByOwner",
         call([](const PlayerRouting& r) { return r.GetRecruitableAcademyPlayerListsByOwner(Ids({"o1", "o2"})); }),
         "POST", "/api/player/getrecruitableacademyplayerlistsbyowner/o1,o2", none, B, ResultKind::Many, {}, true, true,
         true, nullptr, list},
        {"GetRecruitableAcademyPlayerList",
         call([](const PlayerRouting& r) {
             return r.GetRecruitableAcademyPlayerList(Made<P::RecruitableAcademyPlayerListRequest>([](auto& m) {
                 m.Identifier = "o1";
                 m.ListIndex = 1;
             }));
         }),
         "POST", "/api/player/getrecruitableacademyplayerlist", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<P::RecruitableAcademyPlayerListRequest>(), list},
        {"SignAcademyRecruitPlayer",
         call([](const PlayerRouting& r) {
             return r.SignAcademyRecruitPlayer(Made<P::AcademyRecruitSignRequest>([](auto& m) {
                 m.Identifier = "o1";
                 m.Player = "recruit";
             }));
         }),
         "POST", "/api/player/signacademyrecruitplayer", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<P::AcademyRecruitSignRequest>(), player},
        {"AnalysePlayer", call([](const PlayerRouting& r) { return r.AnalysePlayer("p1"); }), "POST",
         "/api/player/analyseplayer/p1", none, B, ResultKind::One, {}, true, true, true, nullptr, player},
        {"FinishAnalysePlayer", call([](const PlayerRouting& r) { return r.FinishAnalysePlayer("p1"); }), "POST",
         "/api/player/finishanalyseplayer/p1", none, B, ResultKind::One, {}, true, true, true, nullptr, player},
        {"CancelAnalysePlayer", call([](const PlayerRouting& r) { return r.CancelAnalysePlayer("p1"); }), "POST",
         "/api/player/cancelanalyseplayer/p1", none, B, ResultKind::One, {}, true, true, true, nullptr, player},
        {"ClaimAnalysisProgress", call([](const PlayerRouting& r) { return r.ClaimAnalysisProgress("p1"); }), "POST",
         "/api/player/claimanalysisprogress/p1", none, B, ResultKind::One, {}, true, true, true, nullptr, player},
        {"ClaimSpecialAbility",
         call([](const PlayerRouting& r) {
             return r.ClaimSpecialAbility(Made<P::SpecialAbilitySlotRequest>([](auto& m) {
                 m.Identifier = "p1";
                 m.SlotIndex = 2;
             }));
         }),
         "POST", "/api/player/claimspecialability", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<P::SpecialAbilitySlotRequest>(), player},
        // scouting
        {"GetScouts", call([](const PlayerRouting& r) { return r.GetScouts(Ids({"s1", "s2"})); }), "GET",
         "/api/player/getscouts/s1,s2", none, B, ResultKind::Many, {}, true, true, true, nullptr,
         ClassOf<P::PlayerScoutResponse>()},
        {"GetScoutsByOwner", call([](const PlayerRouting& r) { return r.GetScoutsByOwner("o1"); }), "GET",
         "/api/player/getscoutsbyowner/o1", none, B, ResultKind::Many, {}, true, true, true, nullptr,
         ClassOf<P::PlayerScoutResponse>()},
        {"GetScoutResults",
         call([](const PlayerRouting& r) { return r.GetScoutResults(std::optional<std::string>("r1")); }), "GET",
         "/api/player/getscoutresults/r1", none, B, ResultKind::Many, {}, true, true, true, nullptr,
         ClassOf<P::ScoutablePlayerResponse>()},
        {"GetScoutResultsByOwner", call([](const PlayerRouting& r) { return r.GetScoutResultsByOwner("o1"); }), "GET",
         "/api/player/getscoutresultsbyowner/o1", none, B, ResultKind::Many, {}, true, true, true, nullptr,
         ClassOf<P::ScoutablePlayerResponse>()},
        {"GetSignedScoutResults", call([](const PlayerRouting& r) { return r.GetSignedScoutResults(Ids({"g1"})); }),
         "GET", "/api/player/getsignedscoutresults/g1", none, B, ResultKind::Many, {}, true, true, true, nullptr,
         ClassOf<P::SignedScoutResultResponse>()},
        {"GetSignedScoutResultsByOwner",
         call([](const PlayerRouting& r) { return r.GetSignedScoutResultsByOwner("o1"); }), "GET",
         "/api/player/getsignedscoutresultsbyowner/o1", none, B, ResultKind::Many, {}, true, true, true, nullptr,
         ClassOf<P::SignedScoutResultResponse>()},
        {"SendScout", call([](const PlayerRouting& r) { return r.SendScout(Scout(true)); }), "POST",
         "/api/player/sendscout", 1, B, ResultKind::Many, {}, true, true, true, ClassOf<P::PlayerScoutCreateRequest>(),
         ClassOf<P::PlayerScoutResponse>()},
        // 604 is a success: it keeps the scout.
        {"FinishScout", call([](const PlayerRouting& r) { return r.FinishScout("s1"); }), "POST",
         "/api/player/finishscout/s1", none, B, ResultKind::One, {Code::NoChange, Code::InsufficientCoins}, true, true,
         true, nullptr, ClassOf<P::PlayerScoutResponse>()},
        {"ClaimFinishedScout", call([](const PlayerRouting& r) { return r.ClaimFinishedScout("s1"); }), "POST",
         "/api/player/claimfinishedscout/s1", none, B, ResultKind::One, {Code::NoEffect}, true, true, true, nullptr,
         ClassOf<P::ScoutablePlayerResponse>()},
        {"SignScoutedPlayer", call([](const PlayerRouting& r) { return r.SignScoutedPlayer("r1"); }), "POST",
         "/api/player/signscoutedplayer/r1", none, B, ResultKind::One, {}, true, true, true, nullptr, player},
    };
    test_kit::routing::CheckRoutingConformance<PlayerRouting>(rows);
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
