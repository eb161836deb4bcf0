/*
 * Builds a bar 200 wide on a canvas, with a slider, a styler, a fill image and a label, and checks
 * Setup both in the components and in what is drawn. Drawn results come from the last draw list,
 * so a frame has to run between a Setup and a look at its text or colour. The same frames carry an
 * animation forward, so in the animated test reading the text also moves time on.
 */
#include "game/toolkit/progress/preparation_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/place.h"

namespace game::toolkit::progress {
namespace {

using engine::SceneObject;
using styling::ProgressBarBigSchemes;
using styling::SchemeId;

class PreparationBarTest : public test_kit::engine::EngineTest {
public:
    // Members are initialised in this order, so the canvas object has to stand before its child,
    // and the child before the components added to it.
    SceneObject& root = scene.CreateObject("Canvas");
    SceneObject& object = root.CreateChild("PreparationBar");
    PreparationBar* bar = object.AddComponent<PreparationBar>();
    engine::Slider* slider = object.AddComponent<engine::Slider>();
    styling::ProgressBarStyler* styler = object.AddComponent<styling::ProgressBarStyler>();
    engine::Image* fill = nullptr;
    engine::TextLabel* text = nullptr;

    PreparationBarTest() {
        root.AddComponent<engine::Canvas>();
        test_kit::engine::PlaceAt(object, {0, 0, 200, 10});
        fill = &test_kit::engine::AddImage(object, "Fill", engine::Color{}, {0, 0, 0, 0});
        // Both horizontal anchors start at 0, so the fill has no width until the slider, given
        // this rect next, moves its edge. Vertically it spans the bar.
        engine::LayoutRect::On(fill->Object()).SetAnchors({0, 0}, {0, 1});
        slider->SetFillRect(&engine::LayoutRect::On(fill->Object()));
        SceneObject& label = object.CreateChild("Percent");
        test_kit::engine::PlaceAt(label, {0, 20, 100, 30});
        text = label.AddComponent<engine::TextLabel>();
        // With the fill image as the styler's graphic, the scheme's fill colour can be read from
        // the draw list.
        styler->fillGraphics = {fill};
        bar->slider = slider;
        bar->text = text;
        bar->styler = styler;
    }

    // Runs one frame before reading, so two calls in a row can give different texts while the bar
    // is animating.
    std::string TextDrawn() {
        engine.Frame();
        return test_kit::engine::TextOf(engine.LastDrawList(), text->Object());
    }
};

// Cases stand on both sides of each band limit (49 and 50, 79 and 80, 99 and 100), and -20 and 250
// check that slider, text and band all clamp alike.
TEST_F(PreparationBarTest, EachBandsBoundaryAndValuesOutOfRange) {
    const struct {
        int preparation;
        float slider;
        std::string text;
        SchemeId scheme;
    } cases[] = {
        {0, 0, " 0%", ProgressBarBigSchemes::ColorSchemes::Preparation_Low},
        {49, 49, " 49%", ProgressBarBigSchemes::ColorSchemes::Preparation_Low},
        {50, 50, " 50%", ProgressBarBigSchemes::ColorSchemes::Preparation_Medium},
        {79, 79, " 79%", ProgressBarBigSchemes::ColorSchemes::Preparation_Medium},
        {80, 80, " 80%", ProgressBarBigSchemes::ColorSchemes::Preparation_High},
        {99, 99, " 99%", ProgressBarBigSchemes::ColorSchemes::Preparation_High},
        {100, 100, " 100%", ProgressBarBigSchemes::ColorSchemes::Preparation_Max},
        {-20, 0, " 0%", ProgressBarBigSchemes::ColorSchemes::Preparation_Low},
        {250, 100, " 100%", ProgressBarBigSchemes::ColorSchemes::Preparation_Max},
    };
    for (const auto& c : cases) {
        // Set at once, since the slider's value is read before any frame has run.
        bar->Setup(c.preparation, false);
        EXPECT_EQ(slider->Value(), c.slider) << c.preparation;
        EXPECT_EQ(slider->MaxValue(), 100.0F);
        EXPECT_EQ(TextDrawn(), c.text) << c.preparation;
        // Fatal if null, because the lines below dereference the scheme.
        ASSERT_NE(styler->CurrentScheme(), nullptr);
        EXPECT_EQ(styler->CurrentScheme()->Id(), c.scheme) << c.preparation;
        // Relies on the frame run by TextDrawn above; read earlier, the list would still hold the
        // previous case's colour.
        EXPECT_EQ(test_kit::engine::ColorOf(engine.LastDrawList(), fill->Object()), styler->CurrentScheme()->fill)
            << c.preparation;
        EXPECT_EQ(PreparationBar::SchemeOf(c.preparation), c.scheme) << c.preparation;
    }
}

TEST_F(PreparationBarTest, AnimatedTheBarCountsThereWhileAtOnceItIsThereAtOnce) {
    // Puts the bar at a known 20, the point from which the animated call counts.
    bar->Setup(20, false);
    bar->Setup(70);
    EXPECT_LT(slider->Value(), 70.0F) << "animated by default";
    EXPECT_EQ(styler->CurrentScheme()->Id(), ProgressBarBigSchemes::ColorSchemes::Preparation_Medium)
        << "the band is the target's from the start";
    std::vector<std::string> texts{TextDrawn()};
    // Collects a text each time it changes. A jump from 20 to 70 would leave two texts at most, so
    // three or more prove steps in between. The animation has to end within these frames for the
    // final value to hold.
    for (int frame = 0; frame < 60; ++frame) {
        const std::string shown = TextDrawn();
        if (shown != texts.back()) texts.push_back(shown);
    }
    EXPECT_EQ(slider->Value(), 70.0F);
    EXPECT_GE(texts.size(), 3U) << "the text counts";
    EXPECT_EQ(texts.back(), " 70%");

    bar->Setup(30, false);
    EXPECT_EQ(slider->Value(), 30.0F);
    EXPECT_EQ(TextDrawn(), " 30%");
}

}  // namespace
}  // namespace game::toolkit::progress
