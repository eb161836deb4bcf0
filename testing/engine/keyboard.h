#pragma once
// A keyboard for tests: typing, Backspace, Enter and Escape, each driving one
// whole frame of a HeadlessEngine, like Pointer. The keys reach the engine's
// TextInput in the input step of that frame, so they go to whatever has the
// focus then (nothing when nothing has it).
//
// TextRecorder is a component that records what its object's text entry gets.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/text_input.h"
#include "engine/scene/scene_object.h"
#include "testing/engine/headless_engine.h"

namespace test_kit::engine {

class Keyboard {
public:
    explicit Keyboard(HeadlessEngine& engine);
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // The text as one piece, as a window reports a typed run.
    void Type(std::string_view text);
    // `count` presses of Backspace in one frame.
    void Backspace(int count = 1);
    // Enter.
    void Submit();
    // Escape.
    void Escape();

private:
    void InFrame(std::function<void(::engine::TextInput&)> event);

    HeadlessEngine& engine_;
};

// Records "Typed:<text>", "Backspace", "Submit", "Cancel", "FocusGained" and
// "FocusLost" in order.
class TextRecorder final : public ::engine::Component, public ::engine::TextInputHandler {
public:
    void OnTextTyped(std::string_view text) override { events_.push_back("Typed:" + std::string(text)); }
    void OnBackspace() override { events_.emplace_back("Backspace"); }
    void OnSubmit() override { events_.emplace_back("Submit"); }
    void OnCancel() override { events_.emplace_back("Cancel"); }
    void OnFocusGained() override { events_.emplace_back("FocusGained"); }
    void OnFocusLost() override { events_.emplace_back("FocusLost"); }

    const std::vector<std::string>& Events() const noexcept { return events_; }
    void Clear() { events_.clear(); }

private:
    std::vector<std::string> events_;
};

}  // namespace test_kit::engine
