/*
 * Checks that ranges come out ordered from lists, configuration objects and messages, and that
 * their text matches. The tables include reversed, equal, absent and extreme ends. The last test
 * covers the exception: a copy keeps its ends even when they are out of order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client_data/values/vkd_range.h"
#include "network/config/values/curves.h"
#include "network/core/messages/shared.h"

namespace client_data::values {
namespace {

// A is separate from R so that the same helper takes unsigned ends for the unsigned types and
// signed ends for RangeInt.
template <class R, class A>
std::shared_ptr<R> Range(A min, A max) {
    auto range = std::make_shared<R>();
    range->Min = min;
    range->Max = max;
    return range;
}

TEST(VKDRangeTest, FromListsTextAndZeroRange) {
    // One value or several equal ones print as a single number. The "-3--1" row shows that a
    // negative upper end keeps its sign after the dash.
    const struct {
        std::vector<std::int64_t> values;
        std::int64_t min, max;
        const char* text;
    } cases[] = {
        {{7, 3, 5}, 3, 7, "3-7"},
        {{}, 0, 0, "0"},
        {{4, 4}, 4, 4, "4"},
        {{5}, 5, 5, "5"},
        {{-1, -3}, -3, -1, "-3--1"},
        {{INT64_MIN, INT64_MAX}, INT64_MIN, INT64_MAX, "-9223372036854775808-9223372036854775807"},
    };
    for (const auto& c : cases) {
        const VKDRange range(c.values);
        EXPECT_EQ(range.Min, c.min) << c.text;
        EXPECT_EQ(range.Max, c.max) << c.text;
        EXPECT_EQ(range.ToString(), c.text);
        EXPECT_EQ(range.IsZeroRange(), c.min == c.max) << c.text;
    }
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ((VKDRange{7, 3, 5}), VKDRange(std::vector<std::int64_t>{3, 7}));
    EXPECT_EQ(VKDRange().ToString(), "0");
}

TEST(VKDRangeTest, FromEverySource) {
    using MinMax = Config::ConfigMinMaxUInt;
    using UInt = Message::Shared::RangeUInt;
    using Int = Message::Shared::RangeInt;
    // The full-width rows would show a narrowing on the way: UINT32_MAX forced through a signed
    // 32-bit integer would come out as -1 and sort below 0.
    const struct {
        const char* source;
        VKDRange range;
        std::int64_t min, max;
    } cases[] = {
        {"config", VKDRange(Range<MinMax>(2u, 9u)), 2, 9},
        {"config reversed", VKDRange(Range<MinMax>(9u, 2u)), 2, 9},
        {"config full width", VKDRange(Range<MinMax>(0u, UINT32_MAX)), 0, UINT32_MAX},
        {"config absent", VKDRange(std::shared_ptr<MinMax>()), 0, 0},
        {"unsigned", VKDRange(Range<UInt>(8u, 1u)), 1, 8},
        {"unsigned absent", VKDRange(std::shared_ptr<UInt>()), 0, 0},
        {"signed", VKDRange(Range<Int>(-2, -7)), -7, -2},
        {"signed full width", VKDRange(Range<Int>(INT32_MIN, INT32_MAX)), INT32_MIN, INT32_MAX},
        {"signed absent", VKDRange(std::shared_ptr<Int>()), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.range.Min, c.min) << c.source;
        EXPECT_EQ(c.range.Max, c.max) << c.source;
    }
}

TEST(VKDRangeTest, CopiesKeepTheirEnds) {
    VKDRange range{1, 2};
    range.Min = 5;  // set by hand, above Max
    // Copies the members directly, without the sorting of the list form, so Min 5 and Max 2
    // survive and print as "5-2".
    const VKDRange copy(range);
    EXPECT_EQ(copy.Min, 5);
    EXPECT_EQ(copy.Max, 2);
    EXPECT_EQ(copy.ToString(), "5-2");
    // Passing the same two ends as a list sorts them again.
    EXPECT_EQ((VKDRange{copy.Min, copy.Max}).ToString(), "2-5");
}

}  // namespace
}  // namespace client_data::values
