// Setting a live team up: the squad read from its arguments, its own copy of
// the tactics, the team values and the set-up notifications, which run on
// the main thread when the loop's pump ticks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/player/containers/container_configs.h"
#include "live_match/team/live_team.h"
#include "live_match/team/live_team_test_support.h"
#include "network/message_rules/team/team_extensions.h"
#include "testing/client_data/headless_loop.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/reward_data/reward_documents.h"

namespace live_match::team::test {
namespace {

using ::client_data::callbacks::CallbackQueue;
using ::client_data::player::containers::PlayerContainerConfigs;
using ::client_data::player::containers::PlayerDataContainer;
using ::testing::ElementsAre;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using Type = ::Enum::Services::Team::TacticsType;
using Mentality = ::Enum::Services::Team::StrategyMentality;

// The result of GetTactic is dereferenced unchecked, so `type` must be a kind the given tactics
// carry.
std::uint32_t CurrentOf(const std::shared_ptr<const TacticsData>& tactics, Type type) {
    return ::Config::TeamExtensions::GetTactic(tactics, type)->Current;
}

// The callback queue and the log capture are shared by the whole process, so the fixture empties
// the queue before and after each test and the log before it. What one test leaves behind would
// otherwise show up in the next one's expectations.
class LiveTeamSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        CallbackQueue::ClearQueuedCallbacks();
        LogCapture::Instance().Clear();
    }
    void TearDown() override { CallbackQueue::ClearQueuedCallbacks(); }

    // Runs the queued listener calls in one frame on this, the main thread.
    std::vector<std::string> Delivered(Journal& journal) {
        // The frame lasts exactly one tick interval, which makes the pump due. The thread check
        // has to come before Take(), which hands over the recorded lines and empties the journal.
        loop.Frame(loop.Pump().TickInterval());
        EXPECT_TRUE(journal.AllOn(std::this_thread::get_id()));
        return journal.Take();
    }

    test_kit::client_data::HeadlessLoop loop;
};

// A squad record of the kit's player document at `slot`.
PlayerDataContainer SquadPlayer(const std::string& id, FormationSlot slot) {
    auto record = test_kit::player_data::Player(id, "me", "Ann", "Lee");
    test_kit::player_data::GiveSkills(*record, 50);
    record->FormationSlot = slot;
    const PlayerContainerConfigs configs(test_kit::player_data::TranslationMap({}),
                                         test_kit::player_data::ContainerPlayerConfig(),
                                         test_kit::player_data::FortnightLeague());
    // The 0.75 is the energy as a fraction; a live record made from this player reads 75.
    return PlayerDataContainer(configs, record, 0.75f, false, {});
}

// All eight kinds with values 0 to 4 unlocked, mentality BALANCED and the
// rest at 1, so the estimate reads no modifier.
std::shared_ptr<TacticsData> AllKinds() {
    std::vector<test_kit::player_data::TacticsEntry> entries;
    for (const Type type : {Type::TEAM_FORMATION, Type::MENTALITY, Type::TACKLE, Type::PASS, Type::PASSING_TEMPO,
                            Type::LONG_PASS, Type::LONG_SHOOT, Type::PRESSURE}) {
        // Mentality 2 is the balanced value that later tests move away from: going to 4 shifts the
        // team values by 2 points each way.
        entries.push_back({type, type == Type::MENTALITY ? 2u : 1u, {0, 1, 2, 3, 4}});
    }
    return test_kit::player_data::Tactics(entries);
}

TEST_F(LiveTeamSetupTest, ArgumentsGiveFreshRecordsOfThePlayersWithASlotAndTheTacticsOfTheTeam) {
    // The reward track is shared by the arguments and the manager-level progress below, so both
    // refer to the same document.
    const std::shared_ptr<const ::Config::RewardTrackConfig> track = test_kit::reward_data::RewardTrackDocument(
        test_kit::reward_data::ManagerLevelTrack(std::vector<test_kit::reward_data::TrackLevel>(3)));
    const LiveTeam::SetupArgs args(
        track, "team-1", "Reds", AllKinds(),
        {SquadPlayer("a", FormationSlot::CENTER_FORWARD_CENTER), SquadPlayer("none", FormationSlot::NONE),
         SquadPlayer("b", FormationSlot::BENCH)},
        TeamJerseyDataContainer(), TeamEmblemDataContainer(),
        ::client_data::rewards::progress::ManagerLevelProgressDataContainer(track, 0));

    const auto first = args.Players();
    const auto second = args.Players();
    // Three players go in and two come out: the one with slot NONE is dropped, and the others keep
    // their order.
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(first[0].GUID(), "a");
    EXPECT_EQ(first[1].GUID(), "b");
    EXPECT_EQ(first[0].Energy(), 75);
    // Each read builds its records anew: not even their slot-time maps are shared.
    EXPECT_NE(first[0].FormationSlotTime().get(), second[0].FormationSlotTime().get());

    LiveTeam team("UsersTeam");
    // The records the team lists come from the same arguments read twice above, which shows that
    // reading them uses nothing up.
    team.Setup(args);
    std::vector<std::string> ids;
    team.EnumeratePlayers([&ids](const LivePlayerDataContainer& player) { ids.push_back(player.GUID()); });
    EXPECT_THAT(ids, ElementsAre("a", "b"));

    // The tactics record follows the team's current tactics, not the arguments'.
    team.SetTactic({Type::MENTALITY, 4});
    const auto tactics = team.GetTactics();
    ASSERT_TRUE(tactics.has_value());
    EXPECT_EQ(tactics->Mentality().Selected(), Mentality::VERY_OFFENSIVE);
    // The arguments still hold 2 after the team moved to 4, so they can be used for another
    // set-up.
    EXPECT_EQ(CurrentOf(args.Tactics(), Type::MENTALITY), 2u);
}

TEST_F(LiveTeamSetupTest, TacticsAreTheTeamsOwnDeepCopy) {
    // Both teams are set up from one arguments object; if they shared its tactics, a previewed
    // change would leak into the user's live team.
    const auto args = Args({{.id = 1}}, AllKinds());
    LiveTeam users("UsersTeam");
    LiveTeam preview("UsersTeamWithLocalChanges");
    users.Setup(args);
    preview.Setup(args);

    preview.SetTactic({Type::MENTALITY, 4});
    EXPECT_EQ(CurrentOf(preview.Tactics(), Type::MENTALITY), 4u);
    EXPECT_EQ(CurrentOf(users.Tactics(), Type::MENTALITY), 2u);
    EXPECT_EQ(CurrentOf(args.Tactics(), Type::MENTALITY), 2u);

    // A reader's copy is its own too.
    const auto copy = users.Tactics();
    ::Config::TeamExtensions::GetTactic(copy, Type::PASS)->Current = 3;
    // PASS was set to 3 in the copy, yet the team still reads the 1 it was set up with.
    EXPECT_EQ(CurrentOf(users.Tactics(), Type::PASS), 1u);
}

TEST_F(LiveTeamSetupTest, TeamValuesAreComputedWithTheBenchInDefenceAndLockedAsStartingValues) {
    LiveTeam team("UsersTeam");
    test_kit::client_data::CallbackRecorder<EstimatedTeamStrengthDataContainer> told;
    // Registered before Setup, because a trigger calls just the listeners known at that moment.
    team.RegisterTeamValuesChangeCallback(told.Callback());
    team.Setup(Args({{.id = 1, .slot = FormationSlot::CENTER_FORWARD_CENTER, .skill = 70},
                     {.id = 2, .slot = FormationSlot::CENTER_BACK_CENTER, .skill = 50},
                     {.id = 3, .slot = FormationSlot::BENCH, .skill = 40}},
                    AllKinds()));
    // Attack: 1 x 70 + 0.25 x 50 over 1.25 = 66; defence: 0.75 x 50 + 1 x 40
    // over 1.75 = 44.285713; the weights lean 1.25 : 1.75, moving each side
    // by (1.25 / 3 - 0.5) x 10 = -0.8333334.
    const EstimatedTeamStrengthDataContainer values = team.TeamValues();
    // The lean has opposite signs on the two sides: attack is 66 - 0.8333334 = 65.166664, and
    // defence is 44.285713 + 0.8333334 = 45.119045.
    EXPECT_FLOAT_EQ(values.AttackersValue(), 65.166664f);
    EXPECT_FLOAT_EQ(values.DefendersValue(), 45.119045f);
    // Setup locks the first computed values as the starting ones without a separate call.
    EXPECT_EQ(team.StartingTeamValues(), values);
    loop.Frame(loop.Pump().TickInterval());
    ASSERT_EQ(told.Count(), 1u);
    EXPECT_EQ(std::get<0>(told.Calls()[0].arguments), values);

    team.SetTactic({Type::MENTALITY, 4});
    // Mentality goes from 2 to 4, which adds 2 to attack and takes 2 from defence; the locked
    // starting values below stay where they were.
    EXPECT_FLOAT_EQ(team.TeamValues().AttackersValue(), values.AttackersValue() + 2);
    EXPECT_FLOAT_EQ(team.TeamValues().DefendersValue(), values.DefendersValue() - 2);
    EXPECT_EQ(team.StartingTeamValues(), values);
    // Locking again overwrites the starting values with the current ones, so it must not be called
    // mid-match unless that is wanted.
    team.LockStartingValues();
    EXPECT_EQ(team.StartingTeamValues(), team.TeamValues());
}

TEST_F(LiveTeamSetupTest, SetupOnAWorkerNotifiesInTheOrderOfItsStepsOnTheMainThread) {
    LiveTeam team("OpponentsTeam");
    Journal journal(team);
    loop.Environment().Pool().Post([&team] { team.Setup(Args({{.id = 1}, {.id = 2}}, AllKinds())); });
    // RunWorkers returns the number of jobs it ran; the set-up is finished when it returns, so the
    // test may read the team from here on.
    EXPECT_EQ(loop.RunWorkers(), 1u);
    EXPECT_TRUE(journal.Take().empty());  // queued, not yet run
    // The values come first, then the set-up itself, then the lineup; a listener told of the
    // set-up can therefore count on values that are already computed.
    EXPECT_THAT(Delivered(journal), ElementsAre("values", "setup team-1", "lineup"));
    EXPECT_TRUE(team.IsSetup());
    EXPECT_EQ(team.GUID(), "team-1");
    EXPECT_EQ(team.Name(), "Reds");
    // An assertion that stops the test, because the next line dereferences the pointer.
    ASSERT_NE(team.Stats(), nullptr);
    // Possession starts at an even 50, unlike the counters such as shots, which start at 0.
    EXPECT_EQ(team.Stats()->GetValue(client_data::match::live::MatchStatistic::POSSESSION), 50);
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::INFORMATION),
                ::testing::Contains("Live Match - Team Reds has finished setup"));
}

TEST_F(LiveTeamSetupTest, ASecondSetupStartsTheMatchAfresh) {
    LiveTeam team("UsersTeam");
    team.Setup(Args({{.id = 1, .slot = FormationSlot::CENTER_MIDFIELDER_LEFT}, {.id = 2, .slot = FormationSlot::BENCH}},
                    AllKinds()));
    // Keeping this pointer keeps the first statistics alive, so the later inequality cannot be
    // upset by a new object reusing the same address.
    const auto firstStats = team.Stats();
    firstStats->IncrementValue(client_data::match::live::MatchStatistic::SHOTS);
    // The three swaps fill one list each: a live substitution, a previewed substitution and a
    // previewed position swap.
    team.PositionSwap(PlayerId(1), PlayerId(2), true, false);
    team.PositionSwap(PlayerId(1), PlayerId(2), true, true);
    team.PositionSwap(PlayerId(1), PlayerId(2), false, true);

    team.Setup(Args({{.id = 3}}, AllKinds(), "team-2", "Blues"));
    EXPECT_EQ(team.GUID(), "team-2");
    EXPECT_TRUE(team.PlayerSwaps().empty());
    EXPECT_TRUE(team.PreviewedPlayerSwaps().empty());
    EXPECT_TRUE(team.PreviewedPositionSwaps().empty());
    // A new set-up creates new statistics instead of zeroing the old ones, so a holder of the old
    // pointer keeps the old match's numbers.
    EXPECT_NE(team.Stats(), firstStats);
    EXPECT_EQ(team.Stats()->GetValue(client_data::match::live::MatchStatistic::SHOTS), 0);
    LivePlayerDataContainer player;
    EXPECT_FALSE(team.FindPlayer(PlayerId(1), player));
    EXPECT_TRUE(team.FindPlayer(PlayerId(3), player));
}

TEST_F(LiveTeamSetupTest, TacticsTheEstimateCannotReadAreLoggedAndKeepTheValues) {
    LiveTeam team("UsersTeam");
    Journal journal(team);
    team.Setup(Args({{.id = 1, .skill = 60}}, AllKinds()));
    const auto before = team.TeamValues();
    // Takes the first set-up's notifications out of the way, so that the list checked below
    // belongs to the second one alone.
    Delivered(journal);
    LogCapture::Instance().Clear();

    // Without a mentality entry.
    team.Setup(Args({{.id = 1, .skill = 90}}, test_kit::player_data::Tactics({{Type::TACKLE, 1, {1}}})));
    EXPECT_EQ(team.TeamValues(), before);
    EXPECT_EQ(team.StartingTeamValues(), before);
    // The "values" line is missing because nothing was recalculated, yet the rest of the set-up
    // still runs and is told.
    EXPECT_THAT(Delivered(journal), ElementsAre("setup team-1", "lineup"));
    EXPECT_FALSE(LogCapture::Instance().At(LogLevel::ERROR).empty());
}

}  // namespace
}  // namespace live_match::team::test
