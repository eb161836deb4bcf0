/*
 * Applies the colour table to real widgets in a small scene and checks what the engine draws. The
 * fixture builds a canvas and a table with one good and one partly malformed entry, and its
 * reading helpers run a frame before they look at the draw list. The table-driven tests start each
 * widget from a look or state that differs from the expected one, so a call without effect is
 * noticed. The last test needs no scene: it checks when a gradient counts as dark.
 */
#include "game/toolkit/styling/color_table_extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/values/display_records.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/styling/color_extensions.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/reward_track/season_pass.h"
#include "network/config/values/shared_values.h"
#include "engine/layout/canvas.h"
#include "platform/errors/errors.h"
#include "testing/engine/color_checks.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/place.h"
#include "testing/logging/log_capture.h"
#include "testing/reward_data/reward_documents.h"

namespace game::toolkit::styling {
namespace {

namespace kit = test_kit::reward_data;
using client_data::values::RotatedGradient;
using engine::Color;
using engine::SceneObject;
using toolkit::color::ColorUtilities;
using toolkit::color::VKDGradient;
using test_kit::engine::ExpectColorsNear;
using Slot = std::shared_ptr<::Config::RewardTrack::SeasonPassColorDefinition>;

// These match the hex strings of the fixture's PRIMARY entry: start red, end blue, border start
// green, border end yellow. Change both together.
const Color kRed = ColorUtilities::HexToColor("FF0000");
const Color kBlue = ColorUtilities::HexToColor("0000FF");
const Color kGreen = ColorUtilities::HexToColor("00FF00");
const Color kYellow = ColorUtilities::HexToColor("FFFF00");
using test_kit::engine::kGrey;

// The strings go in unchecked, which lets the fixture hold a malformed entry whose error comes
// only when Apply reads it.
std::shared_ptr<::Config::Shared::ColorGradientRotated> Gradient(std::string start, std::string end, double rotation) {
    auto gradient = std::make_shared<::Config::Shared::ColorGradientRotated>();
    gradient->ColorStart = std::move(start);
    gradient->ColorEnd = std::move(end);
    gradient->Rotation = rotation;
    return gradient;
}

Slot ColorEntry(SeasonPassColorType type, std::string start, std::string end, std::string borderStart,
                std::string borderEnd) {
    auto slot = std::make_shared<::Config::RewardTrack::SeasonPassColorDefinition>();
    slot->Type = type;
    // The colour runs along the bottom edge, the border up the side.
    slot->ColorGradient = Gradient(std::move(start), std::move(end), 0);
    // The two rotations differ so that the corner colours show whether the rotation was taken from
    // the chosen gradient along with its colours.
    slot->BorderColorGradient = Gradient(std::move(borderStart), std::move(borderEnd), 90);
    return slot;
}

// The entries reach the container through a configuration document, so the tests also rely on the
// container keying them by their Type.
SeasonPassConfigDataContainer Table(std::vector<Slot> slots) {
    auto document = std::make_shared<::Config::RewardTrackConfig>();
    kit::SetSeasonPassShared(*document, std::move(slots), 10);
    return SeasonPassConfigDataContainer(client_data::rewards::progress::RewardTrackConfigRecord(document),
                                         kit::SeasonPassDefinition("pass-1", {}), 3);
}

// PRIMARY: red to blue, border green to yellow; SECONDARY malformed; no TERTIARY.
class ColorTableTest : public test_kit::engine::EngineTest {
public:
    // Members are initialised after the base fixture and before the constructor body, so `scene`
    // is ready here and `root` exists when the canvas is added.
    SceneObject& root = scene.CreateObject("Canvas");
    // PRIMARY's end colour carries a leading #, so the blue results also show that this form is
    // accepted. SECONDARY has one bad string, its colour start; its border strings are well
    // formed, so `border` decides whether that entry raises or reads.
    const SeasonPassConfigDataContainer config =
        Table({ColorEntry(SeasonPassColorType::PRIMARY, "FF0000", "#0000FF", "00FF00", "FFFF00"),
               ColorEntry(SeasonPassColorType::SECONDARY, "GG0000", "0000FF", "00FF00", "FFFF00")});

    ColorTableTest() {
        root.AddComponent<engine::Canvas>();
        // The capture is one shared instance. A warning left by an earlier test would break the
        // check that none was logged.
        test_kit::logging::LogCapture::Instance().Clear();
    }

    engine::Image& Image(const std::string& name) {
        return test_kit::engine::AddImage(root, name, kGrey, {0, 0, 40, 40});
    }
    engine::TextLabel& Text(const std::string& name) {
        SceneObject& object = root.CreateChild(name);
        test_kit::engine::PlaceAt(object, {0, 50, 100, 30});
        auto& text = *object.AddComponent<engine::TextLabel>();
        text.SetText("Season 3");
        text.SetColor(kGrey);
        return text;
    }
    // The frame has to run first, since the draw list shows the widgets as they were when last
    // drawn. An image without a mesh gives an empty list.
    std::vector<Color> Corners(const engine::Image& image) {
        engine.Frame();
        const auto mesh = test_kit::engine::MeshOf(engine.LastDrawList(), image.Object());
        return mesh ? mesh->colors : std::vector<Color>{};
    }
    // An image that drew nothing is expected to give no colour, which the hidden cases compare
    // with an empty optional.
    std::optional<Color> Drawn(const engine::Image& image) {
        engine.Frame();
        return test_kit::engine::ColorOf(engine.LastDrawList(), image.Object());
    }
    // The drawn text run's top and bottom colours; none when it drew nothing.
    std::optional<std::vector<Color>> TextDrawn(const engine::TextLabel& text) {
        engine.Frame();
        const engine::DrawEntry* entry = test_kit::engine::TextEntryOf(engine.LastDrawList(), text.Object());
        if (entry == nullptr) return std::nullopt;
        // The number of colours tells the two states apart: one when the text has no vertex
        // gradient, two when it has.
        if (!entry->gradient) return std::vector<Color>{entry->color};
        return std::vector<Color>{entry->gradient->top, entry->gradient->bottom};
    }
};

TEST_F(ColorTableTest, AGradientEffectTakesTheChosenGradientOrStaysAsItWas) {
    const struct {
        const char* name;
        SeasonPassColorType type;
        bool border;
        bool applied;
        // The rotation decides which corners pair up. At 0 the left pair is red and the right pair
        // blue; at 90 the lower pair is green and the upper pair yellow.
        std::vector<Color> corners;  // lower-left, upper-left, upper-right, lower-right
    } cases[] = {
        {"colour", SeasonPassColorType::PRIMARY, false, true, {kRed, kRed, kBlue, kBlue}},
        {"border, turned a quarter", SeasonPassColorType::PRIMARY, true, true, {kGreen, kYellow, kYellow, kGreen}},
        {"NONE", SeasonPassColorType::NONE, false, false, {}},
        {"a missing entry", SeasonPassColorType::TERTIARY, true, false, {}},
    };
    for (const auto& c : cases) {
        engine::Image& card = Image(c.name);
        // The helper makes images grey; white lets the expected corners be the plain table
        // colours.
        card.SetColor(Color{});
        auto* effect = card.AddComponent<gradient::GradientEffect>();
        // Its colours and its rotation of 45 match neither gradient of PRIMARY, and the effect
        // starts disabled. An applied case must therefore change both, and a skipped case must
        // leave both alone.
        const VKDGradient before(kGrey, kGrey, 45);
        effect->SetGradient(before);
        effect->SetEnabled(false);
        ImageExtensions::Apply(effect, c.type, config, c.border);
        EXPECT_EQ(effect->IsEnabled(), c.applied) << c.name;
        if (c.applied) {
            ExpectColorsNear(Corners(card), c.corners, c.name);
        } else {
            EXPECT_EQ(effect->Gradient(), before) << c.name;
        }
    }
    // Nothing is asserted: the check is that the call returns when there is no effect to paint.
    ImageExtensions::Apply(static_cast<gradient::GradientEffect*>(nullptr), SeasonPassColorType::PRIMARY, config, false);
}

TEST_F(ColorTableTest, AnImageTakesTheStartOrEndColourOrIsHidden) {
    const struct {
        const char* name;
        SeasonPassColorType type;
        bool border;
        bool startOnly;
        std::optional<Color> drawn;
    } cases[] = {
        {"colour end", SeasonPassColorType::PRIMARY, false, false, kBlue},
        {"colour start", SeasonPassColorType::PRIMARY, false, true, kRed},
        {"border end", SeasonPassColorType::PRIMARY, true, false, kYellow},
        {"border start", SeasonPassColorType::PRIMARY, true, true, kGreen},
        {"NONE", SeasonPassColorType::NONE, false, true, std::nullopt},
        {"a missing entry", SeasonPassColorType::GOLD, false, true, std::nullopt},
    };
    for (const auto& c : cases) {
        engine::Image& image = Image(c.name);
        image.SetEnabled(!c.drawn);  // each case changes what it finds
        ImageExtensions::Apply(&image, c.type, config, c.border, c.startOnly);
        EXPECT_EQ(image.IsEnabled(), c.drawn.has_value()) << c.name;
        EXPECT_EQ(Drawn(image), c.drawn) << c.name;
    }
    // This must come before the null call below, which logs. Being empty here, it shows that NONE
    // and a missing entry hide an image without a warning.
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AtLeast(common::logging::LogLevel::WARNING).empty());
    ImageExtensions::Apply(static_cast<engine::Image*>(nullptr), SeasonPassColorType::PRIMARY, config, false, false);
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains("image is NULL!"));
}

TEST_F(ColorTableTest, ATextTakesTwoTonesOrOneColourOrIsHidden) {
    const struct {
        const char* name;
        SeasonPassColorType type;
        bool border;
        std::optional<bool> startOnly;  // none: the two-tone form
        // Solid cases still list two colours, equal ones, because a solid text keeps its vertex
        // gradient on with the same colour at both ends.
        std::optional<std::vector<Color>> drawn;
    } cases[] = {
        {"two-tone: end on top, start below", SeasonPassColorType::PRIMARY, false, std::nullopt,
         std::vector<Color>{kBlue, kRed}},
        {"two-tone border", SeasonPassColorType::PRIMARY, true, std::nullopt, std::vector<Color>{kYellow, kGreen}},
        {"solid start", SeasonPassColorType::PRIMARY, false, true, std::vector<Color>{kRed, kRed}},
        {"solid end", SeasonPassColorType::PRIMARY, false, false, std::vector<Color>{kBlue, kBlue}},
        {"solid border start", SeasonPassColorType::PRIMARY, true, true, std::vector<Color>{kGreen, kGreen}},
        {"two-tone NONE", SeasonPassColorType::NONE, false, std::nullopt, std::nullopt},
        {"two-tone missing", SeasonPassColorType::SILVER, true, std::nullopt, std::nullopt},
        {"solid NONE", SeasonPassColorType::NONE, false, true, std::nullopt},
        {"solid missing", SeasonPassColorType::BRONZE, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        engine::TextLabel& text = Text(c.name);
        // The label starts in the opposite state to the expected one, so a call that did nothing
        // would fail.
        text.SetEnabled(!c.drawn);
        // The optional picks the overload: without a value the form that has no flag is called,
        // otherwise the value is passed as the flag.
        if (c.startOnly) {
            TextWidgetExtensions::Apply(&text, c.type, config, c.border, *c.startOnly);
        } else {
            TextWidgetExtensions::Apply(&text, c.type, config, c.border);
        }
        EXPECT_EQ(text.IsEnabled(), c.drawn.has_value()) << c.name;
        const auto drawn = TextDrawn(text);
        // A mismatch ends the test here, so below this line a drawn text is sure to have expected
        // colours to dereference.
        ASSERT_EQ(drawn.has_value(), c.drawn.has_value()) << c.name;
        if (drawn) ExpectColorsNear(*drawn, *c.drawn, c.name);
    }
}

TEST_F(ColorTableTest, AMalformedColourRaisesAndTheWidgetKeepsItsLook) {
    engine::Image& card = Image("Card");
    auto* effect = card.AddComponent<gradient::GradientEffect>();
    effect->SetGradient(VKDGradient(kGrey, kGrey));
    engine::Image& image = Image("Image");
    engine::TextLabel& text = Text("Text");
    EXPECT_THROW(ImageExtensions::Apply(effect, SeasonPassColorType::SECONDARY, config, false),
                 platform::errors::FormatError);
    // This asks for the end colour, which is well formed. It raises all the same, because both
    // colours of the gradient are read before one is picked.
    EXPECT_THROW(ImageExtensions::Apply(&image, SeasonPassColorType::SECONDARY, config, false, false),
                 platform::errors::FormatError);
    EXPECT_THROW(TextWidgetExtensions::Apply(&text, SeasonPassColorType::SECONDARY, config, false),
                 platform::errors::FormatError);
    EXPECT_EQ(effect->Gradient(), VKDGradient(kGrey, kGrey));
    EXPECT_EQ(Drawn(image), kGrey);
    // A single colour in the list shows that the vertex gradient was not switched on before the
    // error.
    EXPECT_EQ(TextDrawn(text), std::vector<Color>{kGrey});
    // The border of the same entry reads.
    EXPECT_NO_THROW(ImageExtensions::Apply(&image, SeasonPassColorType::SECONDARY, config, true, true));
}

// The limits are tested one step apart: 80 is 128 of 255, about 0.502, and counts as light, while
// 7F is 127, about 0.498, and counts as dark. Yellow has no blue at all and still counts as light,
// so one low channel does not make a colour dark.
TEST(ColorExtensionsTest, AGradientIsDarkWhenAnEndOrItsMiddleIsDark) {
    const struct {
        const char* name;
        RotatedGradient gradient;
        bool dark;
    } cases[] = {
        {"a dark end", RotatedGradient("FFFFFF", "061B26", 0), true},
        {"a dark start", RotatedGradient("000000", "FFFFFF", 0), true},
        {"a light pair", RotatedGradient("FFFFFF", "FFCB46", 0), false},
        {"white, missing colours", RotatedGradient(), false},
        // 80 is just above half, 7F just below.
        {"a mid-grey middle of just light ends", RotatedGradient("808080", "808080", 0), false},
        {"a mid-grey middle of black and white", RotatedGradient("000000", "FFFFFF", 0), true},
        {"an end just below half", RotatedGradient("7F7F7F", "FFFFFF", 0), true},
        {"yellow and blue", RotatedGradient("FFFF00", "8080FF", 0), false},
    };
    for (const auto& c : cases) EXPECT_EQ(ColorExtensions::IsDark(c.gradient), c.dark) << c.name;
    // A colour of the wrong length raises a different error type from one with a bad digit, such
    // as the fixture's GG0000, which raises FormatError.
    EXPECT_THROW(ColorExtensions::IsDark(RotatedGradient("FFF", "FFFFFF", 0)), platform::errors::ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace game::toolkit::styling
