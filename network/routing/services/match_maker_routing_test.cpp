// The challenge and league match-maker and leaderboard routings: every
// call's row, the leaderboard's options and the one current tracker.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/logging/logger.h"
#include "network/core/status/request_status_code.h"
#include "network/routing/services/challenge_match_maker_routing.h"
#include "network/routing/services/leaderboard_routing.h"
#include "network/routing/services/league_match_maker_routing.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/fake_access_token_source.h"
#include "testing/routing/routing_conformance.h"
#include "testing/routing/routing_fixture.h"

namespace network::routing {
namespace {

namespace Ch = ::Message::Services::ChallengeMatchMaker;
namespace Lg = ::Message::Services::LeagueMatchMaker;
namespace Lb = ::Message::Services::Leaderboard;
using test_kit::logging::LogCapture;
using test_kit::routing::ClassOf;
using test_kit::routing::ConformanceRow;
using test_kit::routing::Envelope;
using test_kit::routing::Ids;
using test_kit::routing::Invoke;
using test_kit::routing::ResultKind;
using common::logging::LogLevel;
using Code = RequestStatusCode;

constexpr auto B = TokenKind::Bearer;
const std::optional<std::size_t> none;

TEST(ChallengeMatchMakerRoutingConformance, EveryRow) {
    using R = ChallengeMatchMakerRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const auto tracker = ClassOf<Ch::ChallengeTrackerResponse>();
    const std::vector<ConformanceRow<R>> rows = {
        {"GetChallengeTracker", call([](const R& r) { return r.GetChallengeTracker(Ids({"t1", "t2"})); }), "GET",
         "/api/challengematchmaker/getchallengetracker/t1,t2", none, B, ResultKind::Many, {}, true, true, true, nullptr,
         tracker},
        {"GetChallengeTrackersByUser", call([](const R& r) { return r.GetChallengeTrackersByUser("u/1"); }), "GET",
         "/api/challengematchmaker/getchallengetrackersbyuser/u%2F1", none, B, ResultKind::Many, {}, true, true, true,
         nullptr, tracker},
        {"GetUpcomingChallengeTrackersByUser", call([](const R& r) { return r.GetUpcomingChallengeTrackersByUser("u1"); }),
         "GET", "/api/challengematchmaker/getupcomingchallengetrackersbyuser/u1", none, B, ResultKind::Many, {}, true,
         true, true, nullptr, tracker},
        {"GetAllActiveTrackers", call([](const R& r) { return r.GetAllActiveTrackers(); }), "GET",
         "/api/challengematchmaker/getallactivetrackers", none, B, ResultKind::Many, {}, true, true, true, nullptr,
         tracker},
        {"JoinChallengeMatchMaker",
         call([](const R& r) { return r.JoinChallengeMatchMaker(std::make_shared<Ch::ChallengeQueueRequest>()); }),
         "POST", "/api/challengematchmaker/joinchallengematchmaker", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<Ch::ChallengeQueueRequest>(), ClassOf<Ch::ChallengeQueueResponse>()},
        {"LeaveChallengeMatchMaker", call([](const R& r) { return r.LeaveChallengeMatchMaker("u1"); }), "DELETE",
         "/api/challengematchmaker/leavechallengematchmaker/u1", none, B, ResultKind::Status},
        {"GetAllChallengeQueues",
         call([](const R& r) { return r.GetAllChallengeQueues(std::make_shared<Ch::ChallengeQueueInfoRequest>()); }),
         "POST", "/api/challengematchmaker/getallchallengequeues", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<Ch::ChallengeQueueInfoRequest>(), ClassOf<Ch::ChallengeQueueInfoResponse>()},
        {"GetBotTeamsBySkill",
         call([](const R& r) { return r.GetBotTeamsBySkill(std::make_shared<Ch::SkillRangeRequest>()); }), "POST",
         "/api/challengematchmaker/getbotteamsbyskill", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<Ch::SkillRangeRequest>(), ClassOf<::Message::Services::Team::TeamResponse>()},
    };
    test_kit::routing::CheckRoutingConformance<R>(rows);
}

TEST(LeagueMatchMakerRoutingConformance, EveryRow) {
    using R = LeagueMatchMakerRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const auto tracker = ClassOf<Lg::LeagueTrackerResponse>();
    const std::vector<ConformanceRow<R>> rows = {
        {"GetLeagueTracker",
         call([](const R& r) {
             auto requests = std::make_shared<std::list<std::shared_ptr<Lg::LeagueTrackerGetRequest>>>();
             requests->push_back(std::make_shared<Lg::LeagueTrackerGetRequest>());
             requests->push_back(std::make_shared<Lg::LeagueTrackerGetRequest>());
             return r.GetLeagueTracker(requests);
         }),
         "POST", "/api/leaguematchmaker/getleaguetracker", 2, B, ResultKind::Many, {}, true, true, true,
         ClassOf<Lg::LeagueTrackerGetRequest>(), tracker},
        {"GetCurrentLeagueTracker", call([](const R& r) { return r.GetCurrentLeagueTracker(); }), "GET",
         "/api/leaguematchmaker/getcurrentleaguetracker", none, B, ResultKind::One, {}, true, true, true, nullptr,
         tracker},
        {"GetTrackedGroupLeague",
         call([](const R& r) {
             return r.GetTrackedGroupLeague(std::make_shared<Lg::TrackedGroupLeagueGetGroupRequest>());
         }),
         "POST", "/api/leaguematchmaker/gettrackedgroupleague", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<Lg::TrackedGroupLeagueGetGroupRequest>(), ClassOf<Lg::TrackedGroupLeagueResponse>()},
        {"GetTrackedVoidLeague",
         call([](const R& r) {
             return r.GetTrackedVoidLeague(std::make_shared<Lg::TrackedVoidLeagueGetVoidRequest>());
         }),
         "POST", "/api/leaguematchmaker/gettrackedvoidleague", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<Lg::TrackedVoidLeagueGetVoidRequest>(), ClassOf<Lg::TrackedVoidLeagueResponse>()},
        {"GetLeagueStats", call([](const R& r) { return r.GetLeagueStats(std::optional<std::string>("l 1")); }), "GET",
         "/api/leaguematchmaker/getleaguestats/l%201", none, B, ResultKind::Many, {}, true, true, true, nullptr,
         ClassOf<Lg::LeagueStatsResponse>()},
    };
    test_kit::routing::CheckRoutingConformance<R>(rows);
}

TEST(LeaderboardRoutingConformance, EveryRow) {
    using R = LeaderboardRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const std::vector<ConformanceRow<R>> rows = {
        {"GetLeaderboard",
         call([](const R& r) { return r.GetLeaderboard(std::make_shared<Lb::TopLeaderboardRequest>(), "points"); }),
         "POST", "/api/leaderboard/getleaderboard?sortfieldid=points", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<Lb::TopLeaderboardRequest>(), ClassOf<Lb::TopLeaderboardResponse>()},
        {"GetLeaderboardEntry",
         call([](const R& r) {
             auto requests = std::make_shared<std::vector<std::shared_ptr<Lb::UserLeaderboardRequest>>>();
             requests->push_back(std::make_shared<Lb::UserLeaderboardRequest>());
             requests->push_back(std::make_shared<Lb::UserLeaderboardRequest>());
             return r.GetLeaderboardEntry(requests, true);
         }),
         "POST", "/api/leaderboard/getleaderboardentry?skipentrycountvalidation=true", 2, B, ResultKind::Many, {}, true,
         true, true, ClassOf<Lb::UserLeaderboardRequest>(), ClassOf<Lb::LeaderboardEntryResponse>()},
    };
    test_kit::routing::CheckRoutingConformance<R>(rows);
}

using MatchMakerRoutingTest = test_kit::routing::RoutingTest;

TEST_F(MatchMakerRoutingTest, LeaderboardOptionsFollowThePath) {
    service.SetDefault(Envelope("[]"));
    const LeaderboardRouting leaderboard(communication);
    const auto top = std::make_shared<Lb::TopLeaderboardRequest>();
    const auto user = std::make_shared<Lb::UserLeaderboardRequest>();
    const struct {
        std::function<void()> send;
        const char* target;
    } cases[] = {
        {[&] { leaderboard.GetLeaderboard(top, std::nullopt)->SendUnwrapAsync().Get(); }, "/api/leaderboard/getleaderboard"},
        {[&] { leaderboard.GetLeaderboard(top, "")->SendUnwrapAsync().Get(); },
         "/api/leaderboard/getleaderboard?sortfieldid="},
        {[&] { leaderboard.GetLeaderboard(top, "wins & draws/2")->SendUnwrapAsync().Get(); },
         "/api/leaderboard/getleaderboard?sortfieldid=wins%20%26%20draws%2F2"},
        {[&] { leaderboard.GetLeaderboardEntry(user, false)->SendUnwrapAsync().Get(); },
         "/api/leaderboard/getleaderboardentry"},
        {[&] { leaderboard.GetLeaderboardEntry(user, true)->SendUnwrapAsync().Get(); },
         "/api/leaderboard/getleaderboardentry?skipentrycountvalidation=true"},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        c.send();
        expected.push_back(c.target);
    }
    std::vector<std::string> targets;
    for (const auto& r : service.Requests()) {
        targets.push_back(r.target);
        // The options text follows the path of a body call: the envelope is still the body.
        EXPECT_EQ(r.body.rfind("{\"c\":[{", 0), 0u) << r.body;
    }
    EXPECT_EQ(targets, expected);
}

TEST_F(MatchMakerRoutingTest, TheCurrentLeagueTrackerIsExactlyOne) {
    const LeagueMatchMakerRouting league(communication);
    const struct {
        const char* content;
        Code code;
        bool tracker;
    } cases[] = {
        {"[]", Code::BadResponse, false},
        {R"([{"season":3}])", Code::HttpOK, true},
        {R"([{"season":3},{"season":4}])", Code::BadResponse, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        LogCapture::Instance().Clear();
        service.SetDefault(Envelope(c.content));
        const auto [status, tracker] = league.GetCurrentLeagueTracker()->SendUnwrapAsync().Get();
        EXPECT_EQ(status.Code(), c.code);
        EXPECT_EQ(tracker != nullptr, c.tracker);
        std::vector<std::string> bad;
        for (const auto& line : LogCapture::Instance().At(LogLevel::WARNING)) {
            if (line.ends_with("\nBad content")) bad.push_back(line);
        }
        EXPECT_EQ(bad.size(), c.tracker ? 0u : 1u);
    }
}

}  // namespace
}  // namespace network::routing
