/*
 * Switches a hint label on and off as its input field gains focus, loses it or is enabled, and
 * builds that label for callers. Each change goes through Show, which does nothing when no label
 * is set.
 */
#include "game/toolkit/input_field/input_field_default_text.h"

#include <utility>

#include "engine/layout/layout_rect.h"
#include "game/toolkit/input_field/input_field_validator.h"

namespace game::toolkit::input_field {

namespace {

constexpr engine::Color kDefaultTextColor{0.55F, 0.55F, 0.55F, 1.0F};

}  // namespace

InputFieldValidator* InputFieldDefaultText::Field() const { return GetComponent<InputFieldValidator>(); }

void InputFieldDefaultText::Show(bool shown) {
    if (engine::TextLabel* label = defaultTextLabel.Get()) label->Object().SetActive(shown);
}

// Reads the label's own active flag, so a hint under a hidden parent still counts as shown.
bool InputFieldDefaultText::IsShown() const {
    const engine::TextLabel* label = defaultTextLabel.Get();
    return label != nullptr && label->Object().IsActiveSelf();
}

void InputFieldDefaultText::OnInputFieldDeselected(const std::string& text) { Show(text.empty()); }

void InputFieldDefaultText::OnFocusGained() { Show(false); }

// A missing field counts as an empty one, so the hint shows; OnEnabled follows the same rule.
void InputFieldDefaultText::OnFocusLost() {
    const InputFieldValidator* field = Field();
    OnInputFieldDeselected(field != nullptr ? field->Text() : std::string());
}

void InputFieldDefaultText::OnEnabled() {
    const InputFieldValidator* field = Field();
    Show(field == nullptr || (field->Text().empty() && !field->IsFocused()));
}

engine::TextLabel& AddDefaultTextLabel(InputFieldValidator& field, std::string text) {
    engine::SceneObject& object = field.Object().CreateChild("DefaultText");
    engine::LayoutRect& rect = engine::LayoutRect::On(object);
    rect.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    // With the anchors stretched over the field, the label is 24 units narrower than it: 256 for a
    // field 280 wide.
    rect.SetSizeDelta({-24.0F, 0.0F});
    auto* label = object.AddComponent<engine::TextLabel>();
    // The hint is shown as written, so characters that look like markup stay visible.
    label->SetRichText(false);
    label->SetWrapping(false);
    label->SetVerticalAlignment(engine::VerticalAlignment::MIDDLE);
    label->SetColor(kDefaultTextColor);
    label->SetHitTarget(false);
    label->SetText(std::move(text));
    // Below the text and the overlay: drawn first among the field's parts.
    object.SetIndexInParent(0);
    return *label;
}

InputFieldDefaultText* AddDefaultText(InputFieldValidator& field, std::string text) {
    engine::TextLabel& label = AddDefaultTextLabel(field, std::move(text));
    auto* defaultText = field.AddComponent<InputFieldDefaultText>();
    defaultText->defaultTextLabel = label;
    // The component had no label yet when it was added, so nothing could be shown or hidden then.
    // This applies the rule of OnEnabled by hand; without it, a field that already holds text
    // would have the hint drawn over it.
    label.Object().SetActive(field.Text().empty() && !field.IsFocused());
    return defaultText;
}

}  // namespace game::toolkit::input_field
