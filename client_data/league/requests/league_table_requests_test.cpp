// The league table, rank, top-player and statistics requests on the league
// request fixture. The user's group league G3 (group 2) holds u1, me and u2:
// I beat u1 2-0 in the first round, u2 beat me 3-0 in the third (the current
// round), so the table before it (me, u2, u1) became (u2, me, u1).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/league/cache/league_stats_data.h"
#include "client_data/league/requests/league_table_requests_fixture.h"
#include "client_data/team/extensions/team_summaries.h"
#include "network/config/club/club_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/simulator/simulator_document.h"
#include "network/message_rules/leaderboard/leaderboard_entry_response_extensions.h"
#include "testing/client_data/game_account.h"
#include "testing/client_data/request_answers.h"
#include "testing/league/league_stats_makers.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/squad.h"

namespace client_data::league::test {
namespace {

using ::Enum::Services::Player::SeasonRecordsLeaderboardType;
using test_kit::client_data::TaggedAnswerOf;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using LeaderboardEntry = team::extensions::LeaderboardEntry;
namespace Rows = ::Message::Services::Leaderboard::LeaderboardEntryResponseExtensions;

// Issues the league's table, number, top-player and statistics requests and checks each answer
// against services and documents whose replies the test sets up. A test first stores teams and
// routes replies, then sends a request, and often counts the calls per path to show which reads
// took place. Most answers are flattened into one line that starts with the status code, so a
// single comparison covers status, order and values. Caches, routes and the signed-in id carry
// over from one step to the next within a test, so a later step often clears a document or a cache
// map before it changes a reply.
constexpr SeasonRecordsLeaderboardType GOALS = SeasonRecordsLeaderboardType::GOALS;

// ---------------------------------------------------------------------------
// Tables.

TEST_F(LeagueTableRequestsTest, ATeamsTableIsItsLeaguesWithPlacementChangesInBothForms) {
    // Must come before the requests: the team of each request is looked up to find its league and
    // group, and only then is the table read.
    ServeMyLeague("G3", true);
    const std::string me = Me();
    const std::string table = "200 G3 2: " + Id("u2") + " -1 " + me + " 1 mine " + Id("u1") + " 0";
    EXPECT_EQ(Table("RequestGetTeamLeagueLeaderboard", [&](auto c) { R::RequestGetTeamLeagueLeaderboard(me, c); }), table);
    // The form for my own team answers under the name of the team request, since it only adds the
    // lookup of the signed-in id in front of it.
    EXPECT_EQ(Table("RequestGetTeamLeagueLeaderboard", [](auto c) { R::RequestGetMyLeagueLeaderboard(c); }), table);
    // Another team of the league reads the same table.
    const std::string u1 = Id("u1");
    EXPECT_EQ(Table("RequestGetTeamLeagueLeaderboard", [&](auto c) { R::RequestGetTeamLeagueLeaderboard(u1, c); }), table);

    // Moves my own team to the void league, so the same request now leads to another league's
    // table. A void league has no group, which the text shows as 0, while rows and rank changes
    // come out as in the group league.
    StoreTeam(me, "V1");
    ServeMyLeague("V1", false);
    EXPECT_EQ(Table("RequestGetTeamLeagueLeaderboard", [](auto c) { R::RequestGetMyLeagueLeaderboard(c); }),
              "200 V1 0: " + Id("u2") + " -1 " + me + " 1 mine " + Id("u1") + " 0");
}

TEST_F(LeagueTableRequestsTest, ATeamsTableInQualificationSignedOutOrWithAFailedDocument) {
    // A team in the qualification league has no table to read: the answer is 708 with an empty
    // table, which prints as no league, group 0 and no rows.
    StoreTeam(Me(), "Q");
    EXPECT_EQ(Table("RequestGetTeamLeagueLeaderboard", [](auto c) { R::RequestGetMyLeagueLeaderboard(c); }),
              "708 - 0: none");

    // The simulator document is not used, yet its failure fails the request.
    StoreTeam(Me(), "G3", false, InMyGroup);
    // The league itself is served in full, so that a failure below can come only from the
    // document.
    ServeMyLeague("G3", true);
    ::Config::SimulatorConfig::Clear();
    // Works together with the clear before it: once the held document is dropped, the next request
    // has to fetch it and meets this 503.
    config.Reply<::Config::SimulatorConfig>(Reply{.status = 503});
    EXPECT_EQ(Table("RequestGetTeamLeagueLeaderboard", [](auto c) { R::RequestGetMyLeagueLeaderboard(c); }),
              "503 - 0: none");
    // Covers both requests so far: neither the qualifying team nor the failed document got as far
    // as reading a table.
    EXPECT_EQ(TableReads(), 0u);

    // Without a signed-in id the request ends at the lookup of that id, so the answer carries the
    // tag "My" and not the name of the team request.
    callbacks::MyIdentifier::Clear();
    EXPECT_EQ(Table("My", [](auto c) { R::RequestGetMyLeagueLeaderboard(c); }), "401 - 0: none");
}

TEST_F(LeagueTableRequestsTest, AGroupsTableIsThatOfTheTrackersSeason) {
    // The tracker is in season 5 whatever the calendar says.
    const auto tracker = kit::LeagueTracker("t", 5, 3, false, DefaultGroups());
    // The tracker is put straight into the cache entry and made the current one, so the season is
    // taken from it and needs no tracker reply.
    auto current = MakeEntry<LeagueTrackerCurrentData>(Me());
    current->SetCache(tracker);
    LeagueTrackerCurrentData::CurrentLeague(current);
    // One round with one match is enough for a two-row table in which nobody has moved, hence the
    // two rank changes of 0.
    kit::Schedule schedule = Users({{"u1", false}, {"u2", false}});
    schedule.rounds = {{{"M-1", kit::kSeasonStart}}};
    // Group 1 and season 5 have to agree with the group asked for and the tracker's season, since
    // both are part of the key under which the league is held.
    ServeLeagues(GROUP_LEAGUE_PATH, std::vector{kit::GroupLeague("G2", 1, 5, schedule)});
    StoreTeam(Id("u1"), "G2");
    StoreTeam(Id("u2"), "G2");
    EXPECT_EQ(Table("RequestGetGroupLeagueLeaderboard", [](auto c) { R::RequestGetGroupLeagueLeaderboard("G2", 1, c); }),
              "200 G2 1: " + Id("u1") + " 0 " + Id("u2") + " 0");
    // The table's text does not show the season, so the key of the held league is what proves that
    // season 5 was read.
    EXPECT_TRUE(TrackedGroupLeagueData::Map()->Contains(GroupLeagueKey("G2", 1, 5)));
}

TEST_F(LeagueTableRequestsTest, AGroupsTableAfterAFailedSeasonReadOrForANegativeGroup) {
    // The season has to be known before a group's table can be asked for, so a 503 of the tracker
    // becomes the answer and the table read never starts.
    UseTracker(DefaultGroups(), false);
    service.Route(TRACKER_PATH, Reply{.status = 503});
    EXPECT_EQ(Table("RequestGetGroupLeagueLeaderboard", [](auto c) { R::RequestGetGroupLeagueLeaderboard("G2", 1, c); }),
              "503 - 0: none");
    EXPECT_EQ(TableReads(), 0u);

    // Counted again here because the failed request above has already called the tracker; only a
    // call made by the next request could change the number.
    const std::size_t trackerReads = Calls(TRACKER_PATH);
    // A negative group is refused as a bad argument with 800 before the tracker is asked, and the
    // refusal leaves an error in the log.
    EXPECT_EQ(Table("RequestGetGroupLeagueLeaderboard", [](auto c) { R::RequestGetGroupLeagueLeaderboard("G2", -1, c); }),
              "800 - 0: none");
    EXPECT_EQ(Calls(TRACKER_PATH), trackerReads) << "nothing is read";
    EXPECT_FALSE(LogCapture::Instance().At(LogLevel::ERROR).empty());
}

// ---------------------------------------------------------------------------
// Points, rank and rank change.

TEST_F(LeagueTableRequestsTest, PointsRankAndRankChangeOfARow) {
    ServeMyLeague("G3", true);
    const std::string me = Me();
    const std::string u2 = Id("u2");
    // Points come from the table without placement changes, the rank with them.
    EXPECT_EQ(Number("RequestGetLeaguePointsInTeam", [&](auto c) { R::RequestGetLeaguePointsInTeam(me, c); }), "200 3");
    EXPECT_EQ(Number("RequestGetLeaguePointsInTeam", [](auto c) { R::RequestGetMyLeaguePoints(c); }), "200 3");
    // Ranks count from 1, so the leader u2 answers 1 and not 0.
    EXPECT_EQ(Number("RequestGetLeagueRankInTeam", [&](auto c) { R::RequestGetLeagueRankInTeam(u2, c); }), "200 1");
    EXPECT_EQ(Number("RequestGetLeagueRankInTeam", [](auto c) { R::RequestGetMyLeagueRank(c); }), "200 2");
    EXPECT_EQ(Number("RequestGetRankChangeSinceLastRound", [&](auto c) { R::RequestGetRankChangeSinceLastRound(u2, c); }),
              "200 -1");
    EXPECT_EQ(Number("RequestGetRankChangeSinceLastRound", [](auto c) { R::RequestGetMyRankChangeSinceLastRound(c); }),
              "200 1");

    // A team of the league that the table lacks.
    const std::string stranger = Id("stranger");
    // The stranger's stored team points to G3 group 2, but the league's members are u1, me and u2.
    // The lookup of the league therefore succeeds and only the search for the row fails, which
    // answers 704 with the number 0.
    StoreTeam(stranger, "G3", false, InMyGroup);
    EXPECT_EQ(Number("RequestGetLeaguePointsInTeam", [&](auto c) { R::RequestGetLeaguePointsInTeam(stranger, c); }),
              "704 0");
    EXPECT_EQ(Number("RequestGetLeagueRankInTeam", [&](auto c) { R::RequestGetLeagueRankInTeam(stranger, c); }), "704 0");
    EXPECT_EQ(Number("RequestGetRankChangeSinceLastRound",
                     [&](auto c) { R::RequestGetRankChangeSinceLastRound(stranger, c); }),
              "704 0");
}

TEST_F(LeagueTableRequestsTest, PointsAndRankOfABotAndOfAQualifyingTeamAreTheirLocalRows) {
    const std::string bot = Id("bot");
    const std::string qualifying = Id("qualifying");
    // The flag marks the team as a bot. Although it is stored in G3, its numbers come from a
    // generated row and not from the league's table.
    StoreTeam(bot, "G3", true);
    StoreTeam(qualifying, "Q");
    test_kit::client_data::StoreOnboardingAccount(Me(), {});
    const auto account = test_kit::client_data::StoreOnboardingAccount(qualifying, {Id("b1"), Id("b2"), Id("b3")}, 2);
    // Wraps the same league document that the fixture serves, so the expected rows and the
    // requests work from equal settings.
    const Rows::LeagueRecord league(std::shared_ptr<const ::Config::LeagueConfig>(documents.league));
    // Pairs a team with the row that its points and rank must be taken from.
    struct Case {
        std::string id;
        LeaderboardEntry row;
    };
    // The expected rows are built with the row helpers instead of being written out as numbers, so
    // the test keeps holding when the league document changes. The qualifying team's row is
    // derived from the matches of its onboarding account.
    const std::vector<Case> cases{{bot, Rows::BotEntry(league, bot, bot + " FC")},
                                  {qualifying, Rows::OnboardingUserEntry(league, account->Onboarding->LeagueMatches, qualifying)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Stops the test on a missing row, since the row is dereferenced in the lines below.
        ASSERT_NE(c.row, nullptr);
        EXPECT_EQ(Number("RequestGetLeaguePointsInTeam", [&](auto cb) { R::RequestGetLeaguePointsInTeam(c.id, cb); }),
                  "200 " + std::to_string(c.row->Points));
        EXPECT_EQ(Number("RequestGetLeagueRankInTeam", [&](auto cb) { R::RequestGetLeagueRankInTeam(c.id, cb); }),
                  "200 " + std::to_string(c.row->Placement()));
    }
    // Checked after the loop, so it covers the points and the rank requests of both teams.
    EXPECT_EQ(TableReads(), 0u) << "no table is read";
}

TEST_F(LeagueTableRequestsTest, ARankChangeInQualificationOrSignedOut) {
    // Points and rank of a qualifying team are answered from a local row, but a rank change is
    // not: it ends with 708 and 0.
    StoreTeam(Me(), "Q");
    EXPECT_EQ(Number("RequestGetRankChangeSinceLastRound", [](auto c) { R::RequestGetMyRankChangeSinceLastRound(c); }),
              "708 0");
    callbacks::MyIdentifier::Clear();
    // The three forms share the lookup of the signed-in id, so signed out they all end there,
    // under the same tag and with the number 0.
    for (const auto& request : std::vector<std::function<void(R::IntCallback)>>{
             [](auto c) { R::RequestGetMyLeaguePoints(c); },
             [](auto c) { R::RequestGetMyLeagueRank(c); },
             [](auto c) { R::RequestGetMyRankChangeSinceLastRound(c); },
         }) {
        EXPECT_EQ(Number("My", request), "401 0");
    }
}

// ---------------------------------------------------------------------------
// Top players.

TEST_F(LeagueTableRequestsTest, TheTopPlayersOfAGroupLeagueInEveryForm) {
    // Provides the data for the first three requests, which name the same league by its id and
    // group, by the member u1 and by the signed-in team.
    ServeTopPlayers();
    const std::string u1 = Id("u1");
    EXPECT_EQ(Top([](auto c) { R::RequestGetBestPlayerRecordsFromLeague(GOALS, "G3", MY_GROUP, c); }),
              "200 " + MyTopPlayers());
    EXPECT_EQ(Top([&](auto c) { R::RequestGetBestPlayerRecordsFromLeague(u1, GOALS, c); }), "200 " + MyTopPlayers());
    EXPECT_EQ(Top([](auto c) { R::RequestGetBestPlayerRecordsFromMyLeague(GOALS, c); }), "200 " + MyTopPlayers());
    // Exactly three bodies for three requests: the leaderboard is asked for anew each time, not
    // answered from an earlier reply.
    const auto bodies = Bodies(TOP_PLAYERS_PATH);
    ASSERT_EQ(bodies.size(), 3u);
    for (const std::string& body : bodies) {
        // The forms that start from a team have to fill in the same league and group as the
        // explicit one; a body with another group would ask for a different leaderboard. The
        // category GOALS is sent as 2.
        EXPECT_THAT(body, ::testing::HasSubstr("\"lid\":\"G3\""));
        EXPECT_THAT(body, ::testing::HasSubstr("\"group\":2"));
        EXPECT_THAT(body, ::testing::HasSubstr("\"leaderboardtype\":2"));
    }

    // A group league of the tracker that the configuration does not list.
    UseTracker({kit::GroupEntry("GX", 2), kit::GroupEntry("G3", 3)});
    // The leading 0 is the category's coins: for a league that the configuration does not list
    // there is no reward to show, yet the players are still answered in their order with their
    // team names.
    EXPECT_EQ(Top([](auto c) { R::RequestGetBestPlayerRecordsFromLeague(GOALS, "GX", 0, c); }),
              "200 0: " + Id("p1") + " " + Id("u2") + " FC " + Id("p2") + " " + Me() + " FC mine " + Id("p3") + " " +
                  Id("u1") + " FC");
}

TEST_F(LeagueTableRequestsTest, OnlyGroupLeaguesHaveTopPlayers) {
    ServeTopPlayers();
    // A void league, the qualification league and an unknown id are all refused in the same way,
    // with 704 and no coins or players.
    for (const char* league : {"V1", "Q", "Nowhere"}) {
        SCOPED_TRACE(league);
        EXPECT_EQ(Top([league](auto c) { R::RequestGetBestPlayerRecordsFromLeague(GOALS, league, 0, c); }), "704 0: none");
    }
    // The same refusal has to hold when the league is found through the signed-in team and not
    // given by the caller.
    StoreTeam(Me(), "V1");
    EXPECT_EQ(Top([](auto c) { R::RequestGetBestPlayerRecordsFromMyLeague(GOALS, c); }), "704 0: none");
    EXPECT_EQ(Calls(TOP_PLAYERS_PATH), 0u) << "the player service is never asked";
    callbacks::MyIdentifier::Clear();
    // Asks for the answer directly because the tag is "My" here, and the Top helper takes no tag.
    const auto [status, top] = TaggedAnswerOf<LeagueTopPlayerCategoryDataContainer>(
        loop, "My", [](auto c) { R::RequestGetBestPlayerRecordsFromMyLeague(GOALS, c); });
    EXPECT_EQ(Code(status), 401);
}

TEST_F(LeagueTableRequestsTest, EachFailingStepOfTheTopPlayersAnswersItsStatus) {
    // Sends the same request at each stage. Every stage repairs the step that failed before and
    // breaks the next one, so each status can be traced to one step.
    const auto ask = [this] { return Top([](auto c) { R::RequestGetBestPlayerRecordsFromLeague(GOALS, "G3", 2, c); }); };

    UseTracker(DefaultGroups(), false);
    service.Route(TRACKER_PATH, Reply{.status = 503});
    EXPECT_EQ(ask(), "503 0: none") << "the grouped leagues";
    // Restores the tracker, without which the request would not get as far as the leaderboard.
    UseTracker(DefaultGroups());

    service.Route(TOP_PLAYERS_PATH, Reply{.status = 503});
    // The leaderboard's 503 does not reach the caller: this step answers 704, while the other
    // steps pass on the status they received.
    EXPECT_EQ(ask(), "704 0: none") << "the leaderboard";

    // Owners whose teams are not held yet: one bulk read.
    service.Route(TOP_PLAYERS_PATH, test_kit::player_data::Answer(std::vector{TopPlayer("p1", Id("far1")),
                                                                               TopPlayer("p2", Id("far2"))}));
    // The path names both owners, so the missing teams must be fetched together; two single reads
    // would not match this route.
    const std::string bulk = test_kit::player_data::GetTeamPath({Id("far1"), Id("far2")});
    service.Route(bulk, Reply{.status = 503});
    EXPECT_EQ(ask(), "503 0: none") << "the teams";
    EXPECT_EQ(Calls(bulk), 1u);

    // Team records expire at once, so each jersey and name is read anew: the
    // second team's jersey, then the first team's name fail.
    expirations.SetDefault(test_kit::cache::FakeDataExpirationSource::Success({{"TeamData", 0}}));
    // Lets the bulk read succeed now, so that the request gets past the teams and on to the
    // jerseys and names.
    ServeTeams({test_kit::player_data::Team(Id("far1"), "Far 1"), test_kit::player_data::Team(Id("far2"), "Far 2")});
    const std::string first = test_kit::player_data::GetTeamPath({Id("far1")});
    const std::string second = test_kit::player_data::GetTeamPath({Id("far2")});
    const Reply far1 = test_kit::player_data::Answer(std::vector{test_kit::player_data::Team(Id("far1"), "Far 1")});
    service.Route(first, far1);
    // Uses 502 where the earlier steps used 503, so the answer cannot stem from one of those.
    service.Route(second, Reply{.status = 502});
    EXPECT_EQ(ask(), "502 0: none") << "a jersey";
    service.Route(first, std::vector<Reply>{far1, Reply{.status = 502}});
    EXPECT_EQ(ask(), "502 0: none") << "a name";
}

// ---------------------------------------------------------------------------
// Statistics.

TEST_F(LeagueTableRequestsTest, TheStatisticsOfALeagueArePassedOn) {
    ServeStatsDocuments();
    const std::string path = kit::GET_LEAGUE_STATS_PATH + "G3";
    // The averages are served with fractions on purpose, as the checks below show how each of them
    // becomes a whole number.
    service.Route(path, test_kit::player_data::Answer(std::vector{kit::LeagueStats("G3", 61.5, 10, 1.2)}));
    const auto [status, stats] = TaggedAnswerOf<LeagueStatsDataContainer>(
        loop, "RequestGetLeagueStats", [](auto c) { R::RequestGetLeagueStats("G3", c); });
    ASSERT_EQ(Code(status), 200);
    EXPECT_EQ(stats.LeagueId(), "G3");
    // The skill of 61.5 is cut down to 61 and not rounded up to 62.
    EXPECT_EQ(stats.AverageTeamSkill(), 61);
    EXPECT_EQ(stats.SkillTierData().BorderColor(), "silver");
    EXPECT_EQ(stats.ManagerLevelTierData().ColorPrimary(), "mid");
    // The level of 1.2 comes out as 2, where rounding to the nearest whole number would give 1.
    EXPECT_EQ(stats.AverageArenaLevel(), 2);
    // The income is recomputed for arena level 2, the level checked just above; another level
    // would give another sum. The cast below drops the fraction, as the answer is a whole number.
    const auto expected = test_kit::league::ArenaEarnings(test_kit::league::ArenaClub(), documents.league, "G3", 2);
    EXPECT_EQ(stats.AverageMatchIncome(), static_cast<std::int32_t>(expected->TotalEarnedCash));
    // Keeps the comparison above from passing with 0 on both sides.
    EXPECT_GT(stats.AverageMatchIncome(), 0);

    // Uses another league, since the statistics of G3 are held by now and would be answered
    // without a call.
    service.Route(kit::GET_LEAGUE_STATS_PATH + "G2", Reply{.status = 503});
    const auto [failed, none] = TaggedAnswerOf<LeagueStatsDataContainer>(
        loop, "RequestGetLeagueStats", [](auto c) { R::RequestGetLeagueStats("G2", c); });
    EXPECT_EQ(Code(failed), 503);
    EXPECT_EQ(none.LeagueId(), std::nullopt);

    ::Config::RewardTrackConfig::Clear();
    // The reward track document is needed to work out the answer, so its failure ends the request
    // with 503.
    config.Reply<::Config::RewardTrackConfig>(Reply{.status = 503});
    // Drops the held statistics of G3. Otherwise the unchanged call count below would prove
    // nothing, since a held record needs no call in any case.
    test_kit::player_data::EmptyMap(LeagueStatsData::Map());
    const auto [noDocument, nothing] = TaggedAnswerOf<LeagueStatsDataContainer>(
        loop, "RequestGetLeagueStats", [](auto c) { R::RequestGetLeagueStats("G3", c); });
    EXPECT_EQ(Code(noDocument), 503);
    // The one call is that of the first request: the documents are fetched before the statistics,
    // and their failure stops the rest.
    EXPECT_EQ(Calls(path), 1u) << "no statistics read";
}

}  // namespace
}  // namespace client_data::league::test
