// The emblem record from a stored emblem, from none, and from its four values.

#include <gtest/gtest.h>

#include <memory>

#include "client_data/team/containers/team_emblem_data_container.h"
#include "network/messages/team/team.h"

namespace client_data::team::containers::test {
namespace {

using Shape = TeamEmblemDataContainer::EmblemShape;
using Symbol = TeamEmblemDataContainer::EmblemSymbol;

// The stored emblem is checked through the defaulted equality, which compares all four fields
// against a record built from the same four values.
TEST(TeamEmblemDataContainerTest, CopiesAStoredEmblemAndMakesTheEmptyOneWithoutIt) {
    auto stored = std::make_shared<::Message::Services::Team::EmblemData>();
    // Shape and symbol are non-zero, so a field that was not copied would keep its zero default
    // and fail the comparison.
    stored->Shape = static_cast<Shape>(3);
    stored->Symbol = static_cast<Symbol>(7);
    stored->MainColor = "FF0000";
    stored->BorderColor = "00FF00";
    EXPECT_EQ(TeamEmblemDataContainer(stored), TeamEmblemDataContainer(static_cast<Shape>(3), static_cast<Symbol>(7),
                                                                       "FF0000", "00FF00"));

    // The braces make this an object; with empty parentheses instead the line would declare a
    // function.
    const TeamEmblemDataContainer none(std::shared_ptr<const ::Message::Services::Team::EmblemData>{});
    EXPECT_EQ(none, TeamEmblemDataContainer());
    // The header value-initialises both enums, so these two checks pin DEFAULT to zero.
    EXPECT_EQ(none.Shape, Shape::DEFAULT);
    EXPECT_EQ(none.Symbol, Symbol::DEFAULT);
    EXPECT_FALSE(none.MainColor.has_value());
    EXPECT_FALSE(none.BorderColor.has_value());
}

}  // namespace
}  // namespace client_data::team::containers::test
