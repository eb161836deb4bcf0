#include "network/routing/frame/path_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace network::routing {
namespace {

TEST(PercentEncode, KeepsOnlyTheUnreservedCharacters) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"abc-XYZ_09.~", "abc-XYZ_09.~"},
        {"a/b", "a%2Fb"},
        {"a?b", "a%3Fb"},
        {"a,b", "a%2Cb"},
        {"a&b=c", "a%26b%3Dc"},
        {"100%", "100%25"},
        {"a b", "a%20b"},
        {"a+b", "a%2Bb"},
        {"\xC3\xA9", "%C3%A9"},  // é as UTF-8
        {"", ""},
        {".", "."},
        {"1.2.0", "1.2.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(PercentEncode(c.in), c.out) << c.in;
}

TEST(EncodePathElement, DotSegmentsCannotLeaveTheirPlace) {
    EXPECT_EQ(EncodePathElement("."), "%2E");
    EXPECT_EQ(EncodePathElement(".."), "%2E%2E");
    EXPECT_EQ(EncodePathElement("..."), "...");
    EXPECT_EQ(EncodePathElement("1.2.0"), "1.2.0");
    EXPECT_EQ(EncodePathElement("a/.."), "a%2F..");
}

TEST(OptionsText, WritesOnlyOptionsWithAValue) {
    EXPECT_EQ(OptionsText().Flag("a", false).Integer("b", 0).Text("c", std::nullopt).Take(), "");
    EXPECT_EQ(OptionsText().Flag("incoming", false).Flag("outgoing", true).Take(), "?outgoing=true");
    EXPECT_EQ(OptionsText().Flag("incoming", true).Flag("outgoing", true).Take(),
              "?incoming=true&outgoing=true");
    EXPECT_EQ(OptionsText().Integer("n", -12).Take(), "?n=-12");
    EXPECT_EQ(OptionsText().Integer("n", std::numeric_limits<std::int32_t>::min()).Take(), "?n=-2147483648");
    EXPECT_EQ(OptionsText().Text("q", std::string()).Take(), "?q=");
    EXPECT_EQ(OptionsText().Text("q", "a b&c=d").Integer("n", 7).Take(), "?q=a%20b%26c%3Dd&n=7");
}

}  // namespace
}  // namespace network::routing
