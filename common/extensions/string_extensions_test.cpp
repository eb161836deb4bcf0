#include "common/extensions/string_extensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/extensions/enumerable_extensions.h"

namespace common::extensions {
namespace {

TEST(StringExtensions, Trimmers) {
    enum Fn { Char, Single, Double, Quotes };
    struct Case {
        Fn fn;
        std::string s;
        bool repeated;
        std::string expected;
        char16_t c = u'\'';
    };
    const Case cases[] = {
        // Three pairs of apostrophes: one pair per pass.
        {Quotes, "'''x'''", true, "x"},
        {Quotes, "'''x'''", false, "''x''"},
        // Quotation marks inside apostrophes: one pass takes both.
        {Quotes, "'\"x\"'", false, "x"},
        {Quotes, "'\"x\"'", true, "x"},
        // Apostrophes inside quotation marks: the second pass takes the apostrophes.
        {Quotes, "\"'x'\"", false, "'x'"},
        {Quotes, "\"'x'\"", true, "x"},
        {Quotes, "", true, ""},
        {Quotes, "'x\"", true, "'x\""},
        {Char, "'", true, "'"},
        {Char, "''", false, ""},
        {Char, "'''", true, "'"},
        {Char, "''''x''''", false, "'''x'''"},
        {Char, "''''x''''", true, "x"},
        {Char, "'x", true, "'x"},
        {Char, "*a*", true, "a", u'*'},
        {Char, "\xC3\xA9x\xC3\xA9", true, "x", u'\u00E9'},  // é, two bytes each
        {Char, "\xC3\xA9", true, "\xC3\xA9", u'\u00E9'},      // one character only
        {Char, "''", true, "''", u'\xD800'},                  // a surrogate never matches
        {Single, "''x''", true, "'x'"},
        {Single, "\"x\"", true, "\"x\""},
        {Double, "\"\"x\"\"", true, "\"x\""},
        {Double, "'x'", true, "'x'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fn << " [" << c.s << "] " << c.repeated);
        switch (c.fn) {
            case Char: EXPECT_EQ(TrimEnclosingChar(c.s, c.c, c.repeated), c.expected); break;
            case Single: EXPECT_EQ(TrimEnclosingQuotesSingle(c.s, c.repeated), c.expected); break;
            case Double: EXPECT_EQ(TrimEnclosingQuotesDouble(c.s, c.repeated), c.expected); break;
            case Quotes: EXPECT_EQ(TrimEnclosingQuotes(c.s, c.repeated), c.expected); break;
        }
    }
}

TEST(StringExtensions, MultipleRunsPassesUntilTheLengthStaysAndPassesTheFlag) {
    std::vector<bool> flags;
    std::vector<std::function<std::string(std::string_view, bool)>> funcs{
        [&](std::string_view s, bool repeated) {
            flags.push_back(repeated);
            return TrimEnclosingChar(s, u'(', false);
        },
    };
    EXPECT_EQ(TrimEnclosingFuncMultiple("((x((", funcs, true), "x");
    EXPECT_EQ(flags, (std::vector<bool>{true, true, true}));  // two drops, then one pass without change
    flags.clear();
    EXPECT_EQ(TrimEnclosingFuncMultiple("((x((", funcs, false), "(x(");
    EXPECT_EQ(flags, std::vector<bool>{false});
    EXPECT_EQ(TRIM_QUOTES_FUNCS[0], &TrimEnclosingQuotesSingle);
    EXPECT_EQ(TRIM_QUOTES_FUNCS[1], &TrimEnclosingQuotesDouble);
}

TEST(EnumerableExtensions, SwapElements) {
    std::vector<std::string> list{"a", "b", "c"};
    SwapElements(list, 0, 2);
    EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
    SwapElements(list, 1, 1);
    EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
    for (auto [first, second] : {std::pair{0, 3}, std::pair{-1, 0}, std::pair{3, 0}}) {
        EXPECT_THROW(SwapElements(list, first, second), platform::errors::ArgumentOutOfRangeError);
        EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
    }
}

}  // namespace
}  // namespace common::extensions
