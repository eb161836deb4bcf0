// The season summary requests end to end: on the headless loop, through the
// request frame, against the loopback match, team and league match-maker
// services and the configuration double. The ladder: group leagues G1 to G3
// of the tracker, the configured void league V1, then the qualification
// league Q; the configured current season is 3.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/league/cache/league_cache_fixture.h"
#include "client_data/league/cache/season_summary_data.h"
#include "client_data/league/requests/league_requests.h"
#include "client_data/team/bots/bot_data.h"
#include "client_data/team/data/team_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "testing/client_data/frame_events.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/held_answers.h"
#include "testing/league/season_summary_makers.h"
#include "testing/match_data/match_makers.h"

namespace client_data::league::test {
namespace {

namespace md = test_kit::match_data;
using ::Enum::Services::Match::MatchOutcome;
using test_kit::client_data::FrameEventRecorder;
using ::testing::ElementsAre;
using R = LeagueRequests;
using Summary = LeagueSeasonSummaryDataContainer;
using Summaries = std::vector<std::shared_ptr<SeasonSummaryResponse>>;

// Sends the season summary requests and checks status, caller tag and summaries, along with the
// calls made and the cache entries left behind. The fixture puts the signed-in team in G3 during
// season 3 and serves the documents and the tracker that make up the ladder. Each test then routes
// the summary replies, sends its request through One or Many and compares the answer, mostly as
// short text. Held summaries would answer a repeated request without a call, so tests that repeat
// one either empty the cache or change the team.
constexpr std::int32_t CURRENT = 3;

// "<league> <season>" of a record, "-" for no league.
std::string Text(const Summary& summary) {
    // An empty summary therefore reads "- 0", the text expected after each failure.
    return summary.LeagueId().value_or("-") + " " + std::to_string(summary.LeagueSeasonNumber());
}

// Builds the common starting point of the tests and offers helpers to route histories, send
// requests and turn answers into text.
class SeasonSummaryRequestsTest : public LeagueCacheTest {
protected:
    void SetUp() override {
        // Goes first, because everything below builds on what the base fixture sets up.
        LeagueCacheTest::SetUp();
        documents.league->Points =
            md::OutcomeTable({{MatchOutcome::WIN, 3}, {MatchOutcome::TIE, 1}, {MatchOutcome::LOSS, 0}});
        // The last number falls from 4 for G1 to 0 for Q, in the order of the ladder from top to
        // bottom.
        documents.AddLeague(kit::LeagueDefinition("G1", "League G1", 4))
            .AddLeague(kit::LeagueDefinition("G2", "League G2", 3))
            .AddLeague(kit::LeagueDefinition("G3", "League G3", 2))
            .AddLeague(kit::LeagueDefinition("V1", "League V1", 1))
            .AddLeague(kit::LeagueDefinition("Q", "Qualification", 0));
        // V1 and Q are defined above like the other leagues; only here do they become the void
        // league and the qualification league.
        documents.AddVoidLeague("V1", 2, 2).SetOnboardingLeague("Q");
        // Served only once the league document is complete, with points, leagues and their roles
        // in place.
        ServeLeagueDocument();
        InSeason(CURRENT);
        callbacks::MyIdentifier::Set(Me());
        // Lists the group leagues alone: the rest of the ladder, V1 and Q, comes from the league
        // document.
        const auto tracker = kit::LeagueTracker("t", CURRENT, 1, false,
                                                {kit::GroupEntry("G1", 2), kit::GroupEntry("G2", 3), kit::GroupEntry("G3", 3)});
        ServeTracker(tracker);
        auto current = MakeEntry<LeagueTrackerCurrentData>(Me());
        // Stores the same tracker as the current one in the cache, so that the cached state and
        // the served state agree.
        current->SetCache(tracker);
        LeagueTrackerCurrentData::CurrentLeague(current);
        StoreTeam(Me(), "G3");
    }

    // An hour into `season` of 11 one-hour rounds.
    void InSeason(std::int32_t season) {
        // For season 3 this is 11 * 2 + 1 = 23 hours after the start, one hour past the two full
        // seasons of 11 hours; for season 1 it is 1 hour. The server offset is taken off because
        // seasons are counted in server time, while the loop's clock is set to local time.
        loop.Clock().SetUtcNow(kit::kSeasonStart + TimeSpan::FromHours(11.0 * (season - 1) + 1) - SERVER_OFFSET);
    }
    std::string Me() const { return Id("me"); }
    void StoreTeam(const std::string& id, const std::string& leagueId, bool bot = false) {
        StoreTeamIn(id, leagueId, CURRENT, bot);
    }
    void ServeHistory(const std::string& user, const Summaries& summaries) {
        service.Route(kit::SeasonSummaryByUserPath(user), test_kit::player_data::Answer(summaries));
    }
    // Adds up both ways of reading summaries. The single-season path carries no user, so its calls
    // count for whichever team made them, and a sum of 0 shows that nobody asked.
    std::size_t SummaryCalls(const std::string& user) const {
        return Calls(kit::GET_SEASON_SUMMARY_PATH) + Calls(kit::SeasonSummaryByUserPath(user));
    }

    std::tuple<RequestStatus, Summary> One(const std::function<void(R::SeasonSummaryCallback)>& request) {
        return AnswerOf<RequestStatus, Summary>(loop, request);
    }
    std::tuple<RequestStatus, R::SeasonSummaries> Many(const std::function<void(R::SeasonSummariesCallback)>& request) {
        return AnswerOf<RequestStatus, R::SeasonSummaries>(loop, request);
    }
    // "<code> <caller> <league> <season>" of a one-summary request.
    std::string OneText(const std::function<void(R::SeasonSummaryCallback)>& request) {
        const auto [status, summary] = One(request);
        return std::to_string(Code(status)) + " " + CallerOf(status) + " " + Text(summary);
    }
    // A missing list gives no texts, just like an empty one, so tests that care about the
    // difference compare the list with nullptr.
    static std::vector<std::string> Texts(const R::SeasonSummaries& summaries) {
        std::vector<std::string> texts;
        if (summaries) {
            for (const Summary& summary : *summaries) texts.push_back(Text(summary));
        }
        return texts;
    }

    // Each test gets its own loop, whose clock decides which season is the current one.
    HeadlessLoop loop;
};

// ---------------------------------------------------------------------------
// The current and the last season.

TEST_F(SeasonSummaryRequestsTest, TheCurrentAndTheLastSeasonOfTheSignedInTeam) {
    // One form of the request, with the season it must ask for and the tag it must answer under.
    struct Row {
        const char* name;
        std::int32_t season;
        std::function<void(R::SeasonSummaryCallback)> request;
        std::string tag;
    };
    // Both last-season forms expect season 2 and the same tag, since the discrete form is the same
    // request sent with another flag.
    const std::vector<Row> rows{
        {"current", CURRENT, [](auto callback) { R::RequestGetCurrentLeagueSeasonSummary(callback); },
         "RequestGetCurrentLeagueSeasonSummary"},
        {"last", CURRENT - 1, [](auto callback) { R::RequestGetLastLeagueSeasonSummary(callback); },
         "RequestGetLastLeagueSeasonSummary"},
        {"last, discrete", CURRENT - 1, [](auto callback) { R::RequestGetLastLeagueSeasonSummaryAsync(callback); },
         "RequestGetLastLeagueSeasonSummary"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Needed because the last two rows ask for the same season: a summary held from the row
        // before would answer without a call, and the count of one call would fail.
        test_kit::player_data::EmptyMap(SeasonSummaryManager::SeasonSummaries());
        service.Route(kit::GET_SEASON_SUMMARY_PATH,
                      test_kit::player_data::Answer(Summaries{kit::SeasonSummary(Me(), row.season, "G2", 4)}));
        // The counter runs on over the rows, so each row is measured from its own starting value.
        const std::size_t before = Calls(kit::GET_SEASON_SUMMARY_PATH);
        const auto [status, summary] = One(row.request);
        EXPECT_EQ(Code(status), 200);
        EXPECT_EQ(CallerOf(status), row.tag);
        EXPECT_EQ(Text(summary), "G2 " + std::to_string(row.season));
        EXPECT_EQ(summary.Placement(), 4);
        // Also ensures that there is a body to look at, since back() needs at least one.
        ASSERT_EQ(Calls(kit::GET_SEASON_SUMMARY_PATH) - before, 1u);
        const std::string body = Bodies(kit::GET_SEASON_SUMMARY_PATH).back();
        // The season travels in the body and not in the path, so this is where the choice between
        // season 3 and season 2 becomes visible.
        EXPECT_NE(body.find("\"season\":" + std::to_string(row.season)), std::string::npos) << body;
    }
}

TEST_F(SeasonSummaryRequestsTest, InTheFirstSeasonTheLastSeasonIsSeasonZeroAskedForLikeAnyOther) {
    // Season 1 minus one gives season 0, and the request must go out with it instead of stopping
    // early.
    InSeason(1);
    service.Route(kit::GET_SEASON_SUMMARY_PATH, test_kit::routing::StatusEnvelope(704));
    // The service's 704 is passed on with an empty summary under the request's own tag.
    EXPECT_EQ(OneText([](auto callback) { R::RequestGetLastLeagueSeasonSummary(callback); }),
              "704 RequestGetLastLeagueSeasonSummary - 0");
    EXPECT_EQ(Calls(kit::GET_SEASON_SUMMARY_PATH), 1u);
    // Season 0 is the default, which the request does not write out.
    EXPECT_TRUE(SeasonSummaryManager::SeasonSummaries()->Contains(SeasonSummaryKey(0, Me())));
}

TEST_F(SeasonSummaryRequestsTest, LastSeasonsDiscreteTwinIsTrackedAsDiscrete) {
    // The request form and the discrete flag that its event must show.
    struct Row {
        bool discrete;
        std::function<void(R::SeasonSummaryCallback)> request;
    };
    const std::vector<Row> rows{
        {false, [](auto callback) { R::RequestGetLastLeagueSeasonSummary(callback); }},
        {true, [](auto callback) { R::RequestGetLastLeagueSeasonSummaryAsync(callback); }},
    };
    // The documents, fetched once.
    service.Route(kit::GET_SEASON_SUMMARY_PATH, test_kit::routing::StatusEnvelope(704));
    (void)One([](auto callback) { R::RequestGetCurrentLeagueSeasonSummary(callback); });
    // Created after the request above has fetched the documents, so it records only the events of
    // the two rows.
    FrameEventRecorder events;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.discrete ? "discrete" : "shown");
        // Both rows read season 2 of the same team, so each starts without a held entry and has to
        // call the service.
        test_kit::player_data::EmptyMap(SeasonSummaryManager::SeasonSummaries());
        Reply held = test_kit::routing::StatusEnvelope(704);
        // Holds the reply back, so the request is still running while its first event is checked.
        held.hold = true;
        service.Route(kit::GET_SEASON_SUMMARY_PATH, held);
        const std::string flag = row.discrete ? "true" : "false";
        std::vector<std::string> lines;
        // Gathers the lines over several polls, since the event and the call need not show up in
        // the same one.
        const auto deliver = [&] {
            for (const std::string& line : events.Deliver()) lines.push_back(line);
        };
        CallbackRecorder<RequestStatus, Summary> recorder;
        row.request(recorder.Callback());
        // Waits for both signs of a running request, the call in flight and the event; checking
        // after only one of them could come too early.
        ASSERT_TRUE(loop.WaitUntil([&] {
            deliver();
            return service.InFlight() == 1 && !lines.empty();
        }));
        // Exactly one event may have come so far, and its last word is the discrete flag: "false"
        // for the plain form and "true" for its twin.
        EXPECT_THAT(lines, ElementsAre("triggered RequestGetLastLeagueSeasonSummary " + flag));
        // Ends the held request; the answer is checked for presence before its status is read.
        const auto answer = test_kit::client_data::FinishHeld(loop, events, service, recorder, row.discrete);
        ASSERT_TRUE(answer);
        EXPECT_EQ(Code(std::get<0>(*answer)), 704);
    }
}

TEST_F(SeasonSummaryRequestsTest, SignedOutTheRequestsAnswerUnauthorizedWithoutARead) {
    callbacks::MyIdentifier::Clear();
    // Includes the closest summary, whose own coroutine makes the sign-in check separately from
    // that of the current and last season.
    const std::vector<std::function<void(R::SeasonSummaryCallback)>> requests{
        [](auto callback) { R::RequestGetCurrentLeagueSeasonSummary(callback); },
        [](auto callback) { R::RequestGetLastLeagueSeasonSummary(callback); },
        [](auto callback) { R::RequestGetLastLeagueSeasonSummaryAsync(callback); },
        [](auto callback) { R::RequestGetClosestLeagueSeasonSummary("G2", callback); },
    };
    for (const auto& request : requests) {
        const auto [status, summary] = One(request);
        EXPECT_EQ(Code(status), 401);
        // A refused request hands over a default summary, so the callback can read it without any
        // data having arrived.
        EXPECT_EQ(summary, Summary());
    }
    // Sent apart from the others because it answers with a list. It also ends in another place,
    // the lookup of the signed-in id, which is why its tag is "My".
    const auto [status, list] = Many([](auto callback) { R::RequestGetLeagueSeasonSummaryHistoryInMyTeam(callback); });
    EXPECT_EQ(Code(status), 401);
    EXPECT_EQ(CallerOf(status), "My");
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(Calls(kit::GET_SEASON_SUMMARY_PATH), 0u);
    // No entry may be left for an empty id: the sign-in check comes before the caches are touched,
    // in the single-season and the history requests alike.
    EXPECT_TRUE(SeasonSummaryManager::SeasonSummaries()->GetAll().empty());
    EXPECT_TRUE(SeasonSummaryManager::SeasonSummaryHistories()->GetAll().empty());
}

// ---------------------------------------------------------------------------
// The closest summary.

TEST_F(SeasonSummaryRequestsTest, TheClosestSummaryIsItsOwnLeaguesElseTheNearestHigherElseTheNearestLower) {
    // One history and one asked league, with the whole answer expected as text.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::int32_t>> summaries;  // (league, season) in list order
        std::string asked;
        std::string expected;
    };
    // On the ladder G1, G2, G3, V1, Q the first case has two summaries of G2 and takes season 2,
    // the first in the list, although season 3 is newer. In the second case G3 has none, so G1 two
    // places above wins over V1 right below. The league X answers 704 even though the history
    // holds a summary of G2, because closeness needs a place on the ladder.
    const std::vector<Case> cases{
        {"its own league, the current season included", {{"G3", 1}, {"G2", 2}, {"G2", CURRENT}}, "G2",
         "200 RequestGetClosestLeagueSeasonSummary G2 2"},
        {"the higher one wins whatever the distance", {{"V1", 1}, {"G1", 2}}, "G3",
         "200 RequestGetClosestLeagueSeasonSummary G1 2"},
        {"the nearest higher one", {{"G1", 1}, {"G2", 2}}, "V1", "200 RequestGetClosestLeagueSeasonSummary G2 2"},
        {"only lower ones: the nearest", {{"Q", 1}, {"V1", 2}}, "G2", "200 RequestGetClosestLeagueSeasonSummary V1 2"},
        {"the current season's summary counts", {{"G3", CURRENT}}, "G3",
         "200 RequestGetClosestLeagueSeasonSummary G3 3"},
        {"a league outside the ladder", {{"G2", 1}}, "X", "704 RequestGetClosestLeagueSeasonSummary - 0"},
        {"no summary in any league", {}, "G2", "704 RequestGetClosestLeagueSeasonSummary - 0"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case signs in as a new user, "me0", "me1" and so on, because histories are held by
        // user and an earlier case's list would otherwise answer the next one.
        const std::string me = Id("me" + std::to_string(n++));
        callbacks::MyIdentifier::Set(me);
        Summaries summaries;
        for (const auto& [league, season] : c.summaries) summaries.push_back(kit::SeasonSummary(me, season, league));
        ServeHistory(me, summaries);
        const std::string asked = c.asked;
        EXPECT_EQ(OneText([asked](auto callback) { R::RequestGetClosestLeagueSeasonSummary(asked, callback); }),
                  c.expected);
        // One read in each case, including those that end with 704: the history is fetched before
        // the search begins, and a single reply covers all its seasons.
        EXPECT_EQ(Calls(kit::SeasonSummaryByUserPath(me)), 1u);
    }
}

TEST_F(SeasonSummaryRequestsTest, AFailedReadOfTheClosestSummaryAnswersItsStatus) {
    // The history and the ladder are read together, so the failure of one is enough to fail the
    // request, and the ladder alone gives no answer.
    service.Route(kit::SeasonSummaryByUserPath(Me()), Reply{.status = 503});
    EXPECT_EQ(OneText([](auto callback) { R::RequestGetClosestLeagueSeasonSummary("G2", callback); }),
              "503 RequestGetClosestLeagueSeasonSummary - 0");
}

// ---------------------------------------------------------------------------
// A team's history.

TEST_F(SeasonSummaryRequestsTest, AUsersTeamsHistoryLeavesOutTheSeasonInProgress) {
    const std::string team = Id("team");
    StoreTeam(team, "G2");
    // The season in progress stands between the two finished ones, so the check below shows both
    // that it is removed and that the others keep their order.
    ServeHistory(team, {kit::SeasonSummary(team, 1, "G3"), kit::SeasonSummary(team, CURRENT, "G2"),
                        kit::SeasonSummary(team, 2, "G2")});
    const auto [status, list] =
        Many([team](auto callback) { R::RequestGetLeagueSeasonSummaryHistoryInTeam(team, callback); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(CallerOf(status), "RequestGetLeagueSeasonSummaryHistoryInTeam");
    EXPECT_THAT(Texts(list), ElementsAre("G3 1", "G2 2"));

    ServeHistory(Me(), {kit::SeasonSummary(Me(), 2, "G3"), kit::SeasonSummary(Me(), CURRENT, "G3")});
    // Goes through the signed-in id but ends in the team request, so the answer carries that
    // request's tag and leaves out the running season in the same way.
    const auto [myStatus, mine] = Many([](auto callback) { R::RequestGetLeagueSeasonSummaryHistoryInMyTeam(callback); });
    EXPECT_EQ(Code(myStatus), 200);
    EXPECT_EQ(CallerOf(myStatus), "RequestGetLeagueSeasonSummaryHistoryInTeam");
    EXPECT_THAT(Texts(mine), ElementsAre("G3 2"));
}

TEST_F(SeasonSummaryRequestsTest, ABotTeamsHistoryIsGeneratedAndReadsNoSummary) {
    const std::string bot = Id("bot");
    // The last argument makes the team a bot, which alone decides that its history is generated.
    StoreTeam(bot, "G2", true);
    const auto [status, list] =
        Many([bot](auto callback) { R::RequestGetLeagueSeasonSummaryHistoryInTeam(bot, callback); });
    EXPECT_EQ(Code(status), 200);
    // Guards the dereferences below; the check for an empty list keeps two empty lists from
    // passing as equal.
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->empty());
    // Generates the list a second time, directly from the same bot id and league document. The
    // comparison rests on the generation giving equal lists for equal input.
    const auto [generatedStatus, generated] =
        team::bots::BotData::GenerateSeasonSummaries(bot, LeagueDocument()).Get();
    ASSERT_TRUE(generatedStatus.IsSuccess());
    EXPECT_EQ(*list, *generated);
    EXPECT_EQ(SummaryCalls(bot), 0u);
    // No entries either, as the bot check comes before the caches are used: even an entry without
    // data would show here.
    EXPECT_TRUE(SeasonSummaryManager::SeasonSummaries()->GetAll().empty());
    EXPECT_TRUE(SeasonSummaryManager::SeasonSummaryHistories()->GetAll().empty());
}

TEST_F(SeasonSummaryRequestsTest, AFailedTeamReadAnswersItsStatusAndNoList) {
    const std::string team = Id("unknown");
    // The team is not stored beforehand, so finding out whether it is a bot takes a read of the
    // team, and that read fails.
    service.Route(test_kit::player_data::GetTeamPath({team}), Reply{.status = 503});
    const auto [status, list] =
        Many([team](auto callback) { R::RequestGetLeagueSeasonSummaryHistoryInTeam(team, callback); });
    EXPECT_EQ(Code(status), 503);
    // A failed request gives no list at all, which sets it apart from a team whose history is
    // merely empty.
    EXPECT_EQ(list, nullptr);
    // Without the bot flag it is unknown whether to generate or to read, so the request ends
    // before either summary path is called.
    EXPECT_EQ(SummaryCalls(team), 0u);
}

}  // namespace
}  // namespace client_data::league::test
