// The player screen and the contract overview of the player-details popup
// of a sample player in a real window (under Xvfb in tools/check.sh), saved
// as PNG pictures: the texts are drawn where the screens put them.

#include <gtest/gtest.h>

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
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/screens/squad/player_details_data_controller.h"
#include "game/screens/squad/player_data_controller.h"
#include "game/screens/squad/player_scenes.h"
#include "game/shell/localization/localization_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "testing/engine/place.h"
#include "testing/game/fake_status_policy.h"
#include "testing/local_service/local_world.h"
#include "testing/sdl/screenshot.h"
#include "testing/sdl/window_test.h"

namespace game::screens::squad {
namespace {

using client_data::player::requests::PlayerRequests;
using engine::SceneObject;
using network::core::status::RequestStatus;

// Black text on a white backdrop lets ExpectInked measure drawn glyphs simply by counting dark
// pixels.
constexpr engine::Color WHITE{1, 1, 1, 1};
constexpr engine::Color BLACK{0, 0, 0, 1};

// A window, the local world and a sample player of the user's squad.
class PlayerWindowTest : public test_kit::sdl::WindowTest {
public:
    PlayerWindowTest() : WindowTest("player") {}

    void SetUp() override {
        WindowTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so this one has to ask
        // for it before it uses the world.
        if (IsSkipped()) return;
        auto [status, players] = world.Answer<RequestStatus, std::vector<PlayerDataContainer>>(
            [](auto callback) { PlayerRequests::RequestGetAllPlayersInMyTeam(callback); });
        ASSERT_TRUE(status.IsSuccess());
        // front() needs at least one player. A fatal failure here also keeps googletest from
        // running the test body, so no test sees an unfilled `player`.
        ASSERT_FALSE(players.empty());
        player = players.front();
    }
    // Runs before the fixture's members are destroyed, so `world` still exists while the
    // process-wide caches are emptied. The next test then starts without this one's players.
    void TearDown() override { network::cache::registry::CacheManager::ClearAllCaches(); }

    // A white backdrop under the scene's root, the texts black and placed.
    static void Prepare(engine::Engine& engine, const std::vector<std::pair<engine::TextLabel*, engine::Rect>>& texts) {
        // The scene must be built before this call, since the root is used without a check.
        SceneObject& root = *engine.BaseScene().Find("Root");
        SceneObject& backdrop = test_kit::engine::AddImage(root, "Backdrop", WHITE, {0, 0, 360, 640}).Object();
        // As the first child, the backdrop lies behind the screen's own objects instead of
        // covering the texts.
        backdrop.SetIndexInParent(0);
        for (const auto& [text, rect] : texts) {
            test_kit::engine::PlaceAt(text->Object(), rect);
            text->SetColor(BLACK);
            text->SetFontSize(24);
        }
        // The root is switched on only once the texts are placed and coloured. One frame then runs
        // before Load hands over any data.
        root.SetActive(true);
        root.GetComponent<framework::core::controllers::SceneRoot>()->MarkInitialized();
        engine.Loop().RunFrame();
    }
    // Opens the screen with `context` and runs frames until the world is quiet.
    void Load(engine::Engine& engine, framework::core::controllers::DataController& screen,
              std::shared_ptr<framework::core::identifiers::DataContext> context) {
        // The context goes in before the load is triggered, so the screen already knows which
        // player to show when its loading starts.
        screen.SetDataContext(std::move(context));
        screen.TriggerSceneStateChanged(true);
        screen.TriggerLoadContent(nullptr);
        screen.TriggerTransitionedTo();
        // Each step moves the world's loop on by 16 ms, about one frame at 60 Hz, and then runs an
        // engine frame, so answers and the screen advance together.
        world.Settle([&engine, this] {
            world.Loop().Advance(platform::time::TimeSpan::FromMilliseconds(16));
            engine.Loop().RunFrame();
        });
    }
    // The screenshot's dark pixels inside each rectangle; none in a blank one.
    void ExpectInked(const std::string& name, const std::vector<std::pair<engine::Rect, int>>& inked) {
        const auto image = test_kit::sdl::Screenshot(Backend(), name);
        ASSERT_TRUE(image);
        const engine::Vector2 size = Backend().OutputSize();
        // The rectangles are scaled by the output size, so the picture must have the same width
        // for the pixel positions to match.
        ASSERT_EQ(image->width, int(size.x));
        // The layout is 640 units high, and this one factor serves both axes: an output 1280
        // pixels high gives 2.
        const float scale = size.y / 640.0F;
        const auto dark = [&](const engine::Rect& rect) {
            // Layout y runs up from the bottom, picture rows run down from the top, so the edges
            // are swapped and subtracted from 640. At scale 1, {20, 560, 320, 40} covers columns
            // 20 to 340 and rows 40 to 80.
            return test_kit::sdl::DarkPixels(*image, int(rect.x * scale), int((640 - rect.YMax()) * scale),
                                             int(rect.XMax() * scale), int((640 - rect.y) * scale));
        };
        for (const auto& [rect, least] : inked) EXPECT_GT(dark(rect), least);
        // This control area lies below both text rectangles. A dark or unpainted picture would
        // pass the minimum counts above but fails here.
        EXPECT_EQ(dark({200, 20, 100, 40}), 0);
    }

    test_kit::local_service::LocalWorld world;
    test_kit::game::FakeStatusPolicy policy;
    PlayerDataContainer player;
};

TEST_F(PlayerWindowTest, AScreenshotShowsTheSamplePlayersNameAndEnergy) {
    engine::Engine engine(Backend());
    BuildPlayerScene(engine.BaseScene());
    auto& screen = *engine.BaseScene().Find("Root")->GetComponent<PlayerDataController>();
    // The texts are placed relative to their parent panels. Stretching the panels makes those
    // rectangles agree with the ones ExpectInked checks.
    for (SceneObject* panel : {screen.nameText->Object().Parent(), screen.energyOutsideText->Object().Parent()}) {
        engine::LayoutRect::On(*panel).FillParent();
    }
    // The two rectangles do not overlap (y 560 to 600 and 480 to 520), so the ink of one text
    // cannot count for the other.
    const engine::Rect nameRect{20, 560, 320, 40};
    const engine::Rect energyRect{20, 480, 160, 40};
    Prepare(engine, {{screen.nameText.Get(), nameRect}, {screen.energyOutsideText.Get(), energyRect}});
    Load(engine, screen, std::make_shared<framework::core::identifiers::DataContext>(player.GUID()));
    // A player with number 7 is expected as "7. " followed by the first and last name.
    const std::string name = std::to_string(player.JerseyNumber()) + ". " + player.FirstName() + " " + player.LastName();
    // The text is checked before the picture, which tells wrong data apart from a drawing problem.
    ASSERT_EQ(screen.nameText->Text(), name);
    for (int i = 0; i < 3; ++i) engine.Loop().RunFrame();
    ExpectInked("player", {{nameRect, 50}, {energyRect, 20}});
}

TEST_F(PlayerWindowTest, AScreenshotShowsTheDetailsPopupsContractLengthAndSalary) {
    engine::Engine engine(Backend());
    // The shipped terms, as the app shows them.
    engine.BaseScene().CreateObject("Managers").AddComponent<shell::localization::LocalizationManager>();
    BuildPlayerDetailsScene(engine.BaseScene());
    auto& details = *engine.BaseScene().Find("Root")->GetComponent<PlayerDetailsDataController>();
    engine::LayoutRect::On(*details.contractWindow).FillParent();
    const engine::Rect lengthRect{20, 560, 320, 40};
    const engine::Rect salaryRect{20, 480, 200, 40};
    Prepare(engine, {{details.contractLengthText.Get(), lengthRect}, {details.dailySalaryText.Get(), salaryRect}});
    auto context = std::make_shared<framework::core::identifiers::DataContext>(player.GUID());
    // The context carries two values, the player's GUID and the window to open. The second selects
    // the contract window, whose texts are measured below.
    context->Add(framework::core::identifiers::DataContextIdentifiers::PlayerDetails::WINDOW(),
                 PlayerDetailsDataController::PlayerDetailsWindow::CONTRACT);
    Load(engine, details, std::move(context));
    // The wording is left open here; the texts only have to be filled in before their ink is
    // counted.
    ASSERT_NE(details.contractLengthText->Text(), "");
    ASSERT_NE(details.dailySalaryText->Text(), "");
    for (int i = 0; i < 3; ++i) engine.Loop().RunFrame();
    ExpectInked("player_details", {{lengthRect, 20}, {salaryRect, 10}});
}

}  // namespace
}  // namespace game::screens::squad
