// The window form of the client command, on a display (Xvfb in CI).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/app/command_runner.h"
#include "engine/sdl/sdl_backend.h"
#include "testing/fs/temporary_folder.h"

namespace {

// Whether `image` holds the loader's bar in the loader's bar strip, 96 to 112
// above the bottom: a row with most of its width green, as the full bar's fill
// is (also under a popup's dimming): the loader still covers the first screen.
bool ShowsTheLoaderBar(const engine::SpriteImage& image) {
    for (int y = image.height - 112; y < image.height - 96; ++y) {
        int green = 0;
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* pixel = &image.pixels[(std::size_t(y) * image.width + x) * 4];
            if (pixel[1] > pixel[0] + 40 && pixel[1] > pixel[2] + 25) ++green;
        }
        if (green > image.width / 2) return true;
    }
    return false;
}

TEST(WindowTest, AScreenshotShowsTheFirstScreenOnceStartUpHasFinished) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display (tools/check.sh runs this under Xvfb)";
    const test_kit::fs::TemporaryFolder folder;
    const auto shot = folder.Path() / "shot.png";
    const auto finished = game::app::command_test::RunClient(
        {"--new-account", "--data-dir", (folder.Path() / "data").string(), "--screenshot", shot.string()},
        folder.Path());
    ASSERT_EQ(finished.exitCode, 0) << finished.err;
    // The status lines, in order: the home screen covers the board they are
    // drawn on, so they are read from the output the board also writes.
    std::size_t at = 0;
    for (const char* line : {"Services: ", "Data folder: ", "Screen: HOME",
                             "Start-up finished: ready (server status DEFAULT, next screen HOME)"}) {
        at = finished.out.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << " in\n" << finished.out;
    }

    std::ifstream file(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    const auto image = engine::sdl::DecodeImage(bytes);
    ASSERT_EQ(image->width, 360);
    ASSERT_EQ(image->height, 640);
    // Taken once the loader has slid away from the home screen.
    EXPECT_FALSE(ShowsTheLoaderBar(*image));
}

// Whether some rows in [top, bottom] hold text pixels beside darker ones in
// the middle half of the width, where a centred button label is drawn.
bool HasTextBetween(const engine::SpriteImage& image, int top, int bottom) {
    for (int y = top; y <= bottom; ++y) {
        bool bright = false;
        bool dark = false;
        for (int x = image.width / 4; x < 3 * image.width / 4; ++x) {
            const std::uint8_t* pixel = &image.pixels[(std::size_t(y) * image.width + x) * 4];
            const bool isBright = pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200;
            bright = bright || isBright;
            dark = dark || !isBright;
        }
        if (bright && dark) return true;
    }
    return false;
}

TEST(WindowTest, AFreshFolderWithoutTheOptionEndsOnTheStartPage) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display (tools/check.sh runs this under Xvfb)";
    const test_kit::fs::TemporaryFolder folder;
    const auto shot = folder.Path() / "shot.png";
    const auto finished = game::app::command_test::RunClient(
        {"--data-dir", (folder.Path() / "data").string(), "--screenshot", shot.string()}, folder.Path());
    ASSERT_EQ(finished.exitCode, 0) << finished.err;
    EXPECT_NE(finished.out.find("Start-up finished: ready (server status DEFAULT, next screen LOGIN)"),
              std::string::npos);

    std::ifstream file(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    const auto image = engine::sdl::DecodeImage(bytes);
    ASSERT_EQ(image->height, 640);
    // The start page's two buttons, 48 high from 320 and 396 below the top.
    EXPECT_TRUE(HasTextBetween(*image, 320, 368)) << "create a club";
    EXPECT_TRUE(HasTextBetween(*image, 396, 444)) << "log in";
}

}  // namespace
