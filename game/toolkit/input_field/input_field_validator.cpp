/*
 * Keeps the text, limit and validation state of one input field and pushes them to its graphic and
 * labels. Typed input passes through Edited, which stores, shows and then announces the change;
 * text set from code takes the same cut but raises no event. The three validation calls meet in
 * SetState, which redraws through ApplyLook. Leaving the field hinges on focused_, which keeps the
 * closing edit event to one per focus. The error shake is a routine that shares its resting x with
 * StopShake.
 */
#include "game/toolkit/input_field/input_field_validator.h"

#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>

#include "game/toolkit/color/color_definitions.h"
#include "engine/widgets/image.h"
#include "platform/text/utf.h"

namespace game::toolkit::input_field {

using TextField = toolkit::color::ColorDefinitions::TextField;

// The focus flag, the shake handle and the three events are not in this list, so a copy starts
// unfocused and with fresh events of its own.
InputFieldValidator::InputFieldValidator(const InputFieldValidator& other)
    : CopyableComponent(other),
      fieldGraphic(other.fieldGraphic),
      textLabel(other.textLabel),
      errorLabel(other.errorLabel),
      overlayLabel(other.overlayLabel),
      text_(other.text_),
      characterLimit_(other.characterLimit_),
      multiLine_(other.multiLine_),
      password_(other.password_),
      state_(other.state_),
      errorText_(other.errorText_),
      highlightedInput_(other.highlightedInput_) {}

namespace {

// Where the last code point of valid UTF-8 text begins.
std::size_t LastCodePointStart(std::string_view text) {
    std::size_t start = 0;
    std::size_t at = 0;
    char32_t cp = 0;
    // `before` holds where the code point just read began. With a one-byte character followed by a
    // four-byte one, start becomes 0, then 1, and 1 is returned; empty text gives 0.
    for (std::size_t before = at; platform::text::NextCodePoint(text, at, cp); before = at) start = before;
    return start;
}

}  // namespace

void InputFieldValidator::SetText(std::string text) {
    // The limit counts UTF-16 units while resize takes bytes, so the prefix's byte size is what is
    // kept. A limit of 0 skips the cut.
    if (characterLimit_ > 0) text.resize(platform::text::Utf16Prefix(text, std::size_t(characterLimit_)).size());
    text_ = std::move(text);
    ShowText();
}

void InputFieldValidator::SetPasswordField(bool password) {
    password_ = password;
    ShowText();
}

void InputFieldValidator::ShowText() {
    engine::TextLabel* label = textLabel.Get();
    if (label == nullptr) return;
    // Only the label is masked; text_, and with it the events, keeps the real characters.
    label->SetText(password_ ? std::string(platform::text::Utf16Length(text_), '*') : text_);
}

// Stores the text before raising, so a listener that reads Text() already sees the new value.
void InputFieldValidator::Edited(std::string text) {
    text_ = std::move(text);
    ShowText();
    editCallback.Raise(text_, true);
}

void InputFieldValidator::OnTextTyped(std::string_view typed) {
    std::string text = text_;
    text.append(typed);
    // Cuts the joined text, not just the typed part. With limit 5, "Grace" plus "s" comes back as
    // "Grace", equals text_ and raises no event.
    if (characterLimit_ > 0) text.resize(platform::text::Utf16Prefix(text, std::size_t(characterLimit_)).size());
    if (text != text_) Edited(std::move(text));
}

void InputFieldValidator::OnBackspace() {
    if (text_.empty()) return;
    std::string text = text_;
    text.resize(LastCodePointStart(text));
    Edited(std::move(text));
}

void InputFieldValidator::OnSubmit() {
    if (multiLine_) {
        // The line break counts towards the limit like any typed character, so a full field does
        // not take it.
        OnTextTyped("\n");
        return;
    }
    // Leaving first means that listeners of a focused field get the final edit event before the
    // submit.
    Leave();
    submitCallback.Raise(text_);
}

void InputFieldValidator::OnCancel() {
    Leave();
    cancelCallback.Raise();
}

void InputFieldValidator::OnFocusGained() { focused_ = true; }

void InputFieldValidator::OnFocusLost() {
    // Leave may reach this twice, through ClearFocus and by its own call; the flag lets only the
    // first raise the event. It is cleared before raising, so a listener that leaves the field
    // again returns here too.
    if (!focused_) return;
    focused_ = false;
    editCallback.Raise(text_, false);
}

void InputFieldValidator::Leave() {
    if (!focused_) return;
    engine::TextInput& input = engine::TextInput::Of(GetEngine());
    // Focus held by another object stays untouched.
    if (input.HasFocus(Object())) input.ClearFocus();
    // Not the engine's focus (a copy, say): left all the same.
    OnFocusLost();
}

void InputFieldValidator::SetCharacterLimit(int limit, bool allowOverflow) {
    // A limit of 16 with overflow is stored as 22; 0 or below becomes 0 even when overflow is
    // allowed.
    characterLimit_ = limit <= 0 ? 0 : allowOverflow ? limit + OVERFLOW_CHARACTERS : limit;
    // Passes the current text through the cut again, so a lowered limit takes effect at once,
    // without an edit event.
    SetText(std::move(text_));
}

void InputFieldValidator::FieldValidated() { SetState(ValidationState::VALID, {}, {}); }

void InputFieldValidator::FieldUnvalidated(std::string errorText, std::string highlightedInput) {
    SetState(ValidationState::INVALID, std::move(errorText), std::move(highlightedInput));
}

void InputFieldValidator::SetFieldThemeToEmpty() { SetState(ValidationState::EMPTY, {}, {}); }

// Replaces the state and both texts together, so turning valid or empty cannot leave an old error
// or overlay behind.
void InputFieldValidator::SetState(ValidationState state, std::string errorText, std::string highlightedInput) {
    state_ = state;
    errorText_ = std::move(errorText);
    highlightedInput_ = std::move(highlightedInput);
    ApplyLook();
}

void InputFieldValidator::ApplyLook() {
    const bool invalid = state_ == ValidationState::INVALID;
    if (engine::Graphic* graphic = fieldGraphic.Get()) {
        graphic->SetColor(state_ == ValidationState::VALID ? TextField::ValidColor
                          : invalid                        ? TextField::InvalidColor
                                                           : TextField::EmptyFieldColor);
    }
    if (engine::TextLabel* label = errorLabel.Get()) {
        label->SetText(errorText_);
        label->Object().SetActive(invalid);
    }
    if (engine::TextLabel* label = overlayLabel.Get()) label->SetText(highlightedInput_);
}

// Draws what was set before the labels were assigned, or what a copy brought along.
void InputFieldValidator::OnWake() {
    ShowText();
    ApplyLook();
}

void InputFieldValidator::ErrorShake() {
    if (!IsActiveInScene()) return;
    engine::LayoutRect* rect = GetComponent<engine::LayoutRect>();
    if (rect == nullptr) return;
    // Must come before the position is read: it puts a running shake back at rest. Read mid-swing,
    // an offset of 9 would become the new resting place and the field would drift.
    StopShake();
    shakeRestX_ = rect->AnchoredPosition().x;
    shake_ = StartRoutine(Shake(engine::Handle<InputFieldValidator>(*this), engine::Handle<engine::LayoutRect>(*rect),
                                shakeRestX_));
}

void InputFieldValidator::OnDisabled() {
    StopShake();
    // A field on its way out is not validated any more; the engine drops its focus.
    if (IsDestroyed()) {
        // Cleared directly rather than through OnFocusLost, so a destroyed field raises no last
        // edit event.
        focused_ = false;
        return;
    }
    Leave();
}

void InputFieldValidator::StopShake() {
    // shakeRestX_ is meaningful only during a shake; without this check a field that is not
    // shaking would jump to an outdated x.
    if (!shake_.IsRunning()) return;
    StopRoutine(shake_);
    if (engine::LayoutRect* rect = GetComponent<engine::LayoutRect>()) {
        engine::Vector2 position = rect->AnchoredPosition();
        position.x = shakeRestX_;
        rect->SetAnchoredPosition(position);
    }
}

engine::Routine InputFieldValidator::Shake(engine::Handle<InputFieldValidator> field,
                                           engine::Handle<engine::LayoutRect> rect, float restX) {
    // A swing that dies down: sideways and back SHAKE_SWINGS times, ending
    // where it started.
    double elapsed = 0.0;
    while (elapsed < SHAKE_SECONDS && !rect.IsEmpty()) {
        const double t = elapsed / SHAKE_SECONDS;
        // The amplitude fades linearly while the sine makes four full periods. At 0.025 s, t is
        // 0.0625, the sine is 1 and the offset is 12 * 0.9375 = 11.25.
        const double offset = SHAKE_DISTANCE * (1.0 - t) * std::sin(2.0 * std::numbers::pi * SHAKE_SWINGS * t);
        engine::Vector2 position = rect->AnchoredPosition();
        position.x = restX + static_cast<float>(offset);
        rect->SetAnchoredPosition(position);
        co_await engine::NextFrame{};
        // Either object can go away during the wait. The field is checked before its loop is used,
        // the rect by the loop condition and again after the loop.
        if (field.IsEmpty()) co_return;
        elapsed += field->Loop().FrameTime().TotalSeconds();
    }
    if (rect.IsEmpty()) co_return;
    engine::Vector2 position = rect->AnchoredPosition();
    // Frame times rarely add up to exactly SHAKE_SECONDS, so the last swing position can be off;
    // this write ends the shake exactly at rest.
    position.x = restX;
    rect->SetAnchoredPosition(position);
}

InputFieldValidator* BuildInputField(engine::SceneObject& parent, std::string name) {
    engine::SceneObject& object = parent.CreateChild(std::move(name));
    // Built inactive, so the field wakes with its references set.
    object.SetActive(false);
    engine::LayoutRect::On(object).SetSizeDelta({280.0F, 48.0F});
    auto* frame = object.AddComponent<engine::Image>();

    const auto stretched = [](engine::SceneObject& child) {
        engine::LayoutRect& rect = engine::LayoutRect::On(child);
        rect.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        rect.SetSizeDelta({-24.0F, 0.0F});
    };
    engine::SceneObject& textObject = object.CreateChild("Text");
    stretched(textObject);
    auto* text = textObject.AddComponent<engine::TextLabel>();
    // What the user types is never markup.
    text->SetRichText(false);
    text->SetWrapping(false);
    text->SetVerticalAlignment(engine::VerticalAlignment::MIDDLE);

    // Shares the text label's rect, wrapping and alignment so that the glyphs coincide, but leaves
    // rich text on because its colour tags have to work.
    engine::SceneObject& overlayObject = object.CreateChild("Overlay");
    stretched(overlayObject);
    auto* overlay = overlayObject.AddComponent<engine::TextLabel>();
    overlay->SetWrapping(false);
    overlay->SetVerticalAlignment(engine::VerticalAlignment::MIDDLE);
    // The overlay covers the text, so it is kept from being hit by presses itself.
    overlay->SetHitTarget(false);

    engine::SceneObject& errorObject = object.CreateChild("Error");
    engine::LayoutRect& errorRect = engine::LayoutRect::On(errorObject);
    errorRect.SetAnchors({0.0F, 0.0F}, {1.0F, 0.0F});
    errorRect.SetPivot({0.5F, 1.0F});
    errorRect.SetSizeDelta({0.0F, 24.0F});
    auto* error = errorObject.AddComponent<engine::TextLabel>();
    error->SetFontSize(16.0F);
    error->SetColor(TextField::InvalidColor);

    auto* field = object.AddComponent<InputFieldValidator>();
    field->fieldGraphic = frame;
    field->textLabel = text;
    field->overlayLabel = overlay;
    field->errorLabel = error;
    object.SetActive(true);
    return field;
}

}  // namespace game::toolkit::input_field
