#pragma once
// LanguageRadioButton: one language of the settings page's language list.
// Clicking its button raises OnLanguageChosen with its language; the
// settings screen binds that to changing the language, going back a page and
// reloading its content. SetSelected shows or hides its selected mark.
//
// Main thread only.

#include "engine/device/device_info.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/ui_event.h"

namespace game::toolkit::language_radio_button {

class LanguageRadioButton final : public engine::CopyableComponent<LanguageRadioButton> {
public:
    // Scene fields.
    engine::SystemLanguage language = engine::SystemLanguage::ENGLISH;
    // Shown while selected.
    engine::Handle<engine::SceneObject> selectedMark;

    engine::UiEvent<engine::SystemLanguage> OnLanguageChosen{
        "LanguageRadioButton.OnLanguageChosen"};

    LanguageRadioButton() = default;
    // A copy has the fields and the selection, not the listeners.
    LanguageRadioButton(const LanguageRadioButton& other) = default;

    bool IsSelected() const noexcept { return selected_; }
    void SetSelected(bool selected);

protected:
    // Listens to the engine button of its object (added when missing).
    void OnWake() override;

private:
    void ShowMark();

    bool selected_ = false;
};

}  // namespace game::toolkit::language_radio_button
