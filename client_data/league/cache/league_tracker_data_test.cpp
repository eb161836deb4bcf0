// The user's league tracker against the loopback league match-maker and team
// services: the fetch, round and season, the round-based expiry, the ladder,
// the current league of a team and running an operation on it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/league/cache/league_cache_fixture.h"
#include "network/cache/entry/cache_entry.h"
#include "network/core/status/request_status_code.h"
#include "testing/logging/log_capture.h"

namespace client_data::league::test {
namespace {

using test_kit::league::GroupEntry;
using test_kit::league::LeagueTracker;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::Contains;
using ::testing::ElementsAre;

class LeagueTrackerDataTest : public LeagueCacheTest {
protected:
    // Each name gives an entry under its own id, which lets a test start again with nothing
    // stored.
    std::shared_ptr<LeagueTrackerCurrentData> Tracker(const std::string& name = "me") {
        return MakeEntry<LeagueTrackerCurrentData>(Id(name));
    }
    // Reads `tracker` once; how often the tracker was fetched so far.
    std::size_t Reads(const std::shared_ptr<LeagueTrackerCurrentData>& tracker) {
        // The read goes through the cache, so the count returned below rises only when the stored
        // tracker no longer holds.
        EXPECT_TRUE(tracker->GetRound().Get().first.IsSuccess());
        return Calls(TRACKER_PATH);
    }
};

TEST_F(LeagueTrackerDataTest, TheTrackerIsFetchedWithoutAnIdAndItsSeasonSaturates) {
    // The season lies above 2,147,483,647 but still fits an unsigned 32-bit field, so it arrives
    // whole and is cut only by GetSeason.
    ServeTracker(LeagueTracker("t", 3'000'000'000u, 3, false));
    const auto tracker = Tracker();
    const auto [roundStatus, round] = tracker->GetRound().Get();
    EXPECT_TRUE(roundStatus.IsSuccess());
    EXPECT_EQ(round, 3);
    EXPECT_EQ(tracker->GetSeason().Get().second, std::numeric_limits<std::int32_t>::max());
    const auto requests = service.Requests();
    // Round and season were both read, yet there is one request: the second read is answered from
    // the stored tracker.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, TRACKER_PATH);

    service.Route(TRACKER_PATH, Reply{.status = 503});
    // A second entry is needed, because the first still holds its tracker and would not meet the
    // 503.
    const auto failing = Tracker("failing");
    const auto [failedRound, noRound] = failing->GetRound().Get();
    EXPECT_EQ(failedRound.Code(), UNAVAILABLE);
    EXPECT_EQ(noRound, 0);
    const auto [failedSeason, noSeason] = failing->GetSeason().Get();
    EXPECT_EQ(failedSeason.Code(), UNAVAILABLE);
    EXPECT_EQ(noSeason, 0);
}

// Each case serves one tracker and one expiry setting, then checks how long repeated reads go
// without a new fetch.
TEST_F(LeagueTrackerDataTest, ATrackerAtTheConfiguredRoundHoldsExactlyToTheRoundsEnd) {
    struct Case {
        const char* name;
        std::uint32_t season;
        std::int32_t round;
        bool finished;
        std::optional<double> configuredMinutes;
        bool failDocument;
        std::optional<TimeSpan> holds;  // none: for good
    };
    // The calendar stands at season 1, round 2. The rows with a configured 5 minutes tell the
    // rules apart: the matching round holds 30 minutes and the finished season for good, both
    // ignoring the 5, while a round behind obeys it.
    const std::vector<Case> cases{
        {"the configured round: its end on the server clock", 1, 2, false, 5.0, false, TimeSpan::FromMinutes(30)},
        {"a finished season: for good", 1, 2, true, 5.0, false, std::nullopt},
        {"a round behind: no condition", 1, 1, false, std::nullopt, false, std::nullopt},
        {"a round behind: the configured expiry", 1, 1, false, 5.0, false, TimeSpan::FromMinutes(5)},
        {"another season: the configured expiry", 2, 2, false, 7.0, false, TimeSpan::FromMinutes(7)},
        {"a failed league document: 10 seconds", 1, 2, false, std::nullopt, true, TimeSpan::FromSeconds(10)},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Season 1 began 150 minutes ago: round 2 ends in 30 minutes.
        documents.league->Seasons->StartTime = ServerNow(TimeSpan::FromMinutes(-150));
        // With failDocument the league document can't be read, which must give the 10 seconds
        // although season and round would match.
        ServeExpiry("LeagueTrackerCurrentData", c.configuredMinutes, c.failDocument);
        ServeTracker(LeagueTracker("t", c.season, c.round, c.finished));
        // The running number gives each case its own id and so an entry without a tracker from the
        // case before.
        const auto tracker = Tracker("me" + std::to_string(n++));
        // The call count runs on over the cases, so each one measures from its own starting value.
        const std::size_t before = Calls(TRACKER_PATH);
        // A fatal failure inside the helper only leaves the helper; the macro turns it into the
        // end of this test.
        ASSERT_NO_FATAL_FAILURE(ExpectHolds([&] { return Reads(tracker); }, before, c.holds));
    }
}

TEST_F(LeagueTrackerDataTest, TheLadderIsTheGroupLeaguesThenTheConfiguredVoidLeaguesThenTheQualificationLeague) {
    // The numbers are demotion, then promotion: V1 demotes 1 and promotes 2, as the checks below
    // read them back.
    documents.AddVoidLeague("V1", 1, 2).AddVoidLeague("V2", 3, 4).SetOnboardingLeague("Q");
    ServeLeagueDocument();
    ServeTracker(LeagueTracker("t", 4, 1, false, {GroupEntry("G1", 2, 1), GroupEntry("G2", 3, 4)}));
    const auto tracker = Tracker();
    // Writes each ladder entry as kind, league id and demotion amount, so one comparison covers
    // order, type and values. An entry of another type shows as "?".
    const auto describe = [](const LeagueTrackerData::Trackers& ladder) {
        std::vector<std::string> texts;
        for (const auto& league : *ladder) {
            const char* kind = std::dynamic_pointer_cast<LMM::GroupLeagueTrackerValues>(league)          ? "group"
                               : std::dynamic_pointer_cast<LMM::VoidLeagueTrackerValues>(league)         ? "void"
                               : std::dynamic_pointer_cast<LMM::QualificationLeagueTrackerValues>(league) ? "qualification"
                                                                                                         : "?";
            texts.push_back(std::string(kind) + " " + league->LeagueIdentifier.value_or("") + " " +
                            std::to_string(league->DemotionAmount));
        }
        return texts;
    };
    // Without onboarding the ladder ends at the void leagues, though the document names Q as the
    // onboarding league.
    const auto [status, ladder] = tracker->GetDescendingLeagues(LeagueDocument(), false).Get();
    ASSERT_TRUE(status.IsSuccess());
    EXPECT_THAT(describe(ladder), ElementsAre("group G1 2", "group G2 3", "void V1 1", "void V2 3"));
    const auto [withStatus, withOnboarding] = tracker->GetDescendingLeagues(LeagueDocument(), true).Get();
    ASSERT_TRUE(withStatus.IsSuccess());
    EXPECT_THAT(describe(withOnboarding),
                ElementsAre("group G1 2", "group G2 3", "void V1 1", "void V2 3", "qualification Q 0"));
    // Index 2 is V1, the first entry after the two group leagues.
    const auto promoted = std::dynamic_pointer_cast<LMM::VoidLeagueTrackerValues>((*ladder)[2]);
    EXPECT_EQ(promoted->PromotionAmount, 2u);
    const auto [groupStatus, groups] = tracker->GetGroupedLeaguesAsync().Get();
    // Fatal, because the next line dereferences the list.
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->size(), 2u);

    service.Route(TRACKER_PATH, Reply{.status = 503});
    // Only an entry with no stored tracker reaches the failing route; both list reads must then
    // give null rather than an empty list.
    const auto failing = Tracker("failing");
    const auto [failed, none] = failing->GetDescendingLeagues(LeagueDocument(), true).Get();
    EXPECT_EQ(failed.Code(), UNAVAILABLE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(failing->GetGroupedLeaguesAsync().Get().second, nullptr);
}

// ---------------------------------------------------------------------------
// The current league of a team.

class CurrentLeagueTest : public LeagueTrackerDataTest {
protected:
    // The base set-up runs first. The tracker stands at season 4 with G1 as its single group
    // league, so any other league id resolves to a void league, apart from Q, which is onboarding.
    void SetUp() override {
        LeagueTrackerDataTest::SetUp();
        documents.SetOnboardingLeague("Q");
        ServeLeagueDocument();
        ServeTracker(LeagueTracker("t", 4, 1, false, {GroupEntry("G1", 2, 1)}));
        callbacks::MyIdentifier::Set(Id("me"));
    }
    // Serves team `name` with its league data (and as a bot with `bot`).
    void ServeTeam(const std::string& name, std::optional<std::string> currentId, std::int32_t currentGroup,
                   std::uint32_t currentSeason, std::optional<std::string> previousId = std::nullopt,
                   std::int32_t previousGroup = 0, bool bot = false) {
        auto team = test_kit::player_data::Team(Id(name), name);
        // The league data is always present here, so these tests don't cover a team record without
        // it.
        team->League = std::make_shared<Team::TeamLeagueData>();
        team->League->CurrentId = std::move(currentId);
        team->League->CurrentGroup = currentGroup;
        team->League->CurrentSeason = currentSeason;
        team->League->PreviousId = std::move(previousId);
        team->League->PreviousGroup = previousGroup;
        // The mere presence of bot data marks the team as a bot; its content is left at the
        // defaults.
        if (bot) team->Bot = std::make_shared<Team::BotTeamData>();
        ServeTeams({team});
    }
    // "group <id> <group> <season>", "void <owner> <season>", or the status code.
    std::string Resolve(const std::shared_ptr<LeagueTrackerCurrentData>& tracker, std::optional<std::string> owner) {
        const auto [status, league] = tracker->GetTrackedLeague(LeagueDocument(), std::move(owner)).Get();
        // A failure must come without a league. If one is returned all the same, the text matches
        // no expected code and the test shows it.
        if (status.IsFail()) return league ? "league with a failure" : std::to_string(static_cast<int>(status.Code()));
        // The concrete type tells which map the league came from, and its key shows the id, group
        // and season chosen.
        if (const auto group = std::dynamic_pointer_cast<TrackedGroupLeagueData>(league)) {
            return "group " + group->Key().leagueId.value_or("null") + " " + std::to_string(group->Key().group) + " " +
                   std::to_string(group->Key().season);
        }
        if (const auto owned = std::dynamic_pointer_cast<TrackedVoidLeagueData>(league)) {
            return "void " + owned->Key().owner.value_or("null") + " " + std::to_string(owned->Key().season);
        }
        return "?";
    }
};

TEST_F(CurrentLeagueTest, ATeamResolvesToTheGroupOrVoidLeagueOfTheTrackersSeason) {
    // Teams ahead of the tracker at season 5 use their previous league: G1 is in the snapshot and
    // gives a group league, while V1 in the next line isn't and gives a void one.
    ServeTeam("newer", "G9", 3, 5, "G1", 2);
    ServeTeam("newer-void", "G1", 3, 5, "V1", 2);
    // Has the listed id G1 but last played season 3, so it must get a void league for season 4.
    ServeTeam("older", "G1", 1, 3);
    ServeTeam("void", "V1", 0, 4);
    ServeTeam("group", "G1", 1, 4);
    ServeTeam("onboarding", "Q", 0, 4);
    // The bot's own data would resolve to group G1; the expected void league can come only from
    // the user's team, served next.
    ServeTeam("bot", "G1", 1, 4, std::nullopt, 0, true);
    ServeTeam("me", "V1", 0, 4);
    struct Case {
        const char* team;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"newer", "group G1 2 4"},
        {"newer-void", "void " + Id("newer-void") + " 4"},
        {"older", "void " + Id("older") + " 4"},
        {"void", "void " + Id("void") + " 4"},
        {"group", "group G1 1 4"},
        {"onboarding", "708"},
        {"bot", "void " + Id("me") + " 4"},
    };
    // One tracker serves all cases, which is why a single tracker fetch is expected at the end.
    const auto tracker = Tracker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.team);
        EXPECT_EQ(Resolve(tracker, Id(c.team)), c.expected);
    }
    // Contains compares whole messages, so this text has to change together with the log call,
    // character for character.
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::INFORMATION),
                Contains("Team " + Id("newer") + " has newer season 5 (currently tracked is 4, assuming new season is creating"));
    EXPECT_EQ(Calls(GROUP_LEAGUE_PATH) + Calls(VOID_LEAGUE_PATH), 0u) << "no league record is fetched";
    EXPECT_EQ(Calls(TRACKER_PATH), 1u);

    // Resolving twice must give the same object, not just an equal one, so that all users of a
    // league share its state.
    const auto first = tracker->GetTrackedLeague(LeagueDocument(), Id("group")).Get().second;
    const auto second = tracker->GetTrackedLeague(LeagueDocument(), Id("group")).Get().second;
    EXPECT_EQ(first, second) << "one map entry";
    // The key is built by hand from league, group and tracker season, which pins the key as well
    // as the map.
    EXPECT_EQ(first, TrackedGroupLeagueData::Map()->GetOrCreate(GroupLeagueKey("G1", 1, 4)));
}

TEST_F(CurrentLeagueTest, FailuresOfTheOwnerTrackerTeamOrLeagueDataAreTheAnswer) {
    const auto tracker = Tracker();
    // 800 is the number behind the general FAIL status.
    EXPECT_EQ(Resolve(tracker, std::nullopt), "800");
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::ERROR), Contains("Can't GetTrackedLeague for null owner"));
    // Must stay ahead of the other steps: it shows that the null owner is refused before even the
    // tracker is fetched.
    EXPECT_EQ(service.RequestCount(), 0u);

    // The tracker itself is served normally here, so the 503 can come only from the team.
    service.Route(test_kit::player_data::GetTeamPath({Id("unknown")}), Reply{.status = 503});
    EXPECT_EQ(Resolve(tracker, Id("unknown")), "503") << "the team read";

    // A bot resolves through the user's team, whose read fails here.
    ServeTeam("bot", "G1", 1, 4, std::nullopt, 0, true);
    service.Route(test_kit::player_data::GetTeamPath({Id("me")}), Reply{.status = 503});
    EXPECT_EQ(Resolve(tracker, Id("bot")), "503") << "the league-data read";
    // With the identity cleared, the bot has no team to redirect to and the answer changes from
    // 503 to 401.
    callbacks::MyIdentifier::Clear();
    EXPECT_EQ(Resolve(tracker, Id("bot")), "401") << "a bot with nobody signed in";

    service.Route(TRACKER_PATH, Reply{.status = 503});
    // A new entry is used because the earlier tracker is already stored. The identity is still
    // cleared, so 503 instead of 401 also shows that the tracker is read before the bot rule
    // applies.
    EXPECT_EQ(Resolve(Tracker("failing"), Id("bot")), "503") << "the tracker read";
}

TEST_F(CurrentLeagueTest, UseTrackedLeaguePassesTheOperationsAnswerOnOrTheDefaultWithoutCallingIt) {
    ServeTeam("group", "G1", 1, 4);
    ServeTeam("onboarding", "Q", 0, 4);
    const auto tracker = Tracker();
    int calls = 0;
    // Counts its calls and answers NoChange, a status other than plain SUCCESS, so the test can
    // tell a status passed on from one made up on the way.
    const std::function<ITrackedLeagueData::Read<std::string>(LeagueTrackerCurrentData::League)> operation =
        [&calls](LeagueTrackerCurrentData::League league) {
            ++calls;
            return Task<std::pair<RequestStatus, std::string>>::FromResult(
                {RequestStatus(RequestStatusCode::NoChange), "season " + std::to_string(league->GetSeason())});
        };
    // Get waits for the answer, so the operation has finished with the captured counter before it
    // is checked.
    const auto [status, answer] = tracker->UseTrackedLeague<std::string>(LeagueDocument(), Id("group"), operation).Get();
    EXPECT_EQ(status.Code(), RequestStatusCode::NoChange);
    EXPECT_EQ(answer, "season 4");
    EXPECT_EQ(calls, 1);

    // Onboarding counts as a failed resolution: its code is passed on with a default-constructed
    // string, and the counter must stay at 1 from the call before.
    const auto [onboarding, none] = tracker->UseTrackedLeague<std::string>(LeagueDocument(), Id("onboarding"), operation).Get();
    EXPECT_EQ(onboarding.Code(), RequestStatusCode::IsOnboarding);
    EXPECT_EQ(none, "");
    EXPECT_EQ(calls, 1) << "never called";
}

}  // namespace
}  // namespace client_data::league::test
