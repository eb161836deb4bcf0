/*
 * Prints a remembered number in a label and counts it from the old value to the new one.
 * RunAnimation writes the start value and the size of the change, stops the animation still
 * running and starts a new routine: the badge sequence with Tick as its count, or Tick alone. Both
 * paths share activeAnimation_, and each printed value passes through Show.
 */
#include "game/shell/liminal/liminal_text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/framework/utilities/animation/number_text.h"
#include "game/shell/liminal/badge_sequence.h"
#include "platform/text/number_text.h"

namespace game::shell::liminal {

using framework::utilities::animation::TruncatedNumberText;
using engine::Routine;
using engine::TextLabel;

namespace {

// Only an increase is truncated; a decrease is printed as it is ("-5.5").
std::string ChangeText(float change) {
    if (change > 0.0F) return "+" + TruncatedNumberText(change);
    return platform::text::FormatFloat(change);
}

}  // namespace

LiminalText::LiminalText() : TextFormatFunc(TruncatedNumberText), ChangeTextFormatFunc(ChangeText) {}

// The cached label and the running animation are left out: a copy finds the label on its own
// object and starts idle.
LiminalText::LiminalText(const LiminalText& other)
    : CopyableComponent(other),
      valueCurve(other.valueCurve),
      useChangeDisplayObject(other.useChangeDisplayObject),
      changeDisplayObject(other.changeDisplayObject),
      changeText(other.changeText),
      TextFormatFunc(other.TextFormatFunc),
      ChangeTextFormatFunc(other.ChangeTextFormatFunc),
      tickSpeed_(other.tickSpeed_) {}

TextLabel* LiminalText::Text() {
    if (text_.IsEmpty()) text_ = GetComponent<TextLabel>();
    return text_.Get();
}

void LiminalText::Show(float value) {
    if (TextLabel* label = Text()) label->SetText(TextFormatFunc ? TextFormatFunc(value) : TruncatedNumberText(value));
}

void LiminalText::SetVisualsToOldValue(float oldValue) { Show(oldValue); }

void LiminalText::RunAnimation(float startValue, float endValue) {
    // Returning before StopRoutine leaves a running count alone when nothing changes.
    if (endValue - startValue == 0.0F) return;
    Show(startValue);
    if (TextLabel* label = changeText.Get()) {
        const float change = endValue - startValue;
        label->SetText(ChangeTextFormatFunc ? ChangeTextFormatFunc(change) : ChangeText(change));
    }
    // Two counts at once would write different values into the same label.
    StopRoutine(activeAnimation_);
    activeAnimation_ = {};
    // Routines run only on an active object; an inactive one shows the end.
    if (!Object().IsActiveInHierarchy()) {
        Show(endValue);
        return;
    }
    if (useChangeDisplayObject) {
        activeAnimation_ = StartRoutine(BadgeThenCount(changeDisplayObject, valueCurve, [this, startValue, endValue] {
            return Tick(startValue, endValue);
        }));
    } else {
        activeAnimation_ = StartRoutine(Tick(startValue, endValue));
    }
}

Routine LiminalText::Tick(float oldValue, float newValue) {
    const float total = std::abs(oldValue - newValue);
    // A change of 250 counts 2.5 a tick and takes 100 ticks; a change of 5 counts 1 a tick and
    // takes 5.
    SetTickSpeed(std::max(total / 100.0F, 1.0F));
    float accumulated = 0.0F;
    while (accumulated < total) {
        co_await engine::FixedTick{};
        accumulated += TickSpeed();
        // The last step may overshoot, so the fraction is held at 1. Falling values work too,
        // since only the difference carries the sign.
        const float fraction = std::clamp(accumulated / total, 0.0F, 1.0F);
        Show(oldValue + fraction * (newValue - oldValue));
    }
    // Ends on the exact value, free of rounding in the interpolation.
    Show(newValue);
    activeAnimation_ = {};
}

void LiminalText::ResetObjects() {
    if (engine::SceneObject* badge = changeDisplayObject.Get()) badge->SetActive(false);
    StopRoutine(activeAnimation_);
    activeAnimation_ = {};
}

}  // namespace game::shell::liminal
