#include "engine/input/text_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/pointer_input.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/keyboard.h"
#include "testing/engine/place.h"
#include "testing/engine/pointer.h"
#include "testing/logging/log_capture.h"

namespace engine {
namespace {

using test_kit::engine::Keyboard;
using test_kit::engine::Pointer;
using test_kit::engine::TextRecorder;
using Texts = std::vector<std::string>;

// A backdrop that leaves the focus where it is.
class Keeper final : public Component, public TextFocusKeeper {};

class TextInputTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = MakeRoot();
    Pointer pointer{engine};
    Keyboard keyboard{engine};
    TextInput& input = TextInput::Of(engine.Engine());
    SceneObject& back = Box(root, "Back", {0, 0, 360, 640});
    SceneObject& first = Field("First", {0, 0, 100, 50});
    SceneObject& second = Field("Second", {0, 100, 100, 50});
    SceneObject& keeper = Box(root, "Keeper", {200, 0, 100, 50});

    TextInputTest() {
        Box(first, "Label", {10, 10, 20, 20});
        keeper.AddComponent<Keeper>();
        engine.Frame();
    }

    SceneObject& MakeRoot() {
        SceneObject& object = scene.CreateObject("Canvas");
        object.AddComponent<Canvas>();
        return object;
    }
    SceneObject& Box(SceneObject& parent, const std::string& name, Rect place) {
        return test_kit::engine::AddImage(parent, name, Color{1, 1, 1, 1}, place).Object();
    }
    SceneObject& Field(const std::string& name, Rect place) {
        SceneObject& object = Box(root, name, place);
        object.AddComponent<TextRecorder>();
        return object;
    }
    const Texts& Events(SceneObject& object) { return object.GetComponent<TextRecorder>()->Events(); }
};

struct EntryCase {
    const char* name;
    std::function<void(TextInputTest&)> act;
    Texts first;
    Texts second;
    // The path of the focused object at the end; empty for none.
    const char* focused;
};

class TextEntryTest : public TextInputTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(TextEntryTest, ReachesTheFocusedObject) {
    test_kit::logging::LogCapture::Instance().Clear();
    GetParam().act(*this);
    EXPECT_EQ(Events(first), GetParam().first);
    EXPECT_EQ(Events(second), GetParam().second);
    SceneObject* focused = input.Focused();
    EXPECT_EQ(focused != nullptr ? focused->Path() : "", GetParam().focused);
    EXPECT_FALSE(test_kit::logging::LogCapture::Instance().AnyContains("secret"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextEntryTest,
    ::testing::Values(
        EntryCase{"TapFocusesAndTypingReachesIt",
                  [](TextInputTest& t) {
                      t.pointer.Tap("Canvas/First");
                      t.keyboard.Type("secret \xC3\xA9");
                  },
                  {"FocusGained", "Typed:secret \xC3\xA9"}, {}, "Canvas/First"},
        EntryCase{"NothingFocusedTypingReachesNothing",
                  [](TextInputTest& t) {
                      t.keyboard.Type("secret");
                      t.keyboard.Backspace();
                      t.keyboard.Submit();
                  },
                  {}, {}, ""},
        EntryCase{"TapOnAChildFocusesTheField",
                  [](TextInputTest& t) {
                      t.pointer.Tap("Canvas/First/Label");
                      t.keyboard.Type("a");
                  },
                  {"FocusGained", "Typed:a"}, {}, "Canvas/First"},
        EntryCase{"TapElsewhereClearsTheFocus",
                  [](TextInputTest& t) {
                      t.pointer.Tap("Canvas/First");
                      t.pointer.Tap("Canvas/Back");
                      t.keyboard.Type("secret");
                  },
                  {"FocusGained", "FocusLost"}, {}, ""},
        EntryCase{"TapOnAnotherFieldMovesTheFocus",
                  [](TextInputTest& t) {
                      t.pointer.Tap("Canvas/First");
                      t.pointer.Tap("Canvas/Second");
                      t.keyboard.Type("b");
                  },
                  {"FocusGained", "FocusLost"}, {"FocusGained", "Typed:b"}, "Canvas/Second"},
        EntryCase{"TapOnAKeeperLeavesTheFocus",
                  [](TextInputTest& t) {
                      t.pointer.Tap("Canvas/First");
                      t.pointer.Tap("Canvas/Keeper");
                      t.keyboard.Type("c");
                  },
                  {"FocusGained", "Typed:c"}, {}, "Canvas/First"},
        EntryCase{"IgnoredPressLeavesTheFocus",
                  [](TextInputTest& t) {
                      t.pointer.Tap("Canvas/First");
                      const InputBlock block = PointerInput::Of(t.engine.Engine()).BlockInput();
                      t.pointer.Tap("Canvas/Back");
                      t.keyboard.Type("d");
                  },
                  {"FocusGained", "Typed:d"}, {}, "Canvas/First"},
        EntryCase{"KeysAndBackspaceOnAnEmptyText",
                  [](TextInputTest& t) {
                      t.pointer.Tap("Canvas/First");
                      t.keyboard.Backspace(2);
                      t.keyboard.Submit();
                      t.keyboard.Escape();
                  },
                  {"FocusGained", "Backspace", "Backspace", "Submit", "Cancel"}, {}, "Canvas/First"},
        EntryCase{"ControlCharactersAndBadBytesAreLeftOut",
                  [](TextInputTest& t) {
                      t.pointer.Tap("Canvas/First");
                      t.keyboard.Type("a\x01\nb\tc");
                      t.keyboard.Type("\r");
                      t.keyboard.Type("\xFF");
                  },
                  {"FocusGained", "Typed:abc", "Typed:\xEF\xBF\xBD"}, {}, "Canvas/First"},
        EntryCase{"SetFocusFromCode",
                  [](TextInputTest& t) {
                      t.input.SetFocus(&t.second);
                      t.input.SetFocus(&t.back);
                      t.keyboard.Type("e");
                  },
                  {}, {"FocusGained", "FocusLost"}, ""},
        EntryCase{"ADeactivatedFocusedObjectLosesTheFocus",
                  [](TextInputTest& t) {
                      t.pointer.Tap("Canvas/First");
                      t.first.SetActive(false);
                      t.engine.Frame();
                      t.keyboard.Type("secret");
                  },
                  {"FocusGained", "FocusLost"}, {}, ""}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST_F(TextInputTest, ADestroyedFocusedObjectDropsTheFocus) {
    pointer.Tap("Canvas/First");
    ASSERT_EQ(input.Focused(), &first);
    Destroy(first);
    engine.Frame();
    EXPECT_EQ(input.Focused(), nullptr);
    keyboard.Type("secret");
    keyboard.Backspace();
    pointer.Tap("Canvas/Second");
    EXPECT_EQ(Events(second), (Texts{"FocusGained"}));
}

TEST_F(TextInputTest, AHandlerMayMoveTheFocusWhenItLosesIt) {
    // The first field hands the focus on when it loses it.
    class Forwarder final : public Component, public TextInputHandler {
    public:
        explicit Forwarder(SceneObject& to) : to_(to) {}
        void OnFocusLost() override { TextInput::Of(GetEngine()).SetFocus(&to_); }

    private:
        SceneObject& to_;
    };
    first.AddComponent<Forwarder>(second);
    pointer.Tap("Canvas/First");
    pointer.Tap("Canvas/Back");
    EXPECT_EQ(input.Focused(), &second);
    EXPECT_EQ(Events(second), (Texts{"FocusGained"}));
}

}  // namespace
}  // namespace engine
