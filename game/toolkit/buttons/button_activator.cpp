/*
 * Two components that act on their own object's button, looked up on each call and skipped when
 * absent. ButtonActivator goes through SetEnabled, so state and look change together, while
 * MatchBarButton sets the engine button's flag and colours its icon separately.
 */
#include "game/toolkit/buttons/button_activator.h"

#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "engine/widgets/button.h"

namespace game::toolkit::buttons {


void ButtonActivator::ActivateButton() {
    if (auto* button = GetComponent<PressReleasableAnimatedButton>()) button->SetEnabled(true);
}

void ButtonActivator::DisableButton() {
    if (auto* button = GetComponent<PressReleasableAnimatedButton>()) button->SetEnabled(false);
}

void MatchBarButton::OnWake() { SetIconAlpha(1.0F); }

void MatchBarButton::EnableButton() {
    SetInteractable(true);
    SetIconAlpha(1.0F);
}

void MatchBarButton::DisableButton() {
    SetInteractable(false);
    SetIconAlpha(DISABLED_ICON_ALPHA);
}

// Toggling touches only the icon: a disabled bar button turns opaque again but still ignores
// presses.
void MatchBarButton::ToggleOn() { SetIconAlpha(1.0F); }

void MatchBarButton::ToggleOff() { SetIconAlpha(1.0F); }

void MatchBarButton::SetIconAlpha(float alpha) {
    // This replaces the whole colour, so a tint set on the icon is lost.
    if (engine::Image* image = icon.Get()) image->SetColor(engine::Color{}.WithAlpha(alpha));
}

void MatchBarButton::SetInteractable(bool interactable) {
    // Only whether it reacts: the bar's look is the icon's.
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(interactable);
}

}  // namespace game::toolkit::buttons
