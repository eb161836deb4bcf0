#pragma once
// ButtonActivator: switches the animated button of its object on and off
// with its looks, for screens that only enable and disable a button (the
// rename page's accept button).
//
// MatchBarButton: one icon button of the live match's bottom bar. The icon
// is opaque white when the bar button wakes, is toggled on or off, and is
// enabled; disabled, the button ignores presses and the icon is white at
// half alpha.
//
// Main thread only.

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"

namespace game::toolkit::buttons {

class ButtonActivator final : public engine::CopyableComponent<ButtonActivator> {
public:
    // Nothing when its object carries no animated button.
    void ActivateButton();
    void DisableButton();
};

class MatchBarButton final : public engine::CopyableComponent<MatchBarButton> {
public:
    static constexpr float DISABLED_ICON_ALPHA = 0.5F;

    // Scene field.
    engine::Handle<engine::Image> icon;

    void EnableButton();
    void DisableButton();
    void ToggleOn();
    void ToggleOff();

protected:
    void OnWake() override;

private:
    void SetIconAlpha(float alpha);
    void SetInteractable(bool interactable);
};

}  // namespace game::toolkit::buttons
