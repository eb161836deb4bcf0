// The training facility's main page over a local world in a real window
// (under Xvfb in tools/check.sh), saved as "training_facility.png" in the
// test's working folder: the panels' usage and the team reward are drawn
// where the screen put them, and the empty log leaves its place blank.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/layout/layout_rect.h"
#include "engine/scene/engine.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/screens/facilities_transfers/training_facility_data_controller.h"
#include "game/screens/facilities_transfers/training_facility_scene.h"
#include "network/cache/registry/cache_manager.h"
#include "testing/engine/place.h"
#include "testing/game/fake_status_policy.h"
#include "testing/local_service/local_world.h"
#include "testing/local_service/training_world.h"
#include "testing/sdl/screenshot.h"
#include "testing/sdl/window_test.h"

namespace game::screens::facilities_transfers {
namespace {

using engine::SceneObject;

// The backdrop takes this colour and the labels the one below, so dark pixels inside a label's
// rectangle stand for drawn glyphs.
constexpr engine::Color WHITE{1, 1, 1, 1};
constexpr engine::Color BLACK{0, 0, 0, 1};

class TrainingFacilityWindowTest : public test_kit::sdl::WindowTest {
protected:
    TrainingFacilityWindowTest() : WindowTest("training facility") {}
};

TEST_F(TrainingFacilityWindowTest, AScreenshotShowsTheMainPagesPanelsAndReward) {
    test_kit::local_service::LocalWorld world;
    // A session of this cycle needs some time after the cycle's start at midnight.
    world.Loop().Advance(platform::time::TimeSpan::FromMinutes(10));
    test_kit::game::FakeStatusPolicy policy;
    test_kit::local_service::ShapeTraining(world, {.level = 2});

    {
        // The engine lives in this inner block, so it is destroyed before the caches are cleared
        // and before the policy and the world go.
        engine::Engine engine(Backend());
        BuildTrainingFacilityScene(engine.BaseScene());
        SceneObject& root = *engine.BaseScene().Find("Root");
        SceneObject& backdrop = test_kit::engine::AddImage(root, "Backdrop", WHITE, {0, 0, 4000, 4000}).Object();
        // First among the root's children, the backdrop comes before the pages in sibling order
        // and does not cover them with white.
        backdrop.SetIndexInParent(0);
        auto& screen = *root.GetComponent<TrainingFacilityDataController>();
        SceneObject& page = *root.Find("Pages/MainPage");
        std::vector<engine::TextLabel*> texts;
        for (const char* path : {"TeamInfo/Usage", "AcademyInfo/Usage", "IndividualInfo/Usage", "TeamReward"}) {
            auto* text = page.Find(path)->GetComponent<engine::TextLabel>();
            text->SetColor(BLACK);
            text->SetFontSize(24);
            texts.push_back(text);
        }
        root.GetComponent<framework::core::controllers::SceneRoot>()->MarkInitialized();
        engine.Loop().RunFrame();

        // No transition manager runs here, so the test plays its part by hand: the context first,
        // then the scene state, the content and the finished transition.
        screen.SetDataContext(std::make_shared<framework::core::identifiers::DataContext>());
        screen.TriggerSceneStateChanged(true);
        screen.TriggerLoadContent(nullptr);
        screen.TriggerTransitionedTo();
        // One pump moves the world's clock by 16 ms and plays one engine frame, so the answers and
        // the screen's reaction to them advance together.
        world.Settle([&engine, &world] {
            world.Loop().Advance(platform::time::TimeSpan::FromMilliseconds(16));
            engine.Loop().RunFrame();
        });
        // The labels stand in the order of the paths above: index 0 is the team's usage, index 3
        // the reward. Level 2 gives two team slots and none is used yet, hence "0/2".
        ASSERT_EQ(texts[0]->Text(), "0/2");
        ASSERT_FALSE(texts[3]->Text().empty());
        ASSERT_FALSE(page.Find("EarlierLog")->IsActiveSelf());
        for (int i = 0; i < 3; ++i) engine.Loop().RunFrame();

        const auto image = test_kit::sdl::SaveScreenshot(Backend(), std::filesystem::current_path() / "training_facility.png");
        ASSERT_TRUE(image);
        const engine::Rect screenRect = engine::LayoutRect::On(root).WorldRect();
        const float scale = float(image->height) / screenRect.height;
        // Layout y grows upwards while image rows count from the top, so the top edge becomes the
        // first row. With a screen 720 high at y 0 and an image of 1440 rows the scale is 2, and a
        // rectangle from y 600 to 700 covers rows 40 to 240.
        const auto inked = [&](const engine::Rect& rect) {
            return test_kit::sdl::DarkPixels(*image, int((rect.x - screenRect.x) * scale),
                                             int((screenRect.YMax() - rect.YMax()) * scale),
                                             int((rect.XMax() - screenRect.x) * scale),
                                             int((screenRect.YMax() - rect.y) * scale));
        };
        for (const engine::TextLabel* text : texts) {
            EXPECT_GT(inked(engine::LayoutRect::On(text->Object()).WorldRect()), 20) << text->Text();
        }
        EXPECT_EQ(inked(engine::LayoutRect::On(*page.Find("EarlierLog")).WorldRect()), 0) << "no log";
    }
    // The caches are reached through a static call and belong to no object of this test, so they
    // are emptied by hand.
    network::cache::registry::CacheManager::ClearAllCaches();
}

}  // namespace
}  // namespace game::screens::facilities_transfers
