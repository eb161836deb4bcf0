/*
 * Spins a label by hiding it and sliding two child copies of it, one with the old text and one
 * with the new, across its clipped rectangle. SetAndAnimateText starts the routine that moves the
 * copies, and Land ends the spin, whether it ran out, was replaced by another or was hidden. While
 * spinning_ is true the label is disabled and endText_ holds what it will show next. OnWake has to
 * run first, since both setters do nothing without the label it stores.
 */
#include "game/toolkit/text_spinner/vkd_text_spinner.h"

#include <utility>

#include "game/toolkit/animation/animation_curve_presets.h"
#include "game/toolkit/animation/frame_animations.h"
#include "engine/layout/clip_rect.h"
#include "engine/layout/layout_rect.h"

namespace game::toolkit::text_spinner {


namespace {

void CopyStyle(const engine::TextLabel& from, engine::TextLabel& to) {
    to.SetRichText(from.IsRichText());
    to.SetFontSize(from.FontSize());
    to.SetFontWeight(from.FontWeight());
    to.SetItalic(from.IsItalic());
    to.SetHorizontalAlignment(from.GetHorizontalAlignment());
    to.SetVerticalAlignment(from.GetVerticalAlignment());
    to.SetWrapping(from.IsWrapping());
    to.SetColor(from.GetColor());
}

void SetOffset(engine::TextLabel* label, float y) {
    if (label != nullptr) engine::LayoutRect::On(label->Object()).SetAnchoredPosition({0.0F, y});
}

}  // namespace

void VKDTextSpinner::OnWake() {
    // The frame callback of a spin reads this object's LayoutRect without a null check, so the
    // object needs one from waking on.
    engine::LayoutRect::On(Object());
    engine::TextLabel* label = GetComponent<engine::TextLabel>();
    if (label == nullptr) label = AddComponent<engine::TextLabel>();
    original_ = label;
    if (GetComponent<engine::ClipRect>() == nullptr) AddComponent<engine::ClipRect>();
}

void VKDTextSpinner::SetUpcomingText(std::string text) {
    engine::TextLabel* label = original_.Get();
    if (label == nullptr) return;
    if (spinning_) {
        // Copied to the sliding label first, because the next line moves the text away.
        if (engine::TextLabel* incoming = incoming_.Get()) incoming->SetText(text);
        endText_ = std::move(text);
        return;
    }
    label->SetText(std::move(text));
    // An active idle spinner changes its text without an event; only a hidden one reports here.
    if (!Object().IsActiveInHierarchy()) OnSpinFinished.Raise();
}

void VKDTextSpinner::SetAndAnimateText(std::string text) {
    engine::TextLabel* label = original_.Get();
    if (label == nullptr) return;
    // Landing first puts the running spin's end text into the label, and that becomes the old text
    // of the new spin.
    if (spinning_) Land();
    if (!Object().IsActiveInHierarchy()) {
        label->SetText(std::move(text));
        OnSpinFinished.Raise();
        return;
    }
    outgoing_ = Slide("Outgoing", label->Text());
    incoming_ = Slide("Incoming", text);
    endText_ = std::move(text);
    // The copies stand in for the label until Land enables it again.
    label->SetEnabled(false);
    spinning_ = true;
    routine_ = StartRoutine(animation::FrameAnimations::AnimateFromCurve(
        Loop(), animation::AnimationCurvePresets::UnitEaseInOut(), SPIN_SECONDS, 0.0F, 1.0F,
        [this](float t) {
            const engine::TextLabel* own = original_.Get();
            // Read on each step, so a resized label is followed. With height 40 and t = 0.25 the
            // old text sits at 10 and the new one at -30, one height apart throughout.
            const float height = own != nullptr ? own->Object().GetComponent<engine::LayoutRect>()->Height() : 0.0F;
            SetOffset(outgoing_.Get(), t * height);
            SetOffset(incoming_.Get(), (t - 1.0F) * height);
        },
        [this] {
            // Cleared first, so that Land does not stop the routine that is calling it.
            routine_ = {};
            Land();
        }));
}

engine::TextLabel* VKDTextSpinner::Slide(const char* name, const std::string& text) {
    // The children stay after a spin, only disabled, and are found again by name for the next one.
    engine::SceneObject* object = Object().FindChild(name);
    if (object == nullptr) {
        object = &Object().CreateChild(name);
        engine::LayoutRect& rect = engine::LayoutRect::On(*object);
        rect.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        rect.SetSizeDelta({0.0F, 0.0F});
    }
    engine::TextLabel* label = object->GetComponent<engine::TextLabel>();
    if (label == nullptr) label = object->AddComponent<engine::TextLabel>();
    if (label == nullptr) return nullptr;
    // Copied for every spin, so style changes made to the label in between carry over.
    CopyStyle(*original_, *label);
    label->SetHitTarget(false);
    label->SetText(text);
    label->SetEnabled(true);
    return label;
}

void VKDTextSpinner::Land() {
    if (!spinning_) return;
    // Cleared before the event at the end, so a listener finds the spinner idle and may start a
    // new spin.
    spinning_ = false;
    if (routine_.IsRunning()) StopRoutine(routine_);
    routine_ = {};
    for (engine::TextLabel* sliding : {outgoing_.Get(), incoming_.Get()}) {
        if (sliding != nullptr) sliding->SetEnabled(false);
    }
    if (engine::TextLabel* label = original_.Get()) {
        label->SetText(endText_);
        label->SetEnabled(true);
    }
    OnSpinFinished.Raise();
}

void VKDTextSpinner::OnDisabled() {
    // During destruction only the flag is dropped: no label is touched and no event is raised.
    if (IsDestroyed()) {
        spinning_ = false;
        return;
    }
    // Only the component disabled: the spin goes on.
    if (Object().IsActiveInHierarchy()) return;
    Land();
}

}  // namespace game::toolkit::text_spinner
