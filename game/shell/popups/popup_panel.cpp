/*
 * Closes the popup that a panel frames, from its close button or from a back request. Both paths
 * first check that the panel's scene type is on top of the transition stack, then hand that type
 * to TransitionManager::ClosePopup. The back path says nothing when it declines; the button path
 * logs.
 */
#include "game/shell/popups/popup_panel.h"

#include "common/logging/logger.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/shell/scenes/transition_manager.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/back_source.h"

namespace game::shell::popups {

using framework::core::scene_type::SceneType;
using scenes::TransitionManager;

void PopupPanel::OnWake() {
    BindCloseButton();
    auto* source = dynamic_cast<engine::BackSource*>(&Loop().Backend());
    if (source == nullptr) return;
    back_ = &source->BackRequested();
    // The handle is resolved at each request, and an empty one makes the request do nothing.
    backToken_ = back_->Add([self = engine::Handle<PopupPanel>(*this)] {
        if (PopupPanel* panel = self.Get()) panel->OnBackRequested();
    });
}

void PopupPanel::OnDestroyed() {
    if (back_ != nullptr) {
        back_->Remove(backToken_);
        back_ = nullptr;
    }
}

void PopupPanel::BindCloseButton() {
    toolkit::buttons::PressReleasableAnimatedButton* button = CloseButton.Get();
    // Runs on wake and again on start: a button set in between still gets bound, and an unchanged
    // one keeps a single callback.
    if (button == nullptr || CloseButton == boundButton_) return;
    if (auto* previous = boundButton_.Get()) previous->buttonCallback.Remove(clickToken_);
    boundButton_ = CloseButton;
    // Held by the panel: gone with it.
    clickToken_ = button->buttonCallback.Add(*this, [this] { CloseButtonPressed(); });
}

SceneType PopupPanel::PopupType() const {
    const auto* root = GetComponentInParent<framework::core::controllers::SceneRoot>();
    return root != nullptr ? root->SceneType() : SceneType::TEMPLATE;
}

// HOME alone has size 1 and gives false; HOME, SETTINGS, PROFILE gives true for a PROFILE panel
// only. True also means that the manager exists, which both callers rely on.
bool PopupPanel::IsOnTop() const {
    const auto transitions = TransitionManager::Instance();
    // Above the core scene at the bottom, every entry is a popup.
    return transitions && transitions->Stack().size() > 1 && transitions->Stack().back().sceneType == PopupType();
}

void PopupPanel::CloseButtonPressed() {
    if (!IsOnTop()) {
        common::logging::Logger::LogInfo("Popup Panel - {0} is not the popup on top: not closed", Object().Path());
        return;
    }
    TransitionManager::Instance()->ClosePopup(PopupType());
}

void PopupPanel::OnBackRequested() {
    if (!backButtonUpdates_ || !IsOnTop()) return;
    const auto transitions = TransitionManager::Instance();
    // A close started by another panel of the same popup is a transition too.
    if (transitions->IsInTransition()) return;
    transitions->ClosePopup(PopupType());
}

}  // namespace game::shell::popups
