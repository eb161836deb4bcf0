/*
 * Checks the aliases from three sides: how values compare, how names and numbers convert into each
 * other, and which enumeration each checked alias wraps. The type checks are static_asserts, so a
 * wrong alias stops the build before a test runs.
 */
#include "game/framework/utilities/enums/enum_display_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace game::framework::utilities::enums {
namespace {

// A value built from a member and one built from that member's name must be equal, so code and
// stored data can meet in one table.
TEST(EnumDisplayClassesTest, ValuesOfOneClassAreEqualWhenTheirNamesAre) {
    EXPECT_EQ(EnumFacilityType(Enum::Services::Club::FacilityType::ACADEMY), EnumFacilityType{std::string("ACADEMY")});
    EXPECT_NE(EnumFacilityType(Enum::Services::Club::FacilityType::ACADEMY),
              EnumFacilityType(Enum::Services::Club::FacilityType::ARENA));
    // A name that is no member is kept and compared as it is.
    EXPECT_EQ(EnumJerseyPattern{std::string("NO_SUCH")}, EnumJerseyPattern{std::string("NO_SUCH")});
    // Names compare with case, even when neither is a member.
    EXPECT_NE(EnumJerseyPattern{std::string("NO_SUCH")}, EnumJerseyPattern{std::string("no_such")});
}

// Pins literal numbers, so inserting or reordering members of these enumerations fails here even
// though the names still resolve.
TEST(EnumDisplayClassesTest, TheEnumerationsBuiltHereKeepTheirMembersByName) {
    using screens::club_views::InventoryCardType;
    using shell::references::TemplateType;
    using shell::references::TutorialHeaderImageType;
    // Each by its name, back to its number.
    EXPECT_EQ(static_cast<int>(EnumInventoryCard{std::string("FEATURE")}.Value()), 13);
    EXPECT_EQ(static_cast<int>(EnumTemplateType{std::string("SMALL_DETAILED")}.Value()), 2);
    EXPECT_EQ(static_cast<int>(EnumTemplateType{std::string("LARGE")}.Value()), 7);
    EXPECT_EQ(static_cast<int>(EnumTutorialImage{std::string("LEAGUE")}.Value()), 4);
    EXPECT_EQ(EnumInventoryCard(InventoryCardType::SPECIALABILITYASSIGN).Name(), "SPECIALABILITYASSIGN");
    // A default-constructed form already has a member's name, not an empty one.
    EXPECT_EQ(EnumTemplateType().Name(), "BIG");
    EXPECT_EQ(EnumTutorialImage(TutorialHeaderImageType::INVENTORY).Name(), "INVENTORY");
    EXPECT_EQ(EnumReactionType(KLDMatchProtocol::SimulatorShared::ReactionType::VENDUTO).Name(), "VENDUTO");
}

// Three of the four aliases checked here have names that differ from their enumeration's, where a
// mix-up is easiest to miss.
TEST(EnumDisplayClassesTest, EachClassIsTheFormOfItsOwnEnumeration) {
    static_assert(std::is_same_v<EnumSceneType::Enum, core::scene_type::SceneType>);
    static_assert(std::is_same_v<EnumTrainingTarget::Enum, Enum::Services::InventoryItem::TrainingCardTargetType>);
    static_assert(std::is_same_v<EnumPressureTactic::Enum, Enum::Services::Team::StrategyPressure>);
    static_assert(std::is_same_v<EnumTeamFormationSlot::Enum, Enum::Services::Player::FormationSlot>);
    EXPECT_EQ(EnumSceneType().Value(), core::scene_type::SceneType::TEMPLATE);
}

}  // namespace
}  // namespace game::framework::utilities::enums
