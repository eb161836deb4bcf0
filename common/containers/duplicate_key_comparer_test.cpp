#include "common/containers/duplicate_key_comparer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace common::containers {
namespace {

TEST(DuplicateKeyComparerTest, NeverReportsEqualKeys) {
    DuplicateKeyComparer<double> cmp;
    EXPECT_EQ(cmp(2.0, 2.0), 1);
    EXPECT_EQ(cmp(1.0, 2.0), -1);
    EXPECT_EQ(cmp(3.0, 2.0), 1);
}

TEST(DuplicateKeyComparerTest, SortedListKeepsEqualKeysAndFindsNone) {
    // A sorted list that places a new key by binary search with the
    // comparison and looks keys up by a result of 0.
    DuplicateKeyComparer<double> cmp;
    std::vector<std::pair<double, char>> sorted;
    auto insert = [&](double key, char value) {
        auto it = std::partition_point(sorted.begin(), sorted.end(),
                                       [&](const auto& e) { return cmp(e.first, key) < 0; });
        if (it != sorted.end() && cmp(it->first, key) == 0) return false;  // duplicate refused
        sorted.insert(it, {key, value});
        return true;
    };
    auto find = [&](double key) {
        return std::any_of(sorted.begin(), sorted.end(), [&](const auto& e) { return cmp(e.first, key) == 0; });
    };
    EXPECT_TRUE(insert(2.0, 'a'));
    EXPECT_TRUE(insert(1.0, 'b'));
    EXPECT_TRUE(insert(2.0, 'c'));
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0].second, 'b');
    EXPECT_FALSE(find(2.0));
}

}  // namespace
}  // namespace common::containers
