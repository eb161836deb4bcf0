// The team outcomes of a played match end to end: the status of each
// request over a result, no result and a failed read, the averages and the
// players who stood on the pitch.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/match/requests/match_summary_requests_fixture.h"

namespace client_data::match::requests::test {
namespace {

// ---------------------------------------------------------------------------
// Team outcomes.

TEST_F(TeamOutcomeRequestsTest, EachRequestAnswersTheStatusItsRuleGivesOverAResultNoResultAndAFailedRead) {
    // The points request is the one here that asks for configuration, and it needs both documents.
    // The other requests in the table run without any.
    const md::PointDocuments points;
    config.Answer<::Config::ChallengeConfig>(::Config::ChallengeConfig::GetResponseFromValue(points.challenge));
    config.Answer<::Config::LeagueConfig>(::Config::LeagueConfig::GetResponseFromValue(points.league));
    // Three matches cover the three ways a read can end: one with a result, one still without and
    // one whose read fails. The rows expect them as 200, 400 and 503.
    Serve({Reported("result")});
    Serve({Unfinished("running")});
    const Guid failed = Failing("failed");

    // One request with its three expected answers. `ask` flattens status and value into one
    // string, such as "200 -3", so that requests with different value types fit into one table.
    struct Row {
        std::string request;
        std::function<std::string(const Guid&)> ask;
        std::string result, running, failedRead;
    };
    const auto show = [](const RequestStatus& status, const std::string& value) {
        return std::to_string(Code(status)) + " " + value;
    };
    const Guid home = Id("home");
    // The lambdas capture by reference, which works because the table is used up before the locals
    // of this test go away.
    const std::vector<Row> rows = {
        {"mvp",
         [&](const Guid& m) {
             // The name given to Ask is the tag the request answers under, so a wrong tag in the
             // request shows up here as well.
             const auto [s, v] = Ask<Guid>("RequestGetMostValuablePlayerInTeam",
                                         [&](auto cb) { S::RequestGetMostValuablePlayerInTeam(m, home, cb); });
             return show(s, v.value_or("-"));
         },
         "200 " + Id("p1"), "400 -", "503 -"},
        {"points",
         [&](const Guid& m) {
             const auto [s, v] = Ask<records::MatchPointsDataContainer>(
                 "RequestGetMatchPointsInTeam", [&](auto cb) { S::RequestGetMatchPointsInTeam(m, home, cb); });
             return show(s, std::to_string(v.PointsFromOutcome().Value()));
         },
         // A league WIN.
         "200 5", "400 0", "503 0"},
        {"energy",
         [&](const Guid& m) {
             const auto [s, v] = Ask<std::int32_t>("RequestGetEnergyChangeInTeam",
                                                   [&](auto cb) { S::RequestGetEnergyChangeInTeam(m, home, cb); });
             return show(s, std::to_string(v));
         },
         // (-0.05 - 0.064 + 0) / 3 = -0.038: -3, cut toward zero.
         "200 -3", "400 0", "503 0"},
        {"morale",
         [&](const Guid& m) {
             // The same team without its last player gives 15 in the next test, since the divisor
             // is the number of players listed.
             const auto [s, v] = Ask<std::int32_t>("RequestGetMoraleChangeInTeam",
                                                   [&](auto cb) { S::RequestGetMoraleChangeInTeam(m, home, cb); });
             return show(s, std::to_string(v));
         },
         "200 10", "400 0", "503 0"},
        {"injuries",
         [&](const Guid& m) {
             const auto [s, v] = Ask<std::int32_t>("RequestGetInjuryChangeInTeam",
                                                   [&](auto cb) { S::RequestGetInjuryChangeInTeam(m, home, cb); });
             return show(s, std::to_string(v));
         },
         "200 4", "400 0", "503 0"},
        {"outcome",
         [&](const Guid& m) {
             // The 2 in the second and third column is TIE, which the request sends as filler when
             // there is no report. The real result of this match is 0.
             const auto [s, v] =
                 Ask<MatchOutcome>("RequestGetMatchOutcome", [&](auto cb) { S::RequestGetMatchOutcome(m, cb); });
             return show(s, std::to_string(static_cast<int>(v)));
         },
         "200 0", "400 2", "503 2"},
        {"records",
         [&](const Guid& m) {
             // The pointer's presence is enough here: set with a result, none when the status
             // check ends the request.
             const auto [s, v] = Ask<S::TeamRecords>("RequestGetMatchTeamRecords",
                                                     [&](auto cb) { S::RequestGetMatchTeamRecords(m, cb); });
             return show(s, v ? "set" : "none");
         },
         "200 set", "400 none", "503 none"},
        {"cards",
         [&](const Guid& m) {
             const auto [s, v] = Ask<std::int32_t>("RequestGetMatchTeamCardsPlayed",
                                                   [&](auto cb) { S::RequestGetMatchTeamCardsPlayed(m, cb); });
             return show(s, std::to_string(v));
         },
         "200 2", "400 0", "503 0"},
        {"tactics",
         [&](const Guid& m) {
             const auto [s, v] = Ask<bool>("RequestGetMatchTeamChangedTactics",
                                           [&](auto cb) { S::RequestGetMatchTeamChangedTactics(m, cb); });
             return show(s, v ? "true" : "false");
         },
         "200 true", "400 false", "503 false"},
    };
    // The assertions are shared by all rows, so the trace is what names the failing request.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.request);
        EXPECT_EQ(row.ask(Id("result")), row.result);
        EXPECT_EQ(row.ask(Id("running")), row.running);
        EXPECT_EQ(row.ask(failed), row.failedRead);
    }
}

TEST_F(TeamOutcomeRequestsTest, AveragesAreCutTowardZeroAndTheInjuryCountIsLoggedOnce) {
    auto match = Reported("two");
    // A reference into the match's own list, so removing the last player changes the match itself.
    // That has to happen before Serve hands the match out.
    auto& players = *match->MatchResult->TeamHome->Players;
    players.pop_back();
    Serve({match});
    // Emptied so that the count of exactly one line below covers this test's single injury request
    // and nothing logged earlier.
    LogCapture::Instance().Clear();
    // (-0.05 - 0.064) / 2 = -0.057: -5, not -6.
    const auto [energy, change] = Ask<std::int32_t>(
        "RequestGetEnergyChangeInTeam", [&](auto cb) { S::RequestGetEnergyChange(Id("two"), cb); });
    EXPECT_EQ(Code(energy), 200);
    EXPECT_EQ(change, -5);
    // The request is made in its short form but awaited under the InTeam name, because the short
    // form forwards and has no tag of its own.
    const auto [morale, moraleChange] = Ask<std::int32_t>(
        "RequestGetMoraleChangeInTeam", [&](auto cb) { S::RequestGetMoraleChange(Id("two"), cb); });
    EXPECT_EQ(Code(morale), 200);
    EXPECT_EQ(moraleChange, 15);
    const auto [injury, injuries] = Ask<std::int32_t>(
        "RequestGetInjuryChangeInTeam", [&](auto cb) { S::RequestGetInjuryChange(Id("two"), cb); });
    EXPECT_EQ(Code(injury), 200);
    // Still 4 with one player fewer, the same count as for the full team in the table.
    EXPECT_EQ(injuries, 4);
    EXPECT_EQ(Lines(LogLevel::INFORMATION, "Match Summary - Team has 4 injuries"), 1u);

    // No players at all: 0 with success.
    auto empty = Reported("empty");
    // The list is emptied and not removed, which reaches the case where the report and its list
    // exist but the mean would divide by zero.
    empty->MatchResult->TeamHome->Players->clear();
    Serve({empty});
    const auto [emptyStatus, none] = Ask<std::int32_t>(
        "RequestGetEnergyChangeInTeam", [&](auto cb) { S::RequestGetEnergyChange(Id("empty"), cb); });
    EXPECT_EQ(Code(emptyStatus), 200);
    EXPECT_EQ(none, 0);
}

TEST_F(TeamOutcomeRequestsTest, ThePlayersAreThoseWhoStoodOnThePitchInReportOrder) {
    // The player request waits for this document before its body runs, and each container it
    // builds is given a copy.
    config.Answer<::Config::PlayerConfig>(
        ::Config::PlayerConfig::GetResponseFromValue(test_kit::player_data::ContainerPlayerConfig()));
    auto match = Reported("match");
    // The start list runs opposite to the expected answer, p3 to p1. An answer built in start
    // order would give p2 before p1 and fail the check below.
    match->MatchStart->TeamHome->Players = test_kit::messages::Vec(std::vector<md::PlayerPtr>{
        Player("p3", Id("home")), Player("p2", Id("home")), Player("p1", Id("home"))});
    Serve({match});
    auto missing = Reported("missing");
    // Only p1 has a start record here, while p2 has played according to the report. The lookup for
    // p2 finds nothing, which must fail the request.
    missing->MatchStart->TeamHome->Players =
        test_kit::messages::Vec(std::vector<md::PlayerPtr>{Player("p1", Id("home"))});
    Serve({missing});

    const auto [status, players] =
        Ask<S::Players>("RequestGetPlayersInTeam", [&](auto cb) { S::RequestGetPlayers(Id("match"), cb); });
    EXPECT_EQ(Code(status), 200);
    std::vector<std::optional<std::string>> ids;
    for (const auto& player : Listed(players)) ids.push_back(player.GUID());
    // p3 has a start record and is still dropped, so it is the time played in the report that
    // decides and not the presence in the start list.
    EXPECT_THAT(ids, ElementsAre(Id("p1"), Id("p2"))) << "the substitute who came on kept, the one left out dropped";

    const auto [failed, none] =
        Ask<S::Players>("RequestGetPlayersInTeam", [&](auto cb) { S::RequestGetPlayers(Id("missing"), cb); });
    // The failure is for the request as a whole: p1 could be built, yet the callback gets no list
    // at all instead of a shortened one.
    EXPECT_EQ(Code(failed), 800) << "a player who played without his start record";
    EXPECT_EQ(none, nullptr);
}

}  // namespace
}  // namespace client_data::match::requests::test
