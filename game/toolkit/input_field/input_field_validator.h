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
// Keyboard input comes with the screens that need it; until then the text
// is set.
//
// Main thread only.

#include <string>

#include "engine/layout/geometry.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/text_label.h"

namespace game::toolkit::input_field {

class InputFieldValidator final : public engine::CopyableComponent<InputFieldValidator> {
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
    // A shake stops with the field in its place.
    void OnDisabled() override;

private:
    static engine::Routine Shake(engine::Handle<InputFieldValidator> field,
                                           engine::Handle<engine::LayoutRect> rect,
                                           float restX);
    void SetState(ValidationState state, std::string errorText, std::string highlightedInput);
    void ApplyLook();
    void StopShake();

    std::string text_;
    int characterLimit_ = 0;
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
