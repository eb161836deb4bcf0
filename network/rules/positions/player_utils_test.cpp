// The position tables row by row, values outside them, the formations and the
// slot matching of a player's positions.

#include "network/rules/positions/player_utils.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace network::rules {
namespace {

using Slot = Enum::Services::Player::FormationSlot;
using Sided = Enum::Services::Player::SidedPlayingPosition;
using Position = Enum::Services::Player::PlayingPosition;
using Role = Enum::Services::Player::Role;
using Side = Enum::Services::Player::SidePreference;
using Formation = Enum::Services::Team::TeamFormation;
using Ints = std::vector<std::int32_t>;

// Lets the rows name a value by number, so a test can also pass numbers that are no enumerator,
// such as slot 105 or role -1, and pin down what the rules return for them.
template <class E>
E As(std::int32_t value) {
    return static_cast<E>(value);
}

// Values, so failures print numbers rather than bytes.
template <class E>
Ints Values(const std::vector<E>& values) {
    // Keeps the order of the input, so a comparison of two results also fails when the same values
    // come back in a different order.
    Ints out;
    for (E e : values) out.push_back(static_cast<std::int32_t>(e));
    return out;
}
// A braced list cannot deduce E for the vector parameter above, so calls such as
// Values({Position::CENTER_BACK, Position::FULL_BACK}) need this overload.
template <class E>
Ints Values(std::initializer_list<E> values) {
    // Naming the vector type selects the overload above; passing the list on as it is would call
    // this function again without end.
    return Values(std::vector<E>(values));
}
// Both sides of a comparison go through this, so that a failure shows two plain integers.
template <class E>
std::int32_t V(E e) {
    return static_cast<std::int32_t>(e);
}

// Walks each slot through the chain of conversions: slot 106 gives the sided position
// LEFT_ATTACKING_MIDFIELDER, the playing position SIDE_ATTACKING_MIDFIELDER, from that the role
// MIDFIELDER, and from the sided position the foot LEFT.
TEST(PlayerUtilsPositionsTest, SlotTable) {
    struct Row {
        std::int32_t slot;
        Sided sided;
        Position position;
        Role role;
        // LEFT or RIGHT goes together with dependsOnFoot being true, and BOTH with false. A new
        // row has to keep the two columns in step.
        Side foot;
        bool dependsOnFoot;
        bool inFormation;
    };
    const std::vector<Row> rows = {
        {102, Sided::CENTER_FORWARD, Position::CENTER_FORWARD, Role::ATTACKER, Side::BOTH, false, true},
        {103, Sided::CENTER_FORWARD, Position::CENTER_FORWARD, Role::ATTACKER, Side::BOTH, false, true},
        {104, Sided::CENTER_FORWARD, Position::CENTER_FORWARD, Role::ATTACKER, Side::BOTH, false, true},
        {106, Sided::LEFT_ATTACKING_MIDFIELDER, Position::SIDE_ATTACKING_MIDFIELDER, Role::MIDFIELDER, Side::LEFT,
         true, true},
        {107, Sided::CENTER_ATTACKING_MIDFIELDER, Position::CENTER_ATTACKING_MIDFIELDER, Role::MIDFIELDER,
         Side::BOTH, false, true},
        {108, Sided::RIGHT_ATTACKING_MIDFIELDER, Position::SIDE_ATTACKING_MIDFIELDER, Role::MIDFIELDER, Side::RIGHT,
         true, true},
        {109, Sided::LEFT_MIDFIELDER, Position::SIDE_MIDFIELDER, Role::MIDFIELDER, Side::LEFT, true, true},
        {110, Sided::CENTER_MIDFIELDER, Position::CENTER_MIDFIELDER, Role::MIDFIELDER, Side::BOTH, false, true},
        {111, Sided::CENTER_MIDFIELDER, Position::CENTER_MIDFIELDER, Role::MIDFIELDER, Side::BOTH, false, true},
        {112, Sided::CENTER_MIDFIELDER, Position::CENTER_MIDFIELDER, Role::MIDFIELDER, Side::BOTH, false, true},
        {113, Sided::RIGHT_MIDFIELDER, Position::SIDE_MIDFIELDER, Role::MIDFIELDER, Side::RIGHT, true, true},
        {114, Sided::DEFENDING_MIDFIELDER, Position::DEFENDING_MIDFIELDER, Role::MIDFIELDER, Side::BOTH, false, true},
        {115, Sided::DEFENDING_MIDFIELDER, Position::DEFENDING_MIDFIELDER, Role::MIDFIELDER, Side::BOTH, false, true},
        {116, Sided::DEFENDING_MIDFIELDER, Position::DEFENDING_MIDFIELDER, Role::MIDFIELDER, Side::BOTH, false, true},
        {117, Sided::LEFT_FULL_BACK, Position::FULL_BACK, Role::DEFENDER, Side::LEFT, true, true},
        {118, Sided::LEFT_WING_BACK, Position::WING_BACK, Role::DEFENDER, Side::LEFT, true, true},
        {119, Sided::CENTER_BACK, Position::CENTER_BACK, Role::DEFENDER, Side::BOTH, false, true},
        {120, Sided::CENTER_BACK, Position::CENTER_BACK, Role::DEFENDER, Side::BOTH, false, true},
        {121, Sided::CENTER_BACK, Position::CENTER_BACK, Role::DEFENDER, Side::BOTH, false, true},
        {122, Sided::RIGHT_FULL_BACK, Position::FULL_BACK, Role::DEFENDER, Side::RIGHT, true, true},
        {123, Sided::RIGHT_WING_BACK, Position::WING_BACK, Role::DEFENDER, Side::RIGHT, true, true},
        {124, Sided::GOALKEEPER, Position::GOALKEEPER, Role::GOALKEEPER, Side::BOTH, false, true},
        // Off the pitch, and values that are no slot: only NONE and BENCH are out of the formation.
        {0, Sided::DEFAULT, Position::DEFAULT, Role::DEFAULT, Side::BOTH, false, false},
        {1, Sided::DEFAULT, Position::DEFAULT, Role::DEFAULT, Side::BOTH, false, false},
        {105, Sided::DEFAULT, Position::DEFAULT, Role::DEFAULT, Side::BOTH, false, true},
        {125, Sided::DEFAULT, Position::DEFAULT, Role::DEFAULT, Side::BOTH, false, true},
        {-1, Sided::DEFAULT, Position::DEFAULT, Role::DEFAULT, Side::BOTH, false, true},
    };
    // Remembers which slots had a row, for the completeness check after the loop.
    std::set<std::int32_t> covered;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "slot " << row.slot);
        covered.insert(row.slot);
        const Slot slot = As<Slot>(row.slot);
        // The computed value, not the expected one, is passed to ToFoot below, so a wrong sided
        // position can fail the foot check as well.
        const Sided sided = PlayerUtils::ToSidedPlayingPosition(slot);
        EXPECT_EQ(V(sided), V(row.sided));
        EXPECT_EQ(V(PlayerUtils::ToPlayingPosition(slot)), V(row.position));
        // The role has no direct conversion from a slot here; it is reached through the playing
        // position, so this line checks two functions in a row.
        EXPECT_EQ(V(PlayerUtils::ToRole(PlayerUtils::ToPlayingPosition(slot))), V(row.role));
        EXPECT_EQ(V(PlayerUtils::ToFoot(sided)), V(row.foot));
        EXPECT_EQ(PlayerUtils::DependsOnFoot(slot), row.dependsOnFoot);
        EXPECT_EQ(PlayerUtils::InFormation(slot), row.inFormation);
    }
    // Runs the check from the enum's side: a member added to FormationSlot without a row above
    // fails here. Rows for numbers outside the enum, such as 125, do not disturb it.
    for (Slot member : Enum::Services::Player::FormationSlotExtensions::Values) {
        EXPECT_TRUE(covered.count(V(member))) << "member " << V(member) << " has no row";
    }
}

// The way back from the slot table: sided position 5 must list 110, 111 and 112, the three slots
// which that table maps to CENTER_MIDFIELDER. A change to one table therefore needs the matching
// change in the other.
TEST(PlayerUtilsPositionsTest, SidedPositionTable) {
    struct Row {
        // A raw number rather than the enum, so that 15 and -3 can stand in the same table as the
        // members.
        std::int32_t sided;
        Position position;
        Ints slots;
        Side foot;
        bool dependsOnFoot;
    };
    const std::vector<Row> rows = {
        {1, Position::CENTER_FORWARD, {102, 103, 104}, Side::BOTH, false},
        {2, Position::CENTER_ATTACKING_MIDFIELDER, {107}, Side::BOTH, false},
        {3, Position::SIDE_ATTACKING_MIDFIELDER, {106}, Side::LEFT, true},
        {4, Position::SIDE_ATTACKING_MIDFIELDER, {108}, Side::RIGHT, true},
        {5, Position::CENTER_MIDFIELDER, {110, 111, 112}, Side::BOTH, false},
        {6, Position::SIDE_MIDFIELDER, {109}, Side::LEFT, true},
        {7, Position::SIDE_MIDFIELDER, {113}, Side::RIGHT, true},
        {8, Position::DEFENDING_MIDFIELDER, {114, 115, 116}, Side::BOTH, false},
        {9, Position::CENTER_BACK, {119, 120, 121}, Side::BOTH, false},
        {10, Position::FULL_BACK, {117}, Side::LEFT, true},
        {11, Position::FULL_BACK, {122}, Side::RIGHT, true},
        {12, Position::WING_BACK, {118}, Side::LEFT, true},
        {13, Position::WING_BACK, {123}, Side::RIGHT, true},
        {14, Position::GOALKEEPER, {124}, Side::BOTH, false},
        // DEFAULT and values outside the table: the one slot NONE.
        {0, Position::DEFAULT, {0}, Side::BOTH, false},
        {15, Position::DEFAULT, {0}, Side::BOTH, false},
        {-3, Position::DEFAULT, {0}, Side::BOTH, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "sided position " << row.sided);
        const Sided sided = As<Sided>(row.sided);
        EXPECT_EQ(V(PlayerUtils::ToPlayingPosition(sided)), V(row.position));
        // Compares whole lists, so the order of the slots is part of the contract: {103, 102, 104}
        // would fail for the first row.
        EXPECT_EQ(Values(PlayerUtils::ToFormationSlots(sided)), row.slots);
        EXPECT_EQ(V(PlayerUtils::ToFoot(sided)), V(row.foot));
        EXPECT_EQ(PlayerUtils::DependsOnFoot(sided), row.dependsOnFoot);
    }
}

// Covers the unsided positions. With both feet asked for, a position that depends on the foot
// yields its left form before its right one, a central position yields one entry, and a number
// outside 1 to 10 yields an empty list.
TEST(PlayerUtilsPositionsTest, PlayingPositionTable) {
    struct Row {
        std::int32_t position;
        Role role;
        Ints sided;  // with BOTH
        bool dependsOnFoot;
    };
    const std::vector<Row> rows = {
        {1, Role::ATTACKER, {V(Sided::CENTER_FORWARD)}, false},
        {2, Role::MIDFIELDER, {V(Sided::CENTER_ATTACKING_MIDFIELDER)}, false},
        {3, Role::MIDFIELDER, {V(Sided::LEFT_ATTACKING_MIDFIELDER), V(Sided::RIGHT_ATTACKING_MIDFIELDER)}, true},
        {4, Role::MIDFIELDER, {V(Sided::CENTER_MIDFIELDER)}, false},
        {5, Role::MIDFIELDER, {V(Sided::LEFT_MIDFIELDER), V(Sided::RIGHT_MIDFIELDER)}, true},
        {6, Role::MIDFIELDER, {V(Sided::DEFENDING_MIDFIELDER)}, false},
        {7, Role::DEFENDER, {V(Sided::CENTER_BACK)}, false},
        {8, Role::DEFENDER, {V(Sided::LEFT_FULL_BACK), V(Sided::RIGHT_FULL_BACK)}, true},
        {9, Role::DEFENDER, {V(Sided::LEFT_WING_BACK), V(Sided::RIGHT_WING_BACK)}, true},
        {10, Role::GOALKEEPER, {V(Sided::GOALKEEPER)}, false},
        {0, Role::DEFAULT, {}, false},
        {11, Role::DEFAULT, {}, false},
        {-1, Role::DEFAULT, {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "playing position " << row.position);
        const Position position = As<Position>(row.position);
        EXPECT_EQ(V(PlayerUtils::ToRole(position)), V(row.role));
        // For position 0 the result is empty, unlike the sided 0 in the previous test, which still
        // yields the slot NONE.
        EXPECT_EQ(Values(PlayerUtils::ToSidedPlayingPositions(position, Side::BOTH)), row.sided);
        EXPECT_EQ(PlayerUtils::DependsOnFoot(position), row.dependsOnFoot);
    }
}

// Goes from a role down to its playing positions, sided positions and slots. A role that is no
// member, such as 5 or -1, is treated like DEFAULT and gives the full list of positions, not an
// empty one.
TEST(PlayerUtilsPositionsTest, RolesAndTheirPositions) {
    // The playing positions in numeric order without DEFAULT, which is 0.
    const Ints all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Row {
        std::int32_t role;
        Ints positions;
    };
    const std::vector<Row> rows = {
        {V(Role::ATTACKER), {V(Position::CENTER_FORWARD)}},
        {V(Role::MIDFIELDER),
         Values({Position::CENTER_ATTACKING_MIDFIELDER, Position::SIDE_ATTACKING_MIDFIELDER,
                 Position::CENTER_MIDFIELDER, Position::SIDE_MIDFIELDER, Position::DEFENDING_MIDFIELDER})},
        {V(Role::DEFENDER), Values({Position::CENTER_BACK, Position::FULL_BACK, Position::WING_BACK})},
        {V(Role::GOALKEEPER), {V(Position::GOALKEEPER)}},
        {V(Role::DEFAULT), all},
        {5, all},
        {-1, all},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "role " << row.role);
        EXPECT_EQ(Values(PlayerUtils::ToPlayingPositions(As<Role>(row.role))), row.positions);
    }

    // The slots follow the order of the role's positions and not their own numbers: the central
    // attacking slot 107 comes first, then the side pair 106 and 108, then 110 to 112, then 109
    // and 113, then 114 to 116.
    EXPECT_EQ(Values(PlayerUtils::ToFormationSlots(Role::MIDFIELDER)),
              (Ints{107, 106, 108, 110, 111, 112, 109, 113, 114, 115, 116}));
    // A side filters out just the positions of the other foot. The centre backs 119 to 121 stay,
    // 122 and 123 are the right-sided slots, and the left-sided 117 and 118 drop out.
    EXPECT_EQ(Values(PlayerUtils::ToFormationSlots(Role::DEFENDER, Side::RIGHT)), (Ints{119, 120, 121, 122, 123}));
    // Without a side argument both feet are taken, left before right within each position.
    EXPECT_EQ(Values(PlayerUtils::ToSidedPlayingPositions(Role::DEFENDER)),
              Values({Sided::CENTER_BACK, Sided::LEFT_FULL_BACK, Sided::RIGHT_FULL_BACK, Sided::LEFT_WING_BACK,
                      Sided::RIGHT_WING_BACK}));
    // Of the seven sided midfield positions, LEFT removes the two right-sided ones and leaves
    // five, the three central ones among them.
    EXPECT_EQ(Values(PlayerUtils::ToSidedPlayingPositions(Role::MIDFIELDER, Side::LEFT)),
              Values({Sided::CENTER_ATTACKING_MIDFIELDER, Sided::LEFT_ATTACKING_MIDFIELDER, Sided::CENTER_MIDFIELDER,
                      Sided::LEFT_MIDFIELDER, Sided::DEFENDING_MIDFIELDER}));
    // Every field slot once over all roles.
    EXPECT_EQ(PlayerUtils::ToFormationSlots(Role::DEFAULT).size(), 22u);
}

TEST(PlayerUtilsPositionsTest, Sides) {
    // BOTH splits into its two feet and DEFAULT into nothing, while a number outside the enum,
    // here 7, comes back unchanged as the single part.
    const std::vector<std::pair<std::int32_t, Ints>> deconstructed = {
        {V(Side::DEFAULT), {}},
        {V(Side::LEFT), {V(Side::LEFT)}},
        {V(Side::RIGHT), {V(Side::RIGHT)}},
        {V(Side::BOTH), {V(Side::LEFT), V(Side::RIGHT)}},
        {7, {7}},
    };
    for (const auto& [side, parts] : deconstructed) {
        SCOPED_TRACE(testing::Message() << "side " << side);
        EXPECT_EQ(Values(PlayerUtils::Deconstruct(As<Side>(side))), parts);
    }

    // A local struct called Sided would hide the alias that the rows below use for their expected
    // values.
    struct Sided2 {
        Position position;
        Side side;
        Ints sided;
    };
    // The side DEFAULT names no foot, so FULL_BACK, which needs one, yields nothing. CENTER_BACK
    // keeps its single sided position because the side does not matter to it.
    const std::vector<Sided2> sidedRows = {
        {Position::FULL_BACK, Side::BOTH, {V(Sided::LEFT_FULL_BACK), V(Sided::RIGHT_FULL_BACK)}},
        {Position::FULL_BACK, Side::RIGHT, {V(Sided::RIGHT_FULL_BACK)}},
        {Position::FULL_BACK, Side::LEFT, {V(Sided::LEFT_FULL_BACK)}},
        {Position::FULL_BACK, Side::DEFAULT, {}},
        {Position::CENTER_BACK, Side::DEFAULT, {V(Sided::CENTER_BACK)}},
    };
    for (const auto& row : sidedRows) {
        SCOPED_TRACE(testing::Message() << "position " << V(row.position) << ", side " << V(row.side));
        EXPECT_EQ(Values(PlayerUtils::ToSidedPlayingPositions(row.position, row.side)), row.sided);
    }

    // Rows: this foot DEFAULT, LEFT, RIGHT, BOTH; columns: the other foot in the same order.
    const bool has[4][4] = {
        {true, false, false, true},
        {false, true, false, true},
        {false, false, true, true},
        {true, true, true, true},
    };
    // The numbers 0 to 3 are cast to sides, so the matrix relies on that numeric order. A pair
    // matches when both are equal or either one is BOTH: LEFT has BOTH is true, DEFAULT has LEFT
    // is false. The table is symmetric.
    for (std::int32_t a = 0; a < 4; ++a) {
        for (std::int32_t b = 0; b < 4; ++b) {
            EXPECT_EQ(PlayerUtils::HasFoot(As<Side>(a), As<Side>(b)), has[a][b]) << a << " has " << b;
        }
    }
}

// Pins the differing results of the two DEFAULT values, since code that treats them alike would
// either lose the slot NONE or invent one.
TEST(PlayerUtilsPositionsTest, DefaultsKeptAsTheyAre) {
    // The sided DEFAULT stands for "not placed", the playing DEFAULT for "no position".
    EXPECT_EQ(Values(PlayerUtils::ToFormationSlots(Sided::DEFAULT)), (Ints{V(Slot::NONE)}));
    EXPECT_TRUE(PlayerUtils::ToFormationSlots(Position::DEFAULT).empty());
    // With no side given, a foot-dependent position returns its left slot and then its right one.
    EXPECT_EQ(Values(PlayerUtils::ToFormationSlots(Position::SIDE_MIDFIELDER)), (Ints{109, 113}));
    // An explicit DEFAULT side is not the same as leaving the side out: here it selects no foot
    // and so no slot, while the goalkeeper on the next line is unaffected.
    EXPECT_TRUE(PlayerUtils::ToFormationSlots(Position::WING_BACK, Side::DEFAULT).empty());
    EXPECT_EQ(Values(PlayerUtils::ToFormationSlots(Position::GOALKEEPER, Side::DEFAULT)), (Ints{124}));
}

// Checks the line-up of each formation against a literal list, then the rules that hold for all of
// them: eleven distinct slots with the goalkeeper last.
TEST(PlayerUtilsPositionsTest, Formations) {
    const std::vector<Ints> expected = {
        {102, 104, 109, 110, 111, 112, 113, 119, 120, 121, 124},  // 352
        {102, 104, 107, 110, 112, 115, 117, 119, 121, 122, 124},  // 41212
        {102, 103, 104, 110, 111, 112, 117, 119, 121, 122, 124},  // 433
        {102, 104, 109, 110, 112, 113, 117, 119, 121, 122, 124},  // 442
        {102, 104, 110, 111, 112, 117, 119, 120, 121, 122, 124},  // 532
        {103, 109, 110, 111, 112, 113, 117, 119, 121, 122, 124},  // 451
        {103, 106, 107, 108, 114, 116, 117, 119, 121, 122, 124},  // 4231
        {103, 107, 109, 110, 112, 113, 117, 119, 121, 122, 124},  // 4411
        {102, 104, 110, 111, 112, 118, 123, 119, 120, 121, 124},  // 3232
        {102, 103, 104, 109, 110, 112, 113, 119, 120, 121, 124},  // 343
        {102, 104, 107, 110, 112, 118, 123, 119, 120, 121, 124},  // 32212
        {102, 104, 107, 109, 110, 112, 113, 119, 120, 121, 124},  // 3412
        {102, 104, 109, 110, 112, 113, 115, 119, 120, 121, 124},  // 3142
        {103, 106, 108, 110, 112, 115, 117, 119, 121, 122, 124},  // 41221
        {103, 106, 108, 110, 111, 112, 117, 119, 121, 122, 124},  // 4321
        {103, 109, 110, 112, 113, 117, 119, 120, 121, 122, 124},  // 541
        {103, 106, 108, 111, 114, 116, 117, 119, 121, 122, 124},  // 42121
    };
    // The loop indexes the expected lists by the formation's numeric value, so they must stand in
    // enum order. This stops the test if a formation was added without a list.
    ASSERT_EQ(expected.size(), Enum::Services::Team::TeamFormationExtensions::Values.size());
    for (Formation formation : Enum::Services::Team::TeamFormationExtensions::Values) {
        SCOPED_TRACE(testing::Message() << "formation " << V(formation));
        const Ints slots = Values(PlayerUtils::GetFormationSlots(formation));
        EXPECT_EQ(slots, expected[static_cast<std::size_t>(V(formation))]);
        // Ends the test on a wrong length, because back() on an empty list would be undefined and
        // the position checks below count on exactly eleven entries.
        ASSERT_EQ(slots.size(), 11u);
        // A set drops duplicates, so a size of eleven proves that no slot is used twice.
        EXPECT_EQ(std::set<std::int32_t>(slots.begin(), slots.end()).size(), 11u);
        EXPECT_EQ(slots.back(), 124);
        // InFormation also accepts numbers that are no slot, so this line rules out just NONE and
        // BENCH; the literal lists pin the exact slots.
        for (std::int32_t slot : slots) EXPECT_TRUE(PlayerUtils::InFormation(As<Slot>(slot)));

        const bool wingBacks = formation == Formation::FORMATION_3232 || formation == Formation::FORMATION_32212;
        // Gives the index of a slot in the list. For an absent slot find returns the end, which is
        // index 11, so "less than 11" below means present.
        const auto at = [&](std::int32_t slot) { return std::find(slots.begin(), slots.end(), slot) - slots.begin(); };
        EXPECT_EQ(at(118) < 11, wingBacks);
        EXPECT_EQ(at(123) < 11, wingBacks);
        if (wingBacks) {
            // The wing backs are listed ahead of the centre backs: in 3232 the slots 118, 123 and
            // 119 stand at indexes 5, 6 and 7. Sorting the list by number would put 123 behind 119
            // and break this.
            EXPECT_LT(at(118), at(119));
            EXPECT_LT(at(123), at(119));
        }
    }
    // 17 is one past the last formation and -1 lies before the first; both give an empty list
    // rather than an error.
    EXPECT_TRUE(PlayerUtils::GetFormationSlots(As<Formation>(17)).empty());
    EXPECT_TRUE(PlayerUtils::GetFormationSlots(As<Formation>(-1)).empty());

    // Each call hands out its own list.
    auto first = PlayerUtils::GetFormationSlots(Formation::FORMATION_442);
    // Clearing the returned list must not reach the table behind it, so the next call still has to
    // deliver eleven slots.
    first.clear();
    EXPECT_EQ(PlayerUtils::GetFormationSlots(Formation::FORMATION_442).size(), 11u);
}

// The bench counts towards the fifteen but not the eleven, a slot on the pitch counts towards
// both, and NONE towards neither.
TEST(PlayerUtilsPositionsTest, StartElevenAndFifteen) {
    struct Row {
        Slot slot;
        bool start11;
        bool start15;
    };
    const std::vector<Row> rows = {
        {Slot::BENCH, false, true},
        {Slot::CENTER_BACK_LEFT, true, true},
        {Slot::GOALKEEPER, true, true},
        {Slot::NONE, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "slot " << V(row.slot));
        auto player = std::make_shared<Message::Services::Player::PlayerResponse>();
        // The slot is the one field set on a fresh player, so both answers have to come from it
        // alone.
        player->FormationSlot = row.slot;
        EXPECT_EQ(PlayerUtils::IsInStart11(*player), row.start11);
        EXPECT_EQ(PlayerUtils::IsInStart15(*player), row.start15);
    }
}

// Pins the order of preference: the exact sided position of the slot, then the first entry with
// the same role, then the first entry at all. A slot without a position, or an empty or absent
// array, gives DEFAULT.
TEST(PlayerUtilsPositionsTest, MatchingSidedPositionInSlot) {
    // Wraps a list in the shared pointer that the function takes, so an empty array stays distinct
    // from the null pointer of the "absent" row.
    const auto array = [](std::vector<Sided> positions) {
        return std::make_shared<std::vector<Sided>>(std::move(positions));
    };
    struct Row {
        const char* name;
        Slot slot;
        common::reflection::Array<Sided> positions;
        Sided expected;
    };
    // For CENTER_BACK_LEFT, RIGHT_FULL_BACK and LEFT_WING_BACK share the defender role, yet the
    // later CENTER_BACK wins as the exact match. For LEFT_MIDFIELDER, DEFENDING_MIDFIELDER beats
    // LEFT_ATTACKING_MIDFIELDER by standing earlier; the shared left side gives no advantage.
    const std::vector<Row> rows = {
        {"same role", Slot::CENTER_BACK_LEFT, array({Sided::DEFENDING_MIDFIELDER, Sided::RIGHT_FULL_BACK}),
         Sided::RIGHT_FULL_BACK},
        {"no role match gives the first", Slot::CENTER_BACK_LEFT,
         array({Sided::CENTER_FORWARD, Sided::DEFENDING_MIDFIELDER}), Sided::CENTER_FORWARD},
        {"exact match over an earlier role match", Slot::CENTER_BACK_LEFT,
         array({Sided::RIGHT_FULL_BACK, Sided::LEFT_WING_BACK, Sided::CENTER_BACK}), Sided::CENTER_BACK},
        {"first of the role in array order", Slot::LEFT_MIDFIELDER,
         array({Sided::GOALKEEPER, Sided::DEFENDING_MIDFIELDER, Sided::LEFT_ATTACKING_MIDFIELDER}),
         Sided::DEFENDING_MIDFIELDER},
        {"one element", Slot::GOALKEEPER, array({Sided::CENTER_FORWARD}), Sided::CENTER_FORWARD},
        {"bench has no position", Slot::BENCH, array({Sided::CENTER_FORWARD, Sided::DEFAULT}), Sided::DEFAULT},
        {"empty", Slot::CENTER_BACK_LEFT, array({}), Sided::DEFAULT},
        {"absent", Slot::CENTER_BACK_LEFT, nullptr, Sided::DEFAULT},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(V(PlayerUtils::MatchingSidedPlayingPositionInFormationSlot(row.slot, row.positions)),
                  V(row.expected));
    }
}

}  // namespace
}  // namespace network::rules
