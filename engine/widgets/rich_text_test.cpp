/*
 * Checks the markup parser by turning its runs back into short strings and comparing them with
 * expected lists. Most checks are rows of two tables, valid tags and malformed ones, that go
 * through a single parameterised test. The describing helpers fix the notation the tables are
 * written in, so a change to their format means changing the expected strings as well. Two
 * separate tests cover text with markup switched off and bytes that are not valid UTF-8.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/widgets/rich_text.h"

namespace engine {
namespace {

using Texts = std::vector<std::string>;

std::string Hex(const Color& color) {
    // Room for eight hex digits and the terminating zero, which fits channels from 0 to 1.
    char text[9];
    // Rounds because a byte stored as a float may come back slightly below its whole number, and
    // truncating would then print one less.
    const auto byte = [](float channel) { return unsigned(std::lround(channel * 255)); };
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
    return text;
}

// "text {b,i,nobr,color=RRGGBBAA,size=N%|N}" or "[Sheet/Name tint=RRGGBBAA]".
std::string Describe(const RichTextRun& run) {
    // A sprite's own style is not printed, which is why the sprite inside bold text is expected as
    // plain "[Trophy]".
    if (run.kind == RichTextRun::Kind::SPRITE) {
        std::string text = "[" + (run.spriteSheet.empty() ? "" : run.spriteSheet + "/") + run.spriteName;
        if (run.spriteColor) text += " tint=" + Hex(*run.spriteColor);
        return text + "]";
    }
    // Styles are listed in this fixed order, whatever the nesting of the tags: colour inside bold
    // and bold inside colour read the same.
    Texts styles;
    if (run.style.bold) styles.push_back("b");
    if (run.style.italic) styles.push_back("i");
    if (run.style.noBreak) styles.push_back("nobr");
    if (run.style.color) styles.push_back("color=" + Hex(*run.style.color));
    if (run.style.sizeKind != TextSizeKind::INHERIT) {
        char size[32];
        // %g drops needless decimals, so 140.0 with a percent kind prints as "size=140%".
        std::snprintf(size, sizeof size, "size=%g%s", double(run.style.sizeValue),
                      run.style.sizeKind == TextSizeKind::PERCENT ? "%" : "");
        styles.push_back(size);
    }
    std::string text = run.text;
    if (!styles.empty()) {
        text += " {";
        for (std::size_t i = 0; i < styles.size(); ++i) text += (i > 0 ? "," : "") + styles[i];
        text += "}";
    }
    return text;
}

Texts Describe(const std::vector<RichTextRun>& runs) {
    Texts texts;
    for (const RichTextRun& run : runs) texts.push_back(Describe(run));
    return texts;
}

// The name becomes part of the test's name, so it has to be unique within its table and made of
// letters and digits.
struct ParseCase {
    const char* name;
    const char* input;
    Texts runs;
};

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

// Compares the whole list, so a text split into too many runs fails even when the joined text is
// right.
TEST_P(ParseTest, Runs) { EXPECT_EQ(Describe(ParseRichText(GetParam().input)), GetParam().runs); }

// Valid markup, with tags left open and closing tags that match nothing. In "</b>x</color>y"
// neither closing tag changes the style, so the letters join into one run "xy". In the nested
// sizes, closing the inner tag brings back 50%, not the label's size.
INSTANTIATE_TEST_SUITE_P(
    Tags, ParseTest,
    ::testing::Values(
        ParseCase{"Plain", "plain text", {"plain text"}},
        ParseCase{"Empty", "", {}},
        ParseCase{"Bold", "<b>bold</b> normal", {"bold {b}", " normal"}},
        ParseCase{"BoldInCapitals", "<B>up</B>", {"up {b}"}},
        ParseCase{"Italic", "<i>x</i>y", {"x {i}", "y"}},
        ParseCase{"Colour", "<color=#f04040>red</color>", {"red {color=F04040FF}"}},
        ParseCase{"QuotedColour", "<color=\"#00CD7B\">g</color>", {"g {color=00CD7BFF}"}},
        ParseCase{"ShortColours", "<color=#F80>a<color=#FFF8>b", {"a {color=FF8800FF}", "b {color=FFFFFF88}"}},
        ParseCase{"ColourWithAlpha", "<color=#11223344>x", {"x {color=11223344}"}},
        ParseCase{"TransparentThenRed", "<color=#0000>abc<color=#f04040>de",
                  {"abc {color=00000000}", "de {color=F04040FF}"}},
        ParseCase{"SizePercent", "<size=140%>big</size>", {"big {size=140%}"}},
        ParseCase{"SizeAbsolute", "<size=32>abs</size>", {"abs {size=32}"}},
        ParseCase{"NestedSizes", "<size=50%>a<size=20>b</size>c</size>",
                  {"a {size=50%}", "b {size=20}", "c {size=50%}"}},
        ParseCase{"NoBreak", "x <nobr>a b</nobr>", {"x ", "a b {nobr}"}},
        ParseCase{"NestedBoldColour", "<b><color=#f04040>x</color></b>", {"x {b,color=F04040FF}"}},
        ParseCase{"Sprite", "<sprite name=\"Coin\"> 5", {"[Coin]", " 5"}},
        ParseCase{"SpriteWithSheet", "<sprite=\"FlagFontSpriteSheet\" name=\"gfx_flag_england\">",
                  {"[FlagFontSpriteSheet/gfx_flag_england]"}},
        ParseCase{"SpriteWithColour", "<sprite name=\"Arrow down\" color=#000000>", {"[Arrow down tint=000000FF]"}},
        ParseCase{"SpriteWithQuotedColour", "<sprite name=\"Energy\" color=\"#00CD7B\">", {"[Energy tint=00CD7BFF]"}},
        ParseCase{"SpriteWithBadColourIsUntinted", "<sprite name=Coin color=zz>", {"[Coin]"}},
        ParseCase{"SpriteInsideBold", "<b>a<sprite name=\"Trophy\">b</b>", {"a {b}", "[Trophy]", "b {b}"}},
        ParseCase{"BoldStyle", "a<style=\"Bold (700)\"><nobr>b</nobr></style>c", {"a", "b {b,nobr}", "c"}},
        ParseCase{"UnclosedTagEndsWithTheText", "<b>x", {"x {b}"}},
        ParseCase{"UnbalancedClosingIsDropped", "</b>x</color>y", {"xy"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Markup that has to survive as written, in one run equal to the input. The exception is "<<b>x":
// its first bracket is text, while the second opens a real tag. Five digits fail because only 3,
// 4, 6 or 8 are accepted.
INSTANTIATE_TEST_SUITE_P(
    Malformed, ParseTest,
    ::testing::Values(ParseCase{"BadColour", "<color=zz>x", {"<color=zz>x"}},
                      ParseCase{"FiveDigitColour", "<color=#12345>x", {"<color=#12345>x"}},
                      ParseCase{"UnclosedQuote", "<color=\"#fff>x", {"<color=\"#fff>x"}},
                      ParseCase{"SpriteWithoutName", "<sprite name=>", {"<sprite name=>"}},
                      ParseCase{"SpriteNameUnclosed", "<sprite name=\"Coin>", {"<sprite name=\"Coin>"}},
                      ParseCase{"EmptySize", "<size=>y", {"<size=>y"}},
                      ParseCase{"NegativeSize", "<size=-5>y", {"<size=-5>y"}},
                      ParseCase{"LoneOpening", "a < b", {"a < b"}},
                      ParseCase{"OpeningAtTheEnd", "x<", {"x<"}},
                      ParseCase{"UnfinishedTag", "<b", {"<b"}},
                      ParseCase{"OpeningBeforeATag", "<<b>x", {"<", "x {b}"}},
                      ParseCase{"UnknownTags", "<foo>x</foo>", {"<foo>x</foo>"}},
                      ParseCase{"BoldWithAValue", "<b=1>x", {"<b=1>x"}},
                      ParseCase{"UnknownStyle", "<style=\"Title\">x", {"<style=\"Title\">x"}},
                      ParseCase{"EmptyTag", "<>", {"<>"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With markup off the tags are ordinary characters, and an empty text gives no run rather than an
// empty one.
TEST(RichTextTest, PlainRunsKeepTheMarkup) {
    EXPECT_EQ(Describe(PlainTextRuns("<b>x</b>")), (Texts{"<b>x</b>"}));
    EXPECT_TRUE(PlainTextRuns("").empty());
}

TEST(RichTextTest, InvalidBytesPassThroughUnchanged) {
    // FF never occurs in UTF-8 and C3 lacks its second byte here. Each hex escape ends at the "<"
    // after it, which is not a hex digit.
    const std::string input = "a\xFF<b>\xC3</b>";
    // The tag between the two bytes is still recognised, so broken text does not put the parser
    // out of step.
    EXPECT_EQ(Describe(ParseRichText(input)), (Texts{"a\xFF", "\xC3 {b}"}));
}

}  // namespace
}  // namespace engine
