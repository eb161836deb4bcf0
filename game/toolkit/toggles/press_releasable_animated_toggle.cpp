/*
 * Carries a press through to the new state: the button's callback reaches the toggle, which flips
 * itself or lets its group decide, and both ways end in Set. Set stores the state, recolours,
 * tells the group and, when asked, raises the callback last. The group answers a switch-on by
 * calling Set on the toggle that was on, so one Set can run inside another. Toggles and groups
 * refer to one another by handles and test them for null before following them.
 */
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"

#include <algorithm>

#include "game/toolkit/buttons/press_releasable_animated_button.h"

namespace game::toolkit::toggles {

using buttons::PressReleasableAnimatedButton;

// set_ is copied along with toggled_, so a copy of a toggle that was already Set keeps that state
// when it wakes instead of going back to startActive.
PressReleasableAnimatedToggle::PressReleasableAnimatedToggle(const PressReleasableAnimatedToggle& other)
    : CopyableComponent(other),
      startActive(other.startActive),
      toggleGraphic(other.toggleGraphic),
      onColor(other.onColor),
      offColor(other.offColor),
      toggleCallback(other.toggleCallback),
      toggled_(other.toggled_),
      set_(other.set_) {}

void PressReleasableAnimatedToggle::OnWake() {
    if (!set_) toggled_ = startActive;
    if (PressReleasableAnimatedButton* button = Button()) button->buttonCallback.Add(*this, [this] { Pressed(); });
    ApplyLook();
}

PressReleasableAnimatedButton* PressReleasableAnimatedToggle::Button() const {
    return GetComponent<PressReleasableAnimatedButton>();
}

void PressReleasableAnimatedToggle::SetEnabled(bool enabled) {
    if (PressReleasableAnimatedButton* button = Button()) button->SetEnabled(enabled);
}

void PressReleasableAnimatedToggle::Pressed() {
    if (PressReleasableAnimatedToggleGroup* group = group_.Get()) {
        group->Pressed(*this);
    } else {
        Set(!toggled_, true);
    }
}

void PressReleasableAnimatedToggle::Set(bool toggled, bool triggerCallback) {
    // Marked before the early return, so that Set(false, ...) on a toggle that has not woken yet
    // counts too: with startActive true it then wakes off.
    set_ = true;
    if (toggled == toggled_) return;
    toggled_ = toggled;
    ApplyLook();
    // The group hears of the change before StateChanged runs, so moving from A to B raises A's
    // false before B's true.
    if (PressReleasableAnimatedToggleGroup* group = group_.Get()) {
        if (toggled) {
            group->SwitchedOn(*this);
        } else {
            group->SwitchedOff(*this);
        }
    }
    StateChanged(triggerCallback);
}

void PressReleasableAnimatedToggle::StateChanged(bool triggerCallback) {
    if (triggerCallback) toggleCallback.Raise(toggled_);
}

void PressReleasableAnimatedToggle::ApplyLook() {
    if (engine::Graphic* graphic = toggleGraphic.Get()) graphic->SetColor(toggled_ ? onColor : offColor);
}

void PressReleasableAnimatedToggleGroup::Register(PressReleasableAnimatedToggle& toggle) {
    PressReleasableAnimatedToggleGroup* previous = toggle.group_.Get();
    if (previous != nullptr && previous != this) {
        std::erase(previous->toggles_, engine::Handle<PressReleasableAnimatedToggle>(toggle));
        if (previous->active_.Get() == &toggle) previous->active_.Reset();
    }
    toggle.group_ = this;
    const engine::Handle<PressReleasableAnimatedToggle> handle(toggle);
    if (std::find(toggles_.begin(), toggles_.end(), handle) == toggles_.end()) toggles_.push_back(handle);
    // Off first: a toggle that woke on through startActive already has toggled_ true, and
    // Set(true) alone would return early without the group learning of it.
    toggle.Set(false, false);
    if (toggle.startActive || (requireActiveToggle && ActiveToggle() == nullptr)) toggle.Set(true, false);
}

void PressReleasableAnimatedToggleGroup::ClearToggles() {
    for (const auto& handle : toggles_) {
        if (PressReleasableAnimatedToggle* toggle = handle.Get(); toggle != nullptr && toggle->group_.Get() == this) {
            toggle->group_.Reset();
        }
    }
    toggles_.clear();
    active_.Reset();
}

// Goes straight to Set, past the check in Pressed, so even a group with requireActiveToggle is
// left with no toggle on.
void PressReleasableAnimatedToggleGroup::ResetToggles() {
    for (PressReleasableAnimatedToggle* toggle : Toggles()) toggle->Set(false, false);
    active_.Reset();
}

std::vector<PressReleasableAnimatedToggle*> PressReleasableAnimatedToggleGroup::Toggles() const {
    std::vector<PressReleasableAnimatedToggle*> toggles;
    for (const auto& handle : toggles_) {
        if (PressReleasableAnimatedToggle* toggle = handle.Get()) toggles.push_back(toggle);
    }
    return toggles;
}

void PressReleasableAnimatedToggleGroup::Pressed(PressReleasableAnimatedToggle& toggle) {
    if (!toggle.IsToggled()) {
        toggle.Set(true, true);
    } else if (!requireActiveToggle) {
        toggle.Set(false, true);
    }
}

void PressReleasableAnimatedToggleGroup::SwitchedOn(PressReleasableAnimatedToggle& toggle) {
    PressReleasableAnimatedToggle* previous = active_.Get();
    // Moved before the previous toggle goes off: its SwitchedOff then finds another toggle in
    // active_ and leaves it alone, and its listeners already see the new one as ActiveToggle.
    active_ = toggle;
    if (previous != nullptr && previous != &toggle) previous->Set(false, true);
}

void PressReleasableAnimatedToggleGroup::SwitchedOff(PressReleasableAnimatedToggle& toggle) {
    if (active_.Get() == &toggle) active_.Reset();
}

void ExtendedToggle::OnWake() {
    // The base settles toggled_ from startActive, which ShowObjects then reads.
    PressReleasableAnimatedToggle::OnWake();
    ShowObjects();
}

void ExtendedToggle::StateChanged(bool triggerCallback) {
    // Runs for silent changes too, and ahead of the callbacks, so listeners find the objects
    // already matching the new state.
    ShowObjects();
    PressReleasableAnimatedToggle::StateChanged(triggerCallback);
    if (!triggerCallback) return;
    if (IsToggled()) {
        OnToggledOn.Raise();
    } else {
        OnToggledOff.Raise();
    }
}

void ExtendedToggle::ShowObjects() {
    for (const auto& object : onObjects) {
        if (engine::SceneObject* shown = object.Get()) shown->SetActive(IsToggled());
    }
    for (const auto& object : offObjects) {
        if (engine::SceneObject* shown = object.Get()) shown->SetActive(!IsToggled());
    }
}

}  // namespace game::toolkit::toggles
