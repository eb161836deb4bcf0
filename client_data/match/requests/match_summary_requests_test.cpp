// The summary requests end to end: on the headless loop with its manual
// clock, the server clock three hours ahead, through the request frame
// against the loopback match service and the real match routing, the
// documents served by the configuration double. This run's "home" beat
// "away" in each finished match; the user plays home unless a test signs in
// otherwise.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/match/requests/match_summary_requests_fixture.h"

namespace client_data::match::requests::test {
namespace {

// ---------------------------------------------------------------------------
// Match-level facts.

TEST_F(MatchSummaryRequestsTest, TypeChallengeAndCupFactsOverLeagueChallengeCupFakeAndFailedMatches) {
    // A league match carries no challenge data, which is what drives the 800 answers in its row
    // below.
    Serve({Finished("league")});
    auto blitz = Finished("blitz", MatchType::CHALLENGE);
    // Challenge data without a Cup part: the type and id can be answered, the cup round cannot.
    blitz->Challenge = ChallengeOf("b1", ChallengeType::BLITZ);
    Serve({blitz});
    auto cup = Finished("cup", MatchType::CHALLENGE);
    cup->Challenge = ChallengeOf("c1", ChallengeType::CUP);
    cup->Challenge->Cup = std::make_shared<M::CupChallengeData>();
    // The stored index counts from 0 and the request from 1, so index 0 has to come back as round
    // 1.
    cup->Challenge->Cup->CupRoundIndex = 0;
    Serve({cup});
    // Not a well-formed fake id: read as a plain match id.
    Serve({Finished("FAKEMATCH")});
    const Guid failed = Failing("failed");

    // One row holds the expected status and value of four requests for the same match. The codes
    // are kept apart because one match can succeed for one request and fail for the next.
    struct Case {
        Guid match;
        int typeCode;
        MatchType type;
        int challengeTypeCode;
        ChallengeType challengeType;
        int cupCode;
        std::int32_t cupRound;
        int idCode;
        Guid challengeId;
    };
    // LEAGUE, BLITZ, 0 and no id double as the default values that come with a failure, so in
    // those rows the code is what tells a real answer from a default. In the last row the first
    // three requests pass on the code of the failed read, but the challenge id request does not
    // check that status: it finds no challenge data and answers 800.
    const std::vector<Case> cases = {
        {Id("league"), 200, MatchType::LEAGUE, 800, ChallengeType::BLITZ, 800, 0, 800, std::nullopt},
        {Id("blitz"), 200, MatchType::CHALLENGE, 200, ChallengeType::BLITZ, 800, 0, 200, "b1"},
        {Id("cup"), 200, MatchType::CHALLENGE, 200, ChallengeType::CUP, 200, 1, 200, "c1"},
        {Id("FAKEMATCH"), 200, MatchType::LEAGUE, 800, ChallengeType::BLITZ, 800, 0, 800, std::nullopt},
        {failed, FAILED, MatchType::LEAGUE, FAILED, ChallengeType::BLITZ, FAILED, 0, 800, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.match.value_or("-"));
        // The string given to Ask is the name the request's task runs under, so each call also
        // pins that name.
        const auto [typeStatus, type] =
            Ask<MatchType>("RequestGetMatchType", [&](auto callback) { S::RequestGetMatchType(c.match, callback); });
        EXPECT_EQ(Code(typeStatus), c.typeCode);
        EXPECT_EQ(type, c.type);
        const auto [challengeStatus, challengeType] = Ask<ChallengeType>(
            "RequestGetChallengeTypeOfMatch", [&](auto callback) { S::RequestGetChallengeTypeOfMatch(c.match, callback); });
        EXPECT_EQ(Code(challengeStatus), c.challengeTypeCode);
        EXPECT_EQ(challengeType, c.challengeType);
        const auto [cupStatus, round] = Ask<std::int32_t>(
            "RequestGetCupRoundOfMatch", [&](auto callback) { S::RequestGetCupRoundOfMatch(c.match, callback); });
        EXPECT_EQ(Code(cupStatus), c.cupCode);
        EXPECT_EQ(round, c.cupRound);
        const auto [idStatus, challengeId] =
            Ask<Guid>("RequestMatchChallengeID", [&](auto callback) { S::RequestMatchChallengeID(c.match, callback); });
        EXPECT_EQ(Code(idStatus), c.idCode);
        EXPECT_EQ(challengeId, c.challengeId);
    }
}

// ---------------------------------------------------------------------------
// Results.

TEST_F(MatchSummaryRequestsTest, TheResultsComeFromTheStartAndResultWithEachTeamByIdHomeFirst) {
    Serve({Finished("league")});
    Serve({Finished("FAKEMATCH")});
    auto quiet = Finished("quiet");
    // A result with no event list at all, as opposed to an empty one; the events request must turn
    // it into an empty list.
    quiet->MatchResult->Events = nullptr;
    Serve({quiet});

    // Both matches are built alike and differ only in their id, so the fake mark can come only
    // from the id.
    for (const std::string_view name : {"league", "FAKEMATCH"}) {
        SCOPED_TRACE(name);
        const auto [status, result] = Ask<MatchResultDataContainer>(
            "RequestGetMatchResult", [&](auto callback) { S::RequestGetMatchResult(Id(name), callback); });
        EXPECT_EQ(Code(status), 200);
        EXPECT_EQ(result.IsFakeMatch(), name == "FAKEMATCH");
        EXPECT_EQ(result.TeamHome().Name(), "Home FC");
        EXPECT_EQ(result.TeamAway().Identifier(), Id("away"));
        EXPECT_EQ(result.Events().size(), 2u);
    }

    struct Case {
        Guid team;
        int code;
        Guid identifier;
        Guid name;
    };
    // The two sides are found by id and not by position. An id on neither side answers 704 with a
    // record whose identifier and name are unset, although the match itself was read.
    for (const Case& c : std::vector<Case>{{Id("home"), 200, Id("home"), "Home FC"},
                                           {Id("away"), 200, Id("away"), "Away FC"},
                                           {Id("stranger"), 704, std::nullopt, std::nullopt}}) {
        SCOPED_TRACE(c.team.value_or("-"));
        const auto [status, result] = Ask<MatchResultTeamDataContainer>(
            "RequestGetTeamResult", [&](auto callback) { S::RequestGetTeamResult(c.team, Id("league"), callback); });
        EXPECT_EQ(Code(status), c.code);
        EXPECT_EQ(result.Identifier(), c.identifier);
        EXPECT_EQ(result.Name(), c.name);
    }

    // The user playing away still gets home first; My is the user's own side.
    callbacks::MyIdentifier::Set(Id("away"));
    const auto [bothStatus, both] = Ask<S::TeamResults>(
        "RequestGetTeamResults", [&](auto callback) { S::RequestGetTeamResults(Id("league"), callback); });
    EXPECT_EQ(Code(bothStatus), 200);
    ASSERT_EQ(Listed(both).size(), 2u);
    EXPECT_EQ((*both)[0].Identifier(), Id("home"));
    EXPECT_EQ((*both)[1].Identifier(), Id("away"));
    // Expected under the team request's name: with somebody signed in, the My form hands the
    // signed-in id to that request, which runs the task.
    const auto [myStatus, mine] = Ask<MatchResultTeamDataContainer>(
        "RequestGetTeamResult", [&](auto callback) { S::RequestGetMyResult(Id("league"), callback); });
    EXPECT_EQ(Code(myStatus), 200);
    EXPECT_EQ(mine.Identifier(), Id("away"));

    const auto [eventsStatus, events] =
        Ask<S::Events>("RequestGetMatchEvents", [&](auto callback) { S::RequestGetMatchEvents(Id("league"), callback); });
    EXPECT_EQ(Code(eventsStatus), 200);
    // An assertion rather than an expectation, because the lines below index the list and must not
    // run on a shorter one.
    ASSERT_EQ(Listed(events).size(), 2u);
    EXPECT_EQ((*events)[0].MatchEvent(), MatchEvent::GOAL);
    EXPECT_EQ((*events)[0].TimeStamp(), 12);
    EXPECT_TRUE((*events)[0].IsHomeTeam());
    EXPECT_EQ((*events)[1].EventPlayer(), "q1");
    const auto [quietStatus, none] =
        Ask<S::Events>("RequestGetMatchEvents", [&](auto callback) { S::RequestGetMatchEvents(Id("quiet"), callback); });
    EXPECT_EQ(Code(quietStatus), 200);
    // Success promises a list even without events; null is left to the failures, as the signed-out
    // test shows.
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->empty());
}

TEST_F(MatchSummaryRequestsTest, TheResultRequestsAnswer401WithDefaultsWhileNobodyIsSignedIn) {
    // Undoes the sign-in made by the set-up. No match is served here, because each request has to
    // stop before it reads one.
    callbacks::MyIdentifier::Clear();
    const Guid match = Id("league");
    const auto [result, resultValue] =
        Ask<MatchResultDataContainer>("RequestGetMatchResult", [&](auto cb) { S::RequestGetMatchResult(match, cb); });
    EXPECT_EQ(Code(result), 401);
    // Record values come back default-built, while the list requests below answer a null pointer
    // instead of an empty list.
    EXPECT_FALSE(resultValue.IsFakeMatch());
    const auto [team, teamValue] = Ask<MatchResultTeamDataContainer>(
        "RequestGetTeamResult", [&](auto cb) { S::RequestGetTeamResult(Id("home"), match, cb); });
    EXPECT_EQ(Code(team), 401);
    EXPECT_EQ(teamValue.Identifier(), std::nullopt);
    const auto [both, bothValue] =
        Ask<S::TeamResults>("RequestGetTeamResults", [&](auto cb) { S::RequestGetTeamResults(match, cb); });
    EXPECT_EQ(Code(both), 401);
    EXPECT_EQ(bothValue, nullptr);
    const auto [events, eventsValue] =
        Ask<S::Events>("RequestGetMatchEvents", [&](auto cb) { S::RequestGetMatchEvents(match, cb); });
    EXPECT_EQ(Code(events), 401);
    EXPECT_EQ(eventsValue, nullptr);
    // The name differs from the signed-in case: the missing id is noticed before the call is
    // handed on, so the answer comes under "My" and not under the team request's name.
    const auto [mine, mineValue] =
        Ask<MatchResultTeamDataContainer>("My", [&](auto cb) { S::RequestGetMyResult(match, cb); });
    EXPECT_EQ(Code(mine), 401);
    // Checked last so that it covers all five requests: a 401 must come from the missing id alone,
    // without a call to the match service.
    EXPECT_EQ(service.RequestCount(), 0u) << "nothing read";
}

// ---------------------------------------------------------------------------
// Jerseys and the regularity of the ball updates.

TEST_F(MatchSummaryRequestsTest, TheJerseysAreTheHomeOneThenWhatTheAwayTeamWearsAgainstIt) {
    // Keeps the fixture's jerseys, ff0000 against fe0000, which are too close to be worn together.
    auto clash = Finished("clash");
    Serve({clash});
    auto apart = Finished("apart");
    // Blue against home's red, so the away team has no reason to change. It is set before the
    // match is served.
    apart->MatchStart->TeamAway->Team->Jersey = Jersey("0000ff", "ffff00", "00ff00");
    Serve({apart});

    const auto [status, jerseys] =
        Ask<S::Jerseys>("RequestGetMatchJerseys", [&](auto callback) { S::RequestGetMatchJerseys(Id("clash"), callback); });
    EXPECT_EQ(Code(status), 200);
    ASSERT_EQ(Listed(jerseys).size(), 2u);
    EXPECT_THAT(Colours((*jerseys)[0]), ElementsAre("ff0000", "ffffff", "000000"));
    // The alternative swaps primary and tertiary and leaves the secondary alone: fe0000, 000000,
    // 0000ff becomes 0000ff, 000000, fe0000. The home jersey above is never altered.
    EXPECT_THAT(Colours((*jerseys)[1]), ElementsAre("0000ff", "000000", "fe0000")) << "the alternative";

    const auto [apartStatus, own] =
        Ask<S::Jerseys>("RequestGetMatchJerseys", [&](auto callback) { S::RequestGetMatchJerseys(Id("apart"), callback); });
    EXPECT_EQ(Code(apartStatus), 200);
    ASSERT_EQ(Listed(own).size(), 2u);
    EXPECT_THAT(Colours((*own)[1]), ElementsAre("0000ff", "ffff00", "00ff00")) << "its own";

    // A failed match read passes its own code through, and the list is null rather than holding
    // default jerseys.
    const auto [failedStatus, none] = Ask<S::Jerseys>(
        "RequestGetMatchJerseys", [&](auto callback) { S::RequestGetMatchJerseys(Failing("failed"), callback); });
    EXPECT_EQ(Code(failedStatus), FAILED);
    EXPECT_EQ(none, nullptr);
}

TEST_F(MatchSummaryRequestsTest, TheRegularityIsCompiledFromTrackedArrivalsAnd704ForAMatchNotWatched) {
    auto shared = std::make_shared<::Config::SimulatorSharedConfigResponse>();
    // 50 ticks a second with an update every 5 ticks makes 10 updates a second, so arrivals are
    // expected 0.1 seconds apart.
    shared->Tickrate->SimulatorManagerTickrate = 50;
    shared->Tickrate->TicksUntilPositionUpdate = 5;
    config.Answer<::Config::SimulatorSharedConfig>(shared);
    // Ten updates a second: two on time, then one a second late.
    const auto watched = MatchManager::Matches()->GetOrCreate(Id("watched"));
    // Four arrivals make three gaps, as the first has nothing before it: 0.1 and 0.1 are normal,
    // 1.3 is abnormal. The long gap counts once, however many updates would have fitted into it.
    for (const double gap : {0.0, 0.1, 0.1, 1.3}) {
        // The clock moves before the arrival is added, since the tracker takes the time of the
        // call; the other way round, each gap would land on the next arrival.
        Clock().Advance(TimeSpan::FromSeconds(gap));
        watched->GetPositionUpdateTracker().Add();
    }
    using Figures = records::PositionUpdatesResultDataContainer;
    const auto [status, figures] = Ask<Figures>(
        "RequestPositionUpdatesResult", [&](auto callback) { S::RequestPositionUpdatesResult(Id("watched"), callback); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(figures.SumNormalUpdates(), 2);
    EXPECT_EQ(figures.SumAbnormalUpdates(), 1);

    // No arrival was ever added under this id, so there are no gaps to judge, and the figures stay
    // at zero beside the 704.
    const auto [unwatched, empty] = Ask<Figures>(
        "RequestPositionUpdatesResult", [&](auto callback) { S::RequestPositionUpdatesResult(Id("unwatched"), callback); });
    EXPECT_EQ(Code(unwatched), 704);
    EXPECT_EQ(empty.SumNormalUpdates(), 0);
    // The figures need only the tracker and the tick rate document, so neither id may cause a call
    // to the match service.
    EXPECT_EQ(service.RequestCount(), 0u) << "no match read";
}

}  // namespace
}  // namespace client_data::match::requests::test
