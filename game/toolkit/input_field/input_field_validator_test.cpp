/*
 * Exercises a field made by BuildInputField through its public calls, then checks both its stored
 * values and what the last frame drew. The cases cover the three looks, literal text, the limit
 * arithmetic, the shake's path and resting place, and the independence of a copy.
 */
#include "game/toolkit/input_field/input_field_validator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/toolkit/color/color_definitions.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"

namespace game::toolkit::input_field {
namespace {

using engine::SceneObject;
using State = InputFieldValidator::ValidationState;
using TextField = toolkit::color::ColorDefinitions::TextField;

// Builds the field under a canvas for each test. The drawing helpers read the last draw list, so a
// test has to run a frame after a change before it asks what is drawn.
class InputFieldValidatorTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    InputFieldValidator* field = nullptr;

    InputFieldValidatorTest() {
        root.AddComponent<engine::Canvas>();
        field = BuildInputField(root, "NameField");
    }

    // Dereferences the lookup directly, so the name must be one of the builder's children: "Text",
    // "Overlay" or "Error".
    SceneObject& Part(const char* name) { return *field->Object().FindChild(name); }
    std::string Drawn(const char* name) { return test_kit::engine::TextOf(engine.LastDrawList(), Part(name)); }
    std::optional<engine::Color> FieldColor() {
        return test_kit::engine::ColorOf(engine.LastDrawList(), field->Object());
    }
    float X() const { return field->GetComponent<engine::LayoutRect>()->AnchoredPosition().x; }
};

TEST_F(InputFieldValidatorTest, TheThreeStatesAndTheirLooks) {
    field->SetText("Ada");
    engine.Frame();
    // Having text does not change the state; only the validation calls do.
    EXPECT_EQ(field->State(), State::EMPTY);
    EXPECT_EQ(FieldColor(), TextField::EmptyFieldColor);
    EXPECT_EQ(Drawn("Text"), "Ada");
    EXPECT_FALSE(Part("Error").IsActiveSelf());

    // The allowed part is transparent in the overlay: only the overflow draws.
    field->FieldUnvalidated("Too long", "<color=#0000>Ada<color=#f04040>Lovelace");
    engine.Frame();
    EXPECT_EQ(field->State(), State::INVALID);
    EXPECT_FALSE(field->IsValidated());
    EXPECT_EQ(FieldColor(), TextField::InvalidColor);
    EXPECT_EQ(Drawn("Error"), "Too long");
    EXPECT_EQ(Drawn("Overlay"), "Lovelace");
    EXPECT_EQ(field->ErrorText(), "Too long");

    field->FieldValidated();
    engine.Frame();
    EXPECT_TRUE(field->IsValidated());
    EXPECT_EQ(FieldColor(), TextField::ValidColor);
    EXPECT_FALSE(Part("Error").IsActiveSelf());
    EXPECT_EQ(Drawn("Overlay"), "");
    EXPECT_EQ(field->HighlightedInput(), "");

    // Goes from invalid straight to neutral, which shows that the reset itself drops the error
    // text.
    field->FieldUnvalidated("Wrong", "");
    field->SetFieldThemeToEmpty();
    engine.Frame();
    EXPECT_EQ(field->State(), State::EMPTY);
    EXPECT_EQ(FieldColor(), TextField::EmptyFieldColor);
    EXPECT_FALSE(Part("Error").IsActiveSelf());
    EXPECT_EQ(field->ErrorText(), "");
}

TEST_F(InputFieldValidatorTest, TheTypedTextIsNeverMarkup) {
    // The tags must be drawn literally, which depends on the builder turning rich text off for
    // this label.
    field->SetText("<b>x</b>");
    engine.Frame();
    EXPECT_EQ(Drawn("Text"), "<b>x</b>");
}

TEST_F(InputFieldValidatorTest, CharacterLimitWithAndWithoutOverflow) {
    const std::string thirty(30, 'a');
    struct Case {
        int limit;
        bool overflow;
        std::size_t kept;
    };
    // 16 with overflow keeps 16 + 6 = 22. The limits 0 and -3 both mean no limit, so all 30
    // characters stay, whatever the overflow flag says.
    for (const Case& c : {Case{16, true, 22}, Case{16, false, 16}, Case{0, true, 30}, Case{-3, false, 30}}) {
        field->SetCharacterLimit(c.limit, c.overflow);
        field->SetText(thirty);
        EXPECT_EQ(field->Text().size(), c.kept) << c.limit << " " << c.overflow;
    }
    // Lowering the limit cuts what is there; UTF-16 units are counted and a
    // pair is never split.
    field->SetText("ab\xF0\x9F\x98\x80" "cd");
    field->SetCharacterLimit(3);
    EXPECT_EQ(field->Text(), "ab");
    field->SetCharacterLimit(4);
    // Raising the limit does not bring back what was cut, so the text is set again.
    field->SetText("ab\xF0\x9F\x98\x80" "cd");
    EXPECT_EQ(field->Text(), "ab\xF0\x9F\x98\x80");
    EXPECT_EQ(field->CharacterLimit(), 4);
}

TEST_F(InputFieldValidatorTest, ErrorShakeMovesSidewaysAndEndsInPlace) {
    auto* rect = field->GetComponent<engine::LayoutRect>();
    // Values other than zero show that the shake works relative to the resting x and leaves y
    // alone.
    rect->SetAnchoredPosition({5, 7});
    field->ErrorShake();
    EXPECT_TRUE(field->IsShaking());
    float widest = 0;
    // The frame cap makes a shake that never ends fail the test instead of hanging it.
    for (int frame = 0; frame < 120 && field->IsShaking(); ++frame) {
        engine.Frame();
        widest = std::max(widest, std::abs(X() - 5));
        EXPECT_EQ(rect->AnchoredPosition().y, 7);
    }
    EXPECT_FALSE(field->IsShaking());
    // Frames sample the swing and may miss its peak, so only a range is checked: more than 6, at
    // most 12.
    EXPECT_GT(widest, InputFieldValidator::SHAKE_DISTANCE / 2);
    EXPECT_LE(widest, InputFieldValidator::SHAKE_DISTANCE);
    EXPECT_EQ(X(), 5);
}

TEST_F(InputFieldValidatorTest, AShakeStartsOverFromItsPlaceAndStopsInPlace) {
    field->ErrorShake();
    engine.RunFrames(3);
    // Makes sure the field is off its place; otherwise the restart below would prove nothing.
    ASSERT_NE(X(), 0);
    // Again mid-shake: the place is still where it began.
    field->ErrorShake();
    engine.RunFrames(3);
    // Deactivating reaches OnDisabled, which stops the shake and restores x without waiting for
    // the routine to finish.
    field->Object().SetActive(false);
    EXPECT_FALSE(field->IsShaking());
    EXPECT_EQ(X(), 0);

    // An inactive field does not shake.
    field->ErrorShake();
    EXPECT_FALSE(field->IsShaking());
    field->Object().SetActive(true);
    field->ErrorShake();
    engine.RunFrames(60);
    EXPECT_EQ(X(), 0);
}

TEST_F(InputFieldValidatorTest, ACopyHasItsOwnLabels) {
    field->SetCharacterLimit(5);
    field->SetText("Grace");
    field->FieldValidated();
    SceneObject* copyObject = engine::Instantiate(field->Object(), root);
    ASSERT_NE(copyObject, nullptr);
    auto* copy = copyObject->GetComponent<InputFieldValidator>();
    EXPECT_EQ(copy->Text(), "Grace");
    EXPECT_TRUE(copy->IsValidated());
    copy->FieldUnvalidated("Taken", "");
    // The copy took over the limit of 5, so "Hopper!" is cut to "Hoppe" while the original still
    // shows "Grace".
    copy->SetText("Hopper!");
    engine.Frame();
    EXPECT_EQ(test_kit::engine::TextOf(engine.LastDrawList(), *copyObject->FindChild("Error")), "Taken");
    EXPECT_EQ(test_kit::engine::TextOf(engine.LastDrawList(), *copyObject->FindChild("Text")), "Hoppe");
    EXPECT_TRUE(field->IsValidated());
    EXPECT_EQ(Drawn("Text"), "Grace");
}

}  // namespace
}  // namespace game::toolkit::input_field
