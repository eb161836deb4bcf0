// The user's points in the challenge of a match: on the headless loop, the
// user's list over scripted trackers, the blitz board's entry read from the
// loopback leaderboard service and the match record from the match service.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client_data/challenge/requests/challenge_requests_fixture.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/match/requests/match_summary_requests.h"
#include "network/config/platform/account_document.h"
#include "testing/match_data/match_makers.h"
#include "testing/match_data/match_service.h"
#include "testing/records/leaderboard_makers.h"

namespace client_data::match::requests::test {
namespace {

namespace md = test_kit::match_data;
namespace M = ::Message::Services::Match;
using challenge::requests::test::RequestStatus;
using challenge::trackers::ChallengeDataBase;
using challenge::trackers::ChallengeManager;
using challenge::trackers::ScriptedTracker;
using platform::time::TimeSpan;
using test_kit::client_data::Code;
using S = MatchSummaryRequests;

// Prepares one finished blitz match and a run of the same blitz owned by the user, so a test only
// varies the answer to the leaderboard entry read. The two meet through the identifier "blitz",
// which stands both in the match's challenge block and in the board given to the tracker; changing
// it in one place breaks the link.
class ChallengePointsTest : public challenge::requests::test::ChallengeRequestTest {
protected:
    void SetUp() override {
        // The base fixture comes first because the calls below already use its service, config and
        // clock value.
        ChallengeRequestTest::SetUp();
        ::Config::AccountConfig::Clear();
        ServeDocuments();
        config.Answer<::Config::AccountConfig>(std::make_shared<::Config::AccountConfigResponse>());
        // A finished match of the blitz "blitz", which the user plays.
        auto match = md::MatchRecord(Id("match"), md::MatchState::RECEIVED_RESULT,
                                     now - TimeSpan::FromHours(1), 90, md::MatchType::CHALLENGE);
        md::SetSides(*match, Me(), Id("other"));
        match->Challenge = std::make_shared<M::ChallengeData>();
        match->Challenge->Challenge = std::make_shared<M::Challenge>();
        match->Challenge->Challenge->Identifier = "blitz";
        match->Challenge->Challenge->Type = ChallengeDataBase::ChallengeType::BLITZ;
        match->Timestamp = now;
        md::ServeMatches(service, {match});
        Owned("blitz-run", Type::BLITZ, State::JOINABLE);
        // The tracker is kept so that each answer can be given its own board. The cast is
        // unchecked and relies on this fixture's manager creating scripted trackers.
        tracker = std::static_pointer_cast<ScriptedTracker>(ChallengeManager::Challenges()->GetOrCreate(Id("blitz-run")));
    }
    void TearDown() override {
        // Teardown undoes the setup from the top down: pool work first, then the matches and the
        // account config, and the base fixture last because it was set up first.
        test_kit::cache::DrainDefaultPool();
        test_kit::player_data::EmptyMap(cache::MatchManager::Matches());
        ::Config::AccountConfig::Clear();
        ChallengeRequestTest::TearDown();
    }

    // The points with a new board of the blitz, its entry read answered by `entry`.
    std::tuple<RequestStatus, std::int32_t> PointsWith(const std::string& board, test_kit::http::Reply entry) {
        // The top list holds only the leader with 90 points, so an answer of 42 can come from
        // nowhere but the entry route.
        ServeTop({test_kit::records::Row(Id("leader"), "Leader", 90)}, 1, board);
        service.Route(challenge::leaderboards::GET_LEADERBOARD_ENTRY_PATH, std::move(entry));
        // The board is set after both routes are in place, so a read it leads to finds its
        // scripted reply.
        tracker->SetLeaderboardData(Board("blitz", board));
        return AnswerOf<std::int32_t>("RequestGetChallengePointsOfMatch",
                                      [&](auto callback) { S::RequestGetChallengePointsOfMatch(Id("match"), callback); });
    }

    std::shared_ptr<ScriptedTracker> tracker;
};

// Each of the three answers uses its own board name, which keeps one entry read from standing in
// for another.
TEST_F(ChallengePointsTest, TheEntrysPointsZeroWithoutAnEntryAndTheCodeOfAnotherFailure) {
    const auto [status, points] =
        PointsWith("with-entry", test_kit::player_data::Answer(test_kit::records::LeaderboardRows{
                                     test_kit::records::Row(Me(), "Me", 42)}));
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(points, 42);

    // A 704 for the entry is turned into a success with zero points, since not having played yet
    // is a normal state.
    const auto [none, zero] = PointsWith("no-entry", test_kit::routing::StatusEnvelope(704));
    EXPECT_EQ(Code(none), 200) << "no entry yet: no points";
    EXPECT_EQ(zero, 0);

    // Zero comes back here as well, so only the status tells a failed read from a user without
    // points.
    const auto [failed, nothing] = PointsWith("down", test_kit::http::Reply{.status = 503});
    EXPECT_EQ(Code(failed), 503);
    EXPECT_EQ(nothing, 0);
}

}  // namespace
}  // namespace client_data::match::requests::test
