// The start and result of a league match given by a fake league match id or
// a plain one: the matchup of the viewer's tracked league, the match record
// read under the id, and the failures on the way.

#include "client_data/match/cache/fake_league_match_wrapper.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/league/cache/league_cache_fixture.h"
#include "client_data/match/cache/match_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/core/status/request_status_code.h"
#include "testing/match_data/match_makers.h"
#include "testing/match_data/match_service.h"

namespace client_data::match::cache::test {
namespace {

namespace md = test_kit::match_data;
namespace Team = ::Message::Services::Team;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::TimeSpan;
using test_kit::http::Reply;

// The tracker, the team and the void league key all use this season; if one differed, the league
// stored for the viewer would not be found.
constexpr std::int32_t SEASON = 4;

// Sets up one viewer, "me", whose league is fully cached, and a second, "broken", whose team is
// known but whose league has to be fetched and fails.
class FakeLeagueMatchTest : public league::test::LeagueCacheTest {
protected:
    void SetUp() override {
        LeagueCacheTest::SetUp();
        documents.AddLeague(test_kit::league::LeagueDefinition("V1", "League V1", 1));
        documents.AddVoidLeague("V1", 1, 0).SetOnboardingLeague("Q");
        ServeLeagueDocument();
        // The device clock is set back by the server offset so that server time lands 30 minutes
        // into the season, 20 minutes before the round starts. This must come before the records
        // below are stamped with the server time.
        clock.SetUtcNow(test_kit::league::kSeasonStart + TimeSpan::FromMinutes(30) - SERVER_OFFSET);
        callbacks::MyIdentifier::Set(Id("me"));
        const auto tracker = test_kit::league::LeagueTracker("t", SEASON, 1, false);
        ServeTracker(tracker);
        auto current = network::cache::entry::MakeEntry<league::LeagueTrackerCurrentData>(Id("me"));
        current->SetCache(tracker);
        // Makes the entry the process-wide current league, which the wrapper asks for; without it
        // every well-formed fake id would answer 401.
        league::LeagueTrackerCurrentData::CurrentLeague(current);
        StoreTeam("me");
        StoreTeam("broken");

        // Round 1: matchup 0 played, matchup 1 not yet.
        test_kit::league::Schedule schedule;
        // One user and three bots make four players, enough for the two matchups of the round.
        schedule.users.push_back(test_kit::league::LeagueUser(Id("me")));
        for (const char* bot : {"b1", "b2", "b3"}) schedule.users.push_back(test_kit::league::LeagueUser(Id(bot), true));
        const auto start = test_kit::league::kSeasonStart + TimeSpan::FromMinutes(50);
        // Two matchups, so the valid indexes are 0 and 1, and FAKEMATCH-1-2 is the first one past
        // the end.
        schedule.rounds = {{{"FAKEMATCH-1-0", start}, {"FAKEMATCH-1-1", start}}};
        auto record = test_kit::league::VoidLeague(Id("me"), SEASON, schedule, "V1");
        // Round 1 is the first element, at index 0. Only its first matchup gets a result, which
        // leaves the second to fall back to the match record.
        record->DeterministicRounds->at(0)->Matchups->at(0)->Result = md::Score("from-matchup", 2, "x", 1);
        record->Timestamp = ServerTime::UtcNow();
        // Stored under the viewer and season, so the round of "me" is answered from the cache and
        // not from the failing route below.
        league::TrackedVoidLeagueData::Map()->GetOrCreate(league::VoidLeagueKey(Id("me"), SEASON))->SetCache(record);
        // The league of "broken" cannot be read.
        service.Route(league::test::VOID_LEAGUE_PATH, Reply{.status = 503});
    }
    void TearDown() override {
        // The match map outlives the test, so records read here would otherwise be found by later
        // ones.
        test_kit::player_data::EmptyMap(MatchManager::Matches());
        LeagueCacheTest::TearDown();
    }

    // Stores a team that already belongs to league V1 in the current season, freshly stamped, so
    // that resolving the viewer's league needs no team request.
    void StoreTeam(std::string_view name) {
        auto team = test_kit::player_data::Team(Id(name), std::string(name));
        team->League = std::make_shared<Team::TeamLeagueData>();
        team->League->CurrentId = "V1";
        team->League->CurrentSeason = SEASON;
        team->Timestamp = ServerTime::UtcNow();
        team::data::TeamManager::Teams()->GetOrCreate(Id(name))->SetCache(team);
    }
    // Serves the record of match `id` with a start and the result of "from-record".
    void ServeRecord(const std::string& id) {
        auto match = md::MatchRecord(id, md::MatchState::RECEIVED_RESULT, ServerTime::UtcNow() - TimeSpan::FromHours(1));
        // The home team's id is built from the match id, which lets the test see under which id
        // the record was read.
        match->MatchStart = md::Start(test_kit::player_data::Team(id + "-home", "Home"), nullptr);
        // Named differently from the matchup's score, so the source of a result can be told from
        // its identifier.
        match->MatchResult = md::Score("from-record", 0, "y", 0);
        match->Timestamp = ServerTime::UtcNow();
        service.Route(md::GetMatchPath({id}), md::MatchesAnswer({match}));
    }
};

TEST_F(FakeLeagueMatchTest, AFakeIdReadsItsMatchupAndAnyOtherIdTheMatchRecord) {
    struct Row {
        const char* name;
        std::string matchId;
        std::string viewer;
        int status;
        std::optional<std::string> result;  // whose result; none: no record read
        std::function<void()> before = {};
    };
    // The order of the rows matters, because what a row's before step changes stays changed. The
    // plain id m2 relies on the tracker removed one row earlier. The last row also runs without a
    // tracker and still expects 503, not 401, which shows that the league document is read first.
    const std::vector<Row> rows{
        {"a matchup with a result", "FAKEMATCH-1-0", "me", 200, "from-matchup"},
        {"a matchup without a result", "FAKEMATCH-1-1", "me", 200, "from-record"},
        {"two parts", "FAKEMATCH-1", "me", 200, "from-record"},
        {"a round that is not a number", "FAKEMATCH-x-0", "me", 200, "from-record"},
        {"a plain id", "m1", "me", 200, "from-record"},
        {"an index past the round", "FAKEMATCH-1-2", "me", 704, std::nullopt},
        {"an index that is not a number", "FAKEMATCH-1-y", "me", 200, "from-record"},
        {"a fourth part", "FAKEMATCH-1--1", "me", 200, "from-record"},
        {"the tracked league fails", "FAKEMATCH-1-0", "unknown", 503, std::nullopt,
         [this] { service.Route(test_kit::player_data::GetTeamPath({Id("unknown")}), Reply{.status = 503}); }},
        {"the round read fails", "FAKEMATCH-1-0", "broken", 503, std::nullopt},
        {"no current league tracker", "FAKEMATCH-1-0", "me", 401, std::nullopt,
         [] { league::LeagueTrackerCurrentData::CurrentLeague(nullptr); }},
        {"a plain id without a tracker", "m2", "me", 200, "from-record"},
        {"the league document fails", "FAKEMATCH-1-0", "me", 503, std::nullopt,
         [this] {
             ::Config::LeagueConfig::Clear();
             // Takes effect only because the cached document was cleared just before; otherwise
             // the stored one could be used.
             config.Reply<::Config::LeagueConfig>(Reply{.status = 503});
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.before) row.before();
        // Served for the failing rows too, so an absent record there means the wrapper never
        // asked, not that nothing was available.
        ServeRecord(row.matchId);
        // Counted before the call because ids repeat: FAKEMATCH-1-0 is already read in the first
        // row, so only the difference counts.
        const std::size_t recordReads = Calls(md::GetMatchPath({row.matchId}));
        const auto [status, startAndResult] =
            FakeLeagueMatchWrapper::GetMatchStartAndResultAsync(row.matchId, Id(row.viewer)).Get();
        EXPECT_EQ(static_cast<int>(status.Code()), row.status);
        const auto& [start, result] = startAndResult;
        // A failure must return neither half of the pair, even when the matchup itself has a
        // result.
        if (!row.result) {
            EXPECT_EQ(start, nullptr);
            EXPECT_EQ(result, nullptr);
            EXPECT_EQ(Calls(md::GetMatchPath({row.matchId})), recordReads) << "no record read";
            continue;
        }
        ASSERT_NE(start, nullptr);
        // Holds for fake ids as well: the start is the one recorded under the full id, as in
        // FAKEMATCH-1-0-home.
        EXPECT_EQ(start->TeamHome->Team->Identifier, row.matchId + "-home");
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->TeamHome->Identifier, row.result);
    }
}

}  // namespace
}  // namespace client_data::match::cache::test
