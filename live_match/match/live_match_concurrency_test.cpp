// The live match under its three kinds of thread at once: the protocol's
// entry points on an update thread (the injury's nested locking among them),
// the preview and its end on the main thread, and team set-ups on a worker.
// Run under ThreadSanitizer; the outcome checks only what every interleaving
// guarantees.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "live_match/match/live_match.h"
#include "live_match/team/live_team_test_support.h"

namespace live_match::match {
namespace {

using ::client_data::callbacks::CallbackQueue;
using team::test::PlayerId;
using team::test::PlayerLine;
using FormationSlot = team::FormationSlot;
using Type = ::Enum::Services::Team::TacticsType;

// Both sides are built from this one squad, so an id such as PlayerId(2) names a player in either
// team and the update thread can aim the same calls at both. Players 2 and 3 start on the pitch, 4
// and 5 on the bench.
const std::vector<PlayerLine> SQUAD = {
    {.id = 1, .slot = FormationSlot::GOALKEEPER, .keeper = true},
    {.id = 2, .slot = FormationSlot::CENTER_MIDFIELDER_CENTER},
    {.id = 3, .slot = FormationSlot::CENTER_MIDFIELDER_LEFT},
    {.id = 4, .slot = FormationSlot::BENCH, .energy = 90},
    {.id = 5, .slot = FormationSlot::BENCH, .energy = 95},
};

void SetUpTeam(LiveTeam& team, const std::string& guid) {
    team.Setup(team::test::Args(SQUAD, team::test::NeutralTactics(), guid, guid));
}

TEST(LiveMatchConcurrencyTest, EntryPointsPreviewsAndSetUpsRunTogether) {
    CallbackQueue::ClearQueuedCallbacks();
    LiveMatch::ClearTeams();
    SetUpTeam(LiveMatch::UsersTeam(), "me");
    SetUpTeam(LiveMatch::UsersTeamWithLocalChanges(), "me");
    SetUpTeam(LiveMatch::OpponentsTeam(), "them");
    // Empty listeners on all three teams give the notifying code something to call while the
    // threads run.
    for (LiveTeam* team : LiveMatch::AllTeams()) {
        team->RegisterQuickSubstitutionSuggestionCallback([](LivePlayerDataContainer, LivePlayerDataContainer) {});
        team->RegisterTeamIgnoreChangesCallback([] {});
    }

    constexpr int ROUNDS = 200;
    // Both threads spin on this flag until the main thread sets it, so the loops overlap; without
    // it the first thread could be done before the second has started.
    std::atomic<bool> go{false};
    const auto wait = [&go] {
        while (!go.load()) std::this_thread::yield();
    };
    // Works on a copy, as the record comes in const, and returns the changed copy for the team to
    // store.
    const auto goal = [](const LivePlayerDataContainer& player) {
        LivePlayerDataContainer changed = player;
        changed.SetGoals(player.Goals() + 1);
        return changed;
    };

    std::thread update([&] {
        wait();
        for (int i = 0; i < ROUNDS; ++i) {
            // Even rounds aim at the user's side, odd ones at the opponent's. With the heavy flag
            // set on every third round, all four pairings come up within six: round 0 is the
            // user's and heavy, 1 the opponent's and light, 2 the user's and light, 3 the
            // opponent's and heavy.
            const bool opponent = i % 2 == 1;
            LiveMatch::OnInjury(opponent, PlayerId(2), i % 3 == 0);
            LiveMatch::OnSave(opponent);
            // The negated side makes each round touch both teams: round 0 saves for the user and
            // concedes for the opponent.
            LiveMatch::OnConcede(!opponent);
            LiveMatch::OnSimpleEvent(opponent, PlayerId(3), goal);
            LiveMatch::OnTacticChange(opponent, {{Type::MENTALITY, static_cast<std::uint32_t>(i % 5)}}, std::nullopt,
                                      true);
            LiveMatch::OnPlayerSwap(opponent, PlayerId(2), PlayerId(3), false);
            LiveMatch::SavePlayerSwap(opponent, PlayerId(4), PlayerId(5));
            (void)LiveMatch::FindPlayer(PlayerId(2));
            (void)LiveMatch::ScoreString();
        }
    });
    std::thread worker([&] {
        wait();
        // 50 rounds of three set-ups replace whole teams beneath the changes that the other two
        // threads are making.
        for (int i = 0; i < ROUNDS / 4; ++i) {
            SetUpTeam(LiveMatch::OpponentsTeam(), "them");
            SetUpTeam(LiveMatch::UsersTeam(), "me");
            SetUpTeam(LiveMatch::UsersTeamWithLocalChanges(), "me");
            LiveMatch::SetupJersies();
            (void)LiveMatch::IsSetupFinished();
        }
    });
    go.store(true);
    LiveTeam& preview = LiveMatch::UsersTeamWithLocalChanges();
    for (int i = 0; i < ROUNDS; ++i) {
        preview.PositionSwap(PlayerId(3), PlayerId(4), i % 2 == 0, true);
        preview.SetTactic({Type::TACKLE, static_cast<std::uint32_t>(i % 3)});
        LiveMatch::OnPreviewFormationChange(TeamFormation::FORMATION_442, {{PlayerId(5), FormationSlot::LEFT_MIDFIELDER}});
        // Alternates the two ways of dropping a preview, 100 rounds each, so both copy from
        // UsersTeam while the update thread writes to it.
        if (i % 2 == 0) {
            LiveMatch::OnIgnoreChanges();
        } else {
            LiveMatch::RevertUsersLocalPlayerChanges();
        }
        (void)LiveMatch::HomeTeam().Jersey();
    }
    // The checks below need both threads ended, since a late set-up or swap could still change
    // either team between the two enumerations.
    update.join();
    worker.join();

    // Every interleaving ends with the preview dropped onto a set-up UsersTeam.
    LiveMatch::OnIgnoreChanges();
    std::vector<std::string> users, copy;
    LiveMatch::UsersTeam().EnumeratePlayers([&users](const LivePlayerDataContainer& p) { users.push_back(p.GUID()); });
    preview.EnumeratePlayers([&copy](const LivePlayerDataContainer& p) { copy.push_back(p.GUID()); });
    // Only which players each team holds is compared. Their order, goals and energy depend on the
    // interleaving, so sorting takes the order out.
    std::sort(users.begin(), users.end());
    std::sort(copy.begin(), copy.end());
    EXPECT_EQ(users, copy);
    EXPECT_TRUE(preview.PreviewedPlayerSwaps().empty());
    EXPECT_TRUE(preview.PreviewedPositionSwaps().empty());
    // The teams are process-wide and outlive the test, so listeners left here would still be
    // registered for the next one.
    for (LiveTeam* team : LiveMatch::AllTeams()) team->ClearCallbacks();
    CallbackQueue::ClearQueuedCallbacks();
}

// A wait for the set-up started on one thread while another sets the teams
// up and the main thread runs their announcements: called once a round,
// whichever look or announcement sees the teams ready first.
TEST(LiveMatchConcurrencyTest, AWaitForTheSetUpIsCalledOnceWhileTheTeamsAreSetUp) {
    CallbackQueue::ClearQueuedCallbacks();
    constexpr int ROUNDS = 100;
    for (int round = 0; round < ROUNDS; ++round) {
        LiveMatch::ClearTeams();
        // Atomic because the callback may run on the waiting thread, when the teams are ready at
        // once, or on the main thread through an announcement.
        std::atomic<int> calls{0};
        std::atomic<int> running{2};
        std::thread setUp([&] {
            // The opponent comes first, so the condition cannot hold until the second set-up: an
            // announcement of the first alone may find it still false.
            SetUpTeam(LiveMatch::OpponentsTeam(), "them");
            SetUpTeam(LiveMatch::UsersTeam(), "me");
            --running;
        });
        std::thread waiting([&] {
            LiveMatch::WhenSetUp([] { return LiveMatch::UsersTeam().IsSetup() && LiveMatch::OpponentsTeam().IsSetup(); },
                                 [&calls] { ++calls; });
            --running;
        });
        while (running.load() > 0) CallbackQueue::RunQueuedCallbacks();
        setUp.join();
        waiting.join();
        // An announcement queued after the loop's last pass, just before the threads ended, is
        // still waiting here; without this run the count could read 0.
        CallbackQueue::RunQueuedCallbacks();
        ASSERT_EQ(calls.load(), 1) << "round " << round;
        // A listener kept into the next round could reach this round's counter after it has gone
        // out of scope.
        for (LiveTeam* team : LiveMatch::AllTeams()) team->ClearCallbacks();
    }
    CallbackQueue::ClearQueuedCallbacks();
}

}  // namespace
}  // namespace live_match::match
