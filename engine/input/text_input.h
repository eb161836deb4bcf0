#pragma once
// Text entry over the scene tree, one per engine: one focused object at a
// time, whose TextInputHandler components receive the typed text (UTF-8),
// Backspace, Enter (submit), Escape (cancel) and the focus gained and lost.
// The window backend reports its keyboard here while an object has the
// focus; tests report through the test kit's Keyboard.
//
// A press (PointerInput) on an object with an active handler, or under one,
// focuses the nearest such object; a press anywhere else clears the focus,
// unless the pressed object or an ancestor carries a TextFocusKeeper (a
// modal panel's backdrop, which leaves the focus where it is). Presses that
// pointer input ignores (input blocked) leave the focus alone.
//
// A focused object that is destroyed, deactivated or left without an active
// handler loses the focus by the end of the frame; the handlers still on it
// hear that they lost it (a destroyed one hears nothing).
//
// Typed text is the user's (passwords, e-mail addresses): it is handed on,
// never logged.
//
// Main thread only.

#include <string_view>

#include "engine/loop/frame_loop.h"
#include "engine/scene/engine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/signal.h"

namespace engine {

class PointerInput;

// What a component implements to receive text entry while its object has
// the focus; each does nothing unless overridden.
class TextInputHandler {
public:
    // Valid UTF-8, without control characters.
    virtual void OnTextTyped(std::string_view text) { (void)text; }
    virtual void OnBackspace() {}
    // Enter (Return or the keypad's Enter).
    virtual void OnSubmit() {}
    // Escape.
    virtual void OnCancel() {}
    virtual void OnFocusGained() {}
    virtual void OnFocusLost() {}

protected:
    ~TextInputHandler() = default;
};

// Marks an object (and what is below it) whose presses leave the focus
// where it is.
class TextFocusKeeper {
protected:
    ~TextFocusKeeper() = default;
};

enum class TextKey { BACKSPACE, SUBMIT, CANCEL };

// What a backend reports.
class TextListener {
public:
    virtual void TextTyped(std::string_view utf8) = 0;
    virtual void KeyPressed(TextKey key) = 0;

protected:
    ~TextListener() = default;
};

// A backend with a keyboard: it reports to a listener (none stops it), and
// takes text (an on-screen keyboard, an input method) only while asked to.
class TextSource {
public:
    virtual void SetTextListener(TextListener* listener) = 0;
    virtual void SetTextInputActive(bool active) = 0;

protected:
    ~TextSource() = default;
};

class TextInput final : public TextListener, private FrameSteps {
public:
    // Made through Of (the engine's service slot); listens to the backend
    // when it is a TextSource and to the engine's pointer input.
    explicit TextInput(Engine& engine);
    ~TextInput() override;
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;

    static TextInput& Of(Engine& engine) { return engine.Service<TextInput>(); }

    void TextTyped(std::string_view utf8) override;
    void KeyPressed(TextKey key) override;

    // The focused object; null when none has the focus.
    SceneObject* Focused() const noexcept { return focused_.Get(); }
    bool HasFocus(const SceneObject& object) const noexcept { return focused_.Get() == &object; }
    // Moves the focus to `object`, which must have an active handler (else
    // the focus is cleared); null clears it.
    void SetFocus(SceneObject* object);
    void ClearFocus() { SetFocus(nullptr); }

private:
    // A press of pointer input on `hit` (null for nothing).
    void Pressed(SceneObject* hit);
    // Drops a focus whose object can no longer take it.
    void CheckFocus();
    void OnFrameEnd() override;
    void UpdateBackend();

    Engine& engine_;
    // Made before this service, so gone after it.
    PointerInput& pointer_;
    TextSource* source_ = nullptr;
    Signal<SceneObject*>::Token pressToken_ = 0;
    Handle<SceneObject> focused_;
    bool backendActive_ = false;
};

}  // namespace engine
