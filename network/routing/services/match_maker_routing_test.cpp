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
#include "testing/routing/conformance_rows.h"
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

const std::optional<std::size_t> none;

TEST(ChallengeMatchMakerRoutingConformance, EveryRow) {
    test_kit::routing::CheckRoutingConformance<ChallengeMatchMakerRouting>(
        test_kit::routing::ChallengeMatchMakerRoutingRows(test_kit::routing::SampleIds::AsGiven()));
}

TEST(LeagueMatchMakerRoutingConformance, EveryRow) {
    test_kit::routing::CheckRoutingConformance<LeagueMatchMakerRouting>(
        test_kit::routing::LeagueMatchMakerRoutingRows(test_kit::routing::SampleIds::AsGiven()));
}

TEST(LeaderboardRoutingConformance, EveryRow) {
    test_kit::routing::CheckRoutingConformance<LeaderboardRouting>(
        test_kit::routing::LeaderboardRoutingRows(test_kit::routing::SampleIds::AsGiven()));
}

using MatchMakerRoutingTest = test_kit::routing::RoutingTest;

TEST_F(MatchMakerRoutingTest, LeaderboardOptionsFollowThePath) {
    service.SetDefault(Envelope("[]"));
    const LeaderboardRouting leaderboard(communication);
    // Left at their defaults, because just the options after the path differ between the rows.
    const auto top = std::make_shared<Lb::TopLeaderboardRequest>();
    const auto user = std::make_shared<Lb::UserLeaderboardRequest>();
    // An absent sort field leaves the option out, while an empty one is still written as
    // "sortfieldid=". In the third row the space, "&" and "/" become %20, %26 and %2F, so the
    // value cannot be read as a further option. A false flag is left out, not written as "=false".
    const struct {
        // The lambdas refer to the routing and the requests above by reference, so they may be
        // called just within this test.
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
        // Each send waits for its answer before the next begins, so the recorded order is the
        // order of the rows and can be compared as a list.
        c.send();
        expected.push_back(c.target);
    }
    std::vector<std::string> targets;
    for (const auto& r : service.Requests()) {
        targets.push_back(r.target);
        // The options text follows the path of a body call: the envelope is still the body.
        EXPECT_EQ(r.body.rfind("{\"c\":[{", 0), 0u) << r.body;
    }
    // Comparing the whole lists also catches a request that was sent twice or not at all.
    EXPECT_EQ(targets, expected);
}

// The service answers with a list, but the caller gets a single tracker. Zero and two elements are
// both a bad response with a null tracker; with two, the first is not quietly taken.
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
        // Without this, the warning from the empty list would still be counted in the row that
        // succeeds.
        LogCapture::Instance().Clear();
        service.SetDefault(Envelope(c.content));
        const auto [status, tracker] = league.GetCurrentLeagueTracker()->SendUnwrapAsync().Get();
        EXPECT_EQ(status.Code(), c.code);
        EXPECT_EQ(tracker != nullptr, c.tracker);
        std::vector<std::string> bad;
        for (const auto& line : LogCapture::Instance().At(LogLevel::WARNING)) {
            // The warning has several lines and the reason is its last, so just the ending is
            // compared. The test does not depend on the text in front of it.
            if (line.ends_with("\nBad content")) bad.push_back(line);
        }
        // A failed row logs the reason exactly once, and the good row does not log it.
        EXPECT_EQ(bad.size(), c.tracker ? 0u : 1u);
    }
}

}  // namespace
}  // namespace network::routing
