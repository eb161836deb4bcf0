// The team value indicator as drawn: immediate values, the one-second count
// from the value on screen, differences, colour changes switched off, the
// bar's limits, and what stops a count.

#include "game/views/match/team_value/match_team_value_indicator.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/place.h"

namespace game::views::match {
namespace {

using engine::Color;
using engine::SceneObject;
using platform::time::TimeSpan;

const Color kNeutral = Color::FromBytes(0x80, 0x80, 0x80);
const Color kPositive = Color::FromBytes(0x00, 0xC0, 0x40);
const Color kNegative = Color::FromBytes(0xE0, 0x20, 0x20);
// The colour the images start with. Seeing it in a frame means nothing has recoloured that image,
// so it differs from the colours the indicator is given.
const Color kScene = Color::FromBytes(0x11, 0x22, 0x33);
const Color kVariable = Color::FromBytes(0x20, 0x40, 0xF0);
// At 200 wide, one point of value is 2 units of bar: 50.8 gives 101.6.
constexpr float kBarWidth = 200.0F;

TimeSpan Milliseconds(int ms) { return TimeSpan(TimeSpan::kTicksPerSecond / 1000 * ms); }

// Builds an indicator with all its parts wired. The initialisers run in declaration order, and
// Text is called from them before the constructor body runs, so it may only use members declared
// above its callers, here `object`.
class IndicatorTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    SceneObject& object = root.CreateChild("Indicator");
    MatchTeamValueIndicator& indicator = *object.AddComponent<MatchTeamValueIndicator>();
    engine::Image& textBackground = test_kit::engine::AddImage(object, "TextBackground", kScene, {0, 0, 60, 30});
    engine::Image& barBackground = test_kit::engine::AddImage(object, "BarBackground", kScene, {0, 40, kBarWidth, 10});
    engine::Image& fill = test_kit::engine::AddImage(barBackground.Object(), "Fill", kScene, {0, 0, 0, 0});
    engine::TextLabel& value = Text("Value", {0, 0, 60, 30});
    engine::TextLabel& title = Text("Title", {0, 60, 100, 30});

    IndicatorTest() {
        root.AddComponent<engine::Canvas>();
        test_kit::engine::PlaceAt(object, {0, 0, 300, 100});
        engine::LayoutRect& bar = engine::LayoutRect::On(fill.Object());
        // Anchored to the left edge at full bar height and with no width of its own, so the width
        // that is drawn comes from the fill share alone.
        bar.SetAnchors({0, 0}, {0, 1});
        bar.SetSizeDelta({0, 0});
        title.SetText("Attack");
        indicator.textBackground = textBackground;
        indicator.barBackground = barBackground;
        indicator.fill = fill;
        indicator.valueText = value;
        indicator.titleText = title;
        indicator.neutralColor = kNeutral;
        indicator.positiveColor = kPositive;
        indicator.negativeColor = kNegative;
    }

    engine::TextLabel& Text(const char* name, engine::Rect place) {
        SceneObject& label = object.CreateChild(name);
        test_kit::engine::PlaceAt(label, place);
        return *label.AddComponent<engine::TextLabel>();
    }

    // What the next frame draws.
    struct Drawn {
        std::string value;
        std::optional<Color> textBackground;
        std::optional<Color> fill;
        float fillWidth = 0.0F;
    };
    // Draws by running a frame, so a look at the screen also moves a running count on by `frame`.
    // Pass zero milliseconds to look without advancing it.
    Drawn Draw(TimeSpan frame = Milliseconds(100)) {
        engine.Frame(frame);
        const auto& list = engine.LastDrawList();
        Drawn drawn{test_kit::engine::TextOf(list, value.Object()),
                    test_kit::engine::ColorOf(list, textBackground.Object()),
                    test_kit::engine::ColorOf(list, fill.Object())};
        const auto entries = test_kit::engine::EntriesOf(list, fill.Object());
        drawn.fillWidth = entries.empty() ? 0.0F : entries.front()->rect.width;
        return drawn;
    }
};

TEST_F(IndicatorTest, ImmediateValuesAndDifferences) {
    struct Case {
        const char* name;
        std::function<void(MatchTeamValueIndicator&)> act;
        std::string text;
        Color color;
        float fillWidth;
    };
    // The cases share one indicator and run in order. None of them starts a count, and each colour
    // follows from the two values passed in, so no case depends on what the one before it left
    // behind.
    const Case cases[] = {
        {"a change below one at once, rounded", [](auto& i) { i.UpdateValue(50, 50.8F, true); }, "51", kPositive, 101.6F},
        {"no animation at once", [](auto& i) { i.UpdateValue(60, 40, false); }, "40", kNegative, 80},
        {"an equal value is neutral", [](auto& i) { i.UpdateValue(30, 30, true); }, "30", kNeutral, 60},
        {"above 100 fills the bar", [](auto& i) { i.UpdateValue(150, 150, false); }, "150", kNeutral, kBarWidth},
        {"below 0 empties it", [](auto& i) { i.UpdateValue(0, -20, false); }, "-20", kNegative, 0},
        {"a gain below one", [](auto& i) { i.UpdateDiffValue(70, 70.9F); }, "+0", kNeutral, 141.8F},
        {"a fractional loss", [](auto& i) { i.UpdateDiffValue(70, 67.5F); }, "-2", kNegative, 135},
        {"a loss below one is +0", [](auto& i) { i.UpdateDiffValue(70, 69.5F); }, "+0", kNeutral, 139},
        {"a whole gain", [](auto& i) { i.UpdateDiffValue(70, 74); }, "+4", kPositive, 148},
        {"a reset", [](auto& i) { i.ResetIndicator(); }, "0", kNeutral, 0},
    };
    for (const auto& c : cases) {
        c.act(indicator);
        const Drawn drawn = Draw();
        // The default format wraps the number in bold tags; the text is compared as drawn, without
        // them.
        EXPECT_EQ(drawn.value, c.text) << c.name;
        EXPECT_EQ(drawn.textBackground, c.color) << c.name;
        EXPECT_EQ(drawn.fill, c.color) << c.name;
        EXPECT_NEAR(drawn.fillWidth, c.fillWidth, 0.01F) << c.name;
    }
}

TEST_F(IndicatorTest, ACountRunsOneSecondFromTheValueOnScreenAndRecoloursAsItPassesTheStart) {
    // Equal values are shown at once, which puts 40 on screen as the place the next count starts
    // from. The call after it names 50 as its reference, so start and reference differ.
    indicator.UpdateValue(40, 40, false);
    indicator.UpdateValue(50, 60, true);
    EXPECT_TRUE(indicator.IsCounting());
    EXPECT_EQ(Draw(Milliseconds(0)).value, "40") << "nothing changes before the next frame";

    // From 40 (on screen, not 50) to 60: 2.5 per eighth of a second.
    std::vector<std::string> texts;
    std::vector<Color> colors;
    // An eighth of a second is exact in binary, so eight frames add up to exactly 1.0. The values
    // are 42.5, 45, 47.5, 50, 52.5, 55, 57.5 and 60, and the halves round up to 43, 48, 53 and 58.
    for (int frame = 0; frame < 8; ++frame) {
        const Drawn drawn = Draw(Milliseconds(125));
        texts.push_back(drawn.value);
        colors.push_back(*drawn.fill);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"43", "45", "48", "50", "53", "55", "58", "60"}));
    // Colours compare with the reference 50, not with the 40 the count began at: 42.5 is above 40
    // yet still negative.
    EXPECT_EQ(colors[0], kNegative) << "below the start";
    EXPECT_EQ(colors[3], kNeutral) << "at the start";
    EXPECT_EQ(colors[4], kPositive) << "past the start";
    // The elapsed time is now 1.0, not more, so 60 is already shown while the count is still
    // running. The next frame passes one second and ends it.
    EXPECT_TRUE(indicator.IsCounting()) << "it ends once a second has passed";
    EXPECT_EQ(Draw().value, "60");
    EXPECT_FALSE(indicator.IsCounting());
    EXPECT_EQ(indicator.LastValue(), 60.0F);
}

TEST_F(IndicatorTest, AHiddenIndicatorJumps) {
    object.SetActive(false);
    // The values are 80 apart and animation is asked for, so being inactive is the only reason no
    // count starts.
    indicator.UpdateValue(10, 90, true);
    EXPECT_FALSE(indicator.IsCounting());
    object.SetActive(true);
    const Drawn drawn = Draw();
    EXPECT_EQ(drawn.value, "90");
    EXPECT_EQ(drawn.fill, kPositive);
}

TEST_F(IndicatorTest, TheValueSetLastWinsOverARunningCount) {
    struct Case {
        const char* name;
        std::function<void(IndicatorTest&)> interrupt;
        std::string text;
        std::optional<Color> fill;
    };
    const Case cases[] = {
        {"a reset", [](auto& t) { t.indicator.ResetIndicator(); }, "0", kNeutral},
        {"an immediate update", [](auto& t) { t.indicator.UpdateValue(20, 25, false); }, "25", kPositive},
        {"a difference", [](auto& t) { t.indicator.UpdateDiffValue(20, 15); }, "-5", kNegative},
        {"a new count ends on its own target", [](auto& t) { t.indicator.UpdateValue(0, 30, true); }, "30", kPositive},
        {"hiding shows the target", [](auto& t) { t.object.SetActive(false); t.object.SetActive(true); }, "80",
         kPositive},
    };
    for (const auto& c : cases) {
        // Brings the indicator back to 0 and neutral, so that each case interrupts the same count
        // from 0 to 80.
        indicator.UpdateValue(0, 0, false);
        indicator.UpdateValue(0, 80, true);
        // Two frames of 100 ms bring the count to 16 at most, so the interruption falls well
        // before its target.
        Draw();
        Draw();
        c.interrupt(*this);
        // One and a half seconds: long enough for the old count to have reached 80 had it
        // survived, and for the new count of the fourth case to finish on 30.
        engine.RunFrames(15, Milliseconds(100));
        const Drawn drawn = Draw();
        EXPECT_EQ(drawn.value, c.text) << c.name;
        EXPECT_EQ(drawn.fill, c.fill) << c.name;
        EXPECT_FALSE(indicator.IsCounting()) << c.name;
    }
}

TEST_F(IndicatorTest, WithoutColourChangesOnlyADifferenceColours) {
    indicator.allowColorChange = false;
    indicator.UpdateValue(10, 60, false);
    Drawn drawn = Draw();
    EXPECT_EQ(drawn.value, "60");
    EXPECT_EQ(drawn.fill, kScene);
    EXPECT_EQ(drawn.textBackground, kScene);

    indicator.SetVariableColor(kVariable);
    engine.Frame();
    EXPECT_EQ(test_kit::engine::ColorOf(engine.LastDrawList(), barBackground.Object()), kScene);
    ASSERT_NE(test_kit::engine::TextEntryOf(engine.LastDrawList(), value.Object()), nullptr);
    // A label's default colour, as the fixture sets none and the variable colour was refused.
    EXPECT_EQ(test_kit::engine::TextEntryOf(engine.LastDrawList(), value.Object())->color, Color{});

    // A difference does not look at allowColorChange, so both images change here although the
    // switch is still off.
    indicator.UpdateDiffValue(60, 50);
    drawn = Draw();
    EXPECT_EQ(drawn.value, "-10");
    EXPECT_EQ(drawn.fill, kNegative);
    EXPECT_EQ(drawn.textBackground, kNegative);
}

TEST_F(IndicatorTest, AVariableColourAndTheTitle) {
    // Colours the fill and the text background neutral first, so the checks below can tell which
    // of the two the variable colour replaces.
    indicator.UpdateValue(0, 0, false);
    indicator.SetVariableColor(kVariable);
    indicator.HideTitleText();
    Drawn drawn = Draw();
    const auto& list = engine.LastDrawList();
    EXPECT_EQ(drawn.fill, kVariable);
    EXPECT_EQ(drawn.textBackground, kNeutral) << "the text background keeps the value's colour";
    EXPECT_EQ(test_kit::engine::ColorOf(list, barBackground.Object()), kVariable.WithAlpha(0.2F));
    ASSERT_NE(test_kit::engine::TextEntryOf(list, value.Object()), nullptr);
    EXPECT_EQ(test_kit::engine::TextEntryOf(list, value.Object())->color, kVariable);
    EXPECT_EQ(test_kit::engine::TextOf(list, title.Object()), "") << "hidden";

    // The reset goes through Show, which recolours the fill but no label. The title therefore
    // comes back still in the variable colour.
    indicator.ResetIndicator();
    drawn = Draw();
    EXPECT_EQ(drawn.value, "0");
    EXPECT_EQ(drawn.fill, kNeutral);
    EXPECT_EQ(drawn.fillWidth, 0.0F);
    EXPECT_EQ(test_kit::engine::TextOf(engine.LastDrawList(), title.Object()), "Attack");
    ASSERT_NE(test_kit::engine::TextEntryOf(engine.LastDrawList(), title.Object()), nullptr);
    EXPECT_EQ(test_kit::engine::TextEntryOf(engine.LastDrawList(), title.Object())->color, kVariable);
}

TEST_F(IndicatorTest, TheFormatCanBeReplaced) {
    // Cuts the fraction off, so 42.7 reads 42; the default format would round it to 43, which
    // shows that the replacement was used.
    indicator.SetValueFormatFunc([](float v) { return std::to_string(int(v)) + "%"; });
    indicator.UpdateValue(0, 42.7F, false);
    EXPECT_EQ(Draw().value, "42%");
    // 2.5 is exact as a float, so this is a true half; rounding halves to even would give 2.
    EXPECT_EQ(MatchTeamValueIndicator::DefaultFormat(2.5F), "<b>3</b>") << "halves away from zero";
}

}  // namespace
}  // namespace game::views::match
