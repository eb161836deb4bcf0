/*
 * Turns clicks on the object's button into the language event and keeps the mark in step with the
 * selection flag; a click alone selects nothing.
 */
#include "game/toolkit/language_radio_button/language_radio_button.h"

#include "engine/widgets/button.h"

namespace game::toolkit::language_radio_button {


void LanguageRadioButton::OnWake() {
    engine::Button* button = GetComponent<engine::Button>();
    if (button == nullptr) button = AddComponent<engine::Button>();
    // Reads the language at click time, so later changes to it count.
    if (button != nullptr) button->OnClick().Add(*this, [this] { OnLanguageChosen.Raise(language); });
    ShowMark();
}

void LanguageRadioButton::SetSelected(bool selected) {
    selected_ = selected;
    ShowMark();
}

void LanguageRadioButton::ShowMark() {
    if (engine::SceneObject* mark = selectedMark.Get()) mark->SetActive(selected_);
}

}  // namespace game::toolkit::language_radio_button
