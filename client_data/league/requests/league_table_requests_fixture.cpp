/*
 * Prepares the documents, teams and leagues that the table, top-player and statistics requests
 * read, and turns their answers into short strings a test can compare whole. SetUp builds on the
 * base fixture and puts three teams into one league and group; ServeMyLeague, ServeTopPlayers and
 * ServeStatsDocuments then add what a particular test needs. Table, Number and Top run a request,
 * wait for the answer under its tag and put the status code in front of the text. The expected
 * text of MyTopPlayers depends on values set in SetUp and ServeTopPlayers, so these change
 * together.
 */
#include "client_data/league/requests/league_table_requests_fixture.h"

#include <vector>

#include "client_data/league/cache/league_stats_data.h"
#include "network/config/club/club_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/simulator/simulator_document.h"
#include "testing/client_data/game_account.h"
#include "testing/client_data/request_answers.h"
#include "testing/league/league_stats_makers.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/squad.h"

namespace client_data::league::test {

using test_kit::client_data::TaggedAnswerOf;

void LeagueTableRequestsTest::SetUp() {
    // The base runs first because the league document edited below belongs to it.
    LeagueRequestsTest::SetUp();
    ServeTieredPlayerDocument();
    config.Answer<::Config::SimulatorConfig>(::Config::SimulatorConfig::GetResponseFromValue(
        test_kit::player_data::IdentityEnergySimulator()));
    // The definitions are changed in place, and the document is served only after the loop so that
    // the answer includes the new values. The 70 coins come back as the leading number in
    // MyTopPlayers.
    for (const auto& definition : *documents.league->Leagues) {
        definition->MaxAttendance = 1000;
        definition->Reward->HighestRecordCoins = 70;
    }
    ServeLeagueDocument();
    for (const char* name : {"u1", "u2"}) StoreTeam(Id(name), "G3", false, InMyGroup);
    StoreTeam(Me(), "G3", false, InMyGroup);
}

void LeagueTableRequestsTest::TearDown() {
    // The pool is drained before users, maps and documents are cleared, so leftover work does not
    // run against half-removed state. The base is torn down last, mirroring SetUp.
    test_kit::cache::DrainDefaultPool();
    test_kit::client_data::ForgetUsers();
    test_kit::player_data::EmptyMap(LeagueStatsData::Map());
    ::Config::SimulatorConfig::Clear();
    ::Config::ClubConfig::Clear();
    ::Config::RewardTrackConfig::Clear();
    LeagueRequestsTest::TearDown();
}

void LeagueTableRequestsTest::InMyGroup(Team::TeamLeagueData& league) {
    // The same MY_GROUP goes into the league built by ServeMyLeague, so a team's stored group and
    // the served group agree.
    league.CurrentGroup = MY_GROUP;
}

void LeagueTableRequestsTest::ServeMyLeague(const std::string& leagueId, bool group) {
    // Tables held from an earlier call would otherwise hide the newly served league.
    ForgetTables();
    kit::Schedule schedule;
    for (const std::string& id : {Id("u1"), Me(), Id("u2")})
        schedule.users.push_back(kit::LeagueUser(id));
    schedule.rounds = {
        {{"M-1", kit::kSeasonStart}}, {{"M-2", kit::kSeasonStart}}, {{"M-3", kit::kSeasonStart}}};
    // Scores the first matchup of the first and third rounds and leaves the second round alone:
    // Me() has 2 against 0 for u1, then 0 against 3 for u2. Being generic, it serves both kinds of
    // league.
    const auto play = [&](auto league) {
        (*(*league->DeterministicRounds)[0]->Matchups)[0]->Result = md::Score(Me(), 2, Id("u1"), 0);
        (*(*league->DeterministicRounds)[2]->Matchups)[0]->Result = md::Score(Id("u2"), 3, Me(), 0);
        return league;
    };
    // Both branches use the same schedule, season and league id; only the kind of league and its
    // route differ.
    if (group) {
        ServeLeagues(GROUP_LEAGUE_PATH,
                     std::vector{play(kit::GroupLeague(leagueId, MY_GROUP, SEASON, schedule))});
    } else {
        ServeLeagues(VOID_LEAGUE_PATH,
                     std::vector{play(kit::VoidLeague(Me(), SEASON, schedule, leagueId))});
    }
}

std::string LeagueTableRequestsTest::TableText(const LeagueLeaderboardDataContainer& table) const {
    // For league L, group 4 and two entries the text reads "L 4: a 1 b -1 mine", the numbers being
    // rank differences.
    std::string text =
        table.LeagueId().value_or("-") + " " + std::to_string(table.LeagueGroup()) + ":";
    // A null list reads "none", while an empty list leaves nothing after the colon, so a test can
    // tell them apart.
    if (!table.Entries())
        return text + " none";
    for (const auto& entry : *table.Entries()) {
        text += " " + entry.UserGUID().value_or("-") + " " +
                std::to_string(entry.LeagueRankDifference()) + (entry.IsMyTeam() ? " mine" : "");
    }
    return text;
}

std::string LeagueTableRequestsTest::Table(
    std::string_view tag, const std::function<void(R::LeaderboardCallback)>& request) {
    const auto [status, table] = TaggedAnswerOf<LeagueLeaderboardDataContainer>(loop, tag, request);
    return std::to_string(Code(status)) + " " + TableText(table);
}

std::string LeagueTableRequestsTest::Number(std::string_view tag,
                                            const std::function<void(R::IntCallback)>& request) {
    const auto [status, value] = TaggedAnswerOf<std::int32_t>(loop, tag, request);
    return std::to_string(Code(status)) + " " + std::to_string(value);
}

std::shared_ptr<::Message::Services::Player::PlayerResponse> LeagueTableRequestsTest::TopPlayer(
    const std::string& id, const std::string& owner) {
    auto player = test_kit::player_data::Player(Id(id), owner, "First " + id, "Last " + id);
    test_kit::player_data::GiveSkills(*player, 50);
    return player;
}

void LeagueTableRequestsTest::ServeTopPlayers() {
    // The owners come in a different order from the teams stored in SetUp, so a row that took its
    // team by position would show the wrong name.
    service.Route(TOP_PLAYERS_PATH, test_kit::player_data::Answer(std::vector{
                                        TopPlayer("p1", Id("u2")), TopPlayer("p2", Me()),
                                        TopPlayer("p3", Id("u1"))}));
}

std::string LeagueTableRequestsTest::TopText(const LeagueTopPlayerCategoryDataContainer& top) {
    std::string text = std::to_string(top.BonusCoins()) + ":";
    if (!top.Top5Players())
        return text + " none";
    for (const auto& player : *top.Top5Players()) {
        text += " " + player.GUID().value_or("-") + " " + player.TeamName().value_or("-") +
                (player.IsMyPlayer() ? " mine" : "");
    }
    return text;
}

std::string LeagueTableRequestsTest::Top(
    const std::function<void(R::TopPlayersCallback)>& request) {
    // This literal has to equal the tag the requests answer under, which is the same for all three
    // overloads.
    const auto [status, top] = TaggedAnswerOf<LeagueTopPlayerCategoryDataContainer>(
        loop, "RequestGetBestPlayerRecordsFromLeague", request);
    return std::to_string(Code(status)) + " " + TopText(top);
}

std::string LeagueTableRequestsTest::MyTopPlayers() const {
    // Lists the players in the order ServeTopPlayers routes them, with only the one owned by Me()
    // marked. The status code is not included, although Top puts one in front.
    return "70: " + Id("p1") + " " + Id("u2") + " FC " + Id("p2") + " " + Me() + " FC mine " +
           Id("p3") + " " + Id("u1") + " FC";
}

void LeagueTableRequestsTest::ServeStatsDocuments() {
    // Only the statistics request waits for the club and reward track documents, so they are
    // served on demand and not in SetUp.
    config.Answer<::Config::ClubConfig>(
        ::Config::ClubConfig::GetResponseFromValue(test_kit::league::ArenaClub()));
    config.Answer<::Config::RewardTrackConfig>(
        ::Config::RewardTrackConfig::GetResponseFromValue(test_kit::league::ManagerLevelTiers()));
}

}  // namespace client_data::league::test
