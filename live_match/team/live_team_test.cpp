// The rules of a live team during the match: energy warnings, substitutes,
// the goalkeeper check, swaps, cards, tactics and the reset paths. Updates
// run on the loop's worker as the match client's processing thread does;
// every listener call is delivered by the pump on the main thread.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "live_match/team/live_team.h"
#include "live_match/team/live_team_test_support.h"
#include "network/message_rules/team/team_extensions.h"
#include "testing/client_data/headless_loop.h"
#include "testing/logging/log_capture.h"

namespace live_match::team::test {
namespace {

using ::client_data::callbacks::CallbackQueue;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using CardPlayedMessage = ::KLDMatchProtocol::SimulatorOutboundProtocol::CardPlayedMessage;
using MatchCardType = ::Enum::Services::InventoryItem::MatchCardType;
using CardRarity = ::Enum::Services::InventoryItem::CardRarity;
using Type = ::Enum::Services::Team::TacticsType;

// Short names that keep the squad tables below readable; MID stands for one particular outfield
// slot.
constexpr FormationSlot BENCH = FormationSlot::BENCH;
constexpr FormationSlot GOAL = FormationSlot::GOALKEEPER;
constexpr FormationSlot MID = FormationSlot::CENTER_MIDFIELDER_LEFT;

// One team with a journal listening to it, driven in two halves: OnUpdateThread makes the change
// and waits for it, then Delivered runs what the change queued. A test that checks notifications
// has to call Delivered in between, or lines from earlier steps mix with the new ones.
class LiveTeamTest : public ::testing::Test {
protected:
    void SetUp() override {
        CallbackQueue::ClearQueuedCallbacks();
        LogCapture::Instance().Clear();
    }
    void TearDown() override { CallbackQueue::ClearQueuedCallbacks(); }

    // Set up and every set-up notification delivered and forgotten.
    void SetUpTeam(const std::vector<PlayerLine>& lines) {
        // Safe to call repeatedly in one test, since a set-up replaces the squad. The order
        // matters: the set-up's calls have to be delivered before the log is cleared, so that
        // nothing they log remains.
        team.Setup(Args(lines));
        Delivered();
        LogCapture::Instance().Clear();
    }
    // Runs `update` on the loop's worker, as the processing thread would.
    void OnUpdateThread(const std::function<void()>& update) {
        loop.Environment().Pool().Post(update);
        // The update has completed when RunWorkers returns, so the captured references stay valid
        // and the test can read the team straight after. A failed assertion leaves only this
        // helper, not the calling test.
        ASSERT_EQ(loop.RunWorkers(), 1u);
    }
    // The queued listener calls, run in one pump tick on this, the main thread.
    std::vector<std::string> Delivered() {
        loop.Frame(loop.Pump().TickInterval());
        EXPECT_TRUE(journal.AllOn(std::this_thread::get_id()));
        // Take() also empties the journal, so each call returns just what arrived since the one
        // before.
        return journal.Take();
    }
    LivePlayerDataContainer Get(std::uint32_t id) const {
        LivePlayerDataContainer player;
        // A missing player fails the test but does not stop it, because ASSERT cannot be used in a
        // function that returns a value; the caller then gets an empty record.
        EXPECT_TRUE(team.FindPlayer(PlayerId(id), player)) << id;
        return player;
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        // The kit's last names are P1, P2 and so on, which makes the list order easy to read in
        // expectations.
        team.EnumeratePlayers([&names](const LivePlayerDataContainer& player) { names.push_back(player.LastName()); });
        return names;
    }

    test_kit::client_data::HeadlessLoop loop;
    // The journal is declared after the team because it registers with it on construction; members
    // are destroyed in reverse, so the journal goes first.
    LiveTeam team{"UsersTeam"};
    Journal journal{team};
};

// ---------------------------------------------------------------------------
// Energy.

TEST_F(LiveTeamTest, EnergyWarningsFireOnCrossingsDownToTheThreshold) {
    // A warning needs the old energy above 33 and the new one at or below it. So 34 to 33 warns,
    // 40 to 34 stays above, and 33 to 20 was already at the threshold. In "staying below", 50 to
    // 30 warns once and the falls to 25 and 10 add nothing; climbing back above 33 arms the
    // warning again.
    const struct {
        const char* name;
        std::int32_t start;
        std::vector<float> updates;
        // When false, the only bench player counts as already swapped out, so the low-energy
        // warning comes without a suggestion.
        bool freeBench;
        std::vector<std::string> warnings;
    } rows[] = {
        {"34 to 33", 34, {0.33f}, true, {"low P1", "sub P1 P2"}},
        {"34 to 33 with no free bench player", 34, {0.33f}, false, {"low P1"}},
        {"40 to 34", 40, {0.34f}, true, {}},
        {"33 to 20", 33, {0.20f}, true, {}},
        {"staying below", 50, {0.30f, 0.25f, 0.10f}, true, {"low P1", "sub P1 P2"}},
        {"20 up to 50 and down to 30", 20, {0.50f, 0.30f}, true, {"low P1", "sub P1 P2"}},
        {"down, up, down", 90, {0.10f, 0.90f, 0.33f}, true, {"low P1", "sub P1 P2", "low P1", "sub P1 P2"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row sets the team up afresh, so the starting energy does not depend on the row
        // before.
        SetUpTeam({{.id = 1, .slot = MID, .energy = row.start}, {.id = 2, .slot = BENCH, .swappedOut = !row.freeBench}});
        for (const float energy : row.updates) {
            // One job per level, because the crossing is judged against the energy left by the
            // previous update.
            OnUpdateThread([&] { team.OnMatchUpdate(Levels({{1, energy}})); });
        }
        std::vector<std::string> warnings;
        for (const std::string& line : Delivered()) {
            // Each update also tells the team average. rfind with position 0 tests for the prefix,
            // and those lines are dropped because this test is about warnings.
            if (line.rfind("energy ", 0) != 0) warnings.push_back(line);
        }
        EXPECT_EQ(warnings, row.warnings);
        // The fraction becomes a whole percentage by rounding, not cutting off: a product just
        // under 33 still has to read 33, or the threshold would be hit at the wrong energy.
        EXPECT_EQ(Get(1).Energy(), static_cast<std::int32_t>(row.updates.back() * 100 + 0.5f));
    }
}

// The warning passes on the record from before the update, so a listener that needs the current
// energy or rating has to look the player up again.
TEST_F(LiveTeamTest, WarningsCarryTheRecordAsItWasWhileTheListHoldsTheNewValues) {
    SetUpTeam({{.id = 1, .slot = MID, .energy = 34}, {.id = 2, .slot = BENCH, .energy = 90}});
    test_kit::client_data::CallbackRecorder<LivePlayerDataContainer> low;
    test_kit::client_data::CallbackRecorder<LivePlayerDataContainer, LivePlayerDataContainer> sub;
    team.RegisterPlayerLowEnergyCallback(low.Callback());
    team.RegisterQuickSubstitutionSuggestionCallback(sub.Callback());

    // The third number is the rating, sent in the same update as the energy.
    OnUpdateThread([&] { team.OnMatchUpdate(Levels({{1, 0.33f, 7.5f}})); });
    // The frame is run directly, not through Delivered, as the two recorders hold the full records
    // that the journal shortens to a line of text.
    loop.Frame(loop.Pump().TickInterval());
    ASSERT_EQ(low.Count(), 1u);
    ASSERT_EQ(sub.Count(), 1u);
    const auto lowCalls = low.Calls();
    const LivePlayerDataContainer before = std::get<0>(lowCalls[0].arguments);
    // The listener sees 34 although the update set 33; the checks after the thread comparison show
    // the list already at 33 with the new rating.
    EXPECT_EQ(before.Energy(), 34);
    EXPECT_FLOAT_EQ(before.Rating(), 0);
    EXPECT_EQ(std::get<0>(sub.Calls()[0].arguments).Energy(), 34);
    EXPECT_EQ(std::get<1>(sub.Calls()[0].arguments).GUID(), PlayerId(2));
    EXPECT_EQ(lowCalls[0].thread, std::this_thread::get_id());
    EXPECT_EQ(Get(1).Energy(), 33);
    EXPECT_FLOAT_EQ(Get(1).Rating(), 7.5f);
}

TEST_F(LiveTeamTest, APlayerOutsideTheListChangesNothingAndTheAverageIsStillTold) {
    SetUpTeam({{.id = 1, .slot = MID, .energy = 50}, {.id = 2, .slot = GOAL, .energy = 52}});
    // Player 9 is not in the squad, so no record changes. The average is still told: (50 + 52) / 2
    // = 51.
    OnUpdateThread([&] { team.OnMatchUpdate(Levels({{9, 0.1f}})); });
    EXPECT_THAT(Delivered(), ElementsAre("energy 51"));
    EXPECT_EQ(Get(1).Energy(), 50);
    EXPECT_EQ(Get(2).Energy(), 52);
}

TEST_F(LiveTeamTest, AverageEnergyCountsFieldedPlayersWithIntegerDivision) {
    // The average covers players with a slot on the field. 50 + 51 + 52 = 153 over 3 is 51, and 10
    // + 11 = 21 over 2 is cut to 10. With nobody fielded the answer is 0, so the division by a
    // count of zero has to be avoided.
    const struct {
        const char* name;
        std::vector<PlayerLine> squad;
        std::int32_t average;
    } rows[] = {
        {"none", {}, 0},
        {"only the bench", {{.id = 1, .slot = BENCH, .energy = 90}}, 0},
        {"50, 51, 52", {{.id = 1, .energy = 50}, {.id = 2, .slot = GOAL, .energy = 51}, {.id = 3, .slot = MID, .energy = 52}}, 51},
        {"bench and no slot left out",
         {{.id = 1, .energy = 10}, {.id = 2, .slot = BENCH, .energy = 100}, {.id = 3, .slot = FormationSlot::NONE, .energy = 100},
          {.id = 4, .slot = MID, .energy = 11}},
         10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetUpTeam(row.squad);
        EXPECT_EQ(team.GetAverageEnergyInTeam(), row.average);
        // An update without any player levels still ends in the average notification.
        OnUpdateThread([&] { team.OnMatchUpdate({}); });
        EXPECT_THAT(Delivered(), ElementsAre("energy " + std::to_string(row.average)));
    }
}

TEST_F(LiveTeamTest, LowestEnergyPlayerIsTheFirstOfTheLowestOffTheBench) {
    // Player 2 has the least energy but sits on the bench and is passed over. Players 3 and 4 tie
    // at 40, and the earlier one in the list wins.
    SetUpTeam({{.id = 1, .energy = 60}, {.id = 2, .slot = BENCH, .energy = 5}, {.id = 3, .slot = MID, .energy = 40},
               {.id = 4, .slot = GOAL, .energy = 40}});
    EXPECT_EQ(team.GetLowestEnergyPlayer().GUID(), PlayerId(3));
    SetUpTeam({{.id = 1, .slot = BENCH}, {.id = 2, .slot = BENCH}});
    // With everybody on the bench there is no candidate, and the caller gets an empty record
    // instead of an error; the empty GUID is the sign to test for.
    EXPECT_EQ(team.GetLowestEnergyPlayer().GUID(), "");
}

// ---------------------------------------------------------------------------
// Substitutes.

TEST_F(LiveTeamTest, SubstituteIsTheFittestBenchPlayerWhoMayComeOn) {
    const PlayerLine tired{.id = 1, .slot = MID, .energy = 20};
    // The order is energy, then skill, then place in the list, so a lower energy is not made up
    // for by more skill: 80 with skill 40 beats 70 with skill 90. Players swapped out or injured
    // in either degree are removed before any comparison, which is why a fit player with energy 10
    // can win against three with 100.
    const struct {
        const char* name;
        std::vector<PlayerLine> bench;
        std::uint32_t expected;  // 0: none
    } rows[] = {
        {"energy first", {{.id = 2, .energy = 70, .skill = 90}, {.id = 3, .energy = 80, .skill = 40}}, 3},
        {"then skill in the candidate's own slot",
         {{.id = 2, .energy = 80, .skill = 90, .benchSkill = 60}, {.id = 3, .energy = 80, .skill = 40, .benchSkill = 70}},
         3},
        {"then list order", {{.id = 2, .energy = 80}, {.id = 3, .energy = 80}, {.id = 4, .energy = 80}}, 2},
        {"never swapped out, heavily injured or injured",
         {{.id = 2, .energy = 100, .swappedOut = true}, {.id = 3, .energy = 100, .heavyInjury = true},
          {.id = 4, .energy = 100, .injured = true}, {.id = 5, .energy = 10}},
         5},
        {"no candidate", {{.id = 2, .swappedOut = true}, {.id = 3, .injured = true}}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Player 9 has full energy but stands in goal; choosing him would show that the search had
        // left the bench.
        std::vector<PlayerLine> squad{tired, {.id = 9, .slot = GOAL, .energy = 100}};
        for (PlayerLine line : row.bench) {
            line.slot = BENCH;
            squad.push_back(line);
        }
        SetUpTeam(squad);
        // Starts as player 42, so that the check below also proves that a failed search overwrites
        // the output with an empty record instead of leaving old data in it.
        LivePlayerDataContainer substitute = Player({.id = 42});
        EXPECT_EQ(team.GetSubstituteForPlayer(PlayerId(1), substitute), row.expected != 0);
        EXPECT_EQ(substitute.GUID(), row.expected != 0 ? PlayerId(row.expected) : "");

        // The energy warning proposes the same player, or none.
        OnUpdateThread([&] { team.OnMatchUpdate(Levels({{1, 0.5f}})); });
        OnUpdateThread([&] { team.OnMatchUpdate(Levels({{1, 0.3f}})); });
        std::vector<std::string> suggestions;
        for (const std::string& line : Delivered()) {
            // Keeps the suggestions alone; the averages and the low-energy warning are covered
            // elsewhere.
            if (line.rfind("sub ", 0) == 0) suggestions.push_back(line);
        }
        if (row.expected != 0) {
            EXPECT_THAT(suggestions, ElementsAre("sub P1 P" + std::to_string(row.expected)));
        } else {
            EXPECT_THAT(suggestions, IsEmpty());
        }
    }
    // SetUpTeam clears the log at the start of each row, so this line comes from the last row, the
    // one without a candidate.
    EXPECT_THAT(LogCapture::Instance().All(), Contains("Live Team - Found 0 available substitutes for " + PlayerId(1)));
}

TEST_F(LiveTeamTest, NoSubstituteForAPlayerOutsideTheList) {
    SetUpTeam({{.id = 1, .slot = MID}, {.id = 2, .slot = BENCH}});
    // Player 2 would be a valid substitute, so the refusal comes from player 7 being unknown; the
    // output is emptied here too.
    LivePlayerDataContainer substitute = Player({.id = 42});
    EXPECT_FALSE(team.GetSubstituteForPlayer(PlayerId(7), substitute));
    EXPECT_EQ(substitute.GUID(), "");
}

// ---------------------------------------------------------------------------
// Goalkeeper check.

TEST_F(LiveTeamTest, GoalkeeperCheckSuggestsEveryFitPlayerWhoCanPlayInGoal) {
    // The player in goal can keep goal, so nothing is suggested even though another keeper sits on
    // the bench.
    SetUpTeam({{.id = 1, .slot = GOAL, .keeper = true}, {.id = 2, .slot = BENCH, .keeper = true}});
    OnUpdateThread([&] { team.CheckForBadGoalkeeper(); });
    EXPECT_THAT(Delivered(), IsEmpty());

    // Player 2 qualifies although he is on the field, and player 7 from the bench. Player 3 cannot
    // keep goal, and 4, 5 and 6 are injured, swapped out and heavily injured. Unlike the search
    // for a substitute, the check sends one suggestion for each candidate, in list order.
    SetUpTeam({{.id = 1, .slot = GOAL},
               {.id = 2, .slot = FormationSlot::CENTER_BACK_CENTER, .keeper = true},
               {.id = 3, .slot = MID},
               {.id = 4, .slot = BENCH, .keeper = true, .injured = true},
               {.id = 5, .slot = BENCH, .keeper = true, .swappedOut = true},
               {.id = 6, .slot = BENCH, .keeper = true, .heavyInjury = true},
               {.id = 7, .slot = BENCH, .keeper = true}});
    OnUpdateThread([&] { team.CheckForBadGoalkeeper(); });
    EXPECT_THAT(Delivered(), ElementsAre("sub P1 P2", "sub P1 P7"));
}

// ---------------------------------------------------------------------------
// Swaps.

TEST_F(LiveTeamTest, LiveSubstitutionMovesSlotsFlagsAndPlacesAndRunsTheGoalkeeperCheck) {
    // Substitution parameters are the player going out, then the one coming in, then whether it is
    // a substitution and whether it is a preview. The squad deliberately lists the goalkeeper
    // between the two, so that the exchange of places can be told from a move to the end.
    SetUpTeam({{.id = 1, .slot = MID}, {.id = 3, .slot = GOAL}, {.id = 2, .slot = BENCH}, {.id = 4, .slot = BENCH, .keeper = true}});
    OnUpdateThread([&] { team.PositionSwap(PlayerId(1), PlayerId(2), true, false); });

    // Players 1 and 2 trade places in the list, indexes 0 and 2, while the others stay where they
    // are.
    EXPECT_THAT(Order(), ElementsAre("P2", "P3", "P1", "P4"));
    EXPECT_EQ(Get(1).TeamFormationSlot(), BENCH);
    EXPECT_TRUE(Get(1).SwappedOut());
    EXPECT_FALSE(Get(1).SwappedIn());
    EXPECT_EQ(Get(2).TeamFormationSlot(), MID);
    EXPECT_TRUE(Get(2).SwappedIn());
    // Coming on also opens an entry for the new slot in the player's slot-time map.
    EXPECT_TRUE(Get(2).FormationSlotTime()->contains(MID));
    // The size is asserted first because the following lines index into the list.
    ASSERT_EQ(team.PlayerSwaps().size(), 1u);
    EXPECT_EQ(team.PlayerSwaps()[0].OutPlayerGUID(), PlayerId(1));
    EXPECT_EQ(team.PlayerSwaps()[0].InPlayerGUID(), PlayerId(2));
    EXPECT_THAT(team.PreviewedPlayerSwaps(), IsEmpty());
    // The keeper P3 cannot play in goal; P4 can.
    EXPECT_THAT(Delivered(), ElementsAre("values", "lineup", "sub P3 P4"));
    // The log names both slots as they were before the exchange, so the message has to be put
    // together before the records change.
    const auto lines = LogCapture::Instance().All();
    EXPECT_THAT(lines, Contains("Live Team - UsersTeam - Swapping P1 at CENTER_MIDFIELDER_LEFT with P2 at BENCH"));
    EXPECT_THAT(lines, Contains("Live Team - UsersTeam - Saving player swap " + PlayerId(1) + " out " + PlayerId(2) + " in"));
}

TEST_F(LiveTeamTest, LivePositionSwapNotifiesWithoutASubstitution) {
    // The keeper moves out of goal into midfield, which gives the goalkeeper check that follows
    // the swap something to suggest.
    SetUpTeam({{.id = 1, .slot = MID}, {.id = 2, .slot = GOAL, .keeper = true}});
    OnUpdateThread([&] { team.PositionSwap(PlayerId(1), PlayerId(2), false, false); });
    EXPECT_EQ(Get(1).TeamFormationSlot(), GOAL);
    EXPECT_EQ(Get(2).TeamFormationSlot(), MID);
    // The flags belong to substitutions; a plain exchange of positions sets neither and saves no
    // player swap.
    EXPECT_FALSE(Get(1).SwappedOut() || Get(2).SwappedIn());
    EXPECT_THAT(team.PlayerSwaps(), IsEmpty());
    // P1 now in goal cannot play there; P2 can.
    EXPECT_THAT(Delivered(), ElementsAre("values", "lineup", "sub P1 P2"));
}

TEST_F(LiveTeamTest, PreviewedSwapsChangeOnlyThePreviewedLists) {
    team.Setup(Args({{.id = 1, .slot = MID}, {.id = 2, .slot = BENCH}, {.id = 3, .slot = GOAL}}));
    Delivered();
    LogCapture::Instance().Clear();

    // A preview changes the records of this team just as a live swap does, including flags and
    // list places. What differs is where the swap is saved and who is told.
    team.PositionSwap(PlayerId(1), PlayerId(2), true, true);
    EXPECT_THAT(Order(), ElementsAre("P2", "P1", "P3"));
    EXPECT_TRUE(Get(1).SwappedOut());
    EXPECT_TRUE(Get(2).SwappedIn());
    // Player 2 took the midfield slot in the swap before, so this one moves him into goal and
    // player 3 into midfield; previews build on each other.
    team.PositionSwap(PlayerId(2), PlayerId(3), false, true);
    EXPECT_EQ(Get(2).TeamFormationSlot(), GOAL);
    EXPECT_EQ(Get(3).TeamFormationSlot(), MID);

    EXPECT_THAT(team.PlayerSwaps(), IsEmpty());
    ASSERT_EQ(team.PreviewedPlayerSwaps().size(), 1u);
    EXPECT_EQ(team.PreviewedPlayerSwaps()[0].OutPlayerGUID(), PlayerId(1));
    // Previewed substitutions and previewed position swaps are kept in separate lists, one entry
    // each here.
    ASSERT_EQ(team.PreviewedPositionSwaps().size(), 1u);
    EXPECT_EQ(team.PreviewedPositionSwaps()[0].InPlayerGUID(), PlayerId(3));
    // One recalculation for each of the two swaps, and no lineup notification, which is sent for
    // live swaps.
    EXPECT_THAT(Delivered(), ElementsAre("values", "values"));
    const auto lines = LogCapture::Instance().All();
    EXPECT_THAT(lines, Contains("Live Team - UsersTeam - Saving previewed player swap " + PlayerId(1) + " out " +
                                PlayerId(2) + " in"));
    EXPECT_THAT(lines, Contains("Live Team - UsersTeam - Saving previewed position swap between " + PlayerId(2) +
                                " and " + PlayerId(3)));
}

TEST_F(LiveTeamTest, SwapWithAnUnknownPlayerIsLoggedAndChangesNothing) {
    SetUpTeam({{.id = 1, .slot = MID}, {.id = 2, .slot = BENCH}});
    // The unknown player comes second in one call and first in the other, once live and once as a
    // preview. That makes four refused swaps and four log lines, and both sides have to be found
    // before anything is changed.
    for (const bool preview : {false, true}) {
        team.PositionSwap(PlayerId(1), PlayerId(8), true, preview);
        team.PositionSwap(PlayerId(8), PlayerId(2), false, preview);
    }
    EXPECT_THAT(Order(), ElementsAre("P1", "P2"));
    EXPECT_EQ(Get(1).TeamFormationSlot(), MID);
    EXPECT_FALSE(Get(1).SwappedOut());
    EXPECT_THAT(team.PlayerSwaps(), IsEmpty());
    EXPECT_THAT(team.PreviewedPlayerSwaps(), IsEmpty());
    EXPECT_THAT(team.PreviewedPositionSwaps(), IsEmpty());
    // A refused swap does not even recalculate the values.
    EXPECT_THAT(Delivered(), IsEmpty());
    // Compares the whole list of errors, so an additional or missing message fails as well.
    EXPECT_EQ(LogCapture::Instance().At(LogLevel::ERROR),
              std::vector<std::string>(4, "Live Team - UsersTeam - Invalid swap"));
}

// ---------------------------------------------------------------------------
// Match cards.

MatchCardEffectDataContainer Effect(MatchCardType type, std::int32_t displayValue) {
    // `displayValue` is the amount the tests see applied: 10 lifts an energy of 95 to 105, and 5
    // lifts a skill of 60 to 65. The other arguments are the same for both cards.
    return MatchCardEffectDataContainer(type, CardRarity::COMMON, displayValue, 1, 30, 0, 0, nullptr, nullptr, nullptr);
}

// Builds the message as the simulator would send it. `remaining` decides whether players are
// changed at all: with 0 the card is announced without any effect.
CardPlayedMessage Played(const std::string& card, const std::vector<std::uint32_t>& players, float remaining) {
    CardPlayedMessage message;
    message.SetCardGuid(card);
    for (const std::uint32_t id : players) message.AddAffectedPlayers(::KLDMatchProtocol::Guid(PlayerId(id)));
    message.SetRemainingDuration(remaining);
    return message;
}

class LiveTeamCardTest : public LiveTeamTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since it empties the queue and the log that SetUpTeam then
        // uses.
        LiveTeamTest::SetUp();
        // All three start equal, so a difference afterwards can only come from a card. The energy
        // of 95 leaves less than 10 up to 100, which shows whether the boost is capped.
        SetUpTeam({{.id = 1, .slot = MID, .energy = 95, .skill = 60}, {.id = 2, .slot = GOAL, .energy = 95, .skill = 60},
                   {.id = 3, .slot = BENCH, .energy = 95, .skill = 60}});
        // Cards are found by their GUID, and "boost" comes before "wall"; a later test relies on
        // that order.
        team.SetSelectedCards({LiveMatchCardDataContainer("boost", MatchCardType::ENERGY_BOOST, CardRarity::COMMON, boost),
                               LiveMatchCardDataContainer("wall", MatchCardType::BRICK_WALL, CardRarity::COMMON, wall)});
    }
    std::vector<std::int32_t> Energies() const { return {Get(1).Energy(), Get(2).Energy(), Get(3).Energy()}; }

    // Kept as members because the expiry is handed the effect itself rather than the card's GUID,
    // and the tests pass the same one that was played.
    MatchCardEffectDataContainer boost = Effect(MatchCardType::ENERGY_BOOST, 10);
    MatchCardEffectDataContainer wall = Effect(MatchCardType::BRICK_WALL, 5);
};

TEST_F(LiveTeamCardTest, EnergyCardRaisesPastOneHundredAndItsExpiryLowersAndRecalculates) {
    // Remembered to show that playing the card leaves the team values as they are.
    const auto values = team.TeamValues();
    OnUpdateThread([&] { team.OnCardPlayed(Played("boost", {1, 2}, 12)); });
    // 95 + 10 = 105 for the two players named in the message; the bench player is not named and
    // stays at 95.
    EXPECT_THAT(Energies(), ElementsAre(105, 105, 95));
    EXPECT_EQ(team.TeamValues(), values);
    EXPECT_THAT(Delivered(), ElementsAre("card boost"));  // no recalculation on a play
    // Checks the complete log in order, which works because SetUpTeam cleared it beforehand.
    EXPECT_THAT(LogCapture::Instance().All(),
                ElementsAre("Live Team - Card Played", "Live Team - Could find a match for match card boost",
                            "Live Team - Created datacontainer", "Live Team - Triggered event"));

    // Expiry takes off the same amount again, 105 - 10 = 95. Had the play been capped at 100, the
    // players would end at 90, below where they began.
    OnUpdateThread([&] { team.OnCardEffectExpired(boost, {PlayerId(1), PlayerId(2)}); });
    EXPECT_THAT(Energies(), ElementsAre(95, 95, 95));
    EXPECT_THAT(Delivered(), ElementsAre("values"));
}

TEST_F(LiveTeamCardTest, SkillCardRaisesTheBonusAndItsExpiryRecalculatesTheValues) {
    const auto values = team.TeamValues();
    test_kit::client_data::CallbackRecorder<LiveMatchCardPlayedDataContainer> played;
    team.RegisterTeamCardPlayedCallback(played.Callback());
    // Player 3 is on the bench, but the card reaches everyone it names; being fielded is not
    // required.
    OnUpdateThread([&] { team.OnCardPlayed(Played("wall", {2, 3}, 5)); });
    EXPECT_FLOAT_EQ(Get(1).AverageSkill().FloatValue(), 60);
    EXPECT_FLOAT_EQ(Get(2).AverageSkill().FloatValue(), 65);
    EXPECT_THAT(Energies(), ElementsAre(95, 95, 95));
    // The skill of player 2 is already 65 here while the values are still the old ones, so a
    // reader may see the two out of step until the next recalculation.
    EXPECT_EQ(team.TeamValues(), values);
    loop.Frame(loop.Pump().TickInterval());
    ASSERT_EQ(played.Count(), 1u);
    const LiveMatchCardPlayedDataContainer record = std::get<0>(played.Calls()[0].arguments);
    EXPECT_EQ(record.Card().GUID(), "wall");
    // The GUIDs arrive in the order of the message.
    EXPECT_THAT(*record.AffectedPlayers(), ElementsAre(PlayerId(2), PlayerId(3)));
    // Throws away the line about the played card, so the final check sees the two recalculations
    // alone.
    journal.Take();

    // The keeper's bonus weighs in the estimate once it is recalculated.
    team.CalculateTeamValues();
    const auto raised = team.TeamValues();
    EXPECT_NE(raised, values);
    // Called directly on the main thread; the listener calls are queued all the same and wait for
    // the pump.
    team.OnCardEffectExpired(wall, {PlayerId(2), PlayerId(3)});
    EXPECT_FLOAT_EQ(Get(2).AverageSkill().FloatValue(), 60);
    // With the bonus gone, the estimate returns exactly to its first result, so nothing of the
    // card's effect is left over.
    EXPECT_EQ(team.TeamValues(), values);
    // One line from the explicit calculation and one from the expiry.
    EXPECT_THAT(Delivered(), ElementsAre("values", "values"));
}

TEST_F(LiveTeamCardTest, CardWithNoDurationLeftChangesNoPlayer) {
    // A remaining duration of 0 means the effect is already over. Applying it would raise players
    // with no later expiry to bring them down, but listeners still hear of the card.
    OnUpdateThread([&] { team.OnCardPlayed(Played("boost", {1, 2}, 0)); });
    EXPECT_THAT(Energies(), ElementsAre(95, 95, 95));
    EXPECT_THAT(Delivered(), ElementsAre("card boost"));
}

TEST_F(LiveTeamCardTest, CardThatIsNotSelectedIsLoggedAndIgnored) {
    // An unselected card ends the handling at the lookup: no player changes and no listener is
    // called.
    OnUpdateThread([&] { team.OnCardPlayed(Played("other", {1, 2}, 12)); });
    EXPECT_THAT(Energies(), ElementsAre(95, 95, 95));
    EXPECT_THAT(Delivered(), IsEmpty());
    EXPECT_THAT(LogCapture::Instance().All(), Contains("Live Team - Could not find a match for match card other"));
}

TEST_F(LiveTeamCardTest, MarkingACardPlayedTellsTheListEvenWhenNothingMatched) {
    test_kit::client_data::CallbackRecorder<std::vector<LiveMatchCardDataContainer>> cards;
    team.RegisterTeamSelectedCardsChangeCallback(cards.Callback());
    OnUpdateThread([&] { team.TrySetCardPlayed("wall"); });
    // No card has this GUID, so the list stays as it was after "wall", yet it is sent a second
    // time. Listeners must therefore not take a call as proof that something changed.
    OnUpdateThread([&] { team.TrySetCardPlayed("other"); });
    loop.Frame(loop.Pump().TickInterval());
    ASSERT_EQ(cards.Count(), 2u);
    for (const auto& call : cards.Calls()) {
        const auto& list = std::get<0>(call.arguments);
        ASSERT_EQ(list.size(), 2u);
        // Index 0 is "boost" and index 1 is "wall", in the order they were selected.
        EXPECT_FALSE(list[0].Played());
        EXPECT_TRUE(list[1].Played());
    }
    LiveMatchCardDataContainer card;
    EXPECT_TRUE(team.FindCard("wall", card));
    EXPECT_TRUE(card.Played());
    // The same variable still holds "wall" from the lookup above, so the empty GUID afterwards
    // proves that a failed lookup resets its output.
    EXPECT_FALSE(team.FindCard("other", card));
    EXPECT_EQ(card.GUID(), "");
}

// ---------------------------------------------------------------------------
// Tactics and formation.

std::uint32_t CurrentOf(const LiveTeam& team, Type type) {
    // As GetTactic gives null for a kind the team does not carry, this helper is for carried
    // kinds; the test for a skipped kind calls GetTactic itself.
    return ::Config::TeamExtensions::GetTactic(team.Tactics(), type)->Current;
}

TEST_F(LiveTeamTest, TacticChangeWithoutSlotsAppliesEachAndRecalculates) {
    SetUpTeam({{.id = 1, .slot = MID}});
    OnUpdateThread([&] {
        // Three tactics go in and PASS is skipped. The other two are told one by one in the order
        // given, while the values are recalculated once at the end and not after each.
        team.OnTacticChange({{Type::MENTALITY, 4}, {Type::PASS, 2}, {Type::LONG_SHOOT, 1}}, true, std::nullopt);
    });
    EXPECT_EQ(CurrentOf(team, Type::MENTALITY), 4u);
    EXPECT_EQ(CurrentOf(team, Type::LONG_SHOOT), 1u);
    EXPECT_EQ(::Config::TeamExtensions::GetTactic(team.Tactics(), Type::PASS), nullptr);  // not carried: skipped
    EXPECT_THAT(Delivered(), ElementsAre("tactic 1=4 live", "tactic 6=1 live", "values"));
    EXPECT_THAT(LogCapture::Instance().All(), Contains("Live Team - Tactic MENTALITY 4 applied for UsersTeam"));
    // The starting values were locked during the set-up, so they still show the team before the
    // mentality change that adds 2 to attack.
    EXPECT_FLOAT_EQ(team.TeamValues().AttackersValue(), team.StartingTeamValues().AttackersValue() + 2);
}

TEST_F(LiveTeamTest, TacticChangeWithSlotsAppliesTheFormation) {
    SetUpTeam({{.id = 1, .slot = MID}, {.id = 2, .slot = BENCH}, {.id = 3, .slot = GOAL, .keeper = true}});
    OnUpdateThread([&] {
        // The flag is false here, which listeners receive as a preview change. Slots given along
        // with the tactics send the call through the formation, so the lineup is told too.
        team.OnTacticChange({{Type::MENTALITY, 0}}, false, LiveTeam::FormationSlots{{PlayerId(1), BENCH}, {PlayerId(2), MID}});
    });
    EXPECT_EQ(CurrentOf(team, Type::MENTALITY), 0u);
    EXPECT_EQ(Get(1).TeamFormationSlot(), BENCH);
    EXPECT_EQ(Get(2).TeamFormationSlot(), MID);
    // Player 3 is not in the map and keeps his place in goal.
    EXPECT_EQ(Get(3).TeamFormationSlot(), GOAL);
    // Tactics and formation together cause a single recalculation. No goalkeeper suggestion
    // follows, because player 3 can keep goal.
    EXPECT_THAT(Delivered(), ElementsAre("tactic 1=0 preview", "values", "lineup"));
}

TEST_F(LiveTeamTest, SetTacticIsALiveChangeThatRecalculates) {
    SetUpTeam({{.id = 1, .slot = MID}});
    // Has no flag for a preview: the change is reported as live, also when it is made on a team
    // that serves as the preview copy.
    team.SetTactic({Type::PRESSURE, 2});
    EXPECT_EQ(CurrentOf(team, Type::PRESSURE), 2u);
    EXPECT_THAT(Delivered(), ElementsAre("tactic 7=2 live", "values"));
    // A kind the team does not carry changes nothing but is still recalculated.
    team.SetTactic({Type::LONG_PASS, 1});
    EXPECT_THAT(Delivered(), ElementsAre("values"));
}

TEST_F(LiveTeamTest, ApplyTeamFormationKeepsTheSlotsOfPlayersMissingFromTheMap) {
    SetUpTeam({{.id = 1, .slot = MID}, {.id = 2, .slot = BENCH}, {.id = 3, .slot = GOAL},
               {.id = 4, .slot = BENCH, .keeper = true}});
    // Player 2 gets a new slot, player 8 is unknown and is ignored, and players 1, 3 and 4 are not
    // mentioned. The map need not be complete, but nothing stops two players from ending up with
    // the same slot.
    team.ApplyTeamFormation({{PlayerId(2), FormationSlot::CENTER_FORWARD_CENTER}, {PlayerId(8), MID}});
    EXPECT_EQ(Get(1).TeamFormationSlot(), MID);
    EXPECT_EQ(Get(2).TeamFormationSlot(), FormationSlot::CENTER_FORWARD_CENTER);
    EXPECT_TRUE(Get(2).FormationSlotTime()->contains(FormationSlot::CENTER_FORWARD_CENTER));
    EXPECT_EQ(Get(3).TeamFormationSlot(), GOAL);
    // The formation ends with the goalkeeper check: player 3 in goal cannot keep, and player 4 on
    // the bench can.
    EXPECT_THAT(Delivered(), ElementsAre("values", "lineup", "sub P3 P4"));
}

// ---------------------------------------------------------------------------
// The player-list operations.

TEST_F(LiveTeamTest, ModificationsReplaceTheMatchingRecordsInListOrder) {
    SetUpTeam({{.id = 1, .energy = 10}, {.id = 2, .energy = 20}, {.id = 3, .energy = 30}});
    // The modifier receives a constant record and returns a changed copy, which then replaces the
    // old one; it does not edit the list itself.
    const auto plusOne = [](const LivePlayerDataContainer& player) {
        LivePlayerDataContainer changed = player;
        changed.SetEnergy(player.Energy() + 1);
        return changed;
    };
    // The three ways in, traced: the condition picks 20 and 30, giving 21 and 31; the GUIDs pick
    // players 1 and 3, giving 11 and 32; the last call takes player 2 to 22. Player 9 does not
    // exist and is left out of the count of changed records.
    EXPECT_EQ(team.TryModifyPlayers([](const LivePlayerDataContainer& p) { return p.Energy() >= 20; }, plusOne), 2);
    EXPECT_EQ(team.TryModifyPlayers({PlayerId(1), PlayerId(3), PlayerId(9)}, plusOne), 2);
    EXPECT_TRUE(team.TryModifyPlayer(PlayerId(2), plusOne));
    EXPECT_FALSE(team.TryModifyPlayer(PlayerId(9), plusOne));
    EXPECT_EQ(team.TryModifyPlayers([](const LivePlayerDataContainer&) { return false; }, plusOne), 0);
    EXPECT_EQ(Get(1).Energy(), 11);
    EXPECT_EQ(Get(2).Energy(), 22);
    EXPECT_EQ(Get(3).Energy(), 32);
    // A replaced record stays at its place in the list.
    EXPECT_THAT(Order(), ElementsAre("P1", "P2", "P3"));
}

// ---------------------------------------------------------------------------
// Reset, clear and the team that was never set up.

TEST_F(LiveTeamTest, ResetDataResetsEveryRecordAndTheStatisticsSilently) {
    SetUpTeam({{.id = 1, .slot = MID, .energy = 70}, {.id = 2, .slot = BENCH}});
    // Sets the swap flags and exchanges the list places, so that the reset has something to undo.
    team.PositionSwap(PlayerId(1), PlayerId(2), true, false);
    team.TryModifyPlayer(PlayerId(2), [](const LivePlayerDataContainer& player) {
        LivePlayerDataContainer changed = player;
        changed.SetGoals(2);
        return changed;
    });
    // Changes the statistics through the pointer the team handed out, which shows that it is the
    // team's own object and not a copy.
    team.Stats()->IncrementValue(client_data::match::live::MatchStatistic::CORNERS);
    // The score is added up from the goals of the player records, so resetting those records
    // brings it back to 0.
    EXPECT_EQ(team.Score(), 2);
    // Empties the queue, so that the silence after the reset can be told from the swap's own
    // notifications.
    Delivered();

    OnUpdateThread([&] { team.ResetData(); });
    EXPECT_EQ(team.Score(), 0);
    EXPECT_FALSE(Get(1).SwappedOut());
    EXPECT_FALSE(Get(2).SwappedIn());
    EXPECT_EQ(Get(1).Energy(), 70);
    EXPECT_EQ(team.Stats()->GetValue(client_data::match::live::MatchStatistic::CORNERS), 0);
    // The reset clears what the records hold but not the exchange of places, so player 2 stays
    // first.
    EXPECT_THAT(Order(), ElementsAre("P2", "P1"));
    EXPECT_THAT(Delivered(), IsEmpty());
}

TEST_F(LiveTeamTest, ClearKeepsTheLookTacticsCardsValuesAndListeners) {
    SetUpTeam({{.id = 1, .slot = MID}, {.id = 2, .slot = BENCH}});
    // Fills all three swap lists before the clear: a live substitution, a previewed one and a
    // previewed position swap.
    team.PositionSwap(PlayerId(1), PlayerId(2), true, false);
    team.PositionSwap(PlayerId(2), PlayerId(1), true, true);
    team.PositionSwap(PlayerId(2), PlayerId(1), false, true);
    team.SetSelectedCards({LiveMatchCardDataContainer()});
    team.SetJersey(TeamJerseyDataContainer(::Enum::Services::Team::JerseyPattern{}, "ff0000", std::nullopt, std::nullopt));
    team.SetTactic({Type::MENTALITY, 4});
    // Held across Clear() to tell zeroing from replacing.
    const auto stats = team.Stats();
    stats->IncrementValue(client_data::match::live::MatchStatistic::SHOTS);
    const auto values = team.TeamValues();
    Delivered();

    team.Clear();
    EXPECT_FALSE(team.IsSetup());
    EXPECT_EQ(team.GUID(), std::nullopt);
    EXPECT_THAT(Order(), IsEmpty());
    EXPECT_THAT(team.PlayerSwaps(), IsEmpty());
    EXPECT_THAT(team.PreviewedPlayerSwaps(), IsEmpty());
    EXPECT_THAT(team.PreviewedPositionSwaps(), IsEmpty());
    // Clear() keeps the same statistics object and sets it to zero, whereas a set-up creates a new
    // one. Someone holding the pointer sees the numbers drop to 0.
    EXPECT_EQ(team.Stats(), stats);
    EXPECT_EQ(stats->GetValue(client_data::match::live::MatchStatistic::SHOTS), 0);
    EXPECT_EQ(team.Name(), "Reds");
    EXPECT_EQ(team.Jersey().PrimaryColor, "ff0000");
    EXPECT_EQ(team.SelectedCards().size(), 1u);
    EXPECT_EQ(CurrentOf(team, Type::MENTALITY), 4u);
    // The values now describe a squad that is gone; they stay until the next calculation.
    EXPECT_EQ(team.TeamValues(), values);
    EXPECT_THAT(Delivered(), IsEmpty());

    // The journal registered before the clear and still hears this set-up, so its listeners
    // survived without registering again.
    team.Setup(Args({{.id = 3}}));
    EXPECT_THAT(Delivered(), ElementsAre("values", "setup team-1", "lineup"));
}

TEST_F(LiveTeamTest, ATeamNeverSetUpReadsEmpty) {
    // Has no journal attached, so the checks below read the team's state and not its
    // notifications.
    LiveTeam fresh("OpponentsTeam");
    EXPECT_FALSE(fresh.IsSetup());
    EXPECT_EQ(fresh.GUID(), std::nullopt);
    EXPECT_EQ(fresh.InternalIdentifier(), "OpponentsTeam");
    EXPECT_EQ(fresh.Score(), 0);
    EXPECT_EQ(fresh.GetAverageEnergyInTeam(), 0);
    // Statistics and tactics are null until the first set-up, so callers have to check before
    // using them.
    EXPECT_EQ(fresh.Stats(), nullptr);
    EXPECT_EQ(fresh.Tactics(), nullptr);
    EXPECT_FALSE(fresh.GetTactics().has_value());
    EXPECT_THAT(fresh.SelectedCards(), IsEmpty());
    EXPECT_THAT(fresh.PlayerSwaps(), IsEmpty());
    EXPECT_EQ(fresh.GetLowestEnergyPlayer().GUID(), "");
    int visited = 0;
    // An empty list means the visitor is not called at all.
    fresh.EnumeratePlayers([&visited](const LivePlayerDataContainer&) { ++visited; });
    EXPECT_EQ(visited, 0);
    LivePlayerDataContainer player;
    EXPECT_FALSE(fresh.FindPlayer(PlayerId(1), player));
    LivePlayerDataContainer substitute;
    EXPECT_FALSE(fresh.GetSubstituteForPlayer(PlayerId(1), substitute));
    LiveMatchCardDataContainer card;
    EXPECT_FALSE(fresh.FindCard("c", card));
    // Updates find nothing to change.
    fresh.OnMatchUpdate(Levels({{1, 0.1f}}));
    // Works without a tactics record: there is nothing to apply, and the check at the end shows
    // that none is created.
    fresh.OnTacticChange({{Type::MENTALITY, 4}}, true, std::nullopt);
    fresh.PositionSwap(PlayerId(1), PlayerId(2), true, false);
    fresh.ResetData();
    EXPECT_EQ(fresh.Tactics(), nullptr);
}

TEST_F(LiveTeamTest, AfterClearCallbacksNoUpdateQueuesAListenerCall) {
    // The squad is chosen so that the steps below would have something to tell: player 1 can fall
    // from 40 to 20 with player 2 ready on the bench, and player 3 in goal cannot keep while
    // player 4 can.
    SetUpTeam({{.id = 1, .slot = MID, .energy = 40}, {.id = 2, .slot = BENCH}, {.id = 3, .slot = GOAL}, {.id = 4, .slot = BENCH, .keeper = true}});
    team.SetSelectedCards({LiveMatchCardDataContainer("boost", MatchCardType::ENERGY_BOOST, CardRarity::COMMON,
                                                      Effect(MatchCardType::ENERGY_BOOST, 10))});
    // This also removes the journal's own listeners, so an empty journal is the expected result
    // for everything that follows.
    team.ClearCallbacks();
    OnUpdateThread([&] {
        team.OnMatchUpdate(Levels({{1, 0.2f}}));
        team.CheckForBadGoalkeeper();
        team.PositionSwap(PlayerId(1), PlayerId(2), true, false);
        team.OnCardPlayed(Played("boost", {1}, 3));
        team.TrySetCardPlayed("boost");
        team.OnTacticChange({{Type::MENTALITY, 3}}, true, LiveTeam::FormationSlots{{PlayerId(1), MID}});
        // Triggered directly, since no other call in this test leads to these two events.
        team.TryTriggerCallback(team.OnTeamIgnoreChanges);
        team.TryTriggerCallback(team.OnTeamApplyChanges);
        team.Setup(Args({{.id = 1}}));
    });
    EXPECT_THAT(Delivered(), IsEmpty());
}

TEST_F(LiveTeamTest, TriggersQueueASnapshotAndAThrowingListenerDoesNotStopTheRest) {
    SetUpTeam({{.id = 1}});
    test_kit::client_data::CallbackRecorder<> later;
    // The journal was registered first and this listener comes next, so the recorders behind it
    // are the ones that a stopped loop would skip.
    team.RegisterTeamIgnoreChangesCallback([] { throw std::runtime_error("screen gone"); });
    team.RegisterTeamIgnoreChangesCallback(later.Callback());
    team.RegisterTeamIgnoreChangesCallback(later.Callback());  // twice: called twice
    // The set of listeners is fixed at this point, not when the pump delivers the calls.
    OnUpdateThread([&] { team.TryTriggerCallback(team.OnTeamIgnoreChanges); });
    // Listeners added after the trigger are not part of its call.
    test_kit::client_data::CallbackRecorder<> added;
    team.RegisterTeamIgnoreChangesCallback(added.Callback());
    EXPECT_THAT(Delivered(), ElementsAre("ignore"));
    // Both registrations behind the throwing listener were served, one call each.
    EXPECT_EQ(later.Count(), 2u);
    EXPECT_EQ(added.Count(), 0u);
    // The exception is caught during delivery and its text goes to the log, so it does not reach
    // the loop.
    EXPECT_TRUE(LogCapture::Instance().AnyContains("screen gone"));
}

}  // namespace
}  // namespace live_match::team::test
