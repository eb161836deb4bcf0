// The varied answers' list emptying, which must keep the envelope readable:
// its own list of items stays, strings keep their brackets.

#include "testing/local_service/varied_answers.h"

#include <gtest/gtest.h>

#include <string>

namespace test_kit::local_service {
namespace {

TEST(EmptyListsTest, EmptiesTheListsInsideTheItemsAndKeepsEverythingElse) {
    struct Row {
        const char* name;
        std::string body;
        std::string expected;
    };
    const Row rows[] = {
        {"an item's lists", R"({"c":[{"a":[1,2],"b":{"d":[{"e":[3]}]}}],"v":"1"})", R"({"c":[{"a":[],"b":{"d":[]}}],"v":"1"})"},
        {"the envelope's list alone", R"({"c":[],"v":"1"})", R"({"c":[],"v":"1"})"},
        {"brackets and quotes in strings", R"({"c":[{"n":"[x] \"]\"","l":["]",{"k":"["}]}]})",
         R"({"c":[{"n":"[x] \"]\"","l":[]}]})"},
        {"several items", R"({"c":[{"l":[1]},{"l":[[2],[3]]}]})", R"({"c":[{"l":[]},{"l":[]}]})"},
        {"no JSON", "plain [1]", "plain [1]"},
        {"no body", "", ""},
    };
    for (const Row& row : rows) EXPECT_EQ(EmptyLists(row.body), row.expected) << row.name;
}

}  // namespace
}  // namespace test_kit::local_service
