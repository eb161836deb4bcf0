// The league requests end to end on the league request fixture: the ladder,
// the league of a team and the next one, the season points and rounds.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/league/cache/league_cache_fixture.h"
#include "client_data/league/requests/league_requests_fixture.h"
#include "client_data/league/requests/league_requests.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/team/data/team_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/config/match/match_document.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "testing/client_data/frame_events.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/held_answers.h"
#include "testing/logging/log_capture.h"
#include "testing/match_data/match_makers.h"
#include "testing/match_data/match_service.h"
#include "testing/player_data/translation_map.h"

namespace client_data::league::test {
namespace {

namespace md = test_kit::match_data;
using ::Enum::Services::Match::ChallengeType;
using ::Enum::Services::Match::MatchOutcome;
using test_kit::client_data::FrameEventRecorder;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using R = LeagueRequests;

// ---------------------------------------------------------------------------
// Leagues of the ladder.

TEST_F(LeagueRequestsTest, OneLeagueByIdInTheLadderOutsideItAndTheQualificationLeague) {
    // The text holds the status code, the name of the answering request, the league id, its place
    // on the ladder counted from 0 at the top, and the promotion cash. The default ladder runs G1,
    // G2, G3, V1, V2, Q, so G2 is 1 and V1 is 3.
    EXPECT_EQ(LeagueText([](auto c) { R::RequestGetLeague("G2", c); }), "200 RequestGetLeague G2 1 0");
    EXPECT_EQ(LeagueText([](auto c) { R::RequestGetLeague("V1", c); }), "200 RequestGetLeague V1 3 0");
    // An unlisted id answers 704 with an empty league, which prints as a dash and zeros.
    EXPECT_EQ(LeagueText([](auto c) { R::RequestGetLeague("Nowhere", c); }), "704 RequestGetLeague - 0 0");
    // The qualification league is found by id like the others and takes the last place, 5, below
    // both void leagues.
    const auto [status, qualification] = League([](auto c) { R::RequestGetLeague("Q", c); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(Text(qualification), "Q 5 0");
    EXPECT_TRUE(qualification.IsQualificationLeague());
    EXPECT_EQ(qualification.LeagueName(), "Qualification");
}

TEST_F(LeagueRequestsTest, AllMyLeaguesRunLowestFirstWithThePromotionCashAndWithoutUnlistedLeagues) {
    // G1 and an unlisted group league GX above the void leagues; the user's
    // best so far is V1, so only the leagues above it add their bonus.
    UseTracker({kit::GroupEntry("G1", 2), kit::GroupEntry("GX", 2)});
    // The edit function changes the stored league data, here the best league so far, before the
    // request reads the team.
    StoreTeam(Me(), "V2", false, [](Team::TeamLeagueData& league) { league.HighestId = "V1"; });
    const auto [status, leagues] = Ask<R::Leagues>([](auto c) { R::RequestGetAllMyLeagues(c); });
    ASSERT_EQ(Code(status), 200);
    // The list is a pointer and is dereferenced right below, so a null answer has to stop the test
    // here.
    ASSERT_NE(leagues, nullptr);
    std::vector<std::string> texts;
    // The order of the list is part of the result, so the texts are collected as they come and not
    // sorted.
    for (const auto& league : *leagues) texts.push_back(Text(league));
    // Q: 1 x 1; V2: 2 x 10; V1: 1 x 10; G1: (3 + 6) x 10^4.
    EXPECT_THAT(texts, ElementsAre("Q 4 1", "V2 3 20", "V1 2 10", "G1 0 90000"));
    EXPECT_TRUE(leagues->front().IsQualificationLeague());
    EXPECT_TRUE((*leagues)[1].IsVoidLeague());
    EXPECT_FALSE(leagues->back().IsVoidLeague());
}

TEST_F(LeagueRequestsTest, TheOnboardingLeagueIsShownOutsideTheLadder) {
    const auto [status, league] = League([](auto c) { R::RequestGetOnboardingLeague(c); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(CallerOf(status), "RequestGetOnboardingLeague");
    // The place is -1 because the league is shown by itself, although the same league has a
    // regular place when asked for by id.
    EXPECT_EQ(Text(league), "Q -1 0");
    EXPECT_TRUE(league.IsQualificationLeague());
    // The round count still comes from the league document, so a league without a place is
    // otherwise filled in.
    EXPECT_EQ(league.MaxRounds(), static_cast<std::int32_t>(ROUNDS));
}

// ---------------------------------------------------------------------------
// The league of a team.

TEST_F(LeagueRequestsTest, TheLeagueOfATeamComesThroughTheChainedRequest) {
    // The bot is stored in V1 and the signed-in team plays in G3, so the two possible answers for
    // a bot can be told apart.
    StoreTeam(Id("other"), "V2");
    StoreTeam(Id("bot"), "V1", true);
    const std::string other = Id("other");
    const std::string bot = Id("bot");
    // The answer carries the name RequestGetLeague, as it is the inner league request that
    // finishes the chain.
    EXPECT_EQ(LeagueText([&](auto c) { R::RequestGetLeagueInTeam(other, c); }), "200 RequestGetLeague V2 4 0");
    // A bot plays in the signed-in team's league, whatever its record says.
    EXPECT_EQ(LeagueText([&](auto c) { R::RequestGetLeagueInTeam(bot, c); }), "200 RequestGetLeague G3 2 0");
    EXPECT_EQ(LeagueText([](auto c) { R::RequestGetLeagueInMyTeam(c); }), "200 RequestGetLeague G3 2 0");
    // A league the ladder lacks, through the chain.
    StoreTeam(other, "Nowhere");
    EXPECT_EQ(LeagueText([&](auto c) { R::RequestGetLeagueInTeam(other, c); }), "704 RequestGetLeague - 0 0");

    // A bot's league depends on the signed-in team, so with nobody signed in the request ends in
    // 401 although the bot itself is stored.
    callbacks::MyIdentifier::Clear();
    EXPECT_EQ(LeagueText([&](auto c) { R::RequestGetLeagueInTeam(bot, c); }), "401 My - 0 0");
}

TEST_F(LeagueRequestsTest, TheSignedInTeamMarkedAsBotIsReadAsAnyOtherTeam) {
    // Following the bot rule here would lead from the signed-in team back to itself. The answer
    // has to come from its own record, which says G2.
    StoreTeam(Me(), "G2", true);
    CallbackRecorder<RequestStatus, LeagueDataContainer> recorder;
    R::RequestGetLeagueInMyTeam(recorder.Callback());
    ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
    // Further frames after the first answer give a second callback time to arrive; the count of
    // exactly one below depends on this.
    for (int i = 0; i < 5; ++i) loop.Frame();
    const auto calls = recorder.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(CallerOf(std::get<0>(calls[0].arguments)), "RequestGetLeague");
    EXPECT_EQ(Text(std::get<1>(calls[0].arguments)), "G2 1 0");
    // No work is left queued, so the chain has ended and is not asking for the same team again.
    EXPECT_EQ(loop.RunWorkers(), 0u) << "nothing left running";
}

TEST_F(LeagueRequestsTest, TheLeagueAboveATeamsLeague) {
    // The league above is the one with the next smaller place: from G3 at 2 to G2 at 1.
    EXPECT_EQ(LeagueText([](auto c) { R::RequestGetHigherLeagueInMyTeam(c); }), "200 RequestGetHigherLeagueInTeam G2 1 0");
    StoreTeam(Id("qualifying"), "Q");
    StoreTeam(Id("top"), "G1");
    StoreTeam(Id("lost"), "Nowhere");
    const std::string qualifying = Id("qualifying");
    const std::string top = Id("top");
    const std::string lost = Id("lost");
    // The step also leads out of qualification: from Q at 5 to V2 at 4, the lowest regular league.
    EXPECT_EQ(LeagueText([&](auto c) { R::RequestGetHigherLeagueInTeam(qualifying, c); }),
              "200 RequestGetHigherLeagueInTeam V2 4 0");
    // G1 holds place 0, so nothing lies above it. The unlisted league below has no place at all,
    // and both cases end in 704.
    EXPECT_EQ(LeagueText([&](auto c) { R::RequestGetHigherLeagueInTeam(top, c); }),
              "704 RequestGetHigherLeagueInTeam - 0 0");
    EXPECT_EQ(LeagueText([&](auto c) { R::RequestGetHigherLeagueInTeam(lost, c); }),
              "704 RequestGetHigherLeagueInTeam - 0 0");
    // A league above that the configuration does not list.
    UseTracker({kit::GroupEntry("GX", 2), kit::GroupEntry("G3", 3)});
    // GX now stands directly above G3 but has no configuration. The request fails instead of
    // skipping to some other league.
    EXPECT_EQ(LeagueText([](auto c) { R::RequestGetHigherLeagueInMyTeam(c); }), "704 RequestGetHigherLeagueInTeam - 0 0");
}

TEST_F(LeagueRequestsTest, TheNextLeagueOutOfQualificationIsTheLowestRegularOneWithoutATable) {
    StoreTeam(Me(), "Q");
    // Leaving qualification does not depend on a placement, so the answer is known without a
    // table; the two checks below confirm that neither a table nor the team was fetched from the
    // service.
    EXPECT_EQ(LeagueText([](auto c) { R::RequestGetMyNextLeague(c); }), "200 RequestGetMyNextLeague V2 4 0");
    EXPECT_EQ(TableReads(), 0u);
    EXPECT_EQ(Calls(test_kit::player_data::GetTeamPath({Me()})), 0u);
}

TEST_F(LeagueRequestsTest, TheNextLeagueFollowsThePlacementAroundTheBounds) {
    struct Row {
        const char* league;
        // True for the G leagues and false for the V leagues; it is handed to ServeTable with the
        // id and the placement.
        bool group;
        std::int32_t placement;
        const char* next;
    };
    // G1: the top league stays at placement 1. G3 (index 2): G2's 3 demotions
    // promote places 1 to 3, its own 3 relegate places 12 to 14. V2 (index 4,
    // above the qualification league): 2 promotions, 1 demotion.
    const std::vector<Row> rows{
        {"G1", true, 1, "G1 0 0"},  {"G3", true, 3, "G2 1 0"},   {"G3", true, 4, "G3 2 0"},
        {"G3", true, 11, "G3 2 0"}, {"G3", true, 12, "V1 3 0"},  {"V2", false, 2, "V1 3 0"},
        {"V2", false, 3, "V2 4 0"}, {"V2", false, 13, "V2 4 0"}, {"V2", false, 14, "Q 5 0"},
    };
    // The rows stand on both sides of each bound, so an error of one place fails: in G3 place 3
    // moves up and 4 stays, 11 stays and 12 moves down. In V2 place 2 moves up, 3 and 13 stay, and
    // 14 drops to Q.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.league) + " at " + std::to_string(row.placement));
        // The team and its table are replaced together, since the league decides which table is
        // read and the placement inside it decides the result.
        StoreTeam(Me(), row.league);
        ServeTable(row.league, row.group, row.placement);
        EXPECT_EQ(LeagueText([](auto c) { R::RequestGetMyNextLeague(c); }),
                  std::string("200 RequestGetMyNextLeague ") + row.next);
    }
}

TEST_F(LeagueRequestsTest, TheNextLeagueOfALeagueOutsideTheLadderOrWithoutOneAbove) {
    // The league has to be found on the ladder before a placement can mean anything, so no table
    // is served here.
    StoreTeam(Me(), "Nowhere");
    EXPECT_EQ(LeagueText([](auto c) { R::RequestGetMyNextLeague(c); }), "704 RequestGetMyNextLeague - 0 0");

    // Only the qualification league: nothing lies above it.
    documents.league->VoidLeagues->clear();
    ServeLeagueDocument();
    // An empty tracker takes the group leagues off the ladder; with the void leagues cleared as
    // well, Q stands alone.
    UseTracker({});
    StoreTeam(Me(), "Q");
    // This is reported as 800 with an error in the log, unlike the plain 704 for a league that the
    // ladder lacks.
    EXPECT_EQ(LeagueText([](auto c) { R::RequestGetMyNextLeague(c); }), "800 RequestGetMyNextLeague - 0 0");
    EXPECT_FALSE(LogCapture::Instance().At(LogLevel::ERROR).empty());
}

TEST_F(LeagueRequestsTest, ThePromotionStateOfTheLastSeasonChange) {
    struct Row {
        const char* name;
        const char* current;
        const char* previous;
        const char* highest;
        // The season in which the best league was reached. Together with the best league's id it
        // decides whether the first-promotion bonus is paid.
        std::uint32_t highestSeason;
        int code;
        LeaguePromotionDataContainer expected;
    };
    using S = LeaguePromotionState;
    // G3: 2 start salaries and a 5-salary first-promotion bonus, salary 100;
    // V1: 1 start salary, salary 10.
    const std::vector<Row> rows{
        {"promoted, best league last season", "G3", "V1", "G3", SEASON - 1, 200, {S::Promoting, 700}},
        {"promoted, best league this season", "G3", "V1", "G3", SEASON, 200, {S::Promoting, 200}},
        {"promoted, best league elsewhere", "G3", "V1", "G2", SEASON - 1, 200, {S::Promoting, 200}},
        {"relegated", "V1", "G3", "G3", SEASON - 1, 200, {S::Relegating, 10}},
        {"stayed", "V1", "V1", "V1", SEASON - 1, 200, {S::Remaining, 10}},
        {"current league not in the ladder", "Nowhere", "V1", "V1", SEASON - 1, 704, {}},
    };
    // The first row pays (2 + 5) x 100 = 700, because the best league is the current one and was
    // reached last season. If it was reached this season, or the best league is another one, only
    // 2 x 100 = 200 remains. A move to V1 or a stay there pays 1 x 10.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StoreTeam(Me(), row.current, false, [&](Team::TeamLeagueData& league) {
            // Promotion or relegation is read from the previous and current leagues' places on the
            // ladder: V1 to G3 is a rise, G3 to V1 a fall, and the same id twice means staying.
            league.PreviousId = row.previous;
            league.HighestId = row.highest;
            league.HighestSeason = row.highestSeason;
        });
        const auto [status, promotion] =
            Ask<LeaguePromotionDataContainer>([](auto c) { R::RequestGetLastLeaguePromotionState(c); });
        EXPECT_EQ(Code(status), row.code);
        EXPECT_EQ(CallerOf(status), "RequestGetLastLeaguePromotionState");
        EXPECT_EQ(promotion, row.expected);
    }
    // None of these rows may log a warning, not even the unlisted current league, which fails with
    // 704. Only an unlisted previous league is allowed to, as the next test shows.
    EXPECT_TRUE(LogCapture::Instance().At(LogLevel::WARNING).empty());
}

TEST_F(LeagueRequestsTest, APreviousLeagueOutsideTheLadderCountsAsRemainingWithAWarning) {
    // Only the previous league is unknown; the current one is still G3, so the request can go on
    // and answer 200.
    StoreTeam(Me(), "G3", false, [](Team::TeamLeagueData& league) { league.PreviousId = "Gone"; });
    const auto [status, promotion] =
        Ask<LeaguePromotionDataContainer>([](auto c) { R::RequestGetLastLeaguePromotionState(c); });
    EXPECT_EQ(Code(status), 200);
    // The cash is that of G3 without a bonus, two start salaries of 100.
    EXPECT_EQ(promotion, LeaguePromotionDataContainer(LeaguePromotionState::Remaining, 200));
    // The message is looked for among all captured warnings, so other warnings or added text
    // around it do not break the test.
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING),
                ::testing::Contains(::testing::HasSubstr("No previous league Gone found, assuming same as current G3 instead")));
}

TEST_F(LeagueRequestsTest, ThePromotionStateWithNobodySignedInFails) {
    callbacks::MyIdentifier::Clear();
    const auto [status, promotion] =
        Ask<LeaguePromotionDataContainer>([](auto c) { R::RequestGetLastLeaguePromotionState(c); });
    // The failure is reported under this request's own name with 800 and an empty promotion, not
    // with the 401 that the league request above passes on.
    EXPECT_EQ(Code(status), 800);
    EXPECT_EQ(CallerOf(status), "RequestGetLastLeaguePromotionState");
    EXPECT_EQ(promotion, LeaguePromotionDataContainer());
    EXPECT_FALSE(LogCapture::Instance().At(LogLevel::ERROR).empty());
}

TEST_F(LeagueRequestsTest, QualificationOfTheSignedInTeamAndItsTwin) {
    // Both forms of the request run through the same three cases and have to give the same
    // answers.
    for (const bool discrete : {false, true}) {
        SCOPED_TRACE(discrete);
        const auto ask = [&] {
            return Ask<bool>([discrete](auto c) {
                if (discrete) {
                    R::RequestGetIsInQualificationAsync(c);
                } else {
                    R::RequestGetIsInQualification(c);
                }
            });
        };
        // The first pass ends with an emptied team cache and a failing team path, so storing the
        // team again gives the second pass a known start.
        StoreTeam(Me(), "G3");
        const auto [regularStatus, regular] = ask();
        EXPECT_EQ(Code(regularStatus), 200);
        EXPECT_FALSE(regular);
        StoreTeam(Me(), "Q");
        const auto [qualifyingStatus, qualifying] = ask();
        EXPECT_EQ(Code(qualifyingStatus), 200);
        // The Async form reports the same name as the plain one, so a caller cannot tell them
        // apart by the status.
        EXPECT_EQ(CallerOf(qualifyingStatus), "RequestGetIsInQualification");
        EXPECT_TRUE(qualifying);
        // A failed team read is passed on with false.
        test_kit::player_data::EmptyMap(team::data::TeamManager::Teams());
        // With the cache emptied the team has to be fetched, and the fetch fails. As long as the
        // team was stored, this route would not have been needed.
        service.Route(test_kit::player_data::GetTeamPath({Me()}), Reply{.status = 503});
        const auto [failedStatus, failed] = ask();
        EXPECT_EQ(Code(failedStatus), 503);
        EXPECT_FALSE(failed);
    }
}

// ---------------------------------------------------------------------------
// Configuration values.

TEST_F(LeagueRequestsTest, SeasonPointsOverTheOutcomeTable) {
    struct Row {
        const char* name;
        std::vector<std::pair<MatchOutcome, std::int32_t>> points;
        std::string min;
        std::string max;
    };
    // The bounds are the smallest and the largest points of one match times the 14 rounds: 3 x 14
    // = 42 and -2 x 14 = -28. In the last row the product leaves the int range and is held at its
    // nearest end.
    const std::vector<Row> rows{
        {"3, 1, 0", {{MatchOutcome::WIN, 3}, {MatchOutcome::TIE, 1}, {MatchOutcome::LOSS, 0}}, "200 0", "200 42"},
        {"a penalty for a loss", {{MatchOutcome::WIN, 2}, {MatchOutcome::TIE, 1}, {MatchOutcome::LOSS, -2}}, "200 -28", "200 28"},
        {"beyond the int range",
         {{MatchOutcome::WIN, std::numeric_limits<std::int32_t>::max()},
          {MatchOutcome::TIE, 0},
          {MatchOutcome::LOSS, std::numeric_limits<std::int32_t>::min()}},
         "200 -2147483648", "200 2147483647"},
    };
    // Returns the status code and the points as one text, so a failed request shows in the same
    // comparison as a wrong number.
    const auto ask = [&](bool largest) {
        const auto [status, points] = Ask<std::int32_t>([largest](auto c) {
            if (largest) {
                R::RequestGetConfigMaxSeasonPoints(c);
            } else {
                R::RequestGetConfigMinSeasonPoints(c);
            }
        });
        return std::to_string(Code(status)) + " " + std::to_string(points);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        documents.league->Points = md::OutcomeTable(row.points);
        // The changed points have to be served again before asking, or the requests would still
        // work with the document served before.
        ServeLeagueDocument();
        EXPECT_EQ(ask(false), row.min);
        EXPECT_EQ(ask(true), row.max);
    }
}

TEST_F(LeagueRequestsTest, AnEmptyPointsTableFails) {
    // The document reader fills one entry per outcome, so only a document
    // handed over unread has an empty table: the fetch of the user's variant
    // (tags "tags", made now or earlier in this process) is replaced.
    documents.league->Points = md::OutcomeTable({});
    // The document is wrapped as a finished response, which skips the reader that would fill in
    // the missing outcomes.
    const auto empty = ::Config::LeagueConfig::GetResponseFromValue(documents.league);
    // The response is captured by value, so the fetch stays valid however often it is called while
    // it is installed.
    const auto handOver = [empty] {
        return platform::async::Task<::Config::LeagueConfig::ResponseResult>::FromResult({RequestStatus::SUCCESS, empty});
    };
    ::Config::LeagueConfig::GetMethod([handOver](const auto&) { return handOver(); });
    ::Config::LeagueConfig::Value()["tags"]->GetMethod(handOver);
    ::Config::LeagueConfig::Clear();
    // The fetch methods are static and outlive this test, so they are put back after the loop. The
    // checks inside it do not stop the test on failure, which lets it reach that step.
    for (const auto& request : std::vector<std::function<void(R::IntCallback)>>{
             [](auto c) { R::RequestGetConfigMinSeasonPoints(c); },
             [](auto c) { R::RequestGetConfigMaxSeasonPoints(c); },
         }) {
        const auto [status, points] = Ask<std::int32_t>(request);
        // With no outcomes there is no smallest or largest value to take, so both requests fail
        // and hand over 0.
        EXPECT_EQ(Code(status), 800);
        EXPECT_EQ(points, 0);
    }
    ::Config::LeagueConfig::GetMethod(nullptr);
    ::Config::LeagueConfig::Value()["tags"]->GetMethod([] { return ::Config::LeagueConfig::GetConfigAsync("tags"); });
    ::Config::LeagueConfig::Clear();
    // Each of the two requests logs exactly one error.
    EXPECT_EQ(LogCapture::Instance().At(LogLevel::ERROR).size(), 2u);
}

TEST_F(LeagueRequestsTest, TheSeasonValuesOfTheLeagueDocument) {
    const auto [roundsStatus, rounds] = Ask<std::int32_t>([](auto c) { R::RequestGetConfigMaxSeasonGameNumber(c); });
    EXPECT_EQ(Code(roundsStatus), 200);
    // The same round count is the factor in the season points and the limit shown on the
    // onboarding league.
    EXPECT_EQ(rounds, static_cast<std::int32_t>(ROUNDS));

    // Season 2 ends after 30 server hours; the device clock runs 3 hours behind.
    const auto [endStatus, end] = Ask<DateTime>([](auto c) { R::RequestGetConfigLeagueEndTime(c); });
    EXPECT_EQ(Code(endStatus), 200);
    EXPECT_EQ(CallerOf(endStatus), "RequestGetConfigLeagueEndTime");
    // The end is given in the device's time: 30 hours after the start on the server's clock is 27
    // hours after it on a clock that runs 3 hours behind.
    EXPECT_EQ(end, kit::kSeasonStart + TimeSpan::FromHours(30) - SERVER_OFFSET);

    const auto [paddingStatus, padding] = Ask<float>([](auto c) { R::RequestGetConfigEndOfSeasonPaddingSeconds(c); });
    EXPECT_EQ(Code(paddingStatus), 200);
    EXPECT_EQ(padding, 45.0f);
}

TEST_F(LeagueRequestsTest, TheChallengeBlockTimeIsTheLongestBlitzMatchPlusTheMargin) {
    // Set-up 60 s, 4 minutes of main match, 2 of overtime, 4 of penalties; 30 s of margin.
    const auto [status, seconds] = Ask<float>([](auto c) { R::RequestGetConfigNearLeagueChallengeBlockTime(c); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(CallerOf(status), "RequestGetConfigNearLeagueChallengeBlockTime");
    // Everything is counted in seconds: 60 + (4 + 2 + 4) x 60 = 660 for the longest match, and 30
    // of margin make 690.
    EXPECT_EQ(seconds, 690.0f);
}

// ---------------------------------------------------------------------------
// Season and round.

TEST_F(LeagueRequestsTest, SeasonRoundAndTheRoundOfAMatchArePassedOn) {
    const std::string played = Id("played");
    auto match = md::MatchRecord(played, md::MatchState::PLANNED, kit::kSeasonStart);
    // The round is read from the match's own league data. It is 7 here while the current round is
    // 3, so mixing up the two would show.
    match->League = md::LeagueRound(7);
    md::ServeMatches(service, {match});
    const std::string gone = Id("gone");
    // A match whose read fails passes on the 503 with round 0.
    service.Route(md::GetMatchPath({gone}), Reply{.status = 503});

    // The text includes the name of the answering request, because several of these requests are
    // thin steps over others and have to answer under their own name.
    const auto number = [&](const std::function<void(R::IntCallback)>& request) {
        const auto [status, value] = Ask<std::int32_t>(request);
        return std::to_string(Code(status)) + " " + CallerOf(status) + " " + std::to_string(value);
    };
    EXPECT_EQ(number([](auto c) { R::RequestGetCurrentSeasonNumber(c); }), "200 RequestGetCurrentSeasonNumber 2");
    // The Async form again answers under the plain request's name.
    EXPECT_EQ(number([](auto c) { R::RequestGetCurrentSeasonNumberAsync(c); }), "200 RequestGetCurrentSeasonNumber 2");
    EXPECT_EQ(number([](auto c) { R::RequestGetCurrentSeasonGameNumber(c); }), "200 RequestGetCurrentSeasonGameNumber 3");
    EXPECT_EQ(number([&](auto c) { R::RequestGetSeasonGameNumberOfMatch(played, c); }),
              "200 RequestGetSeasonGameNumberOfMatch 7");
    EXPECT_EQ(number([&](auto c) { R::RequestGetSeasonGameNumberOfMatch(gone, c); }),
              "503 RequestGetSeasonGameNumberOfMatch 0");

    UseTracker(DefaultGroups(), false);
    // The season number and the current round both rest on the tracker, so once it fails both
    // requests give its 503 and the value 0.
    service.Route(TRACKER_PATH, Reply{.status = 503});
    EXPECT_EQ(number([](auto c) { R::RequestGetCurrentSeasonNumber(c); }), "503 RequestGetCurrentSeasonNumber 0");
    EXPECT_EQ(number([](auto c) { R::RequestGetCurrentSeasonGameNumber(c); }), "503 RequestGetCurrentSeasonGameNumber 0");
}

}  // namespace
}  // namespace client_data::league::test
