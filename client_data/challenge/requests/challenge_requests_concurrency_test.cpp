// CONCURRENT: the user's list, a tracker's leaderboards, joins and leaves
// requested at once, their bodies on a real pool while the pump drains their
// answers on the test's thread: the user's list, the challenge map and the
// trackers are read, refreshed and stored from several threads.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <thread>

#include "client_data/challenge/requests/challenge_requests_fixture.h"
#include "platform/async/executor.h"
#include "testing/client_data/real_pool.h"

namespace client_data::challenge::requests::test {
namespace {

using test_kit::client_data::RealPool;

// Checks three things about four kinds of request that overlap: each callback is answered, each
// answer arrives on the test's thread, and the challenge map holds the joined tracker at the end.
// What a list contains depends on how the bodies interleave, so the checks accept any of the
// expected trackers instead of one fixed list.
TEST_F(ChallengeRequestTest, ListsLeaderboardsJoinsAndLeavesAtOnceOnARealPool) {
    ServeDocuments();
    Owned("blitz", Type::BLITZ, State::JOINABLE, now);
    Owned("cup", Type::CUP, State::JOINABLE, now + TimeSpan::FromHours(1));
    auto answer = std::make_shared<::Message::Services::ChallengeMatchMaker::ChallengeQueueResponse>();
    answer->Tracker = Tracker(Id("joined"), "blitz", Type::BLITZ, State::JOINABLE);
    // The map makes its entry for the joined tracker through the fixture's creator, which looks
    // the script up by this same id. The script is filled before the first request, because a list
    // that runs after a join asks this tracker for its record too, and one failed record fails the
    // whole list.
    const auto joinedScript = ScriptOf(Id("joined"));
    joinedScript->tracker = answer->Tracker;
    joinedScript->infoStatus = RequestStatus::SUCCESS;
    joinedScript->info = InfoOf(Id("joined"), now);
    service.Route(JOIN_PATH, test_kit::player_data::Answer(std::vector{answer}));
    service.Route(LEAVE_PATH + Me(), test_kit::http::Reply{.body = R"({"c":[],"v":null})"});

    constexpr std::size_t kRounds = 6;
    CallbackRecorder<RequestStatus, R::InfoArray> lists;
    CallbackRecorder<RequestStatus, Info, R::Rows> boards;
    CallbackRecorder<RequestStatus> joins;
    CallbackRecorder<RequestStatus> leaves;
    {
        // Both waits stand inside this block, so that answers and service calls are in before the
        // real pool stops being the default.
        platform::async::ScopedDefaultThreadPool onPool(RealPool());
        for (std::size_t i = 0; i < kRounds; ++i) {
            R::RequestGetChallenges(lists.Callback());
            R::RequestGetChallengeLeaderboards(Id("blitz"), boards.Callback());
            R::RequestJoinChallenge("blitz", Type::BLITZ, joins.Callback());
            R::RequestLeaveChallengeBracket(leaves.Callback());
        }
        // Six rounds of four requests make 24 answers; the wait holds once each recorder has
        // exactly six.
        ASSERT_TRUE(loop->WaitUntil([&] {
            return lists.Count() == kRounds && boards.Count() == kRounds && joins.Count() == kRounds &&
                   leaves.Count() == kRounds;
        }));
        ASSERT_TRUE(loop->WaitUntil([&] { return service.InFlight() == 0 && config.Service().InFlight() == 0; }));
    }
    test_kit::client_data::DrainRealPool();

    const auto main = std::this_thread::get_id();
    for (const auto& call : lists.Calls()) {
        EXPECT_EQ(call.thread, main);
        EXPECT_EQ(Code(std::get<0>(call.arguments)), 200);
        // The joined tracker enters the user's list when its answer is in.
        for (const Info& record : Listed(std::get<1>(call.arguments)))
            EXPECT_THAT(record.TrackerId(), ::testing::AnyOf(Id("blitz"), Id("cup"), Id("joined")));
    }
    // The status is left out here: this tracker has no board, so the rows fail while the record
    // stays.
    for (const auto& call : boards.Calls()) {
        EXPECT_EQ(call.thread, main);
        EXPECT_EQ(std::get<1>(call.arguments).TrackerId(), Id("blitz"));
    }
    for (const auto& call : joins.Calls()) {
        EXPECT_EQ(call.thread, main);
        EXPECT_EQ(Code(std::get<0>(call.arguments)), 200);
    }
    for (const auto& call : leaves.Calls()) {
        EXPECT_EQ(call.thread, main);
        EXPECT_EQ(Code(std::get<0>(call.arguments)), 200);
    }
    std::shared_ptr<ChallengeDataBase> joined;
    EXPECT_TRUE(ChallengeManager::Challenges()->TryGet(Id("joined"), joined));
}

}  // namespace
}  // namespace client_data::challenge::requests::test
