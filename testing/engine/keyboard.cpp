/*
 * Turns each keyboard action into one engine frame, whose input step hands the keys to the
 * engine's text input.
 */
#include "testing/engine/keyboard.h"

namespace test_kit::engine {

using ::engine::TextInput;
using ::engine::TextKey;

Keyboard::Keyboard(HeadlessEngine& engine) : engine_(engine) { TextInput::Of(engine_.Engine()); }

void Keyboard::InFrame(std::function<void(TextInput&)> event) {
    // The event runs only once the frame reaches its input step; clearing the step afterwards
    // keeps the next frame from typing it again.
    engine_.Backend().SetInputStep([this, event = std::move(event)] { event(TextInput::Of(engine_.Engine())); });
    engine_.Frame();
    engine_.Backend().SetInputStep(nullptr);
}

void Keyboard::Type(std::string_view text) {
    InFrame([text = std::string(text)](TextInput& input) { input.TextTyped(text); });
}

void Keyboard::Backspace(int count) {
    InFrame([count](TextInput& input) {
        // A count of zero sends no key but still runs the frame.
        for (int i = 0; i < count; ++i) input.KeyPressed(TextKey::BACKSPACE);
    });
}

void Keyboard::Submit() {
    InFrame([](TextInput& input) { input.KeyPressed(TextKey::SUBMIT); });
}

void Keyboard::Escape() {
    InFrame([](TextInput& input) { input.KeyPressed(TextKey::CANCEL); });
}

}  // namespace test_kit::engine
