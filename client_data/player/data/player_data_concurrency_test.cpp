// The player record under concurrent use: energy read on many workers while
// the record is refetched and refreshed through the map, the scout
// reservation swapped and read from several threads, logout clears racing
// the stores of special-slot changes, a player record's position averages
// read on many threads while its source is refetched, and the builders run
// on many workers while the player is refetched, its scout reservation
// swapped and its loan refreshed.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/data/player_test_support.h"
#include "network/config/league/league_values.h"
#include "network/messages/player/player_contract.h"
#include "testing/cache/bounded_wait.h"
#include "testing/player_data/fake_scout_reservation.h"
#include "testing/player_data/player_config.h"

namespace client_data::player::data::test {
namespace {

using test_kit::cache::BoundedThreads;
using test_kit::player_data::Answer;
using test_kit::player_data::FakeScoutReservation;

class PlayerConcurrencyTest : public PlayerDataTest {};

// The writers store two energies, 0.5 through the refetch and 0.6 through the map, so a reader may
// see either but nothing between or beyond. The threads only count surprises in atomics; the
// expectations run once, after the inner block has closed.
TEST_F(PlayerConcurrencyTest, EnergyReadsWhileTheRecordIsRefetchedAndRefreshedSeeAStoredValue) {
    const auto config = PlayerConfigWithRegen(0.5);
    const auto player = PlayerManager::Players()->AddOrRefreshData(Player("p1", Id("t1"), 0.5));
    ServePlayers({Player("p1", Id("t1"), 0.5)});
    std::atomic<int> unexpected{0};
    std::atomic<int> failed{0};
    {
        BoundedThreads threads;
        for (int reader = 0; reader < 4; ++reader) {
            threads.Start([&] {
                for (int i = 0; i < 100; ++i) {
                    // Regeneration is configured at 0.5, yet with no time passing it adds nothing.
                    // The comparison below is exact, so even a tiny regenerated amount would count
                    // as unexpected.
                    const auto [status, energy] = player->GetEnergy(config).Get();
                    if (status.IsFail()) ++failed;
                    // The clock stands still: every read is a stored energy.
                    if (energy != 0.5f && energy != 0.6f) ++unexpected;
                    if (player->LastEnergyUpdate() != clock.UtcNow()) ++unexpected;
                }
            });
        }
        threads.Start([&] {
            for (int i = 0; i < 20; ++i) player->RefreshCacheRequest()->SendAsync().Get();
        });
        threads.Start([&] {
            for (int i = 0; i < 50; ++i) PlayerManager::Players()->AddOrRefreshData(Player("p1", Id("t1"), 0.6));
        });
    }
    EXPECT_EQ(unexpected.load(), 0);
    EXPECT_EQ(failed.load(), 0);
}

// Four threads share one reservation slot, each alternating between its own reservation and null.
// What a thread reads may come from another thread, so the test checks that it is usable, not
// whose it is.
TEST_F(PlayerConcurrencyTest, TheScoutReservationIsSwappedAndReadWholeFromSeveralThreads) {
    const auto player = PlayerManager::Players()->AddOrRefreshData(Player("p1", Id("t1")));
    std::vector<std::shared_ptr<FakeScoutReservation>> reservations;
    for (int i = 0; i < 4; ++i) reservations.push_back(std::make_shared<FakeScoutReservation>());
    std::atomic<int> unexpected{0};
    {
        BoundedThreads threads;
        for (const auto& mine : reservations) {
            threads.Start([&, mine] {
                for (int i = 0; i < 200; ++i) {
                    player->SetScoutReservation(i % 2 == 0 ? mine : nullptr);
                    // The local copy keeps the reservation alive and unchanged between the null
                    // check and the call, even if another thread swaps the slot in that moment.
                    // Null is a normal result.
                    const auto seen = player->ScoutReservation();
                    if (seen && !seen->HasResponseAsync().Get().IsSuccess()) ++unexpected;
                }
            });
        }
    }
    EXPECT_EQ(unexpected.load(), 0);
    // Each thread's last pass is i = 199, which is odd and stores null, so the slot is empty by
    // now. A reservation has to be set again before its identity can be checked.
    player->SetScoutReservation(reservations[0]);
    EXPECT_EQ(player->ScoutReservation(), reservations[0]);
}

TEST_F(PlayerConcurrencyTest, AClearRacingASpecialSlotStoreLetsItLandBeforeThePassOrNotAtAll) {
    for (int round = 0; round < 20; ++round) {
        // Fresh ids in every round, p0 with q0 up to p19 with q19, so an entry left by an earlier
        // round cannot be taken for this round's teammate.
        const std::string player = "p" + std::to_string(round);
        const std::string teammate = "q" + std::to_string(round);
        const auto entry = PlayerManager::Players()->AddOrRefreshData(Player(player, Id("t1")));
        ServePlayers({Player(player, Id("t1"))});
        // The answer names a second player that was never put in the map. Its entry can only come
        // from storing this answer, which makes it the sign of whether the store took place.
        service.Route(test_kit::player_data::CHANGE_FORMATION_PATH,
                      Answer(Players{Player(player, Id("t1")), Player(teammate, Id("t1"))}));

        // The change notes the clear count before the clear below starts.
        const Task<RequestStatus> changing = entry->SetSpecialFormationSlot(SpecialFormationSlot::FREE_KICK_TAKER);
        {
            BoundedThreads threads;
            threads.Start([] { CacheManager::ClearAllCaches(); });
        }
        // The wait is bounded, so a change that never finishes fails the round here rather than
        // blocking the test in Get().
        ASSERT_TRUE(test_kit::cache::WaitFor(changing));
        EXPECT_TRUE(changing.Get().IsSuccess());

        // Two outcomes are right: no entry for the teammate, because the store was skipped, or an
        // entry without a cached response, because the clear emptied it afterwards. A held
        // response means the answer landed after the clear.
        std::shared_ptr<PlayerData> stored;
        if (PlayerManager::Players()->TryGet(Id(teammate), stored)) {
            std::shared_ptr<PlayerResponse> held;
            EXPECT_FALSE(stored->TryGetCachedResponse(held)) << "round " << round << ": stored after the clear";
        }
    }
}

TEST_F(PlayerConcurrencyTest, PositionAveragesReadTheCapturedRecordWhileItsSourceIsRefetched) {
    using containers::FormationSlot;
    // Makes a new record on each call, so a writer never edits a record that a reader or the map
    // already holds.
    const auto record = [this](double average) {
        auto player = Player("p1", Id("t1"));
        test_kit::player_data::GiveSkills(*player, average);
        return player;
    };
    const auto entry = PlayerManager::Players()->AddOrRefreshData(record(61));
    // The container below is built from 61, while the refetch brings 75 and the map refresh 80. As
    // neither equals 61, a read that reached through to the current record would be counted.
    ServePlayers({record(75)});
    const auto league = std::make_shared<::Config::LeagueConfig>();
    league->Seasons = std::make_shared<::Config::SeasonValues>();
    const containers::PlayerContainerConfigs config(test_kit::player_data::TranslationMap({}),
                                                    test_kit::player_data::ContainerPlayerConfig(), league);
    const containers::PlayerDataContainer player(config, entry->Response(), 0.5f, false, {});
    std::atomic<int> unexpected{0};
    {
        BoundedThreads threads;
        for (int reader = 0; reader < 4; ++reader) {
            threads.Start([&] {
                // Each reader also holds a copy, as the live match does.
                const auto function = player.AverageSkillFromSidedPlayingPositionFunction();
                for (int i = 0; i < 200; ++i) {
                    const FormationSlot slot = i % 2 == 0 ? FormationSlot::BENCH : FormationSlot::RIGHT_MIDFIELDER;
                    if (player.GetAverageSkillAtSlot(slot).AchievedSkill() != 61) ++unexpected;
                    if (function(containers::SidedPlayingPosition::CENTER_FORWARD).AchievedSkill() != 61) {
                        ++unexpected;
                    }
                }
            });
        }
        threads.Start([&] {
            for (int i = 0; i < 20; ++i) entry->RefreshCacheRequest()->SendAsync().Get();
        });
        threads.Start([&] {
            for (int i = 0; i < 50; ++i) PlayerManager::Players()->AddOrRefreshData(record(80));
        });
    }
    EXPECT_EQ(unexpected.load(), 0);
    // Without this check the test could pass with nothing replaced, as the averages would be 61
    // anyway. Which of 75 and 80 is left depends on the order of the two writers, so only a
    // difference from 61 is expected.
    EXPECT_NE(entry->Response()->Skills->front()->Value, 61) << "the source did change meanwhile";
}

TEST_F(PlayerConcurrencyTest, BuildersRunWhileThePlayerIsRefetchedItsReservationSwappedAndItsLoanRefreshed) {
    const std::string loanId = Id("l1");
    // Both averages carry the same loan id, so the loan expectation below holds whichever record a
    // build started from.
    const auto record = [&](double average) {
        auto player = Player("p1", Id("t1"));
        test_kit::player_data::GiveSkills(*player, average);
        player->Contract = std::make_shared<::Message::Services::Player::PlayerContract>();
        player->Contract->TransferLoan = loanId;
        return player;
    };
    const auto entry = PlayerManager::Players()->AddOrRefreshData(record(61));
    ServePlayers({record(62)});
    service.Route(test_kit::player_data::GetPlayerLoanPath({loanId}),
                  Answer(std::vector{test_kit::player_data::Loan(loanId, Id("t1"), Id("p1"),
                                                                 ::Enum::Services::Club::TransferLoanState::SIGNED)}));
    auto document = test_kit::player_data::ContainerPlayerConfig();
    // Set through the writable pointer before the config is shared; from the next line on, the
    // workers see it only as const.
    document->Resources->EnergyRegenPerDay = 0.5;
    const std::shared_ptr<const ::Config::PlayerConfig> playerConfig = document;
    const PlayerData::ContainerConfigs configs(test_kit::player_data::TranslationMap({}), playerConfig,
                                               test_kit::player_data::FortnightLeague());
    const auto reservation = std::make_shared<FakeScoutReservation>();

    std::atomic<int> unexpected{0};
    {
        BoundedThreads threads;
        for (int worker = 0; worker < 4; ++worker) {
            threads.Start([&] {
                for (int i = 0; i < 25; ++i) {
                    const auto [status, player] = entry->GetPlayerAndSkillsDataContainerAsync(configs).Get();
                    const std::int32_t average = player.Player().AverageSkill().AchievedSkill();
                    if (status.IsFail() || (average != 61 && average != 62) || player.Player().LoanGUID() != loanId) {
                        ++unexpected;
                    }
                    if (!player.Skills() || player.Skills()->size() != 20u) ++unexpected;
                    // The loan is read or still being read: running, or the empty open record.
                    if (!player.Player().HasActiveLoan()) ++unexpected;
                    const auto analysis = entry->GetPlayerAnalysisDataContainerAsync(playerConfig).Get();
                    if (analysis.first.IsFail() || analysis.second.MaxAnalysisSteps() != 4) ++unexpected;
                }
            });
        }
        threads.Start([&] {
            for (int i = 0; i < 20; ++i) entry->RefreshCacheRequest()->SendAsync().Get();
        });
        threads.Start([&] {
            // Alternates a reservation with null, so builders can meet the slot filled, empty or
            // changing.
            for (int i = 0; i < 100; ++i) entry->SetScoutReservation(i % 2 == 0 ? reservation : nullptr);
        });
        threads.Start([&] {
            for (int i = 0; i < 20; ++i) {
                // The route set above answers this refresh with the same SIGNED loan each time, so
                // the loan stays active however the reads fall.
                transfer::loans::PlayerLoans()->GetOrCreate(loanId)->RefreshCacheRequest()->SendAsync().Get();
            }
        });
    }
    EXPECT_EQ(unexpected.load(), 0);
}

}  // namespace
}  // namespace client_data::player::data::test
