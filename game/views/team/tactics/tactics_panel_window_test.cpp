// The tactics panel in a real window (under Xvfb in tools/check.sh), saved as
// a PNG picture: nothing is drawn before a category is set up, its title and
// option names after.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/scene/engine.h"
#include "engine/sdl/sdl_backend.h"
#include "game/views/team/tactics/tactics_panel_test_kit.h"
#include "testing/engine/place.h"
#include "testing/sdl/screenshot.h"
#include "testing/sdl/window_test.h"

namespace game::views::team::tactics {
namespace {

using engine::SceneObject;

constexpr engine::Color WHITE{1, 1, 1, 1};
constexpr engine::Color BLACK{0, 0, 0, 1};

class TacticsPanelWindowTest : public test_kit::sdl::WindowTest {
protected:
    TacticsPanelWindowTest() : WindowTest("tactics_panel") {}
};

// Counts dark pixels and reads no text, so it does not matter that the test adds no localization
// or reference manager of its own.
TEST_F(TacticsPanelWindowTest, AScreenshotShowsTheCategoryOnceSetUp) {
    engine::Engine engine(Backend());
    SceneObject& root = engine.BaseScene().CreateObject("Root");
    root.AddComponent<engine::Canvas>();
    // A white ground leaves the black texts as the dark pixels to count.
    test_kit::engine::AddImage(root, "Backdrop", WHITE, {0, 0, 360, 640});
    TacticsPanel& panel = test::AddTacticsPanel(root);
    test_kit::engine::PlaceAt(panel.Object(), {0, 0, 360, 640});
    // The texts are styled on the templates before any set-up, so that the copies made later carry
    // the black colour and the size.
    auto* category = panel.categoryTemplate->GetComponent<TacticsCategory>();
    std::vector<engine::TextLabel*> texts = {category->title.Get()};
    for (const auto& name : category->optionTemplate->GetComponent<TacticsToggle>()->nameTexts) texts.push_back(name.Get());
    for (engine::TextLabel* text : texts) {
        text->SetColor(BLACK);
        text->SetFontSize(20);
        engine::LayoutRect::On(text->Object()).FillParent();
    }
    // Runs three frames so that layout and drawing settle before the picture is taken. A failed
    // screenshot gives -1, which fails both the check for 0 and the check for more than 50.
    const auto inked = [this, &engine](const char* name) {
        for (int i = 0; i < 3; ++i) engine.Loop().RunFrame();
        const auto image = test_kit::sdl::Screenshot(Backend(), name);
        return image ? test_kit::sdl::DarkPixels(*image, 0, 0, image->width, image->height) : -1;
    };
    EXPECT_EQ(inked("tactics_panel_empty"), 0);

    // The callback may be empty: the category tests it before calling.
    ASSERT_NE(panel.SetupCategory(test::Mentality(), {}), nullptr);
    EXPECT_GT(inked("tactics_panel"), 50);
}

}  // namespace
}  // namespace game::views::team::tactics
