/*
 * Types into an input field through a simulated pointer and keyboard, then checks its text, the
 * events it raises, its focus and what is drawn. The fixture turns each callback into a string, so
 * a test compares whole event sequences, including events that must not come. Limits and password
 * asterisks count UTF-16 units, while deleting removes whole characters. Typed samples mostly
 * contain "zq", which the fixture looks for in the log after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/text_input.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "game/toolkit/input_field/input_field_default_text.h"
#include "game/toolkit/input_field/input_field_validator.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/keyboard.h"
#include "testing/engine/place.h"
#include "testing/engine/pointer.h"
#include "testing/logging/log_capture.h"

namespace game::toolkit::input_field {
namespace {

using engine::SceneObject;
using test_kit::logging::LogCapture;
using Texts = std::vector<std::string>;

// U+1F600, two UTF-16 units.
const std::string kGrin = "\xF0\x9F\x98\x80";

// The members are public because the case lambdas outside the class use them. Their order matters:
// the root has to exist before the field is built under it.
class TypingTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = MakeRoot();
    test_kit::engine::Pointer pointer{engine};
    test_kit::engine::Keyboard keyboard{engine};
    InputFieldValidator* field = BuildInputField(root, "Field");
    Texts edits;
    Texts others;

    TypingTest() {
        test_kit::engine::AddImage(root, "Elsewhere", {1, 1, 1, 1}, {0, 500, 100, 100});
        test_kit::engine::PlaceAt(field->Object(), {20, 100, 280, 48});
        // Edits are noted as the text plus "|editing" while typing goes on or "|left" when the
        // field is left. Submit and cancel go to a second list, so the order between the two lists
        // is not checked.
        field->editCallback.Add([this](const std::string& text, bool beingEdited) {
            edits.push_back(text + (beingEdited ? "|editing" : "|left"));
        });
        field->submitCallback.Add([this](const std::string& text) { others.push_back("submit:" + text); });
        field->cancelCallback.Add([this] { others.emplace_back("cancel"); });
        // Drops earlier log lines, so that the check in the destructor covers this test alone.
        LogCapture::Instance().Clear();
        engine.Frame();
    }
    ~TypingTest() override {
        // What was typed never reaches a log line.
        EXPECT_FALSE(LogCapture::Instance().AnyContains("zq"));
    }

    SceneObject& MakeRoot() {
        SceneObject& object = scene.CreateObject("Canvas");
        object.AddComponent<engine::Canvas>();
        return object;
    }
    void Focus() { pointer.Tap("Canvas/Field"); }
    // The part must exist, since the result of FindChild is dereferenced unchecked.
    std::string Drawn(const char* part) {
        return test_kit::engine::TextOf(engine.LastDrawList(), *field->Object().FindChild(part));
    }
};

// One row of the typing table: `act` does the typing, then the final text and the complete list of
// edits are compared. The rows with a limit of 0 type without being cut.
struct TypingCase {
    const char* name;
    int limit;
    bool overflow;
    std::function<void(TypingTest&)> act;
    std::string text;
    Texts edits;
};

class FieldTypingTest : public TypingTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(FieldTypingTest, TypedChangesAndTheirEditEvents) {
    const TypingCase& c = GetParam();
    // The limit is set before anything is typed, so it applies from the first character.
    field->SetCharacterLimit(c.limit, c.overflow);
    c.act(*this);
    EXPECT_EQ(field->Text(), c.text);
    EXPECT_EQ(edits, c.edits);
    engine.Frame();
    EXPECT_EQ(Drawn("Text"), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldTypingTest,
    ::testing::Values(
        TypingCase{"WithinTheLimit", 6, false,
                   [](TypingTest& t) {
                       t.Focus();
                       t.keyboard.Type("zq");
                       t.keyboard.Type("x");
                   },
                   "zqx", {"zq|editing", "zqx|editing"}},
        TypingCase{"PastTheLimitIsCut", 3, false,
                   [](TypingTest& t) {
                       t.Focus();
                       // Five characters against a limit of 3 leave "zqa" and one event. The "d"
                       // that follows changes nothing and so raises nothing.
                       t.keyboard.Type("zqabc");
                       t.keyboard.Type("d");
                   },
                   "zqa", {"zqa|editing"}},
        TypingCase{"OverflowTakesSixMore", 3, true,
                   [](TypingTest& t) {
                       t.Focus();
                       // Overflow allows six units beyond the limit: 3 + 6 = 9, so nine of the
                       // twelve typed characters stay.
                       t.keyboard.Type("zq0123456789");
                   },
                   "zq0123456", {"zq0123456|editing"}},
        TypingCase{"APairThatWouldPassTheLimitIsLeftOut", 3, false,
                   [](TypingTest& t) {
                       t.Focus();
                       t.keyboard.Type("zq");
                       // Two units are taken and the emoji needs two more, 4 against a limit of 3.
                       // It is dropped whole, since keeping one unit would leave half a pair.
                       t.keyboard.Type(kGrin);
                   },
                   "zq", {"zq|editing"}},
        TypingCase{"APairThatFitsTheLimit", 4, false,
                   [](TypingTest& t) {
                       t.Focus();
                       // 2 + 2 units fill the limit of 4 exactly, so the pair stays and the "x" is
                       // cut.
                       t.keyboard.Type("zq" + kGrin + "x");
                   },
                   "zq" + kGrin, {"zq" + kGrin + "|editing"}},
        TypingCase{"BackspaceRemovesAWholePairThenNothingWhenEmpty", 0, false,
                   [](TypingTest& t) {
                       t.Focus();
                       t.keyboard.Type("z\xC3\xA9" + kGrin);
                       t.keyboard.Backspace();
                       // Only the accented letter and the "z" are left for three presses. The
                       // third finds an empty field and raises no event, so the list ends with a
                       // single "|editing".
                       t.keyboard.Backspace(3);
                   },
                   "", {"z\xC3\xA9" + kGrin + "|editing", "z\xC3\xA9|editing", "z|editing", "|editing"}},
        TypingCase{"ATapElsewhereLeavesTheField", 0, false,
                   [](TypingTest& t) {
                       t.Focus();
                       t.keyboard.Type("zq");
                       t.pointer.Tap("Canvas/Elsewhere");
                       // Typed after the field has lost the focus, so it must reach neither the
                       // text nor the events.
                       t.keyboard.Type("more");
                   },
                   "zq", {"zq|editing", "zq|left"}},
        TypingCase{"EnterLeavesTheField", 0, false,
                   [](TypingTest& t) {
                       t.Focus();
                       t.keyboard.Type("zq");
                       t.keyboard.Submit();
                       t.keyboard.Type("more");
                   },
                   "zq", {"zq|editing", "zq|left"}},
        TypingCase{"LeavingWithoutTypingStillEndsTheEdit", 0, false,
                   [](TypingTest& t) {
                       t.Focus();
                       t.pointer.Tap("Canvas/Elsewhere");
                       // The second tap finds the field already left, so there is still just one
                       // "|left".
                       t.pointer.Tap("Canvas/Elsewhere");
                   },
                   "", {"|left"}},
        TypingCase{"TextSetFromCodeRaisesNothing", 4, false,
                   [](TypingTest& t) {
                       // Setting text from code raises no edit event, whether the field is focused
                       // or not.
                       t.field->SetText("zqrst");
                       t.Focus();
                       t.field->SetText("ab");
                   },
                   "ab", {}}),
    [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

TEST_F(TypingTest, EnterSubmitsASingleLineFieldAndBreaksTheLineOfAMultiLineOne) {
    Focus();
    keyboard.Type("zq");
    keyboard.Submit();
    EXPECT_EQ(others, (Texts{"submit:zq"}));
    EXPECT_FALSE(field->IsFocused());

    // The same key now adds a line break and keeps the focus. The text from before is kept and
    // typing goes on at its end, which gives "zq\n2", and no second submit is noted.
    field->SetMultiLine(true);
    Focus();
    keyboard.Submit();
    keyboard.Type("2");
    EXPECT_EQ(field->Text(), "zq\n2");
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(others, (Texts{"submit:zq"}));
}

TEST_F(TypingTest, EscapeLeavesTheFieldAndCancels) {
    Focus();
    keyboard.Type("zq");
    // Escape ends the edit like any other way of leaving, with the typed text kept, and raises
    // cancel in place of submit.
    keyboard.Escape();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(engine::TextInput::Of(engine.Engine()).Focused(), nullptr);
    EXPECT_EQ(edits, (Texts{"zq|editing", "zq|left"}));
    EXPECT_EQ(others, (Texts{"cancel"}));
}

TEST_F(TypingTest, AHiddenFieldIsLeftAndADestroyedOneDropsTheFocusQuietly) {
    Focus();
    keyboard.Type("zq");
    // Hiding a focused field counts as leaving it: the "|left" event comes at once, without a
    // frame.
    field->Object().SetActive(false);
    EXPECT_EQ(edits, (Texts{"zq|editing", "zq|left"}));
    EXPECT_EQ(engine::TextInput::Of(engine.Engine()).Focused(), nullptr);

    field->Object().SetActive(true);
    Focus();
    // Destroying the focused field must clear the focus without another event. The `field` pointer
    // is not used from here on.
    engine::Destroy(field->Object());
    engine.Frame();
    keyboard.Type("zq");
    EXPECT_EQ(engine::TextInput::Of(engine.Engine()).Focused(), nullptr);
    EXPECT_EQ(edits, (Texts{"zq|editing", "zq|left"}));
}

TEST_F(TypingTest, APasswordFieldDrawsAsterisksInLineWithItsOverlay) {
    field->SetPasswordField(true);
    Focus();
    // This is 2 + 2 + 1 = 5 UTF-16 units, so five asterisks are expected although only four
    // characters were typed. Text() and the edit event still carry the real text.
    keyboard.Type("zq" + kGrin + "1");
    EXPECT_EQ(field->Text(), "zq" + kGrin + "1");
    EXPECT_EQ(edits, (Texts{"zq" + kGrin + "1|editing"}));
    // The validation's overlay has one asterisk per UTF-16 unit too.
    field->FieldUnvalidated("Too long", "<color=#0000>***<color=#f04040>**");
    engine.Frame();
    EXPECT_EQ(Drawn("Text"), "*****");
    const auto* text = field->Object().FindChild("Text")->GetComponent<engine::LayoutRect>();
    const auto* overlay = field->Object().FindChild("Overlay")->GetComponent<engine::LayoutRect>();
    // Both labels need the same rectangle, or the coloured asterisks would not lie over the plain
    // ones.
    EXPECT_EQ(text->WorldRect(), overlay->WorldRect());
    // Removes the "1", one unit, so four asterisks are left: two letters and the emoji's pair.
    keyboard.Backspace();
    engine.Frame();
    EXPECT_EQ(Drawn("Text"), "****");

    // Back to plain text: the typed text shows.
    field->SetPasswordField(false);
    engine.Frame();
    EXPECT_EQ(Drawn("Text"), "zq" + kGrin);
}

TEST_F(TypingTest, TheDefaultTextShowsWhileTheFieldIsEmptyAndNotFocused) {
    InputFieldDefaultText* hint = AddDefaultText(*field, "E-mail");
    engine.Frame();
    EXPECT_TRUE(hint->IsShown());
    EXPECT_EQ(Drawn("DefaultText"), "E-mail");

    // Focus alone hides the hint, even though the field is still empty.
    Focus();
    EXPECT_FALSE(hint->IsShown());
    keyboard.Type("zq");
    pointer.Tap("Canvas/Elsewhere");
    EXPECT_FALSE(hint->IsShown());

    // Emptied and left: shown again.
    Focus();
    keyboard.Backspace(2);
    // Empty but still focused: the hint waits until the field is left.
    EXPECT_FALSE(hint->IsShown());
    pointer.Tap("Canvas/Elsewhere");
    EXPECT_TRUE(hint->IsShown());

    // Text set from code: the screen tells the default text.
    field->SetText("ada@example.com");
    hint->OnInputFieldDeselected(field->Text());
    EXPECT_FALSE(hint->IsShown());
    // Clearing from code raises nothing either, so the hint has to be told again before it shows.
    field->SetText("");
    hint->OnInputFieldDeselected("");
    EXPECT_TRUE(hint->IsShown());
    engine.Frame();
    EXPECT_EQ(Drawn("DefaultText"), "E-mail");
}

// Here the text is there before the hint is added, so no focus or edit event could hide it;
// AddDefaultText has to start it hidden.
TEST_F(TypingTest, TheDefaultTextOfAFilledFieldStartsHidden) {
    field->SetText("ada");
    EXPECT_FALSE(AddDefaultText(*field, "Name")->IsShown());
}

}  // namespace
}  // namespace game::toolkit::input_field
