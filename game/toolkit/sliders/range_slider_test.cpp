/*
 * Drives a range slider with a simulated pointer and with direct calls, then compares its values,
 * the events it raised and where its handles and fill lie. The fixture builds the track, fill and
 * handles by hand and records the events in `changes`. DragTo goes through real presses, moves and
 * releases, so the drag tests cover the handle's code as well as the slider's.
 */
#include "game/toolkit/sliders/range_slider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/pointer.h"

namespace game::toolkit::sliders {
namespace {

using engine::LayoutRect;
using engine::SceneObject;
using engine::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Values = std::pair<float, float>;

// A 300-unit track from x = 30 to 330 with limits 0 to 100: 3 units a value.
class RangeSliderTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    test_kit::engine::Pointer pointer{engine};
    RangeSlider* slider = nullptr;
    std::vector<Values> changes;

    RangeSliderTest() {
        root.AddComponent<engine::Canvas>();
        SceneObject& track = root.CreateChild("Track");
        track.AddComponent<engine::Image>()->SetHitTarget(false);
        LayoutRect::On(track).SetSizeDelta({300.0F, 20.0F});
        slider = track.AddComponent<RangeSlider>();
        SceneObject& fillObject = track.CreateChild("Fill");
        fillObject.AddComponent<engine::Image>()->SetHitTarget(false);
        LayoutRect::On(fillObject).SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        LayoutRect::On(fillObject).SetSizeDelta({0.0F, 0.0F});
        slider->fill = LayoutRect::On(fillObject);
        slider->lowHandle = MakeHandle(track, "Low");
        slider->highHandle = MakeHandle(track, "High");
        slider->SetLimits(0.0F, 100.0F);
        // The high value has to be set as well, since widening the limits leaves it at its default
        // of 1. The listener is added only afterwards, so `changes` starts empty.
        slider->SetValues(0.0F, 100.0F);
        slider->OnValueChanged.Add([this](float low, float high) { changes.emplace_back(low, high); });
        engine.Frame();
    }

    RangeSliderHandle* MakeHandle(SceneObject& track, const char* name) {
        SceneObject& object = track.CreateChild(name);
        object.AddComponent<engine::Image>();
        LayoutRect::On(object).SetSizeDelta({20.0F, 20.0F});
        auto* handle = object.AddComponent<RangeSliderHandle>();
        handle->slider = slider;
        return handle;
    }

    static float XOf(float value) { return 30.0F + value * 3.0F; }
    // Drags a handle from its centre to the place of `value`, in a few moves.
    void DragTo(const char* handle, float value) {
        // Lays out any values set since the last frame, so that the press lands on the handle's
        // present centre.
        engine.Frame();
        const Vector2 from = pointer.CenterOf(std::string("Canvas/Track/") + handle);
        const Vector2 to{XOf(value), from.y};
        pointer.PressAt(from);
        // Moves in quarters of the way, the last one ending exactly on `to`, so the slider sees a
        // drag with steps in between and not a single jump.
        for (int step = 1; step <= 4; ++step) pointer.MoveTo(from + (to - from) * (float(step) / 4.0F));
        pointer.Release();
        engine.Frame();
    }
    Values Now() const { return {slider->LowValue(), slider->HighValue()}; }
};

TEST_F(RangeSliderTest, DraggedHandlesStopAtEachOtherAndAtTheLimits) {
    // In the last case both values are 100 and the High handle is dragged left. The high value
    // cannot go below the low one, so the drag takes the low value, which ends at 80.
    const struct {
        const char* name;
        Values start;
        const char* handle;
        float to;
        Values end;
    } cases[] = {
        {"low handle to 30", {0, 100}, "Low", 30, {30, 100}},
        {"high handle to 60", {0, 100}, "High", 60, {0, 60}},
        {"low handle past the high one", {10, 70}, "Low", 90, {70, 70}},
        {"high handle below the low one", {40, 70}, "High", 20, {40, 40}},
        {"high handle past the track's end", {40, 70}, "High", 130, {40, 100}},
        {"low handle past the track's start", {40, 70}, "Low", -20, {0, 70}},
        {"both at the top: the one on top drags the low value down", {100, 100}, "High", 80, {80, 100}},
    };
    for (const auto& c : cases) {
        slider->SetValues(c.start.first, c.start.second);
        // Setting the start values may itself raise an event, which must not count for the drag.
        changes.clear();
        DragTo(c.handle, c.to);
        EXPECT_FLOAT_EQ(slider->LowValue(), c.end.first) << c.name;
        EXPECT_FLOAT_EQ(slider->HighValue(), c.end.second) << c.name;
        ASSERT_FALSE(changes.empty()) << c.name;
        // The moves on the way raise events too, so only the last is compared with the final
        // values.
        EXPECT_EQ(changes.back(), Now()) << c.name;
    }
}

TEST_F(RangeSliderTest, HandlesAndFillFollowTheValues) {
    slider->SetValues(25.0F, 75.0F);
    engine.Frame();
    EXPECT_FLOAT_EQ(pointer.CenterOf("Canvas/Track/Low").x, XOf(25.0F));
    EXPECT_FLOAT_EQ(pointer.CenterOf("Canvas/Track/High").x, XOf(75.0F));
    // The fill's edges meet the handles' centres: 30 + 25 x 3 = 105 and 30 + 75 x 3 = 255.
    const engine::Rect fill = slider->fill->WorldRect();
    EXPECT_FLOAT_EQ(fill.x, XOf(25.0F));
    EXPECT_FLOAT_EQ(fill.XMax(), XOf(75.0F));
}

TEST_F(RangeSliderTest, WholeNumbersRoundDownDraggedAndSetValues) {
    slider->SetWholeNumbers(true);
    slider->SetValues(12.7F, 80.2F);
    EXPECT_EQ(Now(), (Values{12.0F, 80.0F}));
    // The drag ends at x = 30 + 30.6 x 3 = 121.8, which reads back as about 30.6. Rounding to the
    // nearest would give 31, so 30 proves the rounding down.
    DragTo("Low", 30.6F);
    EXPECT_EQ(Now(), (Values{30.0F, 80.0F}));
}

TEST_F(RangeSliderTest, ValuesAreClampedToTheLimitsAndNewLimitsClampThem) {
    slider->SetValues(-5.0F, 140.0F);
    EXPECT_EQ(Now(), (Values{0.0F, 100.0F}));
    slider->SetValues(10.0F, 90.0F);
    changes.clear();
    // Both values move, 10 up to 20 and 90 down to 50, yet a single event carries the pair.
    slider->SetLimits(20.0F, 50.0F);
    EXPECT_EQ(Now(), (Values{20.0F, 50.0F}));
    EXPECT_THAT(changes, ElementsAre(Values{20.0F, 50.0F}));
    slider->SetLimits(15.0F, 60.0F);
    EXPECT_EQ(Now(), (Values{20.0F, 50.0F})) << "wider limits leave the values";
    // A reversed pair keeps both numbers and trades their places; neither is pulled to the other
    // as in a drag.
    slider->SetValues(55.0F, 30.0F);
    EXPECT_EQ(Now(), (Values{30.0F, 55.0F})) << "swapped";
}

TEST_F(RangeSliderTest, SetValuesRaisesTheChangeOnlyWhenTheValuesChange) {
    slider->SetValues(15.0F, 50.0F);
    // The repeated pair must raise nothing, so three calls leave two events. In the third only the
    // high value differs, and that is enough for one.
    slider->SetValues(15.0F, 50.0F);
    slider->SetValues(15.0F, 55.0F);
    EXPECT_THAT(changes, ElementsAre(Values{15.0F, 50.0F}, Values{15.0F, 55.0F}));
}

}  // namespace
}  // namespace game::toolkit::sliders
