#include "common/json/beautifier.h"

#include <gtest/gtest.h>

namespace common::json {
namespace {

TEST(BeautifierTest, ExampleAndItsInverse) {
    const std::string compact = R"({"a":1,"b":[1,2]})";
    const std::string pretty = "{\n    \"a\" : 1,\n    \"b\" : [\n        1,\n        2\n    ]\n}";
    EXPECT_EQ(Beautifier::Beautify(compact), pretty);
    EXPECT_EQ(Beautifier::Simplify(pretty), compact);
    EXPECT_EQ(Beautifier::Simplify(compact), compact);

    std::string out = ">";
    Beautifier::Beautify(compact, out);
    EXPECT_EQ(out, ">" + pretty);
    out = ">";
    Beautifier::Simplify(pretty, out);
    EXPECT_EQ(out, ">" + compact);
}

TEST(BeautifierTest, Layouts) {
    struct Case {
        std::string in;
        std::string beautified;
        std::string simplified;
    };
    const Case cases[] = {
        {"{}", "{\n    \n}", "{}"},
        // White space outside texts goes, inside texts it stays.
        {"{ \"a b\"\t:\r\n \"c,\\t d\" }", "{\n    \"a b\" : \"c,\\t d\"\n}", "{\"a b\":\"c,\\t d\"}"},
        // An escaped quote does not end a text; an escaped backslash before a quote does.
        {R"({"q":"x\", y","p":"C:\\","r":"a, b"})",
         "{\n    \"q\" : \"x\\\", y\",\n    \"p\" : \"C:\\\\\",\n    \"r\" : \"a, b\"\n}",
         R"({"q":"x\", y","p":"C:\\","r":"a, b"})"},
        // More closing than opening brackets: the indentation stays empty.
        {"]]{", "\n]\n]{\n    ", "]]{"},
        // Unicode white space (no-break space, ideographic space) counts too.
        {"{\xc2\xa0\"a\"\xe3\x80\x80:1}", "{\n    \"a\" : 1\n}", "{\"a\":1}"},
        // Two words separated only by white space are joined by Simplify.
        {"[true false]", "[\n    truefalse\n]", "[truefalse]"},
        // Trailing white space is dropped, leading too.
        {"  7  ", "7", "7"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Beautifier::Beautify(c.in), c.beautified) << c.in;
        EXPECT_EQ(Beautifier::Simplify(c.in), c.simplified) << c.in;
    }
}

}  // namespace
}  // namespace common::json
