/*
 * Checks the stylers by the colours the engine draws. One fixture template builds a widget with a
 * single graphic for each role, hands them to the styler under test, and compares a drawn frame
 * with the scheme held in the built-in library. The progress bar tests cover the shared base:
 * recolouring, unknown names and lost graphics. The button and timer tests cover the choice of
 * scheme and the text alpha.
 */
#include "game/toolkit/styling/styler.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/layout/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "testing/engine/color_checks.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/place.h"
#include "testing/logging/log_capture.h"

namespace game::toolkit::styling {
namespace {

using engine::SceneObject;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;

using test_kit::engine::kGrey;

const ColorScheme& Scheme(SchemeId id) {
    const ColorScheme* scheme = SchemeLibrary::BuiltIn().Find(id);
    // A missing scheme is recorded as a failure and the empty one below is returned, so callers
    // have a valid reference and the test runs on. An ASSERT would not compile here, since it
    // needs a function returning void.
    EXPECT_NE(scheme, nullptr) << id.name;
    static const ColorScheme none;
    return scheme != nullptr ? *scheme : none;
}

// A bar or button: one graphic per role, the text a label.
template <class S>
class StylerTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    S* styler = nullptr;
    engine::Image* fill = nullptr;
    engine::Image* background = nullptr;
    engine::Image* border = nullptr;
    engine::Image* icon = nullptr;
    engine::TextLabel* text = nullptr;

    // Every graphic starts grey, so one that the styler misses stands out against the scheme's
    // colours.
    StylerTest() {
        LogCapture::Instance().Clear();
        root.AddComponent<engine::Canvas>();
        SceneObject& widget = root.CreateChild("Widget");
        styler = widget.AddComponent<S>();
        background = &test_kit::engine::AddImage(widget, "Background", kGrey, {0, 0, 100, 20});
        fill = &test_kit::engine::AddImage(widget, "Fill", kGrey, {0, 0, 60, 20});
        border = &test_kit::engine::AddImage(widget, "Border", kGrey, {0, 20, 100, 2});
        icon = &test_kit::engine::AddImage(widget, "Icon", kGrey, {0, 30, 10, 10});
        SceneObject& label = widget.CreateChild("Label");
        test_kit::engine::PlaceAt(label, {0, 50, 100, 30});
        text = label.AddComponent<engine::TextLabel>();
        text->SetText("60%");
        text->SetColor(kGrey);
        // The lists are filled last, because the handles are made from pointers that are null
        // until the graphics exist.
        styler->fillGraphics = {fill};
        styler->backgroundGraphics = {background};
        styler->borderGraphics = {border};
        styler->iconGraphics = {icon};
        styler->textGraphics = {text};
    }

    // Reads the last drawn frame without running one, so a test must call engine.Frame() after its
    // changes.
    std::optional<Color> Drawn(const engine::Graphic& graphic) {
        return test_kit::engine::ColorOf(engine.LastDrawList(), graphic.Object());
    }
    std::optional<Color> TextDrawn() {
        const engine::DrawEntry* entry = test_kit::engine::TextEntryOf(engine.LastDrawList(), text->Object());
        if (entry == nullptr) return std::nullopt;
        return entry->color;
    }
    // One frame serves all five comparisons. `textAlpha` scales the scheme's own text alpha and
    // leaves the other roles as they are.
    void ExpectLook(const ColorScheme& scheme, float textAlpha = 1.0F) {
        engine.Frame();
        EXPECT_EQ(Drawn(*fill), scheme.fill) << scheme.name;
        EXPECT_EQ(Drawn(*background), scheme.background) << scheme.name;
        EXPECT_EQ(Drawn(*border), scheme.border) << scheme.name;
        EXPECT_EQ(Drawn(*icon), scheme.icon) << scheme.name;
        EXPECT_EQ(TextDrawn(), scheme.text.WithAlpha(scheme.text.a * textAlpha)) << scheme.name;
    }
};

using ProgressBarStylerTest = StylerTest<ProgressBarStyler>;
using ButtonStylerTest = StylerTest<ButtonStyler>;
using TimerStylerTest = StylerTest<TimerStyler>;

TEST_F(ProgressBarStylerTest, EachSchemeRecoloursEveryRolesGraphics) {
    EXPECT_EQ(styler->CurrentScheme(), nullptr);
    for (const SchemeId& id : ProgressBarBigSchemes::All) {
        styler->SetColorFromDefinition(id);
        ASSERT_NE(styler->CurrentScheme(), nullptr);
        EXPECT_EQ(styler->CurrentScheme()->Id(), id);
        ExpectLook(Scheme(id));
    }
    // The same styler then takes a scheme from a second catalogue: the id carries its catalogue,
    // so a styler is not tied to one.
    styler->SetColorFromDefinition(ProgressBarSmallSchemes::ColorSchemes::Energy_4_Low);
    ExpectLook(Scheme(ProgressBarSmallSchemes::ColorSchemes::Energy_4_Low));
    EXPECT_TRUE(LogCapture::Instance().AtLeast(LogLevel::WARNING).empty());
}

TEST_F(ProgressBarStylerTest, AnUnknownNameWarnsOnceAndKeepsTheLook) {
    styler->SetColorFromDefinition(ProgressBarSmallSchemes::ColorSchemes::Energy_4);
    // The catalogue is real and only the name is unknown, so the lookup fails on the name.
    styler->SetColorFromDefinition({ProgressBarSmallSchemes::CATALOGUE, "Energy_5"});
    const auto warnings = LogCapture::Instance().At(LogLevel::WARNING);
    // Stops the test when there is no warning, as the next line reads the first one.
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_NE(warnings[0].find("ProgressBarSmallSchemes.Energy_5"), std::string::npos) << warnings[0];
    EXPECT_EQ(styler->CurrentScheme()->Id(), ProgressBarSmallSchemes::ColorSchemes::Energy_4);
    ExpectLook(Scheme(ProgressBarSmallSchemes::ColorSchemes::Energy_4));
}

TEST_F(ProgressBarStylerTest, GraphicsGoneOrNeverSetAreSkipped) {
    // An empty handle stands for a graphic never set in the scene data.
    styler->backgroundGraphics.push_back({});
    // The styler's list still holds a handle to the icon, now gone. The fixture's raw `icon`
    // pointer must not be used after this.
    engine::DestroyNow(icon->Object());
    styler->SetColorFromDefinition(ProgressBarSmallSchemes::ColorSchemes::Energy_4);
    engine.Frame();
    // ExpectLook would read the destroyed icon, so only the fill is checked.
    EXPECT_EQ(Drawn(*fill), Scheme(ProgressBarSmallSchemes::ColorSchemes::Energy_4).fill);
}

TEST_F(ButtonStylerTest, DarkLightAndFreeSchemes) {
    const struct {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*apply)(ButtonStyler&);
        SchemeId scheme;
    } cases[] = {
        {"dark item, light button", [](ButtonStyler& s) { s.ToggleDark(true); }, ButtonSmallSchemes::ColorSchemes::White},
        {"light item, dark button", [](ButtonStyler& s) { s.ToggleDark(false); }, ButtonSmallSchemes::ColorSchemes::Black},
        {"free", [](ButtonStyler& s) { s.SetFreeScheme(); }, ButtonSmallSchemes::ColorSchemes::Mountain_Meadow},
    };
    // All cases run on one styler, so each must fully replace the scheme before it.
    for (const auto& c : cases) {
        c.apply(*styler);
        EXPECT_EQ(styler->CurrentScheme()->Id(), c.scheme) << c.name;
        ExpectLook(Scheme(c.scheme));
    }
}

TEST_F(ButtonStylerTest, NotInteractableRefusesClicksAndHalvesTheTextAlphaUnderEveryScheme) {
    auto* button = styler->Object().AddComponent<engine::Button>();
    styler->button = button;
    int clicks = 0;
    button->OnClick().Add([&clicks] { ++clicks; });

    styler->ToggleDark(true);
    styler->SetInteractable(false);
    EXPECT_FALSE(styler->IsInteractable());
    EXPECT_FALSE(button->Click());
    ExpectLook(Scheme(ButtonSmallSchemes::ColorSchemes::White), ButtonStyler::NOT_INTERACTABLE_TEXT_ALPHA);
    // A scheme set later keeps the state's alpha.
    styler->SetFreeScheme();
    // The free scheme was set while the button was off, so this shows that a new scheme also
    // passes through the state's alpha.
    ExpectLook(Scheme(ButtonSmallSchemes::ColorSchemes::Mountain_Meadow), ButtonStyler::NOT_INTERACTABLE_TEXT_ALPHA);

    styler->SetInteractable(true);
    EXPECT_TRUE(button->Click());
    // One click counted in all: the refused one did not reach the handler.
    EXPECT_EQ(clicks, 1);
    // Full alpha comes back exactly, because it is worked out from the scheme and not from the
    // halved colour on the label.
    ExpectLook(Scheme(ButtonSmallSchemes::ColorSchemes::Mountain_Meadow));
}

TEST_F(ButtonStylerTest, WithoutASchemeTheTextKeepsItsColourAtTheStatesAlpha) {
    // No scheme and no button are set here, so the call can only change the label's alpha.
    styler->SetInteractable(false);
    engine.Frame();
    EXPECT_EQ(TextDrawn(), kGrey.WithAlpha(0.5F));
    styler->SetInteractable(true);
    engine.Frame();
    // This holds because the grey is opaque: without a scheme the alpha is set to 1, not restored
    // from an earlier value.
    EXPECT_EQ(TextDrawn(), kGrey);
}

TEST_F(TimerStylerTest, TheItemsDarknessChoosesTheScheme) {
    styler->ShopItemUpdate(true);
    ExpectLook(Scheme(styler->darkItemScheme));
    styler->ShopItemUpdate(false);
    ExpectLook(Scheme(styler->lightItemScheme));
    // Were the two schemes alike, the checks above would pass whichever one the styler chose.
    EXPECT_NE(Scheme(styler->darkItemScheme), Scheme(styler->lightItemScheme));
}

}  // namespace
}  // namespace game::toolkit::styling
