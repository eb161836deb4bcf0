// The jersey record from a stored jersey, from none, and from its four values.

#include <gtest/gtest.h>

#include <memory>

#include "client_data/team/containers/team_jersey_data_container.h"
#include "network/messages/team/team.h"

namespace client_data::team::containers::test {
namespace {

using Pattern = TeamJerseyDataContainer::JerseyPatternType;

// The three colours differ from each other, so two colours exchanged on the way would fail the
// equality as surely as one left out.
TEST(TeamJerseyDataContainerTest, CopiesAStoredJerseyAndMakesTheEmptyOneWithoutIt) {
    auto stored = std::make_shared<::Message::Services::Team::JerseyData>();
    stored->Pattern = Pattern::PATTERN_3;
    stored->PrimaryColor = "FF0000";
    stored->SecondaryColor = "00FF00";
    stored->TertiaryColor = "0000FF";
    const TeamJerseyDataContainer copied(stored);
    EXPECT_EQ(copied, TeamJerseyDataContainer(Pattern::PATTERN_3, "FF0000", "00FF00", "0000FF"));
    // The optional compares directly with the text; an unset colour would be unequal to it.
    EXPECT_EQ(copied.TertiaryColor, "0000FF");

    const TeamJerseyDataContainer none(std::shared_ptr<const ::Message::Services::Team::JerseyData>{});
    // Equality covers the pattern and the colours; the lines below spell the defaults out, so a
    // changed default cannot pass by changing on both sides.
    EXPECT_EQ(none, TeamJerseyDataContainer());
    EXPECT_EQ(none.JerseyPattern, Pattern::DEFAULT);
    EXPECT_FALSE(none.PrimaryColor.has_value());
    EXPECT_FALSE(none.SecondaryColor.has_value());
    EXPECT_FALSE(none.TertiaryColor.has_value());
}

}  // namespace
}  // namespace client_data::team::containers::test
