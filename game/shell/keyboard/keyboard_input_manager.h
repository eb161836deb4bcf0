#pragma once
// KeyboardInputManager: the screens' way to the platform's on-screen
// keyboard (the bound OnScreenKeyboard), a SceneSingleton on the base
// scene's managers object.
//
// Open does nothing while a keyboard is open. When the keyboard is done, the
// callback receives the text, cut to the character limit, on the main thread
// in a later frame (never inside Open); a cancel calls nothing. A screen
// transition while the keyboard is open closes it without a callback, and
// one that begins before a done text is delivered drops the text: it belongs
// to the screen left.
//
// The typed text is never logged.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/signal.h"
#include "game/framework/core/singleton/scene_singleton.h"
#include "game/shell/keyboard/on_screen_keyboard.h"
#include "game/shell/scenes/transition_manager.h"

namespace game::shell::keyboard {

class KeyboardInputManager final : public framework::core::singleton::SceneSingleton<KeyboardInputManager> {
public:
    using InputCallback = std::function<void(const std::string& text)>;

    // An unknown keyboard type reads as the default one; a limit of 0 or
    // below is none.
    void Open(std::string defaultText, std::string placeholder, InputCallback inputCallback,
              KeyboardType type = KeyboardType::DEFAULT, bool autoCorrection = false, bool multiline = false,
              int characterLimit = 0);
    bool IsOpen() const noexcept { return open_; }

protected:
    void Initiated() override {}
    void OnDestroyed() override;

private:
    void Answered(std::uint64_t opening, std::optional<std::string> text);
    void TransitionStarted();
    void WatchTransitions();

    std::shared_ptr<OnScreenKeyboard> keyboard_;
    InputCallback callback_;
    int characterLimit_ = 0;
    bool open_ = false;
    // Counts the openings, so a late answer of an earlier one is dropped.
    std::uint64_t opening_ = 0;
    // Counts the transitions, so a text waiting for its frame is dropped by one.
    std::uint64_t transitions_ = 0;
    engine::Handle<scenes::TransitionManager> watched_;
    engine::Signal<>::Token watchToken_ = 0;
};

}  // namespace game::shell::keyboard
