// The line-up's algorithm under a test rating rule: a table of ratings per
// (sided position, player) — the choice per slot, the swap search, placement
// and the bench.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "network/rules/lineup/player_formation_utils.h"
#include "testing/logging/log_capture.h"
#include "testing/rules/rule_fixtures.h"

namespace network::rules {
namespace {

using ::Enum::Services::Player::FormationSlot;
using ::Enum::Services::Player::PlayingPosition;
using ::Enum::Services::Player::SidedPlayingPosition;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using Slot = FormationSlot;
using Sided = SidedPlayingPosition;
using Player = PlayerFormationUtils::LineupPlayer;
using Selection = PlayerFormationUtils::FormationSlotSelection;

// Slots whose sided positions differ, so each has its own column of ratings.
constexpr Slot A = Slot::CENTER_FORWARD_CENTER;       // CENTER_FORWARD
constexpr Slot B = Slot::CENTER_ATTACKING_MIDFIELDER;  // CENTER_ATTACKING_MIDFIELDER
constexpr Slot C = Slot::LEFT_MIDFIELDER;              // LEFT_MIDFIELDER
constexpr Slot D = Slot::GOALKEEPER;                   // GOALKEEPER

// Ratings by sided position (slots A, B, C, D); anything else rates 0.
struct Squad {
    // Players stand in the order they were added, which decides ties and gives the indices used
    // for prevented players. The list written records each setValue call in order, so tests can
    // check both the final slots and the number of writes.
    std::vector<Player> players;
    std::vector<std::pair<std::string, Slot>> written;

    // The ratings are matched by position to the slots A, B, C and D, so {80, 75} means 80 in A,
    // 75 in B and 0 in the others. At most four may be given, since the columns end there.
    Player Add(const std::string& id, std::vector<double> ratings, Slot current = Slot::NONE, double totalSkill = 0) {
        auto player = std::make_shared<LineupPlayerFormationData>();
        player->id = id;
        player->key = {PlayingPosition::CENTER_FORWARD, PlayingPosition::GOALKEEPER};
        player->currentValue = current;
        // STAMINA is the only skill set, so it alone makes up the player's total, which ranks
        // players for the bench.
        player->skills = test_kit::rules::Skills({{::Enum::Services::Player::SkillType::STAMINA, totalSkill}});
        const std::vector<Sided> columns{Sided::CENTER_FORWARD, Sided::CENTER_ATTACKING_MIDFIELDER, Sided::LEFT_MIDFIELDER,
                                         Sided::GOALKEEPER};
        std::map<Sided, double> table;
        for (std::size_t i = 0; i < ratings.size(); ++i) table[columns[i]] = ratings[i];
        // The table is captured by value because the function is called after Add has returned.
        player->calculateSkillFunc = [table](Sided position, PlayerFormationData&) {
            const auto found = table.find(position);
            return found == table.end() ? 0.0 : found->second;
        };
        // The callback keeps a pointer to this Squad, so the Squad must stay where it is and
        // outlive the placement. A copied Squad's players would still write into the first one.
        player->setValue = [this, id](Slot slot) { written.emplace_back(id, slot); };
        players.push_back(player);
        return player;
    }
    Slot WrittenFor(const std::string& id) const {
        // The first write for the id is returned, so a second write would go unseen here. That is
        // why several tests also check written.size(). The cast -1 stands for no write at all.
        for (const auto& [who, slot] : written) {
            if (who == id) return slot;
        }
        return static_cast<Slot>(-1);
    }
};

class LineupTest : public ::testing::Test {
protected:
    // The log capture is one shared instance, so lines left by an earlier test would break the
    // exact comparisons below.
    void SetUp() override { LogCapture::Instance().Clear(); }
    static std::vector<std::string> Lines(LogLevel level) { return LogCapture::Instance().At(level); }
};

const auto kAlwaysVacant = [](const Player&) { return true; };

TEST_F(LineupTest, SelectionOrdersByRatingWithTiesInPlayerOrder) {
    Squad squad;
    const auto p = squad.Add("p", {50});
    const auto q = squad.Add("q", {70});
    const auto r = squad.Add("r", {50});
    Selection selection(A, squad.players);
    ASSERT_EQ(selection.orderedPlayers.size(), 3u);
    // The highest rating comes first. The players p and r tie at 50 and keep the order in which
    // they were added.
    EXPECT_EQ(selection.orderedPlayers[0].second, q);
    EXPECT_EQ(selection.orderedPlayers[1].second, p);
    EXPECT_EQ(selection.orderedPlayers[2].second, r);
    EXPECT_EQ(selection.orderedPlayers[0].first, 70);
    EXPECT_FALSE(selection.HasSelection());
    // With nothing selected the index is the largest 32-bit value, which lies beyond the end of
    // any list here.
    EXPECT_EQ(selection.ToString(),
              "slot: CENTER_FORWARD_CENTER, selected index: 2147483647/3, players: ["
              "(id: q, skill: 70, positions: [CENTER_FORWARD, GOALKEEPER]), "
              "(id: p, skill: 50, positions: [CENTER_FORWARD, GOALKEEPER]), "
              "(id: r, skill: 50, positions: [CENTER_FORWARD, GOALKEEPER])]");

    EXPECT_TRUE(selection.Select(r));
    EXPECT_EQ(selection.selectedPlayerIndex, 2);
    // A player not on the list is refused, and the earlier selection stays as it was.
    EXPECT_FALSE(selection.Select(std::make_shared<LineupPlayerFormationData>()));
    EXPECT_EQ(selection.selectedPlayerIndex, 2);

    Selection empty(B, {});
    EXPECT_EQ(empty.ToString(), "slot: CENTER_ATTACKING_MIDFIELDER, selected index: 2147483647/0, players: []");
}

TEST_F(LineupTest, TrySelectVacant) {
    Squad squad;
    const auto p = squad.Add("p", {80});
    const auto q = squad.Add("q", {70});
    const auto r = squad.Add("r", {60});

    // Nothing selected: the whole list, and the error when nobody is vacant.
    Selection selection(A, squad.players);
    // Without a selection the search has the whole list to try, so finding nobody means the slot
    // cannot be filled, and that is logged as an error.
    EXPECT_FALSE(selection.TrySelectVacant([](const Player&) { return false; }));
    EXPECT_EQ(Lines(LogLevel::ERROR), std::vector<std::string>{"Couldn't select vacant: not enough players"});
    // The best vacant player is taken, not simply the best: p and q rate higher than r but are not
    // vacant.
    EXPECT_TRUE(selection.TrySelectVacant([&](const Player& x) { return x == r; }));
    EXPECT_EQ(selection.Selection().second, r);
    EXPECT_EQ(Lines(LogLevel::DEBUG),
              std::vector<std::string>{"Slot CENTER_FORWARD_CENTER selected vacant player r instead of [no selection]"});

    // Below the selection only: q replaces r, p is not vacant, r itself is never tried.
    LogCapture::Instance().Clear();
    EXPECT_TRUE(selection.TrySelectVacant([&](const Player& x) { return x != p; }));
    EXPECT_EQ(selection.Selection().second, q);
    EXPECT_EQ(Lines(LogLevel::DEBUG),
              std::vector<std::string>{"Slot CENTER_FORWARD_CENTER selected vacant player q instead of r"});
    // Only p rates above the selected q, and p is not vacant. The search fails without an error,
    // because the slot still has its player. The lower-rated r would be vacant but is not
    // considered.
    EXPECT_FALSE(selection.TrySelectVacant([&](const Player& x) { return x != p; }));
    EXPECT_TRUE(Lines(LogLevel::ERROR).empty());
}

TEST_F(LineupTest, TryOptimiseSwapsOnlyWhenTheSumRises) {
    struct Case {
        double pInB;
        bool swaps;
    };
    // Keeping the players gives 80 + 60 = 140. Swapping gives 70 for Q in A plus pInB for P in B:
    // 145, 139 and 140 in turn. Only 145 is a gain, and an equal sum leaves the pair alone.
    for (const Case& c : std::vector<Case>{{75, true}, {69, false}, {70, false}}) {
        SCOPED_TRACE(c.pInB);
        // Each case compares the whole list of debug lines, so those of the case before must go
        // first.
        LogCapture::Instance().Clear();
        Squad squad;
        const auto p = squad.Add("P", {80, c.pInB});
        const auto q = squad.Add("Q", {70, 60});
        Selection a(A, squad.players);
        Selection b(B, squad.players);
        a.Select(p);
        b.Select(q);
        EXPECT_EQ(Selection::TryOptimise(a, b), c.swaps);
        EXPECT_EQ(a.Selection().second, c.swaps ? q : p);
        EXPECT_EQ(b.Selection().second, c.swaps ? p : q);
        EXPECT_EQ(Lines(LogLevel::DEBUG),
                  c.swaps ? std::vector<std::string>{"Swap players P and Q"} : std::vector<std::string>{});
    }

    Squad squad;
    const auto p = squad.Add("P", {80});
    const auto q = squad.Add("Q", {70});
    // Each selection lists only its own player, so neither has a rating for the other's player.
    // The swap cannot be weighed, which gives false and an error and leaves both selections alone.
    Selection a(A, {p});
    Selection b(B, {q});
    a.Select(p);
    b.Select(q);
    EXPECT_FALSE(Selection::TryOptimise(a, b));
    EXPECT_EQ(Lines(LogLevel::ERROR), std::vector<std::string>{"Couldn't find player to optimise"});
}

TEST_F(LineupTest, PlacementKeepsCurrentPlacesUnlessBetterAndSwaps) {
    Squad squad;
    // x holds A and keeps it (the only vacant player, y, rates lower there).
    squad.Add("x", {60, 10, 10}, A);
    squad.Add("y", {50, 40, 10});
    // z holds C, but w rates higher there and is vacant.
    squad.Add("z", {10, 10, 30}, C);
    squad.Add("w", {10, 10, 35});
    // The ratings settle at x in A with 60, y in B with 40 and w in C with 35, where w displaces z
    // with 30. Holding a slot therefore protects a player only from those who do not rate higher.
    // With no bench places, z is left with NONE.
    PlayerFormationUtils::SetFormationSlots(squad.players, {A, B, C}, 0);
    EXPECT_EQ(squad.WrittenFor("x"), A);
    EXPECT_EQ(squad.WrittenFor("y"), B);
    EXPECT_EQ(squad.WrittenFor("w"), C);
    EXPECT_EQ(squad.WrittenFor("z"), Slot::NONE);
    // Four players, four writes: each is written once, including the one left without a slot.
    EXPECT_EQ(squad.written.size(), 4u);
    const auto info = Lines(LogLevel::INFORMATION);
    ASSERT_EQ(info.size(), 1u);
    // Three slots form three pairs, and none of them gains from a swap. Only the beginning of the
    // line is compared.
    EXPECT_EQ(info[0].rfind("SetFormationSlots solved in 3 passes which required ", 0), 0u) << info[0];
}

TEST_F(LineupTest, GreedyChoiceIsImprovedBySwaps) {
    Squad squad;
    // Greedy gives A to P (80) and B to Q (60); swapping gives 70 + 75.
    squad.Add("P", {80, 75});
    squad.Add("Q", {70, 60});
    PlayerFormationUtils::SetFormationSlots(squad.players, {A, B}, 0);
    EXPECT_EQ(squad.WrittenFor("Q"), A);
    EXPECT_EQ(squad.WrittenFor("P"), B);
    // The choice of players is logged first and the swaps afterwards, so the swap is the last
    // debug line.
    EXPECT_EQ(Lines(LogLevel::DEBUG).back(), "Swap players P and Q");
}

TEST_F(LineupTest, PreventedPlayersAreNeverNewlyPlaced) {
    Squad squad;
    squad.Add("kept", {10, 90}, B);
    squad.Add("star", {99, 99});
    squad.Add("other", {50, 50});
    // These are indices into squad.players: 0 is "kept" and 1 is "star". Being prevented does not
    // remove "kept" from B, which it already holds. It does bar "star", although its 99 is the
    // best rating for both slots, so A goes to "other" with 50.
    const std::vector<std::int32_t> prevented{0, 1};
    PlayerFormationUtils::SetFormationSlots(squad.players, {A, B}, 0, &prevented);
    EXPECT_EQ(squad.WrittenFor("other"), A);
    EXPECT_EQ(squad.WrittenFor("kept"), B);
    EXPECT_EQ(squad.WrittenFor("star"), Slot::NONE);
}

TEST_F(LineupTest, TooFewPlayersAssignNobody) {
    Squad squad;
    std::vector<Slot> slots;
    // Three players meet four slots and rate 50 in all of them, so the last slot, D, finds nobody
    // vacant.
    for (int i = 0; i < 3; ++i) squad.Add("p" + std::to_string(i), {50, 50, 50, 50});
    PlayerFormationUtils::SetFormationSlots(squad.players, {A, B, C, D}, 2);
    // Nothing is written at all, not even for the three slots that could be filled, so the players
    // keep the places they had.
    EXPECT_TRUE(squad.written.empty());
    const auto errors = Lines(LogLevel::ERROR);
    // The failure is logged twice: first by the selection itself, then by the placement with the
    // text of the slot that stayed empty. That text shows the index of an unselected slot and all
    // three candidates, with p0 first because of the tie.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Couldn't select vacant: not enough players");
    EXPECT_EQ(errors[1].rfind("Selection couldn't select vacant player: slot: GOALKEEPER, selected index: "
                              "2147483647/3, players: [(id: p0, skill: 50",
                              0),
              0u)
        << errors[1];
    EXPECT_TRUE(Lines(LogLevel::INFORMATION).empty());
}

TEST_F(LineupTest, TheSwapSearchStopsAfterAThousandPairs) {
    // 50 centre-forward slots: 1225 pairs, every player rated alike, so no swap.
    Squad squad;
    // The same slot is listed 50 times, and each entry needs a player of its own. The pairs number
    // 50 * 49 / 2 = 1225, more than the limit of 1000.
    std::vector<Slot> slots(50, A);
    for (int i = 0; i < 50; ++i) squad.Add("p" + std::to_string(i), {50});
    PlayerFormationUtils::SetFormationSlots(squad.players, slots, 0);
    EXPECT_EQ(Lines(LogLevel::ERROR), std::vector<std::string>{"SetFormationSlots reached max optimisation passes: 1000"});
    // Reaching the limit ends only the search for improvements. The line-up found so far is still
    // written, one slot for each player, and the summary line is logged as usual.
    EXPECT_EQ(squad.written.size(), 50u);
    for (const auto& [id, slot] : squad.written) EXPECT_EQ(slot, A) << id;
    ASSERT_EQ(Lines(LogLevel::INFORMATION).size(), 1u);
    EXPECT_EQ(Lines(LogLevel::INFORMATION)[0].rfind("SetFormationSlots solved in 1000 passes", 0), 0u);
}

TEST_F(LineupTest, Bench) {
    struct Case {
        const char* name;
        std::int32_t emptyBenchSlots;
        // Left-over players: (current on bench, total skill), then what each gets.
        std::vector<std::pair<bool, double>> rest;
        // Entry i belongs to the player named "r" plus i, in the order of rest.
        std::vector<Slot> expected;
    };
    const Slot Bn = Slot::BENCH;
    const Slot No = Slot::NONE;
    // Players already on the bench come first, whatever their totals. In the first case r0 and r3
    // stay with totals of 1 and 2, and the three places left go to 40, 30 and 20, so r1 with 10
    // misses out. In the second, four compete for two places, and the totals 40 and 30 stay. With
    // no places, even a player who was on the bench ends with NONE.
    const std::vector<Case> cases{
        {"two on the bench, three more join", 5,
         {{true, 1}, {false, 10}, {false, 20}, {true, 2}, {false, 30}, {false, 40}, {false, 5}, {false, 6},
          {false, 7}, {false, 8}, {false, 9}, {false, 11}},
         {Bn, No, Bn, Bn, Bn, Bn, No, No, No, No, No, No}},
        {"too many on the bench", 2, {{true, 10}, {true, 40}, {true, 30}, {true, 20}}, {No, Bn, Bn, No}},
        {"fewer left than places", 5, {{false, 1}, {true, 2}}, {Bn, Bn}},
        {"equal totals keep player order", 2, {{false, 5}, {false, 5}, {false, 5}}, {Bn, Bn, No}},
        {"no bench", 0, {{true, 5}, {false, 6}}, {No, No}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Squad squad;
        // This player rates 100 in A and the others 0, so it takes the only slot and leaves the
        // whole of rest to the bench step.
        squad.Add("placed", {100}, Slot::NONE, 0);
        for (std::size_t i = 0; i < c.rest.size(); ++i) {
            squad.Add("r" + std::to_string(i), {0}, c.rest[i].first ? Slot::BENCH : Slot::NONE, c.rest[i].second);
        }
        PlayerFormationUtils::SetFormationSlots(squad.players, {A}, c.emptyBenchSlots);
        EXPECT_EQ(squad.WrittenFor("placed"), A);
        for (std::size_t i = 0; i < c.rest.size(); ++i) {
            EXPECT_EQ(squad.WrittenFor("r" + std::to_string(i)), c.expected[i]) << i;
        }
        // One write for each player, the placed one included, so nobody is skipped or written
        // twice.
        EXPECT_EQ(squad.written.size(), c.rest.size() + 1);
    }
}

}  // namespace
}  // namespace network::rules
