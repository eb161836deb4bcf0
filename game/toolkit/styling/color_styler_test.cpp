/*
 * Applies themes to a small badge and checks the colours that reach the draw list, not just the
 * component fields. The fixture wires one widget into each of the styler's lists, and ExpectTheme
 * runs a frame before it reads the drawn colours. The tests cover the colour form, the tier form
 * with missing colours, and malformed tiers that must leave the badge as it was.
 */
#include "game/toolkit/styling/color_styler.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client_data/rewards/progress/manager_level_records.h"
#include "game/toolkit/color/color_utilities.h"
#include "engine/layout/canvas.h"
#include "engine/widgets/image.h"
#include "platform/errors/errors.h"
#include "testing/engine/color_checks.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/place.h"
#include "testing/reward_data/reward_documents.h"

namespace game::toolkit::styling {
namespace {

using client_data::rewards::progress::ManagerLevelConfigTierDataContainer;
using engine::Color;
using engine::SceneObject;
using toolkit::color::ColorUtilities;

using test_kit::engine::kGrey;
// Differs from the alphas of the theme colours used below, so an image that took the theme's alpha
// would be noticed.
constexpr float kTertiaryAlpha = 0.4F;

// Builds a tier from optional hex texts; nullopt stands for a colour the tier lacks.
ManagerLevelConfigTierDataContainer Tier(std::optional<std::string> primary, std::optional<std::string> secondary,
                                         std::optional<std::string> tertiary) {
    return ManagerLevelConfigTierDataContainer(
        test_kit::reward_data::Tier(0, std::move(primary), std::move(secondary), std::move(tertiary)), nullptr);
}

class ColorStylerTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    ColorStyler* styler = nullptr;
    engine::Image* card = nullptr;  // carries the gradient, turned a quarter
    engine::Image* primary = nullptr;
    engine::Image* secondary = nullptr;
    engine::Image* tertiary = nullptr;
    engine::TextLabel* text = nullptr;

    ColorStylerTest() {
        root.AddComponent<engine::Canvas>();
        SceneObject& widget = root.CreateChild("Badge");
        styler = widget.AddComponent<ColorStyler>();
        card = &test_kit::engine::AddImage(widget, "Card", kGrey.WithAlpha(1.0F), {0, 0, 50, 50});
        card->SetColor(Color{});
        auto* effect = card->AddComponent<gradient::GradientEffect>();
        // Set away from zero, so a theme that dropped the rotation would change the corner
        // colours.
        effect->SetRotation(90);
        primary = &test_kit::engine::AddImage(widget, "Primary", kGrey, {60, 0, 10, 10});
        secondary = &test_kit::engine::AddImage(widget, "Secondary", kGrey, {80, 0, 10, 10});
        tertiary = &test_kit::engine::AddImage(widget, "Tertiary", kGrey.WithAlpha(kTertiaryAlpha), {100, 0, 10, 10});
        SceneObject& label = widget.CreateChild("Level");
        test_kit::engine::PlaceAt(label, {0, 60, 100, 30});
        text = label.AddComponent<engine::TextLabel>();
        text->SetText("12");
        // The lists are filled by hand here, in place of the scene data.
        styler->gradients = {effect};
        styler->primaryImages = {primary};
        styler->secondaryImages = {secondary};
        styler->tertiaryImages = {tertiary};
        styler->tertiaryTexts = {text};
    }

    // Empty when the image has no entry in the last draw list, which then fails the comparison
    // with a colour.
    std::optional<Color> Drawn(const engine::Image& image) {
        return test_kit::engine::ColorOf(engine.LastDrawList(), image.Object());
    }
    // Lower-left, upper-left, upper-right, lower-right.
    std::vector<Color> Corners() {
        const auto mesh = test_kit::engine::MeshOf(engine.LastDrawList(), card->Object());
        // Without a mesh the list is empty and cannot match the four expected corners.
        return mesh ? mesh->colors : std::vector<Color>{};
    }
    // Shared by the tests; `what` names the case in the failure output.
    void ExpectTheme(const Color& p, const Color& s, const Color& t, const std::string& what) {
        // The draw list dates from the last frame, so one is run to bring the new colours into it.
        engine.Frame();
        // A quarter turn: primary along the bottom, secondary along the top.
        test_kit::engine::ExpectColorsNear(Corners(), {p, s, s, p}, what);
        EXPECT_EQ(Drawn(*primary), p) << what;
        EXPECT_EQ(Drawn(*secondary), s) << what;
        // The image is expected with the theme's red, green and blue but its own 0.4 alpha,
        // whereas the text further down takes the colour with its alpha.
        EXPECT_EQ(Drawn(*tertiary), t.WithAlpha(kTertiaryAlpha)) << what;
        const engine::DrawEntry* label = test_kit::engine::TextEntryOf(engine.LastDrawList(), text->Object());
        // A void function, so ASSERT can leave it before the null entry is dereferenced.
        ASSERT_NE(label, nullptr) << what;
        EXPECT_EQ(label->color, t) << what;
    }
};

TEST_F(ColorStylerTest, ThreeColoursThemeGradientsImagesAndTexts) {
    const Color red = ColorUtilities::HexToColor("FF0000");
    const Color blue = ColorUtilities::HexToColor("0000FF");
    // The last pair, 80, is an alpha of 128 / 255, about 0.5. The text must show it, while the
    // tertiary image stays at 0.4.
    const Color green = ColorUtilities::HexToColor("00FF0080");
    styler->ApplyTheme(red, blue, green);
    ExpectTheme(red, blue, green, "colours");
    EXPECT_EQ(styler->gradients[0].Get()->Rotation(), 90.0F) << "the rotation stays";
}

TEST_F(ColorStylerTest, TheTierFormReadsTheTiersHexColours) {
    // The hex texts mix "#", "0x" and plain forms. Color{} is the expected white, both for FFFFFF
    // and for a missing colour.
    const struct {
        const char* name;
        ManagerLevelConfigTierDataContainer tier;
        Color primary;
        Color secondary;
        Color tertiary;
    } cases[] = {
        {"all three", Tier("#FFCC4F", "0x1B2329", "FFFFFF"), ColorUtilities::HexToColor("FFCC4F"),
         ColorUtilities::HexToColor("1B2329"), Color{}},
        {"a missing colour reads as white", Tier("4A2DBC", std::nullopt, "57F287"), ColorUtilities::HexToColor("4A2DBC"),
         Color{}, ColorUtilities::HexToColor("57F287")},
        {"no tier at all", ManagerLevelConfigTierDataContainer(), Color{}, Color{}, Color{}},
    };
    // The cases share one styler, so each theme has to paint over the previous one, including with
    // white.
    for (const auto& c : cases) {
        styler->ApplyTheme(c.tier);
        ExpectTheme(c.primary, c.secondary, c.tertiary, c.name);
    }
}

TEST_F(ColorStylerTest, AMalformedTierColourRaisesBeforeAnythingChanges) {
    const Color red = ColorUtilities::HexToColor("FF0000");
    // A known red state first, so that any green from the refused tiers would stand out.
    styler->ApplyTheme(red, red, red);
    // The bad text is the third one: painting each colour as soon as it was read would already
    // have turned the primary parts green.
    EXPECT_THROW(styler->ApplyTheme(Tier("00FF00", "00FF00", "GG0000")), platform::errors::FormatError);
    // A text of the wrong length raises a different error from one with letters that are not hex
    // digits.
    EXPECT_THROW(styler->ApplyTheme(Tier("00FF00", "00F", "00FF00")), platform::errors::ArgumentOutOfRangeError);
    ExpectTheme(red, red, red, "unchanged");
}

}  // namespace
}  // namespace game::toolkit::styling
