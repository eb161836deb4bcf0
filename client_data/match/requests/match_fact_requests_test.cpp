// The match fact and start-time requests end to end: on the headless loop
// with its manual clock, the server clock three hours ahead, through the
// request frame against the loopback match service and the real match
// routing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/match/cache/last_finished_league_match_data.h"
#include "client_data/match/requests/match_request_fixture.h"
#include "client_data/match/requests/match_requests.h"
#include "network/core/status/request_status_code.h"
#include "testing/client_data/request_answers.h"
#include "testing/routing/routing_conformance.h"

namespace client_data::match::requests::test {
namespace {

namespace md = test_kit::match_data;
namespace M = ::Message::Services::Match;
using cache::MatchManager;
using cache::MatchResponse;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using records::MatchTypeDataContainer;
using records::OngoingMatchDataContainer;
using test_kit::client_data::AnswerWithEvents;
using test_kit::client_data::CallerOf;
using test_kit::client_data::Code;
using test_kit::http::Reply;
using ::testing::Contains;
using ::testing::Not;
using ChallengeType = ::Enum::Services::Match::ChallengeType;
using MatchState = ::Enum::Services::Match::MatchState;
using MatchType = ::Enum::Services::Match::MatchType;
using R = MatchRequests;
using Guid = R::Id;

// Written out again instead of shared with the requests, so that a change of the padding there
// shows up as a failing test.
const TimeSpan PADDING = TimeSpan::FromSeconds(30);

// Adds a shorthand for the usual record between "home" and "away". The returned record can be
// altered and served again, which the tests use to add optional parts.
class MatchFactRequestsTest : public MatchRequestTest {
protected:
    // Match `name` between this run's "home" and "away", served at its read.
    std::shared_ptr<MatchResponse> Served(std::string_view name, MatchState state, TimeSpan startFromNow,
                                          MatchType type = MatchType::LEAGUE) {
        auto match = Between(name, "home", "away", state, startFromNow, type);
        Serve({match});
        return match;
    }
};

// ---------------------------------------------------------------------------
// Facts of one record.

TEST_F(MatchFactRequestsTest, StateTypeAndSidesOfARecordWithAndWithoutItsPartsAndOfAFailedRead) {
    auto full = Served("full", MatchState::STARTED, -TimeSpan::FromMinutes(10), MatchType::CHALLENGE);
    full->Challenge = std::make_shared<M::ChallengeData>();
    full->Challenge->Challenge = std::make_shared<M::Challenge>();
    full->Challenge->Challenge->Type = ChallengeType::CUP;
    full->Special = md::Special(false, true);
    // Served a second time so that the route answers with the challenge and the special flags,
    // which were set after the first call.
    Serve({full});
    // This record has the outer challenge block but no inner challenge, the second of the two null
    // cases in the lookup of the challenge type. The "bare" record covers the first.
    auto challengeOnly = Served("challenge-block", MatchState::PLANNED, TimeSpan::FromHours(1), MatchType::CHALLENGE);
    challengeOnly->Challenge = std::make_shared<M::ChallengeData>();
    Serve({challengeOnly});
    Served("bare", MatchState::PLANNED, TimeSpan::FromHours(1));
    const Guid failed = Failing("failed");

    // One row holds the expected answers of four requests for the same match. The single code
    // applies to all of them, since they stand on the same read.
    struct Case {
        Guid match;
        int code;
        MatchState state;
        MatchType type;
        ChallengeType challengeType;
        bool pause;
        Guid home;
        Guid away;
    };
    // CUP in the first row shows that the type is really read, as BLITZ is also the filler. In the
    // failed row, PLANNED, LEAGUE and BLITZ are the values of an empty answer and say nothing
    // about a match.
    const std::vector<Case> cases = {
        {Id("full"), 200, MatchState::STARTED, MatchType::CHALLENGE, ChallengeType::CUP, true, Id("home"), Id("away")},
        {Id("challenge-block"), 200, MatchState::PLANNED, MatchType::CHALLENGE, ChallengeType::BLITZ, false, Id("home"),
         Id("away")},
        {Id("bare"), 200, MatchState::PLANNED, MatchType::LEAGUE, ChallengeType::BLITZ, false, Id("home"), Id("away")},
        {failed, FAILED, MatchState::PLANNED, MatchType::LEAGUE, ChallengeType::BLITZ, false, std::nullopt, std::nullopt},
    };
    // A failing row is named by its match id in the output; ids are optional, hence the dash for
    // an empty one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.match.value_or("-"));
        const auto [stateStatus, state] = Ask<MatchState>("RequestGetMatchState", [&](auto callback) {
            R::RequestGetMatchState(c.match, false, callback);
        });
        EXPECT_EQ(Code(stateStatus), c.code);
        EXPECT_EQ(state, c.state);

        const auto [typeStatus, type] = Ask<MatchTypeDataContainer>(
            "RequestGetMatchType", [&](auto callback) { R::RequestGetMatchType(c.match, callback); });
        EXPECT_EQ(Code(typeStatus), c.code);
        EXPECT_EQ(type.MatchType(), c.type);
        EXPECT_EQ(type.ChallengeType(), c.challengeType);
        EXPECT_EQ(type.AllowSimulationPause(), c.pause);

        const auto [homeStatus, home] = Ask<Guid>("RequestGetMatchHomeTeamGUID", [&](auto callback) {
            R::RequestGetMatchHomeTeamGUID(c.match, callback);
        });
        EXPECT_EQ(Code(homeStatus), c.code);
        EXPECT_EQ(home, c.home);
        const auto [awayStatus, away] = Ask<Guid>("RequestGetMatchAwayTeamGUID", [&](auto callback) {
            R::RequestGetMatchAwayTeamGUID(c.match, callback);
        });
        EXPECT_EQ(Code(awayStatus), c.code);
        EXPECT_EQ(away, c.away);
    }
}

TEST_F(MatchFactRequestsTest, TheOpponentIsTheFirstOtherSideAndTheHomeTestAnswersFalseForAnyoneElse) {
    Served("match", MatchState::PLANNED, TimeSpan::FromHours(1));
    // Both sides carry the same id, so no side differs from the owner. The opponent request then
    // fails with 704 while the home test still succeeds with true.
    auto solo = Between("solo", "home", "home", MatchState::PLANNED, TimeSpan::FromHours(1));
    Serve({solo});
    const Guid failed = Failing("failed");

    // Opponent and home test have separate codes because they can part ways on the same record, as
    // the "solo" row shows.
    struct Case {
        Guid owner;
        Guid match;
        int opponentCode;
        Guid opponent;
        int homeCode;
        bool isHome;
    };
    const std::vector<Case> cases = {
        {Id("home"), Id("match"), 200, Id("away"), 200, true},
        {Id("away"), Id("match"), 200, Id("home"), 200, false},
        // Playing neither side: the home side differs first.
        {Id("stranger"), Id("match"), 200, Id("home"), 200, false},
        {Id("home"), Id("solo"), 704, std::nullopt, 200, true},
        {Id("home"), failed, FAILED, std::nullopt, FAILED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner.value_or("-") + " in " + c.match.value_or("-"));
        const auto [status, opponent] = Ask<Guid>("RequestGetMatchOpponentGUID", [&](auto callback) {
            R::RequestGetMatchOpponentGUID(c.owner, c.match, callback);
        });
        EXPECT_EQ(Code(status), c.opponentCode);
        EXPECT_EQ(opponent, c.opponent);
        const auto [homeStatus, isHome] = Ask<bool>(
            "RequestIsHomeTeam", [&](auto callback) { R::RequestIsHomeTeam(c.owner, c.match, callback); });
        EXPECT_EQ(Code(homeStatus), c.homeCode);
        EXPECT_EQ(isHome, c.isHome);
    }

    // The My forms: the signed-in team, under the general form's name.
    callbacks::MyIdentifier::Set(Id("away"));
    // The answer is awaited under the general name because the My form only supplies the id and
    // then hands over to that request.
    const auto [mine, myOpponent] = Ask<Guid>(
        "RequestGetMatchOpponentGUID", [&](auto callback) { R::RequestGetMyMatchOpponentGUID(Id("match"), callback); });
    EXPECT_EQ(Code(mine), 200);
    EXPECT_EQ(myOpponent, Id("home"));
    // The signed-in team is the away side, so a successful false is expected here, unlike the
    // false that comes with the 401 further down.
    const auto [myHome, amHome] =
        Ask<bool>("RequestIsHomeTeam", [&](auto callback) { R::RequestIsUserHomeTeam(Id("match"), callback); });
    EXPECT_EQ(Code(myHome), 200);
    EXPECT_FALSE(amHome);

    // Without an identifier the general request is never reached, so both answers arrive under
    // "My" and carry the empty values.
    callbacks::MyIdentifier::Clear();
    const auto [signedOut, none] =
        Ask<Guid>("My", [&](auto callback) { R::RequestGetMyMatchOpponentGUID(Id("match"), callback); });
    EXPECT_EQ(Code(signedOut), 401);
    EXPECT_EQ(none, std::nullopt);
    const auto [signedOutHome, noHome] =
        Ask<bool>("My", [&](auto callback) { R::RequestIsUserHomeTeam(Id("match"), callback); });
    EXPECT_EQ(Code(signedOutHome), 401);
    EXPECT_FALSE(noHome);
}

TEST_F(MatchFactRequestsTest, ForceClearCacheMakesTheNextReadOfEitherRequestFetchTheRecordAnew) {
    auto planned = Between("match", "home", "away", MatchState::PLANNED, TimeSpan::FromHours(1));
    auto finished = Moved(planned, MatchState::RECEIVED_RESULT);
    // The replies are given out in order, one per read: first planned, then twice finished. A
    // changed state therefore proves a new read, and the third reply is there for the overdue
    // request.
    service.Route(md::GetMatchPath({Id("match")}),
                  std::vector<Reply>{md::MatchesAnswer({planned}), md::MatchesAnswer({finished}),
                                     md::MatchesAnswer({finished})});
    // Returns only the state; the status isn't looked at, since the number of reads and the state
    // already tell the cases apart.
    const auto state = [&](bool force) {
        return std::get<1>(Ask<MatchState>("RequestGetMatchState", [&](auto callback) {
            R::RequestGetMatchState(Id("match"), force, callback);
        }));
    };
    EXPECT_EQ(state(false), MatchState::PLANNED);
    EXPECT_EQ(state(false), MatchState::PLANNED);
    EXPECT_EQ(Reads("match"), 1u) << "the cached record";
    // The forced call sees the second reply, so the count goes from one to two. Had the entry been
    // kept, the state would still be PLANNED.
    EXPECT_EQ(state(true), MatchState::RECEIVED_RESULT);
    EXPECT_EQ(Reads("match"), 2u);

    // Forcing here takes the third reply. The match has its result, so it isn't overdue, and the
    // false comes with a 200 rather than from a failed read.
    const auto [status, overdue] = Ask<bool>(
        "RequestGetMatchHasError", [&](auto callback) { R::RequestGetMatchHasError(Id("match"), true, callback); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_FALSE(overdue);
    EXPECT_EQ(Reads("match"), 3u);
}

TEST_F(MatchFactRequestsTest, AMatchIsOverdueFourMinutesAfterItsStartOrEndUnlessAFlagWaivesTheTest) {
    struct Case {
        std::string name;
        MatchState state;
        TimeSpan startFromNow;
        bool clientControlledStart;
        bool allowSimulationPause;
        bool overdue;
    };
    // The matches last 90 minutes, so a start 95 minutes ago means an end five minutes ago, and 93
    // minutes ago an end three minutes ago. The rows thus lie one minute to either side of the
    // limit of four.
    const TimeSpan ninetyFive = TimeSpan::FromMinutes(-95);
    // Before the start the test runs from the start time, for STARTED from the end. Either flag
    // waives it for PLANNED; client-controlled start doesn't help READY_TO_START or STARTED,
    // whereas the pause flag does waive STARTED. With a result in, even five hours make no match
    // overdue.
    const std::vector<Case> cases = {
        {"planned-5", MatchState::PLANNED, TimeSpan::FromMinutes(-5), false, false, true},
        {"planned-3", MatchState::PLANNED, TimeSpan::FromMinutes(-3), false, false, false},
        {"planned-5-ccs", MatchState::PLANNED, TimeSpan::FromMinutes(-5), true, false, false},
        {"planned-5-pause", MatchState::PLANNED, TimeSpan::FromMinutes(-5), false, true, false},
        {"ready-5-ccs", MatchState::READY_TO_START, TimeSpan::FromMinutes(-5), true, false, true},
        {"started-late5", MatchState::STARTED, ninetyFive, false, false, true},
        {"started-late3", MatchState::STARTED, TimeSpan::FromMinutes(-93), false, false, false},
        {"started-late5-pause", MatchState::STARTED, ninetyFive, false, true, false},
        {"started-late5-ccs", MatchState::STARTED, ninetyFive, true, false, true},
        {"result", MatchState::RECEIVED_RESULT, TimeSpan::FromHours(-5), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto match = Between(c.name, "home", "away", c.state, c.startFromNow);
        // The duration has to be set before serving, since the expected end of the STARTED rows is
        // worked out from it.
        match->DurationMinutes = 90;
        match->Special = md::Special(c.clientControlledStart, c.allowSimulationPause);
        Serve({match});
        const auto [status, overdue] = Ask<bool>(
            "RequestGetMatchHasError", [&](auto callback) { R::RequestGetMatchHasError(Id(c.name), false, callback); });
        EXPECT_EQ(Code(status), 200);
        EXPECT_EQ(overdue, c.overdue);
    }
    // A failed read answers false too, and the status is what keeps it apart from a match that is
    // on time.
    const auto [status, overdue] = Ask<bool>(
        "RequestGetMatchHasError", [&](auto callback) { R::RequestGetMatchHasError(Failing("failed"), false, callback); });
    EXPECT_EQ(Code(status), FAILED);
    EXPECT_FALSE(overdue);
}

// ---------------------------------------------------------------------------
// Start times.

TEST_F(MatchFactRequestsTest, StartTimesArePaddedAndConvertedByTheirFamilysRules) {
    // Signed in as "home" so that the My forms below ask for the same owner as the general ones
    // and can be compared with them.
    callbacks::MyIdentifier::Set(Id("home"));
    // The owner's next match is a challenge in one hour; its next league match starts in two.
    auto challenge = Between("challenge", "home", "away", MatchState::PLANNED, TimeSpan::FromHours(1), MatchType::CHALLENGE);
    auto league = Between("league", "home", "away", MatchState::PLANNED, TimeSpan::FromHours(2));
    // Both matches come in one list with the challenge first. Asking for league matches only must
    // skip it, which the one-hour gap between the two starts makes visible.
    ServeList("home", {{challenge, league}});
    // The list serves the next-start requests; the league record also needs its own route for the
    // request that names a match.
    Serve({league});
    test_kit::match_data::ServeLatestFinishedLeagueMatch(
        service, Id("home"), Between("last", "home", "away", MatchState::RECEIVED_RESULT, -TimeSpan::FromHours(5)));
    // The route for the last match is set up before this call, so the reply is in place whenever
    // the data is read.
    cache::LastFinishedLeagueMatchData::Setup(Id("home"));
    const DateTime lastStart = ServerTime::UtcNow() - TimeSpan::FromHours(5);
    const TimeSpan offset = ServerTime::UtcNow() - DateTime::UtcNow();
    // An assertion rather than an expectation, because each time below is worked out from this
    // offset and would be meaningless if it were zero.
    ASSERT_EQ(offset, TimeSpan::FromHours(3));

    for (const bool convert : {false, true}) {
        for (const bool padding : {false, true}) {
            SCOPED_TRACE(std::string(convert ? "converted" : "server") + (padding ? ", padded" : ""));
            // The amounts add up: converted and padded, a start at 14:00:00 server time is
            // expected at 10:59:30, that is three hours and 30 seconds earlier.
            const TimeSpan moved = (convert ? offset : TimeSpan::Zero()) + (padding ? PADDING : TimeSpan::Zero());
            const auto [matchStatus, matchStart] = Ask<DateTime>("RequestGetMatchStartTime", [&](auto callback) {
                R::RequestGetMatchStartTime(Id("league"), convert, padding, callback);
            });
            EXPECT_EQ(Code(matchStatus), 200);
            EXPECT_EQ(matchStart, league->StartTime - moved);

            // The next start is always on the device clock.
            const TimeSpan next = offset + (padding ? PADDING : TimeSpan::Zero());
            for (const bool leagueOnly : {false, true}) {
                const auto [nextStatus, nextStart] = Ask<DateTime>("RequestGetNextMatchStartTime", [&](auto callback) {
                    R::RequestGetNextMatchStartTime(Id("home"), leagueOnly, padding, callback);
                });
                EXPECT_EQ(Code(nextStatus), 200);
                EXPECT_EQ(nextStart, (leagueOnly ? league : challenge)->StartTime - next);
                // Asked under the general tag and compared with the general answer, as the My form
                // must add nothing but the owner.
                const auto [myStatus, myStart] = Ask<DateTime>("RequestGetNextMatchStartTime", [&](auto callback) {
                    R::RequestGetMyNextMatchStartTime(leagueOnly, padding, callback);
                });
                EXPECT_EQ(Code(myStatus), 200);
                EXPECT_EQ(myStart, nextStart);
            }

            // The last finished league match: never padded.
            const auto [lastStatus, last] =
                Ask<DateTime>("RequestGetLastCompletedLeagueMatchStartTime", [&](auto callback) {
                    R::RequestGetLastCompletedLeagueMatchStartTime(convert, callback);
                });
            EXPECT_EQ(Code(lastStatus), 200);
            // The padding of the loop doesn't enter here, so the same time is expected in the
            // padded and the unpadded round.
            EXPECT_EQ(last, lastStart - (convert ? offset : TimeSpan::Zero()));
        }
    }

    // Conversion and padding are both switched on to show that a failed read leaves the default
    // time untouched by either.
    const auto [failedStatus, failedStart] = Ask<DateTime>("RequestGetMatchStartTime", [&](auto callback) {
        R::RequestGetMatchStartTime(Failing("failed"), true, true, callback);
    });
    EXPECT_EQ(Code(failedStatus), FAILED);
    EXPECT_EQ(failedStart, DateTime());
}

TEST_F(MatchFactRequestsTest, TheNextStartFailsWith704WithoutAnUnfinishedMatchOrForAStartTheClientControls) {
    ServeList("idle", {{}});
    // The match is planned for an hour ahead and would give a valid start, so the 704 can only be
    // due to the flag for a start the client controls.
    auto controlled = Between("controlled", "busy", "away", MatchState::PLANNED, TimeSpan::FromHours(1));
    controlled->Special = md::Special(true, false);
    ServeList("busy", {{controlled}});
    // Two different causes must look the same to the caller: the same code and a default time,
    // which padding has not moved.
    for (const std::string_view owner : {"idle", "busy"}) {
        SCOPED_TRACE(owner);
        const auto [status, start] = Ask<DateTime>("RequestGetNextMatchStartTime", [&](auto callback) {
            R::RequestGetNextMatchStartTime(Id(owner), false, true, callback);
        });
        EXPECT_EQ(Code(status), 704);
        EXPECT_EQ(start, DateTime());
    }

    // Signed out, the My forms answer under "My".
    const auto [signedOut, none] =
        Ask<DateTime>("My", [&](auto callback) { R::RequestGetMyNextMatchStartTime(false, false, callback); });
    EXPECT_EQ(Code(signedOut), 401);
    // The async form goes through My as well, so it is refused in the same way and its discrete
    // run never begins.
    const auto [signedOutAsync, noneAsync] =
        Ask<DateTime>("My", [&](auto callback) { R::RequestGetMyNextMatchStartTimeAsync(true, false, callback); });
    EXPECT_EQ(Code(signedOutAsync), 401);
}

TEST_F(MatchFactRequestsTest, TheAsyncFormsCarryTheDiscreteFlagInTheTrackingEvents) {
    callbacks::MyIdentifier::Set(Id("home"));
    ServeList("home", {{Between("next", "home", "away", MatchState::PLANNED, TimeSpan::FromHours(1))}});
    test_kit::match_data::ServeLatestFinishedLeagueMatch(
        service, Id("home"), Between("last", "home", "away", MatchState::RECEIVED_RESULT, -TimeSpan::FromHours(5)));
    cache::LastFinishedLeagueMatchData::Setup(Id("home"));

    // The request is stored as a function that fills the event lines, which lets requests with
    // different answer types share one table.
    struct Case {
        std::string tag;
        bool discrete;
        std::function<void(std::vector<std::string>&)> ask;
    };
    // Three wrappers are needed because the answer type has to be named when the request is made:
    // a time, an id or a running match. The answers themselves are dropped; only the events count
    // here.
    const auto time = [this](auto request) {
        return [this, request](std::vector<std::string>& lines) {
            AnswerWithEvents<RequestStatus, DateTime>(loop, request, lines);
        };
    };
    const auto id = [this](auto request) {
        return [this, request](std::vector<std::string>& lines) { AnswerWithEvents<RequestStatus, Guid>(loop, request, lines); };
    };
    const auto ongoing = [this](auto request) {
        return [this, request](std::vector<std::string>& lines) {
            AnswerWithEvents<RequestStatus, OngoingMatchDataContainer>(loop, request, lines);
        };
    };
    // Plain and async forms stand in pairs with the same tag, so only the flag can differ. The
    // signed-in user and the served last match keep the requests from being refused before a task
    // starts.
    const std::vector<Case> cases = {
        {"RequestGetNextMatchStartTime", false,
         time([](auto callback) { R::RequestGetMyNextMatchStartTime(false, false, callback); })},
        {"RequestGetNextMatchStartTime", true,
         time([](auto callback) { R::RequestGetMyNextMatchStartTimeAsync(false, false, callback); })},
        {"RequestGetOngoingMatch", false, ongoing([](auto callback) { R::RequestGetOngoingMatch(callback); })},
        {"RequestGetOngoingMatch", true, ongoing([](auto callback) { R::RequestGetOngoingMatchAsync(callback); })},
        {"RequestGetLastCompletedLeagueMatchGUID", false,
         id([](auto callback) { R::RequestGetLastCompletedLeagueMatchGUID(callback); })},
        {"RequestGetLastCompletedLeagueMatchGUID", true,
         id([](auto callback) { R::RequestGetLastCompletedLeagueMatchGUIDAsync(callback); })},
        {"RequestGetLastCompletedLeagueMatchStartTime", false,
         time([](auto callback) { R::RequestGetLastCompletedLeagueMatchStartTime(false, callback); })},
        {"RequestGetLastCompletedLeagueMatchStartTime", true,
         time([](auto callback) { R::RequestGetLastCompletedLeagueMatchStartTimeAsync(true, callback); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag + (c.discrete ? " async" : ""));
        // A fresh list for each case, or the flag of an earlier request would break the test for
        // the opposite one.
        std::vector<std::string> lines;
        c.ask(lines);
        // A trigger not yet delivered when the request ends is dropped; the
        // finish carries the flag either way.
        EXPECT_THAT(lines, Contains(std::string("finished ") + (c.discrete ? "true" : "false")));
        // The finish alone would not show a trigger with the wrong flag, so no line may hold the
        // opposite value.
        EXPECT_THAT(lines, Not(Contains(::testing::HasSubstr(c.discrete ? "false" : "true"))));
    }
}

// ---------------------------------------------------------------------------
// The running match and the last finished league match.

TEST_F(MatchFactRequestsTest, TheOngoingMatchIsTheFirstRunningOneOnceItHasBegunByTheServerClock) {
    // The request is asked under its own tag in each case, also when signed out, because it tests
    // the sign-in itself instead of going through My.
    const auto ask = [&] {
        return Ask<OngoingMatchDataContainer>("RequestGetOngoingMatch",
                                              [](auto callback) { R::RequestGetOngoingMatch(callback); });
    };
    const auto [signedOut, none] = ask();
    EXPECT_EQ(Code(signedOut), 401);

    callbacks::MyIdentifier::Set(Id("home"));
    // The state already says STARTED while the start lies one second ahead, which separates the
    // test of the clock from that of the state.
    auto league = Between("league", "home", "away", MatchState::STARTED, TimeSpan::FromSeconds(1));
    auto challenge =
        Between("challenge", "home", "away", MatchState::STARTED, TimeSpan::FromSeconds(1), MatchType::CHALLENGE);
    challenge->Challenge = std::make_shared<M::ChallengeData>();
    challenge->Challenge->Challenge = std::make_shared<M::Challenge>();
    // FRIEND is chosen because BLITZ would also come out if the challenge block were ignored.
    challenge->Challenge->Challenge->Type = ChallengeType::FRIEND;
    // Four answers for the four asks that follow: nothing, the league match before its start, the
    // same one at its start, and the challenge. The signed-out ask above took none of them.
    ServeList("home", {{}, {league}, {league}, {challenge}});

    const auto [noMatch, empty] = ask();
    EXPECT_EQ(Code(noMatch), 704) << "nothing running";
    const auto [early, notYet] = ask();
    EXPECT_EQ(Code(early), 704) << "one second before its server start";
    EXPECT_EQ(notYet.GUID(), std::nullopt);

    // Moves the clock exactly onto the start, so the next ask tests the boundary: a start equal to
    // the present counts as begun.
    Clock().Advance(TimeSpan::FromSeconds(1));
    const auto [atStart, running] = ask();
    EXPECT_EQ(Code(atStart), 200);
    EXPECT_EQ(running.GUID(), Id("league"));
    EXPECT_EQ(running.MatchType(), MatchType::LEAGUE);
    // A league match has no challenge, and BLITZ is the filler for it.
    EXPECT_EQ(running.ChallengeType(), ChallengeType::BLITZ);

    const auto [challengeStatus, runningChallenge] = ask();
    EXPECT_EQ(Code(challengeStatus), 200);
    EXPECT_EQ(runningChallenge.GUID(), Id("challenge"));
    EXPECT_EQ(runningChallenge.MatchType(), MatchType::CHALLENGE);
    EXPECT_EQ(runningChallenge.ChallengeType(), ChallengeType::FRIEND);
}

TEST_F(MatchFactRequestsTest, TheLastFinishedLeagueMatchAnswers401BeforeAnyTaskAndOtherwiseItsIdOrItsFailure) {
    // Both signed-out requests write into the same list, so the one check for "triggered" below
    // covers the two of them.
    std::vector<std::string> lines;
    const auto [signedOut, none] = AnswerWithEvents<RequestStatus, Guid>(
        loop, [](auto callback) { R::RequestGetLastCompletedLeagueMatchGUID(callback); }, lines);
    EXPECT_EQ(Code(signedOut), 401);
    // The caller is the request's own name, which shows that the refusal comes from the request
    // and not from a My form.
    EXPECT_EQ(CallerOf(signedOut), "RequestGetLastCompletedLeagueMatchGUID");
    const auto [signedOutStart, noStart] = AnswerWithEvents<RequestStatus, DateTime>(
        loop, [](auto callback) { R::RequestGetLastCompletedLeagueMatchStartTime(true, callback); }, lines);
    EXPECT_EQ(Code(signedOutStart), 401);
    EXPECT_THAT(lines, Not(Contains(::testing::HasSubstr("triggered")))) << "no task started";

    callbacks::MyIdentifier::Set(Id("home"));
    // Served only after the signed-out part, which has to end without any read.
    test_kit::match_data::ServeLatestFinishedLeagueMatch(
        service, Id("home"), Between("last", "home", "away", MatchState::RECEIVED_RESULT, -TimeSpan::FromHours(5)));
    cache::LastFinishedLeagueMatchData::Setup(Id("home"));
    const auto [status, id] = Ask<Guid>("RequestGetLastCompletedLeagueMatchGUID",
                                      [](auto callback) { R::RequestGetLastCompletedLeagueMatchGUID(callback); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(id, Id("last"));

    // Switches to a user for whom the service knows no finished league match. The identifier, the
    // route and the last-match data must all name the same id, or the answer of "home" could still
    // be seen.
    callbacks::MyIdentifier::Set(Id("new"));
    service.Route(md::LatestFinishedLeagueMatchPath(Id("new")), test_kit::routing::StatusEnvelope(704));
    cache::LastFinishedLeagueMatchData::Setup(Id("new"));
    const auto [missing, noId] = Ask<Guid>("RequestGetLastCompletedLeagueMatchGUID",
                                         [](auto callback) { R::RequestGetLastCompletedLeagueMatchGUID(callback); });
    // The 704 is passed on as a failure with an empty id; unlike missing challenge points, a
    // missing last match is not turned into a success.
    EXPECT_EQ(Code(missing), 704);
    EXPECT_EQ(noId, std::nullopt);
}

}  // namespace
}  // namespace client_data::match::requests::test
