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

#include "engine/input/pointer_events.h"
#include "engine/layout/geometry.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/color.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/ui_event.h"

namespace game::toolkit::buttons {

class PressReleasableAnimatedButton : public engine::CopyableComponent<PressReleasableAnimatedButton>,
                                      public engine::PointerDownHandler,
                                      public engine::PointerUpHandler {
public:
    // The dip: the share of the resting scale while pressed, and how long the
    // press and the release take.
    static constexpr float PRESSED_SCALE = 0.92F;
    static constexpr float PRESS_SECONDS = 0.08F;
    static constexpr float RELEASE_SECONDS = 0.15F;
    static constexpr engine::Color DEFAULT_DISABLED_COLOR{0.6F, 0.6F, 0.6F, 1.0F};

    // Scene fields.
    // Tinted by the look; a button without one has no look of its own.
    engine::Handle<engine::Graphic> background;
    engine::Color enabledColor;
    engine::Color disabledColor = DEFAULT_DISABLED_COLOR;

    // Raised on each click of an enabled button.
    engine::UiEvent<> buttonCallback{"PressReleasableAnimatedButton.buttonCallback"};

    PressReleasableAnimatedButton() = default;
    // A copy has the fields and the enabled state, not the press or the listeners.
    PressReleasableAnimatedButton(const PressReleasableAnimatedButton& other);

    bool Active() const noexcept { return active_; }
    void SetEnabled(bool enabled);
    // Every text label at or below the button's object, inactive ones included.
    void SetTextOnAllChildren(const std::string& text);
    // The engine button it sits on (added when it wakes, if missing).
    engine::Button* EngineButton() const noexcept { return button_.Get(); }
    bool IsPressed() const noexcept { return pressed_; }

    void OnPointerDown(const engine::PointerEventData& pointer) override;
    void OnPointerUp(const engine::PointerEventData& pointer) override;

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
    engine::Handle<engine::Button> button_;
    // The scale the button rests at, taken when a press starts from rest.
    std::optional<engine::Vector2> restScale_;
    engine::RoutineHandle scaling_;
};

// Sets `text` on every text label at or below `object`, inactive ones included.
void SetTextOnAllChildren(engine::SceneObject& object, const std::string& text);

// The two kinds of the generic buttons; they differ only in look.
using GenericRoundedPressReleasableAnimatedButton = PressReleasableAnimatedButton;
using GenericSquarePressReleasableAnimatedButton = PressReleasableAnimatedButton;

// The background sprites of the two kinds.
inline constexpr const char* GENERIC_ROUNDED_BUTTON_SPRITE = "Button rounded";
inline constexpr const char* GENERIC_SQUARE_BUTTON_SPRITE = "Button square";

// A button named `name`, last under `parent`: a sprite background (the
// kind's), the engine button, the animated button and a centred "Label"
// child showing `text`.
PressReleasableAnimatedButton* BuildGenericRoundedButton(engine::SceneObject& parent, std::string name,
                                                         std::string text);
PressReleasableAnimatedButton* BuildGenericSquareButton(engine::SceneObject& parent, std::string name,
                                                        std::string text);

}  // namespace game::toolkit::buttons
