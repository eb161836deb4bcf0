// The lists derived from a team's unfinished list (running and league
// matches), the recent history with its clears on a finish, and the
// signed-in user's lists.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/match/cache/match_data_fixture.h"
#include "client_data/match/cache/match_history_data.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/match/cache/unfinished_matches_data.h"
#include "network/cache/entry/cache_entry.h"
#include "network/core/status/request_status_code.h"

namespace client_data::match::cache::test {
namespace {

using network::core::status::RequestStatusCode;
using test_kit::match_data::MatchList;

// ---------------------------------------------------------------------------
// The running and the league lists.

class ChildListsTest : public MatchListTest {
protected:
    // The map hands back the entry for this id, so a test that asks twice for the same owner works
    // on one list.
    std::shared_ptr<OngoingMatchesData> Ongoing(std::string_view owner) {
        return MatchManager::OngoingMatches()->GetOrCreate(Id(owner));
    }
    std::shared_ptr<UnfinishedLeagueMatchesData> League(std::string_view owner) {
        return MatchManager::UnfinishedLeagueMatches()->GetOrCreate(Id(owner));
    }
};

// The four matches cover both types in both states. The running list must take the second and
// third, the league list the first and third, so league-running shows up in both and
// challenge-planned in neither.
TEST_F(ChildListsTest, EachKeepsWhatItsRuleAcceptsOfTheUnfinishedListInItsOrder) {
    const TimeSpan soon = TimeSpan::FromHours(1);
    const TimeSpan running = -TimeSpan::FromMinutes(10);
    ServeList("team", {{Between("league-planned", "team", "x", MatchState::PLANNED, soon),
                        Between("challenge-running", "x", "team", MatchState::STARTED, running, MatchType::CHALLENGE),
                        Between("league-running", "team", "x", MatchState::STARTED, running),
                        Between("challenge-planned", "team", "x", MatchState::PLANNED, soon, MatchType::CHALLENGE)}});
    const auto ongoing = Ongoing("team");
    const auto league = League("team");
    // Taken after the lists are made, so the difference below counts the requests made by the
    // reads alone.
    const std::size_t before = service.RequestCount();

    const auto [ongoingStatus, running1] = Wait(ongoing->GetItemsAsync(false, false));
    EXPECT_EQ(ongoingStatus.Code(), RequestStatusCode::HttpOK);
    // The expected ids stand in the order of the served answer, so a child that sorted or
    // regrouped its matches would fail here.
    EXPECT_EQ(Owned(ongoing), Ids({"challenge-running", "league-running"}));
    const auto [leagueStatus, leagues] = Wait(league->GetItemsAsync(false, false));
    EXPECT_EQ(leagueStatus.Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(Owned(league), Ids({"league-planned", "league-running"}));
    // The parent holds running matches, so each child read fetches it again.
    EXPECT_EQ(ListReads("team"), 2u);
    EXPECT_EQ(service.RequestCount() - before, 2u) << "no call of their own";
}

// Each row reads both children twice: the first read shows the status, the second whether the
// parent's answer was kept or asked for again.
TEST_F(ChildListsTest, NoAcceptedMatchGives704AndAParentFailureIsPassedOn) {
    constexpr auto UNAVAILABLE = RequestStatusCode::HttpServiceUnavailable;
    struct Row {
        const char* name;
        // A row without a type makes the parent fail, and both children must then report the
        // parent's own status rather than an empty list.
        std::optional<MatchType> parent;  // the type of its one planned match; none: the parent answers 503
        RequestStatusCode ongoing;
        RequestStatusCode league;
    };
    const std::vector<Row> rows{
        {"only a planned challenge", MatchType::CHALLENGE, RequestStatusCode::NotFound, RequestStatusCode::NotFound},
        {"only a planned league match", MatchType::LEAGUE, RequestStatusCode::NotFound, RequestStatusCode::HttpOK},
        {"the parent fails", std::nullopt, UNAVAILABLE, UNAVAILABLE},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row has a team of its own, so neither a cached list nor a served route is carried
        // over from the row before.
        const std::string team = "owner" + std::to_string(index++);
        if (row.parent) {
            ServeList(team, {{Between(team + "-m", team, "x", MatchState::PLANNED, TimeSpan::FromHours(1), *row.parent)}});
        } else {
            service.Route(test_kit::match_data::UnfinishedMatchesPath(Id(team)), test_kit::http::Reply{.status = 503});
        }
        const auto ongoing = Ongoing(team);
        const auto league = League(team);
        const std::size_t before = service.RequestCount();
        for (int read = 0; read < 2; ++read) {
            const auto [ongoingStatus, running] = Wait(ongoing->GetItemsAsync(false, false));
            EXPECT_EQ(ongoingStatus.Code(), row.ongoing);
            EXPECT_EQ(running, nullptr);
            const auto [leagueStatus, leagues] = Wait(league->GetItemsAsync(false, false));
            EXPECT_EQ(leagueStatus.Code(), row.league);
            // Runs for the first two rows, where the parent answered but held nothing running. In
            // the failing row there is no valid empty answer to look for.
            if (row.ongoing == RequestStatusCode::NotFound) {
                EXPECT_TRUE(Cached(ongoing)) << "an empty answer is cached as valid";
                // Asking for the first match of an empty list gives the same not-found status and
                // a null response, and it adds no request to the count below.
                const auto [first, none] = Wait(ongoing->GetFirstResponseAsync());
                EXPECT_EQ(first.Code(), RequestStatusCode::NotFound);
                EXPECT_EQ(none, nullptr);
            }
        }
        // A failing parent is asked at each read; a valid one once.
        const std::size_t parentCalls = row.parent ? 1u : 4u;
        EXPECT_EQ(service.RequestCount() - before, parentCalls) << "no call of their own";
        EXPECT_EQ(ListReads(team), parentCalls);
    }
}

// ---------------------------------------------------------------------------
// The history.

class MatchHistoryTest : public MatchListTest {
protected:
    std::shared_ptr<MatchHistoryData> History(std::string_view owner) {
        return MatchManager::MatchHistories()->GetOrCreate(Id(owner));
    }
    // Reads `history` with the service answering one finished match of its owner.
    void Read(const std::shared_ptr<MatchHistoryData>& history, std::string_view owner) {
        // The counter gives each served match a new name, so a repeated read of one owner doesn't
        // bring back an earlier match id.
        const std::string name = std::string(owner) + "-old" + std::to_string(++reads_);
        test_kit::match_data::ServeHistory(
            service, {{Between(name, owner, "x", MatchState::RECEIVED_RESULT, -TimeSpan::FromHours(5))}});
        // A fatal assertion in a helper returns from the helper only; the calling test carries on
        // after it.
        ASSERT_TRUE(Wait(history->GetItemsAsync(false, false)).first.IsSuccess());
        ASSERT_TRUE(Cached(history));
    }
    // A match of `home` against `away` that finishes now: started, then with its result.
    void Finish(std::string_view name, std::string_view home, std::string_view away) {
        // Started 30 minutes ago and stored as running first, so the second store is what turns
        // the match into a finished one.
        const auto started = Between(name, home, away, MatchState::STARTED, -TimeSpan::FromMinutes(30));
        Store(started);
        Store(Moved(started, MatchState::RECEIVED_RESULT));
    }

private:
    int reads_ = 0;
};

// Both rows send to the same path, so the last recorded body is the one belonging to the row just
// read.
TEST_F(MatchHistoryTest, TheRequestAsksForTheHistoryLengthOfTheOwner) {
    struct Row {
        const char* name;
        std::shared_ptr<MatchHistoryData> history;
        int length;
    };
    const std::vector<Row> rows{
        {"the default", History("plain"), 5},
        {"a length of its own", network::cache::entry::MakeEntry<MatchHistoryData>(Id("short"), 3), 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.history->HistoryLength(), row.length);
        // The served match belongs to neither history. That doesn't matter here, since the checks
        // look at the request and not at the list.
        Read(row.history, "any");
        const auto bodies = Bodies(test_kit::match_data::GET_MATCH_HISTORY_PATH);
        ASSERT_FALSE(bodies.empty());
        const std::string& body = bodies.back();
        EXPECT_NE(body.find("\"usemaxcount\":true"), std::string::npos) << body;
        EXPECT_NE(body.find("\"maxcount\":" + std::to_string(row.length)), std::string::npos) << body;
        EXPECT_NE(body.find(*row.history->GetIdentifier()), std::string::npos) << body;
        // These pass whether the flag is absent or false; what they rule out is a request narrowed
        // by match type or start time.
        EXPECT_EQ(body.find("\"usematchtype\":true"), std::string::npos) << body;
        EXPECT_EQ(body.find("\"useminstarttime\":true"), std::string::npos) << body;
    }
}

TEST_F(MatchHistoryTest, OnlyTheSignedInUsersHistoryClearsOnAFinishOfItsTeamsMatch) {
    callbacks::MyIdentifier::Set(Id("me"));
    const auto mine = History("me");
    const auto other = History("other");
    // Both lists must be filled first, so that a list found cached later has really survived a
    // finish.
    Read(mine, "me");
    Read(other, "other");

    Finish("elsewhere", "x", "y");
    EXPECT_TRUE(Cached(mine)) << "a match of other teams";
    Finish("other-match", "other", "x");
    EXPECT_TRUE(Cached(other)) << "another team's history never clears";
    EXPECT_TRUE(Cached(mine));
    // The user plays away here and at home further down, so both sides of a match are shown to
    // count.
    Finish("mine-away", "x", "me");
    EXPECT_FALSE(Cached(mine));

    // A cleared list must cost exactly one more history call when it is read again.
    const std::size_t before = Calls(test_kit::match_data::GET_MATCH_HISTORY_PATH);
    Read(mine, "me");
    EXPECT_EQ(Calls(test_kit::match_data::GET_MATCH_HISTORY_PATH), before + 1) << "fetched again";
    Finish("mine-home", "me", "x");
    EXPECT_FALSE(Cached(mine)) << "it stays on the list";

    // Another team signs in: the old history stops clearing, the new one starts.
    Read(mine, "me");
    callbacks::MyIdentifier::Clear();
    Finish("signed-out", "me", "x");
    EXPECT_TRUE(Cached(mine)) << "nobody signed in";
    // The switch has to do two things: take the old team's history off the finish list and put the
    // new one's on it.
    callbacks::MyIdentifier::Set(Id("other"));
    Finish("old-team", "me", "x");
    EXPECT_TRUE(Cached(mine));
    Finish("new-team", "other", "x");
    // This list was filled at the start and not read since. It outlived its own team's earlier
    // finish and goes only now that its owner is signed in.
    EXPECT_FALSE(Cached(other));
}

// The history is never read, so it has no list whose loss could be checked. The log line is the
// evidence that the finish arrived.
TEST_F(MatchHistoryTest, AFinishStoredRightAfterTheHistoryIsMadeReachesIt) {
    callbacks::MyIdentifier::Set(Id("me"));
    const auto history = History("me");
    // Emptied after the history is made, so lines logged while making it aren't counted.
    LogCapture::Instance().Clear();
    Finish("at-once", "me", "x");
    // Two records are stored but one line is expected: the running one must not reach the history
    // as a finish.
    EXPECT_EQ(Lines(LogLevel::INFORMATION, "with type MatchHistoryData"), 1u);
}

// ---------------------------------------------------------------------------
// The signed-in user's lists.

TEST_F(MatchListTest, TheMyMembersFollowTheSignedInIdentifier) {
    // Compares addresses, so a match means the very same entry as in the map and not merely one
    // for the same owner.
    const auto mine = [] {
        return std::vector<const void*>{MatchManager::MyUnfinishedMatches().get(),
                                        MatchManager::MyUnfinishedLeagueMatches().get(),
                                        MatchManager::MyOngoingMatches().get(), MatchManager::MyMatchHistory().get()};
    };
    const auto of = [this](std::string_view user) {
        const std::string id = Id(user);
        return std::vector<const void*>{MatchManager::UnfinishedMatches()->GetOrCreate(id).get(),
                                        MatchManager::UnfinishedLeagueMatches()->GetOrCreate(id).get(),
                                        MatchManager::OngoingMatches()->GetOrCreate(id).get(),
                                        MatchManager::MatchHistories()->GetOrCreate(id).get()};
    };
    const std::vector<const void*> none(4, nullptr);
    callbacks::MyIdentifier::Clear();
    EXPECT_EQ(mine(), none);
    callbacks::MyIdentifier::Set(Id("first"));
    EXPECT_EQ(mine(), of("first"));
    // Goes from one user to the next without signing out between, so a result remembered for the
    // first user would show here.
    callbacks::MyIdentifier::Set(Id("second"));
    EXPECT_EQ(mine(), of("second"));
    callbacks::MyIdentifier::Clear();
    EXPECT_EQ(mine(), none);
}

}  // namespace
}  // namespace client_data::match::cache::test
