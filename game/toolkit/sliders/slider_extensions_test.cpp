/*
 * Checks SetProgressBarData on a bar that starts at 20 out of 100, with a separate text label. The
 * first test covers the calls that take effect at once, the second follows an animated count frame
 * by frame, and the third starts a new call while a count is under way. The animated tests advance
 * the engine by hand, so the results depend on how many frames are run.
 */
#include "game/toolkit/sliders/slider_extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/canvas.h"
#include "platform/errors/errors.h"
#include "testing/engine/engine_fixture.h"

namespace game::toolkit::sliders {
namespace {

using engine::SceneObject;

class SliderExtensionsTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    engine::Slider* slider = nullptr;
    engine::TextLabel* text = nullptr;

    SliderExtensionsTest() {
        root.AddComponent<engine::Canvas>();
        slider = root.CreateChild("Bar").AddComponent<engine::Slider>();
        // The maximum comes before the value so that 20 and the later targets lie within the
        // range.
        slider->SetMaxValue(100.0F);
        slider->SetValue(20.0F);
        text = root.CreateChild("Percent").AddComponent<engine::TextLabel>();
    }

    // The texts of each frame until the count ends.
    std::vector<std::string> Count() {
        // Read before any frame runs, so the first entry is what the call itself left in the
        // label.
        std::vector<std::string> texts{text->Text()};
        // A fixed 60 frames, not a wait for the end; the count must finish within them.
        for (int frame = 0; frame < 60; ++frame) {
            engine.Frame();
            // A text that stays the same over several frames is kept once, which lets the test
            // below demand strictly rising numbers.
            if (texts.back() != text->Text()) texts.push_back(text->Text());
        }
        return texts;
    }
};

TEST_F(SliderExtensionsTest, AtOnceTheBarAndTheTextShowTheWholeValueInTheFormat) {
    const struct {
        const char* name;
        bool animate;
        bool sliderActive;
        std::string format;
        std::string text;
    } cases[] = {
        {"default format", false, true, "{0}%", "60%"},
        {"custom format", false, true, "{0} / 100", "60 / 100"},
        {"animated on an inactive slider", true, false, "{0}%", "60%"},
    };
    for (const auto& c : cases) {
        // Back to 20, so a 60 left by the previous case cannot make this one pass.
        slider->SetValue(20.0F);
        slider->Object().SetActive(c.sliderActive);
        SliderExtensions::SetProgressBarData(*slider, 60, c.animate, text, c.format);
        EXPECT_FLOAT_EQ(slider->Value(), 60.0F) << c.name;
        EXPECT_EQ(text->Text(), c.text) << c.name;
    }
    SliderExtensions::SetProgressBarData(*slider, 30, false);
    EXPECT_FLOAT_EQ(slider->Value(), 30.0F) << "without a text";
    // The brace is never closed, so formatting throws before the bar is touched.
    EXPECT_THROW(SliderExtensions::SetProgressBarData(*slider, 10, false, text, "{0"), platform::errors::FormatError);
    EXPECT_FLOAT_EQ(slider->Value(), 30.0F) << "nothing moves for a malformed format";
}

TEST_F(SliderExtensionsTest, AnimatedTheTextCountsWithTheBarToTheValue) {
    SliderExtensions::SetProgressBarData(*slider, 80, true, text, "{0} pts");
    EXPECT_LT(slider->Value(), 80.0F);
    const std::vector<std::string> texts = Count();
    EXPECT_FLOAT_EQ(slider->Value(), 80.0F);
    ASSERT_GE(texts.size(), 4U) << "it counts in steps";
    EXPECT_EQ(texts.front(), "20 pts");
    EXPECT_EQ(texts.back(), "80 pts");
    for (std::size_t i = 1; i < texts.size(); ++i) {
        // stoi reads the leading digits and stops at the space before "pts".
        EXPECT_LT(std::stoi(texts[i - 1]), std::stoi(texts[i])) << "counting up";
    }
}

TEST_F(SliderExtensionsTest, ALaterCallReplacesARunningCount) {
    SliderExtensions::SetProgressBarData(*slider, 90, true, text);
    // Three frames leave the count part of the way to 90 when the next call comes.
    engine.RunFrames(3);
    SliderExtensions::SetProgressBarData(*slider, 10, false, text);
    engine.RunFrames(60);
    EXPECT_FLOAT_EQ(slider->Value(), 10.0F);
    EXPECT_EQ(text->Text(), "10%");

    // The same again with an animated replacement: two counts running together would compete for
    // the bar, and the first would pull it towards 90.
    SliderExtensions::SetProgressBarData(*slider, 90, true, text);
    engine.RunFrames(3);
    SliderExtensions::SetProgressBarData(*slider, 50, true, text);
    engine.RunFrames(60);
    EXPECT_FLOAT_EQ(slider->Value(), 50.0F);
    EXPECT_EQ(text->Text(), "50%");
}

}  // namespace
}  // namespace game::toolkit::sliders
