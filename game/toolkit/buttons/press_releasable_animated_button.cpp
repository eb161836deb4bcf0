/*
 * Connects the engine button's click to buttonCallback and animates the object's scale around a
 * press. SetEnabled stores the state, passes it to the engine button and recolours the background.
 * Pointer down and up each start a scaling routine through ScaleTo, which replaces the one before
 * it. restScale_ links the two: it is set by the first press from rest, kept through the hold and
 * the spring back, and cleared when the release finishes or the object is disabled.
 */
#include "game/toolkit/buttons/press_releasable_animated_button.h"

#include <utility>
#include <vector>

#include "game/toolkit/animation/animation_curve_presets.h"
#include "game/toolkit/animation/frame_animations.h"
#include "game/toolkit/animation/lerp.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"

namespace game::toolkit::buttons {

using animation::AnimationCurvePresets;
using animation::FrameAnimations;

namespace {

// Shared by both builders, which differ only in the sprite they pass.
PressReleasableAnimatedButton* BuildGenericButton(engine::SceneObject& parent, std::string name, std::string text,
                                                  const char* sprite) {
    engine::SceneObject& object = parent.CreateChild(std::move(name));
    auto* image = object.AddComponent<engine::Image>();
    image->SetSpriteName(sprite);
    // Added before the animated button, so that OnWake finds this one and does not add its own.
    object.AddComponent<engine::Button>();
    auto* button = object.AddComponent<PressReleasableAnimatedButton>();
    button->background = image;

    engine::SceneObject& labelObject = object.CreateChild("Label");
    auto* label = labelObject.AddComponent<engine::TextLabel>();
    label->SetText(std::move(text));
    label->SetHorizontalAlignment(engine::HorizontalAlignment::CENTER);
    label->SetVerticalAlignment(engine::VerticalAlignment::MIDDLE);
    // The label is stretched over the whole button by the anchors below, so it is kept out of hit
    // testing to let presses land on the background.
    label->SetHitTarget(false);
    engine::LayoutRect& labelRect = engine::LayoutRect::On(labelObject);
    labelRect.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    labelRect.SetSizeDelta({0.0F, 0.0F});
    return button;
}

}  // namespace

// Walks the tree depth first and never asks whether an object is active. Several labels on one
// object all get the text.
void SetTextOnAllChildren(engine::SceneObject& object, const std::string& text) {
    object.ForEachComponent<engine::TextLabel>([&](engine::TextLabel& label) { label.SetText(text); });
    for (engine::SceneObject* child : object.Children()) SetTextOnAllChildren(*child, text);
}

// button_, pressed_, restScale_ and scaling_ are left at their defaults: they belong to the other
// object's press and engine button. The copy finds its own button when it wakes.
PressReleasableAnimatedButton::PressReleasableAnimatedButton(const PressReleasableAnimatedButton& other)
    : CopyableComponent(other),
      background(other.background),
      enabledColor(other.enabledColor),
      disabledColor(other.disabledColor),
      buttonCallback(other.buttonCallback),
      active_(other.active_) {}

// SetEnabled may be called before this, when button_ is still empty. It then changes only active_
// and the background, and the flag is handed to the engine button here.
void PressReleasableAnimatedButton::OnWake() {
    engine::Button* button = GetComponent<engine::Button>();
    if (button == nullptr) button = AddComponent<engine::Button>();
    button_ = button;
    if (button == nullptr) return;
    button->SetInteractable(active_);
    button->OnClick().Add(*this, [this] {
        // Tested at the click and not when the listener is added, so a later SetEnabled counts.
        if (active_) buttonCallback.Raise();
    });
    ApplyLook();
}

// Leaves pressed_ and any running animation alone, so a button disabled while held still springs
// back on release.
void PressReleasableAnimatedButton::SetEnabled(bool enabled) {
    active_ = enabled;
    if (engine::Button* button = button_.Get()) button->SetInteractable(enabled);
    ApplyLook();
}

void PressReleasableAnimatedButton::ApplyLook() {
    if (engine::Graphic* graphic = background.Get()) graphic->SetColor(active_ ? enabledColor : disabledColor);
}

void PressReleasableAnimatedButton::SetTextOnAllChildren(const std::string& text) {
    // The qualifier is needed: inside the class the member's name hides the free function.
    buttons::SetTextOnAllChildren(Object(), text);
}

void PressReleasableAnimatedButton::OnPointerDown(const engine::PointerEventData&) {
    engine::Button* button = button_.Get();
    // A refused press leaves pressed_ false, so the matching pointer up starts no animation
    // either.
    if (!active_ || button == nullptr || !button->CanBeClicked()) return;
    pressed_ = true;
    ScaleTo(PRESSED_SCALE, PRESS_SECONDS);
}

void PressReleasableAnimatedButton::OnPointerUp(const engine::PointerEventData&) {
    if (!pressed_) return;
    pressed_ = false;
    ScaleTo(1.0F, RELEASE_SECONDS);
}

// Animates from the scale shown now to the given share of the resting scale. With a rest of 2.0, a
// press aims at 1.84; a release that comes when the dip has reached 1.9 runs from 1.9 back to 2.0,
// over the full release time.
void PressReleasableAnimatedButton::ScaleTo(float share, float seconds) {
    engine::LayoutRect& rect = engine::LayoutRect::On(Object());
    // A press that starts while the last release still springs back keeps the
    // rest it had.
    if (!scaling_.IsRunning() && !restScale_) restScale_ = rect.LocalScale();
    // The old routine has to end before the new one starts, or both would write the scale each
    // frame.
    StopScaling();
    const engine::Vector2 from = rect.LocalScale();
    const engine::Vector2 to = *restScale_ * share;
    // The exact comparison holds because OnPointerUp passes the literal 1.0F.
    const bool releasing = share == 1.0F;
    engine::Handle<engine::LayoutRect> target(rect);
    scaling_ = StartRoutine(FrameAnimations::AnimateFromCurve(
        Loop(), AnimationCurvePresets::UnitEaseInOut(), seconds, 0.0F, 1.0F,
        [target, from, to](float t) {
            if (engine::LayoutRect* scaled = target.Get()) scaled->SetLocalScale(animation::Lerp(from, to, t));
        },
        [this, releasing] {
            // A finished press keeps the rest, since the release still needs it as its target.
            // After a finished release it is dropped, so the next press picks up a scale set in
            // the meantime.
            if (releasing) restScale_.reset();
        }));
}

void PressReleasableAnimatedButton::StopScaling() {
    if (scaling_.IsRunning()) StopRoutine(scaling_);
    scaling_ = {};
}

// Clearing pressed_ makes a pointer up that arrives later do nothing. The routine is stopped
// before the scale is restored, so it cannot overwrite the restored value.
void PressReleasableAnimatedButton::OnDisabled() {
    pressed_ = false;
    StopScaling();
    // Without a stored rest no press or release was under way, and the scale is left as it is.
    if (restScale_ && !IsDestroyed()) {
        if (auto* rect = GetComponent<engine::LayoutRect>()) rect->SetLocalScale(*restScale_);
    }
    restScale_.reset();
}

PressReleasableAnimatedButton* BuildGenericRoundedButton(engine::SceneObject& parent, std::string name,
                                                         std::string text) {
    return BuildGenericButton(parent, std::move(name), std::move(text), GENERIC_ROUNDED_BUTTON_SPRITE);
}

PressReleasableAnimatedButton* BuildGenericSquareButton(engine::SceneObject& parent, std::string name,
                                                        std::string text) {
    return BuildGenericButton(parent, std::move(name), std::move(text), GENERIC_SQUARE_BUTTON_SPRITE);
}

}  // namespace game::toolkit::buttons
