// The training screens' requests end to end on the headless loop, through
// the request frame and the real club and player routings, against the
// loopback club, player, team, game-account and inventory services and the
// configuration double. The device clock is manual and the server clock runs
// three hours ahead; cycles of 24 hours count on the server clock.
//
// The club document is the kit's facility-value one (club_config.h): at
// training level 1 five individual slots, one free and two locked until
// level 3; team trainings cost 100 coins, academy ones 30, individual ones 50.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/club/club_manager.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/facilities/training/training_operations.h"
#include "client_data/user/data/user_manager.h"
#include "network/config/card/card_document.h"
#include "network/config/card/card_kinds.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "testing/client_data/event_counter.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/request_answers.h"
#include "testing/inventory/inventory_fixture.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/service_texts.h"
#include "testing/player_data/squad.h"

namespace client_data::facilities {
namespace {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::client_data::Code;
using test_kit::player_data::Answer;
using test_kit::player_data::Member;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using R = TrainingRequests;
using Target = TrainingCardTargetType;
using Record = TeamDevelopmentDataContainer;
namespace C = ::Message::Services::Club;

using test_kit::player_data::PERFORM_TRAINING_PATH;

// Keeps two kinds of state apart: the served documents and club record, which a test changes
// through the Serve helpers, and the process-wide state, which is the cached configuration
// documents, the assigned list and the latest performed training. The second kind outlives a test
// object, so SetUp and TearDown both reset it. Requests go through Ask, which drives the headless
// loop and returns the callback's arguments as a tuple.
class TrainingRequestsTest : public test_kit::inventory::InventoryTest {
protected:
    // The cached documents are dropped before the doubles are filled, so that the first request of
    // a test reads what is served here and not what an earlier test left behind.
    void SetUp() override {
        InventoryTest::SetUp();
        ClearDocuments();
        test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
        clubConfig = test_kit::player_data::ClubWithFacilityValues();
        // A cycle length of 0 makes the slot and reset time requests fail with 800, so a positive
        // length has to be in place before a test asks for either.
        clubConfig->TrainingFacility->CycleLengthHours = 24;
        // The three prices differ, so a request that reads the price of the wrong target shows up
        // as a wrong number.
        clubConfig->TrainingFacility->Team->Cost = 100;
        clubConfig->TrainingFacility->Academy->Cost = 30;
        clubConfig->TrainingFacility->Individual->Cost = 50;
        ServeClubConfig();
        // The double takes a pointer to a mutable document while the fixture holds a const one,
        // hence the cast. Card() builds its cards from the same object, so cards and served
        // configuration agree.
        config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(
            std::const_pointer_cast<::Config::PlayerConfig>(playerConfig)));
        auto team = std::make_shared<::Config::TeamConfigResponse>();
        team->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
        team->AverageSkill->BestPlayers = 20;
        config.Answer<::Config::TeamConfig>(team);
        auto cards = std::make_shared<::Config::CardConfigResponse>();
        cards->TrainingCards = std::make_shared<::Config::TrainingCardValues>();
        // The id that a team or academy run sends as its card; GroupTrainings looks for it in the
        // request body.
        cards->TrainingCards->BasicTrainingCard = "basic";
        config.Answer<::Config::CardConfig>(cards);
        // The record is static, so without this a run in an earlier test would answer
        // RequestGetLatestPerformedTraining here, and Results expects NotFound before its first
        // run.
        Record::SetLatestPerformedTraining(std::nullopt);
        Clear();
    }
    // Queued worker tasks are run first, because one that ran after the clearing could write to
    // the static list or record again and carry state into the next test. The base fixture is torn
    // down last, as its services are still in use until then.
    void TearDown() override {
        loop.RunWorkers();
        Clear();
        Record::SetLatestPerformedTraining(std::nullopt);
        ClearDocuments();
        InventoryTest::TearDown();
    }
    // Covers the player, team and card documents; the club document is dropped in ServeClubConfig
    // together with the new answer.
    static void ClearDocuments() {
        ::Config::PlayerConfig::Clear();
        ::Config::TeamConfig::Clear();
        ::Config::CardConfig::Clear();
    }
    static void Clear() {
        // The list is shared with the requests under test, so the fixture too goes through the
        // container's lock.
        AssignedTrainingDataContainer::LockedAction([](R::Assigned& list) { list.clear(); });
    }
    // Serves clubConfig as it is now; the next request fetches it anew.
    void ServeClubConfig() {
        // Call it after changing a field of clubConfig. The cached document is dropped after the
        // new answer is in place, so the next fetch can't pick up the old one.
        test_kit::player_data::AnswerClub(config, clubConfig);
        ::Config::ClubConfig::Clear();
    }

    std::string ClubPath() const { return test_kit::player_data::GetClubPath({Me()}); }
    // A session of `target` stamped `age` before now on the server clock.
    static std::shared_ptr<C::TrainingSessionSnapshot> Session(Target target, std::vector<std::string> trained = {},
                                                               TimeSpan age = TimeSpan::Zero()) {
        // The stamp is taken from the clock at the moment of the call. A test that moves the clock
        // afterwards makes the session older, and may move it into an earlier cycle.
        return test_kit::player_data::TrainingSession(target, test_kit::player_data::TrainedPlayers(trained),
                                                      ServerTime::UtcNow() - age);
    }
    // Serves the user's club with its training facility at `level` and this
    // history (newest first; none for an absent one), dropping the cached club.
    void ServeClub(std::uint32_t level, std::optional<std::vector<std::shared_ptr<C::TrainingSessionSnapshot>>> history) {
        // An absent history and an empty one are different inputs: nullopt leaves a null pointer
        // in the record, while an empty vector gives a list with no sessions. The raw log fails on
        // the first and succeeds on the second, so the two must not be merged here.
        test_kit::player_data::FacilityLevels levels;
        levels.training = level;
        auto record = test_kit::player_data::Club(Me(), levels, ServerTime::UtcNow());
        record->TrainingFacility->TrainingHistory =
            history ? std::make_shared<std::vector<std::shared_ptr<C::TrainingSessionSnapshot>>>(std::move(*history))
                    : nullptr;
        service.Route(ClubPath(), Answer(std::vector{record}));
        // The check allows a call at a time when the manager has no club for the user. Without
        // dropping the cache, the next request could be answered from the record served before.
        if (auto club = club::ClubManager::MyClub()) club->ClearCache();
    }
    // Clearing the cache is what makes the failure visible, since a cached club could answer
    // without a call to the service. Unlike ServeClub it doesn't test for a missing club, so call
    // it only while the user is signed in and has one.
    void FailClub(int status) {
        service.Route(ClubPath(), test_kit::http::Reply{.status = status});
        club::ClubManager::MyClub()->ClearCache();
    }

    // Two cards differ only in their id here; rarity and type are the same for all of them, so
    // tests tell cards apart by id.
    TrainingCardDataContainer Card(const std::string& guid) const {
        return TrainingCardDataContainer(TrainingPlayerConfigs(playerConfig), guid, static_cast<CardRarity>(1),
                                         TrainingCardType::BASIC);
    }
    // Appends straight to the container, past RequestAddAssignedIndividualTraining and its refusal
    // of a card that is already listed. Callers must pass distinct ids if they want a list the
    // request itself could have built.
    void Assign(const std::vector<std::pair<std::string, std::string>>& cardsAndPlayers) {
        AssignedTrainingDataContainer::LockedAction([&](R::Assigned& list) {
            for (const auto& [card, player] : cardsAndPlayers) list.emplace_back(Card(card), player, Target::PLAYER);
        });
    }
    // Copies the ids while the lock is held, so the result stays valid when the list changes
    // later.
    static std::vector<std::string> AssignedCards() {
        return AssignedTrainingDataContainer::LockedFunc([](const R::Assigned& list) {
            std::vector<std::string> ids;
            for (const auto& entry : list) ids.push_back(entry.Card().GUID());
            return ids;
        });
    }

    // Values are the callback's argument types after the status, so the tuple has the status at
    // index 0 and the first value at index 1. The tag must be the name the request answers under,
    // which isn't always the method's name: the team and academy runs share
    // RequestPerformGroupTraining.
    template <class... Values, class Request>
    std::tuple<RequestStatus, Values...> Ask(std::string_view tag, Request request) {
        return test_kit::client_data::TaggedAnswerOf<Values...>(loop, tag, std::move(request));
    }
    // For requests whose callback takes a status and nothing else.
    RequestStatus Status(std::string_view tag, const std::function<void(R::StatusCallback)>& request) {
        return std::get<0>(Ask<>(tag, request));
    }
    std::tuple<RequestStatus, R::Slots> Slots(Target target) {
        return Ask<R::Slots>("RequestGetTrainingSlots",
                             [target](auto callback) { R::RequestGetTrainingSlots(target, callback); });
    }

    // Initialised with the object, before SetUp runs, so SetUp can serve it.
    std::shared_ptr<const ::Config::PlayerConfig> playerConfig = test_kit::player_data::SquadPlayerConfig();
    std::shared_ptr<::Config::ClubConfigResponse> clubConfig;
    // Declared last, so it is destroyed first, while the documents above still exist.
    test_kit::client_data::HeadlessLoop loop;
};

// ---- slots ----

struct SlotView {
    // The part of a slot that the table in the Slots test compares. Cards and players are left out
    // and checked on the real slots instead.
    bool locked;
    std::int32_t unlockLevel;
    std::int64_t cost;
    char content;  // 'c' completed, 'o' occupied, 'e' empty
    // Lets EXPECT_EQ compare whole vectors of views, order included.
    bool operator==(const SlotView&) const = default;
};
// Lets a failed comparison print the fields in place of raw bytes. It has to stay in the namespace
// of SlotView, where the lookup by argument type finds it.
std::ostream& operator<<(std::ostream& out, const SlotView& s) {
    return out << "{" << s.locked << "," << s.unlockLevel << "," << s.cost << "," << s.content << "}";
}
std::vector<SlotView> Viewed(const R::Slots& slots) {
    std::vector<SlotView> views;
    for (const auto& slot : slots) {
        // Completed is asked first, so a slot that reports both completed and occupied counts as
        // 'c'.
        const char content = slot.IsCompleted() ? 'c' : slot.IsOccupied() ? 'o' : 'e';
        views.push_back({slot.IsLocked(), slot.UnlockLevel(), slot.Cost(), content});
    }
    return views;
}

// Runs RequestGetTrainingSlots over combinations of level, sessions of the cycle and assignments.
// Completed slots come first, then assignments for individual slots, then empty ones. Price and
// lock go by the position of the slot and not by its content, which is why an assignment can stand
// in a locked slot.
TEST_F(TrainingRequestsTest, Slots) {
    // Individual sessions come first in the history, with players s0, s1 and so on; the team
    // sessions name no player. They are there to show that a team session doesn't take an
    // individual slot.
    const auto sessions = [](int players, int teams) {
        std::vector<std::shared_ptr<C::TrainingSessionSnapshot>> history;
        for (int i = 0; i < players; ++i) history.push_back(Session(Target::PLAYER, {"s" + std::to_string(i)}));
        for (int i = 0; i < teams; ++i) history.push_back(Session(Target::TEAM_SENIORS));
        return history;
    };
    const struct {
        const char* name;
        // Changes the default document for one case; null keeps it as it is.
        std::function<void(::Config::ClubConfigResponse&)> shape;
        std::uint32_t level;
        int players, teams, assigned;
        Target target;
        std::vector<SlotView> slots;
    } cases[] = {
        {"the worked example: one level unlocks each locked slot",
         [](::Config::ClubConfigResponse& club) {
             auto& training = *club.TrainingFacility;
             // The expected rows fit IndividualMaxSlots being a position in this list, counted
             // from 0: position 1 gives 4 slots at level 2 and position 2 gives 5 at level 3. With
             // 3 slots open at level 1, the fourth is locked until level 2 and the fifth until
             // level 3. One session fills the first slot, and the three assignments fill slots two
             // to four, the last of them locked.
             training.Individual->MaxSlots = std::make_shared<std::vector<std::uint32_t>>(std::vector<std::uint32_t>{3, 4, 5});
             (*training.FacilityLevels)[0]->IndividualFreeSlots = 1;
             (*training.FacilityLevels)[1]->IndividualMaxSlots = 1;
             (*training.FacilityLevels)[2]->IndividualMaxSlots = 2;
         },
         1, 1, 1, 3, Target::PLAYER,
         {{false, 0, 0, 'c'}, {false, 0, 0, 'o'}, {false, 0, 50, 'o'}, {true, 2, 50, 'o'}, {true, 3, 50, 'e'}}},
        {"a level unlocking two slots locks both with its number", nullptr, 1, 0, 0, 0, Target::PLAYER,
         {{false, 0, 0, 'e'}, {false, 0, 50, 'e'}, {false, 0, 50, 'e'}, {true, 3, 50, 'e'}, {true, 3, 50, 'e'}}},
        {"no sessions: individual slots show the assignments", nullptr, 1, 0, 0, 2, Target::PLAYER,
         {{false, 0, 0, 'o'}, {false, 0, 50, 'o'}, {false, 0, 50, 'e'}, {true, 3, 50, 'e'}, {true, 3, 50, 'e'}}},
        {"team slots never show assignments", nullptr, 1, 0, 0, 2, Target::TEAM_SENIORS,
         {{false, 0, 0, 'e'}, {false, 0, 100, 'e'}, {true, 3, 100, 'e'}, {true, 3, 100, 'e'}}},
        {"more sessions than free slots: completed slots priced", nullptr, 1, 2, 1, 0, Target::PLAYER,
         {{false, 0, 0, 'c'}, {false, 0, 50, 'c'}, {false, 0, 50, 'e'}, {true, 3, 50, 'e'}, {true, 3, 50, 'e'}}},
        {"the highest level: none locked", nullptr, 3, 0, 0, 0, Target::PLAYER,
         {{false, 0, 0, 'e'}, {false, 0, 0, 'e'}, {false, 0, 50, 'e'}, {false, 0, 50, 'e'}, {false, 0, 50, 'e'}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a fresh document, so the changes of one case don't reach the next. That also
        // drops the cycle length and prices from SetUp, which is why they are set again.
        clubConfig = test_kit::player_data::ClubWithFacilityValues();
        clubConfig->TrainingFacility->CycleLengthHours = 24;
        clubConfig->TrainingFacility->Team->Cost = 100;
        clubConfig->TrainingFacility->Individual->Cost = 50;
        if (c.shape) c.shape(*clubConfig);
        ServeClubConfig();
        // The slot table follows a new document after five minutes.
        loop.Advance(TimeSpan::FromMinutes(6));
        // Comes after the clock has moved, so the sessions are stamped in the present. Six cases
        // of six minutes take the server clock from 03:00 to 03:36, well inside the same cycle.
        ServeClub(c.level, sessions(c.players, c.teams));
        // Drops the assignments of the previous case, which would otherwise add to the count
        // wanted here.
        Clear();
        for (int i = 0; i < c.assigned; ++i) Assign({{"card" + std::to_string(i), "p" + std::to_string(i)}});
        const auto [status, slots] = Slots(c.target);
        ASSERT_TRUE(status.IsSuccess()) << Code(status);
        EXPECT_EQ(Viewed(slots), c.slots);
        // Without a completed session the first assignment lands in slot 0, so the positions can
        // be checked directly; a session would push the assignments back by one.
        if (c.assigned > 0 && c.target == Target::PLAYER && c.players == 0) {
            EXPECT_EQ(slots[0].Card().GUID(), "card0") << "in list order";
            EXPECT_EQ(slots[1].PlayerGUID(), "p1");
        }
        // With two sessions both carry the same stamp, as the clock stands still between them. The
        // expected s0 shows that equal stamps keep the order of the history; reversing the list
        // would put s1 first.
        if (c.players > 0) {
            EXPECT_EQ(slots[0].PlayerGUID(), "s0");
        }
    }

    // DEFAULT is a target without a price, and the request then fails as a whole with an empty
    // list, not with slots priced at 0.
    const auto [none, empty] = Slots(Target::DEFAULT);
    EXPECT_EQ(Code(none), 800) << "no slot price for it";
    EXPECT_TRUE(empty.empty());
}

TEST_F(TrainingRequestsTest, CompletedSlotsAreOldestFirstAndAFailedReadGivesItsCode) {
    // The history is given newest first, as the service sends it, while the slots must come out
    // the other way round. The five minutes keep both sessions in the current cycle.
    ServeClub(1, {{Session(Target::PLAYER, {"new"}), Session(Target::PLAYER, {"old"}, TimeSpan::FromMinutes(5))}});
    const auto [status, slots] = Slots(Target::PLAYER);
    ASSERT_TRUE(status.IsSuccess());
    EXPECT_EQ(slots[0].PlayerGUID(), "old");
    EXPECT_EQ(slots[1].PlayerGUID(), "new");
    // The slot request passes the service's own status on. The log requests turn the same failure
    // into 800, so callers can't treat the two alike.
    FailClub(503);
    EXPECT_EQ(Code(std::get<0>(Slots(Target::PLAYER))), 503);
}

// ---- log ----

TEST_F(TrainingRequestsTest, Log) {
    // Server time 03:00, so the cycle began 3 hours ago.
    const TimeSpan sinceStart = TimeSpan::FromHours(3);
    // The ages count back from 03:00. Segment 0 is the current cycle, 1 the one before and 2
    // anything older. The current cycle began 3 hours ago and the previous one 27 hours ago, so an
    // age of 33 hours falls into segment 2. A session exactly 3 hours old sits on the boundary and
    // counts as the previous cycle, so it isn't among today's.
    const struct {
        const char* name;
        std::optional<std::vector<TimeSpan>> ages;
        std::vector<std::size_t> today;    // indexes completed today
        std::vector<std::size_t> segment;  // each entry's segment
    } cases[] = {
        {"just after / just before the cycle start",
         std::vector{sinceStart - TimeSpan::FromSeconds(1), sinceStart + TimeSpan::FromSeconds(1)}, {0}, {0, 1}},
        {"older than two cycles", std::vector{TimeSpan::FromHours(1), sinceStart + TimeSpan::FromHours(30)}, {0}, {0, 2}},
        {"at a boundary: the older list", std::vector{sinceStart}, {}, {1}},
        {"an empty history", std::vector<TimeSpan>{}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<C::TrainingSessionSnapshot>> history;
        // The position in ages becomes the position in the history, and so the index that the
        // expected lists name.
        for (const TimeSpan age : *c.ages) history.push_back(Session(Target::PLAYER, {"p"}, age));
        ServeClub(1, history);

        const auto [todayStatus, today] = Ask<R::LogEntries>(
            "RequestGetTrainingsCompletedToday", [](auto callback) { R::RequestGetTrainingsCompletedToday(callback); });
        ASSERT_TRUE(todayStatus.IsSuccess());
        std::vector<std::size_t> todayIndexes;
        // An entry carries its position in the full history, not in the filtered list, so it can
        // still be used to ask for that training's result.
        for (const auto& entry : *today) todayIndexes.push_back(static_cast<std::size_t>(entry.Index()));
        EXPECT_EQ(todayIndexes, c.today);

        const auto [status, segments] = Ask<R::SegmentedLog>(
            "RequestGetSegmentedTrainingLog", [](auto callback) { R::RequestGetSegmentedTrainingLog(callback); });
        ASSERT_TRUE(status.IsSuccess());
        ASSERT_TRUE(segments);
        // Starts at 9, which is no segment, so an entry missing from all three segments fails the
        // comparison instead of passing as segment 0.
        std::vector<std::size_t> found(c.segment.size(), 9);
        for (std::size_t s = 0; s < 3; ++s) {
            for (const auto& entry : (*segments)[s]) found[static_cast<std::size_t>(entry.Index())] = s;
        }
        EXPECT_EQ(found, c.segment);

        const auto [rawStatus, raw] =
            Ask<R::LogEntries>("RequestGetRawTrainingLog", [](auto callback) { R::RequestGetRawTrainingLog(callback); });
        ASSERT_TRUE(rawStatus.IsSuccess());
        // The raw log doesn't filter by cycle, so its size is that of the whole history.
        EXPECT_EQ(raw->size(), c.segment.size());
    }

    // Without a history: the raw log fails, the segments are empty.
    ServeClub(1, std::nullopt);
    // A null history is an error for the raw log, while the empty history in the table above
    // succeeded with an empty list.
    const auto [rawStatus, raw] =
        Ask<R::LogEntries>("RequestGetRawTrainingLog", [](auto callback) { R::RequestGetRawTrainingLog(callback); });
    EXPECT_EQ(Code(rawStatus), 800);
    EXPECT_FALSE(raw);
    const auto [segmented, segments] = Ask<R::SegmentedLog>(
        "RequestGetSegmentedTrainingLog", [](auto callback) { R::RequestGetSegmentedTrainingLog(callback); });
    EXPECT_TRUE(segmented.IsSuccess());
    for (const auto& segment : *segments) EXPECT_TRUE(segment.empty());

    // A failed read: FAIL and no list for both logs.
    FailClub(503);
    // The 503 of the club read isn't passed on: the caller gets 800, the same code as for an
    // absent history.
    EXPECT_EQ(Code(std::get<0>(Ask<R::LogEntries>("RequestGetRawTrainingLog",
                                                  [](auto callback) { R::RequestGetRawTrainingLog(callback); }))),
              800);
    const auto [failed, nothing] = Ask<R::SegmentedLog>(
        "RequestGetSegmentedTrainingLog", [](auto callback) { R::RequestGetSegmentedTrainingLog(callback); });
    EXPECT_EQ(Code(failed), 800);
    EXPECT_FALSE(nothing);
}

// ---- trained today, level, costs, reset time ----

TEST_F(TrainingRequestsTest, TrainedTodayAndLevel) {
    // One session for each of three targets, all stamped now, so the target alone decides who is
    // counted.
    ServeClub(1, {{Session(Target::TEAM_SENIORS, {"a", "b"}), Session(Target::PLAYER, {"c"}),
                   Session(Target::TEAM_JUNIORS, {"d"})}});
    const auto trainedToday = [this] {
        return Ask<std::vector<std::string>>("RequestGetIndividualPlayersGUIDsTrainedToday", [](auto callback) {
            R::RequestGetIndividualPlayersGUIDsTrainedToday(callback);
        });
    };
    const auto [status, ids] = trainedToday();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_THAT(ids, ElementsAre("c")) << "team and academy sessions add nobody";

    const auto [levelStatus, level] = Ask<TrainingFacilityLevelDataContainer>(
        "RequestGetTrainingFacilityLevel", [](auto callback) { R::RequestGetTrainingFacilityLevel(callback); });
    EXPECT_TRUE(levelStatus.IsSuccess());
    // Total, free and locked slots for team, academy and individual in turn: 4, 1, 2, then 2, 0,
    // 1, then 5, 1, 2. The free count belongs to the level and isn't what is left of it: c has
    // trained today and the individual count is still 1.
    EXPECT_EQ(std::vector({level.TeamSlots(), level.TeamSlotsFree(), level.TeamSlotsLocked(), level.AcademySlots(),
                           level.AcademySlotsFree(), level.AcademySlotsLocked(), level.IndividualSlots(),
                           level.IndividualSlotsFree(), level.IndividualSlotsLocked()}),
              std::vector<std::int32_t>({4, 1, 2, 2, 0, 1, 5, 1, 2}));

    // The list of trained players passes the service's status on, as the slot request does.
    FailClub(503);
    EXPECT_EQ(Code(std::get<0>(trainedToday())), 503);
}

TEST_F(TrainingRequestsTest, CoinCostsAndResetTime) {
    // The document's price is unsigned and can exceed the callback's signed 32 bits. 4000000000 is
    // above 2147483647, so the request has to answer the maximum; a plain cast would give a
    // negative price.
    clubConfig->TrainingFacility->Team->Cost = 4000000000u;
    ServeClubConfig();
    // Takes a plain function pointer, as the three requests have the same signature; the lambda
    // adapts it to the generic callback that Ask hands over.
    const auto cost = [this](std::string_view tag, void (*request)(R::Callback<std::int32_t>)) {
        const auto [status, coins] = Ask<std::int32_t>(tag, [request](auto callback) { request(callback); });
        EXPECT_TRUE(status.IsSuccess());
        return coins;
    };
    EXPECT_EQ(cost("RequestGetTeamTrainingCoinCost", &R::RequestGetTeamTrainingCoinCost),
              std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(cost("RequestGetAcademyTrainingCoinCost", &R::RequestGetAcademyTrainingCoinCost), 30);
    EXPECT_EQ(cost("RequestGetIndividualTrainingCoinCost", &R::RequestGetIndividualTrainingCoinCost), 50);

    const auto reset = [this] {
        return Ask<DateTime>("RequestGetTrainingResetTime", [](auto callback) { R::RequestGetTrainingResetTime(callback); });
    };
    // Server 03:00 on 1 January: the cycle ends at midnight server time, 21:00 on the device.
    const auto [status, first] = reset();
    EXPECT_TRUE(status.IsSuccess());
    // The answer is on the device clock: midnight on the server is 24:00 minus the three hours it
    // runs ahead.
    EXPECT_EQ(first, DateTime::FromCivil(2024, 1, 1, 21, 0, 0, 0, platform::time::DateTimeKind::Utc));
    // Moves the device from 00:00 to 20:59:59, one second before the end of the cycle.
    loop.Clock().Advance(TimeSpan::FromHours(20) + TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(59));
    EXPECT_EQ(std::get<1>(reset()), first) << "not yet ended";
    loop.Clock().Advance(TimeSpan::FromSeconds(1));
    // At exactly 21:00 the old cycle is over, so the answer is already the end of the next one and
    // never a moment that has just arrived.
    EXPECT_EQ(std::get<1>(reset()), first + TimeSpan::FromHours(24));

    // With no cycle length there is no cycle to place a time in, so the requests must report
    // failure. The club is served normally below, which leaves the document as the cause of the
    // slot request's 800.
    clubConfig->TrainingFacility->CycleLengthHours = 0;
    ServeClubConfig();
    EXPECT_EQ(Code(std::get<0>(reset())), 800);
    ServeClub(1, {{}});
    EXPECT_EQ(Code(std::get<0>(Slots(Target::PLAYER))), 800) << "no cycle";
}

// ---- the assigned list ----

TEST_F(TrainingRequestsTest, ListSteps) {
    // Returns the bare code, so that a step of the table is one call with one number to compare.
    const auto add = [this](const std::string& card, const std::string& player) {
        return Code(Status("RequestAddAssignedIndividualTraining", [&](auto callback) {
            R::RequestAddAssignedIndividualTraining(Card(card), player, Target::PLAYER, callback);
        }));
    };
    const auto remove = [this](const std::string& card) {
        return Code(Status("RequestRemoveAssignedTraining",
                           [&](auto callback) { R::RequestRemoveAssignedTraining(card, callback); }));
    };
    // Reads through the request and not the container, so each step also checks what a caller
    // would see. An id and its target are joined with ">" to compare content and order at once.
    const auto read = [this] {
        const auto [status, list] = Ask<R::Assigned>("RequestGetAssignedTrainings",
                                                     [](auto callback) { R::RequestGetAssignedTrainings(callback); });
        std::vector<std::string> ids;
        for (const auto& entry : list) ids.push_back(entry.Card().GUID() + ">" + entry.TargetGUID());
        return std::pair(Code(status), ids);
    };
    using Ids = std::vector<std::string>;
    // The steps build on each other: each one works on the list its predecessor left, so they
    // can't be reordered or run alone. An assignment is identified by its card id, compared with
    // case; a player may appear more than once. Adding a listed card gives 704 and removing an
    // unlisted one 800, and both leave the list as it was.
    const struct {
        const char* name;
        std::function<int()> step;
        int code;
        Ids after;
    } steps[] = {
        {"an empty list reads 704", [&] { return read().first; }, 704, {}},
        {"add", [&] { return add("c1", "p1"); }, 200, {"c1>p1"}},
        {"the same card twice", [&] { return add("c1", "p2"); }, 704, {"c1>p1"}},
        {"one player, two cards", [&] { return add("c2", "p1"); }, 200, {"c1>p1", "c2>p1"}},
        {"a case-changed id is another card", [&] { return add("C1", "p3"); }, 200, {"c1>p1", "c2>p1", "C1>p3"}},
        {"remove an unassigned card", [&] { return remove("c9"); }, 800, {"c1>p1", "c2>p1", "C1>p3"}},
        {"remove an assigned card", [&] { return remove("c1"); }, 200, {"c2>p1", "C1>p3"}},
        {"clear", [&] { return Code(Status("RequestClearAssignedTrainings", [](auto callback) {
                           R::RequestClearAssignedTrainings(callback);
                       })); },
         200, {}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        // The step must run once and before read(), as repeating an add or a remove would give
        // another code.
        EXPECT_EQ(s.step(), s.code);
        const auto [code, ids] = read();
        EXPECT_EQ(ids, s.after);
        // An empty list is reported with 704 and not as a success without entries, so callers must
        // expect that code after a clear.
        EXPECT_EQ(code, s.after.empty() ? 704 : 200);
    }
}

// Uses recorders instead of Ask, which would run the loop and hide the moment between the work and
// its answer.
TEST_F(TrainingRequestsTest, TheSynchronousRequestsRunAtOnceAndAnswerInTheNextTick) {
    Assign({{"c1", "p1"}});
    test_kit::client_data::CallbackRecorder<RequestStatus, R::Assigned> read;
    test_kit::client_data::CallbackRecorder<RequestStatus> cleared;
    R::RequestGetAssignedTrainings(read.Callback());
    // Issued straight after the read, without a frame in between. The read must therefore have
    // taken its own copy of the list, or its answer would come out empty.
    R::RequestClearAssignedTrainings(cleared.Callback());
    // Done on this thread: the list is already empty, no answer yet.
    EXPECT_TRUE(AssignedCards().empty());
    EXPECT_EQ(read.Count(), 0u);
    EXPECT_EQ(cleared.Count(), 0u);
    // One frame is enough to deliver both answers.
    loop.Frame();
    ASSERT_EQ(read.Count(), 1u);
    ASSERT_EQ(cleared.Count(), 1u);
    EXPECT_EQ(std::get<1>(read.Calls()[0].arguments).size(), 1u) << "the copy taken before the clear";
    EXPECT_TRUE(std::get<0>(cleared.Calls()[0].arguments).IsSuccess());
}

// ---- costs and runs ----

class TrainingRunRequestsTest : public TrainingRequestsTest {
protected:
    // The base comes first, since it sets up the services that the squad is then added to.
    void SetUp() override {
        TrainingRequestsTest::SetUp();
        test_kit::player_data::ServeSquad(service, Me(), {Member{.skill = 50}, Member{.skill = 60}});
    }
    std::string Squad(int i) const { return Me() + "-p" + std::to_string(i); }
    // The amount may be cached in the user's record, so that cache is dropped for the new amount
    // to count.
    void ServeCoins(std::int64_t coins) {
        test_kit::player_data::ServeCoins(service, Me(), coins);
        user::UserManager::Users()->GetOrCreate(Me())->ClearCache();
    }
    // An individual session of p0 raising his finishing by 1, stamped now.
    std::shared_ptr<C::TrainingSessionSnapshot> Developed() const {
        auto develop = std::make_shared<::Message::Services::Player::PlayerDevelopResponse>();
        develop->Identifier = Squad(0);
        ::Message::Services::Player::PlayerResponse skilled;
        // GiveSkills fills a player record, so a scratch one is filled and its skills are handed
        // to the development.
        test_kit::player_data::GiveSkills(skilled, {40, 40, 40, 61.5, 40, 40, 40, 40, 40, 40});
        develop->Skills = skilled.Skills;
        develop->MainPlayingPosition = ::Enum::Services::Player::PlayingPosition::CENTER_MIDFIELDER;
        develop->SkillChanges =
            test_kit::player_data::SkillChanges({{::Enum::Services::Player::SkillType::FINISHING, 1.0}});
        return test_kit::player_data::TrainingSession(Target::PLAYER, {develop}, ServerTime::UtcNow());
    }
    // The service's answer to a run: one session with one development, whatever was sent. Tests
    // therefore expect one development even where two cards were assigned.
    std::shared_ptr<C::TrainResponse> Trained() {
        auto response = std::make_shared<C::TrainResponse>();
        response->Timestamp = ServerTime::UtcNow();
        auto session = Developed();
        response->TrainingSessions = std::make_shared<std::vector<std::shared_ptr<C::TrainingSessionSnapshot>>>(1, session);
        return response;
    }
    // With hold set, the reply waits until service.Release(), which lets a test act while the run
    // is under way. The route of p0 is served as well, so that a read of the developed player gets
    // an answer.
    void ServeRun(bool hold = false) {
        test_kit::http::Reply reply = Answer(std::vector{Trained()});
        reply.hold = hold;
        service.Route(PERFORM_TRAINING_PATH, reply);
        service.Route(test_kit::player_data::GetPlayerPath({Squad(0)}),
                      Answer(std::vector{test_kit::player_data::MemberRecord(Squad(0), Me(), Member{.skill = 50})}));
    }
    using Run = std::tuple<RequestStatus, Record>;
    // Both the runs and the requests for past results answer with a record, so they share this
    // helper.
    Run Perform(std::string_view tag, const std::function<void(R::Callback<Record>)>& request) {
        return Ask<Record>(tag, request);
    }
    std::tuple<RequestStatus, std::int32_t> TotalCost() {
        return Ask<std::int32_t>("RequestGetCurrentTotalAssignedTrainingCost",
                                 [](auto callback) { R::RequestGetCurrentTotalAssignedTrainingCost(callback); });
    }
};

TEST_F(TrainingRunRequestsTest, TotalCostOfTheAssignments) {
    // One free individual training left; three assigned: 100 coins.
    ServeClub(1, {{}});
    // The club has no session yet, so the free training is still there: 0 + 50 + 50 makes 100. Two
    // cards for the same player are charged separately.
    Assign({{"c1", "p1"}, {"c2", "p1"}, {"c3", "p2"}});
    const auto [status, coins] = TotalCost();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(coins, 100);
    const auto direct = club::ClubManager::MyClub();
    // Computes the price for the same three trainings directly, to make sure that the amount shown
    // before a run and the amount a run asks for can't drift apart.
    auto computing = ClubDataExtensions::CalculateTrainingCost(
        *direct, TrainingClubConfigs(test_kit::player_data::ClubDocument(clubConfig)),
        {Target::PLAYER, Target::PLAYER, Target::PLAYER});
    // The calculation finishes on the loop, so it has to be driven to completion before the result
    // is taken.
    ASSERT_TRUE(loop.WaitUntil([&computing] { return computing.IsCompleted(); }));
    EXPECT_EQ(computing.Get().second, coins) << "as the training run computes it";

    FailClub(503);
    const auto [failed, none] = TotalCost();
    EXPECT_EQ(Code(failed), 503);
    EXPECT_EQ(none, 0);
}

// The two requests answer under one tag and post to one path, so the target type in the body is
// what tells them apart.
TEST_F(TrainingRunRequestsTest, GroupTrainings) {
    ServeClub(1, {{}});
    ServeCoins(1000);
    ServeRun();
    const struct {
        const char* name;
        void (*request)(R::Callback<Record>);
        int target;
    } cases[] = {{"team", &R::RequestPerformTeamTraining, 2}, {"academy", &R::RequestPerformAcademyTraining, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use the same path, so calls are counted from here and not from zero.
        const std::size_t before = Calls(PERFORM_TRAINING_PATH);
        const auto [status, result] =
            Perform("RequestPerformGroupTraining", [&c](auto callback) { c.request(callback); });
        ASSERT_TRUE(status.IsSuccess()) << Code(status);
        EXPECT_EQ(result.PlayerDevelopments()->size(), 1u);
        ASSERT_EQ(Calls(PERFORM_TRAINING_PATH), before + 1);
        const std::string body = Bodies(PERFORM_TRAINING_PATH).back();
        EXPECT_THAT(body, HasSubstr("\"basic\""));
        EXPECT_THAT(body, HasSubstr("\"targettype\":" + std::to_string(c.target))) << body;
        // Gives the next case a club without sessions again and drops the cached one, which may
        // hold the training just performed.
        ServeClub(1, {{}});
    }
}

// First the requests without a signed-in user, then a run whose card document can't be read. Both
// must end before anything is posted to the training path.
TEST_F(TrainingRunRequestsTest, SignedOutAndDocumentFailures) {
    callbacks::MyIdentifier::Clear();
    for (const auto& [tag, request] : std::vector<std::pair<std::string, std::function<void(R::Callback<Record>)>>>{
             {"RequestPerformGroupTraining", [](auto callback) { R::RequestPerformTeamTraining(callback); }},
             {"RequestPerformAssignedTrainings", [](auto callback) { R::RequestPerformAssignedTrainings(callback); }}}) {
        EXPECT_EQ(Code(std::get<0>(Perform(tag, request))), 401) << tag;
    }
    EXPECT_EQ(Code(std::get<0>(TotalCost())), 401);
    // A past result isn't guarded by the sign-in check, so it fails later, for want of a club, and
    // with 800 instead of 401.
    EXPECT_EQ(Code(std::get<0>(Perform("RequestGetTrainingResult", [](auto callback) {
                  R::RequestGetTrainingResult(0, callback);
              }))),
              800)
        << "no sign-in check, no club";
    // The second half needs the user again, as the fixture's paths and the club belong to this
    // identifier.
    callbacks::MyIdentifier::Set(Me());

    ::Config::CardConfig::Clear();
    // The document was dropped just before, so this failing reply is what the run gets. Club,
    // coins and run are served normally, which leaves the document as the one cause of the
    // failure.
    config.Reply<::Config::CardConfig>(test_kit::http::Reply{.status = 503});
    ServeClub(1, {{}});
    ServeCoins(1000);
    ServeRun();
    EXPECT_NE(Code(std::get<0>(Perform("RequestPerformGroupTraining",
                                       [](auto callback) { R::RequestPerformAcademyTraining(callback); }))),
              200);
    EXPECT_EQ(Calls(PERFORM_TRAINING_PATH), 0u) << "nothing sent";
}

// Checks which cards a run takes from the list: those it has sent, and not the whole list as it
// stands when the answer comes in.
TEST_F(TrainingRunRequestsTest, AssignedTrainings) {
    ServeClub(1, {{}});
    ServeCoins(1000);
    // Held, so the list can be changed between the sending of the run and its answer.
    ServeRun(true);
    Assign({{"c1", Squad(0)}, {"c2", Squad(1)}});
    test_kit::client_data::CallbackRecorder<RequestStatus, Record> recorder;
    R::RequestPerformAssignedTrainings(recorder.Callback());
    // Once the request has reached the service, its cards are fixed. Adding c3 before this point
    // could still put it into the run.
    ASSERT_TRUE(loop.WaitUntil([this] { return Calls(PERFORM_TRAINING_PATH) == 1; }));
    // Added while the run is under way: it stays.
    Assign({{"c3", Squad(1)}});
    service.Release();
    ASSERT_TRUE(loop.WaitUntil([&recorder] { return recorder.Count() > 0; }));
    const auto [status, result] = recorder.Calls()[0].arguments;
    ASSERT_TRUE(status.IsSuccess()) << Code(status);
    EXPECT_EQ(result.PlayerDevelopments()->size(), 1u);
    const std::string body = Bodies(PERFORM_TRAINING_PATH)[0];
    EXPECT_LT(body.find("\"c1\""), body.find("\"c2\"")) << "in list order: " << body;
    EXPECT_EQ(body.find("\"c3\""), std::string::npos);
    // The run removes c1 and c2, which it sent. Clearing the whole list would lose c3, which was
    // never trained.
    EXPECT_THAT(AssignedCards(), ElementsAre("c3"));

    // Too few coins: 703 with the amount, the list kept.
    ServeClub(1, {{Session(Target::PLAYER, {Squad(0)})}});
    ServeCoins(10);
    const auto [short_, empty] =
        Perform("RequestPerformAssignedTrainings", [](auto callback) { R::RequestPerformAssignedTrainings(callback); });
    EXPECT_EQ(short_.Code(), RequestStatusCode::InsufficientCoins);
    std::int64_t missing = 0;
    // The amount travels inside the status and not in the record, which stays empty on failure.
    EXPECT_TRUE(short_.TryGetValue("currency_amount", missing));
    EXPECT_EQ(missing, 40);
    EXPECT_TRUE(empty.PlayerDevelopments()->empty());
    // A refused run must leave the assignments, so that the user can try again with enough coins.
    EXPECT_THAT(AssignedCards(), ElementsAre("c3"));
}

TEST_F(TrainingRunRequestsTest, Results) {
    const auto latest = [this] {
        return Perform("RequestGetLatestPerformedTraining",
                       [](auto callback) { R::RequestGetLatestPerformedTraining(callback); });
    };
    // SetUp reset the static record, so this is the state before any run: a NotFound status with
    // an empty but usable record.
    const auto [none, empty] = latest();
    EXPECT_EQ(none.Code(), RequestStatusCode::NotFound);
    EXPECT_TRUE(empty.PlayerDevelopments()->empty());

    ServeClub(1, {{}});
    ServeCoins(1000);
    ServeRun();
    const auto [ran, run] =
        Perform("RequestPerformGroupTraining", [](auto callback) { R::RequestPerformTeamTraining(callback); });
    ASSERT_TRUE(ran.IsSuccess()) << Code(ran);
    // The run stored its result, so this request can answer without the caller passing anything on
    // from the run.
    const auto [stored, record] = latest();
    EXPECT_TRUE(stored.IsSuccess());
    ASSERT_EQ(record.PlayerDevelopments()->size(), 1u);
    EXPECT_EQ(record.PlayerDevelopments()->front().GUID(), Squad(0));

    ServeClub(1, {{Developed()}});
    // Created after the run above, so that it counts just what the past results raise.
    test_kit::client_data::EventCounter skillUps(events::SubscribableEventManager::OnCheckTeamSkillUp());
    const auto result = [this](std::int32_t index) {
        return Perform("RequestGetTrainingResult",
                       [index](auto callback) { R::RequestGetTrainingResult(index, callback); });
    };
    // The history has a single entry, so index 1 is the first one past its end.
    EXPECT_EQ(std::get<0>(result(1)).Code(), RequestStatusCode::NotFound);
    // Events may arrive with the next frame, so one is run before counting; a zero count without
    // it would prove nothing.
    loop.Frame();
    EXPECT_EQ(skillUps.Count(), 0);
    const auto [found, past] = result(0);
    EXPECT_TRUE(found.IsSuccess()) << Code(found);
    EXPECT_EQ(past.PlayerDevelopments()->size(), 1u);
    loop.Frame();
    // Reading a past result that exists raises the skill-up check once, while the failed lookup
    // raised none.
    EXPECT_EQ(skillUps.Count(), 1);
}

}  // namespace
}  // namespace client_data::facilities
