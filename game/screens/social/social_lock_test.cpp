// The social screen's lock over the league fixture's ladder (G1 to G3, the
// void leagues V1 and V2, then the qualification league Q), with the
// shell's scene handling and transitions and a recording status policy.

#include <gtest/gtest.h>

#include <string>

#include "client_data/league/requests/league_requests_fixture.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/screens/social/social_scene.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/request_settle.h"

namespace game::screens::social {
namespace {

using framework::core::scene_type::SceneType;

// Page numbers as CurrentPage() reports them. They follow the order of the pages in the social
// scene, so reordering the pages there means changing these too.
constexpr int kSocialContent = 0;
constexpr int kLock = 1;

// Joins the league fixture's stored teams and request loop to a headless engine that runs the real
// social scene, so a test can store a team, open the screen and read which page it chose.
class SocialLockTest : public client_data::league::test::LeagueRequestsTest {
protected:
    void SetUp() override {
        LeagueRequestsTest::SetUp();
        // Added before the scene is loaded, so that it is there by the time BuildSocialScene runs.
        managers.AddComponent<shell::localization::LocalizationManager>();
        engine.Engine().RegisterScene("SOCIAL", BuildSocialScene);
        const auto load = engine.Engine().LoadSceneAdditive("SOCIAL");
        ASSERT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        // Looked up once and kept as a plain pointer through every Open(), so the scene must stay
        // loaded for the whole test.
        pages = test_kit::engine::FindComponent<shell::pages::ContentPageRoot>(engine.Engine(), "SOCIAL:Root/Pages");
        ASSERT_NE(pages, nullptr);
    }

    void Frames() {
        // Each step pumps the request loop as well as the engine, and the wait ends only when the
        // transition is over too. Without that second condition a test could read the page halfway
        // through a transition.
        ASSERT_TRUE(test_kit::game::RunUntilRequestsSettle(
            engine, [&] { loop.Pump().Tick(); }, [&] { return !screens.transitions.IsInTransition(); }));
    }
    // Opens the screen, which loads its content each time.
    void Open() {
        // Going home first makes the next transition a real change of scene. On a second Open()
        // the social screen is already showing and would otherwise have no reason to load again.
        screens.transitions.TransitionToScene(SceneType::HOME);
        Frames();
        screens.transitions.TransitionToScene(SceneType::SOCIAL);
        Frames();
    }
    std::string LockText() {
        const auto* text = test_kit::engine::FindComponent<engine::TextLabel>(
            engine.Engine(), "SOCIAL:Root/Pages/LockContentPage/LockDescriptionText");
        // A missing label gives a text of its own, so a failure message tells it apart from a
        // label that is empty.
        return text != nullptr ? text->Text() : "(none)";
    }

    // The order of these members matters, as each is built from those above it: `managers` needs
    // the engine, and `screens` needs both. They are destroyed in the reverse order.
    test_kit::engine::HeadlessEngine engine{loop};
    engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    shell::popups::PopupScreens screens{engine, managers, {}, {}, {SceneType::SOCIAL}};
    test_kit::game::FakeStatusPolicy policy;
    shell::pages::ContentPageRoot* pages = nullptr;
};

TEST_F(SocialLockTest, ATeamInQualificationSeesTheLockNamingItsNextLeagueAndOnceOutTheSocialContent) {
    StoreTeam(Me(), "Q");
    Open();
    EXPECT_EQ(pages->CurrentPage(), kLock);
    // V2 stands directly above Q in the ladder, so the void leagues are not skipped when the next
    // league is named.
    EXPECT_NE(LockText().find("League V2"), std::string::npos) << LockText();

    // Storing the team changes nothing on the screen by itself. The second Open() loads the
    // content again, and that load switches the page.
    StoreTeam(Me(), "G3");
    Open();
    EXPECT_EQ(pages->CurrentPage(), kSocialContent);
}

}  // namespace
}  // namespace game::screens::social
