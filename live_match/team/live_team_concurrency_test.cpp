// The three kinds of thread on live teams at once: the processing thread
// applies energy updates, swaps and card plays (and asks the user's team for
// a substitute while changing the preview copy's record, the one nested
// order), a worker sets the teams up again and again, and the main thread
// enumerates, reads copies, registers and clears listeners and runs the
// queued calls. Nothing may deadlock, race or run a listener off the main
// thread.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "live_match/team/live_team.h"
#include "live_match/team/live_team_test_support.h"

namespace live_match::team::test {
namespace {

using ::client_data::callbacks::CallbackQueue;
using CardPlayedMessage = ::KLDMatchProtocol::SimulatorOutboundProtocol::CardPlayedMessage;
using MatchCardType = ::Enum::Services::InventoryItem::MatchCardType;
using CardRarity = ::Enum::Services::InventoryItem::CardRarity;

// The counts only make the threads overlap for a while; no expected value below is worked out from
// them.
constexpr int kUpdates = 300;
constexpr int kSetups = 60;

// Player 2 stands in goal without the keeper flag while benched player 3 has it, so the goalkeeper
// check and the substitute search both have a candidate to find.
const std::vector<PlayerLine> kSquad{{.id = 1, .slot = FormationSlot::CENTER_MIDFIELDER_LEFT, .energy = 90},
                                     {.id = 2, .slot = FormationSlot::GOALKEEPER},
                                     {.id = 3, .slot = FormationSlot::BENCH, .keeper = true}};

TEST(LiveTeamConcurrencyTest, UpdatesSetupsAndScreenReadsRunTogether) {
    CallbackQueue::ClearQueuedCallbacks();
    LiveTeam users("UsersTeam");
    LiveTeam preview("UsersTeamWithLocalChanges");
    users.Setup(Args(kSquad));
    preview.Setup(Args(kSquad));
    const auto boost = MatchCardEffectDataContainer(MatchCardType::ENERGY_BOOST, CardRarity::COMMON, 10, 1, 30, 0, 0,
                                                    nullptr, nullptr, nullptr);
    users.SetSelectedCards({LiveMatchCardDataContainer("boost", MatchCardType::ENERGY_BOOST, CardRarity::COMMON, boost)});
    CardPlayedMessage played;
    played.SetCardGuid("boost");
    played.AddAffectedPlayers(::KLDMatchProtocol::Guid(PlayerId(1)));
    played.SetRemainingDuration(5);

    const std::thread::id mainThread = std::this_thread::get_id();
    // Both counters are atomic because a listener on the wrong thread is the very fault looked
    // for, and a plain int would then race as well.
    std::atomic<int> offMain{0};
    std::atomic<int> delivered{0};
    const auto count = [&] {
        ++delivered;
        if (std::this_thread::get_id() != mainThread) ++offMain;
    };

    // Counts the threads still looping; it is declared before both threads because they capture it
    // by reference.
    std::atomic<int> running{2};
    std::thread update([&] {
        for (int i = 0; i < kUpdates; ++i) {
            // Player 1 alternates between 20 and 90 percent, so the energy keeps falling through
            // the warning threshold and climbing back above it.
            users.OnMatchUpdate(Levels({{1, i % 2 == 0 ? 0.2f : 0.9f}, {2, 0.5f}}));
            users.PositionSwap(PlayerId(1), PlayerId(2), false, false);
            users.OnCardPlayed(played);
            users.OnCardEffectExpired(boost, {PlayerId(1)});
            users.TrySetCardPlayed("boost");
            // The modifier calls into the user's team while the preview team is still inside its
            // own call. Code that nested the two teams the other way round could leave two threads
            // waiting for each other.
            preview.TryModifyPlayer(PlayerId(1), [&users](const LivePlayerDataContainer& player) {
                LivePlayerDataContainer substitute;
                // The result is ignored, since a set-up on the worker may change the squad between
                // any two calls here.
                users.GetSubstituteForPlayer(player.GUID(), substitute);
                LivePlayerDataContainer changed = player;
                changed.AddInjury(false);
                return changed;
            });
        }
        --running;
    });
    std::thread worker([&] {
        for (int i = 0; i < kSetups; ++i) {
            users.Setup(Args(kSquad));
            preview.Setup(Args(kSquad));
            // Resets on passes 0, 10, 20, 30, 40 and 50, between full set-ups.
            if (i % 10 == 0) users.ResetData();
        }
        --running;
    });

    int rounds = 0;
    // The minimum of ten rounds makes sure that registering, pumping and the clearing in round 7
    // all happen even if both threads finish early.
    while (running.load() > 0 || rounds < 10) {
        ++rounds;
        std::size_t seen = 0;
        users.EnumeratePlayers([&seen](const LivePlayerDataContainer&) { ++seen; });
        // An upper bound, because a reader must not see the records of two set-ups in one list.
        EXPECT_LE(seen, kSquad.size());
        (void)users.Tactics();
        (void)users.SelectedCards();
        (void)users.PlayerSwaps();
        (void)users.TeamValues();
        (void)users.GetLowestEnergyPlayer();
        // One local serves both the null check and the read, as a second call to Stats() could
        // return the object of a newer set-up.
        if (const auto stats = users.Stats()) (void)stats->GetValue(client_data::match::live::MatchStatistic::POSSESSION);
        preview.SetTactic({::Enum::Services::Team::TacticsType::MENTALITY, static_cast<std::uint32_t>(rounds % 5)});
        // Registrations pile up between clearings, so one trigger may call the same listener
        // several times.
        users.RegisterTeamLineupChangeCallback(count);
        users.RegisterPlayerLowEnergyCallback([&count](LivePlayerDataContainer) { count(); });
        users.RegisterQuickSubstitutionSuggestionCallback(
            [&count](LivePlayerDataContainer, LivePlayerDataContainer) { count(); });
        preview.RegisterTeamTacticChangeCallback([&count](LiveTeam::TacticChange, bool) { count(); });
        CallbackQueue::RunQueuedCallbacks();
        if (rounds % 7 == 0) {
            users.ClearCallbacks();
            preview.ClearCallbacks();
        }
    }
    update.join();
    worker.join();
    // Runs after both joins, so it also delivers what the threads queued in their last passes.
    CallbackQueue::RunQueuedCallbacks();

    EXPECT_EQ(offMain.load(), 0);
    // Without a delivered call the off-main count of zero would prove nothing.
    EXPECT_GT(delivered.load(), 0);
    std::size_t players = 0;
    users.EnumeratePlayers([&players](const LivePlayerDataContainer&) { ++players; });
    EXPECT_EQ(players, kSquad.size());
    // The listeners refer to locals of this test, so listeners and queued calls must be gone
    // before it returns.
    users.ClearCallbacks();
    preview.ClearCallbacks();
    CallbackQueue::ClearQueuedCallbacks();
}

}  // namespace
}  // namespace live_match::team::test
