// Performing trainings end to end on the headless loop, through the real club
// and player routings, against the loopback club, player, team,
// game-account and inventory services. The device clock is manual and the
// server clock runs three hours ahead; the cycle counts on the server clock.
//
// The user's club is at training level 1 of the kit's document
// (club_config.h): one free team training, no free academy training and one
// free individual training per cycle, less the cycle's sessions. Team
// trainings cost 100 coins, academy ones 30 and individual ones 50.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/club/club_manager.h"
#include "client_data/facilities/training/training_operations.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/rewards/cache/reward_manager.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/user/data/user_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/reward_track/trigger_result.h"
#include "platform/errors/errors.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/request_answers.h"
#include "testing/inventory/inventory_fixture.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/service_texts.h"
#include "testing/player_data/squad.h"

namespace client_data::facilities {
namespace {

using network::cache::registry::CacheManager;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::TimeSpan;
using test_kit::client_data::Code;
using test_kit::player_data::Answer;
using test_kit::player_data::Member;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Target = TrainingCardTargetType;
using Record = TeamDevelopmentDataContainer;
namespace P = ::Message::Services::Player;
namespace C = ::Message::Services::Club;

using test_kit::player_data::PERFORM_TRAINING_PATH;

// Base fixture for the cost and run tests. SetUp builds the configs and the services answer from
// routes a test sets; the production calls return tasks, which complete only as `loop` is driven,
// so a test either goes through Await or calls WaitUntil itself. The configs are wrapped anew at
// each CostConfig or RunConfig call, so a test may change clubConfig between two calls and the
// next one sees it.
class TrainingOperationsTest : public test_kit::inventory::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
        clubConfig = test_kit::player_data::ClubWithFacilityValues();
        // With a cycle of 24 hours, a session stamped 30 hours ago lies before the running cycle
        // at whatever point of the cycle a test runs. The tests rely on this for their old
        // sessions.
        clubConfig->TrainingFacility->CycleLengthHours = 24;
        clubConfig->TrainingFacility->Team->Cost = 100;
        clubConfig->TrainingFacility->Academy->Cost = 30;
        clubConfig->TrainingFacility->Individual->Cost = 50;
        auto team = std::make_shared<::Config::TeamConfig>();
        team->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
        // The run tests' squad has two players, fewer than 20, so both enter the team's average
        // skill: (50 + 60) / 2 = 55.
        team->AverageSkill->BestPlayers = 20;
        teamConfig = team;
        // The latest training is static state that outlives a test. It is reset here and in
        // TearDown so that LatestSet reports this test's run and not an earlier one.
        Record::SetLatestPerformedTraining(std::nullopt);
    }
    void TearDown() override {
        // Pending background work runs first, while the routes and caches still stand. A
        // successful run leaves a club fetch behind that nobody awaits.
        loop.RunWorkers();
        Record::SetLatestPerformedTraining(std::nullopt);
        InventoryTest::TearDown();
        // The reward tracks sit in a static map too, so a track stored by a run has to be removed
        // here or it would outlive the test.
        test_kit::player_data::EmptyMap(rewards::cache::RewardManager::RewardTracks());
    }

    TrainingClubConfigs CostConfig() const {
        return TrainingClubConfigs(test_kit::player_data::ClubDocument(clubConfig));
    }
    // A run needs more than the price: the player and team configs come along for the skill values
    // of the result.
    TrainingRunConfigs RunConfig() const {
        return TrainingRunConfigs(test_kit::player_data::ClubDocument(clubConfig), playerConfig, teamConfig);
    }
    // This is the registry's entry and not a fresh object, so its cached club carries over between
    // calls. After a changed route a test calls ClearCache on it, or the earlier answer would
    // still be used.
    club::ClubData& MyClub() { return *club::ClubManager::Clubs()->GetOrCreate(Me()); }
    std::string ClubPath() const { return test_kit::player_data::GetClubPath({Me()}); }

    // A session of `target` stamped `age` before now on the server clock.
    static std::shared_ptr<C::TrainingSessionSnapshot> Session(
        Target target, std::vector<std::shared_ptr<P::PlayerDevelopResponse>> trained = {}, TimeSpan age = TimeSpan::Zero()) {
        return test_kit::player_data::TrainingSession(target, std::move(trained), ServerTime::UtcNow() - age);
    }
    // Serves the user's club at training level 1 with this history (newest first).
    void ServeClub(std::vector<std::shared_ptr<C::TrainingSessionSnapshot>> history) {
        auto record = test_kit::player_data::Club(Me(), {}, ServerTime::UtcNow());
        record->TrainingFacility->TrainingHistory =
            std::make_shared<std::vector<std::shared_ptr<C::TrainingSessionSnapshot>>>(std::move(history));
        // Routing again replaces the earlier answer for this path but does not touch a club that
        // is already cached.
        service.Route(ClubPath(), Answer(std::vector{record}));
    }
    void ServeCoins(std::int64_t coins) { test_kit::player_data::ServeCoins(service, Me(), coins); }

    // Drives the loop until the task completes, then takes its result. The wait is checked with
    // EXPECT because gtest's ASSERT macros can't be used in a function that returns a value. Get
    // rethrows an error held by the task, so the tests that expect one wait by hand and put Get
    // alone under EXPECT_THROW.
    template <class T>
    T Await(platform::async::Task<T> task) {
        EXPECT_TRUE(loop.WaitUntil([&task] { return task.IsCompleted(); }));
        return task.Get();
    }
    // Prices the planned trainings against the history last read for the club, giving the status
    // of that read and the coins.
    std::pair<RequestStatus, std::int32_t> CostOf(std::vector<Target> targets) {
        return Await(ClubDataExtensions::CalculateTrainingCost(MyClub(), CostConfig(), std::move(targets)));
    }

    // Not const, unlike the two configs below, because the tests change prices in place.
    std::shared_ptr<::Config::ClubConfigResponse> clubConfig;
    std::shared_ptr<const ::Config::PlayerConfig> playerConfig = test_kit::player_data::SquadPlayerConfig();
    std::shared_ptr<const ::Config::TeamConfig> teamConfig;
    // Declared last and so destroyed first among these members, while the configs still exist.
    test_kit::client_data::HeadlessLoop loop;
};

// ---- the cost ----

TEST_F(TrainingOperationsTest, CostOfPlannedTrainings) {
    // Each case prices `planned` after the sessions of `history` have used up free trainings of
    // the current cycle. First case: the individual session took the one free individual training,
    // so both planned ones are paid (2 * 50), while one of the two team trainings is free (1 *
    // 100), 200 together. Fourth case: one of two individual trainings is paid (50) and the junior
    // one has no free slot (30), so 80, although the free team training stays unused. Last case:
    // two sessions against one free training leave no negative cost or debt when nothing is
    // planned.
    const struct {
        const char* name;
        std::vector<Target> history;
        std::vector<Target> planned;
        std::int32_t cost;
    } cases[] = {
        {"one team training free, no individual one", {Target::PLAYER}, {Target::TEAM_SENIORS, Target::TEAM_SENIORS,
                                                                         Target::PLAYER, Target::PLAYER}, 200},
        {"none free", {Target::PLAYER, Target::TEAM_SENIORS}, {Target::TEAM_SENIORS, Target::PLAYER}, 150},
        {"fewer planned than free", {}, {Target::TEAM_SENIORS, Target::PLAYER}, 0},
        {"no type covers another's surplus", {}, {Target::PLAYER, Target::PLAYER, Target::TEAM_JUNIORS}, 80},
        {"nothing planned", {Target::PLAYER, Target::PLAYER}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<C::TrainingSessionSnapshot>> history;
        // These are stamped now and the old one is appended after them, which keeps the list
        // newest first as the service gives it. Were the old team session counted, "fewer planned
        // than free" would cost 100 instead of 0.
        for (const Target target : c.history) history.push_back(Session(target));
        // An old session does not count in the cycle.
        history.push_back(Session(Target::TEAM_SENIORS, {}, TimeSpan::FromHours(30)));
        ServeClub(history);
        // Without this the club of the previous case would still be cached and its history priced
        // again.
        MyClub().ClearCache();
        const auto [status, cost] = CostOf(c.planned);
        EXPECT_TRUE(status.IsSuccess());
        EXPECT_EQ(cost, c.cost);
    }

    // Saturated, never wrapped.
    clubConfig->TrainingFacility->Individual->Cost = 4000000000u;
    // The session uses up the free individual training, so both planned ones are paid: 2 *
    // 4,000,000,000 = 8,000,000,000, which fits neither 32-bit type. The cost is held at the
    // largest int32 value, 2,147,483,647; a wrapped sum could come out small or negative and look
    // affordable.
    ServeClub({Session(Target::PLAYER)});
    MyClub().ClearCache();
    EXPECT_EQ(CostOf({Target::PLAYER, Target::PLAYER}).second, 2147483647);

    // A failed facility read.
    service.Route(ClubPath(), test_kit::http::Reply{.status = 503});
    // Dropping the cached club forces a new read, which now meets the 503.
    MyClub().ClearCache();
    const auto [failed, none] = CostOf({Target::PLAYER});
    EXPECT_EQ(Code(failed), 503);
    // The cost is 0 here as well as for free trainings, so a caller has to look at the status
    // before using it.
    EXPECT_EQ(none, 0);
}

// DEFAULT belongs to none of the team, academy and individual slots. The error reaches the caller
// through the task, when Get is called, and a valid target earlier in the list does not yield a
// partial cost.
TEST_F(TrainingOperationsTest, ATargetWithoutSlotsRaises) {
    ServeClub({});
    auto costing = ClubDataExtensions::CalculateTrainingCost(MyClub(), CostConfig(), {Target::PLAYER, Target::DEFAULT});
    ASSERT_TRUE(loop.WaitUntil([&costing] { return costing.IsCompleted(); }));
    EXPECT_THROW(costing.Get(), platform::errors::KeyNotFoundError);

    // The run ends before anything is sent.
    auto use = std::make_shared<::Message::Services::InventoryItem::TrainingCardUseRequest>();
    use->Identifier = "c1";
    use->TargetType = Target::DEFAULT;
    auto running = ClubDataExtensions::PerformTrainings(MyClub(), RunConfig(), std::make_shared<std::vector<decltype(use)>>(1, use));
    ASSERT_TRUE(loop.WaitUntil([&running] { return running.IsCompleted(); }));
    EXPECT_THROW(running.Get(), platform::errors::KeyNotFoundError);
    // A run prices its card uses before it calls the service, so a target that can't be priced
    // stops it with no request made.
    EXPECT_EQ(Calls(PERFORM_TRAINING_PATH), 0u);
}

// ---- the run ----

class TrainingRunTest : public TrainingOperationsTest {
protected:
    void SetUp() override {
        // The base SetUp comes first, since the routes and cards below are added to the state it
        // prepares.
        TrainingOperationsTest::SetUp();
        // The squad: p0 at 50, p1 at 60 (whole role skills).
        test_kit::player_data::ServeSquad(service, Me(), {Member{.skill = 50}, Member{.skill = 60}});
        // Just c1 and c2 are put in the inventory. A test that also uses c3 sends a card the
        // client does not hold.
        for (const std::string id : {"c1", "c2"}) {
            InventoryManager::Cards()->AddOrRefreshData(
                Owned(test_kit::inventory::TrainingCard(id, static_cast<CardRarity>(1), TrainingCardType::BASIC)));
        }
    }
    // The id of the squad's i-th player. It has to match the ids that ServeSquad gives its
    // members, or the trained players would not be found in the team.
    std::string Squad(int i) const { return Me() + "-p" + std::to_string(i); }

    // The service's answer of player `id`: FINISHING (the main position's
    // average) at 61.5 after rising by 1, so his achieved average rose by 1.
    std::shared_ptr<P::PlayerDevelopResponse> Trained(const std::string& id, const std::string& lastName) {
        auto develop = std::make_shared<P::PlayerDevelopResponse>();
        develop->Identifier = id;
        develop->FirstName = "John";
        develop->LastName = lastName;
        P::PlayerResponse skilled;
        // The fourth value is FINISHING. It stands at 61.5 now and SkillChanges below says it rose
        // by 1, so it was 60.5 before: the whole part goes from 60 to 61, which is what makes the
        // achieved average rise by exactly 1.
        test_kit::player_data::GiveSkills(skilled, {40, 40, 40, 61.5, 40, 40, 40, 40, 40, 40});
        develop->Skills = skilled.Skills;
        develop->MainPlayingPosition = ::Enum::Services::Player::PlayingPosition::CENTER_MIDFIELDER;
        develop->SkillChanges = test_kit::player_data::SkillChanges({{::Enum::Services::Player::SkillType::FINISHING, 1.0}});
        // A fraction of full energy; the result reports it in percent, as -10.
        develop->EnergyChange = -0.1;
        return develop;
    }
    // Turns pairs of card id and target into the request's card uses. The order is kept, because
    // the order in the request body is checked against it.
    static TrainingCardUses Uses(const std::vector<std::pair<std::string, Target>>& uses) {
        auto made = std::make_shared<std::vector<std::shared_ptr<::Message::Services::InventoryItem::TrainingCardUseRequest>>>();
        for (const auto& [id, target] : uses) {
            auto use = std::make_shared<::Message::Services::InventoryItem::TrainingCardUseRequest>();
            use->Identifier = id;
            use->TargetType = target;
            made->push_back(std::move(use));
        }
        return made;
    }
    // Two sessions: p0 alone (individual), then p0 and p1 (team); one track
    // moved.
    std::shared_ptr<C::TrainResponse> TwoSessions() {
        auto response = std::make_shared<C::TrainResponse>();
        response->Timestamp = ServerTime::UtcNow();
        response->TrainingSessions = std::make_shared<std::vector<std::shared_ptr<C::TrainingSessionSnapshot>>>();
        response->TrainingSessions->push_back(Session(Target::PLAYER, {Trained(Squad(0), "Zola")}));
        response->TrainingSessions->push_back(Session(Target::TEAM_SENIORS, {Trained(Squad(0), "Zola"), Trained(Squad(1), "Adams")}));
        auto track = std::make_shared<::Message::Services::RewardTrack::RewardTrackTriggerResult>();
        // The same id that TrackHeld looks for, so a held track shows that the changes of this
        // answer were stored.
        track->Identifier = Id("track");
        track->Timestamp = ServerTime::UtcNow();
        response->RewardTrackChanges =
            std::make_shared<std::vector<std::shared_ptr<::Message::Services::RewardTrack::RewardTrackTriggerResult>>>(1, track);
        return response;
    }
    // The ids in session order: p0 from the first session, then p0 and p1 from the second. The
    // route is tied to this exact list, so a run that dropped the duplicate or sorted the ids
    // would not reach it.
    std::string RefetchPath() const { return test_kit::player_data::GetPlayerPath({Squad(0), Squad(0), Squad(1)}); }
    // The refetch of the trained players answers them stamped now.
    void ServeRefetch() {
        // Two records answer the three requested ids. Their skills are 50 and 60 as in the served
        // squad, so the refetch leaves the team's average at 55, and the first name "Fresh" is
        // what tells them from the squad's records.
        std::vector<std::shared_ptr<P::PlayerResponse>> players;
        for (int i = 0; i < 2; ++i) {
            auto player = test_kit::player_data::MemberRecord(Squad(i), Me(), Member{.skill = 50.0 + 10 * i});
            player->FirstName = "Fresh";
            // Newer than the squad's records, which the team's skill read fetches again.
            player->Timestamp = ServerTime::UtcNow() + TimeSpan::FromSeconds(1);
            players.push_back(player);
        }
        service.Route(RefetchPath(), Answer(players));
    }
    using Development = ClubDataExtensions::Development;
    // Performs the trainings and waits for the result. Background work started by the run may
    // still be pending afterwards.
    Development Run(const TrainingCardUses& uses) { return Await(ClubDataExtensions::PerformTrainings(MyClub(), RunConfig(), uses)); }

    bool CardHeld(const std::string& id) const {
        std::shared_ptr<inventory::CardData> card;
        return InventoryManager::Cards()->TryGet(id, card);
    }
    bool TrackHeld() const {
        std::shared_ptr<rewards::cache::RewardTrackData> track;
        return rewards::cache::RewardManager::RewardTracks()->TryGet(Id("track"), track);
    }
    // Reads the cache without fetching. It is empty both when the player has no entry and when the
    // entry exists but its record was cleared, so comparing it with "Fresh" is simply false in
    // either case.
    std::optional<std::string> CachedFirstName(int i) const {
        std::shared_ptr<player::data::PlayerData> entry;
        std::shared_ptr<P::PlayerResponse> record;
        if (!player::data::PlayerManager::Players()->TryGet(Squad(i), entry) || !entry->TryGetCachedResponse(record)) {
            return std::nullopt;
        }
        return record->FirstName;
    }
    // Tells whether a run has stored its result as the latest training; the record itself is
    // dropped.
    static bool LatestSet() {
        Record latest;
        return Record::TryGetLatestPerformedTraining(latest);
    }
};

// Follows one successful run from the request through the cache updates to the result. Three card
// uses are sent and two sessions answered, so the result is built from the sessions of the answer
// and not from the uses.
TEST_F(TrainingRunTest, TwoSessionsUpdateTheCachesAndGiveOneResult) {
    ServeClub({});
    ServeCoins(100);
    service.Route(PERFORM_TRAINING_PATH, Answer(std::vector{TwoSessions()}));
    ServeRefetch();
    // An individual training beyond the free one and a free team training: 50 coins.
    const auto [status, result] = Run(Uses({{"c1", Target::PLAYER}, {"c2", Target::TEAM_SENIORS}, {"c3", Target::PLAYER}}));
    ASSERT_TRUE(status.IsSuccess()) << Code(status);

    const auto bodies = Bodies(PERFORM_TRAINING_PATH);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_THAT(bodies[0], HasSubstr("\"id\":\"" + Me() + "\""));
    const auto c1 = bodies[0].find("\"c1\"");
    const auto c2 = bodies[0].find("\"c2\"");
    const auto c3 = bodies[0].find("\"c3\"");
    // A missing id gives npos, the largest value, so the two comparisons and the last check
    // together also prove that c1 and c2 were found.
    EXPECT_TRUE(c1 < c2 && c2 < c3 && c3 != std::string::npos) << "the card uses in order: " << bodies[0];

    // Requests are counted by path with the query, whereas the route above was set by the path
    // alone.
    EXPECT_EQ(service.RequestCount(RefetchPath() + "?includeseasonrecords=true"), 1u)
        << "one grouped fetch, duplicates kept";
    EXPECT_EQ(CachedFirstName(0), "Fresh");
    EXPECT_EQ(CachedFirstName(1), "Fresh");
    EXPECT_TRUE(TrackHeld());
    EXPECT_FALSE(CardHeld("c1"));
    EXPECT_FALSE(CardHeld("c2"));
    // The club is fetched anew in the background.
    EXPECT_TRUE(loop.WaitUntil([this] { return Calls(ClubPath()) == 2; }));

    // p0 twice and p1 once, by last name; each lowers his pair by 1 for the
    // previous average: (50 + 60) / 2 after, (48 + 59) / 2 before.
    std::vector<std::string> order;
    for (const auto& development : *result.PlayerDevelopments()) order.push_back(development.GUID());
    // Adams comes before Zola, so p1 leads although he trained in the last session. The two
    // developments of p0 stay separate entries.
    EXPECT_THAT(order, ElementsAre(Squad(1), Squad(0), Squad(0)));
    EXPECT_EQ(result.NewAverageSkill().AchievedSkill(), 55);
    // The sum before is 48 + 59 = 107, which over two players is 53 with 1 left over; that
    // remainder is the progress checked on the next line.
    EXPECT_EQ(result.PreviousAverageSkill().AchievedSkill(), 53);
    EXPECT_EQ(result.PreviousAverageSkill().ProgressToNextSkill(), 1);
    // One skill point for each of the three developments, so p0 counts twice.
    EXPECT_EQ(result.SumIndividualSkillUpsSeniors(), 3);
    EXPECT_EQ(result.AverageEnergyDifference(), -10);
    EXPECT_TRUE(result.DailyChallengeProgress()->empty());

    Record latest;
    ASSERT_TRUE(Record::TryGetLatestPerformedTraining(latest));
    EXPECT_EQ(latest.PlayerDevelopments()->size(), 3u);
}

TEST_F(TrainingRunTest, TheUsersAliasesNameTheTrainedPlayersOfEverySession) {
    // Team "t1" is aliased "Uno" of FRANCE, whose players are Jean Dupont.
    ServeAliases(Me());
    auto collection = std::make_shared<team::aliases::TeamAliasCollectionData>(Me());
    // The collection is loaded before it becomes the current one, so the run finds the aliases
    // already cached.
    ASSERT_TRUE(Await(collection->Cache().GetCached()).first.IsSuccess());
    team::aliases::TeamAliasCollectionData::SetCurrent(collection);
    ServeClub({});
    ServeCoins(1000);
    auto response = TwoSessions();
    for (const auto& session : *response->TrainingSessions) {
        // The answer names the players John Zola and John Adams, so the names expected below can
        // only come from the alias of their owner. The owner is set before the response is made
        // into an answer.
        for (const auto& trained : *session->TrainedPlayers) trained->Owner = "t1";
    }
    service.Route(PERFORM_TRAINING_PATH, Answer(std::vector{response}));
    ServeRefetch();
    const auto [status, result] = Run(Uses({{"c1", Target::PLAYER}, {"c2", Target::TEAM_SENIORS}}));
    ASSERT_TRUE(status.IsSuccess()) << Code(status);
    ASSERT_EQ(result.PlayerDevelopments()->size(), 3u);
    for (const auto& development : *result.PlayerDevelopments()) {
        EXPECT_EQ(development.FirstName(), "Jean");
        EXPECT_EQ(development.LastName(), "Dupont");
    }
}

// The session in the history has used the free individual training, so c1 costs the full 50 coins.
// The run is tried with 49 and then with 50.
TEST_F(TrainingRunTest, Affordability) {
    ServeClub({Session(Target::PLAYER)});
    service.Route(PERFORM_TRAINING_PATH, Answer(std::vector{TwoSessions()}));
    ServeRefetch();

    // 50 coins for the paid individual training: one short.
    ServeCoins(49);
    const auto [short_, empty] = Run(Uses({{"c1", Target::PLAYER}}));
    EXPECT_EQ(short_.Code(), RequestStatusCode::InsufficientCoins);
    std::int64_t missing = 0;
    EXPECT_TRUE(short_.TryGetValue("currency_amount", missing));
    // The error carries the coins that are short, 50 - 49, and not the price.
    EXPECT_EQ(missing, 1);
    EXPECT_TRUE(empty.PlayerDevelopments()->empty());
    EXPECT_EQ(Calls(PERFORM_TRAINING_PATH), 0u) << "nothing sent";

    ServeCoins(50);
    // The user's balance is cached from the first attempt; without this the second run would still
    // see 49 coins.
    user::UserManager::Users()->GetOrCreate(Me())->ClearCache();
    EXPECT_TRUE(Run(Uses({{"c1", Target::PLAYER}})).first.IsSuccess()) << "exactly the cost trains";
    EXPECT_EQ(Calls(PERFORM_TRAINING_PATH), 1u);
}

// Shows how far a run gets when each of its calls fails in turn. Once the service has answered the
// training, the cards are spent and the track is stored whatever fails later, even if the caller
// gets an error. The reads fail with different codes, so the returned code tells which of them
// ended the run.
TEST_F(TrainingRunTest, Failures) {
    const struct {
        const char* name;
        // Runs after the common routes of the loop body are set, so it can replace them for its
        // case.
        std::function<void()> script;
        int code;
        bool playersFresh;  // the refetched records are stored
        bool cardsSpent;    // steps 5 to 9 ran
    } cases[] = {
        {"the call fails", [this] { service.Route(PERFORM_TRAINING_PATH, test_kit::http::Reply{.status = 503}); }, 503,
         false, false},
        {"the refetch fails",
         [this] {
             service.Route(PERFORM_TRAINING_PATH, Answer(std::vector{TwoSessions()}));
             // A failed refetch is not an error of the run: the records are cleared and read again
             // one player at a time, hence the 200.
             service.Route(RefetchPath(), test_kit::http::Reply{.status = 503});
             // The refetch clears the cached records; the developments fetch them again.
             for (int i = 0; i < 2; ++i) ServePlayers({test_kit::player_data::MemberRecord(Squad(i), Me(), Member{})});
         },
         200, false, true},
        {"a development read fails",
         [this] {
             service.Route(PERFORM_TRAINING_PATH, Answer(std::vector{TwoSessions()}));
             service.Route(RefetchPath(), test_kit::http::Reply{.status = 503});
             for (int i = 0; i < 2; ++i) {
                 // Now the single reads fail as well. The run returns their 504, not the 503 of
                 // the refetch it had got past.
                 service.Route(test_kit::player_data::GetPlayerPath({Squad(i)}), test_kit::http::Reply{.status = 504});
             }
         },
         504, false, true},
        {"the team's skills fail",
         [this] {
             service.Route(PERFORM_TRAINING_PATH, Answer(std::vector{TwoSessions()}));
             ServeRefetch();
             // The refetch succeeds here, so the fresh records stay cached although the result
             // can't be completed.
             service.Route(test_kit::player_data::GetPlayerByOwnerPath(Me()), test_kit::http::Reply{.status = 502});
         },
         502, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The scripts of earlier cases replaced routes and their runs spent cards, so squad,
        // cards, club and coins are set up again for each case.
        test_kit::player_data::ServeSquad(service, Me(), {Member{.skill = 50}, Member{.skill = 60}});
        for (const std::string id : {"c1", "c2"}) {
            InventoryManager::Cards()->AddOrRefreshData(
                Owned(test_kit::inventory::TrainingCard(id, static_cast<CardRarity>(1), TrainingCardType::BASIC)));
        }
        ServeClub({});
        ServeCoins(1000);
        c.script();
        // Keeps a message logged by an earlier case from satisfying the log check below.
        test_kit::logging::LogCapture::Instance().Clear();
        // One individual and one team training are both free with an empty history, so coins play
        // no part in these failures.
        const auto [status, result] = Run(Uses({{"c1", Target::PLAYER}, {"c2", Target::TEAM_SENIORS}}));
        EXPECT_EQ(Code(status), c.code);
        if (c.code != 200) {
            EXPECT_TRUE(result.PlayerDevelopments()->empty());
        }
        EXPECT_EQ(CachedFirstName(0) == "Fresh", c.playersFresh);
        EXPECT_EQ(!CardHeld("c1"), c.cardsSpent);
        EXPECT_EQ(TrackHeld(), c.cardsSpent);
        EXPECT_EQ(LatestSet(), c.code == 200);
        if (std::string(c.name) == "the refetch fails") {
            EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains(
                "Couldn't get updated players, clearing caches instead"));
        }
        // The order matters: background fetches of this case finish before the caches are cleared,
        // or they could fill them again for the next case.
        loop.RunWorkers();
        CacheManager::ClearAllCaches();
        test_kit::player_data::EmptyMap(player::data::PlayerManager::Players());
        test_kit::player_data::EmptyMap(rewards::cache::RewardManager::RewardTracks());
        Record::SetLatestPerformedTraining(std::nullopt);
    }
}

// A null session list is logged and treated as empty. The track, the card and the club are still
// updated, and only then does building a result without any session raise, so an error from this
// call does not mean that nothing was changed.
TEST_F(TrainingRunTest, AResponseWithoutSessionsRunsTheUpdatesAndRaises) {
    ServeClub({});
    ServeCoins(1000);
    auto response = TwoSessions();
    response->TrainingSessions = nullptr;
    service.Route(PERFORM_TRAINING_PATH, Answer(std::vector{response}));
    test_kit::logging::LogCapture::Instance().Clear();
    auto running = ClubDataExtensions::PerformTrainings(MyClub(), RunConfig(), Uses({{"c1", Target::PLAYER}}));
    ASSERT_TRUE(loop.WaitUntil([&running] { return running.IsCompleted(); }));
    // The request frame turns the error into FAIL.
    EXPECT_THROW(running.Get(), platform::errors::InvalidOperationError);
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains("Got invalid training sessions, handling as if empty"));
    EXPECT_TRUE(TrackHeld());
    EXPECT_FALSE(CardHeld("c1"));
    // The first call read the club to price the training, the second is the fetch after it. The
    // run does not await that one, hence the wait.
    EXPECT_TRUE(loop.WaitUntil([this] { return Calls(ClubPath()) == 2; })) << "the club refetched";
    EXPECT_FALSE(LatestSet());
}

// Clears the caches while the training call is under way, as a logout does. The run must notice
// this when the answer arrives and leave the caches alone, or data of the previous session would
// be written into them.
TEST_F(TrainingRunTest, ALogoutDuringTheCallStoresNothing) {
    ServeClub({});
    ServeCoins(1000);
    ServeRefetch();
    test_kit::http::Reply held = Answer(std::vector{TwoSessions()});
    // A held reply stays open until Release, which leaves a point in the middle of the call to act
    // at.
    held.hold = true;
    service.Route(PERFORM_TRAINING_PATH, held);
    auto running = ClubDataExtensions::PerformTrainings(MyClub(), RunConfig(), Uses({{"c1", Target::PLAYER}}));
    // Waiting for the request to arrive makes sure the caches are cleared during the call and not
    // before it.
    ASSERT_TRUE(loop.WaitUntil([this] { return Calls(PERFORM_TRAINING_PATH) == 1; }));
    CacheManager::ClearAllCaches();
    service.Release();
    const auto [status, result] = Await(running);
    // Success with an empty result is possible here, so a caller can't take a successful status as
    // proof that there are developments.
    EXPECT_TRUE(status.IsSuccess()) << "the call's status";
    EXPECT_TRUE(result.PlayerDevelopments()->empty());
    EXPECT_EQ(service.RequestCount(RefetchPath() + "?includeseasonrecords=true"), 0u);
    EXPECT_FALSE(TrackHeld());
    EXPECT_TRUE(CardHeld("c1"));
    EXPECT_FALSE(LatestSet());
}

// ---- a past session and who trained today ----

TEST_F(TrainingRunTest, PastSessionResults) {
    // Newest first: index 0 is p1's team session and index 1 is p0's individual one.
    ServeClub({Session(Target::TEAM_SENIORS, {Trained(Squad(1), "Adams")}), Session(Target::PLAYER, {Trained(Squad(0), "Zola")})});
    // Each player is routed on his own, as a past session of one player reads that player alone.
    for (int i = 0; i < 2; ++i) ServePlayers({test_kit::player_data::MemberRecord(Squad(i), Me(), Member{})});
    const auto past = [this](std::int32_t index) {
        return Await(ClubDataExtensions::GetTrainingResult(MyClub(), RunConfig(), index));
    };
    const auto [newest, record] = past(0);
    ASSERT_TRUE(newest.IsSuccess()) << Code(newest);
    ASSERT_EQ(record.PlayerDevelopments()->size(), 1u);
    EXPECT_EQ(record.PlayerDevelopments()->front().GUID(), Squad(1)) << "index 0 is the newest";
    EXPECT_EQ(record.NewAverageSkill().AchievedSkill(), record.PreviousAverageSkill().AchievedSkill())
        << "the average skill taken as unchanged";
    // Looking up a past session does not make it the latest performed training.
    EXPECT_FALSE(LatestSet());

    EXPECT_EQ(past(1).second.PlayerDevelopments()->front().GUID(), Squad(0));
    // With two sessions the valid indices are 0 and 1, so 2 is the first one past the end. Out of
    // range gives a status and does not raise.
    for (const std::int32_t index : {2, -1}) EXPECT_EQ(past(index).first.Code(), RequestStatusCode::NotFound) << index;

    service.Route(ClubPath(), test_kit::http::Reply{.status = 503});
    // The calls above left the club cached, so it has to be cleared for the failing route to be
    // reached.
    MyClub().ClearCache();
    EXPECT_EQ(Code(past(0).first), 503);
}

// Needs no service: the facility is built by hand and passed straight in.
TEST_F(TrainingOperationsTest, PlayersTrainedToday) {
    const auto trained = test_kit::player_data::TrainedPlayers;
    auto facility = std::make_shared<TrainingFacilityData>();
    facility->FacilityLevel = 1;
    facility->TrainingHistory = std::make_shared<std::vector<std::shared_ptr<C::TrainingSessionSnapshot>>>(
        std::vector<std::shared_ptr<C::TrainingSessionSnapshot>>{
            Session(Target::PLAYER, trained({"a"})),
            Session(Target::TEAM_SENIORS, trained({"a", "b", "c"})),
            Session(Target::TEAM_JUNIORS, trained({"d"})),
            Session(Target::PLAYER, trained({"a"}), TimeSpan::FromMinutes(5)),
            Session(Target::PLAYER, trained({"e"}), TimeSpan::FromHours(30)),  // before the cycle: the walk stops
            Session(Target::PLAYER, trained({"f"})),
        });
    // The first and the fourth session give "a" twice, as duplicates are kept. The team and junior
    // sessions are skipped. "e" ends the walk, so "f" is left out although it is stamped now: the
    // method relies on the history being newest first.
    EXPECT_THAT(TrainingRequests::GetIndividualPlayersGUIDsTrainedToday(CostConfig(), facility), ElementsAre("a", "a"));
}

}  // namespace
}  // namespace client_data::facilities
