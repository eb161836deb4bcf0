#include "platform/regex/regex.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::regex {
namespace {

Regex Compiled(std::string_view pattern) {
    auto r = Regex::Compile(pattern);
    EXPECT_TRUE(r.Ok()) << r.error;
    return *r.value;
}

TEST(RegexTest, SearchFindsAMatchAnywhere) {
    const struct {
        const char* pattern;
        std::string subject;
        bool match;
    } cases[] = {
        {"b", "abc", true},
        {"^b", "abc", false},
        {"[^a-z0-9]", "abc123", false},
        {"[^a-z0-9]", "abc 123", true},
        {"^\\w+$", "\xC3\xA9t\xC3\xA9", true},         // Unicode letters count as word characters
        {"^\\p{L}+$", "\xD0\xBC\xD0\xB8\xD1\x80", true},  // Cyrillic letters
        {"^.$", "\xF0\x9F\x98\x80", true},              // one code point, four bytes
        {"x", "", false},
        {"", "", true},
    };
    for (const auto& c : cases) {
        const auto r = Compiled(c.pattern).Search(c.subject);
        ASSERT_TRUE(r.Ok()) << c.pattern << ": " << r.error;
        EXPECT_EQ(*r.value, c.match) << c.pattern << " over " << c.subject;
    }
}

TEST(RegexTest, RemoveAllDropsEveryMatch) {
    const struct {
        const char* pattern;
        std::string subject;
        std::string result;
    } cases[] = {
        {"[0-9]", "a1b22c333", "abc"},
        {"bad", "a bad, bad word", "a ,  word"},
        {"x*", "axxb", "ab"},  // empty matches remove nothing
        {"\\p{Lu}", "\xC3\x89" "cole", "cole"},
        {"z", "", ""},
        {"[^a-z]", "hello", "hello"},
    };
    for (const auto& c : cases) {
        const auto r = Compiled(c.pattern).RemoveAll(c.subject);
        ASSERT_TRUE(r.Ok()) << c.pattern << ": " << r.error;
        EXPECT_EQ(*r.value, c.result) << c.pattern << " over " << c.subject;
    }
}

TEST(RegexTest, InvalidUtf8InTheSubjectIsTolerated) {
    const std::string subject = "ab\xFF\xC3(cd\x80";
    const auto found = Compiled("cd").Search(subject);
    ASSERT_TRUE(found.Ok()) << found.error;
    EXPECT_TRUE(*found.value);
    const auto removed = Compiled("[a-z]").RemoveAll(subject);
    ASSERT_TRUE(removed.Ok()) << removed.error;
    EXPECT_EQ(*removed.value, "\xFF\xC3(\x80");
    const auto empty = Compiled("q*").RemoveAll(subject);
    ASSERT_TRUE(empty.Ok()) << empty.error;
    EXPECT_EQ(*empty.value, subject);
}

TEST(RegexTest, ACompileFailureCarriesTheEnginesMessage) {
    for (const char* pattern : {"(", "[a-", "a{2,1}", "\\p{NoSuchClass}", "\xFF"}) {
        const auto r = Regex::Compile(pattern);
        EXPECT_FALSE(r.Ok()) << pattern;
        EXPECT_NE(r.error.find("at offset"), std::string::npos) << r.error;
    }
    EXPECT_NE(Regex::Compile("(").error.find("missing closing parenthesis"), std::string::npos);
}

TEST(RegexTest, CatastrophicBacktrackingEndsWithALimitError) {
    const std::string subject = std::string(5000, 'a') + "!";
    const Regex regex = Compiled("^(a|aa)+$");
    const auto found = regex.Search(subject);
    EXPECT_FALSE(found.Ok());
    EXPECT_NE(found.error.find("limit"), std::string::npos) << found.error;
    const auto removed = Compiled("(a|aa)+\\W\\d").RemoveAll(subject);
    EXPECT_FALSE(removed.Ok());
    EXPECT_NE(removed.error.find("limit"), std::string::npos) << removed.error;
}

TEST(RegexTest, LongTextsNeitherOverflowTheStackNorFail) {
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "ab1\xC3\xA9 ";
    const auto removed = Compiled("[0-9]+|\\s").RemoveAll(text);
    ASSERT_TRUE(removed.Ok()) << removed.error;
    EXPECT_EQ(removed.value->size(), 20000u * 4);
    const auto found = Compiled("(?:ab1\\p{L}\\s)+$").Search(text);
    ASSERT_TRUE(found.Ok()) << found.error;
    EXPECT_TRUE(*found.value);
}

}  // namespace
}  // namespace platform::regex
