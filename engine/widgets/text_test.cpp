/*
 * Checks line breaking and label sizing against numbers that can be worked out by hand. The table
 * of cases calls LayOutText directly with the headless measurer, while the label tests build a
 * small scene, run frames and read the rectangles that the layout groups give. At font size 20 the
 * headless measurer gives 10 per code point and 24 per line, from which most expected sizes
 * follow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/stack_layout.h"
#include "engine/widgets/text_label.h"
#include "engine/widgets/text_layout.h"
#include "testing/engine/engine_fixture.h"

namespace engine {
namespace {

using Texts = std::vector<std::string>;

constexpr FontStyle kFont{20.0F, 400, false, false};

// Each line's pieces joined, sprites as "[name]".
Texts Lines(const std::vector<RichTextRun>& runs, const TextBlock& block) {
    // The runs are needed beside the block because a sprite's piece holds no text, only the index
    // of the run with its name.
    Texts lines;
    for (const TextLine& line : block.lines) {
        std::string text;
        for (const TextPiece& piece : line.pieces) {
            text += piece.kind == RichTextRun::Kind::SPRITE ? "[" + runs[piece.run].spriteName + "]" : piece.text;
        }
        lines.push_back(text);
    }
    return lines;
}

// No wrap value means that only newlines end a line. Width is that of the widest line, height the
// sum of all lines.
struct LayoutCase {
    const char* name;
    const char* text;
    std::optional<float> wrap;
    Texts lines;
    float width;
    float height;
};

class TextLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TextLayoutTest, LinesAndSizeFollowTheHeadlessMeasurer) {
    const std::vector<RichTextRun> runs = ParseRichText(GetParam().text);
    const TextBlock block = LayOutText(runs, kFont, HeadlessTextMeasurer(), GetParam().wrap);
    EXPECT_EQ(Lines(runs, block), GetParam().lines);
    EXPECT_FLOAT_EQ(block.width, GetParam().width);
    EXPECT_FLOAT_EQ(block.height, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutTest,
    ::testing::Values(LayoutCase{"OneLine", "abc", std::nullopt, {"abc"}, 30, 24},
                      LayoutCase{"SpriteIsAFontSizeSquare", "ab<sprite name=\"Coin\">c", std::nullopt, {"ab[Coin]c"},
                                 50, 24},
                      LayoutCase{"LargerRunMakesTheLineTaller", "a<size=200%>b</size>", std::nullopt, {"ab"}, 30, 48},
                      LayoutCase{"NewLines", "a\nbc\n", std::nullopt, {"a", "bc", ""}, 20, 72},
                      LayoutCase{"WrapsAtBlanks", "aaa bbb ccc", 80.0F, {"aaa bbb", "ccc"}, 70, 48},
                      LayoutCase{"TrailingBlanksTakeNoRoom", "aaa    bbb", 60.0F, {"aaa", "bbb"}, 30, 48},
                      LayoutCase{"NoBreakMovesAsOne", "x <nobr>aa bb</nobr>", 60.0F, {"x", "aa bb"}, 50, 48},
                      LayoutCase{"WithoutNoBreak", "x aa bb", 60.0F, {"x aa", "bb"}, 40, 48},
                      LayoutCase{"NoBreakWiderThanTheLineBreaks", "<nobr>aaaa bbbb</nobr>", 60.0F, {"aaaa", "bbbb"},
                                 40, 48},
                      LayoutCase{"LongWordBreaksBetweenCodePoints", "abcdefgh", 40.0F, {"abcd", "efgh"}, 40, 48},
                      LayoutCase{"MultiByteCodePointsCountOnce", "\xC3\xA9\xC3\xA9", std::nullopt,
                                 {"\xC3\xA9\xC3\xA9"}, 20, 24}),
    [](const auto& info) { return std::string(info.param.name); });

class TextLabelTest : public test_kit::engine::EngineTest {
public:
    // Created by its initializer, so it exists when the constructor's body adds the canvas.
    SceneObject& root = scene.CreateObject("Canvas");
    TextLabelTest() { root.AddComponent<Canvas>(); }
};

TEST_F(TextLabelTest, PreferredHeightFollowsTheWidthTheGroupGives) {
    LayoutRect& list = LayoutRect::On(root.CreateChild("List"));
    // A width of 80 holds "aaa bbb" at 70 but not all eleven code points at 110, so the label
    // needs two lines.
    list.SetSizeDelta({80, 300});
    auto* group = list.Object().AddComponent<VerticalStack>();
    group->SetExpandsChildWidth(true);
    auto* label = list.Object().CreateChild("Label").AddComponent<TextLabel>();
    label->SetFontSize(20);
    label->SetText("aaa bbb ccc");
    auto* after = list.Object().CreateChild("After").AddComponent<TextLabel>();
    after->SetFontSize(20);
    after->SetText("x");
    engine.Frame();
    const LayoutRect& rect = *label->GetComponent<LayoutRect>();
    EXPECT_FLOAT_EQ(rect.Width(), 80);
    EXPECT_FLOAT_EQ(rect.Height(), 48);
    // The second label starts where the first one ends, which shows that the group used the
    // wrapped height: 300 - 48 = 252.
    EXPECT_FLOAT_EQ(after->GetComponent<LayoutRect>()->ParentRect().YMax(), 300 - 48);
    // Unwrapped, the text is a single line of 24, though wider than the list.
    label->SetWrapping(false);
    engine.Frame();
    EXPECT_FLOAT_EQ(rect.Height(), 24);
}

// Twice as wide as the headless measurer.
class WideMeasurer final : public TextMeasurer {
public:
    // Both values differ from the headless ones at size 20: 20 instead of 10 across, and 20
    // instead of 24 in height, so a stale measurement would show on either axis.
    float Advance(char32_t, const FontStyle& style) const override { return style.size; }
    float LineHeight(const FontStyle& style) const override { return style.size; }
};

TEST_F(TextLabelTest, BindingAnotherMeasurerMeasuresTheLabelsAgain) {
    LayoutRect& row = LayoutRect::On(root.CreateChild("Row"));
    row.Object().AddComponent<HorizontalStack>();
    auto* label = row.Object().CreateChild("Label").AddComponent<TextLabel>();
    label->SetFontSize(20);
    label->SetText("abc");
    engine.Frame();
    const LayoutRect& rect = *label->GetComponent<LayoutRect>();
    EXPECT_FLOAT_EQ(rect.Width(), 30);
    // Bound for the rest of the test only; its destructor puts the earlier measurer back, so later
    // tests measure as before.
    const ScopedTextMeasurer wide(std::make_shared<WideMeasurer>());
    // No setter of the label is called after the bind, so the new size has to come from measuring
    // the same text again: 3 code points of 20 make 60.
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(rect.Width(), 60);
    EXPECT_FLOAT_EQ(rect.Height(), 20);
}

// The weights lie on both sides of 600, where bold begins, and 1000 lies above the allowed range.
TEST_F(TextLabelTest, WeightAndSizeAreKeptInRange) {
    auto* label = root.CreateChild("Label").AddComponent<TextLabel>();
    label->SetFontWeight(850);
    EXPECT_TRUE(label->Font().bold);
    label->SetFontWeight(1000);
    EXPECT_EQ(label->FontWeight(), TextLabel::MAX_WEIGHT);
    label->SetFontWeight(500);
    EXPECT_FALSE(label->Font().bold);
    label->SetFontSize(-3);
    EXPECT_FLOAT_EQ(label->FontSize(), 0);
}

}  // namespace
}  // namespace engine
