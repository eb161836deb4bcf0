/*
 * Drives a real slider with a simulated pointer to check how SliderDrag turns presses and moves
 * into values. The fixture builds a canvas with one track, configures the slider, attaches
 * SliderDrag and runs a frame. At converts a share of the track into a world point for the
 * pointer, and a listener collects the reported values in `changes`.
 */
#include "game/toolkit/sliders/slider_drag.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/pointer.h"

namespace game::toolkit::sliders {
namespace {

using engine::LayoutRect;
using engine::SceneObject;

// A 300-unit whole-number slider from 1 to 4, centred on the canvas.
class SliderDragTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    test_kit::engine::Pointer pointer{engine};
    engine::Slider* slider = nullptr;
    std::vector<float> changes;

    SliderDragTest() {
        root.AddComponent<engine::Canvas>();
        SceneObject& track = root.CreateChild("Track");
        track.AddComponent<engine::Image>();
        LayoutRect::On(track).SetSizeDelta({300.0F, 20.0F});
        slider = track.AddComponent<engine::Slider>();
        slider->SetWholeNumbers(true);
        slider->SetMinValue(1.0F);
        slider->SetMaxValue(4.0F);
        slider->SetValue(1.0F);
        // Added after SetValue, so the starting 1 is not recorded in `changes`.
        slider->OnValueChanged().Add([this](float value) { changes.push_back(value); });
        track.AddComponent<SliderDrag>();
        engine.Frame();
    }
    // The point at `share` of the track, at its height.
    engine::Vector2 At(float share) const {
        const engine::Rect rect = root.FindChild("Track")->GetComponent<LayoutRect>()->WorldRect();
        // Shares below 0 or above 1 give points beyond the track's ends.
        return {rect.x + share * rect.width, rect.Center().y};
    }
};

TEST_F(SliderDragTest, APressSetsTheNearestWholeValueAndADragFollowsTheFingerToTheEnds) {
    pointer.PressAt(At(0.5F));
    EXPECT_EQ(slider->Value(), 3.0F) << "1.5 steps in rounds to the nearest";
    // 0.9 gives 1 + 0.9 * 3 = 3.7, which rounds to 4. The next move also ends at 4, so `changes`
    // holds a single 4.
    pointer.MoveTo(At(0.9F));
    pointer.MoveTo(At(1.2F));
    EXPECT_EQ(slider->Value(), 4.0F) << "past the end stays at the maximum";
    pointer.MoveTo(At(-0.5F));
    pointer.Release();
    EXPECT_EQ(slider->Value(), 1.0F);
    EXPECT_EQ(changes, (std::vector<float>{3.0F, 4.0F, 1.0F}));
}

}  // namespace
}  // namespace game::toolkit::sliders
