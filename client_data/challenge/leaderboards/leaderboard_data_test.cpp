/*
 * Runs tests of the leaderboard cache, from the top list to single entries read through it,
 * against a scripted service whose requests are counted and inspected. Each test routes the
 * answers it needs, builds a leaderboard by name, and blocks on the returned task with Get().
 * Entry reads look in the top list first and call the service only for ids it lacks, so most tests
 * check the number of calls along with the rows. Routes have to be set before the read that uses
 * them. The later tests raise match finishes, which clear both caches and drop the listener.
 */
#include "client_data/challenge/leaderboards/leaderboard_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/challenge/leaderboards/leaderboard_test_fixture.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/config/league/leaderboard_document.h"
#include "platform/errors/missing_field_error.h"
#include "testing/client_data/match_finish.h"
#include "testing/player_data/record_makers.h"

namespace client_data::challenge::leaderboards {
namespace {

using network::cache::entry::MakeEntry;
using network::core::status::RequestStatusCode;
using test_kit::http::Reply;
using test_kit::player_data::Answer;
namespace kit = test_kit::records;

// A null list and an empty list both come back as an empty vector, so a test that must tell them
// apart checks the pointer itself. A null row becomes "-", which keeps it distinct from a row
// whose identifier is unset.
std::vector<std::optional<std::string>> IdsOf(const RowList& rows) {
    std::vector<std::optional<std::string>> ids;
    if (rows) {
        for (const auto& row : *rows)
            ids.push_back(row ? row->Identifier : std::optional<std::string>("-"));
    }
    return ids;
}
// Follows the same scheme as IdsOf, with -1 marking a null row. The result runs parallel to the
// ids, so index i in both vectors describes the same row.
std::vector<std::int32_t> PlacementsOf(const RowList& rows) {
    std::vector<std::int32_t> placements;
    if (rows) {
        for (const auto& row : *rows) placements.push_back(row ? row->Placement() : -1);
    }
    return placements;
}

// Placement comes from the position in the answer, not from the points: b has 90 points, yet stays
// second behind a with 5. Only b has an alias, so its service name B is replaced while a keeps its
// own.
TEST_F(LeaderboardTest, ATopListIsFetchedNumberedInServiceOrderAndAliased) {
    service.Route(test_kit::player_data::GetTeamAliasPath(Me()),
                  test_kit::player_data::TeamAliasAnswer(
                      Me(), {test_kit::player_data::Alias(Id("b"), "Alias FC", std::nullopt)}));
    // The aliases are in place before the list is read, because the very first read is expected to
    // carry the alias already.
    team::data::TeamManager::SetAliases(
        std::make_shared<team::aliases::TeamAliasCollectionData>(Me()));
    // Points out of order: the service's order holds.
    ServeTop({kit::Row(Id("a"), "A", 5), kit::Row(Id("b"), "B", 90), kit::Row(Id("c"), "C", 40)},
             3);
    const auto leaderboard = Leaderboard("sorted", "points");
    const auto [status, top] = leaderboard->GetResponseAsync().Get();
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    // The rows are dereferenced below, so a null list has to end the test here instead of crashing
    // it.
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(IdsOf(top->TopEntries),
              (std::vector<std::optional<std::string>>{Id("a"), Id("b"), Id("c")}));
    EXPECT_EQ(PlacementsOf(top->TopEntries), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ((*top->TopEntries)[1]->TeamName, "Alias FC");
    EXPECT_EQ((*top->TopEntries)[0]->TeamName, "A");

    // A leaderboard made without a sort field has to leave the parameter out of the target
    // altogether, not send it empty.
    const auto unsorted = Leaderboard("unsorted");
    ASSERT_TRUE(unsorted->GetResponseAsync().Get().first.IsSuccess());
    // The sorted leaderboard was read first, so index 0 is its request and index 1 the unsorted
    // one. The count of two is asserted before either is indexed.
    const auto requests = TopRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_NE(requests[0].target.find("sortfieldid=points"), std::string::npos)
        << requests[0].target;
    EXPECT_EQ(requests[1].target.find("sortfieldid"), std::string::npos) << requests[1].target;
    EXPECT_NE(requests[0].body.find("\"topentriescount\":50"), std::string::npos)
        << requests[0].body;
}

// Each case lists the cached rows, the limit and whether the user is wanted, then the rows
// expected and whether an entry call is due. A user beyond the limit takes the last kept place but
// keeps the real placement: with 20 rows, a limit of 10 and the user at index 14, t1 to t9 stay
// and the user follows as number 15.
TEST_F(LeaderboardTest, TheTopListAssembly) {
    ServeLeaderboardConfig();
    struct Row {
        const char* name;
        std::size_t listed;  // rows in the cached top list
        // With -1 every cached row is kept and with 0 none; a limit above the cached count, such
        // as 80 for 3 rows, simply keeps them all.
        std::int32_t maxEntries;
        bool includeUser;
        std::optional<std::size_t> userAt;  // the user's 0-based row in the top list
        std::optional<Reply> entryAnswer;   // the entry call's answer; none: no call expected
        RequestStatusCode status;
        std::vector<std::string> ids;  // expected rows, "me" for the user
        // Parallel to ids. Numbers may jump at the last row, as in 1, 2, 51, because the user's
        // own placement is not renumbered to fit the shortened list.
        std::vector<std::int32_t> placements;
    };
    // Used where the user is missing from the top list. An empty top list and a limit of 0 use it
    // too: both still make the entry call, although their result has no rows.
    const Reply myEntry = Answer(kit::LeaderboardRows{kit::Row(Me(), "Mine", 500)});
    const std::vector<Row> rows{
        {"no limit", 3, -1, false, {}, {}, RequestStatusCode::OK, {"t1", "t2", "t3"}, {1, 2, 3}},
        {"below the cached count",
         3,
         2,
         false,
         {},
         {},
         RequestStatusCode::OK,
         {"t1", "t2"},
         {1, 2}},
        {"above the cached count",
         3,
         80,
         false,
         {},
         {},
         RequestStatusCode::OK,
         {"t1", "t2", "t3"},
         {1, 2, 3}},
        {"the user among the kept rows",
         3,
         -1,
         true,
         1,
         {},
         RequestStatusCode::OK,
         {"t1", "me", "t3"},
         {1, 2, 3}},
        {"the user beyond the kept rows",
         20,
         10,
         true,
         14,
         {},
         RequestStatusCode::OK,
         {"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "me"},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 15}},
        // 50 known of 1000, the last with 510 points: 500 points place 51st.
        {"the user outside the top list",
         50,
         3,
         true,
         {},
         myEntry,
         RequestStatusCode::OK,
         {"t1", "t2", "me"},
         {1, 2, 51}},
        {"a user without an entry",
         3,
         -1,
         true,
         {},
         Reply{.status = 704},
         RequestStatusCode::OK,
         {"t1", "t2", "t3"},
         {1, 2, 3}},
        {"a failing entry read",
         3,
         -1,
         true,
         {},
         Reply{.status = 503},
         static_cast<RequestStatusCode>(503),
         {},
         {}},
        {"an empty top list", 0, -1, true, {}, myEntry, RequestStatusCode::OK, {}, {}},
        {"a limit of 0", 3, 0, true, {}, myEntry, RequestStatusCode::OK, {}, {}},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every case gets a leaderboard name of its own, assembly0, assembly1 and so on, so its
        // list is served under an identifier that no other case uses.
        const std::string name = "assembly" + std::to_string(index++);
        // Points start at 1000 and fall by 10 a row, so the 50th row has 1000 - 49 * 10 = 510.
        // That is the last known score the estimate for the user outside the list starts from.
        kit::LeaderboardRows listed = kit::Rows(T(), row.listed, 1000, 10);
        // The user replaces the row at that index, so with userAt 1 the id t2 disappears from the
        // list. The single point given here does not matter, since listed rows are placed by
        // position.
        if (row.userAt)
            listed[*row.userAt] = kit::Row(Me(), "Mine", 1);
        ServeTop(listed, 1000, name);
        // Calls add up over the cases, so the count is taken before the read and only the
        // difference is compared below.
        const std::size_t entryCalls = EntryCalls();
        if (row.entryAnswer)
            service.Route(GET_LEADERBOARD_ENTRY_PATH, *row.entryAnswer);
        const auto leaderboard = Leaderboard(name);
        const auto [status, entries] =
            leaderboard->GetTopEntries<int>(0, row.includeUser, row.maxEntries).Get();
        EXPECT_EQ(status.Code(), row.status) << status.ToString();
        std::vector<std::optional<std::string>> expected;
        // "t14" turns into T(14) by parsing what follows the first letter. "me" has to be caught
        // before that, as std::stoul throws on "e".
        for (const std::string& id : row.ids)
            expected.push_back(id == "me" ? Me() : T(std::stoul(id.substr(1))));
        if (row.status == RequestStatusCode::OK) {
            EXPECT_EQ(IdsOf(entries), expected);
            EXPECT_EQ(PlacementsOf(entries), row.placements);
        } else {
            // On failure the list may be null or empty; either is accepted, as long as no partial
            // rows come with the error status.
            EXPECT_TRUE(!entries || entries->empty());
        }
        // Exactly one call is due when an answer was prepared, failing answers included, and none
        // when the user is already listed or was not asked for.
        EXPECT_EQ(EntryCalls() - entryCalls, row.entryAnswer ? 1u : 0u);
    }
}

// Covers the callers that turn rows into another type: a creator receives the config, the limited
// rows and the user's id, and its status decides whether the result or a fallback is returned.
TEST_F(LeaderboardTest, TheCreatorsAndTheWholeRecord) {
    ServeTop(kit::Rows(T(), 3), 77);
    const auto leaderboard = Leaderboard("record");
    using Creator = EntryLeaderboard<false>::EntriesCreator<std::string, std::size_t>;
    // The user's id is expected even though both reads below pass false for including the user.
    // Returning rows->size() shows how many rows reached the creator after the limit was applied.
    const Creator count = [](std::string config, RowList rows, std::optional<std::string> user) {
        EXPECT_EQ(config, "cfg");
        EXPECT_TRUE(user.has_value());
        return Task<std::pair<RequestStatus, std::size_t>>::FromResult(
            {RequestStatus::SUCCESS, rows->size()});
    };
    // The limit of 2 applies to the rows handed to the creator, hence counted is 2 of 3. The top
    // list returned beside it still reports the service's total of 77.
    const auto [status, counted, top] =
        leaderboard->GetTopEntriesInternal<std::string, std::size_t>("cfg", count, false, 2).Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(counted, 2u);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->TotalEntryCount, 77u);

    using Record = std::tuple<std::optional<std::string>, std::int32_t, std::size_t, std::uint32_t>;
    // The first callback builds the fallback and the second the full record. On success the second
    // gets the leaderboard's id, group 0, the creator's result 3 and the total 77.
    const auto [recordStatus, record] =
        leaderboard
            ->GetTopList<std::string, Record, std::size_t>(
                "cfg", [] { return Record(std::nullopt, -1, 0, 0); }, count,
                [](std::optional<std::string> id, std::int32_t group, std::size_t entries,
                   std::uint32_t total) { return Record(std::move(id), group, entries, total); },
                false, -1)
            .Get();
    EXPECT_TRUE(recordStatus.IsSuccess());
    EXPECT_EQ(record, Record(Id("record"), 0, 3, 77));

    // Returns a value along with its error, to show that the 9 is dropped: the record must come
    // from the fallback callback while the creator's status is passed on.
    const Creator failing = [](std::string, RowList, std::optional<std::string>) {
        return Task<std::pair<RequestStatus, std::size_t>>::FromResult(
            {RequestStatus(RequestStatusCode::BadResponse), 9});
    };
    const auto [failedStatus, fallback] =
        leaderboard
            ->GetTopList<std::string, Record, std::size_t>(
                "cfg", [] { return Record(std::nullopt, -1, 0, 0); }, failing,
                [](std::optional<std::string> id, std::int32_t group, std::size_t entries,
                   std::uint32_t total) { return Record(std::move(id), group, entries, total); },
                false, -1)
            .Get();
    EXPECT_EQ(failedStatus.Code(), RequestStatusCode::BadResponse);
    EXPECT_EQ(fallback, Record(std::nullopt, -1, 0, 0));

    // The user is asked for here, so an entry call would be made if the failed top list did not
    // end the read first.
    service.Route(GET_LEADERBOARD_PATH, Reply{.status = 503});
    const auto [topStatus, none] = Leaderboard("failing")->GetTopEntries<int>(0, true, -1).Get();
    EXPECT_EQ(static_cast<int>(topStatus.Code()), 503);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(EntryCalls(), 0u) << "a failed top list reads no entry";
}

// Asking for T(4) before T(2) shows that responses follow the order of the request, not that of
// the top list, while placements 4 and 2 still come from the list.
TEST_F(LeaderboardTest, EntriesOfUsersInTheTopListNeedNoCall) {
    ServeTop(kit::Rows(T(), 5), 100);
    const auto leaderboard = Leaderboard("listed");
    const auto entries = leaderboard->SpecificEntries()->GetOrCreateMany(
        std::vector<std::string>{T(4), T(2)}, leaderboard);
    const auto [status, responses] = EntryData::GetBulkResponseAsync(entries).Get();
    EXPECT_TRUE(status.IsSuccess()) << status.ToString();
    EXPECT_EQ(IdsOf(responses), (std::vector<std::optional<std::string>>{T(4), T(2)}));
    EXPECT_EQ(PlacementsOf(responses), (std::vector<std::int32_t>{4, 2}));
    EXPECT_EQ(EntryCalls(), 0u);
}

// T(3) is answered from the top list, and x and y share one request. The returned rows carry
// estimated placements: 51 for the 500 points just below the last known row, 811 for 0 points.
TEST_F(LeaderboardTest, OneGroupedCallFetchesTheRestWithEstimates) {
    ServeLeaderboardConfig();
    ServeTop(kit::Rows(T(), 50, 1000, 10), 1000);
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipping the count validation" : "validating the count");
        // Each pass starts from a reset service and sets its routes again, which lets both expect
        // exactly one entry request.
        service.Reset();
        ServeLeaderboardConfig();
        ServeTop(kit::Rows(T(), 50, 1000, 10), 1000, skip ? "skip" : "plain");
        service.Route(
            GET_LEADERBOARD_ENTRY_PATH,
            Answer(kit::LeaderboardRows{kit::Row(Id("x"), "X", 500), kit::Row(Id("y"), "Y", 0)}));
        // The skip flag is a template argument, so the two leaderboards have different types and
        // cannot share a variable. The rows are copied here to let one set of checks serve both
        // branches.
        std::vector<EntryPtr> read;
        if (skip) {
            const auto leaderboard = LeaderboardOf<true>("skip");
            const auto entries = leaderboard->SpecificEntries()->GetOrCreateMany(
                std::vector<std::string>{T(3), Id("x"), Id("y")}, leaderboard);
            const auto [status, responses] = EntryData::GetBulkResponseAsync(entries).Get();
            ASSERT_TRUE(status.IsSuccess()) << status.ToString();
            read = *responses;
        } else {
            const auto leaderboard = Leaderboard("plain");
            const auto entries = leaderboard->SpecificEntries()->GetOrCreateMany(
                std::vector<std::string>{T(3), Id("x"), Id("y")}, leaderboard);
            const auto [status, responses] = EntryData::GetBulkResponseAsync(entries).Get();
            ASSERT_TRUE(status.IsSuccess()) << status.ToString();
            read = *responses;
        }
        const auto list = std::make_shared<std::vector<EntryPtr>>(read);
        EXPECT_EQ(IdsOf(list), (std::vector<std::optional<std::string>>{T(3), Id("x"), Id("y")}));
        // 50 known of 1000, the last with 510 points, exponent 2, a fifth pointless.
        EXPECT_EQ(PlacementsOf(list), (std::vector<std::int32_t>{3, 51, 811}));
        const auto calls = EntryRequests();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].target.find("skipentrycountvalidation=true") != std::string::npos, skip)
            << calls[0].target;
        const std::string& body = calls[0].body;
        EXPECT_NE(body.find("\"userid\":\"" + Id("x") + "\""), std::string::npos) << body;
        EXPECT_NE(body.find("\"userid\":\"" + Id("y") + "\""), std::string::npos) << body;
        // An id already found in the top list must not be sent again.
        EXPECT_EQ(body.find("\"userid\":\"" + T(3) + "\""), std::string::npos) << body;
        EXPECT_NE(body.find("\"type\":1"), std::string::npos) << body;
    }
}

// The fetch answers with as many slots as ids, in the order asked. For the repeated id a the first
// row wins, and the surplus rows d and e are dropped.
TEST_F(LeaderboardTest, TheEntryFetchFillsOneSlotPerId) {
    ServeLeaderboardConfig();
    // A top list that repeats an id, and an answer with more entries than asked for.
    ServeTop(
        {kit::Row(Id("a"), "A", 90), kit::Row(Id("a"), "A again", 80), kit::Row(Id("b"), "B", 70)},
        10);
    service.Route(GET_LEADERBOARD_ENTRY_PATH,
                  Answer(kit::LeaderboardRows{kit::Row(Id("c"), "C", 5), kit::Row(Id("d"), "D", 4),
                                              kit::Row(Id("e"), "E", 3)}));
    const auto leaderboard = Leaderboard("slots");
    // EntryComm gives back a callable that builds a request for a list of ids, so the same fetch
    // is used three times here while the route changes in between.
    const auto fetch = leaderboard->EntryComm(LeaderboardType::CHALLENGE, false);
    const auto request = fetch({Id("a"), Id("c")});
    const auto [status, slots] = request->SendUnwrapAsync().Get();
    EXPECT_TRUE(status.IsSuccess()) << status.ToString();
    EXPECT_EQ(IdsOf(slots), (std::vector<std::optional<std::string>>{Id("a"), Id("c")}));
    EXPECT_EQ((*slots)[0]->TeamName, "A");

    // Nobody answers: the slot stays empty.
    service.Route(GET_LEADERBOARD_ENTRY_PATH, Answer(kit::LeaderboardRows{}));
    const auto [emptyStatus, empty] = fetch({Id("b"), Id("z")})->SendUnwrapAsync().Get();
    EXPECT_TRUE(emptyStatus.IsSuccess());
    ASSERT_NE(empty, nullptr);
    ASSERT_EQ(empty->size(), 2u);
    EXPECT_EQ((*empty)[0]->Identifier, Id("b"));
    // An id nobody answers is no error: the status stays a success and the slot is null, so
    // callers have to check each slot before using it.
    EXPECT_EQ((*empty)[1], nullptr);

    service.Route(GET_LEADERBOARD_ENTRY_PATH, Reply{.status = 503});
    const auto [failed, none] = fetch({Id("z")})->SendUnwrapAsync().Get();
    EXPECT_EQ(static_cast<int>(failed.Code()), 503);
    // A failed call yields no slot list at all, unlike an unanswered id, which yields a list with
    // a null slot.
    EXPECT_EQ(none, nullptr);
}

// Making an entry for T(1) adds no listener, while making the user's own adds one at once, before
// anything is read.
TEST_F(LeaderboardTest, OnlyTheSignedInUsersEntryListensForMatchFinishes) {
    ServeLeaderboardConfig();
    ServeTop(kit::Rows(T(), 3), 3);
    service.Route(GET_LEADERBOARD_ENTRY_PATH,
                  Answer(kit::LeaderboardRows{kit::Row(Me(), "Mine", 2)}));
    const auto leaderboard = Leaderboard("finish");
    const auto other = leaderboard->SpecificEntries()->GetOrCreate(T(1), leaderboard);
    EXPECT_EQ(ListenerCount(*leaderboard), 0u);
    const auto mine = leaderboard->SpecificEntries()->GetOrCreate(Me(), leaderboard);
    EXPECT_EQ(ListenerCount(*leaderboard), 1u) << "registered when made";
    ASSERT_TRUE(mine->GetResponseAsync().Get().first.IsSuccess());
    ASSERT_TRUE(mine->GetResponseAsync().Get().second != nullptr);
    // Storing an answer also registers the listener when there is none, so a direct store has to
    // leave the count at one instead of adding a second.
    mine->SetCache(kit::Row(Me(), "Mine", 3));
    EXPECT_EQ(ListenerCount(*leaderboard), 1u) << "once, also after more stored answers";
}

// The affected hook decides whether a finish concerns this leaderboard. If not, both caches and
// the listener stay; if so, the top list is cleared before the entry, and the listener goes until
// an answer is stored again.
TEST_F(LeaderboardTest, AFinishedMatchClearsTheTopListThenTheEntry) {
    ServeLeaderboardConfig();
    ServeTop(kit::Rows(T(), 3), 3);
    service.Route(GET_LEADERBOARD_ENTRY_PATH,
                  Answer(kit::LeaderboardRows{kit::Row(Me(), "Mine", 2)}));
    const auto leaderboard = Leaderboard("affected");
    const auto mine = leaderboard->SpecificEntries()->GetOrCreate(Me(), leaderboard);
    ASSERT_TRUE(mine->GetResponseAsync().Get().second != nullptr);
    ASSERT_TRUE(leaderboard->GetResponseAsync().Get().second != nullptr);

    leaderboard->affected = [](const match::finish::MatchFinishEvent&) { return false; };
    test_kit::client_data::RaiseMatchFinish(test_kit::client_data::FinishedMatch("m1"));
    EXPECT_TRUE(Cached(*leaderboard));
    EXPECT_TRUE(Cached(*mine));
    EXPECT_EQ(ListenerCount(*leaderboard), 1u);

    std::vector<std::string> cleared;
    // The clear hook is installed from inside the check, so it records only clears that follow it.
    // It notes whether the entry was still cached at that moment, which is how the order becomes
    // visible.
    leaderboard->affected = [&](const match::finish::MatchFinishEvent&) {
        leaderboard->onClear = [&] {
            cleared.push_back(std::string("top list") + (Cached(*mine) ? "" : " after the entry"));
        };
        return true;
    };
    test_kit::client_data::RaiseMatchFinish(test_kit::client_data::FinishedMatch("m2"));
    // The hook writes into a local vector by reference, so it is removed before later clears could
    // add to it.
    leaderboard->onClear = nullptr;
    // One element also proves a single clear; had the entry gone first, the text would read "top
    // list after the entry".
    EXPECT_EQ(cleared, std::vector<std::string>{"top list"}) << "the top list first";
    EXPECT_FALSE(Cached(*leaderboard));
    EXPECT_FALSE(Cached(*mine));
    EXPECT_EQ(ListenerCount(*leaderboard), 0u);

    // Reading the entry needs the top list again, which was cleared, so this one read fetches the
    // list a second time and brings the total of top requests to two.
    ASSERT_TRUE(mine->GetResponseAsync().Get().second != nullptr);
    EXPECT_EQ(ListenerCount(*leaderboard), 1u) << "back with the next stored answer";
    EXPECT_EQ(TopRequests().size(), 2u);
}

// Leaving the leaderboard out and passing a null one must fail alike, with the same error type and
// the exact same message.
TEST_F(LeaderboardTest, AnEntryCannotBeMadeWithoutItsLeaderboard) {
    for (const bool withNull : {false, true}) {
        try {
            if (withNull) {
                (void)MakeEntry<Entry<false>>(Id("u"), std::shared_ptr<EntryLeaderboard<false>>());
            } else {
                (void)MakeEntry<Entry<false>>(Id("u"));
            }
            // Reached only when MakeEntry returns without throwing; without this line a missing
            // error would let the test pass.
            ADD_FAILURE() << "no error";
        } catch (const platform::errors::MissingFieldError& error) {
            EXPECT_STREQ(error.what(),
                         "LeaderboardEntryData cannot be created without leaderboard");
            EXPECT_EQ(error.TypeName(), "MissingFieldException");
        }
    }
}

}  // namespace
}  // namespace client_data::challenge::leaderboards
