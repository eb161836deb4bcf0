#include "client_data/challenge/trackers/challenge_data.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <optional>
#include <string>
#include <vector>

#include "client_data/challenge/trackers/challenge_manager.h"
#include "client_data/challenge/trackers/owned_challenge_data.h"
#include "client_data/challenge/trackers/tracker_test_fixture.h"
#include "network/cache/entry/cache_entry.h"
#include "network/core/time/server_time.h"
#include "network/core/requests/request_factory.h"
#include "network/routing/frame/call_path.h"
#include "network/routing/services/challenge_match_maker_routing.h"
#include "network/routing/services/game_account_routing.h"
#include "client_data/user/data/user_manager.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/challenge/trackers/onboarding_challenge_data.h"
#include "network/messages/game_account/onboarding_data.h"
#include "testing/cache/pool_drain.h"
#include "testing/logging/log_capture.h"

namespace client_data::challenge::trackers {
namespace {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::http::Reply;
using ::Message::Services::ChallengeMatchMaker::CupEntryData;
using ::Message::Services::ChallengeMatchMaker::CupMatch;
using ::Message::Services::ChallengeMatchMaker::CupRound;
using ::Message::Services::ChallengeMatchMaker::CupTrackerData;
using TrackerPtr = std::shared_ptr<ChallengeTrackerResponse>;

const std::string TRACKER_PATH =
    network::routing::CallPath<network::routing::ChallengeMatchMakerRouting>("GetChallengeTracker") + "/";
const std::string BY_USER_PATH =
    network::routing::CallPath<network::routing::ChallengeMatchMakerRouting>("GetChallengeTrackersByUser") + "/";
const std::string LEAVE_PATH =
    network::routing::CallPath<network::routing::ChallengeMatchMakerRouting>("LeaveChallengeMatchMaker") + "/";

class ChallengeDataTest : public TrackerTest {
protected:
    void SetUp() override {
        TrackerTest::SetUp();
        ClearDocuments();
    }
    void TearDown() override {
        ChallengeManager::SetMyChallenges(nullptr);
        test_kit::cache::DrainDefaultPool();
        std::vector<std::string> keys;
        for (const auto& entry : ChallengeManager::Challenges()->GetAll()) keys.push_back(entry->Key());
        ChallengeManager::Challenges()->TryRemove(keys);
        TrackerTest::TearDown();
        ClearDocuments();
    }
    static void ClearDocuments() {
        ::Config::ChallengeConfig::Clear();
        ::Config::MatchConfig::Clear();
        ::Config::SimulatorSharedConfig::Clear();
    }

    // The challenge document: blitz "blitz" and cup "cup" (two rounds).
    template <class D = ::Config::ChallengeConfigResponse>
    std::shared_ptr<D> Document(std::shared_ptr<::Config::ChallengeActivationData> blitzActivation = nullptr) const {
        auto document = std::make_shared<D>();
        auto blitz = std::make_shared<::Config::BlitzChallenge>();
        blitz->Identifier = Id("blitz");
        blitz->Rewards = Rewards({100});
        blitz->Activation = std::move(blitzActivation);
        auto cup = std::make_shared<::Config::CupChallenge>();
        cup->Identifier = Id("cup");
        cup->Rounds = 2;
        cup->FirstPrepTimeSeconds = 60;
        cup->RoundPrepTimeSeconds = 30;
        cup->Rewards = Rewards({300, 200, 100, 100});
        document->BlitzChallenges = std::make_shared<std::vector<std::shared_ptr<::Config::BlitzChallenge>>>(1, blitz);
        document->CupChallenges = std::make_shared<std::vector<std::shared_ptr<::Config::CupChallenge>>>(1, cup);
        return document;
    }
    void ServeDocuments(std::shared_ptr<::Config::ChallengeConfigResponse> document = nullptr) {
        config.Answer<::Config::ChallengeConfig>(document ? document : Document());
        auto match = std::make_shared<::Config::MatchConfigResponse>();
        match->MatchTiming = std::make_shared<::Config::MatchTimingValues>();
        config.Answer<::Config::MatchConfig>(match);
        config.Answer<::Config::SimulatorSharedConfig>(std::make_shared<::Config::SimulatorSharedConfigResponse>());
    }

    ChallengeDataBase::ChallengeRecord Record(
        std::shared_ptr<::Config::ChallengeActivationData> blitzActivation = nullptr) const {
        return ChallengeDataBase::ChallengeRecord(std::shared_ptr<const ::Config::ChallengeConfig>(
            Document<::Config::ChallengeConfig>(std::move(blitzActivation))));
    }

    TrackerPtr Stamped(const std::string& id, const std::string& challenge, Type type, State state) const {
        auto tracker = Tracker(Id(id), Id(challenge), type, state);
        tracker->Timestamp = ServerTime::UtcNow();
        tracker->JoinableTime = DateTime::MaxValue();
        tracker->FinishTime = DateTime::MaxValue();
        return tracker;
    }
    static std::shared_ptr<CupMatch> Match(std::optional<std::string> first, std::optional<std::string> second,
                                           std::optional<std::string> winner = std::nullopt) {
        auto match = std::make_shared<CupMatch>();
        match->TeamFirst = std::move(first);
        match->TeamSecond = std::move(second);
        match->WinnerId = std::move(winner);
        return match;
    }
    static std::shared_ptr<CupRound> Round(std::vector<std::shared_ptr<CupMatch>> matches,
                                           std::optional<DateTime> start = std::nullopt) {
        auto round = std::make_shared<CupRound>();
        round->Matches = std::make_shared<std::vector<std::shared_ptr<CupMatch>>>(std::move(matches));
        if (start) {
            round->StartTime = *start;
            for (auto& match : *round->Matches) match->MatchId = "m";
        }
        return round;
    }
    static void Cup(ChallengeTrackerResponse& tracker, const std::vector<std::string>& entrants,
                    std::optional<std::vector<std::shared_ptr<CupRound>>> rounds = std::nullopt) {
        tracker.Cup = std::make_shared<CupTrackerData>();
        tracker.Cup->Entries = std::make_shared<std::vector<std::shared_ptr<CupEntryData>>>();
        for (const auto& id : entrants) {
            auto entry = std::make_shared<CupEntryData>();
            entry->Identifier = id;
            tracker.Cup->Entries->push_back(entry);
        }
        if (rounds) tracker.Cup->Rounds = std::make_shared<std::vector<std::shared_ptr<CupRound>>>(*rounds);
    }
    static void Blitz(ChallengeTrackerResponse& tracker, const std::string& leaderboard,
                      std::vector<std::optional<std::string>> finalists = {}) {
        tracker.Blitz = std::make_shared<::Message::Services::ChallengeMatchMaker::BlitzTrackerData>();
        tracker.Blitz->Leaderboard = leaderboard;
        tracker.Blitz->FinalParticipants = std::make_shared<std::vector<std::optional<std::string>>>(finalists);
    }

    void ServeTracker(const TrackerPtr& tracker) {
        service.Route(TRACKER_PATH + *tracker->Identifier, test_kit::player_data::Answer(std::vector{tracker}));
    }
    std::shared_ptr<ChallengeDataBase> EntryOf(const std::string& id) {
        return ChallengeManager::Challenges()->GetOrCreate(Id(id));
    }
    std::size_t TrackerCalls(const std::string& id) const { return Calls(TRACKER_PATH + Id(id)); }
    TrackerPtr Read(ChallengeDataBase& entry) {
        auto read = entry.GetResponseAsync().Get();
        test_kit::cache::DrainDefaultPool();  // the condition is computed in the background
        return read.second;
    }
    static std::size_t CountContaining(const std::string& part) {
        std::size_t count = 0;
        for (const auto& line : test_kit::logging::LogCapture::Instance().All())
            count += line.find(part) != std::string::npos ? 1 : 0;
        return count;
    }
};

TEST_F(ChallengeDataTest, TheCreatorAlwaysMakesAChallengeData) {
    EXPECT_NE(std::dynamic_pointer_cast<ChallengeData>(ChallengeManager::DataCreator(Id("any"))), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ChallengeData>(EntryOf("other")), nullptr);
}

// How long a stored tracker holds, by state, with the class expiration of
// one minute configured: the refetch happens exactly at `validFor`.
TEST_F(ChallengeDataTest, ValidityFollowsTheState) {
    struct Case {
        const char* name;
        State state;
        Type type;
        std::optional<TimeSpan> joinable;  // from now; absent: the latest time
        std::optional<TimeSpan> finish;
        bool entrant;
        std::optional<TimeSpan> validFor;  // absent: never expires
    };
    const TimeSpan minute = TimeSpan::FromMinutes(1);
    const std::vector<Case> cases{
        {"planned", State::PLANNED, Type::BLITZ, TimeSpan::FromMinutes(5), std::nullopt, false, TimeSpan::FromMinutes(5)},
        {"planned-open", State::PLANNED, Type::BLITZ, std::nullopt, std::nullopt, false, minute},
        {"joinable", State::JOINABLE, Type::CUP, std::nullopt, TimeSpan::FromHours(1), false, TimeSpan::FromHours(1)},
        {"joinable-open", State::JOINABLE, Type::BLITZ, std::nullopt, std::nullopt, false, minute},
        {"entrant", State::JOINABLE, Type::CUP, std::nullopt, TimeSpan::FromHours(1), true, TimeSpan::FromSeconds(10)},
        {"cleanup", State::CLEANUP, Type::BLITZ, std::nullopt, TimeSpan::FromMinutes(30), false, TimeSpan::FromMinutes(30)},
        {"finished", State::FINISHED, Type::BLITZ, std::nullopt, TimeSpan::FromMinutes(2), false, std::nullopt},
        {"unknown", static_cast<State>(7), Type::BLITZ, std::nullopt, TimeSpan::FromMinutes(2), false, std::nullopt},
        {"unstarted-cup", State::CUP_IN_PROGRESS, Type::CUP, std::nullopt, TimeSpan::FromHours(1), false,
         TimeSpan::FromSeconds(10)},
    };
    ServeDocuments();
    // The documents are read before the clock moves, so each condition is computed on the pool.
    ASSERT_TRUE(network::core::requests::RequestFactory::Swizzle::Create(::Config::ChallengeConfig::Request(),
                                                                         ::Config::MatchConfig::Request(),
                                                                         ::Config::SimulatorSharedConfig::Request())
                    .Get()
                    .first.IsSuccess());
    expirations.SetDefault(test_kit::cache::FakeDataExpirationSource::Success({{"ChallengeData", 1.0}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_kit::logging::LogCapture::Instance().Clear();
        auto tracker = Stamped(c.name, "blitz", c.type, c.state);
        if (c.type == Type::CUP) {
            tracker->Challenge->Identifier = Id("cup");
            Cup(*tracker, c.entrant ? std::vector<std::string>{Me()} : std::vector<std::string>{"x"},
                c.state == State::CUP_IN_PROGRESS
                    ? std::optional<std::vector<std::shared_ptr<CupRound>>>(std::vector{Round({Match(Me(), "x")})})
                    : std::nullopt);
        }
        if (c.joinable) tracker->JoinableTime = ServerTime::UtcNow() + *c.joinable;
        if (c.finish) tracker->FinishTime = ServerTime::UtcNow() + *c.finish;
        // Stored as received (the wire's text would round the latest time
        // down to its milliseconds), and served for the refetch.
        ServeTracker(tracker);
        const auto entry = ChallengeManager::Challenges()->AddOrRefreshData(tracker);
        ASSERT_NE(Read(*entry), nullptr);
        const TimeSpan wait = c.validFor ? *c.validFor : TimeSpan::FromDays(30);
        clock.Advance(wait - TimeSpan::FromSeconds(1));
        Read(*entry);
        EXPECT_EQ(TrackerCalls(c.name), 0u);
        clock.Advance(TimeSpan::FromSeconds(2));
        Read(*entry);
        EXPECT_EQ(TrackerCalls(c.name), c.validFor ? 1u : 0u);
        if (!c.validFor) {
            EXPECT_EQ(CountContaining("Challenge " + Id("blitz") + " tracker " + Id(c.name) +
                                      " cache won't expire since challenge has finished"),
                      1u);
        }
    }
}

TEST_F(ChallengeDataTest, ABlitzKeepsItsBoardWhileTheLeaderboardIdStays) {
    ServeDocuments();
    const auto map = ChallengeManager::Challenges();
    auto first = Stamped("b", "blitz", Type::BLITZ, State::PLANNED);
    Blitz(*first, Id("board"));
    const auto entry = map->AddOrRefreshData(first);
    const auto board = entry->LeaderboardData();
    ASSERT_NE(board, nullptr);
    TakeEntriesOffAfterwards(board);
    EXPECT_EQ(board->GetIdentifier(), Id("board"));
    EXPECT_FALSE(board->Active());
    const auto record = Record();
    ASSERT_NE(record.Value1()->BlitzChallenges->at(0)->Rewards, nullptr);
    EXPECT_EQ(board->GetChallengeRewards()(record, Id("blitz")), record.Value1()->BlitzChallenges->at(0)->Rewards);

    clock.Advance(TimeSpan::FromSeconds(1));
    auto second = Stamped("b", "blitz", Type::BLITZ, State::JOINABLE);
    Blitz(*second, Id("board"));
    second->FinishTime = ServerTime::UtcNow() + TimeSpan::FromHours(2);
    map->AddOrRefreshData(second);
    EXPECT_EQ(entry->LeaderboardData(), board);
    EXPECT_TRUE(board->Active());
    EXPECT_EQ(entry->ExpirationTime(), second->FinishTime);
    EXPECT_EQ(board->ExpirationTime(), second->FinishTime);

    // A new run of the blitz: a new board.
    clock.Advance(TimeSpan::FromSeconds(1));
    auto third = Stamped("b", "blitz", Type::BLITZ, State::JOINABLE);
    Blitz(*third, Id("board2"));
    map->AddOrRefreshData(third);
    const auto next = entry->LeaderboardData();
    ASSERT_NE(next, nullptr);
    TakeEntriesOffAfterwards(next);
    EXPECT_NE(next, board);
    EXPECT_EQ(next->GetIdentifier(), Id("board2"));
    EXPECT_EQ(entry->SocialGroupLeaderboardData(), nullptr);
}

TEST_F(ChallengeDataTest, ACupInProgressWithoutTheUserLeavesTheMap) {
    ServeDocuments();
    const auto map = ChallengeManager::Challenges();
    const DateTime start = ServerTime::UtcNow();
    // The creation path: the hook finds nothing to remove, the map then keeps the entry.
    auto other = Stamped("c", "cup", Type::CUP, State::CUP_IN_PROGRESS);
    Cup(*other, {"x", "y"}, std::vector{Round({Match("x", "y")}, start)});
    const auto created = map->AddOrRefreshData(other);
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(map->Contains(Id("c")));
    // A later tracker of the same cup without the user takes it out.
    clock.Advance(TimeSpan::FromSeconds(1));
    auto later = Stamped("c", "cup", Type::CUP, State::CUP_IN_PROGRESS);
    Cup(*later, {"x", "y"}, std::vector{Round({Match("x", "y", "x")}, start)});
    map->AddOrRefreshData(later);
    EXPECT_FALSE(map->Contains(Id("c")));

    // Listing the user keeps it; other states are not touched.
    auto mine = Stamped("m", "cup", Type::CUP, State::CUP_IN_PROGRESS);
    Cup(*mine, {Me(), "y"}, std::vector{Round({Match(Me(), "y")}, start)});
    map->AddOrRefreshData(mine);
    clock.Advance(TimeSpan::FromSeconds(1));
    mine->Timestamp = ServerTime::UtcNow();
    map->AddOrRefreshData(mine);
    EXPECT_TRUE(map->Contains(Id("m")));
    auto joinable = Stamped("j", "cup", Type::CUP, State::JOINABLE);
    Cup(*joinable, {"x"});
    map->AddOrRefreshData(joinable);
    clock.Advance(TimeSpan::FromSeconds(1));
    joinable->Timestamp = ServerTime::UtcNow();
    map->AddOrRefreshData(joinable);
    EXPECT_TRUE(map->Contains(Id("j")));
}

TEST_F(ChallengeDataTest, TheLatestMatchIsInTheLastRoundTheUserPlays) {
    auto tracker = Stamped("c", "cup", Type::CUP, State::CUP_IN_PROGRESS);
    const auto early = Match(Me(), "x", Me());
    const auto late = Match("y", Me());
    Cup(*tracker, {Me(), "x", "y", "z"},
        std::vector{Round({Match("y", "z", "y"), early}), Round({late}), Round({Match(std::nullopt, std::nullopt)})});
    std::int32_t round = -1;
    EXPECT_EQ(ChallengeData::GetMyLatestMatch(Me(), tracker, round), late);
    EXPECT_EQ(round, 1);
    EXPECT_EQ(ChallengeData::GetMyLatestMatch("nobody", tracker, round), nullptr);
    EXPECT_EQ(round, 0);
    EXPECT_EQ(ChallengeData::GetMyLatestMatch(Me(), nullptr, round), nullptr);
}

TEST_F(ChallengeDataTest, FinishedCupDecidesOnTheUsersLatestMatch) {
    auto& log = test_kit::logging::LogCapture::Instance();
    const auto open = Stamped("c", "cup", Type::CUP, State::CUP_IN_PROGRESS);
    Cup(*open, {Me(), "x"}, std::vector{Round({Match(Me(), "x")})});
    const auto won = Stamped("c", "cup", Type::CUP, State::CUP_IN_PROGRESS);
    Cup(*won, {Me(), "x"}, std::vector{Round({Match(Me(), "x", Me())})});
    const auto lost = Stamped("c", "cup", Type::CUP, State::CUP_IN_PROGRESS);
    Cup(*lost, {Me(), "x"}, std::vector{Round({Match(Me(), "x", "x")})});
    std::int32_t round = -1;
    bool hasWon = false;
    EXPECT_TRUE(ChallengeData::FinishedCup(Me(), open, won, round, hasWon));
    EXPECT_TRUE(hasWon);
    EXPECT_EQ(round, 0);
    EXPECT_TRUE(ChallengeData::FinishedCup(Me(), open, lost, round, hasWon));
    EXPECT_FALSE(hasWon);
    EXPECT_FALSE(ChallengeData::FinishedCup(Me(), open, open, round, hasWon));  // no winner yet
    EXPECT_FALSE(ChallengeData::FinishedCup(Me(), won, won, round, hasWon));    // the same match
    EXPECT_FALSE(log.AnyContains("Assuming previous cup, handle as if not updating"));
    EXPECT_FALSE(ChallengeData::FinishedCup(Me(), nullptr, won, round, hasWon));
    EXPECT_FALSE(hasWon);
    EXPECT_TRUE(log.AnyContains("Assuming previous cup, handle as if not updating"));
}

TEST_F(ChallengeDataTest, TheEndTime) {
    auto activation = std::make_shared<::Config::ChallengeActivationData>();
    activation->StartTime = ServerTime::UtcNow() - TimeSpan::FromMinutes(30);
    activation->ActiveDurationMinutes = 60;
    activation->InactiveDurationMinutes = 60;
    activation->Repeating = true;
    ServeDocuments(Document(activation));
    const auto record = Record(activation);

    auto blitz = Stamped("b", "blitz", Type::BLITZ, State::JOINABLE);
    ServeTracker(blitz);
    const auto entry = EntryOf("b");
    // Inside the active part: its end; in the inactive part: the end of the next window.
    EXPECT_EQ(entry->GetEndTime(record).Get(),
              std::make_pair(RequestStatus(RequestStatus::SUCCESS), activation->StartTime + TimeSpan::FromMinutes(60)));
    clock.Advance(TimeSpan::FromMinutes(45));
    EXPECT_EQ(entry->GetEndTime(record).Get(),
              std::make_pair(RequestStatus(RequestStatus::SUCCESS), activation->StartTime + TimeSpan::FromMinutes(180)));

    // The cup has no windows; a cup in progress without a started round has no end.
    auto cup = Stamped("c", "cup", Type::CUP, State::JOINABLE);
    ServeTracker(cup);
    EXPECT_EQ(EntryOf("c")->GetEndTime(record).Get().first.Code(), RequestStatusCode::NotFound);
    auto running = Stamped("r", "cup", Type::CUP, State::CUP_IN_PROGRESS);
    Cup(*running, {Me()}, std::vector{Round({Match(Me(), "x")})});
    ServeTracker(running);
    EXPECT_EQ(EntryOf("r")->GetEndTime(record).Get().first.Code(), RequestStatusCode::NotFound);
    EXPECT_TRUE(entry->HasGivenRewards(record).Get().IsSuccess());
}

TEST_F(ChallengeDataTest, TheDisplayRecordOfTypesAndMissingChallenges) {
    ServeDocuments();
    const ChallengeDataBase::InfoConfigs configs(nullptr, Record().Value1(), nullptr);
    struct Case {
        const char* name;
        Type type;
        const char* challenge;
        RequestStatusCode code;
    };
    for (const Case& c : {Case{"friend", Type::FRIEND, "cup", RequestStatusCode::Fail},
                          Case{"blitz", Type::BLITZ, "missing", RequestStatusCode::HttpBadRequest},
                          Case{"cup", Type::CUP, "missing", RequestStatusCode::HttpBadRequest}}) {
        SCOPED_TRACE(c.name);
        auto tracker = Stamped(c.name, c.challenge, c.type, State::JOINABLE);
        ServeTracker(tracker);
        EXPECT_EQ(EntryOf(c.name)->GetChallengeInfoDataContainerAsync(configs).Get().first.Code(), c.code);
    }
}

// A won round refreshes the inventory (in the background); a lost one and a
// first tracker do not.
TEST_F(ChallengeDataTest, AWonCupRoundRefreshesTheInventory) {
    auto& log = test_kit::logging::LogCapture::Instance();
    const std::string cardsPath = "/api/inventoryitem/getcardbyowner/" + Me();
    service.Route(cardsPath, Reply{.body = R"({"c":[],"v":null})"});
    service.Route("/api/inventoryitem/getpackbyowner/" + Me(), Reply{.body = R"({"c":[],"v":null})"});
    const auto inventory = std::make_shared<inventory::InventoryManager>(Me());
    inventory::InventoryManager::MyInventory(inventory);
    ASSERT_TRUE(inventory->GetCards().Get().first.IsSuccess());  // the list is held from here on
    const auto map = ChallengeManager::Challenges();
    const DateTime start = ServerTime::UtcNow();
    struct Case {
        const char* name;
        bool withOld;
        std::string winner;
        std::size_t reads;
    };
    for (const Case& c : {Case{"first", false, Me(), 0}, Case{"lost", true, "x", 0}, Case{"won", true, Me(), 1}}) {
        SCOPED_TRACE(c.name);
        log.Clear();
        if (c.withOld) {
            auto open = Stamped(c.name, "cup", Type::CUP, State::CUP_IN_PROGRESS);
            Cup(*open, {Me(), "x"}, std::vector{Round({Match(Me(), "x")}, start)});
            map->AddOrRefreshData(open);
            clock.Advance(TimeSpan::FromSeconds(1));
        }
        auto decided = Stamped(c.name, "cup", Type::CUP, State::CUP_IN_PROGRESS);
        Cup(*decided, {Me(), "x"}, std::vector{Round({Match(Me(), "x", c.winner)}, start)});
        map->AddOrRefreshData(decided);
        // A held list answers at once; a refreshed one is read again.
        EXPECT_TRUE(inventory->GetCards().Get().first.IsSuccess());
        EXPECT_EQ(Calls(cardsPath), 1 + c.reads);
        EXPECT_EQ(log.AnyContains("Assuming previous cup, handle as if not updating"), !c.withOld);
    }
    inventory::InventoryManager::MyInventory(nullptr);
}

// ---- the user's list ----

class OwnedChallengesTest : public ChallengeDataTest {
protected:
    std::shared_ptr<OwnedChallengeData> Mine() {
        ServeDocuments();
        service.Route(BY_USER_PATH + Me(), test_kit::player_data::Answer(std::vector<TrackerPtr>{}));
        auto mine = network::cache::entry::MakeEntry<OwnedChallengeData>(Me());
        EXPECT_TRUE(mine->GetAll().Get().first.IsSuccess());
        test_kit::cache::DrainDefaultPool();
        return mine;
    }
    static std::vector<std::string> Owned(OwnedChallengeData& mine) {
        std::vector<std::string> ids;
        auto read = mine.GetItemsAsync(false, false).Get();
        if (read.second) {
            for (const auto& entry : *read.second) ids.push_back(entry->Key());
        }
        return ids;
    }
};

TEST_F(OwnedChallengesTest, OwnershipFollowsTheState) {
    const auto mine = Mine();
    const auto map = ChallengeManager::Challenges();
    struct Case {
        const char* name;
        State state;
        Type type;
        bool listed;  // the user is a cup entrant / a blitz final participant
        bool owned;
    };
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
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        auto tracker = Stamped(c.name, c.type == Type::CUP ? "cup" : "blitz", c.type, c.state);
        if (c.type == Type::CUP) {
            Cup(*tracker, c.listed ? std::vector<std::string>{"x", Me()} : std::vector<std::string>{"x"});
        } else {
            Blitz(*tracker, Id("board"), c.listed ? std::vector<std::optional<std::string>>{"x", Me()}
                                                  : std::vector<std::optional<std::string>>{"x"});
        }
        map->AddOrRefreshData(tracker);
        if (c.owned) expected.push_back(Id(c.name));
    }
    EXPECT_EQ(Owned(*mine), expected);
}

TEST_F(OwnedChallengesTest, LookUps) {
    const auto mine = Mine();
    EXPECT_EQ(mine->GetFirstChallengeTracker(Id("t")).Get().first.Code(), RequestStatusCode::NotFound);
    EXPECT_EQ(mine->GetFirstChallenge(Id("cup")).Get().first.Code(), RequestStatusCode::NotFound);
    EXPECT_EQ(mine->GetFirstActiveChallenge(Id("cup")).Get().first.Code(), RequestStatusCode::NotFound);

    const auto map = ChallengeManager::Challenges();
    auto finished = Stamped("old", "cup", Type::CUP, State::FINISHED);
    Cup(*finished, {Me()});
    auto joinable = Stamped("new", "cup", Type::CUP, State::JOINABLE);
    Cup(*joinable, {Me()});
    map->AddOrRefreshData(finished);
    map->AddOrRefreshData(joinable);
    ASSERT_EQ(Owned(*mine), (std::vector<std::string>{Id("old"), Id("new")}));
    EXPECT_EQ(mine->GetFirstChallengeTracker(Id("new")).Get().second->Key(), Id("new"));
    EXPECT_EQ(mine->GetFirstChallenge(Id("cup")).Get().second->Key(), Id("old"));
    const auto active = mine->GetFirstActiveChallenge(Id("cup")).Get();
    EXPECT_TRUE(active.first.IsSuccess());
    ASSERT_NE(active.second, nullptr);
    EXPECT_EQ(active.second->Key(), Id("new"));
    EXPECT_EQ(mine->GetFirstActiveChallenge(Id("blitz")).Get().first.Code(), RequestStatusCode::NotFound);
}

TEST_F(OwnedChallengesTest, LeavingClearsOnlyTheCupsListingTheUser) {
    const auto mine = Mine();
    const auto map = ChallengeManager::Challenges();
    auto cup = Stamped("cup", "cup", Type::CUP, State::JOINABLE);
    Cup(*cup, {Me()});
    auto other = Stamped("other", "cup", Type::CUP, State::JOINABLE);
    Cup(*other, {"x"});
    auto blitz = Stamped("blitz", "blitz", Type::BLITZ, State::JOINABLE);
    Blitz(*blitz, Id("board"), {Me()});
    const auto cupEntry = map->AddOrRefreshData(cup);
    const auto otherEntry = map->AddOrRefreshData(other);
    const auto blitzEntry = map->AddOrRefreshData(blitz);
    TakeEntriesOffAfterwards(blitzEntry->LeaderboardData());
    ASSERT_EQ(Owned(*mine).size(), 3u);

    service.Route(LEAVE_PATH + Me(), Reply{.status = 500});
    EXPECT_TRUE(mine->LeaveChallenge().Get().IsFail());
    EXPECT_TRUE(Cached(*cupEntry));

    service.Route(LEAVE_PATH + Me(), Reply{.body = R"({"c":[],"v":null})"});
    EXPECT_TRUE(mine->LeaveChallenge().Get().IsSuccess());
    EXPECT_EQ(Calls(LEAVE_PATH + Me()), 2u);
    EXPECT_FALSE(Cached(*cupEntry));
    EXPECT_TRUE(Cached(*otherEntry));
    EXPECT_TRUE(Cached(*blitzEntry));
}

TEST_F(OwnedChallengesTest, ExpiryWithTheLogLines) {
    // No challenge with windows: the list never expires by time.
    const auto mine = Mine();
    test_kit::cache::DrainDefaultPool();
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains("OwnedChallengeData cache expires at 9999-12-31"));
}

TEST_F(OwnedChallengesTest, TheOnboardingEntryEndsTheListWhileItIsShown) {
    using AccountRecord = OnboardingChallengeData::AccountRecord;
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
        user::UserManager::MyUser()->ClearCache();
        service.Route(BY_USER_PATH + Me(), test_kit::player_data::Answer(std::vector<TrackerPtr>{}));
        auto mine = network::cache::entry::MakeEntry<OwnedChallengeData>(Me());
        const auto all = mine->GetAll().Get();
        EXPECT_TRUE(all.first.IsSuccess()) << all.first.ToString();
        ASSERT_NE(all.second, nullptr);
        EXPECT_EQ(all.second->size(), c.listed ? 1u : 0u);
        if (c.listed && !all.second->empty()) {
            EXPECT_NE(std::dynamic_pointer_cast<OnboardingChallengeData>(all.second->back()), nullptr);
            EXPECT_EQ(all.second->back()->Key(), Id("onboarding"));
            EXPECT_FALSE(ChallengeManager::Challenges()->Contains(Id("onboarding")));
        }
        test_kit::cache::DrainDefaultPool();
    }
}

TEST_F(OwnedChallengesTest, AFailedDocumentReadFailsTheFetch) {
    config.Reply<::Config::ChallengeConfig>(Reply{.status = 500});
    service.Route(BY_USER_PATH + Me(), test_kit::player_data::Answer(std::vector<TrackerPtr>{}));
    auto mine = network::cache::entry::MakeEntry<OwnedChallengeData>(Me());
    EXPECT_TRUE(mine->GetAll().Get().first.IsFail());
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains(
        "Couldn't get config when creating onboarding challenge"));
}

TEST_F(OwnedChallengesTest, ACupThatStartsMakesTheListRecomputeItsExpiry) {
    const auto mine = Mine();
    ChallengeManager::SetMyChallenges(mine);
    const auto map = ChallengeManager::Challenges();
    const std::string line = "OwnedChallengeData cache expires at";
    auto cup = Stamped("cup", "cup", Type::CUP, State::JOINABLE);
    Cup(*cup, {Me(), "x"});
    map->AddOrRefreshData(cup);
    test_kit::cache::DrainDefaultPool();
    const std::size_t before = CountContaining(line);
    clock.Advance(TimeSpan::FromSeconds(1));
    auto started = Stamped("cup", "cup", Type::CUP, State::CUP_IN_PROGRESS);
    Cup(*started, {Me(), "x"}, std::vector{Round({Match(Me(), "x")}, ServerTime::UtcNow())});
    map->AddOrRefreshData(started);
    test_kit::cache::DrainDefaultPool();
    const std::size_t afterStart = CountContaining(line);
    EXPECT_GT(afterStart, before);
    // Already in progress: no recompute from the hook.
    clock.Advance(TimeSpan::FromSeconds(1));
    started->Timestamp = ServerTime::UtcNow();
    map->AddOrRefreshData(started);
    test_kit::cache::DrainDefaultPool();
    EXPECT_EQ(CountContaining(line), afterStart);
}

TEST_F(ChallengeDataTest, TheUsersListIsReplacedWhileOthersReadIt) {
    const auto first = network::cache::entry::MakeEntry<OwnedChallengeData>(Id("one"));
    const auto second = network::cache::entry::MakeEntry<OwnedChallengeData>(Id("two"));
    EXPECT_EQ(ChallengeManager::MyChallenges(), nullptr);
    ChallengeManager::SetMyChallenges(first);
    std::atomic<bool> wrong{false};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&wrong, &first, &second] {
            for (int n = 0; n < 2000; ++n) {
                const auto read = ChallengeManager::MyChallenges();
                if (read != first && read != second) wrong = true;
            }
        });
    }
    for (int n = 0; n < 2000; ++n) ChallengeManager::SetMyChallenges(n % 2 ? first : second);
    for (auto& reader : readers) reader.join();
    EXPECT_FALSE(wrong);
}

}  // namespace
}  // namespace client_data::challenge::trackers
