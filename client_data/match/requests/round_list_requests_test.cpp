// The round-list and round-range requests end to end: on the headless loop,
// through the request frame, against the loopback match, team and league
// match-maker services and the configuration double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/match/requests/match_history_requests_fixture.h"

namespace client_data::match::requests::test {
namespace {

// ---------------------------------------------------------------------------
// Round lists.

TEST_F(MatchHistoryRequestsTest, RoundListHidesYoungResultsAndFlagsOverdueFixtures) {
    // Round 3 has two fixtures and only the first, M-3-0, carries a result. One call per row
    // therefore shows a played and an unplayed fixture side by side.
    const auto league = ServeLeague(4, {{3, 0}});
    ServeBots();
    // Round 3 starts at 170 minutes; the shortest match ends 11 minutes later.
    struct Row {
        // The time since the round's start, followed by what the list must show at that moment:
        // state and error flag of the played fixture, then the error flag of the unplayed one.
        double minutesAfterStart;
        MatchState played;
        bool playedError;
        bool unplayedError;
    };
    // At 3 minutes the result is hidden and nothing is overdue. At 5 it is still hidden, and both
    // fixtures are flagged. At 12 the 11 minutes of the shortest match have passed, so the result
    // shows and its flag clears, while the unplayed fixture stays flagged.
    const std::vector<Row> rows{
        {3, MatchState::PLANNED, false, false},
        {5, MatchState::PLANNED, true, true},
        {12, MatchState::RECEIVED_RESULT, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.minutesAfterStart);
        // Only the clock moves: the same served league is looked at in minutes 173, 175 and 182.
        SetServerNow(TimeSpan::FromMinutes(170 + row.minutesAfterStart));
        const auto [status, list] = RoundOf(Me(), 3);
        ASSERT_EQ(Code(status), 200);
        ASSERT_NE(list, nullptr);
        EXPECT_THAT(Ids(list), ElementsAre("M-3-0", "M-3-1"));
        const RoundMatchDataContainer& played = list->at(0);
        EXPECT_EQ(played.MatchState(), row.played);
        EXPECT_EQ(played.HasError(), row.playedError);
        // The points must follow the shown state. A fixture still listed as PLANNED has to read 0
        // although its result is already in the league, or the list would give the result away.
        EXPECT_EQ(played.HomeTeamGamePoints(), row.played == MatchState::RECEIVED_RESULT ? 2 : 0);
        EXPECT_EQ(played.StartTime(), ServerTime::ToLocalUtc(RoundStart(3)));
        const RoundMatchDataContainer& unplayed = list->at(1);
        EXPECT_EQ(unplayed.MatchState(), MatchState::PLANNED);
        EXPECT_EQ(unplayed.HasError(), row.unplayedError);
    }
    // The league's teams came in one read; the user's record was held.
    EXPECT_EQ(Calls(BotsPath()), 1u);
    // The cached fixture keeps its result.
    EXPECT_NE(Base(*league, 3, 0)->Result, nullptr);
}

TEST_F(MatchHistoryRequestsTest, RoundListIsEarliestFirstAndSeenFromTheSignedInTeam) {
    // The round where the user plays at home; its second fixture starts first.
    std::int32_t round = 1;
    // The pairing is searched for in the built league, not assumed. Round 4 stands for "not
    // found": the league is then left as it is and the assertion below ends the test.
    ServeLeague(4, {}, {}, [&](LMM::TrackedVoidLeagueResponse& league) {
        while (round < 4 && HomeOf(league, round, 0) != Me() && HomeOf(league, round, 1) != Me()) ++round;
        // Moving fixture 1 ten minutes ahead of fixture 0 makes the order by start time differ
        // from the order in the league, so an unsorted list would fail.
        if (round < 4) Base(league, round, 1)->StartTime = RoundStart(round) - TimeSpan::FromMinutes(10);
    });
    ServeBots();
    ASSERT_LT(round, 4);
    const std::string prefix = "M-" + std::to_string(round) + "-";

    // The second owner is another team of the same league. Its list must be the same, viewpoint
    // included, because the viewpoint belongs to the signed-in team and not to the team asked
    // about.
    for (const std::string& owner : {Me(), Bots().back()}) {
        SCOPED_TRACE(owner);
        const auto [status, list] = RoundOf(owner, round);
        ASSERT_EQ(Code(status), 200);
        EXPECT_THAT(Ids(list), ElementsAre(prefix + "1", prefix + "0"));
        for (const RoundMatchDataContainer& fixture : *list) {
            EXPECT_EQ(fixture.IsViewpointHomeTeam(), fixture.HomeTeamGUID() == Me()) << *fixture.MatchGUID();
        }
    }
    // Both owners' lists are built from a single read of the team records.
    EXPECT_EQ(Calls(BotsPath()), 1u);
}

TEST_F(MatchHistoryRequestsTest, RoundListFailures) {
    // A final round naming a team outside the league's records.
    ServeLeague(2, {}, {kit::FinalMatchup({"F-1", RoundStart(3), false}, Me(), Id("stranger"))});
    // Team records that cannot be read.
    service.Route(BotsPath(), Reply{.status = 503});
    // The league itself can be read here, so the 503 comes from the team records and is passed on
    // unchanged.
    const auto [teamsStatus, noTeams] = RoundOf(Me(), 1);
    EXPECT_EQ(Code(teamsStatus), 503);
    EXPECT_EQ(noTeams, nullptr);

    // With the team records readable again, the stranger in the final round is the one cause left
    // for the failure below.
    ServeBots();
    const auto [strangerStatus, none] = RoundOf(Me(), 3);
    EXPECT_EQ(Code(strangerStatus), 800);
    EXPECT_EQ(none, nullptr);

    // Fixtures and team ids that cannot be read: their status, no list.
    const R::RoundConfigs config = RoundDocuments();
    // The scripted league sets the status of each read separately, which lets the test fail the
    // fixtures and the team ids one at a time.
    auto scripted = std::make_shared<ScriptedLeague>();
    scripted->fixturesStatus = RequestStatus::FromCode(RequestStatusCode::NotFound);
    auto [fixturesStatus, noFixtures] = R::GetRoundMatchesFromTrackedLeague(scripted, 1, config).Get();
    // NotFound is code 704 in this status type, not HTTP's 404.
    EXPECT_EQ(Code(fixturesStatus), 704);
    EXPECT_EQ(noFixtures, nullptr);
    // The fixtures have to succeed again, or their status would hide that of the team ids.
    scripted->fixturesStatus = RequestStatus::SUCCESS;
    scripted->idsStatus = RequestStatus::FromCode(static_cast<RequestStatusCode>(502));
    auto [idsStatus, noIds] = R::GetRoundMatchesFromTrackedLeague(scripted, 1, config).Get();
    EXPECT_EQ(Code(idsStatus), 502);
    EXPECT_EQ(noIds, nullptr);
    // An empty round of a readable league is a success.
    scripted->idsStatus = RequestStatus::SUCCESS;
    auto [emptyStatus, empty] = R::GetRoundMatchesFromTrackedLeague(scripted, 1, config).Get();
    EXPECT_TRUE(emptyStatus.IsSuccess());
    // An empty round gives an empty list, whereas the failures above give null. Code that reads
    // the list must keep the two apart.
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->empty());
}

TEST_F(MatchHistoryRequestsTest, GroupLeagueRoundIsTakenByLeagueGroupAndTrackerSeason) {
    kit::Schedule schedule;
    schedule.users = {kit::LeagueUser(Me()), kit::LeagueUser(Bots()[0], true)};
    schedule.rounds = {{{"G-1-0", RoundStart(1), false}}};
    auto group = kit::GroupLeague("G2", 7, TRACKER_SEASON, schedule);
    group->Timestamp = ServerTime::UtcNow();
    ServeLeagues(league::test::GROUP_LEAGUE_PATH, std::vector{group});
    ServeTeams({TeamRecord(Bots()[0], "G2", true)});

    // The call names the league, the group and the round but no season. The season in the sent
    // body and in the cache key has to come from the tracker.
    const auto [status, list] = AnswerOf<RequestStatus, R::RoundMatches>(
        loop, [](R::RoundMatchesCallback cb) { R::RequestGetRoundMatchesInLeague("G2", 7, 1, cb); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_THAT(Ids(list), ElementsAre("G-1-0"));
    const auto bodies = Bodies(league::test::GROUP_LEAGUE_PATH);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_THAT(bodies.front(), HasSubstr("\"season\":" + std::to_string(TRACKER_SEASON)));
    EXPECT_THAT(bodies.front(), HasSubstr("G2"));
    std::shared_ptr<league::TrackedGroupLeagueData> entry;
    // The league is cached under league, group and season together, so a lookup with another
    // season would not find this entry.
    EXPECT_TRUE(league::TrackedGroupLeagueData::Map()->TryGet(league::GroupLeagueKey("G2", 7, TRACKER_SEASON), entry));

    // Without a tracker nobody signed in since start: 401.
    LeagueTrackerCurrentData::CurrentLeague(nullptr);
    const auto [noTracker, noList] = AnswerOf<RequestStatus, R::RoundMatches>(
        loop, [](R::RoundMatchesCallback cb) { R::RequestGetRoundMatchesInLeague("G2", 7, 1, cb); });
    EXPECT_EQ(Code(noTracker), 401);
    EXPECT_EQ(noList, nullptr);
}

TEST_F(MatchHistoryRequestsTest, CurrentLeagueFormsRangeAndOnboarding) {
    ServeLeague(4, {});
    ServeBots();
    const auto [myStatus, mine] = AnswerOf<RequestStatus, R::RoundMatches>(
        loop, [](R::RoundMatchesCallback cb) { R::RequestGetRoundMatchesMyCurrentLeague(2, cb); });
    EXPECT_EQ(Code(myStatus), 200);
    EXPECT_THAT(Ids(mine), ElementsAre("M-2-0", "M-2-1"));

    const auto [rangeStatus, range] = AnswerOf<RequestStatus, values::VKDRange>(
        loop, [](R::RangeCallback cb) { R::RequestGetRoundMatchesRangeMyCurrentLeague(cb); });
    EXPECT_EQ(Code(rangeStatus), 200);
    // Both ends are inclusive: a league of four rounds gives 1 to 4.
    EXPECT_EQ(range.Min, 1);
    EXPECT_EQ(range.Max, 4);

    // A team of the onboarding league: 708 for rounds and range.
    const std::string newcomer = Id("newcomer");
    StoreTeam(newcomer, "Q", false);
    const auto [onboardingRound, noRound] = RoundOf(newcomer, 1);
    EXPECT_EQ(Code(onboardingRound), 708);
    EXPECT_EQ(noRound, nullptr);
    const auto [onboardingRange, defaultRange] = AnswerOf<RequestStatus, values::VKDRange>(
        loop, [&](R::RangeCallback cb) { R::RequestGetRoundMatchesRangeCurrentLeague(newcomer, cb); });
    EXPECT_EQ(Code(onboardingRange), 708);
    // A failed range is still delivered, as a default value with a maximum of 0, so the status has
    // to be looked at first.
    EXPECT_EQ(defaultRange.Max, 0);

    // Signed out, the My forms answer 401 under "My".
    callbacks::MyIdentifier::Clear();
    const auto [outRound, outList] = AnswerOf<RequestStatus, R::RoundMatches>(
        loop, [](R::RoundMatchesCallback cb) { R::RequestGetRoundMatchesMyCurrentLeague(1, cb); });
    EXPECT_EQ(Code(outRound), 401);
    EXPECT_EQ(CallerOf(outRound), "My");
    EXPECT_EQ(outList, nullptr);
    const auto [outRange, outDefault] = AnswerOf<RequestStatus, values::VKDRange>(
        loop, [](R::RangeCallback cb) { R::RequestGetRoundMatchesRangeMyCurrentLeague(cb); });
    EXPECT_EQ(Code(outRange), 401);
    EXPECT_EQ(CallerOf(outRange), "My");
}

TEST_F(MatchHistoryRequestsTest, RangeStatusOfAnUnreadableLeagueIsPassedOn) {
    service.Route(league::test::VOID_LEAGUE_PATH, Reply{.status = 503});
    const auto [status, range] = AnswerOf<RequestStatus, values::VKDRange>(
        loop, [this](R::RangeCallback cb) { R::RequestGetRoundMatchesRangeCurrentLeague(Me(), cb); });
    EXPECT_EQ(Code(status), 503);
    // Rounds count from 1, so 0 to 0 cannot be mistaken for the range of a real league.
    EXPECT_EQ(range.Min, 0);
    EXPECT_EQ(range.Max, 0);
}

}  // namespace
}  // namespace client_data::match::requests::test
