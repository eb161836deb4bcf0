/*
 * Drives the entry panel with simulated taps and key presses and checks its text, the focus and
 * the answers. The fixture puts a screen with its own field under the panel and opens the panel
 * through the keyboard object, as a caller would, collecting answers in a vector so that a missing
 * or repeated one shows. Answers are checked right after the press, and the panel's removal after
 * a further frame. A parameterized suite runs the ways to confirm and cancel, while single tests
 * cover focus, the limit, closing without an answer and a component that is gone.
 */
#include "game/shell/keyboard/entry_panel_keyboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/text_input.h"
#include "engine/layout/canvas.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/keyboard.h"
#include "testing/engine/place.h"
#include "testing/engine/pointer.h"
#include "testing/logging/log_capture.h"

namespace game::shell::keyboard {
namespace {

using engine::SceneObject;
using test_kit::logging::LogCapture;
using Answers = std::vector<std::optional<std::string>>;

// A screen with a field of its own under the panel, and the panel on the
// managers' object.
class EntryPanelTest : public test_kit::engine::EngineTest {
public:
    // Members are initialized in the order they are declared, and later ones use earlier ones:
    // screenField is built on screen, and seam comes from panel.
    SceneObject& screen = MakeScreen();
    test_kit::engine::Pointer pointer{engine};
    test_kit::engine::Keyboard keyboard{engine};
    engine::TextInput& input = engine::TextInput::Of(engine.Engine());
    toolkit::input_field::InputFieldValidator* screenField = toolkit::input_field::BuildInputField(screen, "Field");
    EntryPanelKeyboard& panel = *scene.CreateObject("Managers").AddComponent<EntryPanelKeyboard>();
    // Kept apart from panel, so a test can destroy the component and still have a keyboard to
    // call.
    std::shared_ptr<OnScreenKeyboard> seam = panel.Keyboard();
    Answers answers;

    EntryPanelTest() {
        test_kit::engine::PlaceAt(screenField->Object(), {0, 0, 360, 640});
        // Drops what was logged during the setup, so the log checks see only what follows.
        LogCapture::Instance().Clear();
        engine.Frame();
    }
    // The tests enter zq as the user's text, so this check fails if entered text finds its way
    // into the log.
    ~EntryPanelTest() override {
        EXPECT_FALSE(LogCapture::Instance().AnyContains("zq"));
    }

    SceneObject& MakeScreen() {
        SceneObject& object = scene.CreateObject("Screen");
        object.AddComponent<engine::Canvas>();
        return object;
    }
    // A cancel is stored as nullopt, which keeps it apart from no answer at all. The frame lets
    // the panel be drawn before a test reads or taps it.
    void Open(KeyboardOptions options) {
        seam->Open(std::move(options), [this](std::optional<std::string> text) { answers.push_back(std::move(text)); });
        engine.Frame();
    }
    void Open(bool multiline = false, int limit = 0) {
        Open(KeyboardOptions{"", "Group name", KeyboardType::SEARCH, true, multiline, limit});
    }
    std::string Drawn(const char* path) {
        SceneObject* object = panel.Root() != nullptr ? panel.Root()->Find(path) : nullptr;
        return object != nullptr ? test_kit::engine::TextOf(engine.LastDrawList(), *object) : "<none>";
    }
};

TEST_F(EntryPanelTest, OpensOverTheScreenWithThePlaceholderAndTakesTheFocus) {
    // The screen's field gets the focus first, so the end of the test can show the focus returning
    // to it.
    pointer.Tap("Screen/Field");
    ASSERT_TRUE(screenField->IsFocused());
    Open();
    ASSERT_TRUE(panel.IsOpen());
    EXPECT_EQ(Drawn("Box/Field/DefaultText"), "Group name");
    EXPECT_EQ(Drawn("Box/Ok/Label"), EntryPanelKeyboard::OK_TEXT);
    EXPECT_EQ(Drawn("Box/Cancel/Label"), EntryPanelKeyboard::CANCEL_TEXT);
    EXPECT_TRUE(input.HasFocus(panel.Field()->Object()));
    EXPECT_FALSE(screenField->IsFocused());

    // Presses outside the box reach nothing under it and keep the focus.
    pointer.Tap("KeyboardPanel/Blocker");
    keyboard.Type("zq");
    EXPECT_EQ(panel.Field()->Text(), "zq");
    EXPECT_EQ(screenField->Text(), "");
    engine.Frame();
    EXPECT_EQ(Drawn("Box/Field/DefaultText"), "");
    keyboard.Backspace(2);
    EXPECT_EQ(Drawn("Box/Field/DefaultText"), "Group name");
    // The backspaces emptied the field, so the text is typed again to give Ok something to answer
    // with.
    keyboard.Type("zq");

    pointer.Tap("KeyboardPanel/Box/Ok");
    EXPECT_EQ(answers, (Answers{"zq"}));
    engine.Frame();
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_EQ(scene.Find("KeyboardPanel"), nullptr);
    // The focus is back where it was.
    EXPECT_TRUE(screenField->IsFocused());
}

// The default text counts towards the limit: zq takes two of the four places, so only ab of abcdef
// fits.
TEST_F(EntryPanelTest, TheDefaultTextFillsTheFieldAndTypingIsLimited) {
    Open(KeyboardOptions{"zq", "Message", KeyboardType::DEFAULT, false, false, 4});
    EXPECT_EQ(panel.Field()->Text(), "zq");
    EXPECT_FALSE(panel.Field()->Object().Find("DefaultText")->IsActiveSelf());
    keyboard.Type("abcdef");
    EXPECT_EQ(panel.Field()->Text(), "zqab");
    keyboard.Submit();
    EXPECT_EQ(answers, (Answers{"zqab"}));
}

// One way to end a panel: finish performs the gesture after zq has been typed, and answer is the
// expected result, nullopt for a cancel.
struct FinishCase {
    const char* name;
    bool multiline;
    std::function<void(EntryPanelTest&)> finish;
    std::optional<std::string> answer;
};

class EntryPanelFinishTest : public EntryPanelTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(EntryPanelFinishTest, AnswersOnceAndCloses) {
    Open(GetParam().multiline);
    keyboard.Type("zq");
    GetParam().finish(*this);
    EXPECT_EQ(answers, (Answers{GetParam().answer}));
    engine.Frame();
    EXPECT_FALSE(panel.IsOpen());
    // Nothing had the focus before Open, so handing it back leaves nothing focused.
    EXPECT_EQ(input.Focused(), nullptr);
    // Nothing more reaches the closed panel's answer.
    keyboard.Submit();
    keyboard.Escape();
    EXPECT_EQ(answers.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EntryPanelFinishTest,
    ::testing::Values(
        FinishCase{"OkConfirms", false, [](EntryPanelTest& t) { t.pointer.Tap("KeyboardPanel/Box/Ok"); }, "zq"},
        FinishCase{"EnterConfirms", false, [](EntryPanelTest& t) { t.keyboard.Submit(); }, "zq"},
        FinishCase{"CancelCancels", false, [](EntryPanelTest& t) { t.pointer.Tap("KeyboardPanel/Box/Cancel"); },
                   std::nullopt},
        FinishCase{"EscapeCancels", false, [](EntryPanelTest& t) { t.keyboard.Escape(); }, std::nullopt},
        FinishCase{"MultiLineEnterBreaksTheLineAndOkConfirms", true,
                   [](EntryPanelTest& t) {
                       // Here Enter only adds a line break; the 2 typed after it lands on the
                       // second line, and Ok then answers with both lines.
                       t.keyboard.Submit();
                       t.keyboard.Type("2");
                       EXPECT_TRUE(t.panel.IsOpen());
                       t.pointer.Tap("KeyboardPanel/Box/Ok");
                   },
                   "zq\n2"},
        FinishCase{"MultiLineEscapeCancels", true, [](EntryPanelTest& t) { t.keyboard.Escape(); }, std::nullopt}),
    [](const ::testing::TestParamInfo<FinishCase>& info) { return std::string(info.param.name); });

TEST_F(EntryPanelTest, CloseAndAnotherOpenEndThePanelWithoutAnAnswer) {
    Open();
    keyboard.Type("zq");
    // Replaces the first panel while zq is still in it. The empty field checked below belongs to
    // the new panel, and answers stays empty for both.
    Open(true);
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_EQ(panel.Field()->Text(), "");
    seam->Close();
    engine.Frame();
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(input.Focused(), nullptr);
}

// The handle inside seam no longer finds the component, so Open logs the warning and creates no
// panel.
TEST_F(EntryPanelTest, AKeyboardOfAGonePanelShowsNothing) {
    engine::DestroyNow(panel);
    seam->Open(KeyboardOptions{}, [this](std::optional<std::string> text) { answers.push_back(std::move(text)); });
    engine.Frame();
    EXPECT_EQ(scene.Find("KeyboardPanel"), nullptr);
    EXPECT_TRUE(LogCapture::Instance().AnyContains("no entry panel is left"));
}

}  // namespace
}  // namespace game::shell::keyboard
