// The unfinished list of a team: its fetch, its expiry by the earliest start,
// the earliest match, the unfinished rule on later stores and the signed-in
// user's list.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "client_data/match/cache/match_data_fixture.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/match/cache/unfinished_matches_data.h"
#include "network/core/status/request_status_code.h"

namespace client_data::match::cache::test {
namespace {

using network::core::status::RequestStatusCode;
using test_kit::match_data::MatchList;

class UnfinishedMatchesTest : public MatchListTest {
protected:
    // Goes through the process-wide map, so asking twice for one owner gives the same list object.
    std::shared_ptr<UnfinishedMatchesData> ListOf(std::string_view owner) {
        return MatchManager::UnfinishedMatches()->GetOrCreate(Id(owner));
    }
};

// Each row walks one list through its life: fetch, earliest match, last valid tick, expiry.
TEST_F(UnfinishedMatchesTest, TheListIsValidUntilItsEarliestStartAndAnswersThatMatchFirst) {
    struct Row {
        const char* name;
        std::vector<TimeSpan> starts;  // server clock, in list order
        // Index into `starts` of the match expected first.
        std::size_t first;
    };
    const std::vector<Row> rows{
        {"the earlier one listed first", {TimeSpan::FromHours(1), TimeSpan::FromHours(2)}, 0},
        {"the later one listed first", {TimeSpan::FromHours(2), TimeSpan::FromHours(1)}, 1},
        {"equal starts: the first listed", {TimeSpan::FromHours(1), TimeSpan::FromHours(1)}, 0},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new owner for each row, because the map outlives the row and would hand back the list
        // already filled by the previous one.
        const std::string owner = "owner" + std::to_string(index++);
        MatchList matches;
        std::vector<std::string> ids;
        for (std::size_t i = 0; i < row.starts.size(); ++i) {
            const std::string name = owner + "-m" + std::to_string(i);
            matches.push_back(Between(name, owner, "rival", MatchState::PLANNED, row.starts[i]));
            ids.push_back(Id(name));
        }
        ServeList(owner, {matches});
        const auto list = ListOf(owner);
        // Creating the list fetches nothing, so no start is known yet.
        EXPECT_EQ(list->NextMatchStart(), DateTime::MinValue());

        ASSERT_TRUE(Wait(list->GetItemsAsync(false, false)).first.IsSuccess());
        // The service's order is kept; the list is not sorted by start, which is why the second
        // row expects index 1.
        EXPECT_EQ(Owned(list), ids);
        EXPECT_EQ(list->NextMatchStart(), matches[row.first]->StartTime);

        // The records the cache lacks come in one bulk call.
        list->ClearCacheItems();
        test_kit::match_data::ServeMatches(service, matches);
        const auto [status, first] = Wait(list->GetFirstResponseAsync());
        EXPECT_TRUE(status.IsSuccess());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->Identifier, matches[row.first]->Identifier);
        EXPECT_EQ(Calls(test_kit::match_data::GetMatchPath(ids)), 1u);
        // Still one: dropping the records left the list itself cached, so only the records were
        // fetched again.
        EXPECT_EQ(ListReads(owner), 1u);

        // Measured on the server clock, the one the expiry is compared with. For a start one hour
        // ahead the two steps below advance one hour less a tick, then that tick.
        const TimeSpan untilStart = matches[row.first]->StartTime - ServerTime::UtcNow();
        Clock().Advance(untilStart - TimeSpan::FromTicks(1));
        ASSERT_TRUE(Wait(list->GetItemsAsync(false, false)).first.IsSuccess());
        EXPECT_EQ(ListReads(owner), 1u) << "valid until the earliest start";
        // The start itself is already outside the valid span: at exactly that time the list is
        // read again.
        Clock().Advance(TimeSpan::FromTicks(1));
        ASSERT_TRUE(Wait(list->GetItemsAsync(false, false)).first.IsSuccess());
        EXPECT_EQ(ListReads(owner), 2u) << "fetched again at the earliest start";
    }
}

// Two causes lead to the same result: a start in the past makes the condition expire at once, and
// an empty answer gets one that never holds.
TEST_F(UnfinishedMatchesTest, AListThatMayHaveChangedIsFetchedOnEveryRead) {
    struct Row {
        const char* name;
        std::optional<MatchState> state;  // none: the service finds no match (704)
        TimeSpan startFromNow;
    };
    const std::vector<Row> rows{
        {"running", MatchState::STARTED, -TimeSpan::FromMinutes(10)},
        {"planned and overdue", MatchState::PLANNED, -TimeSpan::FromMinutes(1)},
        {"no match", std::nullopt, TimeSpan::Zero()},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string owner = "owner" + std::to_string(index++);
        MatchList matches;
        // Without a state the served list stays empty.
        if (row.state) matches.push_back(Between(owner + "-m", owner, "rival", *row.state, row.startFromNow));
        ServeList(owner, {matches});
        const auto list = ListOf(owner);
        // The clock is not moved between the two reads, so the second fetch can't come from time
        // passing.
        for (std::size_t read = 1; read <= 2; ++read) {
            const auto [status, response] = Wait(list->GetItemsAsync(false, false));
            EXPECT_EQ(status.Code(), row.state ? RequestStatusCode::HttpOK : RequestStatusCode::NotFound);
            EXPECT_EQ(ListReads(owner), read);
        }
        if (!row.state) {
            std::shared_ptr<UnfinishedMatchesData::OwnerResponse> held;
            EXPECT_TRUE(list->TryGetCachedResponse(held)) << "an empty answer is cached as valid";
            // The expiry of an empty answer is settled before any start is stored, so the initial
            // value remains.
            EXPECT_EQ(list->NextMatchStart(), DateTime::MinValue());
            const auto [status, first] = Wait(list->GetFirstResponseAsync());
            EXPECT_EQ(status.Code(), RequestStatusCode::NotFound);
            EXPECT_EQ(first, nullptr);
        }
    }
}

// The filter runs when a record is stored, not when a list is fetched. The same three matches are
// therefore all listed after a fetch, fewer after the stores, and all listed again after the
// refresh.
TEST_F(UnfinishedMatchesTest, AStoredRecordLeavesTheListWhenItHasEndedButAFetchTakesTheAnswerAsItIs) {
    // Overdue on both clocks: started five hours before its 90 minutes.
    const TimeSpan overdue = -TimeSpan::FromHours(5);
    const auto plain = Between("plain", "team", "rival", MatchState::STARTED, overdue);
    // Differs from `plain` in its Special data alone, so that must be why it stays below.
    const auto clientStarted = Between("client", "team", "rival", MatchState::STARTED, overdue);
    clientStarted->Special = test_kit::match_data::Special(true, false);
    const auto planned = Between("planned", "team", "rival", MatchState::PLANNED, TimeSpan::FromHours(1));
    const MatchList matches{plain, clientStarted, planned};
    ServeList("team", {matches});
    const auto list = ListOf("team");
    ASSERT_TRUE(Wait(list->GetItemsAsync(false, false)).first.IsSuccess());
    // Both overdue matches are in, since the fetch takes them unfiltered.
    ASSERT_EQ(Owned(list), (std::vector<std::string>{Id("plain"), Id("client"), Id("planned")}));

    for (const auto& match : matches) {
        // A copy with a newer timestamp is stored, which leaves the records in `matches` as they
        // were.
        auto again = std::make_shared<MatchResponse>(*match);
        again->Timestamp = ServerTime::UtcNow();
        Store(again);
    }
    EXPECT_EQ(Owned(list), (std::vector<std::string>{Id("client"), Id("planned")})) << "the overdue one left";

    // The client-controlled start spares a match from ending by time, not from ending by result.
    auto finished = std::make_shared<MatchResponse>(*clientStarted);
    finished->State = MatchState::RECEIVED_RESULT;
    finished->Timestamp = ServerTime::UtcNow();
    Store(finished);
    EXPECT_EQ(Owned(list), std::vector<std::string>{Id("planned")}) << "a result leaves in any case";

    list->RefreshCache();
    // The refresh runs on its own, so the test waits for its effect. The call count alone could
    // rise before the answer reaches the list, so the size is awaited too.
    ASSERT_TRUE(loop.WaitUntil([&] { return ListReads("team") == 2u && Owned(list).size() == 3u; }));
    EXPECT_EQ(Owned(list), (std::vector<std::string>{Id("plain"), Id("client"), Id("planned")}));
}

// No list is fetched after the stores; the new members come in through the filter alone.
TEST_F(UnfinishedMatchesTest, ARecordStoredElsewhereJoinsEveryCachedListThatAcceptsIt) {
    ServeList("home", {{Between("h1", "home", "x", MatchState::PLANNED, TimeSpan::FromHours(1))}});
    ServeList("away", {{Between("a1", "x", "away", MatchState::PLANNED, TimeSpan::FromHours(1))}});
    const auto home = ListOf("home");
    const auto away = ListOf("away");
    // In the map but never read, so it has no answer that a match could join.
    const auto uncached = ListOf("idle");
    ASSERT_TRUE(Wait(home->GetItemsAsync(false, false)).first.IsSuccess());
    ASSERT_TRUE(Wait(away->GetItemsAsync(false, false)).first.IsSuccess());

    // One team on each side, so this single record has to reach both lists.
    Store(Between("new", "home", "away", MatchState::PLANNED, TimeSpan::FromHours(2)));
    // The idle team's filter would accept this match; it is the missing answer that keeps it out.
    Store(Between("idle-match", "idle", "x", MatchState::PLANNED, TimeSpan::FromHours(2)));
    // Played by both teams too, but its result makes both filters refuse it.
    Store(Between("done", "home", "away", MatchState::RECEIVED_RESULT, -TimeSpan::FromHours(2)));

    // The joining match goes behind those already listed.
    EXPECT_EQ(Owned(home), (std::vector<std::string>{Id("h1"), Id("new")}));
    EXPECT_EQ(Owned(away), (std::vector<std::string>{Id("a1"), Id("new")}));
    std::shared_ptr<UnfinishedMatchesData::OwnerResponse> held;
    EXPECT_FALSE(uncached->TryGetCachedResponse(held)) << "a list never read stays empty";
}

// Pointers are compared, so the signed-in user's list must be the very object the map holds for
// that identifier, not an equal copy.
TEST_F(UnfinishedMatchesTest, MyListFollowsTheSignedInIdentifier) {
    callbacks::MyIdentifier::Clear();
    EXPECT_EQ(MatchManager::MyUnfinishedMatches(), nullptr);
    callbacks::MyIdentifier::Set(Id("first"));
    EXPECT_EQ(MatchManager::MyUnfinishedMatches(), ListOf("first"));
    // Changed without signing out in between: the identifier is looked up at each call, and the
    // first user's list is not kept.
    callbacks::MyIdentifier::Set(Id("second"));
    EXPECT_EQ(MatchManager::MyUnfinishedMatches(), ListOf("second"));
    callbacks::MyIdentifier::Clear();
    EXPECT_EQ(MatchManager::MyUnfinishedMatches(), nullptr);
}

}  // namespace
}  // namespace client_data::match::cache::test
