#pragma once
// PopupPanel: the frame of a popup scene, with the popup's close button.
//
// CloseButtonPressed closes the panel's own popup (the scene the panel sits
// in) only when it is the popup on top of the transition stack, at the press
// and again when the close runs: never a popup opened above it, nor the
// screen beneath. The close button, when set, calls it on each click.
//
// The back request of the backend (the phone's back key, Escape in a
// window) closes the popup on top through its panel: only a panel of that
// popup acts on it, with back button updates enabled (the default; screens
// that must not be left switch them off), and only while no transition
// runs. A backend without a back request never asks.
//
// Main thread only.

#include "game/framework/core/scene_type/scene_type.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/signal.h"
#include "engine/widgets/ui_event.h"

namespace game::shell::popups {

class PopupPanel final : public engine::Component {
public:
    // Scene field, bound when the panel wakes or starts.
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> CloseButton;

    void CloseButtonPressed();
    void EnableBackButtonUpdates(bool enable) noexcept { backButtonUpdates_ = enable; }
    bool BackButtonUpdatesEnabled() const noexcept { return backButtonUpdates_; }

protected:
    void OnWake() override;
    void OnStart() override { BindCloseButton(); }
    void OnDestroyed() override;

private:
    // The scene type of the popup the panel frames; TEMPLATE outside a screen scene.
    framework::core::scene_type::SceneType PopupType() const;
    bool IsOnTop() const;
    void OnBackRequested();
    void BindCloseButton();

    bool backButtonUpdates_ = true;
    engine::Signal<>* back_ = nullptr;
    engine::Signal<>::Token backToken_ = 0;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> boundButton_;
    engine::UiEvent<>::Token clickToken_ = 0;
};

}  // namespace game::shell::popups
