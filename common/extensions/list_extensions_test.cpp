/*
 * Checks InsertSorted on integers at the front, middle and end of a list, and on items whose
 * ordering ignores one field.
 */
#include "common/extensions/list_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace common::extensions {
namespace {

TEST(InsertSorted, KeepsTheListSorted) {
    struct Case {
        std::vector<int> list;
        int value;
        std::vector<int> expected;
    };
    for (const Case& c : {
             Case{{}, 4, {4}},
             Case{{1, 5, 9}, 5, {1, 5, 5, 9}},
             Case{{1, 5, 9}, 0, {0, 1, 5, 9}},
             Case{{1, 5, 9}, 10, {1, 5, 9, 10}},
             Case{{1, 5, 9}, 6, {1, 5, 6, 9}},
             Case{{2, 2, 2}, 2, {2, 2, 2, 2}},
         }) {
        // Elements of the case table are const, so the insertion works on a copy.
        std::vector<int> list = c.list;
        InsertSorted(list, c.value);
        EXPECT_EQ(list, c.expected);
    }
}

TEST(InsertSorted, EqualElementGoesNextToItsEquals) {
    // Equal by ordering, distinguishable by tag.
    struct Item {
        int key;
        char tag;
        bool operator<(const Item& o) const { return key < o.key; }
    };
    std::vector<Item> list{{1, 'a'}, {5, 'b'}, {9, 'c'}};
    InsertSorted(list, Item{5, 'n'});
    ASSERT_EQ(list.size(), 4u);
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    // Either order of the two fives is accepted. std::lower_bound finds the first element not less
    // than key 5, which is index 1, so 'n' lands before 'b'.
    EXPECT_TRUE((list[1].tag == 'n' && list[2].tag == 'b') || (list[1].tag == 'b' && list[2].tag == 'n'));
}

}  // namespace
}  // namespace common::extensions
