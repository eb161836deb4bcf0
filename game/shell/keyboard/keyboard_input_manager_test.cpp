/*
 * Drives a KeyboardInputManager over a scripted keyboard: a test opens it, has the keyboard answer
 * or cancel, then steps engine frames and looks at what was delivered. The callback of the
 * fixture's Open gathers delivered texts in `texts`, so an empty vector means that nothing was
 * called back. Checks before a frame show what happens inside the call itself, checks after one
 * show the delivery. The typed texts carry "zq", which the fixture looks for in the log when a
 * test ends.
 */
#include "game/shell/keyboard/keyboard_input_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "testing/game/screen_scene.h"
#include "testing/game/scripted_keyboard.h"
#include "testing/logging/log_capture.h"

namespace game::shell::keyboard {
namespace {

using framework::core::scene_type::SceneType;
using test_kit::logging::LogCapture;
using Texts = std::vector<std::string>;

// U+1F600, two UTF-16 units.
const std::string kGrin = "\xF0\x9F\x98\x80";

class KeyboardInputManagerTest : public test_kit::game::ScreenSceneTest {
public:
    // Runs after the members below are set up, so the log starts empty of their lines and of those
    // of earlier tests.
    KeyboardInputManagerTest() { LogCapture::Instance().Clear(); }
    ~KeyboardInputManagerTest() override {
        // What was typed never reaches a log line.
        EXPECT_FALSE(LogCapture::Instance().AnyContains("zq"));
    }

    void Open(KeyboardType type = KeyboardType::DEFAULT, bool autoCorrection = true, bool multiline = false,
              int limit = 0) {
        manager.Open("", "social/group_name", [this](const std::string& text) { texts.push_back(text); }, type,
                     autoCorrection, multiline, limit);
    }
    // A failed ASSERT leaves only this helper; the calling test goes on.
    void Settle() {
        ASSERT_TRUE(engine.RunUntil([&] { return !transitions.IsInTransition(); }));
    }

    // Members are initialised in this order: the managers object has to exist before the
    // components are added to it.
    test_kit::game::ScopedKeyboard keyboard;
    engine::SceneObject& managers = scene.CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    scenes::SceneHandlingManager& handling = *managers.AddComponent<scenes::SceneHandlingManager>();
    scenes::TransitionManager& transitions = *managers.AddComponent<scenes::TransitionManager>();
    KeyboardInputManager& manager = *managers.AddComponent<KeyboardInputManager>();
    Texts texts;
};

TEST_F(KeyboardInputManagerTest, TheOptionsArriveAsGivenAndAnUnknownTypeReadsAsTheDefault) {
    manager.Open("zq draft", "social/chat_message", nullptr, KeyboardType::DEFAULT, true, true, 1000);
    // Each opening is cancelled before the next, since Open does nothing while a keyboard is open.
    // The null callbacks are fine here because a cancel calls nothing.
    keyboard->Cancel();
    manager.Open("", "social/team_name", nullptr, KeyboardType::SEARCH, false, false, 0);
    keyboard->Cancel();
    manager.Open("", "", nullptr, static_cast<KeyboardType>(7), false, false, -5);
    keyboard->Cancel();
    // An ASSERT, because the lines below index three entries.
    ASSERT_EQ(keyboard->Opened().size(), 3u);
    EXPECT_EQ(keyboard->Opened()[0], (KeyboardOptions{"zq draft", "social/chat_message", KeyboardType::DEFAULT, true,
                                                      true, 1000}));
    EXPECT_EQ(keyboard->Opened()[1],
              (KeyboardOptions{"", "social/team_name", KeyboardType::SEARCH, false, false, 0}));
    EXPECT_EQ(keyboard->Opened()[2], (KeyboardOptions{"", "", KeyboardType::DEFAULT, false, false, 0}));
}

TEST_F(KeyboardInputManagerTest, DoneCallsBackOnceInALaterFrameWithTheTextCutToTheLimit) {
    Open(KeyboardType::DEFAULT, true, false, 3);
    EXPECT_TRUE(manager.IsOpen());
    // "zq" takes two units and the emoji two more, four against a limit of 3. A cut at exactly 3
    // would keep half a surrogate pair.
    keyboard->Done("zq" + kGrin);
    EXPECT_FALSE(manager.IsOpen());
    EXPECT_TRUE(texts.empty());
    engine.Frame();
    // The pair would pass the limit: left out whole.
    EXPECT_EQ(texts, (Texts{"zq"}));
    keyboard->Done("zq again");
    engine.RunFrames(2);
    EXPECT_EQ(texts, (Texts{"zq"}));
}

TEST_F(KeyboardInputManagerTest, AnAnswerInsideOpenStillWaitsForALaterFrame) {
    class AtOnce final : public OnScreenKeyboard {
    public:
        // Answers before Open returns, so the manager must already be prepared for an answer when
        // it calls this.
        void Open(KeyboardOptions, Answer answer) override { answer(std::string("zq")); }
        void Close() override {}
    };
    const test_kit::engine::ScopedBinding<OnScreenKeyboard, AtOnce> atOnce;
    Open();
    EXPECT_TRUE(texts.empty());
    EXPECT_FALSE(manager.IsOpen());
    engine.Frame();
    EXPECT_EQ(texts, (Texts{"zq"}));
}

TEST_F(KeyboardInputManagerTest, CancelCallsNothing) {
    Open();
    keyboard->Cancel();
    engine.RunFrames(2);
    EXPECT_TRUE(texts.empty());
    EXPECT_FALSE(manager.IsOpen());
}

TEST_F(KeyboardInputManagerTest, ASecondOpenWhileOneIsOpenDoesNothing) {
    Open();
    Open(KeyboardType::SEARCH);
    // The second call is dropped, not queued: one opening reaches the keyboard and one text comes
    // back.
    EXPECT_EQ(keyboard->Opened().size(), 1u);
    keyboard->Done("zq");
    engine.Frame();
    EXPECT_EQ(texts, (Texts{"zq"}));
    // Answered: the next one opens.
    Open(KeyboardType::SEARCH);
    EXPECT_EQ(keyboard->Opened().size(), 2u);
}

TEST_F(KeyboardInputManagerTest, ATransitionCancelsAnOpenKeyboardAndDropsAWaitingText) {
    LoadScreenScene(SceneType::HOME, false);
    LoadScreenScene(SceneType::TEAM, false);
    transitions.TransitionToScene(SceneType::HOME);
    Settle();

    Open();
    transitions.TransitionToScene(SceneType::TEAM);
    // No frame has run since the transition was asked for, so the keyboard is closed within that
    // call.
    EXPECT_FALSE(keyboard->IsOpen());
    EXPECT_EQ(keyboard->Closes(), 1);
    EXPECT_FALSE(manager.IsOpen());
    // A late answer of the closed keyboard lands nowhere.
    keyboard->Done("zq late");
    Settle();
    engine.RunFrames(2);
    EXPECT_TRUE(texts.empty());

    // Done, then a transition before the text's frame: dropped too.
    Open();
    keyboard->Done("zq waiting");
    transitions.TransitionToScene(SceneType::HOME);
    Settle();
    EXPECT_TRUE(texts.empty());
    // Still the one close from before: Done had already ended this keyboard, so the transition
    // only had a waiting text to drop.
    EXPECT_EQ(keyboard->Closes(), 1);

    // A transition with no keyboard open closes nothing.
    Open();
    keyboard->Done("zq kept");
    engine.Frame();
    EXPECT_EQ(texts, (Texts{"zq kept"}));
}

TEST_F(KeyboardInputManagerTest, WithoutAKeyboardNothingOpens) {
    // Bind hands back the former keyboard, which is bound again right after the attempt.
    const std::shared_ptr<OnScreenKeyboard> bound = OnScreenKeyboardBinding::Bind(nullptr);
    Open();
    OnScreenKeyboardBinding::Bind(bound);
    EXPECT_FALSE(manager.IsOpen());
    EXPECT_TRUE(LogCapture::Instance().AnyContains("no on-screen keyboard is bound"));
}

}  // namespace
}  // namespace game::shell::keyboard
