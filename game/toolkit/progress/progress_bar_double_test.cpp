/*
 * Measures the drawn widths of both fills on a bar 200 wide whose slider runs to 10, so one unit
 * of value is 20 of width. The slider drives the first fill and ProgressBarDouble the second, and
 * the cases check that moving one leaves the other alone. Widths are read after a new frame, so
 * values are set before WidthDrawn is called.
 */
#include "game/toolkit/progress/progress_bar_double.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/place.h"

namespace game::toolkit::progress {
namespace {

using engine::SceneObject;

class ProgressBarDoubleTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    SceneObject& object = root.CreateChild("SkillBar");
    ProgressBarDouble* bar = object.AddComponent<ProgressBarDouble>();
    engine::Slider* slider = object.AddComponent<engine::Slider>();
    engine::Image* second = nullptr;
    engine::Image* first = nullptr;

    ProgressBarDoubleTest() {
        root.AddComponent<engine::Canvas>();
        test_kit::engine::PlaceAt(object, {0, 0, 200, 10});
        second = &test_kit::engine::AddImage(object, "Gain", engine::Color{0, 1, 0, 1}, {0, 0, 0, 0});
        // Starts with no width; the right anchor alone moves later.
        engine::LayoutRect::On(second->Object()).SetAnchors({0, 0}, {0, 1});
        first = &test_kit::engine::AddImage(object, "Fill", engine::Color{1, 1, 1, 1}, {0, 0, 0, 0});
        engine::LayoutRect::On(first->Object()).SetAnchors({0, 0}, {0, 1});
        slider->SetFillRect(&engine::LayoutRect::On(first->Object()));
        slider->SetMaxValue(10.0F);
        bar->slider = slider;
        bar->secondaryFill = second;
    }

    // An image without a draw entry counts as 0 wide, so an empty fill passes whether or not the
    // engine lists it.
    float WidthDrawn(const engine::Image& image) {
        engine.Frame();
        const auto entries = test_kit::engine::EntriesOf(engine.LastDrawList(), image.Object());
        return entries.empty() ? 0.0F : entries.front()->rect.width;
    }
};

TEST_F(ProgressBarDoubleTest, TheSecondFillIsTheValueOverTheSlidersMaximum) {
    // 4 of 10 gives the 80 of 200 that the first fill has to keep in each case.
    bar->SetPrimaryBarValue(4.0F);
    const struct {
        float value;
        float share;
    } cases[] = {{5.0F, 0.5F}, {10.0F, 1.0F}, {15.0F, 1.0F}, {-1.0F, 0.0F}, {7.5F, 0.75F},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0F}};
    // 15 / 10 is 1.5 and is cut to 1, a width of 200; 7.5 gives 0.75 and 150; -1 and NaN give 0.
    for (const auto& c : cases) {
        bar->SetSecondaryBarValue(c.value);
        EXPECT_FLOAT_EQ(bar->SecondaryFillAmount(), c.share) << c.value;
        EXPECT_NEAR(WidthDrawn(*second), 200.0F * c.share, 1e-3F) << c.value;
        EXPECT_NEAR(WidthDrawn(*first), 80.0F, 1e-3F) << "the slider's own fill stays";
    }
    // Above the minimum the share still counts from zero.
    slider->SetMinValue(5.0F);
    // 6 / 10 is 0.6. Measured from the minimum of 5 it would be 1 / 5, or 0.2.
    bar->SetSecondaryBarValue(6.0F);
    EXPECT_FLOAT_EQ(bar->SecondaryFillAmount(), 0.6F);

    slider->SetMinValue(0.0F);
    slider->SetMaxValue(0.0F);
    bar->SetSecondaryBarValue(3.0F);
    EXPECT_EQ(bar->SecondaryFillAmount(), 0.0F) << "no division by a zero maximum";
    EXPECT_EQ(WidthDrawn(*second), 0.0F);
}

TEST_F(ProgressBarDoubleTest, ThePrimaryValueIsTheSlidersLimitedToItsRange) {
    // The component hands 12 over as it is; the slider itself limits it to 10.
    bar->SetPrimaryBarValue(12.0F);
    EXPECT_EQ(slider->Value(), 10.0F);
    bar->SetPrimaryBarValue(2.0F);
    EXPECT_NEAR(WidthDrawn(*first), 40.0F, 1e-3F);
}

}  // namespace
}  // namespace game::toolkit::progress
