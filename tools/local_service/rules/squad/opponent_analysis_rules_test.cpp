// The opponent analysis of the next league match through the client's own
// requests on a seeded local world, the service clock moved by hand. Here an
// analysis takes ten hours, and finishing it early costs 4 coins for each
// whole hour left.

#include <gtest/gtest.h>

#include <string>

#include "client_data/match/requests/match_requests.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/match/match_parts.h"
#include "network/messages/match/match_requests.h"
#include "network/messages/match/match_response.h"
#include "testing/fs/temporary_folder.h"
#include "testing/local_service/changed_samples.h"
#include "testing/local_service/direct_request.h"
#include "testing/local_service/stored_records.h"

namespace tools::local_service::rules {
namespace {

using client_data::match::requests::MatchRequests;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::TimeSpan;
using test_kit::local_service::Stored;
using ::Message::Services::GameAccount::GameAccountResponse;
using ::Message::Services::Match::MatchResponse;

// The steps go through the client's request functions, while Progress and Coins read the stored
// records, so a test checks both the status answered and what was really kept.
class OpponentAnalysisRules : public ::testing::Test {
protected:
    using Step = void (*)(MatchRequests::Id, MatchRequests::StatusCallback);

    // An empty `match` stands for the account's next match, which cannot be a default argument
    // because it depends on `world`. The three requests share one signature, so a plain function
    // pointer selects the step.
    RequestStatusCode Run(Step step, std::string match = {}) {
        if (match.empty()) match = Next();
        auto [status] = world.Answer<RequestStatus>([&](auto callback) { step(match, std::move(callback)); });
        return status.Code();
    }
    RequestStatusCode Start(const std::string& match = {}) { return Run(&MatchRequests::RequestStartOpponentAnalysis, match); }
    RequestStatusCode Finish() { return Run(&MatchRequests::RequestFinishOpponentAnalysis); }
    RequestStatusCode Claim() { return Run(&MatchRequests::RequestClaimOpponentAnalysis); }

    // Reads the store afresh at every call, so it shows the state after the latest request. It
    // looks at the home side, where the account plays in this match, and is null until a start has
    // been stored.
    std::shared_ptr<::Message::Services::Match::AnalyzeOpponentProgress> Progress() {
        return Stored<MatchResponse>(world, Next())->TeamHome->OpponentAnalysisProgress;
    }
    // The seeded first league match, at home.
    std::string Next() const { return world.Account() + "-league-r01"; }
    std::int64_t Coins() { return Stored<GameAccountResponse>(world, world.Account())->Coins; }

    // Must stay declared above `world`: members are built in order of declaration and the
    // initializer of `world` uses this path. Destruction runs the other way, so the folder
    // outlives the world.
    test_kit::fs::TemporaryFolder samples;
    // With 30 minutes there would be 0 whole hours left and finishing early would be free; 600
    // minutes give a price to test.
    test_kit::local_service::LocalWorld world{test_kit::local_service::ChangedSamples(
        samples.Path() / "samples", {{"config/MatchConfig.json", "\"analysisdurationminutes\": 30", "\"analysisdurationminutes\": 600"}})};
};

TEST_F(OpponentAnalysisRules, AnAnalysisRunsItsTimeAndIsClaimedOnce) {
    ASSERT_EQ(Start(), RequestStatusCode::HttpOK);
    ASSERT_TRUE(Progress());
    EXPECT_EQ(Progress()->EndTime - Progress()->StartTime, TimeSpan::FromMinutes(600));
    EXPECT_FALSE(Progress()->AnalysisClaimed);
    EXPECT_EQ(Start(), RequestStatusCode::NoChange) << "started once";
    EXPECT_EQ(Claim(), RequestStatusCode::NoChange) << "claimed before its end";

    // Its ten hours gone by: moved back on the record, the access token kept fresh.
    ASSERT_TRUE(test_kit::local_service::Reshape<MatchResponse>(world, Next(), [](MatchResponse& match) {
        auto& progress = *match.TeamHome->OpponentAnalysisProgress;
        // Both ends move by 601 minutes, so the length stays 600 while the end falls one minute
        // before the moment of the start.
        progress.StartTime = progress.StartTime - TimeSpan::FromMinutes(601);
        progress.EndTime = progress.EndTime - TimeSpan::FromMinutes(601);
    }));
    // Read before the late finish, so the last check covers that call as well as both claims.
    const std::int64_t coins = Coins();
    EXPECT_EQ(Finish(), RequestStatusCode::NoChange) << "nothing runs any more";
    ASSERT_EQ(Claim(), RequestStatusCode::HttpOK);
    EXPECT_TRUE(Progress()->AnalysisClaimed);
    EXPECT_EQ(Claim(), RequestStatusCode::NoChange);
    EXPECT_EQ(Coins(), coins) << "waiting it out is free";
}

TEST_F(OpponentAnalysisRules, FinishingEarlyCostsTheWholeHoursLeftAndNeedsTheCoins) {
    ASSERT_EQ(Start(), RequestStatusCode::HttpOK);
    // 570 of the 600 minutes remain, which is 9 h 30 min; the half hour is dropped and 9 x 4 = 36
    // coins are due.
    world.Loop().Advance(TimeSpan::FromMinutes(30));
    ASSERT_TRUE(test_kit::local_service::Reshape<GameAccountResponse>(
        world, world.Account(), [](GameAccountResponse& account) { account.Coins = 20; }));
    EXPECT_EQ(Finish(), RequestStatusCode::InsufficientCoins) << "9 whole hours left cost 36";
    // A refused charge takes nothing, not even the 20 coins that are there.
    EXPECT_EQ(Coins(), 20);
    ASSERT_TRUE(Progress());
    EXPECT_EQ(Progress()->EndTime - Progress()->StartTime, TimeSpan::FromMinutes(600)) << "still running";

    ASSERT_TRUE(test_kit::local_service::Reshape<GameAccountResponse>(
        world, world.Account(), [](GameAccountResponse& account) { account.Coins = 100; }));
    ASSERT_EQ(Finish(), RequestStatusCode::HttpOK);
    EXPECT_EQ(Coins(), 100 - 36);
    // The length shrinks from 600 minutes to the 30 that have passed, because finishing moves
    // EndTime and leaves StartTime alone.
    EXPECT_EQ(Progress()->EndTime - Progress()->StartTime, TimeSpan::FromMinutes(30)) << "ends now";
    EXPECT_EQ(test_kit::local_service::Transactions(world, ::Enum::Services::GameAccount::TransactionLabel::FINISH_OPPONENT_ANALYSIS).size(), 1u);
    // The clock has not been advanced since the finish, so this claim relies on an EndTime equal
    // to now counting as ended.
    EXPECT_EQ(Claim(), RequestStatusCode::HttpOK);
}

TEST_F(OpponentAnalysisRules, AnotherTeamsMatchesAndPlayedMatchesAreRefused) {
    EXPECT_EQ(Start("no-such-match"), RequestStatusCode::NotFound);

    // Another team asking about the account's match, as any client could send it.
    auto request = std::make_shared<::Message::Services::Match::OpponentAnalysisStartRequest>();
    // The fixture's steps take only a match id, so naming another team needs a request built by
    // hand. The match itself exists, which leaves the team id as the cause of the 403.
    request->MyTeamId = "bot-team-07";
    request->MatchId = Next();
    EXPECT_EQ(test_kit::local_service::SendDirect(world, "POST", "/api/match/startopponentanalysis",
                                                  test_kit::local_service::BodyOf(request)),
              403);
    EXPECT_FALSE(Progress());

    ASSERT_TRUE(test_kit::local_service::Reshape<MatchResponse>(world, Next(), [](MatchResponse& match) {
        // STARTED is the boundary: SideOf refuses this state and those ordered after it.
        match.State = ::Enum::Services::Match::MatchState::STARTED;
    }));
    EXPECT_EQ(Start(), RequestStatusCode::HttpForbidden) << "the match is under way";
    EXPECT_FALSE(Progress());
}

}  // namespace
}  // namespace tools::local_service::rules
