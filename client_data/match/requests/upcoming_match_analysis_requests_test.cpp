// The analysis state of a record, the next match's record and the forced
// start end to end, on the headless loop against the loopback services.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/match/requests/upcoming_match_requests_fixture.h"

namespace client_data::match::requests::test {
namespace {

// ---------------------------------------------------------------------------
// The analysis state, on the server clock.

TEST_F(UpcomingMatchRequestsTest, AnalysisStateOfEachKindOfProgress) {
    // Read once and shared by all rows, so their start and end times keep fixed distances from
    // each other however long the test takes.
    const DateTime now = ServerNow();
    struct Row {
        const char* name;
        std::shared_ptr<M::AnalyzeOpponentProgress> progress;
        AnalysisState state;
    };
    // The ended ones ended an hour ago on the server clock, still ahead on the device's.
    const std::vector<Row> rows{
        {"none", nullptr, AnalysisState::NOT_STARTED},
        {"ended, claimed", Progress(now - TimeSpan::FromHours(2), now - TimeSpan::FromHours(1), true),
         AnalysisState::CLAIMED},
        {"ended, unclaimed", Progress(now - TimeSpan::FromHours(2), now - TimeSpan::FromHours(1), false),
         AnalysisState::CLAIMABLE},
        {"running", Progress(now - TimeSpan::FromHours(2), now + TimeSpan::FromMinutes(1), false),
         AnalysisState::IN_PROGRESS},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A side with an identifier and its progress is enough, since the state is worked out from
        // the side alone, without a match or a request.
        M::TeamInfo side;
        side.Identifier = Me();
        side.OpponentAnalysisProgress = row.progress;
        EXPECT_EQ(R::EstablishAnalysisState(&side), row.state);
    }
    // A missing side counts like a side without progress.
    EXPECT_EQ(R::EstablishAnalysisState(nullptr), AnalysisState::NOT_STARTED);
}

TEST_F(UpcomingMatchRequestsTest, RecordCarriesBothAnalysisStatesAndThePriceOfTheUsersRunningAnalysis) {
    const DateTime now = ServerNow();
    // The ended ones ended an hour ago on the server clock, still ahead on the device's; the running
    // one ends in 5 h 30 min on the server clock (8 h 30 min on the device's).
    const auto ended = [now](bool claimed) {
        return Progress(now - TimeSpan::FromHours(3), now - TimeSpan::FromHours(1), claimed);
    };
    // 330 minutes are 5 whole hours and a half, which shows that the part hour is not charged: 5
    // times 7 is 35. Read off the device's clock it would be 8 hours and 56 coins, so the price
    // also shows which clock was used.
    const auto running = Progress(now - TimeSpan::FromHours(1), now + TimeSpan::FromMinutes(330), false);
    // `mine` is the progress on the user's side and `theirs` the one on the rival's. The price
    // belongs to the user's analysis: in the second row the rival's is running and the price stays
    // 0.
    struct Row {
        const char* name;
        std::shared_ptr<M::AnalyzeOpponentProgress> mine;
        std::shared_ptr<M::AnalyzeOpponentProgress> theirs;
        AnalysisState myState;
        AnalysisState theirState;
        std::uint32_t price;
    };
    const std::vector<Row> rows{
        {"none", nullptr, ended(false), AnalysisState::NOT_STARTED, AnalysisState::CLAIMABLE, 0},
        {"ended and claimed", ended(true), running, AnalysisState::CLAIMED, AnalysisState::IN_PROGRESS, 0},
        {"ended and unclaimed", ended(false), nullptr, AnalysisState::CLAIMABLE, AnalysisState::NOT_STARTED, 0},
        // 7 coins for each of the 5 whole hours left.
        {"running", running, ended(true), AnalysisState::IN_PROGRESS, AnalysisState::CLAIMED, 35},
    };
    // Both venues are run because the record has to find the user's side by itself. Taking the
    // home side as the user's would pass the first round and fail the second.
    for (const bool home : {true, false}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (home ? ", at home" : ", away"));
            // The match has the same identifier in all rounds, so the one cached in the round
            // before must go first.
            test_kit::player_data::EmptyMap(cache::MatchManager::Matches());
            auto match = Match("m", MatchType::LEAGUE, TimeSpan::FromHours(1), home);
            (home ? match->TeamHome : match->TeamAway)->OpponentAnalysisProgress = row.mine;
            (home ? match->TeamAway : match->TeamHome)->OpponentAnalysisProgress = row.theirs;
            const auto analysis = RecordOf(match).AnalyzeOpponentDataContainer();
            EXPECT_EQ(analysis.AnalysisState(), row.myState);
            EXPECT_EQ(analysis.OpponentAnalysisState(), row.theirState);
            EXPECT_EQ(analysis.CurrentAnalysisFinishCoinCost(), row.price);
            // Without progress, both times are the server's now.
            EXPECT_EQ(analysis.OpponentAnalysisStart(), row.mine ? row.mine->StartTime : now);
            EXPECT_EQ(analysis.OpponentAnalysisEnd(), row.mine ? row.mine->EndTime : now);
            EXPECT_EQ(analysis.OpponentAnalysisFinished(), row.mine && row.mine->AnalysisClaimed);
        }
    }
}

// ---------------------------------------------------------------------------
// The next match's record and the forced start.

TEST_F(UpcomingMatchRequestsTest, NextMatchRecordIsTheEarliestMatchsAlsoDuringTheOnboarding) {
    using user::test::Progress;
    // Progress here is the user's onboarding progress. The using line above hides, inside this
    // test, the helper of the same name that builds an analysis.
    struct Row {
        const char* name;
        Progress progress;
        bool leagueOnly;
        std::string expected;
    };
    // The challenge c0 starts in one hour and the league match l1 in two. The earliest match is
    // therefore c0, unless the league flag or the onboarding rules challenges out.
    const std::vector<Row> rows{
        {"any kind", Progress::Completed, false, "c0"},
        {"league only", Progress::Completed, true, "l1"},
        // The onboarding's first league match, reported as a success.
        {"onboarding", Progress::Neither, false, "l1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // All three stores are emptied, so that a row cannot be answered from the matches a
        // previous row left behind.
        test_kit::player_data::EmptyMap(cache::MatchManager::Matches());
        test_kit::player_data::EmptyMap(cache::MatchManager::UnfinishedMatches());
        test_kit::player_data::EmptyMap(cache::MatchManager::UnfinishedLeagueMatches());
        const md::MatchList matches{Match("c0", MatchType::CHALLENGE, TimeSpan::FromHours(1), false),
                                    Match("l1", MatchType::LEAGUE, TimeSpan::FromHours(2))};
        // The same list is given for all four entries, so the expected match follows from the
        // request's choice and not from differences in the served data.
        md::ServeUnfinished(service, Me(), {matches, matches, matches, matches});
        StoreUser(row.progress);
        const auto [status, record] = AnswerOf<RequestStatus, UpcomingMatchDataContainer>(
            loop, [&](R::UpcomingCallback cb) { R::RequestGetUpcomingMatch(row.leagueOnly, cb); });
        EXPECT_EQ(Code(status), 200);
        EXPECT_EQ(record.GUID(), Id(row.expected));
        EXPECT_EQ(record.OpponentTeamGUID(), Id("rival"));
        EXPECT_EQ(record.OpponentManagerName(), "A. Smith");
        // c0 was made as an away match and l1 with the default, at home, so the venue confirms
        // that the whole record belongs to the expected match.
        EXPECT_EQ(record.IsHomeMatch(), row.expected == "l1");
    }
}

// The planned match is cached before the start is forced. The final checks can then tell the
// stored copy that was replaced from the one that was there.
TEST_F(UpcomingMatchRequestsTest, ForcedStartReportsTheStartedMatchsRecord) {
    CacheMatch(Match("m", MatchType::LEAGUE, TimeSpan::FromHours(1)));
    auto started = Match("m", MatchType::LEAGUE, TimeSpan::FromMinutes(1));
    started->State = MatchState::STARTED;
    started->Special = md::Special(true, false);
    // One second later than now, which puts the started match after the cached copy, stamped with
    // the time of its own storing a moment earlier.
    started->Timestamp = ServerTime::UtcNow() + TimeSpan::FromSeconds(1);
    service.Route(md::ForceStartMatchPath(Id("m")), md::ForceStartAnswer(started));
    // Taken before the request, so that the comparison at the end counts just the account reads
    // the forced start itself would cause.
    const std::size_t userReads = Calls(user::test::kGetAccount + Me());

    const auto [status, record] = AnswerOf<RequestStatus, UpcomingMatchDataContainer>(
        loop, [this](R::UpcomingCallback cb) { R::RequestForceStartMatch(Id("m"), cb); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(record.GUID(), Id("m"));
    EXPECT_EQ(record.MatchState(), MatchState::STARTED);
    // The record gives the start on the device's clock, while the match holds it on the server's,
    // hence the offset taken off.
    EXPECT_EQ(record.StartTime(), started->StartTime - SERVER_OFFSET);
    EXPECT_TRUE(record.ClientControlledStart());
    EXPECT_EQ(record.OpponentTeamName(), "Rival Rovers");
    EXPECT_EQ(Cached("m")->State, MatchState::STARTED) << "the started match is stored";
    EXPECT_EQ(Calls(user::test::kGetAccount + Me()), userReads) << "no user refresh after a start";
}

}  // namespace
}  // namespace client_data::match::requests::test
