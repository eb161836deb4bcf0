// The home screen over a local world in a real window (under Xvfb in
// tools/check.sh), saved as "home_screen.png" in the test's working folder:
// the team's name on the profile button and the league's name on the league
// button are drawn where the screen put them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/layout/layout_rect.h"
#include "engine/scene/engine.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/screens/home/home_data_controller.h"
#include "game/screens/home/home_scene.h"
#include "network/cache/registry/cache_manager.h"
#include "testing/engine/place.h"
#include "testing/game/fake_status_policy.h"
#include "testing/local_service/local_world.h"
#include "testing/sdl/screenshot.h"
#include "testing/sdl/window_test.h"

namespace game::screens::home {
namespace {

using engine::SceneObject;

constexpr engine::Color WHITE{1, 1, 1, 1};
constexpr engine::Color BLACK{0, 0, 0, 1};

class HomeWindowTest : public test_kit::sdl::WindowTest {
protected:
    HomeWindowTest() : WindowTest("home screen") {}
};

TEST_F(HomeWindowTest, AScreenshotShowsTheTeamNameAndTheLeagueButton) {
    test_kit::local_service::LocalWorld world;
    // Records what reaches the central policy: nothing of the world's may fail.
    test_kit::game::FakeStatusPolicy policy;
    {
        // The engine lives in an inner block, so the scene and its controllers are destroyed
        // before the caches are cleared and while the world and the policy still exist.
        engine::Engine engine(Backend());
        BuildHomeScene(engine.BaseScene());
        SceneObject& root = *engine.BaseScene().Find("Root");
        // A plain white field behind the screen means that dark pixels counted later come from the
        // labels and not from an empty or dark background.
        SceneObject& backdrop = test_kit::engine::AddImage(root, "Backdrop", WHITE, {0, 0, 4000, 4000}).Object();
        // Index 0 puts the backdrop ahead of its siblings, so it is drawn behind the widgets
        // instead of covering them.
        backdrop.SetIndexInParent(0);
        auto& screen = *root.GetComponent<HomeDataController>();
        std::vector<engine::TextLabel*> texts;
        // The order matters: the checks below read texts[0] as the team's name and texts[1] as the
        // league's.
        for (const char* path : {"Content/TeamHighlightRoot/ProfileButtonWidget/TeamNameText",
                                 "Content/LeagueWidget/LeagueNameText"}) {
            auto* text = root.Find(path)->GetComponent<engine::TextLabel>();
            text->SetColor(BLACK);
            text->SetFontSize(24);
            texts.push_back(text);
        }
        root.GetComponent<framework::core::controllers::SceneRoot>()->MarkInitialized();
        engine.Loop().RunFrame();

        // The test plays the part of the navigation code, so the data context has to be in place
        // before the load and transition triggers run.
        screen.SetDataContext(std::make_shared<framework::core::identifiers::DataContext>());
        screen.TriggerSceneStateChanged(true);
        screen.TriggerLoadContent(nullptr);
        screen.TriggerTransitionedTo();
        // Each step moves the world's clock by 16 ms and then runs one frame, so replies from the
        // local service and the screen's reaction to them advance together.
        world.Settle([&engine, &world] {
            world.Loop().Advance(platform::time::TimeSpan::FromMilliseconds(16));
            engine.Loop().RunFrame();
        });
        // An empty label can leave no ink, so stopping here tells missing data apart from a
        // drawing failure.
        ASSERT_FALSE(texts[0]->Text().empty()) << "the team's name";
        ASSERT_FALSE(texts[1]->Text().empty()) << "the league's name";
        for (const auto& call : policy.Calls()) {
            // A failed call is accepted only if its code is in the list of exceptions recorded
            // with that same call.
            const bool tolerated = std::find(call.exceptions.begin(), call.exceptions.end(), call.status.Code()) !=
                                   call.exceptions.end();
            EXPECT_TRUE(call.status.IsSuccess() || tolerated) << call.status.ToString();
        }
        for (int i = 0; i < 3; ++i) engine.Loop().RunFrame();

        const auto image = test_kit::sdl::SaveScreenshot(Backend(), std::filesystem::current_path() / "home_screen.png");
        ASSERT_TRUE(image);
        const engine::Rect screenRect = engine::LayoutRect::On(root).WorldRect();
        // One factor taken from the heights serves both axes. An image 720 pixels high over a root
        // 1440 units high gives 0.5.
        const float scale = float(image->height) / screenRect.height;
        // World y grows upwards while image rows grow downwards, so the top row comes from YMax.
        // With a root from y 0 to 1440 and scale 0.5, a label from y 1300 to 1340 covers rows 50
        // to 70.
        const auto inked = [&](const engine::Rect& rect) {
            return test_kit::sdl::DarkPixels(*image, int((rect.x - screenRect.x) * scale),
                                             int((screenRect.YMax() - rect.YMax()) * scale),
                                             int((rect.XMax() - screenRect.x) * scale),
                                             int((screenRect.YMax() - rect.y) * scale));
        };
        for (const engine::TextLabel* text : texts) {
            EXPECT_GT(inked(engine::LayoutRect::On(text->Object()).WorldRect()), 20) << text->Text();
        }
    }
    // The caches are reached through a static call and not through the local world, so they are
    // emptied explicitly once the engine is gone.
    network::cache::registry::CacheManager::ClearAllCaches();
}

}  // namespace
}  // namespace game::screens::home
