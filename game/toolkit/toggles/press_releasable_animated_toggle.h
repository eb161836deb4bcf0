#pragma once
// Toggles: an animated button that stays on or off, the groups in which one
// toggle at a time is on, and the extended toggle that also shows objects by
// its state.
//
// PressReleasableAnimatedToggle sits on a PressReleasableAnimatedButton (its
// button part): each click flips it, or, in a group, asks the group. Its
// state starts as startActive when it wakes. Set(toggled, triggerCallback)
// changes the state and its look (toggleGraphic takes onColor or offColor)
// and calls toggleCallback with the new state when asked; setting the state
// it already has does nothing. Switching on inside a group tells the group,
// which switches the toggle that was on off, with its callback (its
// listeners hear false).
//
// PressReleasableAnimatedToggleGroup: pressing the toggle that is on
// switches it off, unless the group requires an active toggle, in which
// case it stays on. Register switches the toggle off without callback, adds
// it, then switches it on without callback when it starts active or when
// the group requires an active toggle and has none. ClearToggles forgets the
// toggles (they keep their states); ResetToggles switches them all off
// without callbacks.
//
// Main thread only.

#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/ui_event.h"

namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}

namespace game::toolkit::toggles {

class PressReleasableAnimatedToggleGroup;

class PressReleasableAnimatedToggle
    : public engine::CopyableComponent<PressReleasableAnimatedToggle> {
public:
    static constexpr engine::Color DEFAULT_OFF_COLOR{1.0F, 1.0F, 1.0F, 0.0F};

    // Scene fields.
    bool startActive = false;
    // Tinted by the state; may be missing.
    engine::Handle<engine::Graphic> toggleGraphic;
    engine::Color onColor;
    engine::Color offColor = DEFAULT_OFF_COLOR;

    // Called with the new state by presses and by Set when asked.
    engine::UiEvent<bool> toggleCallback{"PressReleasableAnimatedToggle.toggleCallback"};

    PressReleasableAnimatedToggle() = default;
    // A copy has the fields and the state, not the group or the listeners.
    PressReleasableAnimatedToggle(const PressReleasableAnimatedToggle& other);
    ~PressReleasableAnimatedToggle() override = default;

    bool IsToggled() const noexcept { return toggled_; }
    void Set(bool toggled, bool triggerCallback);
    // Through the button part.
    void SetEnabled(bool enabled);
    buttons::PressReleasableAnimatedButton* Button() const;
    PressReleasableAnimatedToggleGroup* Group() const noexcept { return group_.Get(); }
    // Shows the state's look again, after its colours changed.
    void ApplyLook();

protected:
    void OnWake() override;
    // After the state changed (the look and `triggerCallback` as Set got them).
    virtual void StateChanged(bool triggerCallback);

private:
    friend class PressReleasableAnimatedToggleGroup;

    void Pressed();

    bool toggled_ = false;
    bool set_ = false;  // Set ran: the state no longer starts as startActive
    engine::Handle<PressReleasableAnimatedToggleGroup> group_;
};

class PressReleasableAnimatedToggleGroup final
    : public engine::CopyableComponent<PressReleasableAnimatedToggleGroup> {
public:
    // Scene field.
    bool requireActiveToggle = false;

    PressReleasableAnimatedToggleGroup() = default;
    // A copy has the flag, not the toggles.
    PressReleasableAnimatedToggleGroup(const PressReleasableAnimatedToggleGroup& other)
        : CopyableComponent(other), requireActiveToggle(other.requireActiveToggle) {}

    void Register(PressReleasableAnimatedToggle& toggle);
    void ClearToggles();
    void ResetToggles();

    // The toggle that is on; none when none is.
    PressReleasableAnimatedToggle* ActiveToggle() const noexcept { return active_.Get(); }
    // The registered toggles that still exist, in registering order.
    std::vector<PressReleasableAnimatedToggle*> Toggles() const;

private:
    friend class PressReleasableAnimatedToggle;

    void Pressed(PressReleasableAnimatedToggle& toggle);
    void SwitchedOn(PressReleasableAnimatedToggle& toggle);
    void SwitchedOff(PressReleasableAnimatedToggle& toggle);

    std::vector<engine::Handle<PressReleasableAnimatedToggle>> toggles_;
    engine::Handle<PressReleasableAnimatedToggle> active_;
};

// A toggle that also raises OnToggledOn or OnToggledOff with its callback and
// shows onObjects while on and offObjects while off.
class ExtendedToggle final : public engine::CopyableComponent<ExtendedToggle, PressReleasableAnimatedToggle> {
public:
    // Scene fields.
    std::vector<engine::Handle<engine::SceneObject>> onObjects;
    std::vector<engine::Handle<engine::SceneObject>> offObjects;

    engine::UiEvent<> OnToggledOn{"ExtendedToggle.OnToggledOn"};
    engine::UiEvent<> OnToggledOff{"ExtendedToggle.OnToggledOff"};

    ExtendedToggle() = default;
    ExtendedToggle(const ExtendedToggle& other)
        : CopyableComponent(other),
          onObjects(other.onObjects),
          offObjects(other.offObjects),
          OnToggledOn(other.OnToggledOn),
          OnToggledOff(other.OnToggledOff) {}

protected:
    void OnWake() override;
    void StateChanged(bool triggerCallback) override;

private:
    void ShowObjects();
};

}  // namespace game::toolkit::toggles
