#pragma once
// An on-screen keyboard for tests: it records each opening with its options
// and answers when the test says, done with a text or cancelled, as a user
// would. Bind it with ScopedKeyboard.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/shell/keyboard/on_screen_keyboard.h"
#include "testing/engine/scoped_binding.h"

namespace test_kit::game {

class ScriptedKeyboard final : public ::game::shell::keyboard::OnScreenKeyboard {
public:
    using KeyboardOptions = ::game::shell::keyboard::KeyboardOptions;

    void Open(KeyboardOptions options, Answer answer) override {
        opened_.push_back(std::move(options));
        answers_.push_back(std::move(answer));
        open_ = true;
    }
    void Close() override {
        if (open_) ++closes_;
        open_ = false;
    }

    // Every opening's options, in order.
    const std::vector<KeyboardOptions>& Opened() const noexcept { return opened_; }
    bool IsOpen() const noexcept { return open_; }
    // How often an open keyboard was closed from the caller's side.
    int Closes() const noexcept { return closes_; }

    // Answers the newest opening, also one closed already (a platform may
    // answer late); fails the test when nothing was opened.
    void Done(std::string text) { Reply(std::move(text)); }
    void Cancel() { Reply(std::nullopt); }

private:
    void Reply(std::optional<std::string> text) {
        if (answers_.empty()) {
            ADD_FAILURE() << "No keyboard was opened";
            return;
        }
        open_ = false;
        Answer answer = answers_.back();
        if (answer) answer(std::move(text));
    }

    std::vector<KeyboardOptions> opened_;
    std::vector<Answer> answers_;
    bool open_ = false;
    int closes_ = 0;
};

using ScopedKeyboard = engine::ScopedBinding<::game::shell::keyboard::OnScreenKeyboard, ScriptedKeyboard>;

}  // namespace test_kit::game
