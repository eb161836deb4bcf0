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
#include "network/message_rules/challenge_match_maker/cup_extensions.h"
#include "network/core/requests/request_factory.h"
#include "network/routing/frame/call_path.h"
#include "network/routing/services/challenge_match_maker_routing.h"
#include "network/routing/services/game_account_routing.h"
#include "client_data/user/data/user_manager.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/challenge/trackers/onboarding_challenge_data.h"
#include "network/messages/game_account/onboarding_data.h"
#include "client_data/match/cache/match_manager.h"
#include "network/messages/team/team_response.h"
#include "platform/errors/errors.h"
#include "platform/time/round_trip_text.h"
#include "testing/cache/pool_drain.h"
#include "testing/match_data/match_makers.h"
#include "testing/match_data/match_service.h"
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

    // The challenge document: blitz "blitz", cup "cup" (two rounds) and cup
    // "cup8" (three rounds).
    template <class D = ::Config::ChallengeConfigResponse>
    std::shared_ptr<D> Document(std::shared_ptr<::Config::ChallengeActivationData> blitzActivation = nullptr) const {
        auto document = std::make_shared<D>();
        auto blitz = std::make_shared<::Config::BlitzChallenge>();
        blitz->Identifier = Id("blitz");
        blitz->Rewards = Rewards({100});
        blitz->Activation = std::move(blitzActivation);
        document->BlitzChallenges = std::make_shared<std::vector<std::shared_ptr<::Config::BlitzChallenge>>>(1, blitz);
        document->CupChallenges = std::make_shared<std::vector<std::shared_ptr<::Config::CupChallenge>>>();
        for (const auto& [name, rounds] : {std::pair<const char*, std::int32_t>{"cup", 2}, {"cup8", 3}}) {
            auto cup = std::make_shared<::Config::CupChallenge>();
            cup->Identifier = Id(name);
            cup->Rounds = rounds;
            cup->FirstPrepTimeSeconds = 150;
            cup->RoundPrepTimeSeconds = 30;
            cup->ParticipationCostCoins = 25;
            cup->Rewards = Rewards({300, 200, 100, 100});
            document->CupChallenges->push_back(cup);
        }
        return document;
    }
    void ServeDocuments(std::shared_ptr<::Config::ChallengeConfigResponse> document = nullptr) {
        config.Answer<::Config::ChallengeConfig>(document ? document : Document());
        config.Answer<::Config::MatchConfig>(matchDocument);
        config.Answer<::Config::SimulatorSharedConfig>(simulatorDocument);
    }
    // The end of cup round `round` of the cup of that id, by the served documents.
    DateTime RoundEnd(const std::shared_ptr<CupRound>& round, const std::string& cup = "cup") const {
        const auto document = Document<::Config::ChallengeConfig>();
        const auto challenge = ::Config::ChallengeExtensions::CupById(document->CupChallenges, Id(cup));
        const auto read = network::core::requests::RequestFactory::Swizzle::Create(
                              ::Config::SimulatorSharedConfig::Request(), ::Config::MatchConfig::Request())
                              .Get();
        EXPECT_TRUE(read.first.IsSuccess());
        return ::Message::Services::ChallengeMatchMaker::CupRoundExtensions::EndTime(round, read.second, challenge);
    }

    const std::shared_ptr<::Config::MatchConfigResponse> matchDocument = [] {
        auto match = std::make_shared<::Config::MatchConfigResponse>();
        match->MatchTiming = std::make_shared<::Config::MatchTimingValues>();
        return match;
    }();
    const std::shared_ptr<::Config::SimulatorSharedConfigResponse> simulatorDocument =
        std::make_shared<::Config::SimulatorSharedConfigResponse>();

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
    enum CupRounds { NO_CUP, UNSTARTED, STARTED, UNCONFIGURED };
    struct Case {
        const char* name;
        State state;
        Type type;
        std::optional<TimeSpan> joinable;  // from now; absent: the latest time
        std::optional<TimeSpan> finish;
        bool entrant;
        std::optional<TimeSpan> validFor;  // absent: never expires
        CupRounds cup = NO_CUP;
    };
    const TimeSpan minute = TimeSpan::FromMinutes(1);
    const TimeSpan tenSeconds = TimeSpan::FromSeconds(10);
    ServeDocuments();
    // A round that starts now ends one round length later (over the minute).
    const auto now = ServerTime::UtcNow();
    const TimeSpan roundLength = RoundEnd(Round({Match(Me(), "x")}, now)) - now;
    ASSERT_GT(roundLength, minute);
    const std::vector<Case> cases{
        {"planned", State::PLANNED, Type::BLITZ, TimeSpan::FromMinutes(5), std::nullopt, false, TimeSpan::FromMinutes(5)},
        {"planned-open", State::PLANNED, Type::BLITZ, std::nullopt, std::nullopt, false, minute},
        {"joinable", State::JOINABLE, Type::CUP, std::nullopt, TimeSpan::FromHours(1), false, TimeSpan::FromHours(1)},
        {"joinable-open", State::JOINABLE, Type::BLITZ, std::nullopt, std::nullopt, false, minute},
        {"entrant", State::JOINABLE, Type::CUP, std::nullopt, TimeSpan::FromHours(1), true, tenSeconds},
        {"cleanup", State::CLEANUP, Type::BLITZ, std::nullopt, TimeSpan::FromMinutes(30), false, TimeSpan::FromMinutes(30)},
        {"cleanup-open", State::CLEANUP, Type::BLITZ, std::nullopt, std::nullopt, false, minute},
        {"finished", State::FINISHED, Type::BLITZ, std::nullopt, TimeSpan::FromMinutes(2), false, std::nullopt},
        {"unknown", static_cast<State>(7), Type::BLITZ, std::nullopt, TimeSpan::FromMinutes(2), false, std::nullopt},
        {"round-end", State::CUP_IN_PROGRESS, Type::CUP, std::nullopt, TimeSpan::FromHours(1), false, roundLength,
         STARTED},
        {"round-entrant", State::CUP_IN_PROGRESS, Type::CUP, std::nullopt, TimeSpan::FromHours(1), true, tenSeconds,
         STARTED},
        // No round end can be computed: fetched again as after a failed read.
        {"unstarted-cup", State::CUP_IN_PROGRESS, Type::CUP, std::nullopt, TimeSpan::FromHours(1), false, tenSeconds,
         UNSTARTED},
        {"unconfigured-cup", State::CUP_IN_PROGRESS, Type::CUP, std::nullopt, TimeSpan::FromHours(1), false, tenSeconds,
         UNCONFIGURED},
    };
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
            tracker->Challenge->Identifier = Id(c.cup == UNCONFIGURED ? "no-such-cup" : "cup");
            std::optional<std::vector<std::shared_ptr<CupRound>>> rounds;
            if (c.cup != NO_CUP) {
                const auto start = c.cup == UNSTARTED ? std::nullopt : std::optional<DateTime>(ServerTime::UtcNow());
                rounds = std::vector{Round({Match(c.entrant ? Me() : "y", "x")}, start)};
            }
            Cup(*tracker, c.entrant ? std::vector<std::string>{Me(), "x"} : std::vector<std::string>{"y", "x"}, rounds);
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

// A failed document read holds the tracker 10 seconds, whatever its state
// and the class expiration.
TEST_F(ChallengeDataTest, AFailedDocumentReadHoldsTheTrackerTenSeconds) {
    expirations.SetDefault(test_kit::cache::FakeDataExpirationSource::Success({{"ChallengeData", 1.0}}));
    config.Reply<::Config::ChallengeConfig>(Reply{.status = 500});
    auto tracker = Stamped("unread", "blitz", Type::BLITZ, State::JOINABLE);
    tracker->FinishTime = ServerTime::UtcNow() + TimeSpan::FromHours(1);
    ServeTracker(tracker);
    const auto entry = ChallengeManager::Challenges()->AddOrRefreshData(tracker);
    Read(*entry);
    clock.Advance(TimeSpan::FromSeconds(9));
    Read(*entry);
    EXPECT_EQ(TrackerCalls("unread"), 0u);
    clock.Advance(TimeSpan::FromSeconds(2));
    Read(*entry);
    EXPECT_EQ(TrackerCalls("unread"), 1u);
    EXPECT_FALSE(test_kit::logging::LogCapture::Instance().AnyContains("has cached state"));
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

// The cup record: the final's winner leads; the user is active while still
// in the cup, in the states where that is asked.
TEST_F(ChallengeDataTest, TheCupRecordNamesTheLeaderAndWhetherTheUserIsActive) {
    ServeDocuments();
    const ChallengeDataBase::InfoConfigs configs(nullptr, Record().Value1(), nullptr);
    auto winner = std::make_shared<::Message::Services::Team::TeamResponse>();
    winner->Identifier = Id("w");
    winner->TeamName = "Winners";
    winner->Emblem = std::make_shared<::Message::Services::Team::EmblemData>();
    winner->Emblem->MainColor = "#00ff00";
    service.Route(test_kit::player_data::GetTeamPath({Id("w")}), test_kit::player_data::Answer(std::vector{winner}));
    const DateTime start = ServerTime::UtcNow();
    enum Rounds { NONE, PLAYING, LOST, DECIDED, UNDECIDED_FINAL };
    struct Case {
        const char* name;
        State state;
        Rounds rounds;
        bool userActive;
        bool leader;
    };
    for (const Case& c : {Case{"planned", State::PLANNED, NONE, false, false},
                          Case{"joinable", State::JOINABLE, NONE, true, false},
                          Case{"playing", State::CUP_IN_PROGRESS, PLAYING, true, false},
                          Case{"lost", State::CUP_IN_PROGRESS, LOST, false, false},
                          Case{"cleanup-playing", State::CLEANUP, PLAYING, true, false},
                          Case{"cleanup-lost", State::CLEANUP, LOST, false, false},
                          Case{"undecided-final", State::CLEANUP, UNDECIDED_FINAL, false, false},
                          Case{"decided", State::CLEANUP, DECIDED, false, true}}) {
        SCOPED_TRACE(c.name);
        auto tracker = Stamped(c.name, "cup", Type::CUP, c.state);
        std::optional<std::vector<std::shared_ptr<CupRound>>> rounds;
        const auto semis = [&](const std::string& myWinner) {
            return Round({Match(Me(), "x", myWinner), Match(Id("w"), "y", Id("w"))}, start);
        };
        switch (c.rounds) {
            case NONE:
                break;
            case PLAYING:
                rounds = std::vector{Round({Match(Me(), "x"), Match(Id("w"), "y")}, start)};
                break;
            case LOST:
                rounds = std::vector{semis("x")};
                break;
            case UNDECIDED_FINAL:
                rounds = std::vector{semis("x"), Round({Match("x", Id("w"))}, start)};
                break;
            case DECIDED:
                rounds = std::vector{semis("x"), Round({Match("x", Id("w"), Id("w"))}, start)};
                break;
        }
        Cup(*tracker, {Me(), "x", Id("w"), "y"}, rounds);
        ServeTracker(tracker);
        const auto [status, record] = EntryOf(c.name)->GetChallengeInfoDataContainerAsync(configs).Get();
        ASSERT_TRUE(status.IsSuccess()) << status.ToString();
        EXPECT_EQ(record.UserActive(), c.userActive);
        EXPECT_EQ(record.PlayerAmount(), 4);
        EXPECT_EQ(record.LeaderTeamName(), c.leader ? std::optional<std::string>("Winners") : std::nullopt);
        EXPECT_EQ(record.LeaderEmblem(),
                  c.leader ? ChallengeDataBase::Emblem(winner->Emblem) : ChallengeDataBase::Emblem());
        EXPECT_FALSE(record.HasEnded());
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

// ---- the bracket ----

class BracketTest : public ChallengeDataTest {
protected:
    using Matchup = records::ChallengeBracketMatchupDataContainer;
    using Bracket = records::ChallengeBracketDataContainer;
    using MatchList = std::vector<Matchup>;

    // Teams `prefix`1 to `prefix`n, each with a name and an emblem colour of its own.
    std::vector<std::string> Teams(const std::string& prefix, std::size_t n) const {
        std::vector<std::string> ids;
        for (std::size_t i = 1; i <= n; ++i) ids.push_back(Id(prefix + std::to_string(i)));
        return ids;
    }
    // Serves `ids` in one read and gives the team data the bracket should show.
    Matchup::TeamData ServeTeams(const std::vector<std::string>& ids) {
        std::vector<std::shared_ptr<::Message::Services::Team::TeamResponse>> teams;
        Matchup::TeamData shown;
        for (const auto& id : ids) {
            auto team = std::make_shared<::Message::Services::Team::TeamResponse>();
            team->Identifier = id;
            team->TeamName = "Team " + id;
            team->Emblem = std::make_shared<::Message::Services::Team::EmblemData>();
            team->Emblem->MainColor = "#" + id;
            teams.push_back(team);
            shown.push_back({id, ChallengeDataBase::Emblem(team->Emblem), team->TeamName});
        }
        service.Route(test_kit::player_data::GetTeamPath(ids), test_kit::player_data::Answer(teams));
        return shown;
    }
    static std::shared_ptr<CupRound> Indexed(std::int32_t index, std::shared_ptr<CupRound> round) {
        round->RoundIndex = index;
        return round;
    }
    static std::shared_ptr<CupMatch> WithId(std::shared_ptr<CupMatch> match, std::string id) {
        match->MatchId = std::move(id);
        return match;
    }
    // A match record the map holds already: planned ahead, or decided with a result.
    static void Known(const std::string& id, std::shared_ptr<::Message::Services::Match::MatchResult> result) {
        auto match = test_kit::match_data::MatchRecord(
            id, result ? test_kit::match_data::MatchState::RECEIVED_RESULT : test_kit::match_data::MatchState::PLANNED,
            ServerTime::UtcNow() + TimeSpan::FromDays(1));
        match->Timestamp = ServerTime::UtcNow();
        match->MatchResult = std::move(result);
        match::cache::MatchManager::Matches()->GetOrCreate(id)->SetCache(match);
    }
    static void ExpectAllDefault(const Bracket& bracket) {
        EXPECT_TRUE(bracket.QuarterFinalBracket().empty());
        EXPECT_TRUE(bracket.SemiFinalBracket().empty());
        EXPECT_EQ(bracket.FinalBracket(), Matchup());
        EXPECT_EQ(bracket.PlayerCount(), 0);
        EXPECT_EQ(bracket.MaxPlayerCount(), 0);
        EXPECT_EQ(bracket.EntryFeeCoins(), 0);
        EXPECT_TRUE(bracket.RewardAmounts().empty());
        EXPECT_EQ(bracket.TimerEndTime(), DateTime::MinValue());
    }
    std::pair<RequestStatus, Bracket> BracketOf(const TrackerPtr& tracker) {
        ServeTracker(tracker);
        return ChallengeManager::Challenges()->GetOrCreate(*tracker->Identifier)->GetChallengeBracket(Record()).Get();
    }
};

// Before the start: entrants pair up in entry order, the free places stay
// open and the record pads the bracket.
TEST_F(BracketTest, TheLobbyPairsTheEntrantsInEntryOrder) {
    ServeDocuments();
    struct Case {
        const char* name;
        const char* cup;
        std::size_t entrants;
        std::int32_t places;
    };
    for (const Case& c : {Case{"eight", "cup8", 5, 8}, Case{"four", "cup", 3, 4}}) {
        SCOPED_TRACE(c.name);
        const auto ids = Teams(std::string(c.name) + "-", c.entrants);
        const auto teams = ServeTeams(ids);
        auto tracker = Stamped(c.name, c.cup, Type::CUP, State::JOINABLE);
        Cup(*tracker, ids);
        const auto [status, bracket] = BracketOf(tracker);
        ASSERT_TRUE(status.IsSuccess()) << status.ToString();
        MatchList expected;
        for (std::size_t i = 0; i < 8; i += 2) {
            if (i >= static_cast<std::size_t>(c.places)) {
                expected.emplace_back();
                continue;
            }
            const bool first = i < c.entrants;
            const bool second = i + 1 < c.entrants;
            expected.emplace_back(first, second, first ? teams[i] : records::ChallengeBracketTeam{},
                                  second ? teams[i + 1] : records::ChallengeBracketTeam{});
        }
        EXPECT_EQ(bracket.QuarterFinalBracket(), expected);
        EXPECT_EQ(bracket.QuarterFinalBracket()[0].FirstTeamName(), "Team " + ids[0]);
        EXPECT_EQ(bracket.SemiFinalBracket(), MatchList(2));
        EXPECT_EQ(bracket.FinalBracket(), Matchup());
        EXPECT_EQ(bracket.PlayerCount(), static_cast<std::int32_t>(c.entrants));
        EXPECT_EQ(bracket.MaxPlayerCount(), c.places);
        EXPECT_EQ(bracket.EntryFeeCoins(), 25);
        EXPECT_EQ(bracket.RewardAmounts(), (std::vector<std::int32_t>{300, 200, 100, 100}));
        EXPECT_EQ(bracket.TimerEndTime(), DateTime::MinValue());
    }
}

// Once started, round i is shown as quarter-finals, semi-finals and final;
// a decided match shows its report's sides (home first) and goals, and one
// whose reports cannot be read falls back to the cup's order.
TEST_F(BracketTest, TheRoundsOfAStartedCup) {
    ServeDocuments();
    auto& log = test_kit::logging::LogCapture::Instance();
    const DateTime start = ServerTime::UtcNow() - TimeSpan::FromHours(1);
    const std::string fallback = "Match is finished, but couldn't get team snapshots. Falling back to cup match ids";
    {
        SCOPED_TRACE("three rounds");
        const auto ids = Teams("e", 8);
        const auto teams = ServeTeams(ids);
        // The second entrant of the first match was the home team and won 2-1.
        Known(Id("m1"), test_kit::match_data::Score(ids[1], 2, ids[0], 1));
        Known(Id("m2"), nullptr);  // decided in the cup, the record has no reports
        Known(Id("m3"), nullptr);
        auto tracker = Stamped("eight", "cup8", Type::CUP, State::CUP_IN_PROGRESS);
        Cup(*tracker, ids,
            std::vector{Indexed(0, Round({WithId(Match(ids[0], ids[1], ids[1]), Id("m1")),
                                          WithId(Match(ids[2], ids[3], ids[2]), Id("m2")),
                                          WithId(Match(ids[4], ids[5]), Id("m3")), Match(ids[6], ids[7])})),
                        Indexed(1, Round({Match(ids[1], ids[2]), Match(std::nullopt, std::nullopt)})),
                        Indexed(2, Round({Match(std::nullopt, std::nullopt)}))});
        tracker->Cup->Rounds->at(0)->StartTime = start;
        log.Clear();
        const auto [status, bracket] = BracketOf(tracker);
        ASSERT_TRUE(status.IsSuccess()) << status.ToString();
        EXPECT_EQ(bracket.QuarterFinalBracket(),
                  (MatchList{Matchup(ids[1], ids[0], 2, 1, ids[1], teams), Matchup(ids[2], ids[3], teams),
                             Matchup(ids[4], ids[5], teams), Matchup(ids[6], ids[7], teams)}));
        EXPECT_EQ(bracket.QuarterFinalBracket()[0].FirstTeamName(), "Team " + ids[1]);
        EXPECT_EQ(bracket.SemiFinalBracket(),
                  (MatchList{Matchup(ids[1], ids[2], teams), Matchup(std::nullopt, std::nullopt, teams)}));
        EXPECT_EQ(bracket.FinalBracket(), Matchup(std::nullopt, std::nullopt, teams));
        EXPECT_EQ(bracket.PlayerCount(), 8);
        EXPECT_EQ(CountContaining(fallback), 1u);
    }
    {
        SCOPED_TRACE("two rounds");
        const auto ids = Teams("f", 4);
        const auto teams = ServeTeams(ids);
        auto tracker = Stamped("four", "cup", Type::CUP, State::CUP_IN_PROGRESS);
        Cup(*tracker, ids,
            std::vector{Indexed(0, Round({Match(ids[0], ids[1], ids[0]), Match(ids[2], ids[3], ids[3])})),
                        Indexed(1, Round({Match(ids[0], ids[3])}))});
        log.Clear();
        const auto [status, bracket] = BracketOf(tracker);
        ASSERT_TRUE(status.IsSuccess()) << status.ToString();
        EXPECT_EQ(bracket.QuarterFinalBracket(),
                  (MatchList{Matchup(ids[0], ids[1], teams), Matchup(ids[2], ids[3], teams), Matchup(), Matchup()}));
        EXPECT_EQ(bracket.SemiFinalBracket(), (MatchList{Matchup(ids[0], ids[3], teams), Matchup()}));
        EXPECT_EQ(bracket.FinalBracket(), Matchup());
        EXPECT_EQ(bracket.MaxPlayerCount(), 4);
        EXPECT_FALSE(log.AnyContains(fallback));
    }
}

// The countdown on the server clock (three hours ahead of the device): the
// user's match of the latest started round while it is ahead, else the next
// round's match start, else the end of that last round.
TEST_F(BracketTest, TheCountdown) {
    ServeDocuments();
    const auto ids = std::vector<std::string>{Me(), Id("x"), Id("y"), Id("z")};
    ServeTeams(ids);
    const DateTime now = ServerTime::UtcNow();
    const auto firstRound = [&](DateTime start, bool withMe) {
        auto round = Indexed(0, Round({WithId(Match(withMe ? Me() : Id("x"), Id("y")), Id("c1")),
                                       WithId(Match(withMe ? Id("x") : Me(), Id("z")), Id("c2"))}));
        if (!withMe) round->Matches->at(1)->TeamFirst = Id("w");  // the user plays no match of it
        round->StartTime = start;
        return round;
    };
    const auto secondRound = [&](DateTime start, bool started) {
        auto round = Indexed(1, Round({Match(Me(), Id("z"))}));
        if (started) round->Matches->at(0)->MatchId = Id("c3");
        round->StartTime = start;
        return round;
    };
    Known(Id("c1"), nullptr);
    Known(Id("c2"), nullptr);
    Known(Id("c3"), nullptr);
    const DateTime secondStart = now + TimeSpan::FromMinutes(20);
    const auto lastRound = secondRound(now - TimeSpan::FromMinutes(30), true);
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<CupRound>> rounds;
        DateTime timer;
    };
    // The first round's matches start 150 seconds after the round.
    const std::vector<Case> cases{
        {"waiting", {firstRound(now - TimeSpan::FromMinutes(1), true), secondRound(secondStart, false)},
         now + TimeSpan::FromSeconds(90)},
        {"not-playing", {firstRound(now - TimeSpan::FromMinutes(1), false), secondRound(secondStart, false)},
         secondStart + TimeSpan::FromSeconds(30)},
        // Ahead on the device's clock, passed on the server's.
        {"passed", {firstRound(now - TimeSpan::FromHours(1), true), secondRound(secondStart, false)},
         secondStart + TimeSpan::FromSeconds(30)},
        {"last-round", {firstRound(now - TimeSpan::FromHours(1), true), lastRound}, RoundEnd(lastRound)},
        {"not-begun", {Indexed(0, Round({Match(Me(), Id("y")), Match(Id("x"), Id("z"))}))}, DateTime::MinValue()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tracker = Stamped(c.name, "cup", Type::CUP, State::CUP_IN_PROGRESS);
        Cup(*tracker, ids, c.rounds);
        const auto [status, bracket] = BracketOf(tracker);
        ASSERT_TRUE(status.IsSuccess()) << status.ToString();
        EXPECT_EQ(bracket.TimerEndTime(), c.timer);
    }
}

// The failures that give an all-default record with their status, and the
// limits of the record that fail the call.
TEST_F(BracketTest, FailuresAndLimits) {
    ServeDocuments();
    {
        SCOPED_TRACE("blitz");
        auto tracker = Stamped("blitz", "blitz", Type::BLITZ, State::JOINABLE);
        const auto [status, bracket] = BracketOf(tracker);
        EXPECT_EQ(status.Code(), RequestStatusCode::Fail);
        ExpectAllDefault(bracket);
    }
    {
        SCOPED_TRACE("teams");
        auto tracker = Stamped("teams", "cup", Type::CUP, State::JOINABLE);
        Cup(*tracker, {Id("lost1"), Id("lost2")});
        service.Route(test_kit::player_data::GetTeamPath({Id("lost1"), Id("lost2")}), Reply{.status = 503});
        const auto [status, bracket] = BracketOf(tracker);
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpServiceUnavailable);
        ExpectAllDefault(bracket);
    }
    {
        SCOPED_TRACE("matches");
        auto tracker = Stamped("matches", "cup", Type::CUP, State::CUP_IN_PROGRESS);
        Cup(*tracker, {}, std::vector{Round({WithId(Match("a", "b"), Id("lost"))})});
        service.Route(test_kit::match_data::GetMatchPath({Id("lost")}), Reply{.status = 503});
        const auto [status, bracket] = BracketOf(tracker);
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpServiceUnavailable);
        ExpectAllDefault(bracket);
    }
    {
        SCOPED_TRACE("tracker");
        service.Route(TRACKER_PATH + Id("unread"), Reply{.status = 503});
        const auto [status, bracket] = EntryOf("unread")->GetChallengeBracket(Record()).Get();
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpServiceUnavailable);
        ExpectAllDefault(bracket);
    }
    // Limits: more than three rounds, a cup missing from the document, a cup without rewards.
    {
        SCOPED_TRACE("four rounds");
        auto tracker = Stamped("four-rounds", "cup8", Type::CUP, State::CUP_IN_PROGRESS);
        Cup(*tracker, {}, std::vector{Round({Match("a", "b")}), Round({Match("a", "b")}), Round({Match("a", "b")}),
                                      Round({Match("a", "b")})});
        ServeTracker(tracker);
        EXPECT_THROW(EntryOf("four-rounds")->GetChallengeBracket(Record()).Get(), platform::errors::IndexOutOfRangeError);
    }
    {
        SCOPED_TRACE("unconfigured");
        auto tracker = Stamped("unconfigured", "no-such-cup", Type::CUP, State::JOINABLE);
        Cup(*tracker, {});
        ServeTracker(tracker);
        EXPECT_THROW(EntryOf("unconfigured")->GetChallengeBracket(Record()).Get(), platform::errors::ArgumentNullError);
    }
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started ? "no rewards, started" : "no rewards");
        auto document = Document<::Config::ChallengeConfig>();
        document->CupChallenges->at(0)->Rewards = nullptr;
        const std::string name = started ? "unrewarded-started" : "unrewarded";
        auto tracker = Stamped(name, "cup", Type::CUP, State::JOINABLE);
        Cup(*tracker, {}, started ? std::optional(std::vector{Round({Match("a", "b")})}) : std::nullopt);
        ServeTracker(tracker);
        EXPECT_THROW(EntryOf(name)
                         ->GetChallengeBracket(ChallengeDataBase::ChallengeRecord(
                             std::shared_ptr<const ::Config::ChallengeConfig>(document)))
                         .Get(),
                     platform::errors::IndexOutOfRangeError);
    }
    {
        SCOPED_TRACE("documents");
        ::Config::MatchConfig::Clear();
        config.Reply<::Config::MatchConfig>(Reply{.status = 500});
        auto tracker = Stamped("documents", "cup", Type::CUP, State::JOINABLE);
        Cup(*tracker, {});
        const auto [status, bracket] = BracketOf(tracker);
        EXPECT_TRUE(status.IsFail());
        ExpectAllDefault(bracket);
    }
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

// An active challenge the user holds no joinable tracker of makes the list
// stale at once; holding one, the list lasts until the earliest end of a
// current activation period.
TEST_F(OwnedChallengesTest, ExpiryByTheActivationPeriods) {
    auto& log = test_kit::logging::LogCapture::Instance();
    const DateTime now = ServerTime::UtcNow();
    // The blitz is active, 30 minutes into its period of two hours.
    auto blitzWindows = std::make_shared<::Config::ChallengeActivationData>();
    blitzWindows->StartTime = now - TimeSpan::FromMinutes(30);
    blitzWindows->ActiveDurationMinutes = 60;
    blitzWindows->InactiveDurationMinutes = 60;
    blitzWindows->Repeating = true;
    // The cup is inactive, 20 minutes into its fourth hourly period.
    auto cupWindows = std::make_shared<::Config::ChallengeActivationData>();
    cupWindows->StartTime = now - TimeSpan::FromMinutes(200);
    cupWindows->ActiveDurationMinutes = 10;
    cupWindows->InactiveDurationMinutes = 50;
    cupWindows->Repeating = true;
    auto document = Document(blitzWindows);
    document->CupChallenges->at(0)->Activation = cupWindows;
    ServeDocuments(document);
    const std::string warning = "OwnedChallengeData cache invalid because I own no joinable tracker for challenge " + Id("blitz");

    // Nothing owned: stale at once, each read fetches again.
    service.Route(BY_USER_PATH + Me(), test_kit::player_data::Answer(std::vector<TrackerPtr>{}));
    const auto none = network::cache::entry::MakeEntry<OwnedChallengeData>(Me());
    for (std::size_t read = 1; read <= 3; ++read) {
        ASSERT_TRUE(none->GetAll().Get().first.IsSuccess());
        test_kit::cache::DrainDefaultPool();
        EXPECT_EQ(Calls(BY_USER_PATH + Me()), read);
    }
    EXPECT_EQ(CountContaining(warning), 3u);
    EXPECT_FALSE(log.AnyContains("OwnedChallengeData cache expires at"));

    // A joinable tracker of the blitz: until the end of the cup's period, 40 minutes on.
    log.Clear();
    auto joinable = Stamped("joinable", "blitz", Type::BLITZ, State::JOINABLE);
    joinable->FinishTime = now + TimeSpan::FromHours(2);
    Blitz(*joinable, Id("board"));
    service.Route(BY_USER_PATH + Me(), test_kit::player_data::Answer(std::vector<TrackerPtr>{joinable}));
    none->ClearCache();
    const std::size_t before = Calls(BY_USER_PATH + Me());
    ASSERT_TRUE(none->GetAll().Get().first.IsSuccess());
    TakeEntriesOffAfterwards(ChallengeManager::Challenges()->GetOrCreate(Id("joinable"))->LeaderboardData());
    test_kit::cache::DrainDefaultPool();
    EXPECT_FALSE(log.AnyContains(warning));
    EXPECT_TRUE(log.AnyContains("OwnedChallengeData cache expires at " +
                                platform::time::FormatRoundTrip(now + TimeSpan::FromMinutes(40))));
    clock.Advance(TimeSpan::FromMinutes(40) - TimeSpan::FromSeconds(1));
    ASSERT_TRUE(none->GetAll().Get().first.IsSuccess());
    EXPECT_EQ(Calls(BY_USER_PATH + Me()), before + 1);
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
    failing->statuses = {RequestStatus::SUCCESS, RequestStatus(RequestStatusCode::HttpServiceUnavailable)};
    failing->neverValid = true;
    auto matching = std::make_shared<TrackerScript>();
    matching->tracker = Tracker(Id("matching"), Id("cup"), Type::CUP, State::JOINABLE);
    auto list = std::make_shared<OwnedChallengeData::EntryList>(
        OwnedChallengeData::EntryList{Scripted(failing, "failing"), Scripted(matching, "matching")});
    const auto mine = network::cache::entry::MakeEntry<OwnedChallengeData>(Me());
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
