/*
 * Exercises two progress bars that divide a slider into equal segments: the separators they draw,
 * the limits they put on values, the hand-over to a remembered-value component and an animated
 * change awaited from a routine. One templated fixture builds the same canvas, slider and
 * separator template for either bar type, and reads separator positions back from the draw list of
 * a finished frame. The tables run their cases in order on a single bar, so a case may depend on
 * what earlier ones left behind.
 */
#include "game/toolkit/progress/segmented_bars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/toolkit/progress/remembered_value.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/place.h"

namespace game::toolkit::progress {
namespace {

using engine::SceneObject;

constexpr float kWidth = 400.0F;
// Used both as an input to be limited and as the table's mark for "nothing handed on". NaN
// compares unequal even to itself, so the mark has to be tested with std::isnan.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// What a remembered-value bar was handed.
class RecordingRememberedValue final : public engine::Component, public RememberedValue {
public:
    // Both lists keep growing over a test, so a check compares sizes before and after a call or
    // looks at the last entry.
    std::vector<float> upcoming;
    std::vector<std::pair<bool, double>> runs;

    void SetUpcomingValue(float value) override { upcoming.push_back(value); }
    void Run(bool useAnimation, double delay) override { runs.emplace_back(useAnimation, delay); }
};

// A bar 400 wide with its slider and an inactive separator template 2 wide.
template <class Bar>
class SegmentedBarTest : public test_kit::engine::EngineTest {
public:
    // Members are initialised in the order they are declared, so root has to stay above object,
    // which is made as its child.
    SceneObject& root = scene.CreateObject("Canvas");
    SceneObject& object = root.CreateChild("Bar");
    Bar* bar = nullptr;
    engine::Slider* slider = nullptr;
    SceneObject* separator = nullptr;

    SegmentedBarTest() {
        root.AddComponent<engine::Canvas>();
        test_kit::engine::PlaceAt(object, {0, 0, kWidth, 20});
        slider = object.AddComponent<engine::Slider>();
        SceneObject& fill = object.CreateChild("Fill");
        fill.AddComponent<engine::Image>();
        slider->SetFillRect(&engine::LayoutRect::On(fill));
        separator = &object.CreateChild("Separator");
        separator->AddComponent<engine::Image>();
        engine::LayoutRect& rect = engine::LayoutRect::On(*separator);
        // Both anchors lie on the left edge and span the full height, so the size delta below is
        // the whole width (2) and adds nothing to the height.
        rect.SetAnchors({0, 0}, {0, 1});
        rect.SetSizeDelta({2, 0});
        separator->SetActive(false);
        // The slider and template are handed over only after the bar has been added, so nothing
        // the bar does while being added can rely on them.
        bar = object.AddComponent<Bar>();
        bar->slider = slider;
        bar->separatorTemplate = separator;
    }

    // The centres of the separators drawn, from the left.
    std::vector<float> SeparatorsDrawn() {
        // The draw list belongs to the last frame, so a new maximum can be seen only after another
        // one has run.
        engine.Frame();
        std::vector<float> centres;
        for (SceneObject* shown : bar->Separators()) {
            for (const engine::DrawEntry* entry : test_kit::engine::EntriesOf(engine.LastDrawList(), *shown)) {
                centres.push_back(entry->rect.x + entry->rect.width / 2);
            }
        }
        return centres;
    }
};

using SegmentedTest = SegmentedBarTest<ProgressBarSegmented>;
using SegmentedOldTest = SegmentedBarTest<ProgressBarSegmentedOld>;

// For a maximum n the separators stand at k * 400 / n for k from 1 to n - 1, so 4 gives 100, 200
// and 300. Maxima of 0 and -5 are raised to 1, which leaves one segment and no separator.
TEST_F(SegmentedTest, AMaximumOfNGivesNMinusOneSeparatorsAcrossTheBar) {
    const struct {
        int max;
        int slider;
        std::vector<float> centres;
    } cases[] = {
        {4, 4, {100, 200, 300}},
        {1, 1, {}},
        {3, 3, {kWidth / 3, kWidth * 2 / 3}},
        {0, 1, {}},
        {2, 2, {200}},
        {-5, 1, {}},
        {4, 4, {100, 200, 300}},
    };
    for (const auto& c : cases) {
        bar->SetMaxValue(c.max);
        EXPECT_EQ(bar->MaxValue(), c.slider) << c.max;
        EXPECT_EQ(slider->MinValue(), 0.0F) << c.max;
        EXPECT_EQ(slider->MaxValue(), float(c.slider)) << c.max;
        const std::vector<float> centres = SeparatorsDrawn();
        // Stops the test on a wrong count, because the loop below indexes both lists by the same
        // i.
        ASSERT_EQ(centres.size(), c.centres.size()) << c.max;
        // Thirds of 400 have no exact float value, hence the tolerance.
        for (std::size_t i = 0; i < centres.size(); ++i) EXPECT_NEAR(centres[i], c.centres[i], 1e-3F) << c.max;
        EXPECT_TRUE(test_kit::engine::EntriesOf(engine.LastDrawList(), *separator).empty()) << "the template stays";
    }
    // The maximum went from 4 down and back to 4. Making new separators beside the old ones on
    // each change would leave more than 1 + 1 + 3 children.
    EXPECT_EQ(object.ChildCount(), 5U) << "fill, template and the three separators made for the largest maximum";
}

TEST_F(SegmentedOldTest, TheOldBarHasTheSameSeparatorsAndLimitsItsValues) {
    bar->SetMaxValue(2);
    EXPECT_EQ(SeparatorsDrawn(), std::vector<float>{200});
    const struct {
        float value;
        // With a range of 0 to 2, 1.5 stays as it is rather than moving to a whole segment, and 7
        // becomes 2. NaN has to come out as 0, which a plain std::clamp would not do, since its
        // comparisons with NaN are all false.
        float shown;
    } cases[] = {{1.5F, 1.5F}, {-1.0F, 0.0F}, {7.0F, 2.0F}, {kNaN, 0.0F}, {2.0F, 2.0F}};
    for (const auto& c : cases) {
        bar->SetValue(c.value);
        EXPECT_EQ(slider->Value(), c.shown) << c.value;
    }
}

TEST_F(SegmentedTest, ARememberedValueBarOnTheObjectTakesLiminalValues) {
    bar->SetMaxValue(4);
    const struct {
        const char* name;
        bool remembered;
        bool liminal;
        float value;
        // With a remembered bar a liminal value leaves the slider alone, so the last two rows
        // still show the 0 set by the row before them.
        float slider;       // the slider afterwards
        float handedOn;     // what the remembered bar got; NaN for nothing
    } cases[] = {
        {"no remembered bar, liminal", false, true, 3.0F, 3.0F, kNaN},
        {"no remembered bar, clamped", false, false, 9.0F, 4.0F, kNaN},
        {"remembered bar, at once", true, false, -2.0F, 0.0F, kNaN},
        {"remembered bar, liminal", true, true, 2.5F, 0.0F, 2.5F},
        {"remembered bar, liminal and clamped", true, true, 6.0F, 0.0F, 4.0F},
    };
    RecordingRememberedValue* remembered = nullptr;
    for (const auto& c : cases) {
        // Once added the component stays on the object, so the rows without it have to come first.
        if (c.remembered && remembered == nullptr) remembered = object.AddComponent<RecordingRememberedValue>();
        const std::size_t before = remembered != nullptr ? remembered->upcoming.size() : 0;
        bar->SetValue(c.value, c.liminal);
        EXPECT_EQ(slider->Value(), c.slider) << c.name;
        if (std::isnan(c.handedOn)) {
            if (remembered != nullptr) {
                EXPECT_EQ(remembered->upcoming.size(), before) << c.name;
            }
            continue;
        }
        // Guards the back() calls below against an empty list.
        ASSERT_EQ(remembered->upcoming.size(), before + 1) << c.name;
        EXPECT_EQ(remembered->upcoming.back(), c.handedOn) << c.name;
        // Each upcoming value comes with one Run, so the two lists stay equally long.
        ASSERT_EQ(remembered->runs.size(), remembered->upcoming.size()) << c.name;
        EXPECT_EQ(remembered->runs.back(), std::make_pair(true, 0.0)) << c.name;
    }
}

// Notes the slider's value only once the await is over, so an empty list means the routine is
// still waiting. Both pointers are used after the suspension and must outlive the routine.
engine::Routine FillThenNote(ProgressBarSegmentedOld* bar, float value, float seconds, std::vector<float>* seen) {
    co_await bar->SetValueAnimated(value, seconds);
    seen->push_back(bar->slider.Get()->Value());
}

TEST_F(SegmentedOldTest, ARoutineAwaitsTheAnimatedValue) {
    bar->SetMaxValue(4);
    bar->SetValue(1.0F);
    std::vector<float> seen;
    bar->StartRoutine(FillThenNote(bar, 3.0F, 0.5F, &seen));
    // 300 of the 500 milliseconds have passed, so the slider is strictly between 1 and 3.
    engine.RunFrames(3, platform::time::TimeSpan::FromMilliseconds(100));
    EXPECT_TRUE(seen.empty());
    EXPECT_GT(slider->Value(), 1.0F);
    EXPECT_LT(slider->Value(), 3.0F);
    // Brings the total to 600 milliseconds, past the end of the animation.
    engine.RunFrames(3, platform::time::TimeSpan::FromMilliseconds(100));
    EXPECT_EQ(seen, std::vector<float>{3.0F}) << "the routine goes on once the bar is there";

    // A target beyond the range animates to its end; no time sets it at once.
    seen.clear();
    bar->StartRoutine(FillThenNote(bar, 10.0F, 0.0F, &seen));
    // No frame runs after the start, so the await has to finish within StartRoutine itself. The
    // target 10 ends at the maximum, 4.
    EXPECT_EQ(seen, std::vector<float>{4.0F});
}

}  // namespace
}  // namespace game::toolkit::progress
