// The signed-in user's last finished league match (its instance, its extra
// entry in the match map, its validity until the next league match) and the
// forced start of a match (its store, the finish it may announce, the
// refresh of the user's unfinished list and a logout during the call).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/match/cache/last_finished_league_match_data.h"
#include "client_data/match/cache/match_data_fixture.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/status/request_status_code.h"
#include "testing/player_data/record_makers.h"

namespace client_data::match::cache::test {
namespace {

using network::core::status::RequestStatusCode;
using test_kit::http::Reply;

// ---------------------------------------------------------------------------
// The last finished league match.

class LastFinishedLeagueMatchTest : public MatchListTest {
protected:
    // Counts the requests that reached the service for this user's latest-finished path. The count
    // keeps growing through a test, so the checks below compare it with running totals.
    std::size_t LatestReads(std::string_view user) const {
        return Calls(test_kit::match_data::LatestFinishedLeagueMatchPath(Id(user)));
    }
    // The served match started five hours ago and already has its result, so the record's own
    // state and start time give no reason to read it again.
    void ServeLatest(std::string_view user, std::string_view match) {
        test_kit::match_data::ServeLatestFinishedLeagueMatch(
            service, Id(user), Between(match, user, "x", MatchState::RECEIVED_RESULT, -TimeSpan::FromHours(5)));
    }
    static std::shared_ptr<LastFinishedLeagueMatchData> Mine() {
        return LastFinishedLeagueMatchData::MyLastFinishedLeagueMatch();
    }
};

// The service names the team "Me FC" and the alias collection names it "Alias FC", so finding the
// alias in a record shows that the answer was rewritten on its way in. It is checked twice, in the
// held instance and in the match map.
TEST_F(LastFinishedLeagueMatchTest, SetupReplacesTheInstanceAndTheRecordAlsoGetsItsOwnEntryWithTheAliases) {
    service.Route(test_kit::player_data::GetTeamAliasPath("u1"),
                  test_kit::player_data::TeamAliasAnswer(
                      "u1", {test_kit::player_data::Alias(Id("me"), "Alias FC", std::nullopt)}));
    team::data::TeamManager::SetAliases(std::make_shared<team::aliases::TeamAliasCollectionData>("u1"));
    auto record = Between("last", "me", "x", MatchState::RECEIVED_RESULT, -TimeSpan::FromHours(5));
    // The start info is added by hand because the team names compared below are read from
    // MatchStart.
    record->MatchStart = test_kit::match_data::Start(test_kit::player_data::Team(Id("me"), "Me FC"),
                                                     test_kit::player_data::Team(Id("x"), "X FC"));
    test_kit::match_data::ServeLatestFinishedLeagueMatch(service, Id("me"), record);
    callbacks::MyIdentifier::Set(Id("me"));

    LastFinishedLeagueMatchData::Setup(Id("me"));
    // Keeps the first instance alive past the second Setup. Its address therefore cannot be
    // reused, and the pointer comparison below really tells two objects apart.
    const auto first = Mine();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetIdentifier(), Id("me"));
    LastFinishedLeagueMatchData::Setup(Id("me"));
    EXPECT_NE(Mine(), first) << "a new instance";

    const auto [status, read] = Wait(Mine()->GetMatchResponse());
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    EXPECT_EQ(read->Identifier, Id("last"));
    EXPECT_EQ(read->MatchStart->TeamHome->Team->TeamName, "Alias FC");
    std::shared_ptr<MatchResponse> filed;
    // GetOrCreate would make an empty entry for an unknown id, so the entry's existence proves
    // nothing. TryGetCachedResponse succeeds here because the fetch stored the record under the
    // match's own id.
    ASSERT_TRUE(MatchManager::Matches()->GetOrCreate(Id("last"))->TryGetCachedResponse(filed));
    EXPECT_EQ(filed->MatchStart->TeamHome->Team->TeamName, "Alias FC");
    EXPECT_EQ(Reads("last"), 0u) << "filed, not fetched";

    service.Route(test_kit::match_data::LatestFinishedLeagueMatchPath(Id("none")), test_kit::routing::StatusEnvelope(704));
    LastFinishedLeagueMatchData::Setup(Id("none"));
    // The plain read is used because it passes on the failed status together with a null record,
    // and both are checked.
    const auto [missing, none] = Wait(Mine()->GetResponseAsync());
    EXPECT_EQ(missing.Code(), RequestStatusCode::NotFound);
    EXPECT_EQ(none, nullptr);
}

// Follows one read counter through the whole test: 1 and 2 without a usable expiry, 3 for the
// forced refresh, still 3 one tick before the next league match, 4 at its start, then 5 and 6 once
// signed out.
TEST_F(LastFinishedLeagueMatchTest, ItIsValidUntilTheNextLeagueMatchAndNeverWhileSignedOut) {
    callbacks::MyIdentifier::Set(Id("me"));
    ServeLatest("me", "last");
    LastFinishedLeagueMatchData::Setup(Id("me"));
    // Both rounds must reach the service. The league list has not been read yet, so the condition
    // built after the first answer is already expired when the second read asks.
    for (std::size_t read = 1; read <= 2; ++read) {
        ASSERT_TRUE(Wait(Mine()->GetMatchResponse()).first.IsSuccess());
        // Lets queued background work finish before the count is compared, so that a late request
        // cannot slip in after the check.
        test_kit::cache::DrainDefaultPool();
        EXPECT_EQ(LatestReads("me"), read) << "before the league list has computed its expiry";
    }

    // The next league match, two hours ahead; a challenge earlier does not count.
    ServeList("me", {{Between("challenge", "me", "x", MatchState::PLANNED, TimeSpan::FromHours(1), MatchType::CHALLENGE),
                      Between("next", "me", "x", MatchState::PLANNED, TimeSpan::FromHours(2))}});
    // NextMatchStart has a useful value only after the list has been read, so this read has to
    // come before the refresh below.
    const auto league = MatchManager::MyUnfinishedLeagueMatches();
    ASSERT_TRUE(Wait(league->GetItemsAsync(false, false)).first.IsSuccess());
    // The list holds a challenge in one hour and a league match in two. The expected value is the
    // start of "next", two hours ahead, which shows that the challenge was passed over.
    const DateTime next = league->NextMatchStart();
    EXPECT_EQ(next, MatchManager::Matches()->GetOrCreate(Id("next"))->Response()->StartTime);

    // The condition is computed when an answer is stored, so the record has to be fetched again
    // before it can pick up the start time the list now knows.
    Mine()->RefreshCache();
    // A count of 3 shows only that the request arrived. The drain that follows gives the answer
    // and its new condition time to be stored before the clock moves.
    ASSERT_TRUE(loop.WaitUntil([&] { return LatestReads("me") == 3u; }));
    test_kit::cache::DrainDefaultPool();
    // Stops one tick short of the start, the last moment at which the record is valid. The single
    // tick added later lands exactly on the start, and there the record counts as expired.
    Clock().Advance(next - ServerTime::UtcNow() - TimeSpan::FromTicks(1));
    ASSERT_TRUE(Wait(Mine()->GetMatchResponse()).first.IsSuccess());
    EXPECT_EQ(LatestReads("me"), 3u) << "valid until the next league match";
    Clock().Advance(TimeSpan::FromTicks(1));
    ASSERT_TRUE(Wait(Mine()->GetMatchResponse()).first.IsSuccess());
    EXPECT_EQ(LatestReads("me"), 4u);

    // Signed out: never valid.
    callbacks::MyIdentifier::Clear();
    ServeLatest("me", "last");
    // A new instance starts without a record, so read 5 cannot be answered from what the earlier
    // instance held.
    LastFinishedLeagueMatchData::Setup(Id("me"));
    for (std::size_t read = 5; read <= 6; ++read) {
        ASSERT_TRUE(Wait(Mine()->GetMatchResponse()).first.IsSuccess());
        test_kit::cache::DrainDefaultPool();
        EXPECT_EQ(LatestReads("me"), read);
    }
}

// ---------------------------------------------------------------------------
// The forced start.

class ForceStartMatchTest : public MatchListTest {
protected:
    std::size_t ForcedStarts(std::string_view match) const {
        return Calls(test_kit::match_data::ForceStartMatchPath(Id(match)));
    }
    // Puts the record in the match map and returns the entry that holds it, so a test starts from
    // a known held state. The record must have an identifier, since it is dereferenced here.
    std::shared_ptr<MatchData> Stored(const std::shared_ptr<MatchResponse>& match) {
        Store(match);
        return MatchManager::Matches()->GetOrCreate(*match->Identifier);
    }
};

// Each row forces the start of its own READY_TO_START match and then checks four effects
// separately: the returned answer, the state the entry holds, the finishes announced, and one more
// read of the signed-in user's list.
TEST_F(ForceStartMatchTest, ASuccessStoresTheAnswerAndEveryOutcomeRefreshesMyUnfinishedList) {
    struct Row {
        const char* name;
        MatchState answered;            // the state of the service's answer
        TimeSpan answerAge;             // how much older than the held record it is stamped
        std::optional<int> failure;     // the service's status instead of the answer
        MatchState held;                // the entry's state afterwards
        std::size_t finishes;
    };
    const TimeSpan none = TimeSpan::Zero();
    // Only "into the result" moves a held match across RECEIVED_RESULT, so it alone expects a
    // finish. "An older answer" succeeds as a call but must leave the entry as it was. The last
    // two rows never deliver a record.
    const std::vector<Row> rows{
        {"started", MatchState::STARTED, -TimeSpan::FromSeconds(1), std::nullopt, MatchState::STARTED, 0},
        {"into the result", MatchState::RECEIVED_RESULT, -TimeSpan::FromSeconds(1), std::nullopt,
         MatchState::RECEIVED_RESULT, 1},
        {"an older answer", MatchState::STARTED, TimeSpan::FromSeconds(1), std::nullopt, MatchState::READY_TO_START, 0},
        {"refused", MatchState::STARTED, none, 403, MatchState::READY_TO_START, 0},
        {"failed", MatchState::STARTED, none, 503, MatchState::READY_TO_START, 0},
    };
    callbacks::MyIdentifier::Set(Id("me"));
    const auto listener = Listen("finishes");
    ServeList("me", {{Between("planned", "me", "x", MatchState::PLANNED, TimeSpan::FromHours(1))}});
    const auto mine = MatchManager::MyUnfinishedMatches();
    // The list is read once before the loop, so that the extra read expected in each row is a
    // refresh and not a first load.
    ASSERT_TRUE(Wait(mine->GetItemsAsync(false, false)).first.IsSuccess());
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Rows use the ids m0 to m4, so no row meets a record stored by an earlier one.
        const std::string name = "m" + std::to_string(index++);
        const auto ready = Between(name, "me", "x", MatchState::READY_TO_START, TimeSpan::FromMinutes(5));
        const auto entry = Stored(ready);
        auto answer = Moved(ready, row.answered);
        // The age is subtracted: -1 second stamps the answer one second after the held record, so
        // it is accepted, while +1 second stamps it one second before, so the store rejects it.
        answer->Timestamp = ready->Timestamp - row.answerAge;
        service.Route(test_kit::match_data::ForceStartMatchPath(Id(name)),
                      row.failure ? Reply{.status = *row.failure} : test_kit::match_data::ForceStartAnswer(answer));
        // Emptied for each row, because the rejection warning is counted below and an earlier
        // row's line would be counted again.
        LogCapture::Instance().Clear();
        const std::size_t listReads = ListReads("me");
        const std::size_t finishesBefore = finishes->Heard().size();

        const auto [status, returned] = Wait(entry->ForceStartMatch());
        EXPECT_EQ(ForcedStarts(name), 1u);
        if (row.failure) {
            EXPECT_EQ(static_cast<int>(status.Code()), *row.failure);
            EXPECT_EQ(returned, nullptr);
        } else {
            EXPECT_TRUE(status.IsSuccess()) << status.ToString();
            ASSERT_NE(returned, nullptr);
            // The caller gets the service's answer even when the cache refused it. In "an older
            // answer" the returned state is STARTED while the entry stays at READY_TO_START.
            EXPECT_EQ(returned->State, row.answered);
        }
        EXPECT_EQ(entry->Response()->State, row.held);
        EXPECT_EQ(Lines(LogLevel::WARNING, "Rejecting TrySetCache because timestamp is older than current"),
                  row.answerAge > none ? 1u : 0u);
        EXPECT_EQ(finishes->Heard().size() - finishesBefore, row.finishes);
        // The forced start does not wait for the refresh it sets off, so the list read may arrive
        // after the call has returned and has to be waited for.
        EXPECT_TRUE(loop.WaitUntil([&] { return ListReads("me") == listReads + 1; })) << "my unfinished list refreshed";
        // Reads the list through once more before the next row takes its starting count.
        ASSERT_TRUE(Wait(mine->GetItemsAsync(false, false)).first.IsSuccess());
    }
    (void)listener;

    // Nobody signed in: no list to refresh.
    callbacks::MyIdentifier::Clear();
    const auto entry = Stored(Between("signed-out", "me", "x", MatchState::READY_TO_START, TimeSpan::FromMinutes(5)));
    service.Route(test_kit::match_data::ForceStartMatchPath(Id("signed-out")), Reply{.status = 503});
    const std::size_t listReads = ListReads("me");
    EXPECT_EQ(static_cast<int>(Wait(entry->ForceStartMatch()).first.Code()), 503);
    // A missing request can only be shown once background work has run, so the pool is drained
    // before the count is compared.
    test_kit::cache::DrainDefaultPool();
    EXPECT_EQ(ListReads("me"), listReads);
}

// The forced match is between "me" and "x", so both lists could take it. Only the list of "x" has
// been read, and it gains "fresh" beside "x-planned".
TEST_F(ForceStartMatchTest, TheAnswerForAnEmptyEntryJoinsTheCachedListsThatAcceptIt) {
    ServeList("x", {{Between("x-planned", "x", "y", MatchState::PLANNED, TimeSpan::FromHours(1))}});
    const auto listed = MatchManager::UnfinishedMatches()->GetOrCreate(Id("x"));
    const auto idle = MatchManager::UnfinishedMatches()->GetOrCreate(Id("me"));
    ASSERT_TRUE(Wait(listed->GetItemsAsync(false, false)).first.IsSuccess());
    // The entry is created but never read, so the forced answer is the first record it receives.
    const auto entry = MatchManager::Matches()->GetOrCreate(Id("fresh"));
    service.Route(test_kit::match_data::ForceStartMatchPath(Id("fresh")),
                  test_kit::match_data::ForceStartAnswer(
                      Between("fresh", "me", "x", MatchState::STARTED, -TimeSpan::FromMinutes(1))));

    ASSERT_TRUE(Wait(entry->ForceStartMatch()).first.IsSuccess());
    EXPECT_EQ(Owned(listed), Ids({"x-planned", "fresh"}));
    EXPECT_FALSE(Cached(idle)) << "a list never read stays empty";
}

// Clears the caches while the answer is held back. The call must still report its result, but the
// late answer must not refill a cache, announce a finish or refresh a list.
TEST_F(ForceStartMatchTest, ALogoutDuringTheCallLeavesTheCachesAsItLeftThemAndTheStatusStillArrives) {
    callbacks::MyIdentifier::Set(Id("me"));
    ServeList("me", {{Between("planned", "me", "x", MatchState::PLANNED, TimeSpan::FromHours(1))}});
    const auto mine = MatchManager::MyUnfinishedMatches();
    ASSERT_TRUE(Wait(mine->GetItemsAsync(false, false)).first.IsSuccess());
    // Held as STARTED and answered as RECEIVED_RESULT, this pair would announce a finish if it
    // were stored, which gives the empty listener list below its meaning.
    const auto ready = Between("m", "me", "x", MatchState::STARTED, -TimeSpan::FromMinutes(5));
    const auto entry = Stored(ready);
    const auto listener = Listen("finishes");
    service.Route(test_kit::match_data::ForceStartMatchPath(Id("m")),
                  test_kit::match_data::ForceStartAnswer(Moved(ready, MatchState::RECEIVED_RESULT), true));

    const auto forcing = entry->ForceStartMatch();
    // The request must be out before the logout. Only then does the clear fall between the
    // generation taken at the start of the call and the attempt to store the answer.
    ASSERT_TRUE(service.WaitForInFlight(1));
    callbacks::MyIdentifier::Clear();
    network::cache::registry::CacheManager::ClearAllCaches();
    service.Release();
    const auto [status, returned] = Wait(forcing);
    EXPECT_TRUE(status.IsSuccess()) << status.ToString();
    ASSERT_NE(returned, nullptr);
    EXPECT_EQ(returned->State, MatchState::RECEIVED_RESULT);

    test_kit::cache::DrainDefaultPool();
    std::shared_ptr<MatchResponse> held;
    EXPECT_FALSE(entry->TryGetCachedResponse(held)) << "cleared by the logout";
    EXPECT_EQ(held, nullptr) << "the answer was dropped";
    EXPECT_TRUE(finishes->Heard().empty()) << "no finish announced";
    EXPECT_FALSE(Cached(mine));
    EXPECT_EQ(ListReads("me"), 1u) << "nobody to refresh for";
    (void)listener;
}

}  // namespace
}  // namespace client_data::match::cache::test
