// The highlight overlay in a real window (under Xvfb in tools/check.sh): a
// screenshot of a screen with one button highlighted.

#include <gtest/gtest.h>

#include <cstdint>

#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/engine.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/widgets/button.h"
#include "platform/time/clock.h"
#include "testing/engine/place.h"
#include "testing/sdl/window_test.h"

namespace game::screens::guided_content::tutorial {
namespace {

using engine::Color;
using engine::LayoutRect;
using engine::Rect;
using engine::SceneObject;
using engine::SpriteImage;

constexpr Color WHITE{1, 1, 1, 1};
constexpr Color GREEN{0, 1, 0, 1};

struct Pixel {
    int r, g, b;
};

// Reads the red, green and blue of one pixel stored as four bytes, row after row from the top. In
// a 360 wide image (10, 10) starts at byte (10 * 360 + 10) * 4 = 14440. The position is not
// checked, so it must lie inside the image.
Pixel At(const SpriteImage& image, int x, int y) {
    const std::uint8_t* p = image.pixels.data() + (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4;
    return {p[0], p[1], p[2]};
}

class HighlighterWindowTest : public test_kit::sdl::WindowTest {
protected:
    HighlighterWindowTest() : WindowTest("highlighter") {}
};

TEST_F(HighlighterWindowTest, AScreenshotShowsTheTooltipTextAndTheDarkAroundTheCutOut) {
    // Declared before the engine, so the clock and its override are still in place while the
    // engine is destroyed at the end of the test.
    platform::time::ManualClock clock;
    const platform::time::ScopedClockOverride clockOverride(clock);
    engine::Engine engine(Backend());
    SceneObject& screen = engine.BaseScene().CreateObject("Screen");
    screen.AddComponent<engine::Canvas>();
    test_kit::engine::AddImage(screen, "Background", WHITE, {0, 0, 360, 640});
    SceneObject& button = test_kit::engine::AddImage(screen, "Button", GREEN, {130, 60, 100, 50}).Object();
    button.AddComponent<engine::Button>();
    // Must stay the last root created, because the text is looked up below through Roots().back().
    auto& highlighter = *engine.BaseScene().CreateObject("Highlighter").AddComponent<Highlighter>();
    highlighter.HighlightTutorial(button, "Tap the green button to go on",
                                  framework::core::identifiers::TutorialStateIdentifiers::ExplainHome::HOME_GENERIC());
    for (int i = 0; i < 3; ++i) engine.Loop().RunFrame();
    const SpriteImage shot = Backend().ReadPixels();
    // The fixed 640 in the row arithmetic and the pixel positions below hold only for this size,
    // so a mismatch ends the test here.
    ASSERT_EQ(shot.width, 360);
    ASSERT_EQ(shot.height, 640);

    // Outside the cut-out the white screen is darkened; inside, the button
    // shows as it is (pixel rows count from the top).
    const Pixel corner = At(shot, 10, 10);
    // White under black at alpha 0.7 keeps 30 percent of its light, about 255 * 0.3 = 76. The
    // bound of 110 leaves room for rounding and blending.
    EXPECT_LT(corner.r, 110);
    EXPECT_LT(corner.g, 110);
    // The button spans y 60 to 110, so its centre is 85 from the bottom, which is pixel row 555.
    const Pixel inside = At(shot, 180, 640 - 85);
    EXPECT_EQ(inside.r, 0);
    EXPECT_EQ(inside.g, 255);

    // Dark text pixels inside the tooltip's text rectangle.
    const Rect text = engine.BaseScene()
                          .Roots()
                          .back()
                          ->Find("Overlay/Tooltip/Text")
                          ->GetComponent<LayoutRect>()
                          ->WorldRect();
    ASSERT_GT(text.height, 0.0F);
    int inked = 0;
    // World y grows upwards and pixel rows grow downwards, so the rectangle's upper edge YMax
    // gives the first row.
    for (int y = int(640 - text.YMax()); y < int(640 - text.y); ++y) {
        for (int x = int(text.x); x < int(text.XMax()); ++x) {
            const Pixel pixel = At(shot, x, y);
            // TEXT_COLOR comes to roughly (6, 27, 38) on a white panel, so a limit of 128 for each
            // channel separates glyph pixels from the background.
            if (pixel.r < 128 && pixel.g < 128 && pixel.b < 128) ++inked;
        }
    }
    // A low minimum and not an exact count, so the test does not depend on how the font's edges
    // are smoothed.
    EXPECT_GT(inked, 50);
}

}  // namespace
}  // namespace game::screens::guided_content::tutorial
