// The tracked group and void leagues against the loopback league match-maker
// and team services: keys, fetches, getters, rounds, the earliest unfinished
// match, the expiry on the server clock, the table and the match-finish
// listing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "client_data/league/cache/league_cache_fixture.h"
#include "network/core/status/request_status_code.h"
#include "platform/errors/errors.h"
#include "testing/cache/pool_drain.h"
#include "testing/client_data/match_finish.h"

namespace client_data::league::test {
namespace {

using network::core::status::RequestStatusCode;
using test_kit::client_data::FinishedMatch;
using test_kit::client_data::RaiseMatchFinish;
using test_kit::http::Reply;
using test_kit::league::FinalMatchup;
using test_kit::league::Fixture;
using test_kit::league::GroupLeague;
using test_kit::league::Schedule;
using test_kit::league::VoidLeague;
using ::testing::ElementsAre;
using MatchType = ::Enum::Services::Match::MatchType;

// Compared as a whole status, while failed fetches below are compared by Code() alone.
const RequestStatus NOT_FOUND(RequestStatusCode::NotFound);

// Shared helpers for the entry tests. Each builds a schedule first and hands it to the loopback
// service, because entries are made without fetching and take their record on the first
// asynchronous getter.
class TrackedLeagueDataTest : public LeagueCacheTest {
protected:
    // A group entry of L1 in season 5 whose record the service answers.
    std::shared_ptr<TrackedGroupLeagueData> ServedGroup(std::uint32_t group, const Schedule& schedule) {
        // The route is replaced on each call, so only the latest group is being served. An entry
        // made earlier has to be read before the next call if it is to receive its own record.
        ServeLeagues(GROUP_LEAGUE_PATH, std::vector{GroupLeague("L1", group, 5, schedule)});
        return TrackedGroupLeagueData::Map()->GetOrCreate(GroupLeagueKey("L1", group, 5));
    }
    // Takes the schedule by value and swaps in new rounds, so the users and the final round of the
    // argument carry over and the caller's copy stays as it was.
    static Schedule Playing(Schedule schedule, std::vector<std::vector<Fixture>> rounds) {
        schedule.rounds = std::move(rounds);
        return schedule;
    }
    // Two users, me and a bot, one round of one matchup.
    Schedule MeAndBot(std::vector<std::vector<Fixture>> rounds = {{{"m1", DateTime()}}}) const {
        // The user order matters: the team ids and the table rows come back in this order. The
        // default round has an unset start, which suits tests that look at ids, keys or fetch
        // counts and not at time.
        return Playing(Users({{"me", false}, {"bot", true}}), std::move(rounds));
    }
};

// ---------------------------------------------------------------------------
// Keys.

TEST_F(TrackedLeagueDataTest, KeysTestOnlyForAMissingIdAndASeasonAboveZero) {
    // The expected validity is shared by both key kinds, since neither the group index nor the
    // kind plays a part in it.
    struct Case {
        std::optional<std::string> id;
        std::int32_t season;
        bool valid;
    };
    // A null id is invalid even with season 3, while an empty id with the same season is valid.
    // For the season the boundary lies between 0 and 1.
    for (const Case& c : std::vector<Case>{{std::nullopt, 3, false}, {"", 3, true}, {"L", 0, false},
                                           {"L", -1, false}, {"L", 1, true}}) {
        SCOPED_TRACE(c.id.value_or("null") + " " + std::to_string(c.season));
        EXPECT_EQ(GroupLeagueKey(c.id, 2, c.season).Valid(), c.valid);
        EXPECT_EQ(VoidLeagueKey(c.id, c.season).Valid(), c.valid);
        // Valid() and the map have to agree: a key that reports itself valid yields an entry, and
        // any other makes GetOrCreate throw instead of returning null.
        if (c.valid) {
            EXPECT_NE(TrackedGroupLeagueData::Map()->GetOrCreate(GroupLeagueKey(c.id, 2, c.season)), nullptr);
            EXPECT_NE(TrackedVoidLeagueData::Map()->GetOrCreate(VoidLeagueKey(c.id, c.season)), nullptr);
        } else {
            EXPECT_THROW(TrackedGroupLeagueData::Map()->GetOrCreate(GroupLeagueKey(c.id, 2, c.season)),
                         platform::errors::ArgumentError);
            EXPECT_THROW(TrackedVoidLeagueData::Map()->GetOrCreate(VoidLeagueKey(c.id, c.season)),
                         platform::errors::ArgumentError);
        }
    }
    // Four entries exist by now, two valid cases for each kind, and none of them has caused a
    // request.
    EXPECT_EQ(service.RequestCount(), 0u) << "made without fetching";
}

TEST_F(TrackedLeagueDataTest, KeysBuildTheirRequestComeFromARecordAndCompareOverAllFields) {
    // Each field gets a distinct value, so a swap of group index and season in the request would
    // show.
    const GroupLeagueKey group("L1", 2, 7);
    const auto groupRequest = group.ToRequest();
    EXPECT_EQ(groupRequest->LeagueIdentifier, "L1");
    EXPECT_EQ(groupRequest->GroupIndex, 2u);
    EXPECT_EQ(groupRequest->Season, 7);
    // Starts from a default key, so equality with the expected one shows that FromResponse fills
    // every field that is compared.
    GroupLeagueKey fromGroup;
    fromGroup.FromResponse(GroupLeague("L1", 2, 7, MeAndBot()));
    EXPECT_EQ(fromGroup, group);

    const VoidLeagueKey owner("o", 7);
    const auto voidRequest = owner.ToRequest();
    EXPECT_EQ(voidRequest->Owner, "o");
    EXPECT_EQ(voidRequest->Season, 7);
    VoidLeagueKey fromVoid;
    fromVoid.FromResponse(VoidLeague("o", 7, MeAndBot()));
    EXPECT_EQ(fromVoid, owner);

    const std::hash<GroupLeagueKey> groupHash;
    // Each key differs from the reference in exactly one field. The last two also separate a null
    // id from an empty one, and both from "L1".
    for (const GroupLeagueKey& other : {GroupLeagueKey("L2", 2, 7), GroupLeagueKey("L1", 3, 7),
                                        GroupLeagueKey("L1", 2, 8), GroupLeagueKey(std::nullopt, 2, 7),
                                        GroupLeagueKey("", 2, 7)}) {
        EXPECT_NE(other, group) << other.ToString();
    }
    EXPECT_EQ(groupHash(GroupLeagueKey("L1", 2, 7)), groupHash(group));
    // std::hash permits collisions, so unequal hashes are a stricter demand than equality needs.
    // They show that the group and the season both feed the hash.
    EXPECT_NE(groupHash(GroupLeagueKey("L1", 3, 7)), groupHash(group));
    EXPECT_NE(groupHash(GroupLeagueKey("L1", 2, 8)), groupHash(group));
    EXPECT_NE(VoidLeagueKey("o", 8), owner);
    EXPECT_NE(VoidLeagueKey("p", 7), owner);
    EXPECT_EQ(std::hash<VoidLeagueKey>{}(VoidLeagueKey("o", 7)), std::hash<VoidLeagueKey>{}(owner));
    EXPECT_NE(std::hash<VoidLeagueKey>{}(VoidLeagueKey("o", 8)), std::hash<VoidLeagueKey>{}(owner));

    // The map finds a received record's entry by that key.
    const auto stored = TrackedGroupLeagueData::Map()->AddOrRefreshData(GroupLeague("L1", 2, 7, MeAndBot()));
    // This compares pointers: storing a received record and asking by key must lead to the same
    // entry object, otherwise one league could live twice in the cache.
    EXPECT_EQ(stored, TrackedGroupLeagueData::Map()->GetOrCreate(group));
}

// ---------------------------------------------------------------------------
// Fetches.

TEST_F(TrackedLeagueDataTest, GroupEntriesFetchedInBulkSendOnePostAndGetTheirOwnRecords) {
    // Answered in another order than asked: records go to entries by field.
    ServeLeagues(GROUP_LEAGUE_PATH, std::vector{GroupLeague("L2", 0, 5, MeAndBot()), GroupLeague("L1", 1, 5, MeAndBot()),
                                                GroupLeague("L1", 0, 5, MeAndBot())});
    // Asked as L1/0, L1/1, L2/0 but answered as L2/0, L1/1, L1/0. Assigning by position would give
    // the first entry the record of L2, and the middle one alone would look right.
    const std::vector<GroupLeagueKey> keys{{"L1", 0, 5}, {"L1", 1, 5}, {"L2", 0, 5}};
    const auto [status, entries, records] = TrackedGroupLeagueData::Map()->GetOrCreateManyImmediatelyAsync(keys).Get();
    ASSERT_TRUE(status.IsSuccess());
    EXPECT_EQ(Calls(GROUP_LEAGUE_PATH), 1u);
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    ASSERT_EQ(entries.size(), 3u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The fixture writes league and group into the tracker id, so the second key expects
        // "tracker-L1-1". The id thereby tells which record an entry received.
        EXPECT_EQ(entries[i]->GetTrackerIdentifier().Get().second,
                  "tracker-" + *keys[i].leagueId + "-" + std::to_string(keys[i].group));
    }
    EXPECT_EQ(Calls(GROUP_LEAGUE_PATH), 1u) << "served from the cache";
}

TEST_F(TrackedLeagueDataTest, AVoidBatchSendsOnlyItsFirstRequest) {
    ServeLeagues(VOID_LEAGUE_PATH, std::vector{VoidLeague(Id("a"), 5, MeAndBot())});
    // Both keys are valid and differ in the owner only, so looking for the owner ids in the body
    // shows which of the two was sent.
    const std::vector<VoidLeagueKey> keys{{Id("a"), 5}, {Id("b"), 5}};
    (void)TrackedVoidLeagueData::Map()->GetOrCreateManyImmediatelyAsync(keys).Get();
    const auto bodies = Bodies(VOID_LEAGUE_PATH);
    // One body containing the first owner and not the second. Counting requests alone would not
    // tell a bulk body from one for a single owner.
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_NE(bodies[0].find(Id("a")), std::string::npos);
    EXPECT_EQ(bodies[0].find(Id("b")), std::string::npos);
    EXPECT_EQ(TrackedVoidLeagueData::Map()->GetOrCreate(keys[0])->GetSeason(), 5);
}

// ---------------------------------------------------------------------------
// Getters.

TEST_F(TrackedLeagueDataTest, GettersAnswerTheRecordAndEachKindsEmptyValueAfterAFailedFetch) {
    // Three rounds plus a final round give the range 1-4, and two rounds without one give 1-2. The
    // group and void entries thus differ in both the range and the final round flag.
    Schedule withFinal = MeAndBot({{{"m1", DateTime()}}, {{"m2", DateTime()}}, {{"m3", DateTime()}}});
    withFinal.finalRound.push_back(FinalMatchup({"f1", DateTime()}, Id("me"), Id("bot")));
    const Schedule withoutFinal = MeAndBot({{{"m1", DateTime()}}, {{"m2", DateTime()}}});
    ServeLeagues(GROUP_LEAGUE_PATH, std::vector{GroupLeague("L1", 0, 5, withFinal)});
    ServeLeagues(VOID_LEAGUE_PATH, std::vector{VoidLeague(Id("me"), 6, withoutFinal)});
    // Held through the common interface so that one table of readers serves both kinds.
    const std::shared_ptr<ITrackedLeagueData> group = TrackedGroupLeagueData::Map()->GetOrCreate(GroupLeagueKey("L1", 0, 5));
    const std::shared_ptr<ITrackedLeagueData> owned = TrackedVoidLeagueData::Map()->GetOrCreate(VoidLeagueKey(Id("me"), 6));

    // One getter per row with its expected text for three entries: a group league, a void league,
    // and a group league whose fetch fails.
    struct Row {
        const char* name;
        std::function<std::string(ITrackedLeagueData&)> read;  // status, then the value
        std::string group;
        std::string owned;
        std::string failed;
    };
    // Joins code and value, so a failed fetch is checked for both at once. An empty value leaves a
    // trailing space, as in the "503 " expected for the team ids.
    const auto text = [](const RequestStatus& status, const std::string& value) {
        return std::to_string(static_cast<int>(status.Code())) + " " + value;
    };
    const std::string me = Id("me");
    const std::string bot = Id("bot");
    // GetSeason has no status to report. Its failed column is 7, the season in the key, so it
    // answers even when no record ever arrives.
    const std::vector<Row> rows{
        {"GetSeason", [](ITrackedLeagueData& l) { return std::to_string(l.GetSeason()); }, "5", "6", "7"},
        {"GetTrackerIdentifier",
         [&](ITrackedLeagueData& l) {
             const auto [status, id] = l.GetTrackerIdentifier().Get();
             return text(status, id.value_or("null"));
         },
         "200 tracker-L1-0", "200 tracker-void-" + me, "503 null"},
        {"GetTeamIds",
         [&](ITrackedLeagueData& l) {
             const auto [status, ids] = l.GetTeamIds().Get();
             std::string joined;
             // The separator follows each id, which keeps an empty list distinct from a list
             // holding one empty id.
             for (const auto& id : ids) joined += id.value_or("null") + ";";
             return text(status, joined);
         },
         "200 " + me + ";" + bot + ";", "200 " + me + ";" + bot + ";", "503 "},
        {"IsFinalRoundAvailable",
         [&](ITrackedLeagueData& l) {
             const auto [status, present] = l.IsFinalRoundAvailable().Get();
             return text(status, present ? "yes" : "no");
         },
         "200 yes", "200 no", "503 no"},
        {"GetRoundRange",
         [&](ITrackedLeagueData& l) {
             const auto [status, range] = l.GetRoundRange().Get();
             return text(status, std::to_string(range.Min) + "-" + std::to_string(range.Max));
         },
         "200 1-4", "200 1-2", "503 0-0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.read(*group), row.group);
        EXPECT_EQ(row.read(*owned), row.owned);
    }
    // Set only after both served entries have been read. They keep their records, and the new key
    // L9 has to fetch and meets the failure.
    service.Route(GROUP_LEAGUE_PATH, Reply{.status = 503});
    const std::shared_ptr<ITrackedLeagueData> failing = TrackedGroupLeagueData::Map()->GetOrCreate(GroupLeagueKey("L9", 0, 7));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.read(*failing), row.failed);
    }
}

// ---------------------------------------------------------------------------
// Rounds.

TEST_F(TrackedLeagueDataTest, RoundMatchesAreClampedPairedByTheRoundRobinAndTheFinalRoundsOwn) {
    // Four users make three rounds of two matchups. The order decides the pairing, so reordering
    // the users changes the expected pairs below.
    Schedule schedule = Users({{"u0", false}, {"u1", false}, {"u2", true}, {"u3", false}});
    const DateTime start = ServerNow(TimeSpan::FromHours(1));
    // The third value of a fixture marks a result, so r2b is the only match that shows as played.
    schedule.rounds = {{{"r1a", start}, {"r1b", start}}, {{"r2a", start}, {"r2b", start, true}}, {{"r3a", start}, {"r3b", start}}};
    schedule.finalRound.push_back(FinalMatchup({"fin", start}, Id("u0"), Id("u1")));
    const auto league = ServedGroup(0, schedule);
    // Turns a round into texts such as "r1a home-away", so ids, pairing, home side and result are
    // compared together. A null list becomes an empty vector and fails against the expected texts.
    const auto pairs = [&](std::int32_t round) {
        const auto [status, matchups] = league->GetRoundMatches(round).Get();
        EXPECT_TRUE(status.IsSuccess());
        std::vector<std::string> texts;
        if (matchups) {
            for (const auto& m : *matchups) {
                texts.push_back(m->MatchId.value_or("") + " " + m->Home.value_or("") + "-" + m->Away.value_or("") +
                                (m->Result ? " played" : ""));
            }
        }
        return texts;
    };
    const auto u = [&](const char* name) { return Id(name); };
    const std::vector<std::string> first{"r1a " + u("u0") + "-" + u("u3"), "r1b " + u("u2") + "-" + u("u1")};
    // Rounds count from 1, and anything lower is raised to 1: -3 and 0 answer the same as 1.
    EXPECT_EQ(pairs(-3), first);
    EXPECT_EQ(pairs(0), first);
    EXPECT_EQ(pairs(1), first);
    // u0 is at home in round 1 and away in round 2, so the home side is part of what the round
    // robin determines.
    EXPECT_THAT(pairs(2), ElementsAre("r2a " + u("u2") + "-" + u("u0"), "r2b " + u("u1") + "-" + u("u3") + " played"));
    const std::vector<std::string> last{"fin " + u("u0") + "-" + u("u1")};
    // With three regular rounds the final one is number 4, and a larger number such as 8 is
    // lowered to it.
    EXPECT_EQ(pairs(4), last);
    EXPECT_EQ(pairs(8), last);

    // Deterministic matchups are made per call; the final round's are the record's.
    const auto once = league->GetRoundMatches(2).Get().second;
    const auto again = league->GetRoundMatches(2).Get().second;
    ASSERT_EQ(once->size(), again->size());
    // Compares pointers, not contents: the same round read twice gives separate matchup objects
    // whose id and start agree. Callers cannot use the address to recognise a match.
    EXPECT_NE((*once)[0], (*again)[0]);
    EXPECT_EQ((*once)[0]->MatchId, (*again)[0]->MatchId);
    EXPECT_EQ((*once)[0]->StartTime, (*again)[0]->StartTime);
    const auto finalOnce = league->GetRoundMatches(4).Get().second;
    const auto finalAgain = league->GetRoundMatches(9).Get().second;
    // Round 9 is lowered to 4, so both calls reach the same final. The matchup object is shared
    // with the record while the list around it is not.
    EXPECT_EQ((*finalOnce)[0], (*finalAgain)[0]);
    EXPECT_NE(finalOnce, finalAgain) << "a new list each time";

    // Without a final round the round after the last is not found.
    const auto plain = ServedGroup(1, MeAndBot());
    // Two users have one regular round, so 2 is where a final round would be. The request is not
    // lowered to round 1; it answers not found with a null list.
    const auto [missing, none] = plain->GetRoundMatches(2).Get();
    EXPECT_EQ(missing, NOT_FOUND);
    EXPECT_EQ(none, nullptr);

    service.Route(GROUP_LEAGUE_PATH, Reply{.status = 503});
    // The failed fetch keeps its own code and does not turn into not found, so a caller can tell
    // an unreachable service from a round that does not exist.
    const auto [failed, nothing] = TrackedGroupLeagueData::Map()->GetOrCreate(GroupLeagueKey("L9", 0, 5))->GetRoundMatches(1).Get();
    EXPECT_EQ(failed.Code(), UNAVAILABLE);
    EXPECT_EQ(nothing, nullptr);
}

// ---------------------------------------------------------------------------
// The earliest unfinished match.

TEST_F(TrackedLeagueDataTest, EarliestMatchStartIsTheFirstRoundWithAnUnfinishedMatch) {
    // Minutes relative to server time. The result is compared exactly, so the clock must not move
    // between building a schedule and checking it.
    const auto at = [](std::int64_t minutes) { return ServerNow(TimeSpan::FromMinutes(static_cast<double>(minutes))); };
    struct Case {
        const char* name;
        std::vector<std::vector<Fixture>> rounds;
        std::vector<Fixture> finalRound;
        std::optional<std::int64_t> expected;  // minutes from now; none: 704
    };
    // The longest match lasts 20 minutes here. A start at -21 ended at the latest a minute ago and
    // is passed over, while -20 ends right now and still counts. Round order comes before time: in
    // the fourth case 120 wins although a match of the next round starts at 60.
    const std::vector<Case> cases{
        {"no id, empty id and a result are skipped",
         {{{std::nullopt, at(60)}, {"", at(70)}, {"done", at(80), true}}, {{"m", at(300)}}},
         {},
         300},
        {"a start plus the longest match already past is skipped", {{{"late", at(-21)}}, {{"m", at(60)}}}, {}, 60},
        {"a start plus the longest match just now still counts", {{{"edge", at(-20)}}, {{"m", at(60)}}}, {}, -20},
        {"the earliest start within the first round that has one",
         {{{"a", at(180)}, {"b", at(120)}}, {{"c", at(60)}}},
         {},
         120},
        {"the final round after all deterministic rounds",
         {{{"a", at(-600), true}}},
         {{"f", at(240)}, {"g", at(200)}},
         200},
        {"none", {{{"a", at(-600), true}}}, {{"f", at(-600), true}}, std::nullopt},
    };
    const MatchConfigs documents = MatchDocuments();
    // Every case gets a group of its own and therefore a new entry. With a shared key the cached
    // record of the first case would answer all later ones.
    std::uint32_t group = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Schedule schedule = MeAndBot(c.rounds);
        // A final round fixture names its teams itself, unlike regular rounds, which are paired
        // from the user list.
        for (const Fixture& f : c.finalRound) schedule.finalRound.push_back(FinalMatchup(f, Id("me"), Id("bot")));
        const auto league = ServedGroup(group++, schedule);
        const auto [status, start] = league->GetEarliestMatchStart(documents).Get();
        if (c.expected) {
            EXPECT_TRUE(status.IsSuccess());
            EXPECT_EQ(start, at(*c.expected));
        } else {
            EXPECT_EQ(status, NOT_FOUND);
            // The start accompanying a failure is the default DateTime, so callers have to look at
            // the status before using it.
            EXPECT_EQ(start, DateTime());
        }
    }
    service.Route(GROUP_LEAGUE_PATH, Reply{.status = 503});
    // The match documents are present in this call, so the error can come from the league fetch
    // alone.
    const auto [failed, none] = TrackedGroupLeagueData::Map()->GetOrCreate(GroupLeagueKey("L9", 0, 5))->GetEarliestMatchStart(documents).Get();
    EXPECT_EQ(failed.Code(), UNAVAILABLE);
    EXPECT_EQ(none, DateTime());
}

// ---------------------------------------------------------------------------
// Expiry.

TEST_F(TrackedLeagueDataTest, ARecordHoldsUntilItsEarliestUnfinishedMatchCanHaveEnded) {
    const auto at = [](std::int64_t minutes) { return ServerNow(TimeSpan::FromMinutes(static_cast<double>(minutes))); };
    struct Case {
        const char* name;
        std::vector<std::vector<Fixture>> rounds;
        std::vector<Fixture> finalRound;
        std::optional<double> configuredMinutes;  // the class's configured expiry
        bool failDocuments;
        std::optional<TimeSpan> holds;  // none: for good
    };
    // Stands in for an unlimited time: a record without an end must still answer from the cache
    // after this span.
    const TimeSpan forGood = TimeSpan::FromDays(400);
    // The case times are computed once against this moment, before any case moves the clock.
    const DateTime base = ServerNow();
    // The end is the start plus the shortest match, but whether a match counts as unfinished
    // depends on the longest. A start at -15 is therefore still unfinished with its end already
    // past. With 60 configured minutes the match at 30 ends the record first.
    const std::vector<Case> cases{
        {"an unfinished match: its start plus the shortest match, server clock", {{{"m", at(30)}}}, {}, {}, false,
         TimeSpan::FromMinutes(30) + SHORTEST},
        {"between the shortest and the longest match: stale at once", {{{"m", at(-15)}}}, {}, {}, false,
         TimeSpan::Zero()},
        {"a final round with all results: for good", {{{"a", at(-600), true}}}, {{"f", at(-500), true}}, {}, false,
         std::nullopt},
        {"neither: no condition", {{{"a", at(-600), true}}}, {{"f", at(-500)}}, {}, false, std::nullopt},
        {"a failed document fetch: 10 seconds", {{{"m", at(30)}}}, {}, {}, true, TimeSpan::FromSeconds(10)},
        {"a configured class expiry applies too", {{{"a", at(-600), true}}}, {}, 5.0, false, TimeSpan::FromMinutes(5)},
        {"the earlier of both ends", {{{"m", at(30)}}}, {}, 60.0, false, TimeSpan::FromMinutes(30) + SHORTEST},
    };
    std::uint32_t group = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::Config::SimulatorSharedConfig::Clear();
        // The shared document is cleared before each case, so that a failing reply is not hidden
        // by a document loaded for an earlier case.
        if (c.failDocuments) {
            config.Reply<::Config::SimulatorSharedConfig>(Reply{.status = 503});
        } else {
            ServeMatchDocuments();
        }
        // Configured by class name. The default case answers successfully with no entry for the
        // class, which is not the same as a failed lookup.
        expirations.SetDefault(c.configuredMinutes
                                   ? test_kit::cache::FakeDataExpirationSource::Success(
                                         {{"TrackedGroupLeagueData", *c.configuredMinutes}})
                                   : test_kit::cache::FakeDataExpirationSource::Success({}));
        // The times were written for the clock at the first case.
        const TimeSpan shift = ServerNow() - base;
        Schedule schedule = MeAndBot(c.rounds);
        for (auto& round : schedule.rounds) {
            for (Fixture& f : round) f.start = f.start + shift;
        }
        // Iterates over copies because the case is const; the regular rounds above were already
        // copied into the schedule.
        for (Fixture f : c.finalRound) {
            f.start = f.start + shift;
            schedule.finalRound.push_back(FinalMatchup(f, Id("me"), Id("bot")));
        }
        const auto league = ServedGroup(group++, schedule);
        // The call count runs on over all cases, so each case measures from its own starting
        // point.
        const std::size_t before = Calls(GROUP_LEAGUE_PATH);
        // Reads once and reports the fetches of this case so far. A read of a valid record leaves
        // the number unchanged, and a read of a stale one raises it by one.
        const auto reads = [&] {
            EXPECT_TRUE(league->GetTrackerIdentifier().Get().first.IsSuccess());
            return Calls(GROUP_LEAGUE_PATH) - before;
        };
        ASSERT_EQ(reads(), 1u);
        // A record that is stale on arrival has no span to step through, so the second read
        // already fetches again and the case ends here.
        if (c.holds == TimeSpan::Zero()) {
            EXPECT_EQ(reads(), 2u) << "refetched at once";
            continue;
        }
        EXPECT_EQ(reads(), 1u);
        const TimeSpan holds = c.holds.value_or(forGood);
        // The two steps add up to exactly the expected span, so the record must hold one second
        // before its end and be stale at the end itself.
        clock.Advance(holds - TimeSpan::FromSeconds(1));
        EXPECT_EQ(reads(), 1u) << "still valid a second before";
        clock.Advance(TimeSpan::FromSeconds(1));
        EXPECT_EQ(reads(), c.holds ? 2u : 1u);
    }
}

// ---------------------------------------------------------------------------
// The table.

TEST_F(TrackedLeagueDataTest, TheTableHasARowPerUserNamedFromOneBulkTeamFetch) {
    // The match has no result yet, so the rows can differ only in user and team name, and their
    // order is that of the users.
    const auto league = ServedGroup(0, Playing(Users({{"me", false}, {"other", false}, {"bot", true}}),
                                               {{{"m1", ServerNow(TimeSpan::FromHours(1))}}}));
    ServeTeams({test_kit::player_data::Team(Id("me"), "Mine"), test_kit::player_data::Team(Id("other"), "Theirs"),
                test_kit::player_data::Team(Id("bot"), "Robots")});
    // The path names all three teams in user order. Separate reads per team would use other paths
    // and leave this count at zero.
    const std::string teamPath = test_kit::player_data::GetTeamPath({Id("me"), Id("other"), Id("bot")});
    // With nothing played both modes give placements 1, 2 and 3 with no change. The second pass
    // also shows that the names are not fetched again.
    for (const bool snapshots : {false, true}) {
        SCOPED_TRACE(snapshots);
        const auto [status, rows] = league->GetLeaderboardEntries(snapshots).Get();
        ASSERT_TRUE(status.IsSuccess());
        ASSERT_NE(rows, nullptr);
        std::vector<std::string> names;
        for (const auto& row : *rows) {
            names.push_back(row->Identifier.value_or("") + " " + row->TeamName.value_or("") + " " +
                            std::to_string(row->Placement()) + " " + std::to_string(row->PlacementChange()));
        }
        EXPECT_THAT(names, ElementsAre(Id("me") + " Mine 1 0", Id("other") + " Theirs 2 0", Id("bot") + " Robots 3 0"));
    }
    EXPECT_EQ(Calls(teamPath), 1u) << "one bulk read, then the team cache";

    // A single entry is looked up by user id. An id that is not in the league gives not found with
    // a null row, although the table itself could be built.
    const auto [found, row] = league->GetLeaderboardEntry(Id("other"), false).Get();
    EXPECT_TRUE(found.IsSuccess());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->TeamName, "Theirs");
    const auto [missing, none] = league->GetLeaderboardEntry(Id("stranger"), false).Get();
    EXPECT_EQ(missing, NOT_FOUND);
    EXPECT_EQ(none, nullptr);
}

TEST_F(TrackedLeagueDataTest, AFailedDocumentOrTeamFetchIsTheTablesStatus) {
    const auto league = ServedGroup(0, MeAndBot());
    const std::string teamPath = test_kit::player_data::GetTeamPath({Id("me"), Id("bot")});

    ::Config::PlayerConfig::Clear();
    // Cleared first so that the document has to be fetched and meets the 503. A copy already
    // loaded would let the table succeed.
    config.Reply<::Config::PlayerConfig>(Reply{.status = 503});
    const auto [noDocuments, none] = league->GetLeaderboardEntries(false).Get();
    EXPECT_EQ(noDocuments.Code(), UNAVAILABLE);
    EXPECT_EQ(none, nullptr);
    // The documents are settled before the teams, so their failure spares the team request.
    EXPECT_EQ(Calls(teamPath), 0u);

    ::Config::PlayerConfig::Clear();
    // The documents are served again, so that the next failure can come from the teams only.
    ServeTableDocuments();
    service.Route(teamPath, Reply{.status = 503});
    const auto [noTeams, nothing] = league->GetLeaderboardEntries(false).Get();
    EXPECT_EQ(noTeams.Code(), UNAVAILABLE);
    EXPECT_EQ(nothing, nullptr);
    // The user is in the league, and the single entry still reports the failed team fetch, not
    // that the row does not exist.
    const auto [noRow, noEntry] = league->GetLeaderboardEntry(Id("me"), false).Get();
    EXPECT_EQ(noRow.Code(), UNAVAILABLE);
    EXPECT_EQ(noEntry, nullptr);

    service.Route(GROUP_LEAGUE_PATH, Reply{.status = 503});
    // The third source of failure is the league record itself; its code is passed on in the same
    // way.
    const auto [noLeague, empty] =
        TrackedGroupLeagueData::Map()->GetOrCreate(GroupLeagueKey("L9", 0, 5))->GetLeaderboardEntries(true).Get();
    EXPECT_EQ(noLeague.Code(), UNAVAILABLE);
    EXPECT_EQ(empty, nullptr);
}

// ---------------------------------------------------------------------------
// Match finishes.

class TrackedLeagueFinishTest : public TrackedLeagueDataTest {
protected:
    // Reads `league` (waiting for a refresh's fetch under way); how often
    // its kind was fetched so far.
    std::size_t Fetches(const std::shared_ptr<ITrackedLeagueData>& league, const std::string& path) {
        // The read comes before the count because a refresh fetches asynchronously; counting first
        // could miss a request still under way.
        EXPECT_TRUE(league->GetTrackerIdentifier().Get().first.IsSuccess());
        return Calls(path);
    }
    // The match id is the same every time and belongs to none of the schedules, so only the match
    // type decides what happens.
    static void Finish(MatchType type) { RaiseMatchFinish(FinishedMatch("match", type)); }
};

TEST_F(TrackedLeagueFinishTest, SignedOutOrWithoutTheSignedInTeamNothingIsListed) {
    const auto signedOut = ServedGroup(0, MeAndBot());
    EXPECT_EQ(Fetches(signedOut, GROUP_LEAGUE_PATH), 1u);
    // Both ways of not being listed are set up here: the first record arrived before any identity
    // was set, and the second arrives with an identity that is not among its users.
    callbacks::MyIdentifier::Set(Id("someone else"));
    const auto strangers = ServedGroup(1, MeAndBot());
    EXPECT_EQ(Fetches(strangers, GROUP_LEAGUE_PATH), 2u);
    Finish(MatchType::LEAGUE);
    // Both groups share one path, so 2 is one fetch for each. A refresh of either entry would
    // raise it.
    EXPECT_EQ(Fetches(signedOut, GROUP_LEAGUE_PATH), 2u) << "no refresh";
    EXPECT_EQ(Fetches(strangers, GROUP_LEAGUE_PATH), 2u);
}

TEST_F(TrackedLeagueFinishTest, ALeagueMatchRefreshesEveryListedEntryOnceAndTheRefetchListsItAgain) {
    // Set before the first fetch, because an entry is listed when its record arrives and contains
    // the signed-in team.
    callbacks::MyIdentifier::Set(Id("me"));
    const auto group = ServedGroup(0, MeAndBot());
    ServeLeagues(VOID_LEAGUE_PATH, std::vector{VoidLeague(Id("me"), 5, MeAndBot())});
    const std::shared_ptr<ITrackedLeagueData> owned = TrackedVoidLeagueData::Map()->GetOrCreate(VoidLeagueKey(Id("me"), 5));
    // Reading both entries is what lists them; an entry that was merely created has no record to
    // be matched against the team.
    EXPECT_EQ(Fetches(group, GROUP_LEAGUE_PATH), 1u);
    EXPECT_EQ(Fetches(owned, VOID_LEAGUE_PATH), 1u);

    Finish(MatchType::CHALLENGE);
    EXPECT_EQ(Fetches(group, GROUP_LEAGUE_PATH), 1u) << "a challenge match keeps the listing";
    EXPECT_EQ(Fetches(owned, VOID_LEAGUE_PATH), 1u);

    // One finish reaches group and void entries alike, and each count rises by exactly one.
    Finish(MatchType::LEAGUE);
    EXPECT_EQ(Fetches(group, GROUP_LEAGUE_PATH), 2u) << "refreshed once";
    EXPECT_EQ(Fetches(owned, VOID_LEAGUE_PATH), 2u);
    EXPECT_EQ(Fetches(group, GROUP_LEAGUE_PATH), 2u) << "the refetched record is cached";

    // Listed again by the refetched record; a record without the team ends
    // that at the next finish.
    ServeLeagues(GROUP_LEAGUE_PATH,
                 std::vector{GroupLeague("L1", 0, 5, Playing(Users({{"a", false}, {"b", false}}), {{{"m1", DateTime()}}}))});
    // The entry is still listed by its previous record, so this finish refreshes it once more. The
    // record it then receives lacks the signed-in team, and that takes effect from the following
    // finish.
    Finish(MatchType::LEAGUE);
    EXPECT_EQ(Fetches(group, GROUP_LEAGUE_PATH), 3u);
    EXPECT_EQ(Fetches(owned, VOID_LEAGUE_PATH), 3u);
    Finish(MatchType::LEAGUE);
    EXPECT_EQ(Fetches(group, GROUP_LEAGUE_PATH), 3u) << "no longer listed";
    // The void entry still holds a record with the team and goes on refreshing, so the group entry
    // dropped out alone.
    EXPECT_EQ(Fetches(owned, VOID_LEAGUE_PATH), 4u);
}

}  // namespace
}  // namespace client_data::league::test
