// The GIF seams unbound and bound: the desktop's defaults find and play
// nothing, a bound implementation is the current one until it goes.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/widgets/image.h"
#include "game/services/gif/gif_player.h"
#include "game/services/gif/gif_search_client.h"
#include "testing/engine/headless_engine.h"
#include "testing/game/fake_gif_player.h"
#include "testing/game/fake_gif_search_client.h"
#include "testing/logging/log_capture.h"

namespace game::services::gif {
namespace {

using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;

TEST(GifServicesTest, UnboundTheSearchAnswersNoResultsWithOneInformationLine) {
    LogCapture& log = LogCapture::Instance();
    int answers = 0;
    GifSearchResponse answered;
    CurrentGifSearchClient()->Search("Soccer", [&](GifSearchResponse response) {
        ++answers;
        answered = std::move(response);
    });
    // No frame is run before this check, so the completion must have run within Search, and
    // exactly once.
    EXPECT_EQ(answers, 1);
    ASSERT_TRUE(answered.has_value()) << "a response, without results";
    EXPECT_TRUE(answered->empty());
    const auto lines = log.At(LogLevel::INFORMATION);
    // The test stops here on a mismatch, because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    // The keyword replaces {0} in the message, which supplies the quotes around it.
    EXPECT_NE(lines[0].find("\"Soccer\""), std::string::npos) << lines[0];
}

TEST(GifServicesTest, UnboundThePlayerLeavesTheImageEmptyAndReportsNoFrame) {
    test_kit::engine::HeadlessEngine engine;
    auto& image = *engine.BaseScene().CreateObject("Gif").AddComponent<::engine::Image>();
    int frames = 0;
    CurrentGifPlayer()->Play("http://gifs/a", image, "Gif", [&](const GifFrame&) { ++frames; });
    // A player may report its first frame after Play has returned, so a few frames pass before the
    // counter is checked.
    engine.RunFrames(3);
    CurrentGifPlayer()->Clear("Gif");
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(image.SpriteName(), "");
}

TEST(GifServicesTest, ABoundImplementationIsCurrentWhileBound) {
    // These pointers are kept to compare at the end. That works because each fallback is a single
    // static object, so falling back again yields the same address.
    const auto unboundClient = CurrentGifSearchClient();
    const auto unboundPlayer = CurrentGifPlayer();
    {
        // Both bindings last as long as this block; the two checks after it rely on their being
        // gone.
        test_kit::game::ScopedGifSearchClient client;
        test_kit::game::ScopedGifPlayer player;
        EXPECT_EQ(CurrentGifSearchClient(), client.Shared());
        EXPECT_EQ(CurrentGifPlayer(), player.Shared());
    }
    EXPECT_EQ(CurrentGifSearchClient(), unboundClient);
    EXPECT_EQ(CurrentGifPlayer(), unboundPlayer);
}

}  // namespace
}  // namespace game::services::gif
