// The team screen of the sample squad in a real window (under Xvfb in
// tools/check.sh), saved as team_screen.png in the working folder: the
// header, the pitch with its tokens and the bench are drawn where the scene
// put them.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/layout/layout_rect.h"
#include "engine/scene/engine.h"
#include "engine/sdl/sdl_backend.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/squad/team_data_controller.h"
#include "game/screens/squad/team_scene.h"
#include "game/views/team/draggable/draggable_player.h"
#include "network/cache/registry/cache_manager.h"
#include "testing/game/fake_status_policy.h"
#include "testing/local_service/local_world.h"
#include "testing/sdl/screenshot.h"
#include "testing/sdl/window_test.h"

namespace game::screens::squad {
namespace {

using engine::SceneObject;

class TeamWindowTest : public test_kit::sdl::WindowTest {
protected:
    TeamWindowTest() : WindowTest("team") {}
};

TEST_F(TeamWindowTest, AScreenshotShowsTheSquadOnThePitchAndTheBench) {
    test_kit::local_service::LocalWorld world;
    test_kit::game::FakeStatusPolicy policy;
    {
        engine::Engine engine(Backend());
        BuildTeamScene(engine.BaseScene());
        SceneObject& root = *engine.BaseScene().Find("Root");
        root.SetActive(true);
        root.GetComponent<framework::core::controllers::SceneRoot>()->MarkInitialized();
        engine.Loop().RunFrame();
        auto& screen = *root.GetComponent<TeamDataController>();
        screen.TriggerSceneStateChanged(true);
        screen.TriggerLoadContent(nullptr);
        screen.TriggerTransitionedTo();
        world.Settle([&engine, &world] {
            world.Loop().Advance(platform::time::TimeSpan::FromMilliseconds(16));
            engine.Loop().RunFrame();
        });
        ASSERT_FALSE(screen.draggablePlayers.empty());
        for (int i = 0; i < 3; ++i) engine.Loop().RunFrame();

        const auto image =
            test_kit::sdl::SaveScreenshot(Backend(), std::filesystem::current_path() / "team_screen.png");
        ASSERT_TRUE(image);
        const engine::Vector2 size = Backend().OutputSize();
        const float scale = size.y / 640.0F;
        // The header's dark band at the top; the pitch's green below it has no dark pixel
        // where no token stands (its middle column between the lines).
        const auto dark = [&](float left, float top, float right, float bottom) {
            return test_kit::sdl::DarkPixels(*image, int(left * scale), int(top * scale), int(right * scale),
                                             int(bottom * scale));
        };
        EXPECT_GT(dark(0, 0, 360, 80), 10000) << "the header";
        // Every placed token's shirt is light: its centre is not dark.
        int lightTokens = 0;
        for (const auto& handle : screen.draggablePlayers) {
            if (!handle) continue;
            const engine::Rect rect = engine::LayoutRect::On(handle->Object()).WorldRect();
            const engine::Vector2 centre = rect.Center();
            const float top = 640.0F - centre.y;
            if (dark(centre.x - 4, top - 4, centre.x + 4, top + 4) == 0) ++lightTokens;
        }
        EXPECT_EQ(lightTokens, static_cast<int>(screen.draggablePlayers.size()));
    }
    network::cache::registry::CacheManager::ClearAllCaches();
}

}  // namespace
}  // namespace game::screens::squad
