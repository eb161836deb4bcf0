// The player screen of a sample player in a real window (under Xvfb in
// tools/check.sh), saved as a PNG picture: the name and the energy text are
// drawn where the screen put them.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client_data/player/requests/player_requests.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/engine.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/screens/squad/player_data_controller.h"
#include "game/screens/squad/player_scenes.h"
#include "network/cache/registry/cache_manager.h"
#include "testing/engine/place.h"
#include "testing/game/fake_status_policy.h"
#include "testing/local_service/local_world.h"
#include "testing/sdl/screenshot.h"
#include "testing/sdl/window_settings.h"

namespace game::screens::squad {
namespace {

using client_data::player::requests::PlayerRequests;
using engine::SceneObject;
using network::core::status::RequestStatus;

constexpr engine::Color WHITE{1, 1, 1, 1};
constexpr engine::Color BLACK{0, 0, 0, 1};

TEST(PlayerWindowTest, AScreenshotShowsTheSamplePlayersNameAndEnergy) {
    std::optional<engine::sdl::SdlBackend> backend;
    try {
        backend.emplace(test_kit::sdl::WindowTestSettings("player"));
    } catch (const engine::sdl::BackendError& error) {
        GTEST_SKIP() << "no window: " << error.what();
    }
    test_kit::local_service::LocalWorld world;
    test_kit::game::FakeStatusPolicy policy;
    auto [status, players] = world.Answer<RequestStatus, std::vector<PlayerDataContainer>>(
        [](auto callback) { PlayerRequests::RequestGetAllPlayersInMyTeam(callback); });
    ASSERT_TRUE(status.IsSuccess());
    ASSERT_FALSE(players.empty());
    const PlayerDataContainer& player = players.front();

    {
        engine::Engine engine(*backend);
        BuildPlayerScene(engine.BaseScene());
        SceneObject& root = *engine.BaseScene().Find("Root");
        SceneObject& backdrop = test_kit::engine::AddImage(root, "Backdrop", WHITE, {0, 0, 360, 640}).Object();
        backdrop.SetIndexInParent(0);
        auto& screen = *root.GetComponent<PlayerDataController>();
        for (SceneObject* panel : {screen.nameText->Object().Parent(), screen.energyOutsideText->Object().Parent()}) {
            engine::LayoutRect::On(*panel).FillParent();
        }
        const engine::Rect nameRect{20, 560, 320, 40};
        const engine::Rect energyRect{20, 480, 160, 40};
        test_kit::engine::PlaceAt(screen.nameText->Object(), nameRect);
        test_kit::engine::PlaceAt(screen.energyOutsideText->Object(), energyRect);
        for (engine::TextLabel* text : {screen.nameText.Get(), screen.energyOutsideText.Get()}) {
            text->SetColor(BLACK);
            text->SetFontSize(24);
        }
        root.SetActive(true);
        root.GetComponent<framework::core::controllers::SceneRoot>()->MarkInitialized();
        engine.Loop().RunFrame();

        screen.SetDataContext(std::make_shared<framework::core::identifiers::DataContext>(player.GUID()));
        screen.TriggerSceneStateChanged(true);
        screen.TriggerLoadContent(nullptr);
        screen.TriggerTransitionedTo();
        world.Settle([&engine, &world] {
            world.Loop().Advance(platform::time::TimeSpan::FromMilliseconds(16));
            engine.Loop().RunFrame();
        });
        const std::string name =
            std::to_string(player.JerseyNumber()) + ". " + player.FirstName() + " " + player.LastName();
        ASSERT_EQ(screen.nameText->Text(), name);
        for (int i = 0; i < 3; ++i) engine.Loop().RunFrame();

        const auto image = test_kit::sdl::Screenshot(*backend, "player");
        ASSERT_TRUE(image);
        const engine::Vector2 size = backend->OutputSize();
        ASSERT_EQ(image->width, int(size.x));
        const float scale = size.y / 640.0F;
        // Dark pixels inside each text's rectangle (rows count from the top);
        // the white backdrop around them.
        const auto inked = [&](const engine::Rect& rect) {
            int dark = 0;
            for (int y = int((640 - rect.YMax()) * scale); y < int((640 - rect.y) * scale); ++y) {
                for (int x = int(rect.x * scale); x < int(rect.XMax() * scale); ++x) {
                    const std::uint8_t* p = &image->pixels[(std::size_t(y) * std::size_t(image->width) + std::size_t(x)) * 4];
                    if (p[0] < 128 && p[1] < 128 && p[2] < 128) ++dark;
                }
            }
            return dark;
        };
        EXPECT_GT(inked(nameRect), 50);
        EXPECT_GT(inked(energyRect), 20);
        EXPECT_EQ(inked({200, 20, 100, 40}), 0);
    }
    network::cache::registry::CacheManager::ClearAllCaches();
}

}  // namespace
}  // namespace game::screens::squad
