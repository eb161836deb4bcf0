/*
 * Checks placeholder filling for a single parameter, a list, and the values that reach the
 * single-parameter overload through the templates. The expected strings also pin down what happens
 * to malformed texts and to parameters that look like placeholders.
 */
#include "game/toolkit/basics/string_extensions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace game::toolkit::basics {
namespace {

// In "{[a} then ]}" the lone brace does not close the opening; the first "]}" is at index 10, so
// the whole text is one placeholder and becomes "x".
TEST(StringExtensionsTest, InsertParametersFillsTheFirstClosedPlaceholderOnly) {
    struct Case {
        const char* text;
        const char* parameter;
        const char* filled;
    };
    const Case cases[] = {
        {"Level {[level]}", "3", "Level 3"},
        {"{[a]} and {[b]}", "x", "x and {[b]}"},
        {"no placeholder", "x", "no placeholder"},
        {"", "x", ""},
        {"{[]}", "x", "x"},
        {"unclosed {[name", "x", "unclosed {[name"},
        {"{[a} then ]}", "x", "x"},
        {"brace ]} before {[x]}", "y", "brace ]} before y"},
        // The parameter goes in as it is, never read as a placeholder.
        {"{[a]}{[b]}", "{[c]}", "{[c]}{[b]}"},
        {"to {[name]}!", "", "to !"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringExtensions::InsertParameters(c.text, c.parameter), c.filled) << c.text;
    }
}

// The break at the first opening without a match leaves surplus parameters unused, and surplus
// placeholders are copied with the tail.
TEST(StringExtensionsTest, AListFillsThePlaceholdersInOrderAndNeverItsOwnParameters) {
    using List = std::vector<std::string>;
    EXPECT_EQ(StringExtensions::InsertParameters("Round {[r]} of {[n]}", List{"3", "10"}), "Round 3 of 10");
    EXPECT_EQ(StringExtensions::InsertParameters("{[a]} ends in {[b]}", List{"{[x]}", "2h"}), "{[x]} ends in 2h");
    EXPECT_EQ(StringExtensions::InsertParameters("{[a]}, {[b]}", List{"1"}), "1, {[b]}");
    EXPECT_EQ(StringExtensions::InsertParameters("just {[a]}", List{"1", "2"}), "just 1");
    EXPECT_EQ(StringExtensions::InsertParameters("unclosed {[a", List{"1"}), "unclosed {[a");
}

// The number goes through ToText, an empty optional becomes an empty parameter, and a std::string
// converts to a string_view, which rules out the generic template.
TEST(StringExtensionsTest, ParametersOfOtherKinds) {
    EXPECT_EQ(StringExtensions::InsertParameters("at least {[n]} characters", 8), "at least 8 characters");
    const std::optional<std::string> none;
    const std::optional<std::string> name("Ada");
    EXPECT_EQ(StringExtensions::InsertParameters("name: {[n]}.", none), "name: .");
    EXPECT_EQ(StringExtensions::InsertParameters("name: {[n]}.", name), "name: Ada.");
    EXPECT_EQ(StringExtensions::InsertParameters("{[n]}", std::string("text")), "text");
}

}  // namespace
}  // namespace game::toolkit::basics
