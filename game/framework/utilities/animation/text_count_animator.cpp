/*
 * Runs one count at a time: AnimateValues stops the previous routine before it shows a value or
 * starts the next. Numbers reach the label through SetValue, which also stores the untruncated
 * value, so a count without a given start continues from there. The label is looked up on first
 * use and its handle kept.
 */
#include "game/framework/utilities/animation/text_count_animator.h"

#include <algorithm>

#include "game/framework/utilities/animation/number_text.h"
#include "engine/loop/frame_loop.h"

namespace game::framework::utilities::animation {

using engine::Routine;
using engine::TextLabel;

TextCountAnimator::TextCountAnimator() : FormatFunction(TruncatedNumberText) {}

// text_ and activeAnimation_ are left out, so the copy looks up its own label and does not count
// as animating.
TextCountAnimator::TextCountAnimator(const TextCountAnimator& other)
    : CopyableComponent(other),
      timeInSeconds(other.timeInSeconds),
      valueCurve(other.valueCurve),
      FormatFunction(other.FormatFunction),
      currentValue_(other.currentValue_) {}

TextLabel* TextCountAnimator::Text() {
    if (text_.IsEmpty()) text_ = GetComponent<TextLabel>();
    return text_.Get();
}

void TextCountAnimator::SetValue(float value) {
    currentValue_ = value;
    if (TextLabel* label = Text()) label->SetText(FormatFunction ? FormatFunction(value) : TruncatedNumberText(value));
}

void TextCountAnimator::AnimateValues(float startValue, float endValue) {
    StopRoutine(activeAnimation_);
    activeAnimation_ = {};
    if (startValue == endValue || !Object().IsActiveInHierarchy()) {
        SetValue(endValue);
        return;
    }
    activeAnimation_ = StartRoutine(Count(this, startValue, endValue));
}

Routine TextCountAnimator::Count(TextCountAnimator* self, float start, float end) {
    self->SetValue(start);
    co_await engine::WaitSeconds(START_HOLD_SECONDS);
    // With a total of 0 or less the loop is skipped, so t / total never divides by zero.
    const float total = self->timeInSeconds;
    float t = 0.0F;
    while (t < total) {
        co_await engine::NextFrame{};
        t = std::min(t + static_cast<float>(self->Loop().FrameTime().TotalSeconds()), total);
        // Keeps an overshooting curve inside the range: counting from 10 to 20, a curve value of
        // 1.2 shows 20.
        const float v = std::clamp(self->valueCurve.Evaluate(t / total), 0.0F, 1.0F);
        self->SetValue(start + (end - start) * v);
    }
    self->SetValue(end);
    self->activeAnimation_ = {};
}

}  // namespace game::framework::utilities::animation
