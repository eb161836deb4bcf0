// The history requests end to end: on the headless loop, through the request
// frame, against the loopback match, team and league match-maker services and
// the configuration double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/match/requests/match_history_requests_fixture.h"

namespace client_data::match::requests::test {
namespace {

// ---------------------------------------------------------------------------
// Histories.

TEST_F(MatchHistoryRequestsTest, CurrentLeagueHistoryKeepsFinishedAndOverdueLeagueMatchesInRecordOrder) {
    const std::string rival = Id("rival");
    StoreTeam(rival, "V1", false);
    // Taken before the season is served, so the start times expected below count back from this
    // same server time.
    const DateTime now = ServerNow();
    ServeSeason(rival);

    const auto [status, entries] = CurrentLeague(rival);
    EXPECT_EQ(Code(status), 200);
    // The list is not sorted by time: o1 was due one hour ago and l2 started two hours ago, yet o1
    // comes first because the order read is kept. The challenge match c1 and the match still to
    // come are dropped.
    EXPECT_THAT(Ids(entries), ElementsAre(Id("l1"), Id("o1"), Id("l2")));
    ASSERT_EQ(entries->size(), 3u);
    const MatchHistoryEntryDataContainer& won = entries->at(0);
    EXPECT_TRUE(won.IsViewpointHomeTeam());
    EXPECT_FALSE(won.IsError());
    EXPECT_EQ(won.ViewpointTeam().GamePoints(), 3);
    // Entries carry the start on the device clock, while now is server time, so the expected value
    // has to be converted before comparing.
    EXPECT_EQ(won.StartTime(), ServerTime::ToLocalUtc(now - TimeSpan::FromHours(3)));
    // The overdue match: an error entry with the names and no goals.
    const MatchHistoryEntryDataContainer& overdue = entries->at(1);
    EXPECT_TRUE(overdue.IsError());
    EXPECT_FALSE(overdue.IsViewpointHomeTeam());
    EXPECT_EQ(overdue.HomeTeam().GamePoints(), 0);
    // An error entry still reports TIE, so the outcome alone cannot tell an overdue match from a
    // drawn one; IsError has to be checked first.
    EXPECT_EQ(overdue.HomeTeam().Outcome(), MatchOutcome::TIE);
    EXPECT_FALSE(entries->at(2).IsViewpointHomeTeam());

    // The season read names the team and the calendar's current season.
    const auto bodies = Bodies(md::GET_SEASON_MATCHES_PATH);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_THAT(bodies.front(), HasSubstr("\"id\":\"" + rival + "\""));
    EXPECT_THAT(bodies.front(), HasSubstr("\"season\":1"));

    // The My form is the signed-in team's.
    const auto [myStatus, mine] = AnswerOf<RequestStatus, R::HistoryEntries>(
        loop, [](R::HistoryCallback cb) { R::RequestGetMyMatchHistoryCurrentLeague(cb); });
    EXPECT_EQ(Code(myStatus), 200);
    // The read for the rival is still recorded at the front, so the one made by the My form is the
    // last.
    EXPECT_THAT(Bodies(md::GET_SEASON_MATCHES_PATH).back(), HasSubstr("\"id\":\"" + Me() + "\""));
}

TEST_F(MatchHistoryRequestsTest, HistoriesFailWithTheCodeOfAFailedReadOrAFinishedMatchWithoutResult) {
    const std::string rival = Id("rival");
    StoreTeam(rival, "V1", false);
    const DateTime now = ServerNow();
    struct Row {
        const char* name;
        Reply reply;
        int code;
    };
    // In the first row the read itself fails and its 503 is passed on. In the second the read
    // succeeds, and 800 arises only from the finished match that has no result.
    const std::vector<Row> rows{
        {"unreadable season", Reply{.status = 503}, 503},
        {"finished without result",
         md::MatchesAnswer({Played("l1", MatchType::LEAGUE, now - TimeSpan::FromHours(3), rival, Id("x"), false)}),
         800},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        service.Route(md::GET_SEASON_MATCHES_PATH, row.reply);
        const auto [status, entries] = CurrentLeague(rival);
        EXPECT_EQ(Code(status), row.code);
        // A failure gives a null list, unlike a successful read that keeps nothing, which gives an
        // empty one.
        EXPECT_EQ(entries, nullptr);
        const auto [seasonStatus, seasonEntries] = WholeSeason(rival);
        EXPECT_EQ(Code(seasonStatus), row.code);
        EXPECT_EQ(seasonEntries, nullptr);
    }

    // Signs the user out. The route still holds the last row's reply, which would lead to 800, so
    // the 401 shows that the missing identity decides the answer.
    callbacks::MyIdentifier::Clear();
    const auto [status, entries] = AnswerOf<RequestStatus, R::HistoryEntries>(
        loop, [](R::HistoryCallback cb) { R::RequestGetMyMatchHistoryCurrentLeague(cb); });
    EXPECT_EQ(Code(status), 401);
    EXPECT_EQ(CallerOf(status), "My");
    EXPECT_EQ(entries, nullptr);
}

TEST_F(MatchHistoryRequestsTest, WholeSeasonHistoryKeepsFinishedMatchesNewestFirst) {
    const std::string rival = Id("rival");
    StoreTeam(rival, "V1", false);
    const DateTime now = ServerNow();
    ServeSeason(rival);
    // The same season as in the league history, filtered differently: the challenge match c1 now
    // counts, and the overdue o1 is left out because it never finished.
    const auto [status, entries] = WholeSeason(rival);
    EXPECT_EQ(Code(status), 200);
    // c1 and l2 start together and keep the record order.
    EXPECT_THAT(Ids(entries), ElementsAre(Id("c1"), Id("l2"), Id("l1")));
    EXPECT_EQ(entries->at(0).MatchType(), MatchType::CHALLENGE);

    // Nothing kept: the read's status and an empty list.
    service.Route(md::GET_SEASON_MATCHES_PATH,
                  md::MatchesAnswer({Planned("o1", now - TimeSpan::FromHours(1), Id("x"), rival)}));
    const auto [emptyStatus, none] = WholeSeason(rival);
    EXPECT_EQ(Code(emptyStatus), 200);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->empty());
}

TEST_F(MatchHistoryRequestsTest, BotHistoryIsTheGeneratedOneNewestFirstWithoutMatchReads) {
    const std::string bot = Bots().front();
    StoreTeam(bot, "V1", true);
    const std::vector<std::string> bots = Bots();
    // Starts at 1 because the first bot is already stored above.
    for (std::size_t i = 1; i < bots.size(); ++i) StoreTeam(bots[i], "V1", true);
    // Four teams make two matchups a round. Both are played in rounds 1 to 3 and none in round 4,
    // so the bot appears in three of the six played matchups.
    ServeLeague(4, {{1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}});

    const auto [status, entries] = WholeSeason(bot);
    EXPECT_EQ(Code(status), 200);
    ASSERT_NE(entries, nullptr);
    // One match a round in rounds 1 to 3.
    ASSERT_EQ(entries->size(), 3u);
    // The comparison can be strict because one team's matches lie in different rounds, which start
    // an hour apart.
    EXPECT_GT(entries->at(0).StartTime(), entries->at(1).StartTime());
    EXPECT_GT(entries->at(1).StartTime(), entries->at(2).StartTime());
    EXPECT_EQ(Calls(md::GET_SEASON_MATCHES_PATH), 0u);
}

}  // namespace
}  // namespace client_data::match::requests::test
