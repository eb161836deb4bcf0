// The window form of the client command, on a display (Xvfb in CI).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/app/command_runner.h"
#include "engine/sdl/sdl_backend.h"
#include "testing/fs/temporary_folder.h"

namespace {

// The rows of `image` that hold text pixels (bright on the dark background),
// as runs of adjacent rows, top first.
std::vector<std::pair<int, int>> TextBands(const engine::SpriteImage& image) {
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < image.height; ++y) {
        bool text = false;
        for (int x = 0; x < image.width && !text; ++x) {
            const std::uint8_t* pixel = &image.pixels[(std::size_t(y) * image.width + x) * 4];
            text = pixel[0] > 128 && pixel[1] > 128 && pixel[2] > 128;
        }
        if (!text) continue;
        if (!bands.empty() && bands.back().second == y - 1) {
            bands.back().second = y;
        } else {
            bands.emplace_back(y, y);
        }
    }
    return bands;
}

TEST(WindowTest, AScreenshotShowsTheStatusLinesOnceStartUpHasFinished) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display (tools/check.sh runs this under Xvfb)";
    const test_kit::fs::TemporaryFolder folder;
    const auto shot = folder.Path() / "shot.png";
    const auto finished = game::app::command_test::RunClient(
        {"--new-account", "--data-dir", (folder.Path() / "data").string(), "--screenshot", shot.string()},
        folder.Path());
    ASSERT_EQ(finished.exitCode, 0) << finished.err;
    EXPECT_NE(finished.out.find("Start-up finished: ready"), std::string::npos);

    std::ifstream file(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    const auto image = engine::sdl::DecodeImage(bytes);
    ASSERT_EQ(image->width, 360);
    ASSERT_EQ(image->height, 640);
    // Eight status lines with the loader's, each one band of text or more
    // (long ones wrap), all drawn before the picture was taken; the last one
    // ends the text.
    const auto bands = TextBands(*image);
    EXPECT_GE(bands.size(), 8U);
    ASSERT_FALSE(bands.empty());
    EXPECT_LT(bands.back().second, image->height / 2);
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
