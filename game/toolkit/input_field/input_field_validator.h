#pragma once
// A text input field with a validation look: empty (neutral), invalid (red,
// with an error text below and an overlay text over the typed text) or valid
// (green). The screens decide the state; the field only shows it.
//
// The overlay is rich text laid exactly over the typed text, so a validation
// can mark part of the input: "<color=#0000>" hides the allowed part and
// "<color=#f04040>" paints the overflow red.
//
// The character limit counts UTF-16 code units and never splits a surrogate
// pair; with overflow allowed the field accepts 6 more, which the validation
// then shows as invalid. Text beyond the limit is cut off, also when the
// limit is lowered.
//
// The field takes the engine's text entry: a press on it focuses it, and
// while it has the focus typed text is appended within the limit and
// Backspace removes the last character (a whole code point). Each typed
// change raises editCallback with the text and true (being edited); leaving
// the field (a press elsewhere, Enter, Escape, the focus moved away or the
// field hidden) raises it once with false. Setting the text from code raises
// nothing. Enter in a multi-line field adds a line break instead; in a
// single-line one it leaves the field, then raises submitCallback. Escape
// leaves it, then raises cancelCallback.
//
// A password field draws one asterisk per UTF-16 code unit, the unit the
// limit and the validation's overlay count, so the overlay lines up.
//
// What is typed is never logged.
//
// Main thread only.

#include <string>
#include <string_view>

#include "engine/input/text_input.h"
#include "engine/layout/geometry.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/text_label.h"
#include "engine/widgets/ui_event.h"

namespace game::toolkit::input_field {

class InputFieldValidator final : public engine::CopyableComponent<InputFieldValidator>,
                                  public engine::TextInputHandler {
public:
    enum class ValidationState { EMPTY, INVALID, VALID };

    // Characters accepted past the limit when overflow is allowed.
    static constexpr int OVERFLOW_CHARACTERS = 6;
    // The error shake: how long, how far to each side at first, and how many
    // times it swings there and back.
    static constexpr double SHAKE_SECONDS = 0.4;
    static constexpr float SHAKE_DISTANCE = 12.0F;
    static constexpr int SHAKE_SWINGS = 4;

    // Scene references, set by the field's builder; any may be missing.
    // Tinted with the state's colour (the field's frame or background).
    engine::Handle<engine::Graphic> fieldGraphic;
    // Shows the text, as plain text.
    engine::Handle<engine::TextLabel> textLabel;
    // Shows the error text; active only while invalid.
    engine::Handle<engine::TextLabel> errorLabel;
    // The rich-text overlay over the text label; empty unless invalid.
    engine::Handle<engine::TextLabel> overlayLabel;

    // The text and whether it is being edited (true while typing, false on
    // leaving the field).
    engine::UiEvent<const std::string&, bool> editCallback{"InputFieldValidator.editCallback"};
    // Enter in a single-line field, after the leave, with the text.
    engine::UiEvent<const std::string&> submitCallback{"InputFieldValidator.submitCallback"};
    // Escape, after the leave.
    engine::UiEvent<> cancelCallback{"InputFieldValidator.cancelCallback"};

    InputFieldValidator() = default;
    // A copy (for Instantiate) is not shaking.
    InputFieldValidator(const InputFieldValidator& other);

    const std::string& Text() const noexcept { return text_; }
    // Cut to the character limit.
    void SetText(std::string text);

    // The most UTF-16 code units the field accepts, overflow included; 0 for
    // no limit (a limit of 0 or below).
    int CharacterLimit() const noexcept { return characterLimit_; }
    void SetCharacterLimit(int limit, bool allowOverflow = false);

    bool IsMultiLine() const noexcept { return multiLine_; }
    void SetMultiLine(bool multiLine) noexcept { multiLine_ = multiLine; }
    bool IsPasswordField() const noexcept { return password_; }
    void SetPasswordField(bool password);
    // The field has the engine's text focus.
    bool IsFocused() const noexcept { return focused_; }

    void OnTextTyped(std::string_view text) override;
    void OnBackspace() override;
    void OnSubmit() override;
    void OnCancel() override;
    void OnFocusGained() override;
    void OnFocusLost() override;

    ValidationState State() const noexcept { return state_; }
    bool IsValidated() const noexcept { return state_ == ValidationState::VALID; }
    const std::string& ErrorText() const noexcept { return errorText_; }
    const std::string& HighlightedInput() const noexcept { return highlightedInput_; }

    // The valid look, without error or overlay.
    void FieldValidated();
    // The invalid look with the error text and the overlay text.
    void FieldUnvalidated(std::string errorText, std::string highlightedInput = {});
    // The neutral look of an empty field.
    void SetFieldThemeToEmpty();

    // Moves the field sideways and back for a moment (a new shake starts over
    // from the field's place); nothing while the field is not active.
    void ErrorShake();
    bool IsShaking() const noexcept { return shake_.IsRunning(); }

protected:
    void OnWake() override;
    // A shake stops with the field in its place; a hidden field is left.
    void OnDisabled() override;

private:
    static engine::Routine Shake(engine::Handle<InputFieldValidator> field,
                                           engine::Handle<engine::LayoutRect> rect,
                                           float restX);
    void SetState(ValidationState state, std::string errorText, std::string highlightedInput);
    void ApplyLook();
    void StopShake();
    // Shows the text (as asterisks in a password field).
    void ShowText();
    // Takes a typed change: shows it and raises the edit event.
    void Edited(std::string text);
    // Gives the engine's focus up, when the field has it.
    void Leave();

    std::string text_;
    int characterLimit_ = 0;
    bool multiLine_ = false;
    bool password_ = false;
    bool focused_ = false;
    ValidationState state_ = ValidationState::EMPTY;
    std::string errorText_;
    std::string highlightedInput_;
    engine::RoutineHandle shake_;
    float shakeRestX_ = 0.0F;
};

// A field named `name`, last under `parent`: a filled frame tinted by the
// state, a "Text" label with the "Overlay" label over it, and an "Error"
// label below the field.
InputFieldValidator* BuildInputField(engine::SceneObject& parent, std::string name);

}  // namespace game::toolkit::input_field
