/*
 * Checks the static lookups of EnumUtilities by comparing what they return with fixed tables and
 * lists: slot to line and sort order, position to its group, system language to translation
 * language, facility to scene. The table tests loop over their rows with non-fatal checks and
 * stream the failing row's number or member name, so one run reports each wrong row instead of
 * stopping at the first. The tests share no state and can run in any order. A change to a mapping
 * has to be made in these tables as well.
 */
#include "game/framework/utilities/enums/enum_utilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "network/core/enums/enum_extensions.h"

namespace game::framework::utilities::enums {
namespace {

using Position = EnumUtilities::SidedPlayingPosition;
using Slot = EnumUtilities::FormationSlot;
using Facility = EnumUtilities::FacilityType;
using Language = EnumUtilities::TranslationLanguage;
using Scene = EnumUtilities::SceneType;
using SystemLanguage = EnumUtilities::SystemLanguage;
using Line = FormationLine;
using network::core::enums::EnumExtensions;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The largest signed 32-bit value, so a slot without an order compares greater than the numbered
// ones and sorts behind them. Two such slots compare as equal, since neither is less than the
// other.
constexpr std::int32_t NO_ORDER = 2147483647;

// The orders do not simply follow the slot numbers: 118 has order 11 and so comes before 114 with
// 12, and 123 has 15 and comes before 117 with 16. Over the table the orders run from 0 to 21 with
// no gap and no repeat, so giving a slot another order means moving its neighbours too.
TEST(EnumUtilitiesTest, FormationSlotsHaveTheirLineAndOrder) {
    const struct {
        // A plain int, so that a row can hold a raw number such as 105 or 125 without naming an
        // enumerator; the loop casts it back.
        int slot;
        Line line;
        std::int32_t order;
    } cases[] = {
        {102, Line::FORWARD, 0},
        {103, Line::FORWARD, 1},
        {104, Line::FORWARD, 2},
        {105, Line::NONE, NO_ORDER},
        {106, Line::ATTACKING_MIDFIELDER, 3},
        {107, Line::ATTACKING_MIDFIELDER, 4},
        {108, Line::ATTACKING_MIDFIELDER, 5},
        {109, Line::MIDFIELDER, 6},
        {110, Line::MIDFIELDER, 7},
        {111, Line::MIDFIELDER, 8},
        {112, Line::MIDFIELDER, 9},
        {113, Line::MIDFIELDER, 10},
        {114, Line::DEFENDING_MIDFIELDER, 12},
        {115, Line::DEFENDING_MIDFIELDER, 13},
        {116, Line::DEFENDING_MIDFIELDER, 14},
        {117, Line::BACK, 16},
        {118, Line::DEFENDING_MIDFIELDER, 11},
        {119, Line::BACK, 17},
        {120, Line::BACK, 18},
        {121, Line::BACK, 19},
        {122, Line::BACK, 20},
        {123, Line::DEFENDING_MIDFIELDER, 15},
        {124, Line::GOALKEEPER, 21},
        {static_cast<int>(Slot::NONE), Line::NONE, NO_ORDER},
        {static_cast<int>(Slot::BENCH), Line::NONE, NO_ORDER},
        {125, Line::NONE, NO_ORDER},
    };
    for (const auto& c : cases) {
        const auto slot = static_cast<Slot>(c.slot);
        // The number is streamed because a failed comparison of two enumerators would not tell
        // which row it came from.
        EXPECT_EQ(EnumUtilities::GetFormationLine(slot), c.line) << c.slot;
        EXPECT_EQ(EnumUtilities::GetFormationSlotOrder(slot), c.order) << c.slot;
    }
    // The lines are the numbers 1 (forwards) to 6 (goalkeeper), 0 for none.
    EXPECT_EQ(static_cast<int>(EnumUtilities::GetFormationLine(Slot::CENTER_FORWARD_LEFT)), 1);
    // The table compares enumerators with enumerators, so renumbering FormationLine would go
    // unnoticed there; these casts pin the numbers themselves.
    EXPECT_EQ(static_cast<int>(EnumUtilities::GetFormationLine(Slot::GOALKEEPER)), 6);
    EXPECT_EQ(static_cast<int>(EnumUtilities::GetFormationLine(Slot::BENCH)), 0);
}

// Uses the order as a sort key, as a caller would. The input starts with the bench slot and the
// goalkeeper, which both have to travel to the end, and the wing backs must land on either side of
// the defending midfielders.
TEST(EnumUtilitiesTest, SortingAFormationBySlotOrderGivesItsDisplayOrder) {
    // Wing backs, defending and central midfielders, full and centre backs,
    // a bench slot among them.
    std::vector<Slot> slots{Slot::BENCH,
                            Slot::GOALKEEPER,
                            Slot::RIGHT_WING_BACK,
                            Slot::CENTER_BACK_CENTER,
                            Slot::DEFENDING_MIDFIELDER_LEFT,
                            Slot::CENTER_FORWARD_RIGHT,
                            Slot::LEFT_WING_BACK,
                            Slot::CENTER_MIDFIELDER_CENTER,
                            Slot::DEFENDING_MIDFIELDER_RIGHT,
                            Slot::CENTER_BACK_LEFT,
                            Slot::CENTER_FORWARD_LEFT,
                            Slot::CENTER_BACK_RIGHT};
    // The comparison has to be a strict less-than: for two slots of equal order, such as BENCH and
    // NONE, it is false both ways, and the stable sort then keeps them in input order.
    std::stable_sort(slots.begin(), slots.end(), [](Slot a, Slot b) {
        return EnumUtilities::GetFormationSlotOrder(a) < EnumUtilities::GetFormationSlotOrder(b);
    });
    EXPECT_THAT(slots, ElementsAre(Slot::CENTER_FORWARD_LEFT, Slot::CENTER_FORWARD_RIGHT,
                                   Slot::CENTER_MIDFIELDER_CENTER, Slot::LEFT_WING_BACK,
                                   Slot::DEFENDING_MIDFIELDER_LEFT, Slot::DEFENDING_MIDFIELDER_RIGHT,
                                   Slot::RIGHT_WING_BACK, Slot::CENTER_BACK_LEFT, Slot::CENTER_BACK_CENTER,
                                   Slot::CENTER_BACK_RIGHT, Slot::GOALKEEPER, Slot::BENCH));
}

// Asking for one position answers its whole group, the position itself included. The groupings to
// know are that a defending midfielder counts as midfield and the wing backs count as defence.
TEST(EnumUtilitiesTest, PositionsComeWithTheirGroup) {
    const std::vector<Position> forwards{Position::CENTER_FORWARD};
    const std::vector<Position> midfield{Position::LEFT_ATTACKING_MIDFIELDER, Position::CENTER_ATTACKING_MIDFIELDER,
                                         Position::RIGHT_ATTACKING_MIDFIELDER, Position::LEFT_MIDFIELDER,
                                         Position::CENTER_MIDFIELDER,         Position::RIGHT_MIDFIELDER,
                                         Position::DEFENDING_MIDFIELDER};
    const std::vector<Position> defence{Position::LEFT_WING_BACK, Position::RIGHT_WING_BACK, Position::LEFT_FULL_BACK,
                                        Position::CENTER_BACK, Position::RIGHT_FULL_BACK};
    const std::vector<Position> goalkeeper{Position::GOALKEEPER};
    const struct {
        Position position;
        // A reference to one of the vectors above, which therefore have to be declared before the
        // table and outlive it.
        const std::vector<Position>& group;
    } cases[] = {
        {Position::CENTER_FORWARD, forwards},
        {Position::CENTER_ATTACKING_MIDFIELDER, midfield},
        {Position::RIGHT_MIDFIELDER, midfield},
        {Position::DEFENDING_MIDFIELDER, midfield},
        {Position::CENTER_BACK, defence},
        {Position::RIGHT_WING_BACK, defence},
        {Position::GOALKEEPER, goalkeeper},
    };
    for (const auto& c : cases) {
        // The match is ordered: the same positions in another sequence fail, so the order inside a
        // group is part of what callers get.
        EXPECT_THAT(EnumUtilities::MatchingPlayerPositionCategory(c.position), ElementsAreArray(c.group))
            << EnumExtensions::MemberName(c.position);
    }
    EXPECT_THAT(EnumUtilities::MatchingPlayerPositionCategory(Position::DEFAULT), IsEmpty());
    // A number that belongs to no group gives an empty list, just as DEFAULT does, and no fallback
    // group.
    EXPECT_THAT(EnumUtilities::MatchingPlayerPositionCategory(static_cast<Position>(99)), IsEmpty());

    // The direct getters must give the same lists, in the same order, as the lookup by position.
    EXPECT_THAT(EnumUtilities::ForwardPositions(), ElementsAreArray(forwards));
    EXPECT_THAT(EnumUtilities::MidfieldPositions(), ElementsAreArray(midfield));
    EXPECT_THAT(EnumUtilities::DefenderPositions(), ElementsAreArray(defence));
    EXPECT_THAT(EnumUtilities::GoalkeeperPositions(), ElementsAreArray(goalkeeper));
}

// Emptying the list a caller received must leave the next call with its full 7 positions.
TEST(EnumUtilitiesTest, EachCallGivesANewList) {
    std::vector<Position> first = EnumUtilities::MidfieldPositions();
    first.clear();
    EXPECT_EQ(EnumUtilities::MidfieldPositions().size(), 7U);
}

// Ten system languages map to the translation language of the same name. DUTCH and UNKNOWN give
// NONE, so a caller has to be ready for a system language without a translation.
TEST(EnumUtilitiesTest, SystemLanguagesMapToTheServersLanguages) {
    const struct {
        SystemLanguage system;
        Language translation;
    } cases[] = {
        {SystemLanguage::DANISH, Language::DANISH},         {SystemLanguage::ENGLISH, Language::ENGLISH},
        {SystemLanguage::FRENCH, Language::FRENCH},         {SystemLanguage::GERMAN, Language::GERMAN},
        {SystemLanguage::ITALIAN, Language::ITALIAN},       {SystemLanguage::NORWEGIAN, Language::NORWEGIAN},
        {SystemLanguage::PORTUGUESE, Language::PORTUGUESE}, {SystemLanguage::SPANISH, Language::SPANISH},
        {SystemLanguage::SWEDISH, Language::SWEDISH},       {SystemLanguage::TURKISH, Language::TURKISH},
        {SystemLanguage::DUTCH, Language::NONE},            {SystemLanguage::UNKNOWN, Language::NONE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EnumUtilities::GetTranslationLanguage(c.system), c.translation)
            << static_cast<int>(c.system);
    }
}

// ARENA and DEFAULT both open the arena scene, so a scene cannot be turned back into one facility.
TEST(EnumUtilitiesTest, FacilitiesOpenTheirScene) {
    const struct {
        Facility facility;
        Scene scene;
    } cases[] = {
        {Facility::TRAINING, Scene::TRAINING_FACILITY}, {Facility::ACADEMY, Scene::ACADEMY_FACILITY},
        {Facility::BOARDROOM, Scene::BOARDROOM_FACILITY}, {Facility::TRANSFER, Scene::TRANSFER_FACILITY},
        {Facility::ARENA, Scene::ARENA},                 {Facility::DEFAULT, Scene::ARENA},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EnumUtilities::GetFacilitySceneType(c.facility), c.scene)
            << EnumExtensions::MemberName(c.facility);
    }
}

}  // namespace
}  // namespace game::framework::utilities::enums
