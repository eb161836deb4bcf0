// The social screen's current-group page in a real window (under Xvfb in
// tools/check.sh), saved as social_group_top.png and social_group_bottom.png
// in the working folder: a member's group of six, taller than the phone
// screen, at the top of its scroll view and scrolled to its end. The
// controller stays off; the page's parts are filled as its answers would.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/engine.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/widgets/text_label.h"
#include "game/screens/social/social_group_data_controller.h"
#include "game/screens/social/social_group_page.h"
#include "game/shell/pages/content_page_root.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/charts/line_renderer.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/views/social/group_rows.h"
#include "testing/sdl/screenshot.h"
#include "testing/sdl/window_test.h"

namespace game::screens::social {
namespace {

using engine::SceneObject;

// Gives the test its window and its Backend(). The page is built directly on an engine made over
// that backend, so no scene has to be loaded.
class SocialGroupWindowTest : public test_kit::sdl::WindowTest {
protected:
    SocialGroupWindowTest() : WindowTest("social group") {}
};

// Does nothing when the handle has no target, so a label the page failed to build won't stop the
// fill. It would show only in the saved picture or in the checks further down.
void SetText(engine::Handle<engine::TextLabel>& label, std::string text) {
    if (engine::TextLabel* shown = label.Get()) shown->SetText(std::move(text));
}

TEST_F(SocialGroupWindowTest, AScreenshotShowsTheGroupAtTheTopAndItsLowerButtonsScrolledIn) {
    engine::Engine engine(Backend());
    SceneObject& canvas = engine.BaseScene().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    // Off: it would read the group from the services.
    SceneObject& controller = canvas.CreateChild("Controller");
    controller.SetActive(false);
    // BuildGroupPages fills this component's fields with the parts it makes, and from here on the
    // test reaches the page only through them. The component is needed even though its object is
    // inactive.
    auto& group = *controller.AddComponent<SocialGroupDataController>();
    SceneObject& page = canvas.CreateChild("SocialContentPage");
    engine::LayoutRect::On(page).FillParent();
    BuildGroupPages(page, group);
    engine.Loop().RunFrame();

    // Shown and filled inside a frame, as the controller's answers do.
    const auto show = [&group] {
        group.groupContentPageRoot->SetPage(1);
        SetText(group.groupHeader->groupNameText, "Lions");
        SetText(group.groupHeader->collectedAmountText, "1200");
        group.adminContainer->SetActive(false);
        for (int i = 1; i <= 6; ++i) {
            // Each call takes one more row from the members' pool, giving six rows numbered from
            // 1. A null row is skipped, so a pool that yields too few would make the content
            // shorter and could fail the height check.
            auto* row = group.membersObjectPool.GetPooledObject<views::social::GroupMember>();
            if (row == nullptr) continue;
            SetText(row->positionText, std::to_string(i));
            SetText(row->userNameText, "user" + std::to_string(i));
            SetText(row->teamNameText, "Team " + std::to_string(i));
            row->kickButton->Object().SetActive(false);
            row->promoteButton->Object().SetActive(false);
            row->adminIcon->SetActive(false);
        }
        group.trophyContainer->SetActive(false);
        group.trophiesHeader->SetActive(false);
        group.recordsHeader->SetActive(false);
        group.recordsObjectPool.Parent()->SetActive(false);
        group.historyLines->SetPoints({{0.0F, 0.0F}, {0.5F, 1.0F}, {1.0F, 0.5F}});
        SetText(group.currentRank, "2/7");
        group.socialLeagueClaimButton->Object().SetActive(false);
    };
    // The post only queues the fill, which then runs inside one of the frames below. `show` holds
    // `group` by reference, which is sound because the engine that owns it lives to the end of the
    // test. The further frames give the layout time to follow the new rows and hidden parts before
    // anything is measured.
    ASSERT_TRUE(engine.Loop().Queue().Post(show));
    for (int i = 0; i < 3; ++i) engine.Loop().RunFrame();

    auto& view = *group.currentGroupPage->GetComponent<toolkit::scroll::ScrollView>();
    const engine::Vector2 size = Backend().OutputSize();
    // The layout is 640 units high whatever the window's size, so this is the number of pixels per
    // unit. A window 960 pixels high gives 1.5.
    const float scale = size.y / 640.0F;
    // Whether `object`'s label is drawn inside its world rectangle on the
    // screen (the buttons' sprites are not loaded here: light text on dark).
    const auto drawn = [&](const engine::SceneObject& object, const engine::SpriteImage& image) {
        const engine::Rect rect = object.GetComponent<engine::LayoutRect>()->WorldRect();
        int light = 0;
        // World y grows upwards from the bottom of the screen while image rows count down from the
        // top, so the upper edge gives the first row. At a scale of 1.5, a rectangle from y 100 to
        // 144 covers rows 744 to 810. Clamping to the image leaves no rows for a rectangle wholly
        // off the screen, and the answer is then false.
        const int top = std::max(0, int((640.0F - rect.YMax()) * scale));
        const int bottom = std::min(image.height, int((640.0F - rect.y) * scale));
        const int left = std::max(0, int(rect.x * scale));
        const int right = std::min(image.width, int(rect.XMax() * scale));
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                // The pixels are stored row by row at four bytes each. The first three must all be
                // above 192, which leaves out strongly coloured pixels as well as dark ones.
                const std::uint8_t* p = &image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
                if (p[0] > 192 && p[1] > 192 && p[2] > 192) ++light;
            }
        }
        // A threshold above zero keeps a few stray light pixels from passing as a label.
        return light > 20;
    };
    const SceneObject& invite = *group.InviteObject;
    const SceneObject& challenge = group.socialLeagueChallengeButton->Object();
    // The page object carries the scroll view and stays in place while its content moves, so its
    // top edge, read before scrolling, still serves for the last check.
    const float viewportTop = engine::LayoutRect::On(*group.currentGroupPage).WorldRect().YMax();

    const auto top = test_kit::sdl::SaveScreenshot(Backend(), std::filesystem::current_path() / "social_group_top.png");
    ASSERT_TRUE(top);
    // `drawn` turns layout units into pixels with the output's scale, so its answers hold only if
    // the picture has the output's size.
    ASSERT_EQ(top->width, int(size.x));
    EXPECT_GT(view.content->Height(), 640.0F) << "taller than the screen";
    EXPECT_TRUE(drawn(invite, *top)) << "the invite button is drawn where it was laid out";
    // The bottom of the screen is y 0, so an upper edge below zero puts the whole button out of
    // sight.
    EXPECT_LT(challenge.GetComponent<engine::LayoutRect>()->WorldRect().YMax(), 0.0F)
        << "the challenge button lies below the screen";

    // Vertical position 0 is the end of the content. The frames after it let the move reach the
    // layout and the picture before the second screenshot.
    view.SetNormalizedPosition({0.0F, 0.0F});
    for (int i = 0; i < 3; ++i) engine.Loop().RunFrame();
    const auto bottom =
        test_kit::sdl::SaveScreenshot(Backend(), std::filesystem::current_path() / "social_group_bottom.png");
    ASSERT_TRUE(bottom);
    EXPECT_TRUE(drawn(challenge, *bottom)) << "scrolled in and drawn at its height";
    EXPECT_FALSE(drawn(invite, *bottom));
    // The header's lower edge is compared, so the header must have left the viewport entirely and
    // not just in part.
    EXPECT_GT(engine::LayoutRect::On(group.groupHeader->Object()).WorldRect().y, viewportTop)
        << "the header scrolled off the top";
}

}  // namespace
}  // namespace game::screens::social
