// The live match screen mid-match in a real window (under Xvfb in
// tools/check.sh): the match fixture drawing through the window, the
// screen's scene under its root, both teams set up by hand and the dots
// placed from the simulator double's position updates; saved as a PNG
// picture and checked for its size, the pitch's colour and each dot's
// colour where its player stands.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/tracker/running_requests.h"
#include "engine/layout/canvas.h"
#include "engine/layout/geometry.h"
#include "engine/layout/layout_rect.h"
#include "engine/sdl/sdl_backend.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/screens/match/live/match_data_controller.h"
#include "game/screens/match/live/match_scene.h"
#include "game/screens/match/players/match_player_data_controller.h"
#include "game/shell/pages/content_page_root.h"
#include "game/views/match/overlay/match_overlay_manager.h"
#include "live_match/match/live_match.h"
#include "testing/engine/place.h"
#include "testing/fs/temporary_folder.h"
#include "testing/game_match/live_teams.h"
#include "testing/game_match/match_screen_fixture.h"
#include "testing/sdl/screenshot.h"
#include "testing/sdl/window_settings.h"

namespace game::screens::match::live {
namespace {

using client_data::callbacks::CallbackQueue;
using live_match::match::LiveMatch;
using platform::time::TimeSpan;
using Reporter = test_kit::game::MatchScreenFixture::Reporter;

// The window, made before the fixture so that its engine draws through it.
struct Window {
    Window() {
        try {
            backend.emplace(test_kit::sdl::WindowTestSettings("match"));
        } catch (const engine::sdl::BackendError& failed) {
            error = failed.what();
        }
        test_kit::game::detail::WindowBackend() = backend ? &*backend : nullptr;
    }
    ~Window() { test_kit::game::detail::WindowBackend() = nullptr; }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    std::optional<engine::sdl::SdlBackend> backend;
    std::string error;
};

class MatchWindowTest : private Window, public test_kit::game::MatchScreenFixture {
public:
    using Window::backend;
    using Window::error;
};

TEST_F(MatchWindowTest, AScreenshotShowsTheMatchMidMatchOnThePitch) {
    if (!backend) GTEST_SKIP() << "no window: " << error;
    managers->AddComponent<views::match::overlay::MatchOverlayManager>();
    engine::SceneObject& root = *matchScreen.root;
    root.SetActive(false);
    if (root.GetComponent<engine::Canvas>() == nullptr) root.AddComponent<engine::Canvas>();
    test_kit::engine::PlaceAt(root, {0, 0, 360, 640});
    BuildMatchScreen(root);
    root.SetActive(true);
    root.Find("Content/Pages")->GetComponent<shell::pages::ContentPageRoot>()->SetPage(PITCH_PAGE);

    ASSERT_TRUE(JoinLiveMatch());
    LiveMatch::UsersTeam().Setup(test_kit::game::LiveTeamArgs(Id("home"), {.primaryColor = "CC2222"}));
    LiveMatch::OpponentsTeam().Setup(
        test_kit::game::LiveTeamArgs(Id("away"), {.primaryColor = "2222CC", .firstPlayer = 17}));
    CallbackQueue::RunQueuedCallbacks();
    ServeMatch(StartedMatch());
    std::vector<framework::core::controllers::DataController*> loaded = {
        root.GetComponent<MatchDataController>(), root.GetComponent<MatchTimeDataController>(),
        root.GetComponent<MatchCrowdDataController>(), root.GetComponent<players::MatchPlayerDataController>()};
    for (auto* controller : loaded) {
        controller->SetDataContext(std::make_shared<framework::core::identifiers::DataContext>(MatchId()));
        controller->TriggerLoadContent(nullptr);
        controller->TriggerSceneStateChanged(true);
        controller->TriggerTransitionedTo();
    }
    CallbackQueue::RunQueuedCallbacks();
    StandInReporters({Reporter::MAIN_CONTROLLER, Reporter::PLAYERS_CONTROLLER});
    for (int i = 0; i < 45; ++i) Frames(1, TimeSpan::FromSeconds(0.1));
    ASSERT_TRUE(WaitUntil([&] { return matchNetwork->ConnectionState() == MatchNetworkManager::State::Connected; }));
    // Both elevens on the pitch, the home side in its own half (X runs up the
    // pitch), clear of the benches, the flags and the middle line.
    PlayerPlaces placed;
    for (int n = 0; n < DOTS_PER_SIDE; ++n) {
        const float across = 0.15F + 0.7F * float(n % 4) / 3.0F;
        const float up = 0.12F + 0.1F * float(n / 4);
        placed.push_back({PlayerGuid(n + 1), {up, across}});
        placed.push_back({PlayerGuid(n + 17), {1.0F - up, across}});
    }
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(DeliverPositionsAt(float(i), placed));
        Frames(1, TimeSpan::FromSeconds(0.5));
    }
    ASSERT_TRUE(WaitUntil([] { return ::client_data::tracker::RunningRequestCount() == 0; }));
    Frames(2, TimeSpan::FromSeconds(0.05));

    const test_kit::fs::TemporaryFolder folder;
    const std::filesystem::path shot = folder.Path() / "match.png";
    const auto image = test_kit::sdl::SaveScreenshot(*backend, shot);
    ASSERT_NE(image, nullptr);
    if (const char* keep = std::getenv("KLD_KEEP_SCREENSHOT")) {
        std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
    }
    const engine::Vector2 size = backend->OutputSize();
    EXPECT_EQ(image->width, int(size.x));
    EXPECT_EQ(image->height, int(size.y));
    // A corner of the pitch clear of the dots, the benches and the flags:
    // 8 % across, half-way up the pitch, which fills the pages' band.
    const int x = image->width * 8 / 100;
    const int y = int(float(image->height) * (1.0F - (0.12F + 0.52F * 0.74F)));
    const std::uint8_t* at = &image->pixels[(std::size_t(y) * std::size_t(image->width) + std::size_t(x)) * 4];
    EXPECT_NEAR(at[0], 41, 3);
    EXPECT_NEAR(at[1], 140, 3);
    EXPECT_NEAR(at[2], 61, 3);

    // The dots stand where the players are: each shown dot's centre has its
    // side's colour (home red, away blue), not the pitch's.
    const engine::Rect screen = engine::LayoutRect::On(root).WorldRect();
    engine::SceneObject* dots = root.Find("Content/Pages/Page " + std::to_string(PITCH_PAGE) + "/Pitch/Dots");
    ASSERT_NE(dots, nullptr);
    int shown = 0;
    for (const bool home : {true, false}) {
        for (int i = 0; i < DOTS_PER_SIDE; ++i) {
            const std::string name = (home ? "Home" : "Away") + std::to_string(i);
            SCOPED_TRACE(name);
            engine::SceneObject* dot = dots->Find(name);
            ASSERT_NE(dot, nullptr);
            if (!dot->IsActiveInHierarchy()) continue;
            ++shown;
            const engine::Vector2 centre = engine::LayoutRect::On(*dot).WorldRect().Center();
            const int px = int((centre.x - screen.x) / screen.width * float(image->width));
            const int py = int((1.0F - (centre.y - screen.y) / screen.height) * float(image->height));
            ASSERT_TRUE(px >= 0 && px < image->width && py >= 0 && py < image->height) << px << "," << py;
            const std::uint8_t* pixel =
                &image->pixels[(std::size_t(py) * std::size_t(image->width) + std::size_t(px)) * 4];
            const int own = home ? pixel[0] : pixel[2];
            const int other = home ? pixel[2] : pixel[0];
            EXPECT_GT(own, 150) << int(pixel[0]) << " " << int(pixel[1]) << " " << int(pixel[2]);
            EXPECT_LT(other, 100) << int(pixel[0]) << " " << int(pixel[1]) << " " << int(pixel[2]);
            EXPECT_LT(pixel[1], 100);
        }
    }
    EXPECT_EQ(shown, 2 * DOTS_PER_SIDE) << "both elevens are on the pitch";
}

}  // namespace
}  // namespace game::screens::match::live
