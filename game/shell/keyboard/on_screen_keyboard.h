#pragma once
// The platform's on-screen keyboard, the seam under KeyboardInputManager: it
// opens with a default text, a placeholder, a keyboard type, auto-correction,
// multi-line and a character limit, and answers once: done with a text, or
// cancelled. A keyboard closed from this side (Close) never answers.
//
// The application binds the desktop's entry panel (EntryPanelKeyboard);
// tests bind a scripted one.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/singleton/binding.h"

namespace game::shell::keyboard {

enum class KeyboardType { DEFAULT = 0, SEARCH = 1 };

struct KeyboardOptions {
    std::string defaultText;
    std::string placeholder;
    KeyboardType type = KeyboardType::DEFAULT;
    // Carried to the platform; the desktop panel has none.
    bool autoCorrection = false;
    bool multiline = false;
    // In UTF-16 code units; 0 for none.
    int characterLimit = 0;

    friend bool operator==(const KeyboardOptions&, const KeyboardOptions&) = default;
};

class OnScreenKeyboard {
public:
    // The text when done; none when cancelled.
    using Answer = std::function<void(std::optional<std::string> text)>;

    virtual ~OnScreenKeyboard() = default;
    // Opens the keyboard; it answers once, at once or later.
    virtual void Open(KeyboardOptions options, Answer answer) = 0;
    // Closes the open keyboard without an answer; nothing when none is open.
    virtual void Close() = 0;
};
using OnScreenKeyboardBinding = common::singleton::Binding<OnScreenKeyboard>;

}  // namespace game::shell::keyboard
