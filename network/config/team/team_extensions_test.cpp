// The tactics table: the enumeration of each tactics type, and the type of
// each enumeration.

#include "network/config/team/team_extensions.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace Config::TeamExtensions {
namespace {

using Enum::Services::Team::TacticsType;

// One expected row. The position of a name in `members` doubles as the value that member must
// have.
struct EnumCase {
    TacticsType type;
    std::string_view name;
    std::vector<std::string_view> members;  // values 0, 1, ... in order
};

TEST(TacticsTableTest, GetEnumTypeGivesEachTypesEnumerationWithItsValuesInOrder) {
    // Values belong to their own enumeration, so a name may recur with another number: MIXED is 0
    // in StrategyPass but 1 in StrategyPassingTempo.
    const std::vector<EnumCase> cases = {
        {TacticsType::TEAM_FORMATION, "TeamFormation",
         {"FORMATION_352", "FORMATION_41212", "FORMATION_433", "FORMATION_442", "FORMATION_532", "FORMATION_451",
          "FORMATION_4231", "FORMATION_4411", "FORMATION_3232", "FORMATION_343", "FORMATION_32212",
          "FORMATION_3412", "FORMATION_3142", "FORMATION_41221", "FORMATION_4321", "FORMATION_541",
          "FORMATION_42121"}},
        {TacticsType::MENTALITY, "StrategyMentality",
         {"VERY_DEFENSIVE", "DEFENSIVE", "BALANCED", "OFFENSIVE", "VERY_OFFENSIVE"}},
        {TacticsType::TACKLE, "StrategyTackle", {"CASUAL", "NORMAL", "COMMITED"}},
        {TacticsType::PASS, "StrategyPass", {"MIXED", "BOTH_SIDES", "RIGHT_SIDE", "LEFT_SIDE", "CENTER"}},
        {TacticsType::PASSING_TEMPO, "StrategyPassingTempo", {"LOW", "MIXED", "HIGH"}},
        {TacticsType::LONG_PASS, "StrategyLongPass", {"SHORT", "MIXED", "LONG"}},
        {TacticsType::LONG_SHOOT, "StrategyLongShoot", {"RARELY", "SOMETIMES", "OFTEN"}},
        {TacticsType::PRESSURE, "StrategyPressure", {"LOW", "SOMETIMES", "OFTEN"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        const auto* desc = GetEnumType(c.type);
        // Fatal on purpose, since the following lines dereference the pointer.
        ASSERT_NE(desc, nullptr);
        EXPECT_EQ(desc->name, c.name);
        // Also fatal, because the loop below indexes both lists by the expected count and would
        // run past a shorter description.
        ASSERT_EQ(desc->members.size(), c.members.size());
        for (std::size_t i = 0; i < c.members.size(); ++i) {
            EXPECT_EQ(desc->members[i].name, c.members[i]);
            // The index is the expected value: FORMATION_433 stands third, so it must have value
            // 2. Inserting a formation in the middle shifts all the later ones and fails here.
            EXPECT_EQ(desc->members[i].value, static_cast<std::int32_t>(i));
        }
    }
}

TEST(TacticsTableTest, GetEnumTypeOutsideTheTableGivesNone) {
    // The table has rows 0 to 7, so 8 is the first value past its end and -1 the nearest one below
    // its start.
    for (const std::int32_t value : {8, -1}) {
        EXPECT_EQ(GetEnumType(static_cast<TacticsType>(value)), nullptr) << value;
    }
}

TEST(TacticsTableTest, EachEnumerationNamesItsTypeAndOthersNone) {
    // The lookup is a constant expression, so a wrong pairing stops the build rather than failing
    // at run time.
    static_assert(TacticsTypeOf<Enum::Services::Team::TeamFormation> == TacticsType::TEAM_FORMATION);
    static_assert(TacticsTypeOf<Enum::Services::Team::StrategyTackle> == TacticsType::TACKLE);
    static_assert(TacticsTypeOf<Enum::Services::Team::StrategyLongShoot> == TacticsType::LONG_SHOOT);
    static_assert(TacticsTypeOf<Enum::Services::Team::StrategyPressure> == TacticsType::PRESSURE);
    // TacticsType keys the table but is not the enumeration of any row, so the search leaves the
    // optional empty.
    static_assert(!TacticsTypeOf<TacticsType>.has_value());
    SUCCEED();
}

}  // namespace
}  // namespace Config::TeamExtensions
