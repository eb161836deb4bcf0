/*
 * Checks that SingleOrAll hands back the caller's own array when it holds exactly one value, and
 * otherwise the given array or a new one with every member.
 */
#include "network/core/enums/enum_extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "network/core/enums/player.h"

namespace {

using network::core::enums::EnumExtensions;
using Side = Enum::Services::Player::SidePreference;
using Sides = std::shared_ptr<std::vector<Side>>;

Sides Make(std::vector<Side> v) { return std::make_shared<std::vector<Side>>(std::move(v)); }

TEST(EnumExtensionsTest, SingleValueIsReturnedItself) {
    const Sides one = Make({Side::LEFT});
    // Comparing shared pointers compares addresses, so this demands the same array and not just
    // equal contents.
    EXPECT_EQ(EnumExtensions::SingleOrAll(one), one);
    EXPECT_EQ(EnumExtensions::SingleOrAll(one, Make({Side::RIGHT})), one);
}

TEST(EnumExtensionsTest, AnythingElseGivesAll) {
    // In ascending order of value, since the vectors are compared element by element.
    const std::vector<Side> every = {Side::DEFAULT, Side::LEFT, Side::RIGHT, Side::BOTH};
    const Sides given_all = Make({Side::BOTH});
    // Null, empty and two values: the ways of not holding exactly one.
    for (const Sides& arr : {Sides{}, Make({}), Make({Side::LEFT, Side::RIGHT})}) {
        EXPECT_EQ(EnumExtensions::SingleOrAll(arr, given_all), given_all);
        const Sides all = EnumExtensions::SingleOrAll(arr);
        ASSERT_NE(all, nullptr);
        EXPECT_NE(all, arr);
        EXPECT_EQ(*all, every);
    }
    // A new array every time: callers may change theirs.
    EXPECT_NE(EnumExtensions::SingleOrAll(Sides{}), EnumExtensions::SingleOrAll(Sides{}));
}

}  // namespace
