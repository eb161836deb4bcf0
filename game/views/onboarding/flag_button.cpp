/*
 * Shows a flag as selected when its nationality is the one passed to Select, and faded without its
 * mark otherwise.
 */
#include "game/views/onboarding/flag_button.h"

namespace game::views::onboarding {

void FlagButton::Select(Nationality selectedNationality) {
    if (selectedNationality == CurrentNationality) {
        Selected();
    } else {
        Deselected();
    }
}

void FlagButton::Selected() { Show(SelectedColorAlpha, true); }

void FlagButton::Deselected() { Show(DeselectedColorAlpha, false); }

void FlagButton::Show(float alpha, bool selected) {
    // Only the alpha changes. Either image may be missing without affecting the other.
    if (engine::Image* flag = flagImage.Get()) flag->SetColor(flag->GetColor().WithAlpha(alpha));
    if (engine::Image* selection = selectionImage.Get()) selection->Object().SetActive(selected);
}

}  // namespace game::views::onboarding
