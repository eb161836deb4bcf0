#pragma once
// The default text of an input field (a hint such as the field's name),
// shown while the field is empty and not focused. A component on the
// field's object: it hides the default text when the field takes the focus
// and shows it again when the field is left empty. Text set from code
// raises nothing, so a screen that sets it calls OnInputFieldDeselected with
// the text to match.
//
// Main thread only.

#include <string>

#include "engine/input/text_input.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"

namespace game::toolkit::input_field {

class InputFieldValidator;

class InputFieldDefaultText final : public engine::CopyableComponent<InputFieldDefaultText>,
                                    public engine::TextInputHandler {
public:
    // Scene field: the label of the default text; shown or hidden whole.
    engine::Handle<engine::TextLabel> defaultTextLabel;

    // Shows the default text when `text` is empty, hides it otherwise.
    void OnInputFieldDeselected(const std::string& text);
    bool IsShown() const;

    void OnFocusGained() override;
    void OnFocusLost() override;

protected:
    // From the field's text and focus.
    void OnEnabled() override;

private:
    InputFieldValidator* Field() const;
    void Show(bool shown);
};

// Adds a "DefaultText" label showing `text` over the field (it takes no
// presses) and the component that shows it.
InputFieldDefaultText* AddDefaultText(InputFieldValidator& field, std::string text);
// The label alone, shown, for a caller that shows and hides it by its own rule.
engine::TextLabel& AddDefaultTextLabel(InputFieldValidator& field, std::string text);

}  // namespace game::toolkit::input_field
