// The GIF selector in a real window (under Xvfb in tools/check.sh), saved as
// a PNG picture: the default term's results stand in two columns, the
// longer ones balanced by the shorter. The fake player marks each played
// tile's picture green, as a decoded first frame would fill it.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/layout/layout_rect.h"
#include "engine/scene/engine.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/widgets/image.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/screens/social/gif_selector_data_controller.h"
#include "game/screens/social/social_popup_scenes.h"
#include "game/views/chat/gif_image.h"
#include "testing/game/fake_gif_player.h"
#include "testing/game/fake_gif_search_client.h"
#include "testing/sdl/screenshot.h"
#include "testing/sdl/window_test.h"

namespace game::screens::social {
namespace {

using engine::SceneObject;
using test_kit::game::FakeGifSearchClient;

constexpr engine::Color GREEN{0.0F, 1.0F, 0.0F, 1.0F};

class GifSelectorWindowTest : public test_kit::sdl::WindowTest {
protected:
    GifSelectorWindowTest() : WindowTest("gif selector") {}
};

TEST_F(GifSelectorWindowTest, AScreenshotShowsTheResultsInTwoBalancedColumns) {
    // Both fakes are created before the engine, so the engine and its scene are destroyed first,
    // while the fakes are still in place.
    test_kit::game::ScopedGifSearchClient search;
    test_kit::game::ScopedGifPlayer player;
    // The widths are equal, so the heights decide the balance: 120 goes left, 60 goes right, and
    // 50 also goes right because that column, at 60, is still the shorter one.
    search->Script("Soccer", std::vector{FakeGifSearchClient::Result("a", "100", "120"),
                                         FakeGifSearchClient::Result("b", "100", "60"),
                                         FakeGifSearchClient::Result("c", "100", "50")});
    {
        engine::Engine engine(Backend());
        BuildGifSelectorScene(engine.BaseScene());
        SceneObject& root = *engine.BaseScene().Find("Root");
        auto& selector = *root.GetComponent<GifSelectorDataController>();
        root.GetComponent<framework::core::controllers::SceneRoot>()->MarkInitialized();
        engine.Loop().RunFrame();
        // The test raises the screen's steps itself, in order. No frame runs before the pools are
        // read, so the results must be in them by the time the last call returns.
        selector.SetDataContext(std::make_shared<framework::core::identifiers::DataContext>());
        selector.TriggerSceneStateChanged(true);
        selector.TriggerLoadContent(nullptr);
        selector.TriggerTransitionedTo();
        const auto left = selector.leftGifImageObjectPool.UsedPooledObjectsAsComponents<views::chat::GifImage>();
        const auto right = selector.rightGifImageObjectPool.UsedPooledObjectsAsComponents<views::chat::GifImage>();
        // ASSERT rather than EXPECT, because the indexing below is valid only with these sizes.
        ASSERT_EQ(left.size(), 1u) << "the tallest alone on the left";
        ASSERT_EQ(right.size(), 2u);
        // Only images handed to the player turn green, so the pixel checks also prove that each
        // tile was played. The frames after this draw the new colour before the screenshot.
        for (const auto& played : player->Plays()) played.image->SetColor(GREEN);
        for (int i = 0; i < 3; ++i) engine.Loop().RunFrame();

        const auto image = test_kit::sdl::Screenshot(Backend(), "gif_selector");
        ASSERT_TRUE(image);
        const engine::Vector2 size = Backend().OutputSize();
        ASSERT_EQ(image->width, int(size.x));
        // The world is taken as 640 units high, so this is pixels per unit: 2 for an output 1280
        // pixels high.
        const float scale = size.y / 640.0F;
        // Green pixels at the centre of a tile's world rectangle (rows count from the top).
        const auto green = [&](const views::chat::GifImage& tile) {
            const engine::Rect rect = engine::LayoutRect::On(tile.Object()).WorldRect();
            const int x = int((rect.x + rect.width / 2.0F) * scale);
            // World y grows upwards but picture rows grow downwards, hence 640 minus the centre.
            // At scale 2, a tile at y 400 with height 120 has its centre at 460 and is sampled in
            // row 360.
            const int y = int((640.0F - (rect.y + rect.height / 2.0F)) * scale);
            const std::uint8_t* p =
                &image->pixels[(std::size_t(y) * std::size_t(image->width) + std::size_t(x)) * 4];
            return p[0] < 64 && p[1] > 192 && p[2] < 64;
        };
        EXPECT_TRUE(green(*left[0]));
        EXPECT_TRUE(green(*right[0]));
        EXPECT_TRUE(green(*right[1]));
        const engine::Rect tall = engine::LayoutRect::On(left[0]->Object()).WorldRect();
        const engine::Rect shortOne = engine::LayoutRect::On(right[0]->Object()).WorldRect();
        // Heights of 120 and 60 at equal widths give a ratio of 2; 1.9 leaves room for rounding.
        EXPECT_GT(tall.height, 1.9F * shortOne.height);
        EXPECT_LT(tall.x, shortOne.x);
    }
}

}  // namespace
}  // namespace game::screens::social
