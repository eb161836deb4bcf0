// The user's list of challenges: ownership, look-ups, leaving, expiry and
// the onboarding entry.

#include <gtest/gtest.h>

#include "client_data/challenge/trackers/challenge_data_fixture.h"

namespace client_data::challenge::trackers {
namespace {

// ---- the user's list ----


TEST_F(OwnedChallengesTest, OwnershipFollowsTheState) {
    // The list exists before the trackers are added, so each one has to reach it through the map
    // and the ownership filter rather than through a fetch.
    const auto mine = Mine();
    const auto map = ChallengeManager::Challenges();
    struct Case {
        const char* name;
        State state;
        Type type;
        bool listed;  // the user is a cup entrant / a blitz final participant
        bool owned;
    };
    // Each row varies state, type and listing. The planned cup lists the user and is still
    // refused, while the joinable blitz is owned without listing them. The last row casts a number
    // that has no case in the filter, so it must fall to the default and be refused.
    const std::vector<Case> cases{
        {"planned", State::PLANNED, Type::CUP, true, false},
        {"joinable", State::JOINABLE, Type::BLITZ, false, true},
        {"cleanup", State::CLEANUP, Type::CUP, false, true},
        {"cup-running", State::CUP_IN_PROGRESS, Type::CUP, true, true},
        {"cup-finished", State::FINISHED, Type::CUP, true, true},
        {"cup-finished-other", State::FINISHED, Type::CUP, false, false},
        {"blitz-running", State::CUP_IN_PROGRESS, Type::BLITZ, true, true},
        {"blitz-running-other", State::CUP_IN_PROGRESS, Type::BLITZ, false, false},
        {"blitz-finished", State::FINISHED, Type::BLITZ, true, true},
        {"unknown", static_cast<State>(5), Type::BLITZ, true, false},
    };
    // Filled in the order of the cases, because the final comparison checks order as well as
    // content.
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        auto tracker = Stamped(c.name, c.type == Type::CUP ? "cup" : "blitz", c.type, c.state);
        if (c.type == Type::CUP) {
            // An unlisted case still has an entrant, so the refusal comes from comparing ids and
            // not from an empty list.
            Cup(*tracker, c.listed ? std::vector<std::string>{"x", Me()} : std::vector<std::string>{"x"});
        } else {
            Blitz(*tracker, Id("board"), c.listed ? std::vector<std::optional<std::string>>{"x", Me()}
                                                  : std::vector<std::optional<std::string>>{"x"});
        }
        map->AddOrRefreshData(tracker);
        if (c.owned) expected.push_back(Id(c.name));
    }
    // Six of the ten cases are expected: joinable, cleanup, both cups listing the user that run or
    // have finished, and both such blitzes.
    EXPECT_EQ(Owned(*mine), expected);
}

TEST_F(OwnedChallengesTest, LookUps) {
    const auto mine = Mine();
    // With nothing owned, all three look-ups must report NotFound rather than a success with a
    // null entry.
    EXPECT_EQ(mine->GetFirstChallengeTracker(Id("t")).Get().first.Code(), RequestStatusCode::NotFound);
    EXPECT_EQ(mine->GetFirstChallenge(Id("cup")).Get().first.Code(), RequestStatusCode::NotFound);
    EXPECT_EQ(mine->GetFirstActiveChallenge(Id("cup")).Get().first.Code(), RequestStatusCode::NotFound);

    const auto map = ChallengeManager::Challenges();
    // Both trackers carry the same challenge id and differ in key and state, which is what tells
    // the look-ups apart. The finished one needs the user among its entrants to be owned; the
    // joinable one would be owned anyway.
    auto finished = Stamped("old", "cup", Type::CUP, State::FINISHED);
    Cup(*finished, {Me()});
    auto joinable = Stamped("new", "cup", Type::CUP, State::JOINABLE);
    Cup(*joinable, {Me()});
    map->AddOrRefreshData(finished);
    map->AddOrRefreshData(joinable);
    // Fixes the order that the following look-ups depend on: the finished tracker comes first.
    ASSERT_EQ(Owned(*mine), (std::vector<std::string>{Id("old"), Id("new")}));
    EXPECT_EQ(mine->GetFirstChallengeTracker(Id("new")).Get().second->Key(), Id("new"));
    // Look-up by challenge ignores the state, so the first entry wins although it is finished.
    EXPECT_EQ(mine->GetFirstChallenge(Id("cup")).Get().second->Key(), Id("old"));
    // The same id now has to pass over the finished tracker and reach the second one.
    const auto active = mine->GetFirstActiveChallenge(Id("cup")).Get();
    EXPECT_TRUE(active.first.IsSuccess());
    ASSERT_NE(active.second, nullptr);
    EXPECT_EQ(active.second->Key(), Id("new"));
    // No owned tracker belongs to this challenge, so the walk goes through both entries and ends
    // in NotFound.
    EXPECT_EQ(mine->GetFirstActiveChallenge(Id("blitz")).Get().first.Code(), RequestStatusCode::NotFound);
}

TEST_F(OwnedChallengesTest, LeavingClearsOnlyTheCupsListingTheUser) {
    // All three trackers are joinable, so all are owned whoever they list. That leaves type and
    // entrants as the only differences when the leave decides what to clear.
    const auto mine = Mine();
    const auto map = ChallengeManager::Challenges();
    auto cup = Stamped("cup", "cup", Type::CUP, State::JOINABLE);
    Cup(*cup, {Me()});
    auto other = Stamped("other", "cup", Type::CUP, State::JOINABLE);
    Cup(*other, {"x"});
    auto blitz = Stamped("blitz", "blitz", Type::BLITZ, State::JOINABLE);
    // The user is a final participant here, yet a blitz must survive the leave.
    Blitz(*blitz, Id("board"), {Me()});
    const auto cupEntry = map->AddOrRefreshData(cup);
    const auto otherEntry = map->AddOrRefreshData(other);
    const auto blitzEntry = map->AddOrRefreshData(blitz);
    TakeEntriesOffAfterwards(blitzEntry->LeaderboardData());
    ASSERT_EQ(Owned(*mine).size(), 3u);

    // The refused leave comes first, while the cup is still cached, to show that a failure clears
    // nothing.
    service.Route(LEAVE_PATH + Me(), Reply{.status = 500});
    EXPECT_TRUE(mine->LeaveChallenge().Get().IsFail());
    EXPECT_TRUE(Cached(*cupEntry));

    service.Route(LEAVE_PATH + Me(), Reply{.body = R"({"c":[],"v":null})"});
    EXPECT_TRUE(mine->LeaveChallenge().Get().IsSuccess());
    // One request per call: the failed leave was not repeated on its own.
    EXPECT_EQ(Calls(LEAVE_PATH + Me()), 2u);
    // Of the three, only the cup naming the user loses its response; the cup of another entrant
    // and the blitz keep theirs.
    EXPECT_FALSE(Cached(*cupEntry));
    EXPECT_TRUE(Cached(*otherEntry));
    EXPECT_TRUE(Cached(*blitzEntry));
}

TEST_F(OwnedChallengesTest, ExpiryWithTheLogLines) {
    // No challenge with windows: the list never expires by time.
    const auto mine = Mine();
    // The expiry is worked out on the pool, so the pool has to be idle before the log is examined.
    test_kit::cache::DrainDefaultPool();
    // That date is the maximum DateTime, the starting value that no challenge interval has
    // lowered.
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains("OwnedChallengeData cache expires at 9999-12-31"));
}

TEST_F(OwnedChallengesTest, TheOnboardingEntryEndsTheListWhileItIsShown) {
    using AccountRecord = OnboardingChallengeData::AccountRecord;
    // The onboarding record arrives with the user's account, so each case scripts this route.
    const std::string accountPath =
        network::routing::CallPath<network::routing::GameAccountRouting>("GetGameAccount") + "/" + Me();
    struct Case {
        const char* name;
        bool active;
        bool claimed;
        std::int32_t startedMinutesAgo;  // duration 60, history 30 minutes
        std::uint32_t historyLength;
        bool accountFails;
        bool listed;
    };
    // With 60 minutes of duration and 30 of history, the entry's time ends 90 minutes after the
    // start. The unclaimed case is 1000 minutes old with a history length of 0 and is still
    // listed, as neither limit applies before the claim. Once claimed, 80 minutes passes and 100
    // does not, and a length of 0 refuses even the 80.
    const std::vector<Case> cases{
        {"unclaimed", true, false, 1000, 0, false, true},
        {"claimed-in-history", true, true, 80, 1, false, true},
        {"claimed-history-full", true, true, 80, 0, false, false},
        {"claimed-after-history", true, true, 100, 1, false, false},
        {"inactive", false, false, 10, 1, false, false},
        {"account-fails", true, false, 10, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the document of the previous case, so that this case reads the history length it
        // sets below.
        ClearDocuments();
        auto document = Document();
        document->TrackerHistoryLength = c.historyLength;
        document->OnboardingChallenge = std::make_shared<::Config::OnboardingChallenge>();
        document->OnboardingChallenge->Identifier = Id("onboarding");
        document->OnboardingChallenge->ChallengeDurationMinutes = 60;
        document->OnboardingChallenge->HistoryDurationMinutes = 30;
        ServeDocuments(document);
        auto record = std::make_shared<AccountRecord>();
        record->Active = c.active;
        record->HasStartTime = true;
        // Set back from the server clock, the same clock the history end is compared with.
        record->StartTime = ServerTime::UtcNow() - TimeSpan::FromMinutes(c.startedMinutesAgo);
        record->LeaderboardRewardClaimed = c.claimed;
        auto account = std::make_shared<::Message::Services::GameAccount::GameAccountResponse>();
        account->Identifier = Me();
        account->Timestamp = ServerTime::UtcNow();
        account->Onboarding = std::make_shared<::Message::Services::GameAccount::OnboardingData>();
        account->Onboarding->OnboardingChallenge = record;
        if (c.accountFails)
            service.Route(accountPath, Reply{.status = 500});
        else
            service.Route(accountPath, test_kit::player_data::Answer(std::vector{account}));
        // Without this the account cached by the previous case would answer, and the record built
        // above would not be read.
        user::UserManager::MyUser()->ClearCache();
        // The service owns up to no trackers, so the count compared with the history length is 0
        // in every case and the onboarding entry is the only one that can appear.
        service.Route(BY_USER_PATH + Me(), test_kit::player_data::Answer(std::vector<TrackerPtr>{}));
        // A new entry for each case, so no earlier list can be served from its cache.
        auto mine = network::cache::entry::MakeEntry<OwnedChallengeData>(Me());
        const auto all = mine->GetAll().Get();
        // Holds for the failing account too: that read costs the onboarding entry, not the list.
        EXPECT_TRUE(all.first.IsSuccess()) << all.first.ToString();
        ASSERT_NE(all.second, nullptr);
        EXPECT_EQ(all.second->size(), c.listed ? 1u : 0u);
        // The size check above doesn't stop the test, and back() on an empty list would be
        // undefined.
        if (c.listed && !all.second->empty()) {
            EXPECT_NE(std::dynamic_pointer_cast<OnboardingChallengeData>(all.second->back()), nullptr);
            EXPECT_EQ(all.second->back()->Key(), Id("onboarding"));
            // The entry is reachable through the list alone; the shared map must not learn of it.
            EXPECT_FALSE(ChallengeManager::Challenges()->Contains(Id("onboarding")));
        }
        // Lets work started by this case finish before the next one swaps documents and routes.
        test_kit::cache::DrainDefaultPool();
    }
}

TEST_F(OwnedChallengesTest, AFailedDocumentReadFailsTheFetch) {
    // Only the document fails; the tracker route below answers normally, so the failed result can
    // come from nothing but the onboarding step.
    config.Reply<::Config::ChallengeConfig>(Reply{.status = 500});
    service.Route(BY_USER_PATH + Me(), test_kit::player_data::Answer(std::vector<TrackerPtr>{}));
    auto mine = network::cache::entry::MakeEntry<OwnedChallengeData>(Me());
    EXPECT_TRUE(mine->GetAll().Get().first.IsFail());
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains(
        "Couldn't get config when creating onboarding challenge"));
}

TEST_F(OwnedChallengesTest, ACupThatStartsMakesTheListRecomputeItsExpiry) {
    const auto mine = Mine();
    // Registers this list as the user's own, which the test does before any tracker changes state.
    ChallengeManager::SetMyChallenges(mine);
    const auto map = ChallengeManager::Challenges();
    const std::string line = "OwnedChallengeData cache expires at";
    // First stored as joinable, so that the later update is a real change of state for the same
    // tracker id.
    auto cup = Stamped("cup", "cup", Type::CUP, State::JOINABLE);
    Cup(*cup, {Me(), "x"});
    map->AddOrRefreshData(cup);
    test_kit::cache::DrainDefaultPool();
    // Taken after the pool is idle, so the computations caused by adding the joinable cup are
    // already counted.
    const std::size_t before = CountContaining(line);
    clock.Advance(TimeSpan::FromSeconds(1));
    auto started = Stamped("cup", "cup", Type::CUP, State::CUP_IN_PROGRESS);
    // The running cup has a round with a match of the user that starts now.
    Cup(*started, {Me(), "x"}, std::vector{Round({Match(Me(), "x")}, ServerTime::UtcNow())});
    map->AddOrRefreshData(started);
    test_kit::cache::DrainDefaultPool();
    const std::size_t afterStart = CountContaining(line);
    // Asks for more lines rather than an exact number, since the count of recomputations is not
    // the point here.
    EXPECT_GT(afterStart, before);
    // Already in progress: no recompute from the hook.
    clock.Advance(TimeSpan::FromSeconds(1));
    // Only the timestamp moves on; the state stays the same, so this refresh must add no further
    // line.
    started->Timestamp = ServerTime::UtcNow();
    map->AddOrRefreshData(started);
    test_kit::cache::DrainDefaultPool();
    EXPECT_EQ(CountContaining(line), afterStart);
}

// An active challenge the user holds no joinable tracker of makes the list
// stale at once; holding one, the list lasts until the earliest end of a
// current activation period.
TEST_F(OwnedChallengesTest, ExpiryByTheActivationPeriods) {
    auto& log = test_kit::logging::LogCapture::Instance();
    // Read once, so every offset below is measured from the same instant.
    const DateTime now = ServerTime::UtcNow();
    // The blitz is active, 30 minutes into its period of two hours.
    auto blitzWindows = std::make_shared<::Config::ChallengeActivationData>();
    // 60 active and 60 inactive minutes make a period of 120; 30 of them have passed, so 90
    // remain.
    blitzWindows->StartTime = now - TimeSpan::FromMinutes(30);
    blitzWindows->ActiveDurationMinutes = 60;
    blitzWindows->InactiveDurationMinutes = 60;
    blitzWindows->Repeating = true;
    // The cup is inactive, 20 minutes into its fourth hourly period.
    auto cupWindows = std::make_shared<::Config::ChallengeActivationData>();
    // A period lasts 10 + 50 = 60 minutes. 200 minutes are three full periods and 20 more, which
    // is past the active 10 and leaves 40 until the next start.
    cupWindows->StartTime = now - TimeSpan::FromMinutes(200);
    cupWindows->ActiveDurationMinutes = 10;
    cupWindows->InactiveDurationMinutes = 50;
    cupWindows->Repeating = true;
    auto document = Document(blitzWindows);
    document->CupChallenges->at(0)->Activation = cupWindows;
    ServeDocuments(document);
    // Names the blitz alone, as the inactive cup calls for no joinable tracker.
    const std::string warning = "OwnedChallengeData cache invalid because I own no joinable tracker for challenge " + Id("blitz");

    // Nothing owned: stale at once, each read fetches again.
    service.Route(BY_USER_PATH + Me(), test_kit::player_data::Answer(std::vector<TrackerPtr>{}));
    const auto none = network::cache::entry::MakeEntry<OwnedChallengeData>(Me());
    // The call count must rise with every read, which shows that the stored list is stale each
    // time.
    for (std::size_t read = 1; read <= 3; ++read) {
        ASSERT_TRUE(none->GetAll().Get().first.IsSuccess());
        test_kit::cache::DrainDefaultPool();
        EXPECT_EQ(Calls(BY_USER_PATH + Me()), read);
    }
    // One warning per fetch, and no expiry line beside it, because the two outcomes exclude each
    // other.
    EXPECT_EQ(CountContaining(warning), 3u);
    EXPECT_FALSE(log.AnyContains("OwnedChallengeData cache expires at"));

    // A joinable tracker of the blitz: until the end of the cup's period, 40 minutes on.
    log.Clear();
    auto joinable = Stamped("joinable", "blitz", Type::BLITZ, State::JOINABLE);
    // Well beyond the 40 minutes the test moves through, so the tracker doesn't reach its end
    // meanwhile.
    joinable->FinishTime = now + TimeSpan::FromHours(2);
    Blitz(*joinable, Id("board"));
    service.Route(BY_USER_PATH + Me(), test_kit::player_data::Answer(std::vector<TrackerPtr>{joinable}));
    none->ClearCache();
    // Later counts are taken relative to this, independent of the fetches made above.
    const std::size_t before = Calls(BY_USER_PATH + Me());
    ASSERT_TRUE(none->GetAll().Get().first.IsSuccess());
    TakeEntriesOffAfterwards(ChallengeManager::Challenges()->GetOrCreate(Id("joinable"))->LeaderboardData());
    test_kit::cache::DrainDefaultPool();
    EXPECT_FALSE(log.AnyContains(warning));
    // The smaller of 90 and 40 minutes wins, although the 40 belong to the inactive cup.
    EXPECT_TRUE(log.AnyContains("OwnedChallengeData cache expires at " +
                                platform::time::FormatRoundTrip(now + TimeSpan::FromMinutes(40))));
    // One second short of the expiry the list is still served from the cache, so the count stays
    // at one new fetch.
    clock.Advance(TimeSpan::FromMinutes(40) - TimeSpan::FromSeconds(1));
    ASSERT_TRUE(none->GetAll().Get().first.IsSuccess());
    EXPECT_EQ(Calls(BY_USER_PATH + Me()), before + 1);
    // Two seconds more put the clock at 40 minutes and 1 second, just past the expiry, and the
    // next read fetches.
    clock.Advance(TimeSpan::FromSeconds(2));
    ASSERT_TRUE(none->GetAll().Get().first.IsSuccess());
    EXPECT_EQ(Calls(BY_USER_PATH + Me()), before + 2);
}

// A check that cannot read its tracker ends the walk with that status, even
// with a matching entry further on.
TEST_F(OwnedChallengesTest, AFailingCheckEndsTheLookUp) {
    ServeDocuments();
    auto failing = std::make_shared<TrackerScript>();
    failing->tracker = Tracker(Id("failing"), Id("cup"), Type::CUP, State::JOINABLE);
    // Used up one per fetch: the first read succeeds and the next one fails. As the entry is never
    // valid, the look-up can't fall back on the stored tracker.
    failing->statuses = {RequestStatus::SUCCESS, RequestStatus(RequestStatusCode::HttpServiceUnavailable)};
    failing->neverValid = true;
    auto matching = std::make_shared<TrackerScript>();
    matching->tracker = Tracker(Id("matching"), Id("cup"), Type::CUP, State::JOINABLE);
    // The failing tracker stands first, so a walk that carried on would find the matching one.
    auto list = std::make_shared<OwnedChallengeData::EntryList>(
        OwnedChallengeData::EntryList{Scripted(failing, "failing"), Scripted(matching, "matching")});
    const auto mine = network::cache::entry::MakeEntry<OwnedChallengeData>(Me());
    // Puts the list straight into the cache, so both scripted entries are used without a reply
    // from the tracker route.
    ASSERT_TRUE(mine->TrySetCache(OwnedChallengeData::OwnerResponse::CreateFromList(list, Me())));
    test_kit::cache::DrainDefaultPool();
    const auto found = mine->GetFirstChallenge(Id("cup")).Get();
    EXPECT_EQ(found.first.Code(), RequestStatusCode::HttpServiceUnavailable);
    EXPECT_EQ(found.second, nullptr);
    // Readable again: the first entry matches.
    failing->statuses = {RequestStatus::SUCCESS};
    const auto again = mine->GetFirstActiveChallenge(Id("cup")).Get();
    EXPECT_TRUE(again.first.IsSuccess());
    ASSERT_NE(again.second, nullptr);
    EXPECT_EQ(again.second->Key(), Id("failing"));
}

}  // namespace
}  // namespace client_data::challenge::trackers
