// The match service's routing: every call's row, the season-summary list in
// one envelope, and the match record's own validation reaching the log.

#include "network/routing/services/match_routing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/serializer.h"
#include "common/logging/logger.h"
#include "network/core/status/request_status_code.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/routing_conformance.h"
#include "testing/routing/routing_fixture.h"

namespace network::routing {
namespace {

namespace M = ::Message::Services::Match;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test_kit::logging::LogCapture;
using test_kit::routing::ClassOf;
using test_kit::routing::ConformanceRow;
using test_kit::routing::Envelope;
using test_kit::routing::Ids;
using test_kit::routing::Invoke;
using test_kit::routing::ResultKind;
using test_kit::routing::RpcErrors;
using common::logging::LogLevel;
using Code = RequestStatusCode;
using Summaries = std::vector<std::shared_ptr<M::SeasonMatchesRequest>>;

TEST(MatchRoutingConformance, EveryRow) {
    using R = MatchRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const auto match = ClassOf<M::MatchResponse>();
    const auto summary = ClassOf<M::SeasonSummaryResponse>();
    const auto season = ClassOf<M::SeasonMatchesRequest>();
    const std::optional<std::size_t> none;
    const auto B = TokenKind::Bearer;
    const std::vector<ConformanceRow<R>> rows = {
        {"GetMatch", call([](const R& r) { return r.GetMatch(Ids({"m1", "m 2"})); }), "GET",
         "/api/match/getmatch/m1,m%202", none, B, ResultKind::Many, {}, true, true, true, nullptr, match},
        // A POST whose ids travel in the path only.
        {"ForceStartMatch", call([](const R& r) { return r.ForceStartMatch(std::optional<std::string>("m1")); }), "POST",
         "/api/match/forcestartmatch/m1", none, B, ResultKind::Many, {Code::Forbidden}, true, true, true, nullptr,
         match},
        {"GetMatchHistory", call([](const R& r) { return r.GetMatchHistory(std::make_shared<M::MatchHistoryRequest>()); }),
         "POST", "/api/match/getmatchhistory", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<M::MatchHistoryRequest>(), match},
        {"GetLatestFinishedLeagueMatch", call([](const R& r) { return r.GetLatestFinishedLeagueMatch("u1"); }), "GET",
         "/api/match/getlatestfinishedleaguematch/u1", none, B, ResultKind::One, {Code::NotFound}, true, true, true,
         nullptr, match},
        {"GetSeasonMatches",
         call([](const R& r) { return r.GetSeasonMatches(std::make_shared<M::SeasonMatchesRequest>()); }), "POST",
         "/api/match/getseasonmatches", 1, B, ResultKind::Many, {}, true, true, true, season, match},
        {"GetUnfinishedMatches", call([](const R& r) { return r.GetUnfinishedMatches("o1"); }), "GET",
         "/api/match/getunfinishedmatches/o1", none, B, ResultKind::Many, {Code::NotFound}, true, true, true, nullptr,
         match},
        {"StartOpponentAnalysis",
         call([](const R& r) { return r.StartOpponentAnalysis(std::make_shared<M::OpponentAnalysisStartRequest>()); }),
         "POST", "/api/match/startopponentanalysis", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<M::OpponentAnalysisStartRequest>(), match},
        {"FinishOpponentAnalysis",
         call([](const R& r) { return r.FinishOpponentAnalysis(std::make_shared<M::OpponentAnalysisFinishRequest>()); }),
         "POST", "/api/match/finishopponentanalysis", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<M::OpponentAnalysisFinishRequest>(), match},
        {"ClaimOpponentAnalysis",
         call([](const R& r) { return r.ClaimOpponentAnalysis(std::make_shared<M::OpponentAnalysisClaimRequest>()); }),
         "POST", "/api/match/claimopponentanalysis", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<M::OpponentAnalysisClaimRequest>(), match},
        {"GetSeasonSummary",
         call([](const R& r) {
             return r.GetSeasonSummary(std::make_shared<Summaries>(
                 Summaries{std::make_shared<M::SeasonMatchesRequest>(), std::make_shared<M::SeasonMatchesRequest>()}));
         }),
         "POST", "/api/match/getseasonsummary", 2, B, ResultKind::Many, {Code::NotFound}, true, true, true, season,
         summary},
        {"GetSeasonSummaryByUser", call([](const R& r) { return r.GetSeasonSummaryByUser("u1"); }), "GET",
         "/api/match/getseasonsummarybyuser/u1", none, B, ResultKind::Many, {}, true, true, true, nullptr, summary},
    };
    test_kit::routing::CheckRoutingConformance<R>(rows);
}

class MatchRoutingTest : public test_kit::routing::RoutingTest {
protected:
    const MatchRouting routing{communication};
};

std::shared_ptr<M::SeasonMatchesRequest> Season(std::string user, std::uint32_t season) {
    auto request = std::make_shared<M::SeasonMatchesRequest>();
    request->Identifier = std::move(user);
    request->Season = season;
    return request;
}

TEST_F(MatchRoutingTest, SeasonSummariesGoOutAsOneEnvelopeInTheGivenOrder) {
    service.SetDefault(Envelope("[]"));
    const auto list = [](std::size_t count) {
        auto requests = std::make_shared<Summaries>();
        for (std::size_t i = 0; i < count; ++i) requests->push_back(Season("u" + std::to_string(i), 7 - i % 3));
        return requests;
    };
    const auto content = [](const Summaries& requests) {
        std::string out;
        for (const auto& r : requests) out += (out.empty() ? "" : ",") + common::json::Serializer::Serialize(r);
        return "{\"c\":[" + out + "]";
    };
    for (const std::size_t count : {3u, 0u, 301u}) {
        SCOPED_TRACE(count);
        const auto requests = list(count);
        const std::size_t before = service.RequestCount();
        const auto [status, summaries] = routing.GetSeasonSummary(requests)->SendUnwrapAsync().Get();
        EXPECT_EQ(status.Code(), Code::HttpOK);
        EXPECT_NE(summaries, nullptr);
        const auto sent = service.Requests();
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back().method, "POST");
        EXPECT_EQ(sent.back().body.rfind(content(*requests), 0), 0u) << sent.back().body.substr(0, 200);
    }
    EXPECT_THAT(RpcErrors(), IsEmpty());

    // A missing element stops the list before anything is sent.
    auto gap = list(3);
    (*gap)[1] = nullptr;
    const std::size_t before = service.RequestCount();
    EXPECT_EQ(routing.GetSeasonSummary(gap)->SendUnwrapAsync().Get().first.Code(), Code::HttpBadRequest);
    EXPECT_EQ(service.RequestCount(), before);
    EXPECT_THAT(RpcErrors(), ElementsAre("Rpc 'GetSeasonSummary': Request element is null"));
}

TEST_F(MatchRoutingTest, AMatchWithoutItsHomeTeamIsLoggedAndKept) {
    service.Route("/api/match/getmatch/m1,m2",
                  Envelope(R"([{"id":"m1","teamaway":{"identifier":"t2"}},)"
                           R"({"id":"m2","teamhome":{"identifier":"t1"},"teamaway":{"identifier":"t2"}}])"));
    const auto [status, matches] = routing.GetMatch(Ids({"m1", "m2"}))->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), Code::HttpOK);
    ASSERT_NE(matches, nullptr);
    ASSERT_EQ(matches->size(), 2u);
    EXPECT_EQ(matches->at(0)->Identifier, "m1");
    EXPECT_EQ(matches->at(0)->TeamHome, nullptr);
    EXPECT_THAT(RpcErrors(),
                ElementsAre("Rpc 'GetMatch': Response element is invalid: MatchResponse: 'this.TeamHome' is null"));
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING), IsEmpty());
}

}  // namespace
}  // namespace network::routing
