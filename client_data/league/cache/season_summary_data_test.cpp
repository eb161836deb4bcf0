// The season summaries against the loopback match and team services: keys,
// the bulk fetch and its league-id fill-in, the not-found answer, expiry,
// the signed-in id and match-finish listings, the record of one season and
// the history of a team. The configured current season is 4.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "client_data/league/cache/league_cache_fixture.h"
#include "client_data/league/cache/season_summary_data.h"
#include "network/cache/entry/cached_response.h"
#include "network/core/status/request_status_code.h"
#include "testing/client_data/match_finish.h"
#include "testing/league/season_summary_makers.h"
#include "testing/logging/log_capture.h"
#include "testing/match_data/match_makers.h"

namespace client_data::league::test {
namespace {

namespace md = test_kit::match_data;
using ::Enum::Services::Match::MatchOutcome;
using ::Enum::Services::Match::MatchType;
using network::core::status::RequestStatusCodeExtensions;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::Contains;
using ::testing::ElementsAre;
using Summaries = std::vector<std::shared_ptr<SeasonSummaryResponse>>;

// Tests give seasons relative to this number. StartSeason sets the league's start so that the
// fixture's server clock falls inside it, so CURRENT - 1 is a finished season and CURRENT + 1 has
// not begun.
constexpr std::int32_t CURRENT = 4;
constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
// The tallies of a summary are unsigned while the container's counts are signed, so UMAX goes in
// and MAX is the largest count that can come out.
constexpr std::uint32_t UMAX = std::numeric_limits<std::uint32_t>::max();

// Gives each test a running season, a served league document with two leagues and a signed-in
// user. The helpers mostly judge caching by counting calls to the summary path, so a test tells a
// stored answer from a fetched one without looking into the entry.
class SeasonSummaryTest : public LeagueCacheTest {
protected:
    void SetUp() override {
        LeagueCacheTest::SetUp();
        StartSeason();
        // Distinct values for a win and a tie let the points test see which tally a match was
        // counted in: 10 wins and 4 draws give 34.
        documents.league->Points =
            md::OutcomeTable({{MatchOutcome::WIN, 3}, {MatchOutcome::TIE, 1}, {MatchOutcome::LOSS, 0}});
        // "G1" stands for an ordinary league. "Q" is also set as the onboarding league, and the
        // tests expect IsQualification to be true for it.
        documents.AddLeague(kit::LeagueDefinition("G1", "League G1", 3))
            .AddLeague(kit::LeagueDefinition("Q", "Qualification", 0))
            .SetOnboardingLeague("Q");
        ServeLeagueDocument();
        // Tests start signed in. Those about signing out clear the identifier themselves before
        // the step they check.
        callbacks::MyIdentifier::Set(Me());
    }

    // Seasons of 11 hours; an hour into season CURRENT.
    void StartSeason() {
        // With CURRENT at 4 the start lies 11 * 3 + 1 = 34 hours back: seasons 1 to 3 take 33
        // hours and one hour of season 4 has passed. The start is relative to the server clock, so
        // a test that advances the clock must call this again to be back in season 4.
        documents.league->Seasons->StartTime = ServerNow(-TimeSpan::FromHours(11.0 * (CURRENT - 1) + 1));
    }
    std::string Me() const { return Id("me"); }
    // Goes through the shared map, so repeated calls with the same season and user reach the same
    // entry. It creates the entry when there is none, so it can't be used to check whether one
    // exists.
    static std::shared_ptr<SeasonSummaryData> Entry(std::int32_t season, const std::string& user) {
        return SeasonSummaryManager::SeasonSummaries()->GetOrCreate(SeasonSummaryKey(season, user));
    }
    void Serve(const Summaries& summaries) {
        service.Route(kit::GET_SEASON_SUMMARY_PATH, test_kit::player_data::Answer(summaries));
    }
    // Reads `entry` once (its validity computed first); the summary fetches so far.
    std::size_t Reads(const std::shared_ptr<SeasonSummaryData>& entry) {
        // Work queued by earlier steps has to finish before the read; otherwise the read could
        // meet an entry whose validity is not settled yet, and the count would depend on timing.
        test_kit::cache::DrainDefaultPool();
        (void)entry->GetResponseAsync().Get();
        // Drained again so that whatever the read itself queued is done before the calls are
        // counted.
        test_kit::cache::DrainDefaultPool();
        // The count runs over the whole test, not over this read. A second read that returns the
        // same number as the first one was served from the store.
        return Calls(kit::GET_SEASON_SUMMARY_PATH);
    }
    // The second config is null here, so the container calls in these tests work from the league
    // document alone.
    static SeasonSummaryConfigs Configs(const LeagueConfigRecord& league) {
        return SeasonSummaryConfigs(league.Value1(), nullptr);
    }
    // A finished match of `season`, raised as the match record's store does.
    static void Finish(std::int32_t season, MatchType type = MatchType::LEAGUE) {
        auto match = test_kit::client_data::FinishedMatch("m", type);
        // Set before the finish is raised, because the listeners decide by the match's season
        // whether a summary is cleared, kept or dropped from the list.
        match->CurrentSeason = season;
        test_kit::client_data::RaiseMatchFinish(match);
    }
    // Whether a read of `entry` fetches (answered with `summary`).
    bool Fetches(const std::shared_ptr<SeasonSummaryData>& entry, const std::shared_ptr<SeasonSummaryResponse>& summary) {
        // The answer is in place before the read, so a read that does fetch succeeds and leaves a
        // fresh record behind. Each call therefore also prepares the entry for the next step of
        // the test.
        Serve({summary});
        // Reads returns a running total, so only the difference from this value tells whether this
        // one read fetched.
        const std::size_t before = Calls(kit::GET_SEASON_SUMMARY_PATH);
        return Reads(entry) != before;
    }
};

// ---------------------------------------------------------------------------
// Keys.

TEST_F(SeasonSummaryTest, KeysCompareAndHashOverSeasonAndUser) {
    struct Case {
        SeasonSummaryKey a;
        SeasonSummaryKey b;
        bool equal;
    };
    // An absent user and an empty one are different keys, while two absent users are equal. Season
    // 0 without a user is the smallest key and still has to be valid.
    const std::vector<Case> cases{
        {{3, "u"}, {3, "u"}, true},
        {{3, "u"}, {4, "u"}, false},
        {{3, "u"}, {3, "v"}, false},
        {{3, std::nullopt}, {3, ""}, false},
        {{0, std::nullopt}, {0, std::nullopt}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.ToString() + " / " + c.b.ToString());
        EXPECT_EQ(c.a == c.b, c.equal);
        // Only equal keys owe each other the same hash. Unequal ones may collide, so nothing is
        // asked of them here.
        if (c.equal) {
            EXPECT_EQ(std::hash<SeasonSummaryKey>{}(c.a), std::hash<SeasonSummaryKey>{}(c.b));
        }
        EXPECT_TRUE(c.a.Valid());
    }
    // Four seasons times two users must give eight hashes. A hash that left out the user would
    // give at most four, and one that left out the season at most two.
    std::unordered_set<std::size_t> hashes;
    for (std::int32_t season = 0; season < 4; ++season) {
        hashes.insert(std::hash<SeasonSummaryKey>{}({season, "u"}));
        hashes.insert(std::hash<SeasonSummaryKey>{}({season, "v"}));
    }
    EXPECT_EQ(hashes.size(), 8u);

    // The key holds a signed season and the request an unsigned one, hence the 3u below.
    const auto request = SeasonSummaryKey(3, "u").ToRequest();
    EXPECT_EQ(request->Identifier, "u");
    EXPECT_EQ(request->Season, 3u);
    // Starts from a default key to show that the response alone supplies both parts.
    SeasonSummaryKey filled;
    filled.FromResponse(kit::SeasonSummary("w", 7, "G1"));
    EXPECT_EQ(filled, SeasonSummaryKey(7, "w"));
}

// The second entry is the same object as the first, so its read finds the record already stored
// and the total stays at 1. Another season of the same user has to be a separate entry.
TEST_F(SeasonSummaryTest, TwoReadsOfOneSeasonAndUserReachOneEntryAndOneFetch) {
    Serve({kit::SeasonSummary(Me(), 3, "G1")});
    const auto first = Entry(3, Me());
    const auto second = SeasonSummaryManager::SeasonSummaries()->GetOrCreate(SeasonSummaryKey(3, Me()));
    EXPECT_EQ(first, second);
    EXPECT_EQ(Reads(first), 1u);
    EXPECT_EQ(Reads(second), 1u);
    EXPECT_NE(Entry(2, Me()), first);
}

// ---------------------------------------------------------------------------
// Fetch.

TEST_F(SeasonSummaryTest, SummariesReadInBulkSendOnePost) {
    // The service answers in the opposite order to the keys asked for below. The results must
    // still line up with the keys: season 3 first, then season 2.
    Serve({kit::SeasonSummary(Id("b"), 2, "G1"), kit::SeasonSummary(Id("a"), 3, "G1")});
    const auto [status, entries, responses] =
        SeasonSummaryManager::SeasonSummaries()
            ->GetOrCreateManyImmediatelyAsync(std::vector{SeasonSummaryKey(3, Id("a")), SeasonSummaryKey(2, Id("b"))})
            .Get();
    ASSERT_TRUE(status.IsSuccess());
    ASSERT_EQ(Calls(kit::GET_SEASON_SUMMARY_PATH), 1u);
    const auto requests = service.Requests();
    // Counts requests to all paths. Both summaries carry a league id, so no team is fetched to
    // fill one in.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    const std::string body = Bodies(kit::GET_SEASON_SUMMARY_PATH).front();
    EXPECT_NE(body.find("\"id\":\"" + Id("a") + "\""), std::string::npos) << body;
    EXPECT_NE(body.find("\"id\":\"" + Id("b") + "\""), std::string::npos) << body;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->Response()->Season, 3);
    EXPECT_EQ(entries[1]->Response()->Season, 2);
}

TEST_F(SeasonSummaryTest, TheHistoryFetchesEveryTeamSummaryInOneCallAndFilesThemForSingleReads) {
    const std::string team = Id("t");
    // Only the by-user path is given an answer here; the single-summary path is not needed, as the
    // later reads must come from what the history stored.
    service.Route(kit::SeasonSummaryByUserPath(team),
                  test_kit::player_data::Answer(Summaries{kit::SeasonSummary(team, 2, "G1", 3),
                                                          kit::SeasonSummary(team, 3, "Q", 5)}));
    const auto history = SeasonSummaryManager::SeasonSummaryHistories()->GetOrCreate(team);
    const auto [status, list] = history->GetManySeasonSummaryDataContainersAsync(Configs(LeagueDocument()), false).Get();
    ASSERT_TRUE(status.IsSuccess());
    ASSERT_EQ(list->size(), 2u);
    // Season 2 was served with placement 3 and season 3 with placement 5, so the values show that
    // the list keeps the order of the answer.
    EXPECT_EQ((*list)[0].Placement(), 3);
    EXPECT_EQ((*list)[1].LeagueSeasonNumber(), 3);
    EXPECT_TRUE((*list)[1].IsQualification());
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, kit::SeasonSummaryByUserPath(team));

    // Contains is used because Entry would create the entry and so hide that the history had not
    // filed it.
    EXPECT_TRUE(SeasonSummaryManager::SeasonSummaries()->Contains(SeasonSummaryKey(2, team)));
    // Zero is the total for the single-summary path over the whole test: neither the history nor
    // this read called it.
    EXPECT_EQ(Reads(Entry(3, team)), 0u) << "the filed summary serves the single read";
    EXPECT_EQ(Entry(3, team)->Response()->Placement, 5);
}

TEST_F(SeasonSummaryTest, AnEmptyLeagueIdIsFilledFromTheTeamsCurrentLeague) {
    const std::string team = Id("t");
    auto record = test_kit::player_data::Team(team, "T FC");
    // The team's current league is the only source from which the two summaries without a league
    // id can get "G1".
    record->League = std::make_shared<Team::TeamLeagueData>();
    record->League->CurrentId = "G1";
    ServeTeams({record});
    // One summary has an empty league id and one has none, as both count as unfilled. The third
    // has its own id and must keep it, although it travels in the same bulk fetch.
    Serve({kit::SeasonSummary(team, 2, ""), kit::SeasonSummary(team, 3, std::nullopt),
           kit::SeasonSummary(Me(), 3, "Q")});
    // Drops what earlier steps logged, so a match below can come only from this fetch.
    LogCapture::Instance().Clear();
    const auto [status, entries, responses] =
        SeasonSummaryManager::SeasonSummaries()
            ->GetOrCreateManyImmediatelyAsync(
                std::vector{SeasonSummaryKey(2, team), SeasonSummaryKey(3, team), SeasonSummaryKey(3, Me())})
            .Get();
    ASSERT_TRUE(status.IsSuccess());
    EXPECT_EQ(entries[0]->Response()->LeagueId, "G1");
    EXPECT_EQ(entries[1]->Response()->LeagueId, "G1");
    EXPECT_EQ(entries[2]->Response()->LeagueId, "Q");
    // The path names just the one team: the two summaries share a single lookup, and the user
    // whose summary is complete is not asked for.
    EXPECT_EQ(Calls(test_kit::player_data::GetTeamPath({team})), 1u) << "one team read for both";
    // The message names the summary by its team and season, here season 2, the one with the empty
    // id.
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::INFORMATION),
                Contains("Summary " + team + "-2 replacing its null/empty leagueId field with user's current league id "
                         "'G1'"));
}

TEST_F(SeasonSummaryTest, AFailingTeamFetchFailsTheSummaryFetchWithItsStatus) {
    const std::string team = Id("t");
    // The summary itself is served successfully below. Only the team lookup fails, so a 503 on the
    // entry can come from nowhere else.
    service.Route(test_kit::player_data::GetTeamPath({team}), Reply{.status = 503});
    Serve({kit::SeasonSummary(team, 2, "")});
    LogCapture::Instance().Clear();
    const auto entry = Entry(2, team);
    const auto [status, record] = entry->GetResponseAsync().Get();
    EXPECT_EQ(static_cast<int>(status.Code()), 503);
    EXPECT_EQ(record, nullptr);
    // The first read made one fetch and this one makes the second. Had the failed answer been
    // stored, the total would have stayed at 1.
    EXPECT_EQ(Reads(entry), 2u) << "nothing was stored";
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::ERROR),
                Contains("Couldn't get league ids from teams: " + RequestStatusCodeExtensions::Name(status.Code())));
}

TEST_F(SeasonSummaryTest, ASeasonWithoutASummaryIsStoredAsNotFound) {
    // The service reports a season without a summary through a status envelope, which the entry
    // must turn into NotFound.
    service.Route(kit::GET_SEASON_SUMMARY_PATH, test_kit::routing::StatusEnvelope(704));
    const auto entry = Entry(2, Me());
    const auto [status, container] = entry->GetLeagueSeasonSummaryDataContainerAsync(Configs(LeagueDocument())).Get();
    EXPECT_EQ(status.Code(), RequestStatusCode::NotFound);
    // The caller gets a default container next to the status, so the status has to be checked to
    // tell "no summary" from a summary full of zeros.
    EXPECT_EQ(container, LeagueSeasonSummaryDataContainer());
    EXPECT_EQ(entry->Response(), nullptr);
    // The container read above made the single fetch. NotFound is a stored answer, unlike the
    // failed team lookup, which is fetched again on the next read.
    EXPECT_EQ(Reads(entry), 1u) << "no fetch on the next read";
    EXPECT_EQ(entry->GetResponseAsync().Get().first.Code(), RequestStatusCode::NotFound);
}

// ---------------------------------------------------------------------------
// Expiry.

TEST_F(SeasonSummaryTest, APastSeasonHoldsForGoodTheCurrentOneOnlyTheConfiguredExpiry) {
    // An absent configuredMinutes means that the expiry document holds no expiry for summaries,
    // and failDocument makes the league document fail.
    struct Case {
        const char* name;
        std::int32_t season;
        std::optional<double> configuredMinutes;
        bool failDocument;
        std::optional<TimeSpan> holds;  // none: for good
    };
    // The first case shows that a past season overrides a configured expiry: its summary no longer
    // changes. The last one uses a past season as well, which shows that without the league
    // document the season can't be judged and the summary is held for a short time only.
    const std::vector<Case> cases{
        {"a past season, an expiry configured: for good", CURRENT - 1, 5.0, false, std::nullopt},
        {"the current season without a configured expiry: for good", CURRENT, std::nullopt, false, std::nullopt},
        {"the current season: the configured expiry", CURRENT, 5.0, false, TimeSpan::FromMinutes(5)},
        {"a future season: the configured expiry", CURRENT + 1, 7.0, false, TimeSpan::FromMinutes(7)},
        {"a failed league document: 10 seconds", CURRENT - 1, std::nullopt, true, TimeSpan::FromSeconds(10)},
    };
    // Numbers the users, so each case works on a new entry and not on a record an earlier case
    // left in the map.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock moved on in the cases before.
        StartSeason();
        // Has to come before the entry is created and read, since the validity of its record is
        // worked out from this document.
        ServeExpiry("SeasonSummaryData", c.configuredMinutes, c.failDocument);
        const std::string user = Id("u" + std::to_string(n++));
        Serve({kit::SeasonSummary(user, c.season, "G1")});
        const auto entry = Entry(c.season, user);
        // Calls made by the earlier cases are in the total already, so holding is measured from
        // this count.
        const std::size_t before = Calls(kit::GET_SEASON_SUMMARY_PATH);
        ASSERT_NO_FATAL_FAILURE(ExpectHolds([&] { return Reads(entry); }, before, c.holds));
    }
}

// ---------------------------------------------------------------------------
// The signed-in id and match finishes.

TEST_F(SeasonSummaryTest, OnlyTheSignedInUsersSummaryFollowsFinishesAndSigningOutEndsIt) {
    // Both summaries are for the running season, so the two entries differ in nothing but the
    // user.
    const auto summary = kit::SeasonSummary(Me(), CURRENT, "G1");
    const auto otherSummary = kit::SeasonSummary(Id("other"), CURRENT, "G1");
    const auto mine = Entry(CURRENT, Me());
    const auto other = Entry(CURRENT, Id("other"));
    // Both entries must hold a record first. Without one, a later read would fetch anyway and say
    // nothing about the finish.
    ASSERT_TRUE(Fetches(mine, summary));
    ASSERT_TRUE(Fetches(other, otherSummary));

    Finish(CURRENT);
    EXPECT_TRUE(Fetches(mine, summary)) << "the signed-in user's summary is cleared";
    EXPECT_FALSE(Fetches(other, otherSummary)) << "another user's summary is not listed";

    // The check above stored a fresh record, so the entry is filled again when the user signs out,
    // and a fetch after the next finish could only come from a clear.
    callbacks::MyIdentifier::Clear();
    Finish(CURRENT);
    EXPECT_FALSE(Fetches(mine, summary)) << "signed out: no longer listed";

    // Signing in lists the existing entry again without a new fetch or store: the read before it
    // was served from the record.
    callbacks::MyIdentifier::Set(Me());
    Finish(CURRENT, MatchType::CHALLENGE);
    EXPECT_TRUE(Fetches(mine, summary)) << "signed in again: listed again, challenge matches alike";
}

TEST_F(SeasonSummaryTest, AnEarlierSeasonsFinishChangesNothingALaterOneEndsTheListingAndKeepsTheRecord) {
    // The summary is for season 3, so finishes of seasons 2, 3 and 4 cover an earlier, the same
    // and a later season.
    const auto summary = kit::SeasonSummary(Me(), CURRENT - 1, "G1");
    const auto entry = Entry(CURRENT - 1, Me());
    ASSERT_TRUE(Fetches(entry, summary));

    Finish(CURRENT - 2);
    EXPECT_FALSE(Fetches(entry, summary)) << "an earlier season";
    // A finish of the summary's own season changes its numbers, so the record is cleared and the
    // next read fetches it again.
    Finish(CURRENT - 1);
    EXPECT_TRUE(Fetches(entry, summary)) << "still listed after the earlier season";

    // A finish of season 4 means that season 3 is over. The record is kept as final and the entry
    // leaves the list, so even the late finish of season 3 raised next no longer reaches it.
    Finish(CURRENT);
    EXPECT_FALSE(Fetches(entry, summary)) << "a later season keeps the record";
    Finish(CURRENT - 1);
    EXPECT_FALSE(Fetches(entry, summary)) << "and ended the listing";
}

TEST_F(SeasonSummaryTest, AnEntryMadeWhileSignedOutJoinsTheFinishListAtSignIn) {
    // Signed out before the entry is created and filled, so neither step can list it.
    callbacks::MyIdentifier::Clear();
    const auto summary = kit::SeasonSummary(Me(), CURRENT, "G1");
    const auto entry = Entry(CURRENT, Me());
    ASSERT_TRUE(Fetches(entry, summary));
    // The record belongs to the user who signs in later, but nobody is signed in yet, so this
    // finish must leave it alone.
    Finish(CURRENT);
    EXPECT_FALSE(Fetches(entry, summary));
    callbacks::MyIdentifier::Set(Me());
    Finish(CURRENT);
    EXPECT_TRUE(Fetches(entry, summary));
}

// ---------------------------------------------------------------------------
// The record of one season.

TEST_F(SeasonSummaryTest, TheRecordCountsErrorsAsLeagueDrawsAndTakesTheLeaguesValues) {
    // The tallies are wins, draws, errors and losses in that order. League draws come out as 3 + 1
    // = 4, while the 9 challenge errors are large enough to show up if they were added to the 2
    // challenge draws.
    const auto summary = kit::SeasonSummary(Me(), 3, "G1", 2, 1500, {10, 3, 1, 4}, {5, 2, 9, 1});
    const auto container = SeasonSummaryData::ToContainer(*summary, *documents.league);
    EXPECT_EQ(container.LeagueId(), "G1");
    EXPECT_EQ(container.LeagueName(), "League G1");
    EXPECT_EQ(container.LeaguePrimaryColorHex(), "G11111");
    EXPECT_EQ(container.LeagueSecondaryColorHex(), "G12222");
    EXPECT_FALSE(container.IsQualification());
    EXPECT_EQ(container.Placement(), 2);
    EXPECT_EQ(container.LeagueWins(), 10);
    EXPECT_EQ(container.LeagueDraws(), 4);
    EXPECT_EQ(container.LeagueLosses(), 4);
    // The summary has no figure for this, nor for the missions solved further down, so both stay
    // at 0.
    EXPECT_EQ(container.LeagueMatchAudienceAverage(), 0);
    EXPECT_EQ(container.ChallengeWins(), 5);
    EXPECT_EQ(container.ChallengeDraws(), 2) << "challenge errors are not counted";
    EXPECT_EQ(container.ChallengeLosses(), 1);
    EXPECT_EQ(container.LeagueSeasonNumber(), 3);
    // The draw that stems from an error earns the point of a tie like any other: 30 + 4 = 34.
    EXPECT_EQ(container.LeaguePointsEarned(), 10 * 3 + 4 * 1);
    EXPECT_EQ(container.MissionsSolved(), 0);
    EXPECT_EQ(container.CashBonusAmount(), 1500);

    const auto qualification = SeasonSummaryData::ToContainer(*kit::SeasonSummary(Me(), 3, "Q"), *documents.league);
    EXPECT_TRUE(qualification.IsQualification());
    EXPECT_EQ(qualification.LeagueName(), "Qualification");

    // "X" is not in the league document. The id is passed on as it came and everything looked up
    // by it stays empty, so a league that was removed does not fail the conversion.
    const auto missing = SeasonSummaryData::ToContainer(*kit::SeasonSummary(Me(), 3, "X"), *documents.league);
    EXPECT_EQ(missing.LeagueId(), "X");
    EXPECT_EQ(missing.LeagueName(), "");
    EXPECT_EQ(missing.LeaguePrimaryColorHex(), "");
    EXPECT_EQ(missing.LeagueSecondaryColorHex(), "");
    EXPECT_FALSE(missing.IsQualification());
}

TEST_F(SeasonSummaryTest, UnsignedTalliesAreHeldWithinTheIntRange) {
    struct Case {
        const char* name;
        kit::Tallies league;
        std::uint32_t cash;
        std::int32_t wins, draws, losses, bonus;
    };
    // In the second case 0x80000000 + 0x80000000 is 2^32, which would wrap to 0 in 32 bits, so the
    // sum has to be held at the limit and not just its parts. In the third, 0x7ffffffe + 1 is
    // exactly MAX and passes unchanged. In the last, 0x80000000 is one above MAX and a plain cast
    // would turn it negative.
    const std::vector<Case> cases{
        {"all at the unsigned maximum", {UMAX, UMAX, UMAX, UMAX}, UMAX, MAX, MAX, MAX, MAX},
        {"draws plus errors beyond 32 bits", {0, 0x80000000u, 0x80000000u, 0}, 0, 0, MAX, 0, 0},
        {"just within the range", {0x7fffffffu, 0x7ffffffeu, 1, 0x7fffffffu}, 0x7fffffffu, MAX, MAX, MAX, MAX},
        {"just beyond it", {0x80000000u, 0, 0, 0}, 0x80000000u, MAX, 0, 0, MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto container =
            SeasonSummaryData::ToContainer(*kit::SeasonSummary(Me(), 3, "G1", 1, c.cash, c.league), *documents.league);
        EXPECT_EQ(container.LeagueWins(), c.wins);
        EXPECT_EQ(container.LeagueDraws(), c.draws);
        EXPECT_EQ(container.LeagueLosses(), c.losses);
        EXPECT_EQ(container.CashBonusAmount(), c.bonus);
    }
}

// ---------------------------------------------------------------------------
// The history of a team.

TEST_F(SeasonSummaryTest, TheHistoryLeavesOutTheCurrentSeasonOnlyWhenAsked) {
    const std::string team = Id("t");
    // The seasons are served as 2, 4, 3, with the current one in the middle. This shows that the
    // list is not sorted and that leaving one out keeps the order of the rest.
    service.Route(kit::SeasonSummaryByUserPath(team),
                  test_kit::player_data::Answer(Summaries{kit::SeasonSummary(team, CURRENT - 2, "G1"),
                                                          kit::SeasonSummary(team, CURRENT, "G1"),
                                                          kit::SeasonSummary(team, CURRENT - 1, "Q")}));
    const auto history = SeasonSummaryManager::SeasonSummaryHistories()->GetOrCreate(team);
    // Reads through the same history entry each time and reduces the answer to season numbers, so
    // the two calls differ in nothing but the flag.
    const auto seasons = [&](bool ignoreCurrent) {
        const auto [status, list] =
            history->GetManySeasonSummaryDataContainersAsync(Configs(LeagueDocument()), ignoreCurrent).Get();
        EXPECT_TRUE(status.IsSuccess());
        std::vector<std::int32_t> numbers;
        for (const auto& container : *list) numbers.push_back(container.LeagueSeasonNumber());
        return numbers;
    };
    EXPECT_THAT(seasons(true), ElementsAre(CURRENT - 2, CURRENT - 1));
    // Asked for after the shortened list, the current season is back: it was left out of that
    // answer, not removed from what is stored.
    EXPECT_THAT(seasons(false), ElementsAre(CURRENT - 2, CURRENT, CURRENT - 1));
    EXPECT_EQ(Calls(kit::SeasonSummaryByUserPath(team)), 1u);
}

TEST_F(SeasonSummaryTest, AFailingHistoryAnswersItsStatusAndAnEmptyList) {
    const std::string team = Id("t");
    // One minute is the expiry for summaries. It affects the current season's record only, as that
    // of a past season holds for good.
    expirations.SetDefault(test_kit::cache::FakeDataExpirationSource::Success({{"SeasonSummaryData", 1.0}}));
    // The first call gets the two summaries and a repeated call fails, so the history can't
    // recover by being fetched again.
    service.Route(kit::SeasonSummaryByUserPath(team),
                  std::vector{test_kit::player_data::Answer(Summaries{kit::SeasonSummary(team, CURRENT - 1, "G1"),
                                                                      kit::SeasonSummary(team, CURRENT, "G1")}),
                              Reply{.status = 503}});
    // This is the path by which a single expired summary is fetched again.
    service.Route(kit::GET_SEASON_SUMMARY_PATH, Reply{.status = 503});
    const auto history = SeasonSummaryManager::SeasonSummaryHistories()->GetOrCreate(team);
    // The second read waits for the validity of the first one's records.
    for (int read = 0; read < 2; ++read) {
        ASSERT_TRUE(
            history->GetManySeasonSummaryDataContainersAsync(Configs(LeagueDocument()), false).Get().first.IsSuccess());
    }
    // The current season's summary expires; its refetch fails.
    clock.Advance(TimeSpan::FromMinutes(2));
    const auto [status, list] = history->GetManySeasonSummaryDataContainersAsync(Configs(LeagueDocument()), false).Get();
    EXPECT_EQ(static_cast<int>(status.Code()), 503);
    // The list is empty and not null, so callers may loop over it without looking at the status.
    // One summary that can't be had empties the whole answer, even though the other one is still
    // held.
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->empty());

    // A team that was never read covers the other way to fail: here the history's own first fetch
    // gets the 503.
    const std::string unknown = Id("unknown");
    service.Route(kit::SeasonSummaryByUserPath(unknown), Reply{.status = 503});
    const auto [failed, none] = SeasonSummaryManager::SeasonSummaryHistories()
                                    ->GetOrCreate(unknown)
                                    ->GetManySeasonSummaryDataContainersAsync(Configs(LeagueDocument()), false)
                                    .Get();
    EXPECT_EQ(static_cast<int>(failed.Code()), 503);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->empty());
}

}  // namespace
}  // namespace client_data::league::test
