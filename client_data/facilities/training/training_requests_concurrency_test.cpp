// The assigned list's requests at once, their bodies on a real pool while
// the pump drains their answers on the test's thread: adds of new and of one
// shared card, removals and total costs against the cached club, and coach
// picks among them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client_data/club/club_manager.h"
#include "client_data/facilities/training/training_operations.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/time/server_time.h"
#include "platform/async/executor.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/real_pool.h"
#include "testing/client_data/request_answers.h"
#include "testing/inventory/inventory_fixture.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/squad.h"
#include "testing/player_data/translation_map.h"

namespace client_data::facilities {
namespace {

using network::core::status::RequestStatus;
using test_kit::client_data::CallbackRecorder;
using R = TrainingRequests;
using Target = TrainingCardTargetType;
using Role = ::Enum::Services::Player::Role;

using test_kit::client_data::RealPool;

// Gives the tests a club with known training prices and an assigned list that starts out empty.
// The list lives outside the fixture and would carry entries from one test into the next, so it is
// cleared both before and after a test.
class TrainingRequestsConcurrencyTest : public test_kit::inventory::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        // The values are changed before AnswerClub serves the document, and the config cache is
        // cleared afterwards so that a club document cached earlier is not used. The prices 100
        // and 50 make a total easy to trace: three team and two individual trainings, with one of
        // each free, cost 200 + 50 = 250.
        auto club = test_kit::player_data::ClubWithFacilityValues();
        club->TrainingFacility->CycleLengthHours = 24;
        club->TrainingFacility->Team->Cost = 100;
        club->TrainingFacility->Individual->Cost = 50;
        test_kit::player_data::AnswerClub(config, club);
        ::Config::ClubConfig::Clear();
        service.Route(test_kit::player_data::GetClubPath({Me()}),
                      test_kit::player_data::Answer(std::vector{test_kit::player_data::Club(
                          Me(), {}, network::core::time::ServerTime::UtcNow())}));
        Clear();
    }
    // Undoes the test's own state first and calls the base class last, the reverse of SetUp.
    void TearDown() override {
        Clear();
        test_kit::player_data::ClearTranslationMap();
        ::Config::PlayerConfig::Clear();
        InventoryTest::TearDown();
    }
    // What the coach pick reads: its documents, a squad of three centre
    // forwards and the user's SPEED cards "k0".."k<cards - 1>".
    void ServeCoachPick(int cards) {
        test_kit::player_data::ServeEmptyTranslationMap(service, config);
        test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
        config.Answer<::Config::PlayerConfig>(
            ::Config::PlayerConfig::GetResponseFromValue(test_kit::player_data::SquadPlayerConfig()));
        auto client = std::make_shared<::Config::ClientConfigResponse>();
        client->Training = std::make_shared<::Config::ClientTrainingValues>();
        config.Answer<::Config::ClientConfig>(client);
        // Gives the squad members empty lists for traits and status effects, so these fields are
        // present but hold nothing.
        const test_kit::player_data::Member member{.shape = [](::Message::Services::Player::PlayerResponse& player) {
            namespace P = ::Message::Services::Player;
            player.PlayerTraits = std::make_shared<std::vector<std::shared_ptr<P::PlayerTraitLevel>>>();
            player.StatusEffects = std::make_shared<std::vector<std::shared_ptr<P::StatusEffectData>>>();
        }};
        test_kit::player_data::ServeSquad(service, Me(), {member, member, member});
        test_kit::inventory::CardList owned;
        // Every card gets its own GUID. This matters because the assigned list tells entries apart
        // by that alone.
        for (int i = 0; i < cards; ++i) {
            owned.push_back(Owned(test_kit::inventory::TrainingCard("k" + std::to_string(i), static_cast<CardRarity>(1),
                                                                    TrainingCardType::SPEED)));
        }
        ServeOwnedCards(owned);
        SignIn();
    }
    // Static, like Card and HeldCards, so that it needs no fixture object; Card in particular is
    // called from lambdas that capture nothing.
    static void Clear() {
        AssignedTrainingDataContainer::LockedAction([](R::Assigned& list) { list.clear(); });
    }
    // Copies the GUIDs out under the lock. The checks then work on their own strings while other
    // requests may still reach the list.
    static std::vector<std::string> HeldCards() {
        return AssignedTrainingDataContainer::LockedFunc([](const R::Assigned& list) {
            std::vector<std::string> held;
            for (const auto& entry : list) held.push_back(entry.Card().GUID());
            return held;
        });
    }
    static TrainingCardDataContainer Card(const std::string& guid) {
        return TrainingCardDataContainer(TrainingPlayerConfigs(), guid, static_cast<CardRarity>(1),
                                         TrainingCardType::BASIC);
    }

    test_kit::client_data::HeadlessLoop loop;
};

// Runs adds, removals and cost requests together and checks two things: the final list, which is
// the same for any interleaving, and the costs, which may belong to any state on the way.
TEST_F(TrainingRequestsConcurrencyTest, AddsRemovalsAndCostsAtOnceOnARealPool) {
    constexpr int kRounds = 8;
    constexpr int kTeams = 3;
    // Three team trainings to remove; at level 1 one team and one individual
    // training are free, the rest cost 100 and 50.
    AssignedTrainingDataContainer::LockedAction([](R::Assigned& list) {
        for (int i = 0; i < kTeams; ++i) list.emplace_back(Card("team" + std::to_string(i)), "me", Target::TEAM_SENIORS);
    });
    // A cost request may see any mix of 0 to 3 team and 0 to 9 individual trainings: the eight
    // single cards and the shared one. With the first of each free, the totals run from 0 to 2 *
    // 100 + 8 * 50 = 600 in steps of 50.
    std::set<std::int32_t> possible;
    for (int teams = 0; teams <= kTeams; ++teams) {
        for (int players = 0; players <= kRounds + 1; ++players) {
            possible.insert(std::max(teams - 1, 0) * 100 + std::max(players - 1, 0) * 50);
        }
    }

    CallbackRecorder<RequestStatus> adds;
    CallbackRecorder<RequestStatus> shared;
    CallbackRecorder<RequestStatus> removals;
    CallbackRecorder<RequestStatus, std::int32_t> costs;
    {
        platform::async::ScopedDefaultThreadPool onPool(RealPool());
        for (int i = 0; i < kRounds; ++i) {
            R::RequestAddAssignedIndividualTraining(Card("c" + std::to_string(i)), "p", Target::PLAYER, adds.Callback());
            // The card is the same in every round while the target changes from "p0" to "p7". The
            // refusal must therefore come from the card's GUID, not from the target.
            R::RequestAddAssignedIndividualTraining(Card("shared"), "p" + std::to_string(i), Target::PLAYER,
                                                    shared.Callback());
            // Only the first three rounds remove something, one team entry each, so every removal
            // has an entry to find.
            if (i < kTeams) R::RequestRemoveAssignedTraining("team" + std::to_string(i), removals.Callback());
            R::RequestGetCurrentTotalAssignedTrainingCost(costs.Callback());
        }
        // The counts are compared for equality, so a callback answered twice makes the condition
        // false instead of passing unnoticed.
        ASSERT_TRUE(loop.WaitUntil([&] {
            return adds.Count() == kRounds && shared.Count() == kRounds && removals.Count() == kTeams &&
                   costs.Count() == kRounds;
        }));
        // Waits for both services to have nothing in flight before the caches are cleared, since
        // answered callbacks alone do not show that.
        ASSERT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 0 && config.Service().InFlight() == 0; }));
        const auto ids = HeldCards();
        // Eight single cards and one shared card remain, 9 in all, once the three team entries are
        // gone. Comparing the set's size with the list's shows up any GUID held twice.
        EXPECT_EQ(ids.size(), static_cast<std::size_t>(kRounds + 1));
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << "no card twice";
        network::cache::registry::CacheManager::ClearAllCaches();
    }
    test_kit::client_data::DrainRealPool();

    for (const auto& call : adds.Calls()) EXPECT_TRUE(std::get<0>(call.arguments).IsSuccess());
    for (const auto& call : removals.Calls()) EXPECT_TRUE(std::get<0>(call.arguments).IsSuccess());
    // Which of the eight adds wins depends on timing, so the test counts successes and does not
    // look at a certain call. The other seven must have been refused.
    std::size_t sharedAdded = 0;
    for (const auto& call : shared.Calls()) sharedAdded += std::get<0>(call.arguments).IsSuccess() ? 1 : 0;
    EXPECT_EQ(sharedAdded, 1u) << "one card, one entry";
    for (const auto& call : costs.Calls()) {
        EXPECT_TRUE(std::get<0>(call.arguments).IsSuccess()) << test_kit::client_data::Code(std::get<0>(call.arguments));
        EXPECT_TRUE(possible.count(std::get<1>(call.arguments))) << std::get<1>(call.arguments);
    }
}

// Adds coach picks, which replace the whole list, to the mix. The final size then depends on the
// order of events, so only the uniqueness of the cards is checked at the end, and the sizes are
// checked on the picks' own answers.
TEST_F(TrainingRequestsConcurrencyTest, CoachPicksAmongAddsRemovalsAndCostsKeepEveryCardOnce) {
    constexpr int kRounds = 6;
    constexpr int kTeams = 3;
    // One card more than there are players in the squad, so the cards are not what limits a pick
    // to three.
    constexpr int kCards = 4;
    ServeCoachPick(kCards);
    AssignedTrainingDataContainer::LockedAction([](R::Assigned& list) {
        for (int i = 0; i < kTeams; ++i) list.emplace_back(Card("team" + std::to_string(i)), "me", Target::TEAM_SENIORS);
    });
    // Every state: up to three team trainings and any number of individual ones.
    const int most = kRounds + kCards;
    std::set<std::int32_t> possible;
    for (int teams = 0; teams <= kTeams; ++teams) {
        for (int players = 0; players <= most; ++players) {
            possible.insert(std::max(teams - 1, 0) * 100 + std::max(players - 1, 0) * 50);
        }
    }

    CallbackRecorder<RequestStatus> adds;
    CallbackRecorder<RequestStatus> removals;
    CallbackRecorder<RequestStatus, R::Assigned> picks;
    CallbackRecorder<RequestStatus, std::int32_t> costs;
    {
        platform::async::ScopedDefaultThreadPool onPool(RealPool());
        for (int i = 0; i < kRounds; ++i) {
            // Owned cards by hand too, so a pick and an add may meet on one card.
            R::RequestAddAssignedIndividualTraining(Card("k" + std::to_string(i % kCards)), "p", Target::PLAYER,
                                                    adds.Callback());
            // Rounds 0, 2 and 4 start a pick, which makes the kRounds / 2 = 3 answers awaited
            // below. The default role leaves the squad unfiltered.
            if (i % 2 == 0) R::RequestCoachPickAssignedTrainings(Role::DEFAULT, picks.Callback());
            if (i < kTeams) R::RequestRemoveAssignedTraining("team" + std::to_string(i), removals.Callback());
            R::RequestGetCurrentTotalAssignedTrainingCost(costs.Callback());
        }
        ASSERT_TRUE(loop.WaitUntil([&] {
            return adds.Count() == kRounds && picks.Count() == kRounds / 2 && removals.Count() == kTeams &&
                   costs.Count() == kRounds;
        }));
        ASSERT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 0 && config.Service().InFlight() == 0; }));
        const auto ids = HeldCards();
        // An add is refused if its card is present, and a pick empties the list before filling it,
        // so no interleaving should leave a GUID twice. Whether an add succeeds depends on timing,
        // which is why the adds' statuses are not checked.
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << "no card twice";
        network::cache::registry::CacheManager::ClearAllCaches();
    }
    test_kit::client_data::DrainRealPool();

    for (const auto& call : picks.Calls()) {
        // The answer carries the list as it was when that pick replaced it, so its size can be
        // checked exactly even though later adds changed the shared list.
        const auto& [status, list] = call.arguments;
        ASSERT_TRUE(status.IsSuccess()) << test_kit::client_data::Code(status);
        EXPECT_EQ(list.size(), 3u) << "three unlocked individual slots, three players";
        std::set<std::string> cards;
        for (const auto& entry : list) cards.insert(entry.Card().GUID());
        EXPECT_EQ(cards.size(), list.size()) << "no card twice in one pick";
    }
    for (const auto& call : removals.Calls()) EXPECT_TRUE(std::get<0>(call.arguments).IsSuccess());
    for (const auto& call : costs.Calls()) {
        EXPECT_TRUE(std::get<0>(call.arguments).IsSuccess()) << test_kit::client_data::Code(std::get<0>(call.arguments));
        EXPECT_TRUE(possible.count(std::get<1>(call.arguments))) << std::get<1>(call.arguments);
    }
}

}  // namespace
}  // namespace client_data::facilities
