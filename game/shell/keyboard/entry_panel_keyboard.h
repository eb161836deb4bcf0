#pragma once
// The on-screen keyboard of the desktop: an entry panel drawn by the engine.
//
// EntryPanelKeyboard is a component on a long-lived object (the managers'
// object of the base scene). An open panel is a root of that object's scene
// with a canvas above every screen (SORT_ORDER, below the engine's alerts):
// a dimming backdrop over the whole canvas that takes every press, and a box
// with a text field (the default text, the character limit, and the
// placeholder shown while the text is empty), an OK and a Cancel button. The field takes the text
// focus when the panel opens, and the focus goes back to what had it when
// the panel closes; presses anywhere while it is open leave the focus in the
// field. OK and Enter answer done with the text (in multi-line mode Enter
// adds a line break and only OK confirms); Cancel and Escape answer a
// cancel. Close and the component's end close it without an answer.
//
//   auto panel = managers.AddComponent<EntryPanelKeyboard>();
//   OnScreenKeyboardBinding::Bind(panel->Keyboard());
//
// The keyboard type and auto-correction have no effect here.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/shell/keyboard/on_screen_keyboard.h"
#include "game/toolkit/input_field/input_field_validator.h"

namespace game::shell::keyboard {

class EntryPanelKeyboard final : public engine::Component {
public:
    static constexpr int SORT_ORDER = 29000;
    static constexpr const char* OK_TEXT = "OK";
    static constexpr const char* CANCEL_TEXT = "Cancel";

    // A keyboard that opens its panels here while this component lives and
    // drops them, with a WARNING, once it is gone.
    std::shared_ptr<OnScreenKeyboard> Keyboard();

    // A panel already open is closed first, without an answer.
    void Open(KeyboardOptions options, OnScreenKeyboard::Answer answer);
    void Close();
    bool IsOpen() const noexcept { return !root_.IsEmpty(); }
    // The panel's root while one is open ("KeyboardPanel", with "Blocker",
    // "Box/Field", "Box/Ok" and "Box/Cancel").
    engine::SceneObject* Root() const noexcept { return root_.Get(); }
    toolkit::input_field::InputFieldValidator* Field() const noexcept { return field_.Get(); }

protected:
    void OnDestroyed() override;

private:
    // Closes the panel; answers with the field's text when confirmed, with a
    // cancel when not, and not at all without `answer`.
    void Finish(bool answer, bool confirmed);

    engine::Handle<engine::SceneObject> root_;
    engine::Handle<toolkit::input_field::InputFieldValidator> field_;
    engine::Handle<engine::SceneObject> previousFocus_;
    OnScreenKeyboard::Answer answer_;
};

}  // namespace game::shell::keyboard
