#pragma once
// PressReleasableAnimatedButton: the button almost every screen uses. It sits
// on the engine's Button and raises buttonCallback when that button is
// clicked (released over it, the engine's rule); while pressed it dips to
// PRESSED_SCALE of its resting scale and springs back on release.
//
// SetEnabled switches Active, the engine button's interactable flag and the
// look: the background graphic takes enabledColor or disabledColor. A
// disabled button takes no press and raises nothing; one disabled while it
// is pressed raises nothing on release either (the engine button refuses
// the click).
//
// The generic rounded and square kinds are this button with another
// background sprite; their builders make each.
//
// Main thread only.

#include <optional>
#include <string>

#include "platform/engine/input/pointer_events.h"
#include "platform/engine/layout/geometry.h"
#include "platform/engine/loop/routine.h"
#include "platform/engine/scene/handle.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/color.h"
#include "platform/engine/widgets/graphic.h"
#include "platform/engine/widgets/ui_event.h"

namespace game::toolkit::buttons {

class PressReleasableAnimatedButton : public platform::engine::CopyableComponent<PressReleasableAnimatedButton>,
                                      public platform::engine::PointerDownHandler,
                                      public platform::engine::PointerUpHandler {
public:
    // The dip: the share of the resting scale while pressed, and how long the
    // press and the release take.
    static constexpr float PRESSED_SCALE = 0.92F;
    static constexpr float PRESS_SECONDS = 0.08F;
    static constexpr float RELEASE_SECONDS = 0.15F;
    static constexpr platform::engine::Color DEFAULT_DISABLED_COLOR{0.6F, 0.6F, 0.6F, 1.0F};

    // Scene fields.
    // Tinted by the look; a button without one has no look of its own.
    platform::engine::Handle<platform::engine::Graphic> background;
    platform::engine::Color enabledColor;
    platform::engine::Color disabledColor = DEFAULT_DISABLED_COLOR;

    // Raised on each click of an enabled button.
    platform::engine::UiEvent<> buttonCallback{"PressReleasableAnimatedButton.buttonCallback"};

    PressReleasableAnimatedButton() = default;
    // A copy has the fields and the enabled state, not the press or the listeners.
    PressReleasableAnimatedButton(const PressReleasableAnimatedButton& other);

    bool Active() const noexcept { return active_; }
    void SetEnabled(bool enabled);
    // Every text label at or below the button's object, inactive ones included.
    void SetTextOnAllChildren(const std::string& text);
    // The engine button it sits on (added when it wakes, if missing).
    platform::engine::Button* EngineButton() const noexcept { return button_.Get(); }
    bool IsPressed() const noexcept { return pressed_; }

    void OnPointerDown(const platform::engine::PointerEventData& pointer) override;
    void OnPointerUp(const platform::engine::PointerEventData& pointer) override;

protected:
    void OnWake() override;
    // Hidden mid-press: back to the resting scale at once.
    void OnDisabled() override;

private:
    void ApplyLook();
    void ScaleTo(float share, float seconds);
    void StopScaling();

    bool active_ = true;
    bool pressed_ = false;
    platform::engine::Handle<platform::engine::Button> button_;
    // The scale the button rests at, taken when a press starts from rest.
    std::optional<platform::engine::Vector2> restScale_;
    platform::engine::RoutineHandle scaling_;
};

// Sets `text` on every text label at or below `object`, inactive ones included.
void SetTextOnAllChildren(platform::engine::SceneObject& object, const std::string& text);

// The two kinds of the generic buttons; they differ only in look.
using GenericRoundedPressReleasableAnimatedButton = PressReleasableAnimatedButton;
using GenericSquarePressReleasableAnimatedButton = PressReleasableAnimatedButton;

// The background sprites of the two kinds.
inline constexpr const char* GENERIC_ROUNDED_BUTTON_SPRITE = "Button rounded";
inline constexpr const char* GENERIC_SQUARE_BUTTON_SPRITE = "Button square";

// A button named `name`, last under `parent`: a sprite background (the
// kind's), the engine button, the animated button and a centred "Label"
// child showing `text`.
PressReleasableAnimatedButton* BuildGenericRoundedButton(platform::engine::SceneObject& parent, std::string name,
                                                         std::string text);
PressReleasableAnimatedButton* BuildGenericSquareButton(platform::engine::SceneObject& parent, std::string name,
                                                        std::string text);

}  // namespace game::toolkit::buttons
