// The live pitch in a real window (under Xvfb in tools/check.sh): 22 dots,
// the ball and the focused player's name plate, saved as a PNG picture.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/sdl/sdl_backend.h"
#include "game/views/match/overlay/match_overlay_manager.h"
#include "game/views/match/pitch/pitch_fixture.h"
#include "game/views/match/plates/name_plates.h"
#include "platform/time/clock.h"
#include "testing/fs/temporary_folder.h"
#include "testing/sdl/window_test.h"

namespace game::views::match::overlay {
namespace {

using pitch::test::Pitch;

// Draws a full pitch through the SDL backend in a real window and checks the result by its pixels.
// The dots and the ball come from the pitch fixture; the focus plate is built by hand and given to
// the manager, which puts it on one home dot. After three frames the window is saved, read back
// and decoded. Single pixels then stand for the bare pitch, a keeper of each side and the plate,
// each compared with a small tolerance or a limit.
constexpr engine::Color HOME{0.85F, 0.1F, 0.1F, 1.0F};
constexpr engine::Color AWAY{0.1F, 0.2F, 0.9F, 1.0F};

class PitchWindowTest : public test_kit::sdl::WindowTest {
protected:
    PitchWindowTest() : WindowTest("pitch") {}
};

TEST_F(PitchWindowTest, AScreenshotShowsTheDotsTheBallAndANamePlateOnThePitch) {
    // The override is installed before the engine is built and, as locals are destroyed in reverse
    // order, outlives it, so the engine has the manual clock throughout.
    platform::time::ManualClock clock;
    const platform::time::ScopedClockOverride clockOverride(clock);
    engine::Engine engine(Backend());
    auto& overlay = *engine.BaseScene().CreateObject("Managers").AddComponent<MatchOverlayManager>();
    Pitch pitch{Pitch::MakeRoot(engine.BaseScene())};

    // Both sides in two halves of the pitch, the home side attacking the
    // top goal; the centre circle stays free.
    const float columns[] = {0.15F, 0.38F, 0.62F, 0.85F};
    std::vector<pitch::MatchPlayer*> dots;
    for (const bool home : {true, false}) {
        const auto at = [home](float y) { return home ? y : 1.0F - y; };
        int number = 1;
        const auto add = [&](float x, float y) {
            pitch::MatchPlayer& dot = pitch.Dot((home ? "Home " : "Away ") + std::to_string(number), {x, at(y)},
                                                home ? HOME : AWAY);
            dot.SetPlayer(pitch::test::LivePlayer("p", "Player", number++), nullptr);
            dot.OnHomeTeam = home;
            dots.push_back(&dot);
        };
        // Each side gets 1 + 4 + 4 + 2 = 11 dots. `at` mirrors the away side, so its keeper stands
        // at 0.95 where the home keeper is at 0.05.
        add(0.5F, 0.05F);
        for (const float x : columns) add(x, 0.18F);
        for (const float x : columns) add(x, 0.3F);
        add(0.3F, 0.4F);
        add(0.7F, 0.4F);
    }
    ASSERT_EQ(dots.size(), 22U);
    pitch.Ball({0.62F, 0.45F});

    engine::SceneObject& plateObject = pitch.root.CreateChild("Focus Plate");
    Pitch::PlacePoint(plateObject, {0.5F, 0.5F}, {160, 24});
    auto& plate = *plateObject.AddComponent<plates::MatchPlayerNamePlate>();
    plate.plate = plateObject.CreateChild("Plate");
    engine::LayoutRect::On(*plate.plate).SetSizeDelta({160, 24});
    plate.plate->AddComponent<engine::Image>()->SetColor(engine::Color{0.05F, 0.05F, 0.1F, 0.8F});
    engine::SceneObject& text = plate.plate->CreateChild("Text");
    engine::LayoutRect::On(text).FillParent();
    plate.text = text.AddComponent<engine::TextLabel>();
    plate.text->SetFontSize(14);
    plate.plateOffsetY = 20;
    overlay.SetFocusPlayerNamePlate(plate);
    overlay.SetMatchBall(*pitch.dots.Find("Ball"));
    // Home dots come first: 0 is the keeper and 1 to 8 are the two rows of four, so 9 is the dot
    // at (0.3, 0.4).
    overlay.SetFocusPlayer(*dots[9]);

    for (int i = 0; i < 3; ++i) engine.Loop().RunFrame();
    const test_kit::fs::TemporaryFolder folder;
    const std::filesystem::path shot = folder.Path() / "pitch.png";
    Backend().SaveScreenshot(shot);

    std::ifstream file(shot, std::ios::binary);
    ASSERT_TRUE(file.good());
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    const auto image = engine::sdl::DecodeImage(bytes);
    const engine::Vector2 size = Backend().OutputSize();
    EXPECT_EQ(image->width, int(size.x));
    EXPECT_EQ(image->height, int(size.y));
    const auto pixel = [&image](int x, int y) {
        // Rows follow one another with four bytes a pixel: at width 100, pixel (2, 1) starts at
        // byte (100 + 2) * 4 = 408.
        return &image->pixels[(std::size_t(y) * std::size_t(image->width) + std::size_t(x)) * 4];
    };
    const std::uint8_t* centre = pixel(image->width / 2, image->height / 2);
    EXPECT_NEAR(centre[0], 26, 2);
    EXPECT_NEAR(centre[1], 153, 2);
    EXPECT_NEAR(centre[2], 51, 2);
    // The home keeper by the bottom goal, the away keeper by the top one
    // (rows count from the top), and the plate below the focused dot.
    const auto near = [](const std::uint8_t* at, engine::Color color) {
        return std::abs(at[0] - color.r * 255) < 3 && std::abs(at[1] - color.g * 255) < 3 &&
               std::abs(at[2] - color.b * 255) < 3;
    };
    EXPECT_TRUE(near(pixel(image->width / 2, image->height * 95 / 100), HOME));
    EXPECT_TRUE(near(pixel(image->width / 2, image->height * 5 / 100), AWAY));
    // The focused dot is at x 0.3 and, counted from the top, y 0.6. The plate is 160 wide, so 72
    // to the right is still within its half of 80. Its green of 0.05 at alpha 0.8, blended over a
    // green of 153, gives about 41, under the limit of 60 that bare pitch would exceed.
    const std::uint8_t* onPlate = pixel(image->width * 3 / 10 + 72, image->height * 6 / 10 + 14);
    EXPECT_LT(onPlate[1], 60);
    EXPECT_TRUE(plate.plate->IsActiveInHierarchy());
}

}  // namespace
}  // namespace game::views::match::overlay
